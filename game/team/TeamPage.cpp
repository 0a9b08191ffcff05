#include "game/team/TeamPage.h"

#include <string>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/ui/EventHandlers.h"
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
#include "game/data/RemoteConfigMgr.h"
#include "game/team/TeamNotice.h"
#include "game/team/TeamTexts.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/WidgetServices.h"
#include "game/views/home/MainWindowView.h"

namespace game {

namespace {

QuillmarkHelper& Adapter() { return QuillmarkHelper::GetInstance(); }

double Now() { return engine::Time::TimeSinceStart(); }

int TeamOpenLevel() {
    return RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::misc_config, {"team_open_lv"}).GetInt();
}

void Limit(engine::InputField* field, int characters) {
    if (field) field->SetCharacterLimit(characters);
}

constexpr const char* TabSelectMaterial = "font_en SDF - rank - tab - select";
constexpr const char* TabNormalMaterial = "font_en SDF - rank - tab - normal";

}  // namespace

// ---- IMainPage ----

void TeamPage::Init(GetZel getListener, DragAction onStartDrag, DragAction onDrag, DragAction onStopDrag) {
    BindRoot();
    listenerGetter_ = getListener ? std::move(getListener) : [](engine::GameObject* node) { return ZEventListener::Get(node); };
    startDrag_ = std::move(onStartDrag);
    swipe_ = std::move(onDrag);
    stopDrag_ = std::move(onStopDrag);
    canvas_ = gameObject()->GetOrAddComponent<engine::Canvas>();

    createBadge_ = CommonTeamBadge::Create(GetTeamBadgePosRect());
    myTeamBadge_ = CommonTeamBadge::Create(GetMyTeamBadgePosRect());
    constexpr PrefabName selector = PrefabName::UI_COMMON_HORIZON_SELECTOR;
    statusSelector_ = MakeTeamSelector<TeamStatusSelector>(selector, GetTeamCreateStatusPosRect(), true);
    minLevelSelector_ = MakeTeamSelector<TeamMinLevelSelector>(selector, GetTeamCreateMinLvPosRect(), false);

    AttachScrollDrag(GetRecommendTeamDragGo(), GetRecommendTeamSr());
    AttachScrollDrag(GetTeamChatDragGo(), GetTeamChatSr());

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
    for (engine::Component* input : {static_cast<engine::Component*>(GetTeamCreateNameTinput()),
                                     static_cast<engine::Component*>(GetTeamCreateDescTinput())})
        if (input) listenerGetter_(input->gameObject());
    Limit(GetTeamCreateNameTinput(), TeamNameLimit);
    Limit(GetTeamCreateDescTinput(), TeamDescLimit);
    Limit(GetTeamMsgTinput(), ChatLimit);

    reachable_ = GameUtil::IsNetworkReachable();
    RefreshNetworkPanels();
}

void TeamPage::OnDestroy() {
    Listen(false);
    if (std::shared_ptr<CoroutineRunner> task = std::move(messageTask_)) task->Stop();
    TeamPageViewRefs::OnDestroy();
}

void TeamPage::SetLayout(engine::Vector2 pageSize, engine::Vector2 /*areaSize*/) {
    pageSize_ = pageSize;
    Relayout();
    if (engine::RectTransform* bg = GetTeamBgRect()) {
        bg->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, pageSize.x);
        bg->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, pageSize.y);
    }
}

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
    L::SetLocalizedText(GetTeamBadgeDescTmpu(), "CreateTeamBadgeDesc");
    L::SetLocalizedText(GetTeamBadgeBrowseTmpu(), "CreateTeamBadgeBtnDesc");
    L::SetLocalizedText(GetTeamCreateDescDescTmpu(), "CreateTeamDescDesc");
    L::SetLocalizedText(GetTeamCreateaDescInputDescTmpu(), "CreateTeamDescInputDesc");
    L::SetLocalizedText(GetTeamCreateStatusDescTmpu(), "CreateTeamStatusDesc");
    L::SetLocalizedText(GetTeamCreateMinLvDescTmpu(), "CreateTeamMinLvDesc");
    L::SetLocalizedText(GetTeamCreateTmpu(), "CreateTeamBtnDesc");
    if (TeamStatusSelector* s = statusSelector_.Get()) s->Refresh();
    if (TeamMinLevelSelector* s = minLevelSelector_.Get()) s->Refresh();
    RefreshNoTeamTabs();
}

void TeamPage::OnOpen() {
    Listen(true);
    if (TeamStatusSelector* s = statusSelector_.Get()) s->Reset();
    if (TeamMinLevelSelector* s = minLevelSelector_.Get()) s->Reset();
    if (engine::InputField* name = GetTeamCreateNameTinput()) name->SetText("");
    PickRandomBadge();
    RefreshNoTeamTabs();
    RefreshStatePanels();
    QueryMessages(true, true);
    RefreshMyTeam();
    RefreshLifeRequestButton();
}

void TeamPage::OnClose() {
    Listen(false);
    ShowNode(GetAsyncGo(), false);
}

