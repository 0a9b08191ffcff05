/*
 * Drives the team tab of the home screen: the team state decides between the locked panel, the
 * join and create forms, and the team's message feed. Init wires the listeners and builds the
 * parts; OnOpen and OnClose then switch most event subscriptions on and off. Requests run as
 * coroutines through the adapter, and results come back by reading the adapter after the wait or
 * through ZEvents. Both lists keep a pooled entry per item and lend row widgets to the entries in
 * view, so layout has to run before the culling that reads its sizes.
 */
#include "game/team/TeamPage.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Utf8.h"
#include "game/backend/adapter/BadWordFilter.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/CommonExtensions.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ResRef.h"
#include "game/core/ShowNode.h"
#include "game/core/TextKey.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/core/ZeventHandler.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/team/TeamNotice.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/TeamTexts.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/ui/widgets/WidgetServices.h"
#include "game/ui/windows/HomeWindowViews.h"
#include "game/ui/windows/TeamWindowViews.h"
#include "game/views/home/MainWindowView.h"

namespace game {

namespace {

QuillmarkHelper& Adapter() { return QuillmarkHelper::GetInstance(); }

double Now() { return engine::Time::TimeSinceStart(); }

// Read from the remote config on each call and used here for the locked panel's text. Whether the
// panel shows is decided by the stored UnlockTeam flag, not by this number.
int TeamOpenLevel() {
    return RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::misc_config, {"team_open_lv"}).GetInt();
}

void Limit(engine::InputField* field, int characters) {
    if (field) field->SetCharacterLimit(characters);
}

// The component T on a new copy of a feed template (the rows bind themselves in Init).
template <class T>
T* MakeNode(PrefabName name, engine::Transform* parent) {
    // Null when the template could not be instantiated, so callers test the result before they use
    // it.
    engine::GameObject* go = WidgetFactory::Instantiate(name, parent);
    return go ? go->GetOrAddComponent<T>() : nullptr;
}

// Cuts ASCII blanks at both ends and leaves inner ones alone. For two spaces, "hi" and a newline,
// first is 2 and the last kept index is 3, so 3 - 2 + 1 = 2 characters remain. A text of nothing
// but blanks gives an empty string.
std::string Trim(const std::string& text) {
    constexpr const char* Blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// The bad-word test of the team texts: the first hit, gaps of one, no trimming.
bool HasBadWord(const std::string& text) {
    // Receives the filtered text, which is thrown away: callers refuse the whole text instead of
    // sending a masked one.
    std::string unused;
    return BadWordFilter::FilterBadWords(text, unused, 1, true, false, "*");
}

constexpr const char* TabSelectMaterial = "font_en SDF - rank - tab - select";
constexpr const char* TabNormalMaterial = "font_en SDF - rank - tab - normal";

}  // namespace

// ---- IMainPage ----

void TeamPage::Init(GetZel getListener, DragAction onStartDrag, DragAction onDrag, DragAction onStopDrag) {
    BindRoot();
    // Without a getter from the caller the plain ZEventListener lookup is used, so the code below
    // can call listenerGetter_ without testing it.
    listenerGetter_ = getListener ? std::move(getListener) : [](engine::GameObject* node) { return ZEventListener::Get(node); };
    startDrag_ = std::move(onStartDrag);
    swipe_ = std::move(onDrag);
    stopDrag_ = std::move(onStopDrag);
    // SetVisible and SetActive hide the page through this canvas; the game object itself stays
    // active.
    canvas_ = gameObject()->GetOrAddComponent<engine::Canvas>();

    createBadge_ = CommonTeamBadge::Create(GetTeamBadgePosRect());
    myTeamBadge_ = CommonTeamBadge::Create(GetMyTeamBadgePosRect());
    constexpr PrefabName selector = PrefabName::UI_COMMON_HORIZON_SELECTOR;
    statusSelector_ = MakeTeamSelector<TeamStatusSelector>(selector, GetTeamCreateStatusPosRect(), true);
    minLevelSelector_ = MakeTeamSelector<TeamMinLevelSelector>(selector, GetTeamCreateMinLvPosRect(), false);

    AttachScrollDrag(GetRecommendTeamDragGo(), GetRecommendTeamSr());
    // The first copy of the row template gives the list its row size and waits for the first team.
    if (TeamNode* row = TakeTeamRow()) {
        // FillTeamList and CullTeamRows compute with this size before any entry owns a row, so it
        // has to be measured here and not when the first team arrives.
        teamRowSize_ = engine::RectTransform::Of(row->transform())->Size();
        ReleaseTeamRow(row);
    }
    AttachScrollDrag(GetTeamChatDragGo(), GetTeamChatSr());

    // Assigns OnClick instead of adding to it, so a second action for the same node would replace
    // the first. A missing node or listener is skipped.
    auto click = [this](engine::Component* node, std::function<void()> action) {
        if (ZEventListener* listener = node ? listenerGetter_(node->gameObject()) : nullptr)
            listener->OnClick = std::move(action);
    };
    click(GetNoTeamJoinTabBtn(), [this] { OnJoinTabClick(); });
    click(GetNoTeamCreateTabBtn(), [this] { OnCreateTabClick(); });
    click(GetMyTeamInfoBtn(), [this] { OnMyTeamInfoClick(); });
    click(GetTeamHelpRequestBtn(), [this] { RequestLife(); });
    click(GetTeamHelpRequestDisableBtn(), [this] { OnLifeRequestCooldownClick(); });
    click(GetTeamMsgTinput(), [] { GameUtil::PlayClickFeedback(); });
    // These fields get no click action; the getter is called for its effect on the node alone, and
    // its result is dropped.
    for (engine::Component* input : {static_cast<engine::Component*>(GetTeamCreateNameTinput()),
                                     static_cast<engine::Component*>(GetTeamCreateDescTinput()),
                                     static_cast<engine::Component*>(GetTeamSearchTinput())})
        if (input) listenerGetter_(input->gameObject());
    click(GetTeamSearchBtn(), [this] { OnSearchClick(); });
    click(GetTeamSearchCancelGo() ? GetTeamSearchCancelGo()->transform() : nullptr, [this] { CancelSearch(true); });
    // LoadRecommendedTeams does nothing while searching_ is set, so a search has to be cancelled
    // or come back empty before this button has an effect.
    click(GetShowRecommendTeamBtn(), [this] {
        GameUtil::PlayClickFeedback();
        LoadRecommendedTeams();
    });
    BindTeamSelectorButtons(statusSelector_, minLevelSelector_,
                            [&click](engine::Button* button, std::function<void()> action) { click(button, std::move(action)); });
    click(GetTeamCreateBtn(), [this] { OnCreateClick(); });
    click(GetTeamBadgetBrowseBtn(), [this] { OnBadgeBrowseClick(); });
    if (engine::InputField* name = GetTeamCreateNameTinput())
        name->OnValueChanged().AddListener([this, name](const std::string& text) {
            // The filter goes first so that the length is taken from the cleaned text. When it
            // sets the field, this handler runs again inside the call; the inner run stores the
            // length, and the outer one then finds it unchanged and shows no second notice.
            FilterInput(name, text, false);
            OnNameLengthChanged(name);
        });
    if (engine::InputField* desc = GetTeamCreateDescTinput())
        desc->OnValueChanged().AddListener([this, desc](const std::string& text) { FilterInput(desc, text, true); });
    if (engine::InputField* search = GetTeamSearchTinput())
        search->OnValueChanged().AddListener([this, search](const std::string& text) { FilterInput(search, text, false); });
    Limit(GetTeamCreateNameTinput(), TeamNameLimit);
    Limit(GetTeamCreateDescTinput(), TeamDescLimit);
    Limit(GetTeamMsgTinput(), ChatLimit);
    if (engine::InputField* chat = GetTeamMsgTinput()) {
        chat->OnValueChanged().AddListener([this](const std::string& text) { OnChatInputChanged(text); });
        // Ending the edit is what sends the message; SendChat drops a blank one.
        chat->OnEndEdit().AddListener([this](const std::string& text) { SendChat(text); });
    }
    // Scrolling moves the content without a new layout, so rows are lent and taken back here.
    if (engine::ScrollRect* feed = GetTeamChatSr()) feed->OnValueChanged().AddListener([this](engine::Vector2) { CullFeedRows(); });
    if (engine::ScrollRect* list = GetRecommendTeamSr())
        list->OnValueChanged().AddListener([this](engine::Vector2) { CullTeamRows(); });
    // A gift's result may arrive after the page closed: its coins are booked all the same.
    ZEventSystem::Regist(ZEventType::OnGiveTeamHelpResult, this, ZeventHandler(this, [this](const engine::Args& a) {
                             OnGiveTeamHelpResult(a.GetString(0), a.GetBool(1));
                         }));
    // Kept apart from listening_, because this subscription lasts from Init to OnDestroy and not
    // from opening to closing.
    giftListening_ = true;

    // OnUpdate refreshes the network panels on a change only, so the first state has to be read
    // and shown here.
    reachable_ = GameUtil::IsNetworkReachable();
    RefreshNetworkPanels();
}

// Listening ends first, so no event reaches the page while its lists are being emptied. The
// entries go back to their pools; the row widgets are merely forgotten, as they hang below the
// page's own content nodes.
void TeamPage::OnDestroy() {
    Listen(false);
    if (giftListening_) ZEventSystem::UnRegist(ZEventType::OnGiveTeamHelpResult, this);
    giftListening_ = false;
    for (auto& entry : feedEntries_) Pool<FeedEntry>::Release(entry);
    feedEntries_.clear();
    freeRows_.clear();
    for (auto& entry : teamEntries_) Pool<TeamListEntry>::Release(entry);
    teamEntries_.clear();
    freeTeamRows_.clear();
    StopListTask();
    // The member is emptied before Stop runs, so nothing called during the stop can find the old
    // task there.
    if (std::shared_ptr<CoroutineRunner> task = std::move(messageTask_)) task->Stop();
    TeamPageViewRefs::OnDestroy();
}

void TeamPage::SetLayout(engine::Vector2 pageSize, engine::Vector2 /*areaSize*/) {
    pageSize_ = pageSize;
    Relayout();
    // The background gets the full page height, while Relayout takes the banner's height off the
    // root.
    if (engine::RectTransform* bg = GetTeamBgRect()) {
        bg->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, pageSize.x);
        bg->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, pageSize.y);
    }
}

