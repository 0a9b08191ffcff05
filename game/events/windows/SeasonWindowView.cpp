/*
 * Shows the season track as a scrolling list of stage nodes over background strips, with a ticket
 * bar in the header and a coin bank at the end. Opening compares the shown values in LocalStore
 * with the stored ones, draws the shown state at once, then lets a coroutine animate up to the
 * stored state, saving shown values as it goes. A run counter tells a coroutine that a close, a
 * reopen or destruction has ended its turn. Claim taps grant the award, mark it claimed, then
 * redraw the nodes.
 */
#include "game/events/windows/SeasonWindowView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameRandom.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/BubbleParams.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

using L = LocalizationMgr;

SeasonPassMgr& Season() { return SeasonPassMgr::GetInstance(); }

// Copies the parameters into a shared const payload, so the window can read them after the
// caller's local has gone.
void OpenBubble(const ShowBubbleParam& param) {
    UIMgr::GetInstance().Open(UIId::ShowBubble, {engine::Value::Payload(std::make_shared<const ShowBubbleParam>(param))});
}

// Screen y grows upwards, so a centre at or above half the height counts as upper; a null rect
// counts as lower. Callers use this to put a bubble on the side with more room.
bool InUpperHalf(engine::RectTransform* rect) {
    return rect && rect->ScreenCenter().y >= static_cast<float>(engine::Screen::Height()) / 2;
}

