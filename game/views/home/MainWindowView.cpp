/*
 * Runs the main window: it creates the five tab pages, places them side by side and moves between
 * them by tab taps and swipes. A single float, pagerPosition_, places pages, pop-ups, coin
 * displays and the tab marker, so a finger and a tween drive them the same way. A swipe writes it
 * directly and its release ends in SwitchTab, which animates to a whole tab and blocks input until
 * OnSwitchDone. Layout has to come before measuring, since tab widths, page size and slide
 * distances all derive from the window's size.
 */
#include "game/views/home/MainWindowView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LifeManager.h"
#include "game/data/LocalStore.h"
#include "game/meta/ShopCatalog.h"
#include "game/services/AdPlacement.h"
#include "game/services/BackendSession.h"
#include "game/services/SDKInterface.h"
#include "game/ui/ScreenMetrics.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/ui/windows/DailyChallengePage.h"

namespace game {

namespace {

// The page templates in the order the pages are made (their order under the middle rect), with
// the tab each page stands at.
struct PageTemplate {
    // The slot the page is stored in, independent of its place in the creation order below.
    int tab;
    PrefabName name;
};
constexpr std::array<PageTemplate, MainViewRefs::TabCount> PageTemplates = {{
    {MainView::HomeTab, PrefabName::UI_MAIN_HOME_RECT},
    {MainView::ShopTab, PrefabName::UI_MAIN_SHOP_RECT},
    {MainView::RankTab, PrefabName::UI_MAIN_RANK_RECT},
    {MainView::TeamTab, PrefabName::UI_MAIN_TEAM_RECT},
    {MainView::SettingTab, PrefabName::UI_MAIN_SETTING_RECT},
}};

// Indexed by tab, left to right, unlike PageTemplates, which is in creation order.
constexpr std::array<const char*, MainViewRefs::TabCount> TabTextKeys = {"MainShopTab", "MainRankTab", "MainHomeTab",
                                                                         "MainTeamTab", "MainSettingTab"};

// Finds the page by interface, so each template can carry a different page class; the first match
// wins.
IMainPage* FindPage(engine::GameObject* go) {
    for (const auto& component : go->Components())
        if (auto* page = dynamic_cast<IMainPage*>(component.get())) return page;
    return nullptr;
}

// Lets callers pass a getter's result directly when the node may be missing.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// ---- Pages and widgets ----

IMainPage* MainWindowView::GetPage(int index) {
    if (index < 0 || index >= TabCount) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    // CreatePages fills both arrays as a pair. A page is given out only while its component entry
    // holds, so one that isn't an engine component counts as missing. Callers have to handle null.
    return pageComponents_[i] ? pages_[i] : nullptr;
}

CommonPop* MainWindowView::GetPopWidget(int index) const {
    return index >= 0 && index < TabCount ? pops_[static_cast<std::size_t>(index)].Get() : nullptr;
}

CommonShowCoin* MainWindowView::GetCoinWidget(int index) const {
    return index >= 0 && index < TabCount ? coins_[static_cast<std::size_t>(index)].Get() : nullptr;
}

void MainWindowView::OnInit() {
    // Comes first because every node getter used below looks under the root it stores. CreatePages
    // must precede the Init loop and CreateWidgets, as both ask GetPage for the pages.
    MainViewRefs::OnInit();
    GetCanvas();
    SetUpCapture();
    CreatePages();
    for (int i = 0; i < TabCount; ++i)
        if (IMainPage* page = GetPage(i))
            page->Init([this](engine::GameObject* node) { return AttachSwipe(node); },
                       [this](engine::PointerEventData& e) { OnSwipeBegin(e); },
                       [this](engine::PointerEventData& e) { OnSwipe(e); },
                       [this](engine::PointerEventData& e) { OnSwipeEnd(e); });
    // The drag area takes swipes itself, besides the nodes that pages attach through the callback
    // above, and its canvas lets OnOpen and OnClose switch its drawing.
    if (engine::RectTransform* drag = GetDragRect()) {
        AttachSwipe(drag->gameObject());
        dragCanvas_ = drag->gameObject()->GetOrAddComponent<engine::Canvas>();
    }
    for (int i = 0; i < TabCount; ++i) {
        engine::RectTransform* node = GetTabNodeRect(i);
        if (!node) continue;
        // Tapping the tab already selected still runs a switch, which moves everything to where it
        // stands and calls OnPageSelected again.
        ZEventListener::Get(node->gameObject())->OnClick = [this, i] {
            GameUtil::PlayClickFeedback();
            SwitchTab(i, false);
        };
    }
    CreateWidgets();
}

void MainWindowView::CreatePages() {
    engine::RectTransform* middle = GetMiddleRect();
    for (const PageTemplate& t : PageTemplates) {
        engine::GameObject* go = middle ? WidgetFactory::Instantiate(t.name, middle) : nullptr;
        IMainPage* page = go ? FindPage(go) : nullptr;
        // A template without a page is logged and its slot left empty; the other tabs go on
        // working.
        if (go && !page) GameLog::LogErrorFormat("MainView.CreatePages, no page component on {0}", t.name);
        const auto i = static_cast<std::size_t>(t.tab);
        pages_[i] = page;
        pageComponents_[i] = page ? dynamic_cast<engine::Component*>(page) : nullptr;
    }
}

// Each tab has its own pop-up and coin display, so they can travel with their page in
// SetPagerPosition.
void MainWindowView::CreateWidgets() {
    engine::RectTransform* middle = GetMiddleRect();
    if (!middle) return;
    engine::Canvas* canvas = GetCanvas();
    for (int i = 0; i < TabCount; ++i) {
        if (auto* pop = WidgetFactory::Make<CommonPop>(PrefabName::UI_COMMON_POP, middle)) {
            pop->Init(canvas->WorldCamera());
            pops_[static_cast<std::size_t>(i)] = pop;
        }
    }
    for (int i = 0; i < TabCount; ++i) {
        IMainPage* page = GetPage(i);
        TopWidget* bar = page ? page->GetTopWidget() : nullptr;
        // Coins are tied to a page's top bar, so a page without one gets no coin display, and
        // FlyShopCoin does nothing on that tab.
        if (!bar) continue;
        if (auto* coins = WidgetFactory::Make<CommonShowCoin>(PrefabName::UI_COMMON_SHOW_COIN, middle)) {
            coins->Init(bar, canvas, CoinSortOffset);
            coins_[static_cast<std::size_t>(i)] = coins;
        }
    }
}

void MainWindowView::OnDestroy() {
    // A switch or slide cut short by the window's end gives its input block back.
    UIRoot* root = UIRoot::GetInstance();
    // A live sequence here means its BlockInput hasn't been returned yet, since OnSwitchDone
    // resets the member when it unblocks. The slide below follows the same rule.
    if (switchSequence_) {
        switchSequence_->Kill();
        if (root) root->UnblockInput();
    }
    if (slideSequence_) {
        slideSequence_->Kill();
        if (root) root->UnblockInput();
    }
    switchSequence_.reset();
    slideSequence_.reset();
    switching_ = false;
    // From here on GetPage answers null for each tab, so later calls pass the pages by.
    pages_.fill(nullptr);
    freezeTexture_.reset();
    MainViewRefs::OnDestroy();
}

// ---- Layout ----

float MainWindowView::BannerHeight() {
    // Gives 0 when no banner can be shown, so the layout code can use the result without asking
    // again.
    return SDKInterface::GetInstance().CanShowBanner() ? static_cast<float>(ScreenMetrics::GetBannerHeight(false)) : 0;
}

void MainWindowView::OnSetUISize() {
    auto* rect = engine::RectTransform::Of(transform());
    if (!rect) return;
    // Read before ApplyBannerOffset raises the lower edge, because that method adds the banner to
    // this saved value.
    savedOffsetMin_ = rect->OffsetMin();
    windowWidth_ = rect->GetRect().width;

    engine::RectTransform* topBg = GetTopBgRect();
    const float bgWidth = topBg ? topBg->Size().x : 0;
    // The backgrounds are only ever widened: a 1080 wide picture in a 1350 wide window gets 1.25,
    // and in a 900 wide window it stays at 1.
    const float s = std::max(bgWidth > 0 ? windowWidth_ / bgWidth : 1.0f, 1.0f);
    for (engine::RectTransform* bg : {topBg, GetBottomBgRect()})
        if (bg) bg->SetLocalScale({s, 1, 1});

    // The four normal tabs and the selected one fill the window exactly. Were the factor 1.5, an
    // 1100 wide window would give 1100 / 5.5 = 200 for a normal tab and 300 for the selected one.
    normalTabWidth_ = windowWidth_ / (TabCount - 1 + SelectedTabFactor);
    selectedTabWidth_ = SelectedTabFactor * normalTabWidth_;
    if (engine::RectTransform* select = GetBottomSelectRect()) {
        engine::RectTransform* line = GetBottomLineRect(0);
        select->SetSizeDelta({selectedTabWidth_ + (line ? line->Size().x / 2 : 0), SelectHeight});
    }
    // Measured in screen pixels, like the pointer positions it is compared with, and not in UI
    // units.
    dragThreshold_ = DragThresholdShare * static_cast<float>(engine::Screen::Width());

    engine::RectTransform* middle = GetMiddleRect();
    pageSize_ = middle ? middle->Size() : engine::Vector2{windowWidth_, 0};
    const float top = GetTopSafeOffset();
    for (int i = 0; i < TabCount; ++i)
        if (IMainPage* page = GetPage(i)) page->SetLayout(pageSize_, {pageSize_.x, pageSize_.y + top});
    if (engine::RectTransform* drag = GetDragRect()) drag->SetSizeDelta({pageSize_.x, pageSize_.y + top});
    if (engine::RectTransform* mask = GetDragMaskRect()) mask->SetAnchoredPosition({0, -BannerHeight()});

    ApplyBannerOffset();
    LayoutCapture();
    // Places pager, tabs and lines with the new widths. As the tab doesn't change, the labels and
    // icons are left alone.
    SwitchTab(currentTab_, true);
    // Comes last, so the rest positions are taken after the banner offset and the pages' relayout.
    MeasureHomeWidgets();
}

void MainWindowView::ApplyBannerOffset() {
    // Starts from the saved offset each time, so repeated calls don't add up: a saved y of 20 and
    // a banner of 100 give 120 on every call, and 20 again once the banner is gone.
    if (auto* rect = engine::RectTransform::Of(transform()))
        rect->SetOffsetMin(savedOffsetMin_ + engine::Vector2{0, BannerHeight()});
    for (int i = 0; i < TabCount; ++i)
        if (IMainPage* page = GetPage(i)) page->Relayout();
}

void MainWindowView::OnRefreshTexts() {
    for (int i = 0; i < TabCount; ++i)
        LocalizationMgr::SetLocalizedText(GetTabDescTmpu(i), TabTextKeys[static_cast<std::size_t>(i)]);
    for (int i = 0; i < TabCount; ++i)
        if (IMainPage* page = GetPage(i)) page->OnRefreshTexts();
}

// ---- Pager and tab bar ----

float MainWindowView::TabWidth(int k, int selected) const {
    return k == selected ? selectedTabWidth_ : normalTabWidth_;
}

// Sums the widths of the tabs before k, measured from the window's left edge. With widths 200 and
// 300 and tab 2 selected, tab 3 starts at 200 + 200 + 300 = 700. Callers subtract half the window
// width to get a centred coordinate.
float MainWindowView::TabLeft(int k, int selected) const {
    float left = 0;
    for (int j = 0; j < k; ++j) left += TabWidth(j, selected);
    return left;
}

// Takes a fractional tab index. At 1.25 with a page width of 1000, page 1 stands at -250 and page
// 2 at 750. Pages beyond VisibleReach are hidden.
void MainWindowView::SetPagerPosition(float position) {
    pagerPosition_ = position;
    const float width = pageSize_.x;
    for (int i = 0; i < TabCount; ++i) {
        const float offset = static_cast<float>(i) - position;
        if (IMainPage* page = GetPage(i)) {
            page->SetPosition({offset * width, 0});
            page->SetVisible(std::fabs(offset) < VisibleReach);
        }
        if (CommonPop* pop = GetPopWidget(i)) pop->SetAnchoredPos({offset * width, WidgetY});
        if (CommonShowCoin* coins = GetCoinWidget(i)) coins->SetAnchoredPos({offset * width, WidgetY});
    }
    if (engine::RectTransform* select = GetBottomSelectRect()) {
        // At rest the first term is 0 and the marker is centred on the current tab. One whole page
        // of travel shifts it by half a selected tab, so with a width of 300 a drag from 2 to 2.5
        // moves it 75. SwitchTab sets currentTab_ before its tween, so the marker glides in from
        // the old tab's side.
        const float x = (position - static_cast<float>(currentTab_)) * (selectedTabWidth_ / 2) +
                        normalTabWidth_ * static_cast<float>(currentTab_) + selectedTabWidth_ / 2 - windowWidth_ / 2;
        select->SetAnchoredPosition({x, select->AnchoredPosition().y});
    }
}

void MainWindowView::SwitchTab(int index, bool immediate) {
    namespace T = engine::Tweens;
    index = std::clamp(index, 0, TabCount - 1);
    // Counted only on entering the shop from another tab, so a relayout or a second tap there
    // isn't tracked.
    if (index == ShopTab && currentTab_ != ShopTab)
        SDKInterface::GetInstance().TrackTA("enter_store", [](TaProperties& p) {
            p.emplace_back("enter", std::string(EnumName(AdPlacement::Main)));
        });
    // Has to run before currentTab_ changes, because it snaps the pager to the running switch's
    // target. With no switch running it does nothing, so after a swipe the tween starts from where
    // the finger left the pages.
    FinishSwitch();

    const int old = currentTab_;
    // Set ahead of the animation: SetPagerPosition and OnSwitchDone both read it as the target
    // tab.
    currentTab_ = index;
    engine::SequencePtr sequence = T::CreateSequence();
    switchSequence_ = sequence;
    if (UIRoot* root = UIRoot::GetInstance()) root->BlockInput();
    switching_ = true;

    sequence->Append(T::Property<float>(
        this, [this] { return pagerPosition_; }, [this](float v) { SetPagerPosition(v); }, static_cast<float>(index),
        SwitchSeconds));
    for (int j = 0; j < TabCount; ++j) {
        engine::RectTransform* node = GetTabNodeRect(j);
        if (!node) continue;
        const float w = TabWidth(j, index);
        sequence->Join(T::SizeDelta(node, {w, TabHeight}, SwitchSeconds));
        // Nodes are placed by their centre. With widths 200 and 300, an 1100 wide window and tab 2
        // selected, tab 3 goes to 100 + 700 - 550 = 250.
        sequence->Join(T::AnchorPos(node, {w / 2 + TabLeft(j, index) - windowWidth_ / 2, 0}, SwitchSeconds));
    }
    // Runs only when the tab really changes, so a swipe that falls back to its own tab doesn't
    // replay the icon's pop.
    if (index != old) {
        for (int j = 0; j < TabCount; ++j) {
            const bool selected = j == index;
            if (engine::RichText* label = GetTabDescTmpu(j)) label->gameObject()->SetActive(selected);
            if (engine::RectTransform* inner = GetTabInnerRect(j))
                inner->SetAnchoredPosition({0, selected ? SelectedInnerY : NormalInnerY});
            if (engine::RectTransform* icon = GetTabIconRect(j)) {
                icon->SetLocalScale({1, 1, 1});
                if (selected) {
                    const float s = SelectedIconStartScale;
                    icon->SetLocalScale({s, s, s});
                    sequence->Join(T::Scale(icon, {1, 1, 1}, SwitchSeconds)->SetEase(engine::Ease::OutBack));
                }
            }
            SetActive(GetTabNormalGo(j), !selected);
            SetActive(GetTabSelectGo(j), selected);
        }
    }
    for (int j = 0; j < LineCount; ++j) {
        engine::RectTransform* line = GetBottomLineRect(j);
        if (!line) continue;
        // Line j stands where tab j ends and tab j + 1 begins, so it shifts as the wide tab moves.
        sequence->Join(
            T::AnchorPos(line, {TabLeft(j + 1, index) - windowWidth_ / 2, line->AnchoredPosition().y}, SwitchSeconds));
    }
    // Registered before the immediate completion below, which relies on it to give back the input
    // block.
    sequence->OnComplete([this] { OnSwitchDone(); });
    if (immediate) sequence->Complete();
}

// Ends each completed switch, immediate ones included. It returns the block taken in SwitchTab and
// clears the switch's state before the page is told that it is selected.
void MainWindowView::OnSwitchDone() {
    if (UIRoot* root = UIRoot::GetInstance()) root->UnblockInput();
    switching_ = false;
    switchSequence_.reset();
    if (IMainPage* page = GetPage(currentTab_)) page->OnPageSelected();
}

void MainWindowView::FinishSwitch() {
    if (!switchSequence_) return;
    // The copy keeps the sequence alive while Complete runs OnSwitchDone, which resets the member.
    engine::SequencePtr sequence = switchSequence_;
    SetPagerPosition(static_cast<float>(currentTab_));
    sequence->Complete();
    switchSequence_.reset();
}

// ---- Swipes ----

ZEventListener* MainWindowView::AttachSwipe(engine::GameObject* node) {
    // The three handlers are assigned, not added, so attaching the same node twice doesn't handle
    // a drag twice.
    ZEventListener* listener = ZEventListener::Get(node);
    if (!listener) return nullptr;
    listener->OnStartDrag = [this](engine::PointerEventData& e) { OnSwipeBegin(e); };
    listener->OnDraging = [this](engine::PointerEventData& e) { OnSwipe(e); };
    listener->OnStopDrag = [this](engine::PointerEventData& e) { OnSwipeEnd(e); };
    return listener;
}

void MainWindowView::OnSwipeBegin(engine::PointerEventData& e) {
    pressX_ = e.Position.x;
    // Ends a running switch at once, so the drag starts from a whole tab and no tween competes
    // with the finger.
    FinishSwitch();
}

void MainWindowView::OnSwipe(engine::PointerEventData& e) {
    if (!dragging_) {
        if (std::fabs(e.Position.x - pressX_) < dragThreshold_) return;
        // The drag is measured from where the threshold was passed, not from the press, so the
        // pages don't jump. With a threshold of 50, a press at 500 and an event at 440, the start
        // is 440.
        dragStartPoint_ = e.Position;
        dragStartTime_ = engine::Time::TimeSinceStart();
        dragging_ = true;
        dragStartPosition_ = pagerPosition_;
    }
    const float screenWidth = std::max(1.0f, static_cast<float>(engine::Screen::Width()));
    // A finger moving left raises the position towards the next tab: 250 pixels left on a 1000
    // pixel screen adds 0.25.
    SetPagerPosition(dragStartPosition_ - (e.Position.x - dragStartPoint_.x) / screenWidth);
}

void MainWindowView::OnSwipeEnd(engine::PointerEventData& e) {
    // A finger that never passed the threshold moved nothing, so the tab stays as it is.
    if (!dragging_) return;
    dragging_ = false;
    // The floor of 0.01 s keeps the division below finite when start and release fall in the same
    // instant.
    const double seconds = std::max(engine::Time::TimeSinceStart() - dragStartTime_, 0.01);
    const double speed = (e.Position.x - dragStartPoint_.x) / seconds;
    // Released slowly, 2.3 goes back to 2 and 2.6 on to 3. A fast swipe goes by direction alone:
    // from 2.3 leftwards to 3, rightwards to 2. Dragging right from tab 2 to 1.8 makes the base 1,
    // so a fast release lands on tab 1.
    const float base = std::floor(pagerPosition_);
    float target = base;
    if (std::fabs(speed) > FastSwipeSpeed) target = speed < 0 ? base + 1 : base;
    else if (pagerPosition_ - base >= 0.5f) target = base + 1;
    // Past either end the result can be -1 or 5, which the clamp brings back to the first or last
    // tab.
    SwitchTab(std::clamp(static_cast<int>(target), 0, TabCount - 1), false);
}

// ---- Open, close, frames ----

void MainWindowView::OnOpen() {
    ApplyBannerOffset();
    LayoutCapture();
    // Whatever hid the window when it last closed is over: it opens live.
    if (engine::Canvas* canvas = MainCanvas()) canvas->SetEnabled(true);
    if (engine::Canvas* canvas = CaptureCanvas()) canvas->SetEnabled(false);
    int start = HomeTab;
    // A stored value above 0 opens the window on the team tab. The calendar is shown only if that
    // page offers IDailyChallengePage, but the tab is chosen either way.
    if (LocalStore::GetInt(PrefKey::CompleteChallengeYear) > 0) {
        if (auto* challenge = dynamic_cast<IDailyChallengePage*>(GetPage(TeamTab))) challenge->ShowCalendar(-1);
        start = TeamTab;
    }
    // Completes at once, so the starting page gets OnPageSelected before its own OnOpen.
    SwitchTab(start, true);
    for (int i = 0; i < TabCount; ++i)
        if (IMainPage* page = GetPage(i)) page->OnOpen();
    SyncInfinityLife();
    if (engine::Canvas* canvas = DragCanvas()) canvas->SetEnabled(true);
}

engine::Coroutine MainWindowView::PlayOpenAnim() { co_await engine::WaitForSeconds(OpenWaitSeconds); }

void MainWindowView::OnClose() {
    for (int i = 0; i < TabCount; ++i)
        if (IMainPage* page = GetPage(i)) page->OnClose();
    for (int i = 0; i < TabCount; ++i) {
        if (CommonPop* pop = GetPopWidget(i)) pop->Hide();
        if (CommonShowCoin* coins = GetCoinWidget(i)) coins->StopAll();
    }
    if (engine::Canvas* canvas = DragCanvas()) canvas->SetEnabled(false);
    // Puts the home widgets back at their rest positions, ending a slide still in progress, so
    // that a window closed with them hidden opens with them in place.
    ShowHomeWidgets(true);
}

void MainWindowView::OnUpdate() {
    // Each page is updated every frame, whether or not it is the visible one.
    for (int i = 0; i < TabCount; ++i)
        if (IMainPage* page = GetPage(i)) page->OnUpdate();
    const double now = engine::Time::TimeSinceStart();
    // The hints are refreshed at intervals because the team one walks the message list.
    if (now - lastHintRefresh_ > HintRefreshSeconds) {
        lastHintRefresh_ = now;
        RefreshShopHint();
        RefreshTeamHint();
    }
}

void MainWindowView::SyncInfinityLife() {
    const float remaining = LifeManager::GetInfinityTime(PropType::InfinityLife);
    const float saved = LocalStore::GetFloat(PrefKey::LastSaveInfinityLife);
    // Small differences aren't sent, which spares the backend a save on every open.
    if (std::fabs(remaining - saved) <= InfinityLifeSyncGap) return;
    BackendSession::GetInstance().SaveData({FloatDataField{"InfinityLife", remaining}});
    // What was sent is remembered, so the next open saves only when the time has moved on.
    LocalStore::SetFloat(PrefKey::LastSaveInfinityLife, remaining);
}

// ---- Events ----

void MainWindowView::OnPaySuccess() {
    // The banner height is asked anew here, so a purchase that changes whether a banner can show
    // takes effect at once.
    ApplyBannerOffset();
    LayoutCapture();
}

void MainWindowView::RefreshPages() {
    for (int i = 0; i < TabCount; ++i)
        if (IMainPage* page = GetPage(i)) page->Refresh();
}

void MainWindowView::OnJoinTeamSuccess() { Pool<CoroutineRunner>::Get()->Run(JoinTeamRoutine(), false); }

engine::Coroutine MainWindowView::JoinTeamRoutine() {
    // The window may be destroyed during either wait below, so after them it is reached only
    // through this weak reference and not through this.
    engine::WeakRef<MainWindowView> self = this;
    ZEventSystem::Dispatch(ZEventType::OnRefreshTeamMsg, {});
    co_await engine::NextFrame();
    co_await BackendSession::GetInstance().QueryTeamMsg(true, true);
    if (MainWindowView* view = self.Get()) view->SwitchTab(TeamTab, false);
}

void MainWindowView::RefreshShopHint() {
    // A wait of 0 or less means the free coins can be taken now.
    SetActive(GetShopHintGo(), ShopCatalog::GetFreeCoinWaitSeconds() <= 0);
}

void MainWindowView::RefreshTeamHint() {
    // Counts open help requests from other members, plus one if the player may ask for lives
    // again. Three requests, one of them the player's own and one already helped, give 1, or 2
    // with the extra one. Without a team it stays 0 and the hint is hidden.
    int count = 0;
    if (!BackendSession::GetInstance().TeamId().empty()) {
        for (const TeamMsg& msg : BackendSession::GetInstance().GetTeamMsgList())
            if (msg.MsgType == TeamMsgType::Help && !msg.IsMe && !msg.HasHelped) ++count;
        // Both conditions must hold: enough time since the last request, and no more than
        // MaxGiveLifeMails gift mails waiting.
        const double sinceRequest = (GameUtil::GetNow() - LocalStore::GetDateTime(PrefKey::LastRequestLifeTime)).TotalSeconds();
        if (sinceRequest > LifeRequestGapSeconds &&
            BackendSession::GetInstance().GetEmailCount(EmailType::TeamGiveLife) <= MaxGiveLifeMails)
            ++count;
    }
    SetActive(GetTeamHintGo(), count > 0);
    if (engine::RichText* label = GetTeamHintTmpu()) label->SetText(std::to_string(count));
}

// Shown on the current tab's widget, so it moves away with the page when the tab changes. Without
// that widget the request is dropped.
void MainWindowView::ShowPop(const PopParam& pop) {
    if (CommonPop* widget = GetPopWidget(currentTab_)) widget->Show(pop);
}

void MainWindowView::FlyShopCoin(engine::Vector3 start, int coins, bool block) {
    if (CommonShowCoin* widget = GetCoinWidget(currentTab_)) widget->ShowCoins(start, coins, block);
}

}  // namespace game