// Sizes the root first, as the feed view is derived from it. With a page 1600 high and a banner of
// 150 the root is 1450 high; a feed placed at y = -120 then gets 1330, which is the room left
// below its top edge.
void TeamPage::Relayout() {
    engine::RectTransform* root = engine::RectTransform::Of(transform());
    if (!root) return;
    root->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, pageSize_.x);
    root->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, pageSize_.y - MainWindowView::BannerHeight());
    if (engine::ScrollRect* feed = GetTeamChatSr()) {
        engine::RectTransform* rect = engine::RectTransform::Of(feed->transform());
        const engine::Vector2 size = root->Size();
        feedViewSize_ = {size.x, size.y + rect->AnchoredPosition().y};
        rect->SetSizeDelta(feedViewSize_);
    }
    // The order matters: this call sets listViewSize_, and CullTeamRows decides by it which rows
    // are in view.
    LayoutJoinList();
    CullTeamRows();
}

void TeamPage::OnRefreshTexts() {
    using L = LocalizationMgr;
    L::SetLocalizedText(GetTeamTittleTmpu(), "MainTeamTab");
    L::SetLocalizedFormat(GetTeamNotOpenDescTmpu(), "TeamOpenLevelDesc", false, TeamOpenLevel());
    L::SetLocalizedText(GetTeamNotOpenBenefitDescTmpu(), "TeamOpenBenifitDesc");
    L::SetLocalizedText(GetTeamNotOpenBenefit1Tmpu(), "TeamOpenBenifit1");
    L::SetLocalizedText(GetTeamNotOpenBenefit2Tmpu(), "TeamOpenBenifit2");
    L::SetLocalizedText(GetTeamNotOpenBenefit3Tmpu(), "TeamOpenBenifit3");
    L::SetLocalizedText(GetMyTeamInfoTmpu(), "TeamInfoBtn");
    L::SetLocalizedText(GetTeamChatMsgTmpu(), "TeamMessageBtn");
    L::SetLocalizedText(GetTeamHelpRequestBtnTmpu(), "TeamRequestLifeBtn");
    L::SetLocalizedText(GetTeamHelpRequestDisableBtnTmpu(), "TeamRequestLifeDisableBtn");
    L::SetLocalizedText(GetNoInternetDesc1Tmpu(), "TeamNoInternetDesc1");
    L::SetLocalizedText(GetNoInternetDesc2Tmpu(), "TeamNoInternetDesc2");
    // The no-team panel's fixed texts.
    L::SetLocalizedText(GetTeamSearchInputDescTmpu(), "TeamSearchInputDesc");
    L::SetLocalizedText(GetTeamSearchTmpu(), "TeamSearchBtn");
    L::SetLocalizedText(GetTeamRecommendDescTmpu(), "TeamRecommendDesc");
    L::SetLocalizedText(GetTeamCancelSearchDescTmpu(), "TeamCancelSearchDesc");
    L::SetLocalizedText(GetShowRecommendTeamTmpu(), "TeamRecommendDesc");
    L::SetLocalizedText(GetTeamCreateNameDescTmpu(), "CreateTeamNameDesc");
    L::SetLocalizedText(GetTeamCreateaNameInputDescTmpu(), "CreateTeamNameInputDesc");
    L::SetLocalizedText(GetRecommendTeamEmptyTmpu(), "TeamRecommendEmpty");
    L::SetLocalizedText(GetTeamChatEmptyTmpu(), "TeamFeedEmpty");
    L::SetLocalizedText(GetTeamBadgeDescTmpu(), "CreateTeamBadgeDesc");
    L::SetLocalizedText(GetTeamBadgeBrowseTmpu(), "CreateTeamBadgeBtnDesc");
    L::SetLocalizedText(GetTeamCreateDescDescTmpu(), "CreateTeamDescDesc");
    L::SetLocalizedText(GetTeamCreateaDescInputDescTmpu(), "CreateTeamDescInputDesc");
    L::SetLocalizedText(GetTeamCreateStatusDescTmpu(), "CreateTeamStatusDesc");
    L::SetLocalizedText(GetTeamCreateMinLvDescTmpu(), "CreateTeamMinLvDesc");
    if (TeamStatusSelector* s = statusSelector_.Get()) s->Refresh();
    if (TeamMinLevelSelector* s = minLevelSelector_.Get()) s->Refresh();
    // Comes with the texts because the caption's width changes with the language, and the coin and
    // price are placed after it.
    LayoutCreateButton();
    RefreshNoTeamTabs();
    // Entries out of view have no row to refresh; theirs is filled by ApplyToRow when they are
    // scrolled in.
    for (const auto& entry : teamEntries_)
        if (entry->row) entry->row->RefreshTexts();
    for (const auto& entry : feedEntries_)
        if (entry->row) entry->row->RefreshTime();
}

// Subscribes before any request starts, so an answer's event finds the page listening. Cached
// messages are shown at once through RefreshFeed, while the forced query fetches newer ones; the
// recommended teams load only for a player without a team.
void TeamPage::OnOpen() {
    Listen(true);
    if (TeamStatusSelector* s = statusSelector_.Get()) s->Reset();
    if (TeamMinLevelSelector* s = minLevelSelector_.Get()) s->Reset();
    // The value-change handler brings nameLength_ back to 0 along with the text.
    if (engine::InputField* name = GetTeamCreateNameTinput()) name->SetText("");
    PickRandomBadge();
    RefreshNoTeamTabs();
    RefreshStatePanels();
    QueryMessages(true, true);
    RefreshMyTeam();
    RefreshLifeRequestButton();
    RefreshFeed(true);
    LoadRecommendedTeams();
}