// Pins a rect by its top centre to the top centre of its parent. y is then the distance from the
// parent's top and is negative going down, which all the stacking in Layout and OnInit relies on.
void SetTopRect(engine::RectTransform* rect, float y, float width, float height) {
    if (!rect) return;
    rect->SetAnchorMin({0.5f, 1});
    rect->SetAnchorMax({0.5f, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({0, y});
    rect->SetSizeDelta({width, height});
}

// Calls `step` with the eased progress 0..1 over `seconds` of game time, one frame at a time,
// while the owner lives.
template <class Owner>
engine::Coroutine Over(engine::WeakRef<Owner> owner, float seconds, engine::Ease ease, std::function<void(float)> step) {
    // A zero-length run still applies the end state once, without waiting a frame. UnlockNodes
    // needs this when the list is already at its target offset, as the nodes unlock inside the
    // step.
    if (seconds <= 0) {
        if (owner.Get()) step(1);
        co_return;
    }
    float t = 0;
    while (t < seconds) {
        // The owner is checked after each wait and before the step, because it may be destroyed
        // while the coroutine sleeps and the steps hold raw pointers into it.
        co_await engine::NextFrame();
        if (!owner.Get()) co_return;
        // Clamping to the duration makes the last call evaluate the ease at exactly 1, however
        // long the last frame was.
        t = std::min(t + engine::Time::DeltaTime(), seconds);
        step(engine::Easing::Evaluate(ease, t / seconds));
    }
}

}  // namespace

// ---- set-up ----

int SeasonWindowView::StageCount() const { return Season().StageCount(); }

int SeasonWindowView::NeedOf(int stage) const { return Season().StageNeed(stage); }

void SeasonWindowView::OnInit() {
    SeasonViewRefs::OnInit();
    L::SetText(GetExtraBadgeTmpu(), "100");
    if (engine::RectTransform* layer = GetBorderLayerRect()) {
        border_ = WidgetFactory::Make<SeasonBorderNode>(PrefabName::UI_SEASON_BORDER_NODE, layer->transform());
    }
    if (engine::RectTransform* at = GetBankLockRect()) {
        bankLock_ = WidgetFactory::Make<CommonShakeLockWidget>(PrefabName::UI_COMMON_SHAKE_LOCK_WIDGET, at->transform());
        if (bankLock_.Get()) bankLock_->GetRoot()->SetAnchoredPosition({0, 0});
    }
    engine::ScrollRect* scroll = GetListSr();
    const auto& stages = Season().Stages();
    for (int i = 0; i < static_cast<int>(stages.size()); ++i) {
        auto* strip = GetBgLayerRect() ? WidgetFactory::Make<SeasonBgNode>(PrefabName::UI_SEASON_BG_NODE, GetBgLayerRect()->transform())
                                       : nullptr;
        auto* node = GetNodeLayerRect() ? WidgetFactory::Make<SeasonNode>(PrefabName::UI_SEASON_NODE, GetNodeLayerRect()->transform())
                                        : nullptr;
        // Leaves before either list grows, so strips_ and nodes_ keep equal lengths and one index
        // means the same stage in both.
        if (!strip || !node) break;
        // The first node's prefab size sets the pitch of the whole track. It must be read before
        // any strip or node is placed, since those positions are multiples of it.
        if (i == 0) nodeSize_ = node->GetRoot()->SizeDelta();
        strip->Setup();
        // Only the first strip shows its top gap.
        if (SeasonGap* top = strip->TopGap()) top->gameObject()->SetActive(i == 0);
        // Stage i hangs i node heights below the layer's top: with nodes 200 high, stage 3 sits at
        // y -600. The node below gets the same y, so strip and node line up.
        SetTopRect(strip->GetRoot(), -static_cast<float>(i) * nodeSize_.y, strip->GetRoot()->SizeDelta().x, nodeSize_.y);
        strips_.emplace_back(strip);
        node->Init(
            scroll,
            [this](SeasonNode& n, SeasonAwardTile& tile, bool free) { OnAwardClick(n, tile, n.Index(), free); },
            [this](SeasonNode& n) {
                if (n.State() != 1) ShowStageBubble(n);
            });
        SetTopRect(node->GetRoot(), -static_cast<float>(i) * nodeSize_.y, nodeSize_.x, nodeSize_.y);
        node->Setup(i, i == 0, stages[static_cast<std::size_t>(i)]);
        nodes_.emplace_back(node);
    }

    const auto click = [](engine::Component* target, std::function<void()> action) {
        if (ZEventListener* listener = target ? ZEventListener::Get(target) : nullptr) listener->OnClick = std::move(action);
    };
    click(GetCloseBtn(), [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Close(UIId::Season);
    });
    const auto intro = [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Open(UIId::PassIntro, {});
    };
    click(GetInfoBtn(), intro);
    click(GetProgressRect(), intro);
    click(GetActivateBtn(), [this] { OnActivateClick(); });
    click(GetPayFlagBtn(), [this] { OnActivateClick(); });
    click(GetBankBtn(), [this] { OnBankClick(); });
    // The bank button has a listener of its own, so its drags are handed to the scroll rect and
    // the list can be scrolled from there too.
    if (ZEventListener* bank = GetBankBtn() ? ZEventListener::Get(GetBankBtn()) : nullptr)
        GameUtil::ForwardDragToScroll(bank, scroll);
    // Comes last because the content height depends on how many nodes were made.
    Layout();
}

void SeasonWindowView::OnDestroy() {
    // Ends the current run before the bindings are cleared, so a coroutine that wakes later fails
    // its alive check.
    ++animRun_;
    SeasonViewRefs::OnDestroy();
}

void SeasonWindowView::OnSetUISize() { Layout(); }

void SeasonWindowView::Layout() {
    // Without a rect of its own, the window keeps the width and height from the last layout.
    if (auto* own = engine::RectTransform::Of(transform())) {
        const engine::Rect r = own->GetRect();
        width_ = r.width;
        height_ = r.height;
    }
    const float w = width_;
    const int count = static_cast<int>(nodes_.size());
    // From the top the content holds the flag, the track and the bank. A flag of 100, 30 nodes of
    // 200 and a bank of 300 give a content height of 6400.
    const float layersH = nodeSize_.y * static_cast<float>(count);
    const float flagH = GetFlagRect() ? GetFlagRect()->SizeDelta().y : 0;
    const float bankH = GetBankRect() ? GetBankRect()->SizeDelta().y : 0;
    SetTopRect(GetFlagRect(), 0, w, flagH);
    // The three layers get the same rect, so a position in one is valid in the others; PlaceBorder
    // copies a node's position straight to the border because of this.
    for (engine::RectTransform* layer : {GetBgLayerRect(), GetNodeLayerRect(), GetBorderLayerRect()})
        SetTopRect(layer, -flagH, w, layersH);
    SetTopRect(GetBankRect(), -flagH - layersH, w, bankH);
    if (engine::RectTransform* content = GetContentRect()) {
        engine::Vector2 size = content->SizeDelta();
        size.y = flagH + layersH + bankH;
        content->SetSizeDelta(size);
    }
    if (SeasonBorderNode* border = border_.Get()) {
        engine::Vector2 size = border->GetRoot()->SizeDelta();
        border->GetRoot()->SetSizeDelta({w, size.y});
    }
    for (const auto& strip : strips_)
        if (SeasonBgNode* s = strip.Get()) s->GetRoot()->SetSizeDelta({w, nodeSize_.y});
    // The header keeps the top; the list takes the rest.
    if (engine::RectTransform* list = GetListRect()) {
        const float headerH = GetHeaderRect() ? GetHeaderRect()->SizeDelta().y : 0;
        list->SetAnchorMin({0, 0});
        list->SetAnchorMax({1, 1});
        list->SetOffsetMin({0, 0});
        list->SetOffsetMax({0, -headerH});
    }
    for (engine::RectTransform* half : {GetBgLeftRect(), GetBgRightRect()})
        if (half) half->SetSizeDelta({w / 2, half->SizeDelta().y});
}

void SeasonWindowView::OnRefreshTexts() {
    L::SetLocalizedText(GetTittleTmpu(), "SeasonTittle");
    L::SetLocalizedText(GetActivateTmpu(), "SeasonActivateBtn");
    L::SetLocalizedText(GetFreeFlagTmpu(), "SeasonFreeFlag");
    L::SetLocalizedText(GetPayFlagTmpu(), "SeasonPayFlag");
    L::SetLocalizedText(GetBankTittleTmpu(), "SeasonBankTittle");
    // Both bank descriptions are set whichever is showing, as ShowStageProgress only switches
    // their visibility.
    for (auto [label, key] : {std::pair{GetBankLockDescTmpu(), "SeasonBankLockDesc"},
                              std::pair{GetBankUnlockDescTmpu(), "SeasonBankUnlockDesc"}}) {
        L::SetLocalizedText(label, key);
        if (label) label->SetLineSpacing(L::IsEnglish() ? 0.8f : 1.0f);
    }
    for (const auto& node : nodes_)
        if (SeasonNode* n = node.Get()) {
            L::SetLocalizedText(n->GetFreeClaimTmpu(), "SeasonClaimBtn");
            L::SetLocalizedText(n->GetPayClaimTmpu(), "SeasonClaimBtn");
        }
}

// Gives null for a stage outside the track. Callers count on that for the stage equal to
// StageCount(), which means the track is finished.
SeasonNode* SeasonWindowView::Node(int stage) const {
    return stage >= 0 && stage < static_cast<int>(nodes_.size()) ? nodes_[static_cast<std::size_t>(stage)].Get() : nullptr;
}

SeasonBgNode* SeasonWindowView::Strip(int stage) const {
    return stage >= 0 && stage < static_cast<int>(strips_.size()) ? strips_[static_cast<std::size_t>(stage)].Get() : nullptr;
}

// ---- open and close ----

void SeasonWindowView::OnOpen() {
    SDKInterface::GetInstance().HideBanner();
    // The window's size may differ from the one at OnInit, and the scroll offset computed below
    // needs current heights.
    Layout();
    const int s1 = LocalStore::GetInt(PrefKey::SeasonStage);
    const int c1 = LocalStore::GetInt(PrefKey::SeasonCollect);
    const int e1 = LocalStore::GetInt(PrefKey::SeasonCollectExtra);
    int s0 = LocalStore::GetInt(PrefKey::SeasonShowStage);
    int c0 = LocalStore::GetInt(PrefKey::SeasonShowCollect);
    int e0 = LocalStore::GetInt(PrefKey::SeasonShowExtraCollect);
    // Shown values ahead of the stored ones (a new season, an edited store) are brought back
    // without animating backwards.
    if (s0 > s1 || (s0 == s1 && c0 > c1)) {
        // Stage and collect are compared as a pair: a larger collect at a lower stage is normal,
        // as with stage 2, collect 8 moving to stage 3, collect 1, and is left to animate.
        s0 = s1;
        c0 = c1;
        LocalStore::SetInt(PrefKey::SeasonShowStage, s0);
        LocalStore::SetInt(PrefKey::SeasonShowCollect, c0);
    }
    if (e0 > e1) {
        e0 = e1;
        LocalStore::SetInt(PrefKey::SeasonShowExtraCollect, e0);
    }
    // FlyCoins adds to this count as coins land, so it has to start from the bank that is on
    // screen.
    shownBank_ = e0;
    ShowState(s0, c0, e0);
    // Starts the list at the old stage; UnlockNodes scrolls on from here.
    SetContentOffset(GetScrollOffset(s0));
    // A negative time makes the next OnUpdate refresh at once, so the countdown is right on the
    // first frame and not up to a second late.
    lastTimeUpdate_ = -1;
    OnUpdate();
    if (s0 != s1 || c0 != c1 || e0 != e1)
        Pool<CoroutineRunner>::Get()->Run(PlayProgressAnim(s0, c0, e0, s1, c1, e1), false);
}

void SeasonWindowView::OnClose() {
    ++animRun_;  // a progress still playing stops; the next open resumes from what it saved
    animating_ = false;
    // OnOpen hid the banner without asking; it returns only if the game flow still wants it.
    if (GameFlow::BannerShown()) SDKInterface::GetInstance().ShowBanner();
}

void SeasonWindowView::OnUpdate() {
    const double now = engine::Time::TimeSinceStart();
    if (lastTimeUpdate_ >= 0 && now - lastTimeUpdate_ < 1.0) return;
    lastTimeUpdate_ = now;
    Season().ShowRemainingTime(GetTimeTmpu());
}

void SeasonWindowView::OnBuySeasonPass() {
    // Buying the pass changes the pay side of every node. The nodes are redrawn for the shown
    // stage, not the stored one, so a stage-up that has not been animated yet is not given away.
    RefreshPassState();
    RefreshNodes(LocalStore::GetInt(PrefKey::SeasonShowStage));
}

// ---- showing a state ----

void SeasonWindowView::SetHeaderBar(float value, int max) {
    // A maximum of 0 gives an empty bar and avoids a division by zero.
    if (engine::Image* fill = GetProgressFillImg()) fill->SetFillAmount(max > 0 ? value / static_cast<float>(max) : 0);
    // Rounds down, so while the bar fills a count appears only once it is fully reached: 7.9 of 10
    // reads "7/10".
    L::SetText(GetProgressTmpu(), std::to_string(static_cast<int>(std::floor(value))) + "/" + std::to_string(max));
}

// Below the last stage the header counts tickets towards the next stage. Once stage equals
// StageCount() it counts tickets towards the next bank step, and the bank changes from its locked
// look to its unlocked one.
void SeasonWindowView::ShowStageProgress(int stage, int collect, int bank) {
    const bool stagesLeft = stage < StageCount();
    ShowNode(GetStageBadgeRect(), stagesLeft);
    ShowNode(GetExtraBadgeRect(), !stagesLeft);
    if (stagesLeft) {
        L::SetText(GetStageBadgeTmpu(), std::to_string(stage));
        SetHeaderBar(static_cast<float>(collect), NeedOf(stage));
    } else {
        // Only the unfinished step is shown: with steps of ten, a bank of 27 gives 7/10.
        SetHeaderBar(static_cast<float>(bank % SeasonPassMgr::TicketsPerBankStep), SeasonPassMgr::TicketsPerBankStep);
    }
    ShowNode(GetBankLockDescTmpu(), stagesLeft);
    ShowNode(GetBankUnlockDescTmpu(), !stagesLeft);
    if (engine::RectTransform* box = GetSafeBoxRect()) box->SetAnchoredPosition({box->AnchoredPosition().x, stagesLeft ? 43.0f : 62.0f});
    ShowNode(GetBankProgressRect(), !stagesLeft);
    if (CommonShakeLockWidget* lock = bankLock_.Get()) lock->gameObject()->SetActive(stagesLeft);
}

void SeasonWindowView::RefreshPassState() {
    const bool bought = LocalStore::GetBool(PrefKey::SeasonPassState);
    ShowNode(GetActivateBtn(), !bought);
    ShowNode(GetBoughtImg(), bought);
}

void SeasonWindowView::RefreshNodes(int stage) {
    const bool bought = LocalStore::GetBool(PrefKey::SeasonPassState);
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
        // Sets every strip, not just the current one, which also clears a highlight left by an
        // earlier state or a fade that was cut short.
        if (SeasonBgNode* strip = Strip(i)) strip->SetHighlightAlpha(i == stage ? 1.0f : 0.0f);
        // State 1 is a stage already passed, 0 the one in progress and -1 one still ahead. At
        // stage 2, nodes 0 and 1 get 1, node 2 gets 0 and the rest get -1.
        if (SeasonNode* node = Node(i))
            node->Refresh(i < stage ? 1 : (i == stage ? 0 : -1), PlayerData::IsSeasonAwardClaimed(i, true),
                          PlayerData::IsSeasonAwardClaimed(i, false), bought);
    }
}