void TeamPage::OnUpdate() {
    const double now = Now();
    if (now - lifeCheckTime_ >= 1) {
        RefreshLifeRequestButton();
        lifeCheckTime_ = now;
    }
    if (now - netCheckTime_ >= 1) {
        const bool reachable = GameUtil::IsNetworkReachable();
        if (reachable != reachable_) {
            reachable_ = reachable;
            RefreshNetworkPanels();
        }
        netCheckTime_ = now;
    }
}

void TeamPage::SetActive(bool on) {
    if (engine::Canvas* canvas = canvas_.Get()) canvas->SetEnabled(on);
}

void TeamPage::SetPosition(engine::Vector2 position) {
    if (engine::RectTransform* root = engine::RectTransform::Of(transform())) root->SetAnchoredPosition(position);
}

void TeamPage::SetVisible(bool visible) {
    if (engine::Canvas* canvas = canvas_.Get()) canvas->SetEnabled(visible);
}

void TeamPage::OnPageSelected() { QueryMessages(false, false); }

// ---- Events ----

void TeamPage::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    if (!on) {
        for (ZEventType type : {ZEventType::OnTeamStateChange, ZEventType::OnJoinTeamSuccess, ZEventType::OnRefreshTeamMsg})
            ZEventSystem::UnRegist(type, this);
        return;
    }
    ZEventSystem::Regist(ZEventType::OnTeamStateChange, this,
                         ZeventHandler(this, [this](const engine::Args&) { RefreshStatePanels(); }));
    ZEventSystem::Regist(ZEventType::OnJoinTeamSuccess, this, ZeventHandler(this, [this](const engine::Args&) {
                             QueryMessages(true, true);
                             RefreshMyTeam();
                         }));
    ZEventSystem::Regist(ZEventType::OnRefreshTeamMsg, this,
                         ZeventHandler(this, [this](const engine::Args&) { nextQueryTime_ = Now() + QueryInterval; }));
}

// ---- Panels ----

void TeamPage::RefreshStatePanels() {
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
    if (!logo.empty())
        if (CommonTeamBadge* badge = myTeamBadge_.Get()) badge->SetBadge(logo);
    if (engine::RichText* name = GetMyTeamNameTmpu()) name->SetText(TeamTexts::ShownName(Adapter().TeamName()));
}

void TeamPage::OnMyTeamInfoClick() {
    GameUtil::PlayClickFeedback();
    UIMgr::GetInstance().Open(UIId::TeamInfo, {engine::Value(Adapter().TeamId())});
}

void TeamPage::RefreshNoTeamTabs() {
    ShowNode(GetNoTeamCreateTabSelectGo(), createTabSelected_);
    ShowNode(GetTeamCreateGo(), createTabSelected_);
    ShowNode(GetNoTeamJoinTabSelectGo(), !createTabSelected_);
    ShowNode(GetTeamJoinGo(), !createTabSelected_);
    const auto caption = [](engine::RichText* label, const char* key, bool selected) {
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
}

void TeamPage::PickRandomBadge() {
    const BadgeInfo* badge = ResRef::GetRandomBadge();
    CommonTeamBadge* widget = createBadge_.Get();
    if (badge && widget) widget->SetBadge(badge->Name);
}

// ---- Life request ----

void TeamPage::RefreshLifeRequestButton() {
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
    if (static_cast<int>(mails.size()) >= LifeBoxLimit) {
        ShowTeamNotice(nullptr, TextKey("LifeBoxFull"), {std::to_string(LifeBoxLimit)});
        return;
    }
    LocalStore::SetDateTime(PrefKey::LastRequestLifeTime, GameUtil::GetNow());
    RefreshLifeRequestButton();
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
    if (std::shared_ptr<CoroutineRunner> task = std::move(messageTask_)) task->Stop();
    messageTask_ = Pool<CoroutineRunner>::Get()->Run(QueryMessagesTask(requireSort, force), false);
}

engine::Coroutine TeamPage::QueryMessagesTask(bool requireSort, bool force) {
    if (!force && Now() < nextQueryTime_) {
        messageTask_.reset();
        co_return;
    }
    co_await Adapter().QueryTeamMsg(requireSort, false);
    nextQueryTime_ = Now() + QueryInterval;
    messageTask_.reset();
}

// ---- Drags over the lists ----

void TeamPage::AttachScrollDrag(engine::GameObject* node, engine::ScrollRect* scroll) {
    ZEventListener* listener = node ? listenerGetter_(node) : nullptr;
    if (!listener) return;
    engine::WeakRef<engine::ScrollRect> view = scroll;
    listener->OnStartDrag = [this, view](engine::PointerEventData& e) { BeginScrollDrag(e, view.Get()); };
    listener->OnDraging = [this, view](engine::PointerEventData& e) { ResolveScrollDrag(e, view.Get()); };
    listener->OnStopDrag = [this, view](engine::PointerEventData& e) { EndScrollDrag(e, view.Get()); };
}

void TeamPage::BeginScrollDrag(engine::PointerEventData& e, engine::ScrollRect* scroll) {
    drag_.Begin(e.PressPosition);
    if (scroll) scroll->OnBeginDrag(e);
    if (startDrag_) startDrag_(e);
}

void TeamPage::ResolveScrollDrag(engine::PointerEventData& e, engine::ScrollRect* scroll) {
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
    if (scroll) scroll->OnEndDrag(e);
    if (stopDrag_) stopDrag_(e);
}

}  // namespace game