void TeamPage::OnClose() {
    Listen(false);
    // Just the list load is stopped. A message query may go on; the next opening lays the feed out
    // again from the adapter's list.
    StopListTask();
    ShowNode(GetAsyncGo(), false);
}

// Both checks run at most once a second, each with its own clock, to spare the frame the store and
// network lookups.
void TeamPage::OnUpdate() {
    const double now = Now();
    if (now - lifeCheckTime_ >= 1) {
        RefreshLifeRequestButton();
        lifeCheckTime_ = now;
    }
    if (now - netCheckTime_ >= 1) {
        const bool reachable = GameUtil::IsNetworkReachable();
        // Acting on a change only keeps the panels from being switched again each second.
        if (reachable != reachable_) {
            reachable_ = reachable;
            RefreshNetworkPanels();
        }
        netCheckTime_ = now;
    }
}

// Switches the canvas without moving the feed, unlike SetVisible.
void TeamPage::SetActive(bool on) {
    if (engine::Canvas* canvas = canvas_.Get()) canvas->SetEnabled(on);
}

void TeamPage::SetPosition(engine::Vector2 position) {
    if (engine::RectTransform* root = engine::RectTransform::Of(transform())) root->SetAnchoredPosition(position);
}

void TeamPage::SetVisible(bool visible) {
    engine::Canvas* canvas = canvas_.Get();
    if (!canvas) return;
    // Shown again, the feed opens at its latest message.
    if (visible && !canvas->Enabled()) ScrollFeedToBottom();
    // Comes after the test above, which needs the old state to tell a page being shown from one
    // already visible.
    canvas->SetEnabled(visible);
}

// Unforced: a query already running or an interval not yet over turns it into nothing, so swiping
// back and forth does not flood the backend.
void TeamPage::OnPageSelected() { QueryMessages(false, false); }

// ---- Events ----

void TeamPage::Listen(bool on) {
    // Makes repeated calls harmless: OnClose and OnDestroy may both switch off, and a second
    // switching on does not register the handlers twice.
    if (on == listening_) return;
    listening_ = on;
    if (!on) {
        // Has to name the same events as the registrations below; one added there and left out
        // here would still reach the page after closing. OnGiveTeamHelpResult is absent on
        // purpose, as OnDestroy removes it.
        for (ZEventType type : {ZEventType::OnTeamStateChange, ZEventType::OnJoinTeamSuccess, ZEventType::OnRefreshTeamMsg,
                                ZEventType::OnGiveTeamHelpOver,
                                ZEventType::OnSearchTeamEmpty, ZEventType::OnLeaveTeamSuccess})
            ZEventSystem::UnRegist(type, this);
        return;
    }
    ZEventSystem::Regist(ZEventType::OnTeamStateChange, this,
                         ZeventHandler(this, [this](const engine::Args&) { RefreshStatePanels(); }));
    ZEventSystem::Regist(ZEventType::OnJoinTeamSuccess, this, ZeventHandler(this, [this](const engine::Args&) {
                             // Forced, because the wait left over from an earlier query must not
                             // delay the first messages of the new team.
                             QueryMessages(true, true);
                             RefreshMyTeam();
                         }));
    ZEventSystem::Regist(ZEventType::OnRefreshTeamMsg, this, ZeventHandler(this, [this](const engine::Args& a) {
                             // An event without an argument counts as false and leaves the scroll
                             // position alone.
                             RefreshFeed(a.Size() > 0 && a.GetBool(0));
                             // Fresh messages have just arrived, so the next unforced query is put
                             // off by a full interval.
                             nextQueryTime_ = Now() + QueryInterval;
                         }));
    ZEventSystem::Regist(ZEventType::OnSearchTeamEmpty, this, ZeventHandler(this, [this](const engine::Args&) {
                             ShowTeamNotice(nullptr, TextKey("SearchTeamEmpty"));
                             // Without this the flag would stay set after a fruitless search and
                             // keep LoadRecommendedTeams from running.
                             searching_ = false;
                             ShowCancelSearchPanel(true);
                         }));
    ZEventSystem::Regist(ZEventType::OnLeaveTeamSuccess, this,
                         ZeventHandler(this, [this](const engine::Args&) { LoadRecommendedTeams(); }));
    ZEventSystem::Regist(ZEventType::OnGiveTeamHelpOver, this, ZeventHandler(this, [this](const engine::Args& a) {
                             OnGiveTeamHelpOver(a.Size() > 0 ? a.GetString(0) : std::string());
                         }));
}

// ---- Panels ----

void TeamPage::RefreshStatePanels() {
    // One panel of three is on in each case: the team's own with a team, the join and create panel
    // without one once unlocked, the locked panel otherwise. Membership wins, so a member sees the
    // team even if the unlock flag is not set.
    const bool unlocked = LocalStore::GetBool(PrefKey::UnlockTeam);
    const bool noTeam = Adapter().TeamId().empty();
    ShowNode(GetTeamGo(), !noTeam);
    ShowNode(GetNoTeamGo(), unlocked && noTeam);
    ShowNode(GetTeamNotOpenGo(), noTeam && !unlocked);
}

void TeamPage::RefreshNetworkPanels() {
    ShowNode(GetNoInternetGo(), !reachable_);
    ShowNode(GetHasInternetGo(), reachable_);
}

void TeamPage::RefreshMyTeam() {
    const std::string logo = Adapter().TeamLogo();
    // An empty logo leaves the badge as it was; the name below is set either way.
    if (!logo.empty())
        if (CommonTeamBadge* badge = myTeamBadge_.Get()) badge->SetBadge(logo);
    if (engine::RichText* name = GetMyTeamNameTmpu()) name->SetText(TeamTexts::ShownName(Adapter().TeamName()));
}

void TeamPage::OnMyTeamInfoClick() {
    GameUtil::PlayClickFeedback();
    UIMgr::GetInstance().Open(UIId::TeamInfo, {engine::Value(Adapter().TeamId())});
}

// Everything follows from createTabSelected_, so callers change the flag first and then call this.
void TeamPage::RefreshNoTeamTabs() {
    ShowNode(GetNoTeamCreateTabSelectGo(), createTabSelected_);
    ShowNode(GetTeamCreateGo(), createTabSelected_);
    ShowNode(GetNoTeamJoinTabSelectGo(), !createTabSelected_);
    ShowNode(GetTeamJoinGo(), !createTabSelected_);
    const auto caption = [](engine::RichText* label, const char* key, bool selected) {
        // The key is translated first and the result wrapped in the font material, so the label
        // receives finished text and not a key.
        LocalizationMgr::SetText(label,
                                 CommonExtensions::WrapFontMaterial(LocalizationMgr::GetText(key),
                                                                    selected ? TabSelectMaterial : TabNormalMaterial),
                                 false, true);
    };
    caption(GetNoTeamCreateTabTmpu(), TextKey("TeamCreateDesc"), createTabSelected_);
    caption(GetNoTeamJoinTabTmpu(), TextKey("TeamJoinDesc"), !createTabSelected_);
}

void TeamPage::OnCreateTabClick() {
    GameUtil::PlayClickFeedback();
    // A tap on the tab already open stops here; otherwise it would replace a badge the player has
    // chosen with a random one.
    if (createTabSelected_) return;
    createTabSelected_ = true;
    PickRandomBadge();
    RefreshNoTeamTabs();
}

void TeamPage::OnJoinTabClick() {
    GameUtil::PlayClickFeedback();
    if (!createTabSelected_) return;
    createTabSelected_ = false;
    RefreshNoTeamTabs();
    // Returning to this tab asks for a new list, unless a search is still in force.
    LoadRecommendedTeams();
}

// Without a badge or a widget to show it, the form keeps the badge it has.
void TeamPage::PickRandomBadge() {
    const BadgeInfo* badge = ResRef::GetRandomBadge();
    CommonTeamBadge* widget = createBadge_.Get();
    if (badge && widget) widget->SetBadge(badge->Name);
}

// ---- Life request ----