void SeasonWindowView::PlaceBorder(int stage) {
    SeasonBorderNode* border = border_.Get();
    if (!border) return;
    SeasonNode* node = Node(stage);
    // A finished track has no stage in progress, so the border is emptied.
    if (!node) {
        border->SetFill(0);
        return;
    }
    border->GetRoot()->SetAnchoredPosition(node->GetRoot()->AnchoredPosition());
    // The first stage has no upper part of the border and the last has no lower part.
    ShowNode(border->GetUpImg(), stage != 0);
    ShowNode(border->GetDownImg(), stage != StageCount() - 1);
    border->SetFill(1);
}

void SeasonWindowView::ShowBank(int bankTickets) {
    // The integer division comes first, so only full steps earn coins: with steps of ten, 27
    // tickets pay for two. The result stops at the cap.
    const int coins = std::min(bankTickets / SeasonPassMgr::TicketsPerBankStep * SeasonPassMgr::CoinsPerBankStep,
                               SeasonPassMgr::BankCoinCap);
    if (engine::Image* fill = GetBankFillImg())
        fill->SetFillAmount(static_cast<float>(coins) / static_cast<float>(SeasonPassMgr::BankCoinCap));
    L::SetText(GetBankTmpu(), std::to_string(coins) + "/" + std::to_string(SeasonPassMgr::BankCoinCap));
}