void TeamPage::RefreshLifeRequestButton() {
    // The time left is the cooldown less the seconds since the last request: with a cooldown of
    // 3600 and a request 600 seconds ago, 3000 remain. At 0 the request button replaces the
    // disabled one, so one of the two is shown.
    const double since = (GameUtil::GetNow() - LocalStore::GetDateTime(PrefKey::LastRequestLifeTime)).TotalSeconds();
    const double remaining = LifeRequestCooldown - since;
    ShowNode(GetTeamHelpRequestBtn(), remaining <= 0);
    ShowNode(GetTeamHelpRequestDisableBtn(), remaining > 0);
    if (remaining > 0)
        GameUtil::SetCountdownText(GetTeamHelpRequestDisableBtnTimeLeftTmpu(), static_cast<float>(remaining));
}

void TeamPage::RequestLife() {
    GameUtil::PlayClickFeedback();
    const auto& mails = Adapter().GetEmailListByType(EmailType::TeamGiveLife);
    // The cached life mails count against the box limit. A full box stops here, before the
    // cooldown starts, so the player can ask again as soon as there is room.
    if (static_cast<int>(mails.size()) >= LifeBoxLimit) {
        ShowTeamNotice(nullptr, TextKey("LifeBoxFull"), {std::to_string(LifeBoxLimit)});
        return;
    }
    // Stored before the request goes out: the cooldown runs from the tap, and the refresh on the
    // next line hides the button at once, which prevents a second request by a double tap.
    LocalStore::SetDateTime(PrefKey::LastRequestLifeTime, GameUtil::GetNow());
    RefreshLifeRequestButton();
    // An active gold portrait selects the other help limit, and the value is sent along with the
    // request.
    const int limit = WidgetServices::GetInstance().IsGoldPortraitActive() ? GoldHelpLimit : HelpLimit;
    Pool<CoroutineRunner>::Get()->Run(Adapter().RequestTeamHelp(limit, false), false);
}

void TeamPage::OnLifeRequestCooldownClick() {
    GameUtil::PlayClickFeedback();
    ShowTeamNotice(nullptr, TextKey("LifeRequestCd"));
}

// ---- Message queries ----

void TeamPage::QueryMessages(bool requireSort, bool force) {
    if (Adapter().TeamId().empty()) return;
    // A query still waiting for its answer answers this one too; stopping it would send another.
    if (!force && messageTask_ && messageTask_->IsRunning()) return;
    // Reached by a forced query while another runs, or when the held task is no longer running.
    // Emptying the member first keeps the new task from being mixed up with the old one.
    if (std::shared_ptr<CoroutineRunner> task = std::move(messageTask_)) task->Stop();
    messageTask_ = Pool<CoroutineRunner>::Get()->Run(QueryMessagesTask(requireSort, force), false);
}

// Unforced calls made before nextQueryTime_ end without a request. The task lets go of its own
// runner at both exits.
engine::Coroutine TeamPage::QueryMessagesTask(bool requireSort, bool force) {
    if (!force && Now() < nextQueryTime_) {
        messageTask_.reset();
        co_return;
    }
    co_await Adapter().QueryTeamMsg(requireSort, false);
    // The interval is counted from the answer, so a slow reply does not use up the pause before
    // the next query.
    nextQueryTime_ = Now() + QueryInterval;
    messageTask_.reset();
}

// ---- Drags over the lists ----

void TeamPage::AttachScrollDrag(engine::GameObject* node, engine::ScrollRect* scroll) {
    // A missing node or listener leaves the drag unattached. The handlers are assigned, so
    // attaching the same node again replaces them and does not stack them.
    ZEventListener* listener = node ? listenerGetter_(node) : nullptr;
    if (!listener) return;
    // Held weakly, as the handlers may be called after the list is gone; the three methods accept
    // a null list.
    engine::WeakRef<engine::ScrollRect> view = scroll;
    listener->OnStartDrag = [this, view](engine::PointerEventData& e) { BeginScrollDrag(e, view.Get()); };
    listener->OnDraging = [this, view](engine::PointerEventData& e) { ResolveScrollDrag(e, view.Get()); };
    listener->OnStopDrag = [this, view](engine::PointerEventData& e) { EndScrollDrag(e, view.Get()); };
}

void TeamPage::BeginScrollDrag(engine::PointerEventData& e, engine::ScrollRect* scroll) {
    // Starts from where the finger went down, not from where the drag was recognised, so the first
    // stretch of movement counts towards the direction. List and page swipe both begin here,
    // because the direction is not known yet.
    drag_.Begin(e.PressPosition);
    if (scroll) scroll->OnBeginDrag(e);
    if (startDrag_) startDrag_(e);
}

void TeamPage::ResolveScrollDrag(engine::PointerEventData& e, engine::ScrollRect* scroll) {
    // Each move goes to one receiver: vertical ones scroll the list, horizontal ones swipe the
    // page, and moves made before the direction is settled go to neither.
    switch (drag_.Resolve(e.Position)) {
        case DragDirection::Kind::Vertical:
            if (scroll) scroll->OnDrag(e);
            break;
        case DragDirection::Kind::Horizontal:
            if (swipe_) swipe_(e);
            break;
        case DragDirection::Kind::Undecided:
            break;
    }
}

void TeamPage::EndScrollDrag(engine::PointerEventData& e, engine::ScrollRect* scroll) {
    // Both are ended whatever the direction turned out to be, since both were begun.
    if (scroll) scroll->OnEndDrag(e);
    if (stopDrag_) stopDrag_(e);
}

// ---- Create form ----

void TeamPage::FilterInput(engine::InputField* field, const std::string& text, bool allowPunctuation) {
    bool unchanged = true;
    // FilterChars reports through unchanged whether it removed anything. The early return for a
    // clean text is also what ends the repeat that SetText causes below.
    const std::string filtered = GameUtil::FilterChars(text, unchanged, allowPunctuation);
    if (unchanged || !field) return;
    // Setting the text raises the value change once more, with a text that passes.
    field->SetText(filtered);
    ShowTeamNotice(field->transform(), TextKey("NameCharacterNotSupport"));
}

void TeamPage::OnNameLengthChanged(engine::InputField* field) {
    // The field cuts a longer name at the limit: reaching it tells the player where it stands.
    const std::size_t length = engine::Utf8::Length(field->GetText());
    const bool atLimit = length >= static_cast<std::size_t>(TeamNameLimit);
    // Speaks up when the length rises to the limit, not while it stays there. With a limit of 12,
    // going from 11 to 12 shows the notice, a further change at 12 does not, and deleting one
    // character and typing another shows it again.
    if (atLimit && nameLength_ < length) ShowTeamNotice(field->transform(), TextKey("TeamNameAtLimit"), {std::to_string(TeamNameLimit)});
    nameLength_ = length;
}

void TeamPage::OnBadgeBrowseClick() {
    GameUtil::PlayClickFeedback();
    auto param = std::make_shared<SelectBadgeParam>();
    CommonTeamBadge* badge = createBadge_.Get();
    param->SelectBadge = badge ? badge->BadgeName() : std::string();
    // The selection window may outlast this page, so the callback holds the badge weakly and
    // ignores a choice made after the badge is gone.
    engine::WeakRef<CommonTeamBadge> weak = createBadge_;
    param->OnSelectCallback = [weak](const BadgeInfo& chosen) {
        if (CommonTeamBadge* shown = weak.Get()) shown->SetBadge(chosen.Name);
    };
    UIMgr::GetInstance().Open(UIId::SelectBadge, {engine::Value::Payload<SelectBadgeParam>(param)});
}

void TeamPage::OnCreateClick() {
    GameUtil::PlayClickFeedback();
    // The runner is not kept, so closing the page does not stop a creation already under way.
    Pool<CoroutineRunner>::Get()->Run(CreateTeamTask(), false);
}

// Tests the name, then the description, then the balance, and takes no coins until all three pass.
// Node pointers read at the top are used only before the wait; after it the page is reached
// through a weak reference.
engine::Coroutine TeamPage::CreateTeamTask() {
    engine::InputField* nameInput = GetTeamCreateNameTinput();
    engine::InputField* descInput = GetTeamCreateDescTinput();
    engine::Transform* at = GetTeamCreateBtn() ? GetTeamCreateBtn()->transform() : nullptr;
    const std::string name = nameInput ? nameInput->GetText() : std::string();
    const std::string desc = descInput ? descInput->GetText() : std::string();
    if (engine::Utf8::Length(name) < static_cast<std::size_t>(TeamNameMinChars)) {
        ShowTeamNotice(at, TextKey("TeamNameTooShort"));
        co_return;
    }
    // The field is emptied as well, so the refused name has to be typed anew.
    if (HasBadWord(name)) {
        if (nameInput) nameInput->SetText("");
        ShowTeamNotice(at, TextKey("TeamNameHasBadWord"));
        co_return;
    }
    // An empty description is allowed and skips the word test.
    if (!desc.empty() && HasBadWord(desc)) {
        if (descInput) descInput->SetText("");
        ShowTeamNotice(at, TextKey("TeamDescHasBadWord"));
        co_return;
    }
    // A player short of coins is taken to the shop tab instead of getting a notice.
    if (PlayerData::GetPropCount(PropType::Coin) < CreateTeamCost) {
        if (auto* main = UIMgr::GetInstance().GetView<MainView>(UIId::Main)) main->SwitchTab(MainView::ShopTab, false);
        co_return;
    }
    CommonTeamBadge* badge = createBadge_.Get();
    TeamStatusSelector* status = statusSelector_.Get();
    TeamMinLevelSelector* minLevel = minLevelSelector_.Get();
    // The request is made outside the awaiting expression: no temporaries live across the wait.
    std::string logo = badge ? badge->BadgeName() : std::string();
    // A missing selector counts as 0, here and for the minimum level.
    const int statusValue = status ? status->GetValue() : 0;
    const int minLevelValue = minLevel ? minLevel->GetValue() : 0;
    // The price is held back before the request, so that a balance spent meanwhile cannot make the
    // team free; a refusal gives it back.
    if (!PlayerData::AddProp(PropType::Coin, -CreateTeamCost, RewardReason::CreateTeam)) co_return;
    // A task stopped before the answer gives the price back as well.
    struct Held {
        // Stays false on each way out except success, and the destructor then returns the coins.
        // With 500 coins and a price of 100 the balance is 400 during the wait, and 500 again
        // after a refusal.
        bool kept = false;
        ~Held() {
            if (!kept) PlayerData::AddProp(PropType::Coin, CreateTeamCost, RewardReason::CreateTeam);
        }
    } held;
    // The page can be destroyed during the wait, so what follows must not touch its members
    // directly.
    engine::WeakRef<TeamPage> self(this);
    engine::Coroutine request = Adapter().CreateTeam(std::move(logo), name, desc, statusValue, minLevelValue, {}, true);
    co_await std::move(request);
    const int code = Adapter().LastCreateTeamCode();
    // Success is this one code; anything else leaves kept false and so pays the price back.
    held.kept = code == CreatedCode;
    if (held.kept) co_return;
    if (code == AlreadyInTeamCode) {
        ShowTeamNotice(nullptr, TextKey("TeamCreateAlreadyMember"), {Adapter().TeamName()});
        co_return;
    }
    // The button is looked up again, as the pointer taken before the wait may no longer be valid.
    // Without page or button the notice appears at its default place.
    TeamPage* page = self.Get();
    engine::Button* button = page ? page->GetTeamCreateBtn() : nullptr;
    ShowTeamNotice(button ? button->transform() : nullptr, CreateRefusalKey(code));
}

// Turns a refusal code into a text key. Code 0 gets the no-connection text; codes without a case
// of their own get the general failure text.
std::string_view TeamPage::CreateRefusalKey(int code) {
    switch (code) {
        case NameTakenCode: return TextKey("TeamCreateNameTaken");
        case 0: return TextKey("NoInternetPop");
        default: return TextKey("TeamCreateFailed");
    }
}

// Centres caption, coin and price as one row on the button. Does nothing unless all three nodes
// exist.
void TeamPage::LayoutCreateButton() {
    engine::RichText* caption = GetTeamCreateTmpu();
    engine::RichText* price = GetTeamCreatePriceTmpu();
    engine::RectTransform* coin = GetTeamCreateCoinRect();
    if (!caption || !price || !coin) return;
    LocalizationMgr::SetLocalizedText(caption, "CreateTeamBtnDesc");
    price->SetText(std::to_string(CreateTeamCost));
    const auto fit = [](engine::RichText* label) {
        engine::RectTransform* rect = engine::RectTransform::Of(label->transform());
        // Shrinks the rect to its text, so that the sizes read below are those of the text and not
        // of the template.
        rect->SetSizeDelta({label->PreferredWidth(), label->PreferredHeight()});
        return rect;
    };
    engine::RectTransform* captionRect = fit(caption);
    engine::RectTransform* priceRect = fit(price);
    // The caption is never wider than 200 units.
    const float width = captionRect->Size().x;
    // Long captions are scaled down and short ones left alone: 250 units give 200 / 250 = 0.8. A
    // width of 0 takes scale 1 and avoids dividing by zero.
    const float scale = width > 0 ? std::min(width, CreateCaptionMaxWidth) / width : 1.0f;
    caption->transform()->SetLocalScale({scale, scale, 1});
    const float cw = width * scale;
    const float iw = coin->Size().x * coin->transform()->LocalScale().x;
    const float pw = priceRect->Size().x * price->transform()->LocalScale().x;
    constexpr float gap = 15;
    constexpr float y = 8;
    // Half the row's width, taken off each part's centre to put the row's middle at 0. For cw 200,
    // iw 40 and pw 60 the row is 330 wide and half is 165: the caption lands at -65, the coin at
    // 70 and the price at 135, whose right edge is again 165.
    const float half = (cw + gap + iw + gap + pw) / 2;
    captionRect->SetAnchoredPosition({cw / 2 - half, y});
    coin->SetAnchoredPosition({cw + gap + iw / 2 - half, y});
    priceRect->SetAnchoredPosition({cw + gap + iw + gap + pw / 2 - half, y});
}

// ---- Join list ----

void TeamListEntry::ApplyToRow() {
    // Entries out of view have no row; the call does nothing then and is made again when
    // CullTeamRows lends them one.
    if (!row) return;
    row->SetTeam(team);
    row->RefreshTexts();
}

void TeamListEntry::Dispose() {
    team = {};
    position = {};
    // Only forgets the widget. FillTeamList gives the row back before it releases an entry;
    // otherwise the row would stay visible with no owner.
    row = nullptr;
}

void TeamPage::OnSearchClick() {
    GameUtil::PlayClickFeedback();
    engine::InputField* input = GetTeamSearchTinput();
    const std::string text = input ? input->GetText() : std::string();
    // Counted in characters, not bytes, by the same minimum as a new team's name. A missing field
    // yields an empty text and is turned away here as long as that minimum is above 0.
    if (engine::Utf8::Length(text) < static_cast<std::size_t>(TeamNameMinChars)) {
        ShowTeamNotice(nullptr, TextKey("TeamNameTooShort"));
        return;
    }
    if (HasBadWord(text)) {
        input->SetText("");
        ShowTeamNotice(input->transform(), TextKey("TeamNameHasBadWord"));
        return;
    }
    StartSearch(text);
}

void TeamPage::StartSearch(const std::string& name) {
    // Stays set after the results arrive, so that reopening the page or a leave event does not
    // replace them with recommendations.
    searching_ = true;
    StopListTask();
    listTask_ = Pool<CoroutineRunner>::Get()->Run(TeamListTask(name), false);
}

// Clears the flag and swaps the panels but loads nothing; the recommendations come back with the
// next LoadRecommendedTeams.
void TeamPage::CancelSearch(bool clearInput) {
    if (engine::InputField* input = GetTeamSearchTinput(); input && clearInput) input->SetText("");
    searching_ = false;
    ShowCancelSearchPanel(true);
}

void TeamPage::ShowCancelSearchPanel(bool on) {
    ShowNode(GetTeamRecommendRect(), !on);
    ShowNode(GetTeamCancelSearchRect(), on);
}