// Draws a whole state with no animation. It is the starting picture that PlayProgressAnim then
// moves on from.
void SeasonWindowView::ShowState(int stage, int collect, int bank) {
    ShowStageProgress(stage, collect, bank);
    RefreshPassState();
    RefreshNodes(stage);
    PlaceBorder(stage);
    ShowBank(bank);
}

// Finds the content y that centres the stage in the viewport, kept within the scrollable range.
float SeasonWindowView::GetScrollOffset(int stage) {
    engine::ScrollRect* scroll = GetListSr();
    engine::RectTransform* content = GetContentRect();
    if (!scroll || !content || !scroll->Viewport()) return 0;
    const float view = scroll->Viewport()->Size().y;
    const float range = std::max(0.0f, content->SizeDelta().y - view);
    SeasonNode* node = Node(stage);
    // With no node for the stage the track is finished, so the list goes to its very end, where
    // the bank is.
    if (!node) return range;
    const float layerY = GetNodeLayerRect() ? GetNodeLayerRect()->AnchoredPosition().y : 0;
    // With nodes of 200, a view of 1000 and a flag of 100, stage 5 lies at -1000 in a layer at
    // -100, so the offset is 100 - 500 + 1100 = 700. Early stages come out negative and are
    // clamped to 0.
    const float offset = nodeSize_.y / 2 - view / 2 - (node->GetRoot()->AnchoredPosition().y + layerY);
    return std::clamp(offset, 0.0f, range);
}

void SeasonWindowView::SetContentOffset(float offset) {
    if (engine::RectTransform* content = GetContentRect()) content->SetAnchoredPosition({content->AnchoredPosition().x, offset});
}

// ---- the progress animation ----

engine::Coroutine SeasonWindowView::FillBar(float from, float to, int max) {
    const engine::WeakRef<SeasonWindowView> self(this);
    SetHeaderBar(from, max);
    if (max <= 0 || to <= from) co_return;
    // The time follows the share of the bar that is filled, so the speed is constant: going from 3
    // to 8 of 10 takes half of FillSeconds.
    const float seconds = (to - from) / static_cast<float>(max) * FillSeconds;
    std::function<void(float)> step1 = [this, from, to, max](float p) { SetHeaderBar(from + (to - from) * p, max); };
    co_await Over(self, seconds, engine::Ease::Linear, std::move(step1));
    if (!self.Get()) co_return;
}

engine::Coroutine SeasonWindowView::SquashBadge() {
    const engine::WeakRef<SeasonWindowView> self(this);
    engine::RectTransform* badge = GetStageBadgeRect();
    if (!badge) co_return;
    // Changes x only, reading y and z afresh each time so that they stay as they are.
    const auto width = [badge](float x) {
        engine::Vector3 s = badge->LocalScale();
        badge->SetLocalScale({x, s.y, s.z});
    };
    // The badge narrows to 0.8 of its width, then the second step brings it back from 0.8 to 1, so
    // the two meet without a jump.
    std::function<void(float)> step2 = [width](float p) { width(1 - 0.2f * p); };
    co_await Over(self, 0.07f, engine::Ease::OutSine, std::move(step2));
    if (!self.Get()) co_return;
    std::function<void(float)> step3 = [width](float p) { width(0.8f + 0.2f * p); };
    co_await Over(self, 0.13f, engine::Ease::OutSine, std::move(step3));
    if (!self.Get()) co_return;
}

// Works in a fixed order: the old border and highlight fade, the list scrolls while the passed
// nodes fill, the new border and highlight fade in, then the claim buttons pop up. s1 may equal
// StageCount(), in which case no new border or highlight appears.
engine::Coroutine SeasonWindowView::UnlockNodes(int s0, int s1) {
    const engine::WeakRef<SeasonWindowView> self(this);
    const int k = s1 - s0;
    SeasonBorderNode* border = border_.Get();
    SeasonBgNode* oldStrip = Strip(s0);
    std::function<void(float)> step4 = [border, oldStrip](float p) {
        if (border) border->SetFill(1 - p);
        if (oldStrip) oldStrip->SetHighlightAlpha(1 - p);
    };
    co_await Over(self, FadeSeconds, engine::Ease::InOutSine, std::move(step4));
    if (!self.Get()) co_return;
    if (border && s1 < StageCount()) {
        PlaceBorder(s1);
        // PlaceBorder leaves the border filled, so it is emptied again at once; it moves unseen
        // and fades in after the scroll.
        border->SetFill(0);
    }
    const float from = GetContentRect() ? GetContentRect()->AnchoredPosition().y : 0;
    const float to = GetScrollOffset(s1);
    std::function<void(float)> step5 = [this, from, to, s0, k](float p) {
        SetContentOffset(from + (to - from) * p);
        for (int j = 0; j < k; ++j)
            if (SeasonNode* node = Node(s0 + j)) {
                // Each of the k nodes owns an equal slice of the scroll, so they fill one after
                // another. With k = 2 and p = 0.75, node 0 is at 1 and node 1 at (0.75 - 0.5) * 2
                // = 0.5.
                const float fill = std::clamp((p - static_cast<float>(j) / static_cast<float>(k)) * static_cast<float>(k), 0.0f, 1.0f);
                node->SetProgressFill(fill);
                // The node unlocks when its bar passes the middle; the Unlocked check makes this
                // happen once and not on every later frame.
                if (fill > 0.5f && !node->Unlocked()) node->SetUnlocked(true);
            }
    };
    co_await Over(self, std::fabs(to - from) / ScrollSpeed, engine::Ease::InOutSine, std::move(step5));
    if (!self.Get()) co_return;
    // When the track is finished there is no next stage to frame or highlight.
    if (s1 < StageCount()) {
        std::function<void(float)> step6 = [border](float p) {
            if (border) border->SetFill(p);
        };
        co_await Over(self, FadeSeconds, engine::Ease::InOutSine, std::move(step6));
        if (!self.Get()) co_return;
        SeasonBgNode* newStrip = Strip(s1);
        std::function<void(float)> step7 = [newStrip](float p) {
            if (newStrip) newStrip->SetHighlightAlpha(p);
        };
        co_await Over(self, FadeSeconds, engine::Ease::InOutSine, std::move(step7));
        if (!self.Get()) co_return;
    }
    // The claim buttons of the new stages pop in.
    const bool bought = LocalStore::GetBool(PrefKey::SeasonPassState);
    std::vector<engine::RectTransform*> buttons;
    for (int j = 0; j < k; ++j)
        if (SeasonNode* node = Node(s0 + j)) {
            buttons.push_back(node->GetFreeClaimBtn());
            // Pay buttons appear only for an owner of the pass, as the pay awards cannot be
            // claimed without it.
            if (bought) buttons.push_back(node->GetPayClaimBtn());
        }
    // Nodes may lack a button, and the loops below use each pointer unchecked.
    std::erase(buttons, nullptr);
    for (engine::RectTransform* button : buttons) {
        button->gameObject()->SetActive(true);
        // The scale is zeroed in the same frame as the button is switched on, so it is never drawn
        // at full size before the pop.
        button->SetLocalScale({0, 0, 1});
    }
    std::function<void(float)> step8 = [buttons](float p) {
        for (engine::RectTransform* button : buttons) button->SetLocalScale({p, p, 1});
    };
    // This ease overshoots, so the buttons grow slightly past full size before they settle.
    co_await Over(self, 0.4f, engine::Ease::OutBack, std::move(step8));
    if (!self.Get()) co_return;
}