void TeamPage::LoadRecommendedTeams() {
    if (!Adapter().TeamId().empty() || searching_) return;
    // A load still running is replaced, so two of them cannot fill the list in turn.
    StopListTask();
    listTask_ = Pool<CoroutineRunner>::Get()->Run(TeamListTask({}), false);
}

void TeamPage::StopListTask() {
    if (std::shared_ptr<CoroutineRunner> task = std::move(listTask_)) {
        task->Stop();
        // A stopped task does not get to the line that hides the loading sign, so it is hidden
        // here.
        SetListLoading(false);
    }
}

// The name is taken by value because the coroutine outlives the caller's string. An empty name
// asks for recommendations, any other starts a search.
engine::Coroutine TeamPage::TeamListTask(std::string name) {
    // Read before the name is moved into the request, since it is needed again after the wait.
    const bool isSearch = !name.empty();
    SetListLoading(true);
    // Empties the list for the time of the load, so old teams do not stand below the loading sign.
    FillTeamList(isSearch, nullptr);
    ShowCancelSearchPanel(false);
    engine::Coroutine request = isSearch ? Adapter().SearchTeam(std::move(name), false) : Adapter().QueryTeam(false);
    co_await std::move(request);
    SetListLoading(false);
    // Both requests leave their teams in the same adapter list, so the result is read the same way
    // for either.
    FillTeamList(isSearch, &Adapter().GetTeamList());
    listTask_.reset();
}

// Fits the number of entries to the teams, then sets sizes and positions and lends out rows. A
// null list means a load in progress. The caption and line are switched before LayoutJoinList,
// which leaves out hidden ones.
void TeamPage::FillTeamList(bool isSearch, const std::vector<Quillmark::entry::TeamBaseInfo>* teams) {
    ShowNode(GetTeamRecommendDescTmpu(), !isSearch);
    ShowNode(GetRecommendTeamLineGo(), !isSearch);
    LayoutJoinList();
    const std::size_t n = teams ? teams->size() : 0;
    while (teamEntries_.size() > n) {
        // The widget goes back first, because releasing the entry drops the pointer to it.
        ReleaseTeamRow(teamEntries_.back()->row);
        Pool<TeamListEntry>::Release(teamEntries_.back());
        teamEntries_.pop_back();
    }
    while (teamEntries_.size() < n) teamEntries_.push_back(Pool<TeamListEntry>::Get());
    // A loaded list of recommendations without any team says so (a search that found nothing has
    // its own panel); the emptied list of a load that runs says nothing.
    ShowNode(GetRecommendTeamEmptyTmpu(), teams && n == 0 && !isSearch);
    const float rowHeight = teamRowSize_.y;
    if (engine::RectTransform* content = GetRecommendTeamContentRect()) {
        const float count = static_cast<float>(n);
        content->SetAnchoredPosition({0, 0});
        // Rows, the gaps between them and an edge at both ends: 3 teams with rows of 120, a gap of
        // 10 and an edge of 20 need 20 + 360 + 40 = 420.
        content->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical,
                                           (count - 1) * ListGap + count * rowHeight + 2 * ListEdge);
    }
    for (std::size_t i = 0; i < n; ++i) {
        TeamListEntry& entry = *teamEntries_[i];
        entry.team = (*teams)[i];
        // Positions run downwards from the content's top, hence negative. With the same numbers
        // the third row, i = 2, starts at -(130 * 2 + 20) = -280.
        entry.position = {0, -((rowHeight + ListGap) * static_cast<float>(i) + ListEdge)};
        // An entry kept from the last fill may still own a row, which has to show the new team.
        entry.ApplyToRow();
    }
    CullTeamRows();
}

// Stacks caption, line and list from the top, giving hidden parts no room. In an area 1000 high
// with a caption of 60 and a line of 4 the list starts at -64 and is 936 high; during a search
// both are hidden and it gets the full 1000.
void TeamPage::LayoutJoinList() {
    engine::RectTransform* area = GetTeamRecommendRect();
    engine::ScrollRect* list = GetRecommendTeamSr();
    if (!area || !list) return;
    const engine::Vector2 r = area->Size();
    float offset = 0;
    if (engine::RichText* caption = GetTeamRecommendDescTmpu(); caption && caption->gameObject()->ActiveSelf()) {
        engine::RectTransform* rect = engine::RectTransform::Of(caption->transform());
        rect->SetAnchoredPosition({0, 0});
        offset = rect->Size().y;
    }
    if (engine::GameObject* line = GetRecommendTeamLineGo(); line && line->ActiveSelf()) {
        engine::RectTransform* rect = engine::RectTransform::Of(line->transform());
        rect->SetAnchoredPosition({0, -offset});
        offset += rect->Size().y;
    }
    engine::RectTransform* view = engine::RectTransform::Of(list->transform());
    view->SetAnchoredPosition({0, -offset});
    listViewSize_ = {r.x, r.y - offset};
    view->SetSizeDelta(listViewSize_);
}

void TeamPage::CullTeamRows() {
    engine::RectTransform* content = GetRecommendTeamContentRect();
    if (!content) return;
    const float c = content->AnchoredPosition().y;
    const float h = listViewSize_.y;
    for (const auto& shared : teamEntries_) {
        TeamListEntry& entry = *shared;
        // The row's top edge measured from the view's top, where 0 is the upper border and -h the
        // lower. With c = 130, a position of -20 and a row height of 120, top is 110 and the
        // bottom -10, so a strip still shows; at c = 150 the bottom is at 10 and the row is out.
        const float top = c + entry.position.y;
        if (!(top - teamRowSize_.y < 0 && top > -h)) {
            ReleaseTeamRow(entry.row);
            // The pointer has to go too: the widget may be lent to another entry later in this
            // same pass.
            entry.row = nullptr;
            continue;
        }
        if (!entry.row) {
            entry.row = TakeTeamRow();
            entry.ApplyToRow();
        }
        // Repeated for rows already lent, as a new fill can have moved the entry.
        if (entry.row) engine::RectTransform::Of(entry.row->transform())->SetAnchoredPosition(entry.position);
    }
}

TeamNode* TeamPage::TakeTeamRow() {
    if (!freeTeamRows_.empty()) {
        TeamNode* row = freeTeamRows_.front();
        freeTeamRows_.pop_front();
        ShowNode(row, true);
        return row;
    }
    engine::RectTransform* content = GetRecommendTeamContentRect();
    TeamNode* row = content ? MakeNode<TeamNode>(PrefabName::UI_MAIN_TEAM_NODE, content->transform()) : nullptr;
    // Done for new widgets only; a row from the free list keeps the listeners of its first use.
    if (row) row->Init([this](engine::GameObject* node) { return GetListRowListener(node); });
    return row;
}

void TeamPage::ReleaseTeamRow(TeamNode* row) {
    // The search for a duplicate matters: a row queued twice would be lent to two entries at once.
    if (!row || std::find(freeTeamRows_.begin(), freeTeamRows_.end(), row) != freeTeamRows_.end()) return;
    ShowNode(row, false);
    freeTeamRows_.push_back(row);
}

void TeamPage::SetListLoading(bool on) { ShowNode(GetRecommendTeamShowSyncGo(), on); }

ZEventListener* TeamPage::GetListRowListener(engine::GameObject* node) { return RowListener(node, GetRecommendTeamSr()); }

// ---- Feed ----

void FeedEntry::ApplyToRow() {
    // LayoutFeed also uses this to measure, so the message is set before the height is read.
    if (!row) return;
    row->SetMsg(message, gold);
    row->RefreshTime();
    row->SetPosition(position);
}

void FeedEntry::Dispose() {
    message = TeamMsg();
    // As with the team entries, the widget must have been given back before this.
    row = nullptr;
    height = 0;
    position = {};
    gold = false;
}

void TeamPage::RefreshFeed(bool scrollToBottom) { LayoutFeed(&Adapter().GetTeamMsgList(), scrollToBottom); }