engine::Coroutine SeasonWindowView::FlyCoins(int newTens, bool bankWasFull, int bankTickets) {
    const engine::WeakRef<SeasonWindowView> self(this);
    engine::RectTransform* start = GetExtraBadgeRect();
    engine::RectTransform* drop = GetBankDropRect();
    if (!start || !drop) co_return;
    // Both ends are converted to the fly layer's space once, before the flight, and are not
    // followed if the rects move later.
    const engine::Vector2 from = InFlyLayer(start);
    const engine::Vector2 to = InFlyLayer(drop);
    struct Flight {
        ShowCoinNode* coin;
        float startAt;
        engine::Vector2 bounceTo;
        bool done = false;
    };
    std::vector<Flight> flights;
    for (int i = 0; i < Coins; ++i) {
        ShowCoinNode* coin = TakeCoin();
        if (!coin) continue;
        coin->GetRoot()->SetAnchoredPosition(from);
        coin->GetRoot()->SetLocalScale({1, 1, 1});
        const float r = static_cast<float>(GameRandom::Range(-200, 200));
        // Coins leave 0.1 seconds apart on one shared clock. Each has its own bounce target, up to
        // 200 to either side and 130 below the drop point.
        flights.push_back({coin, 0.1f * static_cast<float>(i), to + engine::Vector2{r, -130}});
    }
    // When the bank was already full, coins bounce off it and stay in the air for the extra bounce
    // time.
    const float flightEnd = CoinFlightSeconds + (bankWasFull ? CoinBounceSeconds : 0);
    // Each landing coin adds an equal part of the new tickets. The division drops any remainder,
    // which the last ShowBank makes up with the exact total.
    const int stepTickets = newTens / Coins;
    float t = 0;
    // x moves evenly while y follows the cube of the time, so a coin first goes sideways and then
    // drops: halfway through it has covered half of x but an eighth of y.
    const auto curve = [](engine::Vector2 a, engine::Vector2 b, float tau) {
        return engine::Vector2{a.x + (b.x - a.x) * tau, a.y + (b.y - a.y) * tau * tau * tau};
    };
    while (std::any_of(flights.begin(), flights.end(), [](const Flight& f) { return !f.done; })) {
        co_await engine::NextFrame();
        // Only the window's life is checked, not the run, so if the run is ended while the window
        // lives, the coins still land and go back to the pool.
        if (!self.Get()) co_return;
        t += engine::Time::DeltaTime();
        for (Flight& f : flights) {
            if (f.done) continue;
            const float own = t - f.startAt;
            if (own < 0) continue;
            engine::Vector2 at;
            if (own < CoinFlightSeconds) at = curve(from, to, own / CoinFlightSeconds);
            else if (bankWasFull && own < flightEnd) at = curve(to, f.bounceTo, (own - CoinFlightSeconds) / CoinBounceSeconds);
            else {
                f.done = true;
                GiveBack(f.coin);
                shownBank_ += stepTickets;
                ShowBank(shownBank_);
                continue;
            }
            f.coin->GetRoot()->SetAnchoredPosition(at);
        }
    }
    ShowBank(bankTickets);
}

engine::Coroutine SeasonWindowView::PlayProgressAnim(int s0, int c0, int e0, int s1, int c1, int e1) {
    // Taking a new number ends any earlier run, which sees the mismatch at its next alive check.
    const int run = ++animRun_;
    engine::WeakRef<SeasonWindowView> self(this);
    const auto alive = [self, run] { return self.Get() && self->animRun_ == run; };
    // Input is held from the first step to the last, also when the run is cut short (the window
    // closed or opened again): the hold ends with the run.
    struct InputHold {
        // The view is held weakly because the hold may be destroyed after the window. Input is
        // released either way, since the block sits on the UI root.
        engine::WeakRef<SeasonWindowView> view;
        int run;
        InputHold(engine::WeakRef<SeasonWindowView> v, int r) : view(v), run(r) {
            if (UIRoot* root = UIRoot::GetInstance()) root->BlockInput();
        }
        ~InputHold() {
            if (UIRoot* root = UIRoot::GetInstance()) root->UnblockInput();
            // Only the latest run may clear the flag; an older one ending late would otherwise
            // clear it under a run that is still playing.
            if (SeasonWindowView* v = view.Get(); v && v->animRun_ == run) v->animating_ = false;
        }
    };
    const InputHold hold(self, run);
    animating_ = true;

    // 1. Stage-ups, each filling the bar, squashing the badge and saving the new shown stage.
    int stage = s0;
    // Follows what the bar has been brought to. From stage 2, collect 3 to stage 4, collect 5, the
    // bar runs 3 to full, then 0 to full, and step 2 fills 0 to 5.
    int collect = c0;
    for (; stage < s1 && stage < StageCount(); ++stage) {
        co_await FillBar(static_cast<float>(stage == s0 ? c0 : 0), static_cast<float>(NeedOf(stage)), NeedOf(stage));
        if (!alive()) co_return;
        co_await SquashBadge();
        if (!alive()) co_return;
        // Saved after each stage, so a run cut short resumes at the next one and does not repeat
        // those already seen.
        LocalStore::SetInt(PrefKey::SeasonShowStage, stage + 1);
        LocalStore::SetInt(PrefKey::SeasonShowCollect, 0);
        collect = 0;
        ShowStageProgress(stage + 1, 0, e0);
    }
    stage = s1;
    // 2. What is collected of the stage in progress.
    if (c1 != collect) {
        // A finished track has no stage bar to fill, so the collected value is just saved.
        if (stage < StageCount()) co_await FillBar(static_cast<float>(collect), static_cast<float>(c1), NeedOf(stage));
        if (!alive()) co_return;
        LocalStore::SetInt(PrefKey::SeasonShowCollect, c1);
    }
    // 3. The new stages unlock in turn as the list scrolls to the stage in progress.
    if (s1 != s0) {
        co_await UnlockNodes(s0, s1);
        if (!alive()) co_return;
    }
    // 4. The bank, ten tickets at a time.
    const int tens = e1 / SeasonPassMgr::TicketsPerBankStep * SeasonPassMgr::TicketsPerBankStep -
                     e0 / SeasonPassMgr::TicketsPerBankStep * SeasonPassMgr::TicketsPerBankStep;
    int bank = e0;
    while (bank < e1) {
        // Goes to the next step boundary or to the end, whichever is nearer. From 7 to 25 with
        // steps of ten, the stops are 10, 20 and 25, and the bar runs 7 to 10, 0 to 10 and 0 to 5.
        const int next = std::min((bank / SeasonPassMgr::TicketsPerBankStep + 1) * SeasonPassMgr::TicketsPerBankStep, e1);
        const int from = bank % SeasonPassMgr::TicketsPerBankStep;
        // Saved before the bar fills, unlike the stages above, so a run cut short here resumes
        // from the end of this step.
        LocalStore::SetInt(PrefKey::SeasonShowExtraCollect, next);
        co_await FillBar(static_cast<float>(from), static_cast<float>(from + next - bank), SeasonPassMgr::TicketsPerBankStep);
        if (!alive()) co_return;
        bank = next;
        ShowStageProgress(s1, c1, e1);
    }
    // 5. Coins fly into the bank for the new tens.
    if (tens > 0) {
        // The second argument asks whether the old bank already held enough tickets for the coin
        // cap; if so, the coins bounce.
        co_await FlyCoins(tens, e0 >= SeasonPassMgr::BankCoinCap / SeasonPassMgr::CoinsPerBankStep * SeasonPassMgr::TicketsPerBankStep, e1);
        if (!alive()) co_return;
    }
    // Sent only when the run reaches its end; a run that was cut short sends nothing.
    ZEventSystem::Dispatch(ZEventType::OnRefreshSeason, {});
}