// Gives each message a height and a place, sizes the content, then scrolls and lends out rows. All
// rows are taken back on the way and bound again by CullFeedRows, as an entry may now hold a
// message of another kind.
void TeamPage::LayoutFeed(const std::vector<TeamMsg>* messages, bool scrollToBottom) {
    const std::size_t n = messages ? messages->size() : 0;
    while (feedEntries_.size() > n) {
        ReleaseFeedRow(feedEntries_.back()->row);
        Pool<FeedEntry>::Release(feedEntries_.back());
        feedEntries_.pop_back();
    }
    while (feedEntries_.size() < n) feedEntries_.push_back(Pool<FeedEntry>::Get());
    const std::int64_t serverNow = QuillmarkBase::DateTimeToServerTime(engine::DateTime::UtcNow());
    const int language = static_cast<int>(LocalizationMgr::CurrentLanguage());
    // A message's height only depends on its text and the language: it is measured once. Heights
    // of messages that left the feed are dropped; a line not yet confirmed (no id) is measured.
    std::map<std::pair<std::string, int>, float> heights;
    float y = FeedEdge;
    // Runs from the last message to the first, so messages[0] ends up lowest, which is the end
    // ScrollFeedToBottom shows. The decrement inside the test lets the unsigned index stop at 0
    // without wrapping.
    for (std::size_t i = n; i-- > 0;) {
        FeedEntry& entry = *feedEntries_[i];
        entry.message = (*messages)[i];
        // Judged by server time at each layout, so the gold look ends with the first layout after
        // the end time.
        entry.gold = serverNow < entry.message.MsgParam.GoldEndTIme;
        if (GameLog::Enabled()) GameLog::LogFormat("GoldName {0} time {1}", entry.gold, entry.message.MsgParam.GoldEndTIme);
        entry.position = {0, -y};
        ReleaseFeedRow(entry.row);
        entry.row = nullptr;
        // A message type without a row gets height 0 and skips the addition to y, so it leaves no
        // gap in the feed.
        if (!FeedRowKind(entry.message.MsgType, entry.message.IsMe)) {
            entry.height = 0;
            continue;
        }
        const std::pair<std::string, int> key{entry.message.Id, language};
        if (auto cached = feedHeights_.find(key); !key.first.empty() && cached != feedHeights_.end()) {
            entry.height = cached->second;
        } else {
            // The height comes from a real row filled with the message. The row is returned right
            // after the measurement, so a long feed can be measured with few widgets.
            entry.row = TakeFeedRowForMessage(entry.message.MsgType, entry.message.IsMe);
            if (!entry.row) {
                entry.height = 0;
                continue;
            }
            entry.ApplyToRow();
            entry.height = entry.row->GetHeight();
            ReleaseFeedRow(entry.row);
            entry.row = nullptr;
        }
        if (!key.first.empty()) heights[key] = entry.height;
        // With an edge of 20, a gap of 10 and heights of 100 and 60, the rows start at -20 and
        // -130, and y ends at 200.
        y += entry.height + FeedGap;
    }
    feedHeights_ = std::move(heights);
    float height = n > 0 ? y + FeedEdge : 2 * FeedEdge;
    // Extra room for the function bar and the bottom margin, so the lowest message can be scrolled
    // clear of them.
    if (engine::RectTransform* bar = GetTeamFuncRect()) height += bar->Size().y;
    height += FeedBottomRoom;
    feedContentHeight_ = height;
    if (engine::RectTransform* content = GetTeamChatContentRect())
        content->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
    // Scrolls before culling, because CullFeedRows picks its rows by the content's position.
    if (scrollToBottom) ScrollFeedToBottom();
    CullFeedRows();
    // Judged by height and not by count: a feed holding nothing but messages without a row is
    // empty to the player as well.
    const bool empty = std::none_of(feedEntries_.begin(), feedEntries_.end(), [](const auto& e) { return e->height > 0; });
    ShowNode(GetTeamChatEmptyTmpu(), empty);
}

void TeamPage::CullFeedRows() {
    engine::RectTransform* content = GetTeamChatContentRect();
    if (!content) return;
    const float c = content->AnchoredPosition().y;
    const float h = feedViewSize_.y;
    for (const auto& shared : feedEntries_) {
        FeedEntry& entry = *shared;
        const float top = c + entry.position.y;
        // The same test as for the team rows, but with each message's own height. Height 0 is
        // excluded first, since such an entry has no row to show.
        const bool inView = entry.height > 0 && top - entry.height < 0 && top > -h;
        if (!inView) {
            ReleaseFeedRow(entry.row);
            entry.row = nullptr;
            continue;
        }
        if (!entry.row) {
            entry.row = TakeFeedRowForMessage(entry.message.MsgType, entry.message.IsMe);
            entry.ApplyToRow();
        }
        if (entry.row) entry.row->SetPosition(entry.position);
    }
}

void TeamPage::ScrollFeedToBottom() {
    engine::RectTransform* content = GetTeamChatContentRect();
    engine::ScrollRect* feed = GetTeamChatSr();
    if (!content || !feed) return;
    const float view = engine::RectTransform::Of(feed->transform())->Size().y;
    // With 1500 of content in a view of 900 the content moves up by 600; content shorter than the
    // view stays at 0.
    content->SetAnchoredPosition({0, std::max(0.0f, feedContentHeight_ - view)});
}

// Picks the row template by message type, with separate ones for the player's own help and chat.
// No value means the message is not shown, and LayoutFeed gives it no room.
std::optional<TeamMsgCellKind> TeamPage::FeedRowKind(TeamMsgType type, bool isMe) {
    switch (type) {
        case TeamMsgType::Join:
        case TeamMsgType::Leave:
        case TeamMsgType::Kick:
            return TeamMsgCellKind::Notice;
        case TeamMsgType::Help:
            return isMe ? TeamMsgCellKind::HelpSelf : TeamMsgCellKind::Help;
        case TeamMsgType::Chat:
            return isMe ? TeamMsgCellKind::ChatSelf : TeamMsgCellKind::Chat;
        default:
            return std::nullopt;
    }
}

ITeamMsgCell* TeamPage::TakeFeedRowForMessage(TeamMsgType type, bool isMe) {
    const std::optional<TeamMsgCellKind> kind = FeedRowKind(type, isMe);
    return kind ? TakeFeedRow(*kind) : nullptr;
}

ITeamMsgCell* TeamPage::TakeFeedRow(TeamMsgCellKind kind) {
    // Looks from the back, so the row of this kind released last is reused first.
    for (auto it = freeRows_.rbegin(); it != freeRows_.rend(); ++it) {
        if ((*it)->GetKind() != kind) continue;
        ITeamMsgCell* row = *it;
        // Erase needs a forward iterator: the base of the next reverse position points at the very
        // element it refers to. The loop's iterator is invalid afterwards, so the row was copied
        // first and the function returns.
        freeRows_.erase(std::next(it).base());
        ShowNode(row->Node(), true);
        return row;
    }
    engine::RectTransform* content = GetTeamChatContentRect();
    if (!content) return nullptr;
    ITeamMsgCell* row = nullptr;
    switch (kind) {
        case TeamMsgCellKind::Help:
            row = MakeNode<TeamHelpNode>(PrefabName::UI_MAIN_TEAM_HELP_NODE, content->transform());
            break;
        case TeamMsgCellKind::HelpSelf:
            row = MakeNode<TeamHelpSelfNode>(PrefabName::UI_MAIN_TEAM_HELP_SELF_NODE, content->transform());
            break;
        case TeamMsgCellKind::Notice:
            row = MakeNode<TeamNoticeNode>(PrefabName::UI_MAIN_TEAM_NOTICE_NODE, content->transform());
            break;
        case TeamMsgCellKind::Chat:
            row = MakeNode<TeamChatNode>(PrefabName::UI_MAIN_TEAM_CHAT_NODE, content->transform());
            break;
        case TeamMsgCellKind::ChatSelf:
            row = MakeNode<TeamChatSelfNode>(PrefabName::UI_MAIN_TEAM_CHAT_SELF_NODE, content->transform());
            break;
    }
    if (!row) return nullptr;
    row->Init([this](engine::GameObject* node) { return GetFeedRowListener(node); });
    // Help rows get the give action; for a row that is not a TeamHelpNode the cast gives null and
    // nothing is set.
    if (auto* help = dynamic_cast<TeamHelpNode*>(row)) help->OnGive = [this](const std::string& id) { GiveTeamHelp(id); };
    ShowNode(row->Node(), true);
    return row;
}