// ---- pools ----

engine::Vector2 SeasonWindowView::InFlyLayer(engine::RectTransform* rect) {
    engine::RectTransform* layer = GetFlyLayerRect();
    // Goes through screen space, so rects under different parents can be compared. A missing rect
    // or layer gives the origin.
    return rect && layer ? layer->ScreenPointToLocal(rect->ScreenCenter()) : engine::Vector2{};
}

// Reuses the tile that has been idle longest and builds a new one only when the pool is empty. The
// caller must hand it back through GiveBack; the result is null if there is no fly layer.
SeasonAwardTile* SeasonWindowView::TakeTile() {
    SeasonAwardTile* tile = nullptr;
    if (!tilePool_.empty()) {
        tile = tilePool_.front();
        tilePool_.pop_front();
    } else if (engine::RectTransform* layer = GetFlyLayerRect()) {
        tile = WidgetFactory::Make<SeasonAwardTile>(PrefabName::UI_SEASON_AWARD, layer->transform());
    }
    if (tile) tile->gameObject()->SetActive(true);
    return tile;
}

void SeasonWindowView::GiveBack(SeasonAwardTile* tile) {
    tile->gameObject()->SetActive(false);
    tilePool_.push_back(tile);
}

ShowCoinNode* SeasonWindowView::TakeCoin() {
    ShowCoinNode* coin = nullptr;
    if (!coinPool_.empty()) {
        coin = coinPool_.front();
        coinPool_.pop_front();
    } else if (engine::RectTransform* layer = GetFlyLayerRect()) {
        coin = WidgetFactory::Make<ShowCoinNode>(PrefabName::UI_SHOW_COIN_NODE, layer->transform());
        // The sprite is set only when the coin is built, as pooled coins keep it.
        if (coin && coin->GetCoinImg()) coin->GetCoinImg()->SetSprite(GameUtil::GetPropSprite(PropType::Coin, false));
    }
    if (coin) {
        coin->gameObject()->SetActive(true);
        // Counts coins in use; GiveBack takes one off, so each taken coin must be returned exactly
        // once.
        ++flyingCoins_;
    }
    return coin;
}

void SeasonWindowView::GiveBack(ShowCoinNode* coin) {
    coin->gameObject()->SetActive(false);
    coinPool_.push_back(coin);
    --flyingCoins_;
}

// ---- clicks ----

void SeasonWindowView::OnActivateClick() {
    GameUtil::PlayClickFeedback();
    if (!LocalStore::GetBool(PrefKey::SeasonPassState)) UIMgr::GetInstance().Open(UIId::BuyPass, {AdPlacement::BuyPass});
}

void SeasonWindowView::OnBankClick() {
    GameUtil::PlayClickFeedback();
    // Once all stages are reached the bank is open and there is no lock to explain.
    if (LocalStore::GetInt(PrefKey::SeasonStage) >= StageCount()) return;
    ShowBubbleParam param;
    param.PosRect = GetBankBubbleRect();
    param.Dir = BubbleDir::Up;
    param.Key = "SeasonBankLockBubble";
    param.TextWidth = 500;
    OpenBubble(param);
    if (CommonShakeLockWidget* lock = bankLock_.Get()) lock->Shake();
}

void SeasonWindowView::ShowStageBubble(SeasonNode& node) {
    engine::RectTransform* stage = node.GetStageImg() ? engine::RectTransform::Of(node.GetStageImg()->transform()) : nullptr;
    ShowBubbleParam param;
    const bool upper = InUpperHalf(stage);
    // A stage in the upper half gets its bubble below, and one in the lower half above.
    param.PosRect = upper ? node.GetBubbleDownRect() : node.GetBubbleUpRect();
    param.Dir = upper ? BubbleDir::Down : BubbleDir::Up;
    param.Key = "SeasonStageLockBubble";
    OpenBubble(param);
}

// Handles a tap in three cases, in this order: already claimed, which only says so; claimable,
// which grants the award; and not yet claimable, which explains why or shows what is inside.
void SeasonWindowView::OnAwardClick(SeasonNode& node, SeasonAwardTile& tile, int stage, bool free) {
    const auto& stages = Season().Stages();
    if (stage < 0 || stage >= static_cast<int>(stages.size())) return;
    const SeasonAward& award = free ? stages[static_cast<std::size_t>(stage)].FreeAward : stages[static_cast<std::size_t>(stage)].PayAward;
    const bool bought = LocalStore::GetBool(PrefKey::SeasonPassState);
    // Stages count from 0 and the stored value is the stage in progress, so at stage 3 the awards
    // of stages 0 to 2 can be claimed.
    const bool reached = stage < LocalStore::GetInt(PrefKey::SeasonStage);

    const bool upper = InUpperHalf(tile.GetRoot());
    ShowBubbleParam bubble;
    bubble.PosRect = upper ? tile.GetBubbleDownRect() : tile.GetBubbleUpRect();
    bubble.Dir = upper ? BubbleDir::Down : BubbleDir::Up;
    const auto text = [&bubble](const char* key, float width = 0) {
        bubble.Key = key;
        bubble.TextWidth = width;
        OpenBubble(bubble);
    };

    // Checked before any grant, so a second tap on the same award cannot pay out again.
    if (PlayerData::IsSeasonAwardClaimed(stage, free)) {
        text("SeasonAwardClaimed");
        return;
    }
    if (reached && (free || bought)) {
        switch (award.AwardType) {
            case SeasonAwardType::Prop: {
                // The prop is added before the tile flies up. The flight is only for show, and the
                // award does not depend on a tile being available.
                PlayerData::AddProp(award.AwardPropType, award.Count, RewardReason::Season);
                if (SeasonAwardTile* flying = TakeTile()) {
                    flying->ShowAward(award);
                    const engine::Vector2 from = InFlyLayer(tile.GetRoot());
                    flying->GetRoot()->SetAnchoredPosition(from);
                    auto* group = flying->gameObject()->GetOrAddComponent<engine::CanvasGroup>();
                    // A reused tile ended its last flight at alpha 0, so it has to be made visible
                    // again.
                    group->SetAlpha(1);
                    group->SetBlocksRaycasts(false);  // taps go through to the track beneath
                    engine::WeakRef<SeasonWindowView> self(this);
                    engine::WeakRef<SeasonAwardTile> weak(flying);
                    // The coroutine takes its values as parameters, not captures: parameters are
                    // copied into its frame, while the lambda itself is gone after this statement.
                    Pool<CoroutineRunner>::Get()->Run(
                        [](engine::WeakRef<SeasonWindowView> self, engine::WeakRef<SeasonAwardTile> weak,
                           engine::Vector2 from) -> engine::Coroutine {
                            std::function<void(float)> rise = [weak, from](float p) {
                                if (SeasonAwardTile* t = weak.Get()) {
                                    t->GetRoot()->SetAnchoredPosition(from + engine::Vector2{0, 100 * p});
                                    if (auto* g = t->gameObject()->GetComponent<engine::CanvasGroup>()) g->SetAlpha(1 - p);
                                }
                            };
                            // Tied to the tile, not the window. The tile rises by 100 and fades
                            // over a second, then returns to the pool if both it and the window
                            // still exist.
                            co_await Over(weak, 1.0f, engine::Ease::Linear, std::move(rise));
                            if (SeasonWindowView* view = self.Get())
                                if (SeasonAwardTile* t = weak.Get()) view->GiveBack(t);
                        }(self, weak, from),
                        false);
                }
                break;
            }
            case SeasonAwardType::Box: {
                // One list serves both the grant and the awards window, so what is shown is what
                // was given.
                const std::vector<PropConfig> items = award.GetAwards();
                for (const PropConfig& item : items) PlayerData::AddPropConfig(item, RewardReason::Season);
                UIMgr::GetInstance().Open(
                    UIId::Awards, {engine::Value::Payload(std::make_shared<const std::vector<PropConfig>>(items))});
                break;
            }
            case SeasonAwardType::Privilege: break;
        }
        // The claim is recorded before the redraw, since RefreshNodes reads it back to draw the
        // node's new state.
        PlayerData::SetSeasonAwardClaimed(stage, free);
        RefreshNodes(LocalStore::GetInt(PrefKey::SeasonStage));
        ZEventSystem::Dispatch(ZEventType::OnRefreshSeason, {});
        return;
    }
    switch (award.AwardType) {
        case SeasonAwardType::Box:
            // A box that cannot be claimed yet shows its contents, whether the stage or the pass
            // is what is missing.
            bubble.ShowAwardOrText = true;
            bubble.Awards = award.GetAwards();
            OpenBubble(bubble);
            break;
        case SeasonAwardType::Prop:
            // Without the pass, a pay award names the pass as the reason even if the stage is not
            // reached either. The stage message is left for free awards and pass owners.
            if (!free && !bought) {
                text("SeasonAwardShouldBuy");
                if (CommonShakeLockWidget* lock = node.PayLock()) lock->Shake();
            } else {
                text("SeasonAwardStageNotEnough", 500);
            }
            break;
        case SeasonAwardType::Privilege:
            // Tapping a privilege offers the pass; an owner who has not reached the stage gets no
            // response.
            if (!bought) UIMgr::GetInstance().Open(UIId::BuyPass, {AdPlacement::BuyPass});
            break;
    }
}

}  // namespace game