void TeamPage::ReleaseFeedRow(ITeamMsgCell* row) {
    // Callers pass entry pointers without testing them, so null is accepted; the duplicate test
    // keeps a row from being lent twice.
    if (!row || std::find(freeRows_.begin(), freeRows_.end(), row) != freeRows_.end()) return;
    ShowNode(row->Node(), false);
    freeRows_.push_back(row);
}

ZEventListener* TeamPage::GetFeedRowListener(engine::GameObject* node) { return RowListener(node, GetTeamChatSr()); }

ZEventListener* TeamPage::RowListener(engine::GameObject* node, engine::ScrollRect* list) {
    // A drag that starts on a row's button still scrolls the list.
    AttachScrollDrag(node, list);
    return listenerGetter_(node);
}

// ---- Giving a life ----

void TeamPage::GiveTeamHelp(const std::string& msgId) {
    // The outcome arrives as events: OnGiveTeamHelpOver lays the feed out again,
    // OnGiveTeamHelpResult books the coins.
    Pool<CoroutineRunner>::Get()->Run(Adapter().GiveTeamHelp(msgId, false), false);
}

std::optional<engine::Vector2> TeamPage::HelpButtonAwardPoint(const std::string& msgId) {
    auto found = std::find_if(feedEntries_.begin(), feedEntries_.end(),
                              [&](const auto& entry) { return entry->message.Id == msgId; });
    if (found == feedEntries_.end()) return std::nullopt;
    // The entry has no row when it is scrolled out of view; the cast then gives null and there is
    // no award point.
    auto* row = dynamic_cast<TeamHelpNode*>((*found)->row);
    engine::RectTransform* show = GetShowRect();
    engine::Button* button = row ? row->GetHelpBtn() : nullptr;
    if (!button || !show) return std::nullopt;
    // The button and the award hang below different nodes, so the point goes through screen space;
    // the award starts 100 units above it.
    const engine::Vector2 screen = engine::RectTransform::Of(button->transform())->LocalToScreenPoint({0, 0});
    return show->ScreenPointToLocal(screen) + engine::Vector2{0, 100};
}

void TeamPage::OnGiveTeamHelpOver(const std::string& msgId) {
    // Where the award will rise, taken before the feed is laid out again (a filled request leaves it).
    if (std::optional<engine::Vector2> at = HelpButtonAwardPoint(msgId)) pendingAwards_[msgId] = *at;
    // Does not scroll, so the player stays at the place where the life was given.
    RefreshFeed(false);
}

void TeamPage::OnGiveTeamHelpResult(const std::string& msgId, bool success) {
    // Removed on failure as well as on success, so no stale point is left for this message. No
    // point is stored when the button was out of view or the page closed; the coins are then
    // booked without the animation.
    auto pending = pendingAwards_.find(msgId);
    std::optional<engine::Vector2> at;
    if (pending != pendingAwards_.end()) {
        at = pending->second;
        pendingAwards_.erase(pending);
    }
    if (!success) {
        GameLog::LogErrorFormat("送出生命失败，消息Id:{0}", msgId);
        return;
    }
    PlayerData::AddProp(PropType::Coin, GiftCoins, RewardReason::TeamHelp);
    if (at) ShowHelpCoinAward(*at);
}

void TeamPage::ShowHelpCoinAward(engine::Vector2 at) {
    TeamShowCoinAward* award = TakeCoinAward();
    if (!award) return;
    award->SetCount(GiftCoins);
    engine::RectTransform* rect = engine::RectTransform::Of(award->transform());
    rect->SetAnchoredPosition(at);
    engine::Image* coin = award->GetCoinImg();
    engine::RichText* count = award->GetCntTmpu();
    // A reused award still has the alpha of its last run, so it is made invisible before the
    // fade-in.
    if (coin) coin->SetAlpha(0);
    if (count) count->SetAlpha(0);
    // Each insert names its start time in seconds. Until 0.2 the award fades in and grows to 1.18,
    // by 0.35 it is back at 1, it rests until 0.55 and then climbs 100 units, with the fade-out
    // setting in at 0.65.
    auto sequence = engine::Tweens::CreateSequence();
    if (coin) sequence->Insert(0, engine::Tweens::Fade(coin, 1.0f, 0.2f)->SetEase(engine::Ease::OutCubic));
    if (count) sequence->Insert(0, engine::Tweens::Fade(count, 1.0f, 0.2f)->SetEase(engine::Ease::OutCubic));
    sequence->Insert(0, engine::Tweens::Scale(award->transform(), {1.18f, 1.18f, 1}, 0.2f)->SetEase(engine::Ease::OutSine));
    sequence->Insert(0.2f, engine::Tweens::Scale(award->transform(), {1, 1, 1}, 0.15f)->SetEase(engine::Ease::InSine));
    sequence->Insert(0.55f, engine::Tweens::AnchorPosY(rect, at.y + 100, 1.0f)->SetEase(engine::Ease::InQuart));
    if (coin) sequence->Insert(0.65f, engine::Tweens::Fade(coin, 0.0f, 1.0f)->SetEase(engine::Ease::InQuart));
    if (count) sequence->Insert(0.65f, engine::Tweens::Fade(count, 0.0f, 1.0f)->SetEase(engine::Ease::InQuart));
    // Held weakly, since the award can be destroyed while the animation runs; ReleaseCoinAward
    // accepts null.
    engine::WeakRef<TeamShowCoinAward> weak = award;
    sequence->InsertCallback(1.55f, [this, weak] { ReleaseCoinAward(weak.Get()); });
}

TeamShowCoinAward* TeamPage::TakeCoinAward() {
    while (!freeCoinAwards_.empty()) {
        TeamShowCoinAward* award = freeCoinAwards_.front().Get();
        freeCoinAwards_.pop_front();
        // Queued awards are weak references, so those destroyed meanwhile are passed over until a
        // live one turns up.
        if (!award) continue;
        ShowNode(award, true);
        return award;
    }
    engine::RectTransform* show = GetShowRect();
    TeamShowCoinAward* award =
        show ? MakeNode<TeamShowCoinAward>(PrefabName::UI_MAIN_TEAM_SHOW_COIN_AWARD, show->transform()) : nullptr;
    if (award) award->BindRoot();
    return award;
}

void TeamPage::ReleaseCoinAward(TeamShowCoinAward* award) {
    if (!award) return;
    // An award already queued is not added again, or two animations could share one widget.
    for (const auto& queued : freeCoinAwards_)
        if (queued.Get() == award) return;
    ShowNode(award, false);
    freeCoinAwards_.emplace_back(award);
}

// ---- Chat ----

void TeamPage::OnChatInputChanged(const std::string& text) { FilterInput(GetTeamMsgTinput(), text, true); }

void TeamPage::SendChat(const std::string& text) {
    // The text is the field's own: taken before the field is emptied.
    const std::string trimmed = Trim(text);
    engine::InputField* field = GetTeamMsgTinput();
    // Set without notifying, so that emptying the field does not run the input handler. It happens
    // for blank and refused texts too.
    if (field) field->SetTextWithoutNotify("");
    if (trimmed.empty()) return;
    bool unchanged = true;
    // Called for the verdict alone: a message with unsupported characters is refused as a whole,
    // not sent in a cleaned form.
    GameUtil::FilterChars(trimmed, unchanged, true);
    if (!unchanged || HasBadWord(trimmed)) {
        ShowTeamNotice(field ? field->transform() : nullptr, TextKey("TeamDescHasBadWord"));
        return;
    }
    Pool<CoroutineRunner>::Get()->Run(Adapter().TeamChat(trimmed, false), false);
}

}  // namespace game
