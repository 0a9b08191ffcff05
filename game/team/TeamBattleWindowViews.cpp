/*
 * Runs the entry popup, the live ranking and the result window of a team battle, and each of them
 * loads its data in a coroutine while a sync node covers the wait. The popup and the result window
 * poll queryState_, which SetQueryResult moves from 0 to 1 or 2, whereas the ranking awaits its
 * requests and then asks TeamBattleMgr for the join status. Routines that use this are kept in a
 * runner member and stopped on close and destroy; the result window's routine holds a weak
 * reference instead. Base OnInit has to run before any bound node is used, and base OnDestroy,
 * which clears the bindings, comes last.
 */
#include "game/team/TeamBattleWindowViews.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/TextKey.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/data/GameFlow.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/services/SDKInterface.h"
#include "game/team/RankWindowLayout.h"
#include "game/team/TeamNotice.h"
#include "game/team/TeamWindowFlow.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/ScreenMetrics.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

QuillmarkHelper& Adapter() { return QuillmarkHelper::GetInstance(); }
TeamBattleMgr& Battle() { return TeamBattleMgr::GetInstance(); }
double Now() { return engine::Time::TimeSinceStart(); }

// A missing node is skipped, so callers pass bound nodes without checking them. OnClick holds one
// action, so binding the same node again replaces the earlier one.
void BindClick(engine::Component* node, std::function<void()> action) {
    if (!node) return;
    if (ZEventListener* listener = ZEventListener::Get(node->gameObject())) listener->OnClick = std::move(action);
}

void BindClick(engine::GameObject* node, std::function<void()> action) {
    if (!node) return;
    if (ZEventListener* listener = ZEventListener::Get(node)) listener->OnClick = std::move(action);
}

// The null first argument means the notice is not tied to a node of these windows, two of which
// close right after showing one.
void Notice(const char* key, std::vector<std::string> args = {}) { ShowTeamNotice(nullptr, key, std::move(args)); }

// The countdown of a running battle, or the end notice once it has ended.
void ShowCountdown(engine::RichText* label) {
    if (Battle().IsEnded()) LocalizationMgr::SetLocalizedText(label, "ActivityFinishDesc");
    else Battle().ShowRemainingTime(label);
}

}  // namespace

// ---- Entry popup ----

void TeamBattleWindowView::OnInit() {
    TeamBattleViewRefs::OnInit();
    BindClick(GetBgCloseGo(), [this] { CloseAndOpenNext(); });
    BindClick(GetCloseBtn(), [this] {
        GameUtil::PlayClickFeedback();
        CloseAndOpenNext();
    });
    BindClick(GetPlayBtn(), [this] { OnPlayClick(); });
    BindClick(GetContinueBtn(), [this] {
        GameUtil::PlayClickFeedback();
        CloseAndOpenNext();
    });
    BindClick(GetJoinBtn(), [this] { OnJoinClick(); });
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void TeamBattleWindowView::OnDestroy() {
    // Has to come before the base call: StopQuery hides the sync node through a binding that the
    // base clears, and the routine must not resume on a destroyed view.
    StopQuery();
    TeamBattleViewRefs::OnDestroy();
}

void TeamBattleWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "TeamBattleTittle");
    LocalizationMgr::SetLocalizedText(GetPlayDescTmpu(), "TeamBattleDesc");
    // MinMembers fills the placeholder, so the text names 10 members.
    LocalizationMgr::SetLocalizedFormat(GetContinueDescTmpu(), "TeamBattleMemberLackDesc", false, MinMembers);
    LocalizationMgr::SetLocalizedText(GetJoinDescTmpu(), "TeamBattleNoTeamDesc");
    LocalizationMgr::SetLocalizedText(GetPlayTmpu(), "TeamBattlePlayBtn");
    LocalizationMgr::SetLocalizedText(GetContinueTmpu(), "ContinueButton");
    LocalizationMgr::SetLocalizedText(GetJoinTmpu(), "TeamBattleJoinBtn");
}

// Needs to run before OnOpen, which picks the buttons from mode_ and queries the team only when
// the mode is None.
void TeamBattleWindowView::SetArgs(TeamBattleEntryMode mode, UIId next) {
    mode_ = mode;
    next_ = next;
}

void TeamBattleWindowView::OnOpen() {
    ShowModeButtons();
    RefreshTime();
    lastCountdown_ = Now();
    StartQuery();
}

void TeamBattleWindowView::OnClose() { StopQuery(); }

void TeamBattleWindowView::OnUpdate() {
    // OnOpen has just drawn the time and set lastCountdown_, so the label is redrawn about once a
    // second and not on each frame.
    if (Now() - lastCountdown_ <= 1) return;
    RefreshTime();
    lastCountdown_ = Now();
}

engine::Coroutine TeamBattleWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine TeamBattleWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

void TeamBattleWindowView::RefreshTime() { ShowCountdown(GetTimeLeftTmpu()); }

// Shows one button with its description and hides the other two pairs. With None all three pairs
// are hidden, which is how the popup looks until QueryRoutine has settled the mode.
void TeamBattleWindowView::ShowModeButtons() {
    const bool play = mode_ == TeamBattleEntryMode::Play;
    const bool join = mode_ == TeamBattleEntryMode::Join;
    const bool wait = mode_ == TeamBattleEntryMode::Continue;
    ShowNode(GetPlayBtn(), play);
    ShowNode(GetPlayDescTmpu(), play);
    ShowNode(GetJoinBtn(), join);
    ShowNode(GetJoinDescTmpu(), join);
    ShowNode(GetContinueBtn(), wait);
    ShowNode(GetContinueDescTmpu(), wait);
}

void TeamBattleWindowView::StartQuery() {
    // Ends a routine left from an earlier start, so two of them never write mode_ and the sync
    // node at once.
    StopQuery();
    // Kept before it starts: a routine that ends in its first step forgets it itself.
    queryRunner_ = Pool<CoroutineRunner>::Get();
    queryRunner_->Run(QueryRoutine(), false);
}

void TeamBattleWindowView::StopQuery() {
    // The runner is moved out first, so queryRunner_ is already empty while Stop runs and
    // IsQueryRunning reports false. With no runner held, this merely hides the sync node.
    if (std::shared_ptr<CoroutineRunner> runner = std::move(queryRunner_)) runner->Stop();
    queryRunner_.reset();
    ShowNode(GetSyncGo(), false);
}

// Settles an unknown mode, then shows the matching buttons. A mode given through SetArgs skips the
// whole lookup, so the routine then ends in its first step without waiting.
engine::Coroutine TeamBattleWindowView::QueryRoutine() {
    ShowNode(GetSyncGo(), true);
    bool failed = false;
    if (mode_ == TeamBattleEntryMode::None) {
        // Without a team id there is no team to ask about, so the answer is Join and no request is
        // sent.
        if (Adapter().TeamId().empty()) {
            mode_ = TeamBattleEntryMode::Join;
        } else {
            // Cleared before the request goes out, because SetQueryResult may store the answer
            // while the request is still awaited; clearing it later would lose that answer and the
            // loop below would wait on.
            queryState_ = 0;
            co_await Adapter().QueryUserTeamData(false);
            while (queryState_ == 0) co_await engine::NextFrame();
            if (queryState_ == 1) {
                // The id is read again because the query may have changed it: a player who is no
                // longer in a team gets Join here.
                if (Adapter().TeamId().empty()) {
                    mode_ = TeamBattleEntryMode::Join;
                } else if (const QuillmarkDefine::UserTeamData* flags = Adapter().GetUserTeamData()) {
                    mode_ = flags->isBattleLessMinMember ? TeamBattleEntryMode::Continue : TeamBattleEntryMode::Play;
                }
            } else {
                failed = true;
            }
        }
    }
    ShowNode(GetSyncGo(), false);
    ShowModeButtons();
    // The task is over before the popup closes, so closing does not stop it from inside.
    queryRunner_.reset();
    // Only a query answered with 2 gets here as failed. The popup then gives way to the next
    // window, since it has no mode to offer.
    if (failed) {
        Notice(TextKey("NoInternetPop"));
        CloseAndOpenNext();
    }
}

void TeamBattleWindowView::OnPlayClick() {
    GameUtil::PlayClickFeedback();
    // The runner is not stored in queryRunner_, because closing the popup calls StopQuery, which
    // would cut this routine off between the close and the open.
    Pool<CoroutineRunner>::Get()->Run(GameFlowUtil::CloseThenOpenLevelStart(UIId::TeamBattle), false);
}

void TeamBattleWindowView::OnJoinClick() {
    GameUtil::PlayClickFeedback();
    Pool<CoroutineRunner>::Get()->Run(JoinTeamRoutine(UIId::TeamBattle), false);
}

void TeamBattleWindowView::CloseAndOpenNext() {
    // Shared by the background, the close and continue buttons, CloseToOpener and a failed query,
    // so each of these ways out leads to next_. The runner stays out of queryRunner_ for the same
    // reason as in OnPlayClick.
    Pool<CoroutineRunner>::Get()->Run(CloseThenOpenRoutine(UIId::TeamBattle, next_, engine::Args{}), false);
}

// ---- Live ranking ----

void TeamBattleRankWindowView::OnInit() {
    TeamBattleRankViewRefs::OnInit();
    selfRect_ = engine::RectTransform::Of(transform());
    widget_ = TeamBattleRankWidget::Create(GetRankRect());
    BindClick(GetCloseBtn(), [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Close(UIId::TeamBattleRank);
    });
    BindClick(GetInfoBtn(), [this] { OnInfoClick(); });
}

void TeamBattleRankWindowView::OnDestroy() {
    // Stops the routine while the view and its bindings still exist, since RefreshRoutine uses
    // both after each wait.
    StopRefresh();
    widget_.Reset();
    TeamBattleRankViewRefs::OnDestroy();
}

void TeamBattleRankWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "TeamBattleTittle");
    if (TeamBattleRankWidget* widget = widget_.Get()) widget->RefreshTexts();
}

void TeamBattleRankWindowView::OnSetUISize() { Layout(); }

// Gives the top bar its own height and the rest to the list, with the sync cover on exactly the
// same area. With a height of 1920 and a top bar of 300, both start at -300 and are 1620 high.
// Offsets are negative because y grows upwards from the top edge.
void TeamBattleRankWindowView::Layout() {
    engine::RectTransform* self = selfRect_.Get();
    if (!self) return;
    const float w = self->Size().x;
    const float h = self->Size().y;
    const float t = RectHeight(GetTopRect());
    PlaceRect(GetTopRect(), {0, 0}, {w, t});
    PlaceRect(GetRankRect(), {0, -t}, {w, h - t});
    PlaceRect(GetSyncRect(), {0, -t}, {w, h - t});
    if (TeamBattleRankWidget* widget = widget_.Get()) widget->SetSize(w, h - t, GetBottomSafeOffset());
}

void TeamBattleRankWindowView::OnOpen() {
    // The widget gets its size before it opens, so the list is built for the current screen.
    Layout();
    if (TeamBattleRankWidget* widget = widget_.Get()) widget->Open();
    RefreshCountdown();
    StartRefresh();
    // The banner stays hidden while the ranking is open; OnClose calls ShowBannerIfShown as the
    // counterpart.
    SDKInterface::GetInstance().HideBanner();
}

void TeamBattleRankWindowView::OnClose() {
    if (TeamBattleRankWidget* widget = widget_.Get()) widget->Close();
    StopRefresh();
    ShowBannerIfShown();
}

void TeamBattleRankWindowView::OnUpdate() {
    if (Now() - lastCountdown_ < 1) return;
    RefreshCountdown();
}

void TeamBattleRankWindowView::RefreshCountdown() {
    ShowCountdown(GetTimeLeftTmpu());
    lastCountdown_ = Now();
}

void TeamBattleRankWindowView::OnInfoClick() {
    GameUtil::PlayClickFeedback();
    UIMgr::GetInstance().Close(UIId::TeamBattleRank);
    // The popup receives TeamBattleRank as its next window, so leaving it brings the player back
    // to this ranking. Passing Play spares it the team query.
    UIMgr::GetInstance().Open(UIId::TeamBattle, {TeamBattleEntryMode::Play, UIId::TeamBattleRank});
}

void TeamBattleRankWindowView::StartRefresh() {
    StopRefresh();
    refreshRunner_ = Pool<CoroutineRunner>::Get();
    refreshRunner_->Run(RefreshRoutine(), false);
}

void TeamBattleRankWindowView::StopRefresh() {
    if (std::shared_ptr<CoroutineRunner> runner = std::move(refreshRunner_)) runner->Stop();
    refreshRunner_.reset();
}

// Shows the list already held, if there is one, and updates it behind the player's back; otherwise
// the sync cover stays up until the data is in. A join status other than OK ends in a notice and
// closes the window.
engine::Coroutine TeamBattleRankWindowView::RefreshRoutine() {
    const bool hasList = Battle().HasBattleId() && Adapter().GetBattleInfo() != nullptr;
    ShowNode(GetSyncRect(), !hasList);
    ShowNode(widget_.Get(), hasList);
    if (TeamBattleRankWidget* widget = widget_.Get(); widget && hasList) co_await widget->PlayShowAnim();

    co_await Adapter().RefreshUserTeamData(false);
    // Read after the user's team data has been refreshed, so a change of team since the last visit
    // counts.
    const TeamBattleJoinStatus status = Battle().GetJoinStatus();
    if (status == TeamBattleJoinStatus::OK) {
        ShowNode(widget_.Get(), true);
        // Limits battle queries across reopenings, since nextBattleQuery_ is not reset on open. A
        // query at second 100 moves the limit to 110: reopening at 105 shows the held data,
        // reopening at 112 asks again. The starting value 0 lets the first query through.
        if (Now() >= nextBattleQuery_) {
            // Set before the wait, so the interval counts from the start of the query, and closing
            // the window halfway does not reset it.
            nextBattleQuery_ = Now() + RefreshInterval;
            co_await Adapter().RefreshTeamBattle(false);
        }
        ShowNode(GetSyncRect(), false);
    } else {
        switch (status) {
            case TeamBattleJoinStatus::NoTeam: Notice(TextKey("TeamBattleNoTeamDesc")); break;
            case TeamBattleJoinStatus::MemberLack:
                Notice(TextKey("TeamBattleMemberLackDesc"), {std::to_string(TeamBattleWindowView::MinMembers)});
                break;
            case TeamBattleJoinStatus::NotOpen: Notice(TextKey("TeamBattleNotOpenDesc")); break;
            // Any status without a case of its own is reported as a connection problem.
            default: Notice(TextKey("NoInternetPop")); break;
        }
        ShowNode(GetSyncRect(), false);
        // The task is over before the window closes, so closing does not stop it from inside.
        refreshRunner_.reset();
        UIMgr::GetInstance().Close(UIId::TeamBattleRank);
        co_return;
    }
    while (widget_.Get() && widget_.Get()->IsAnimating()) co_await engine::NextFrame();
    // The new data is applied after the show animation has ended, so the rows do not change while
    // they move. The widget is looked up again because it may have gone during the wait.
    if (TeamBattleRankWidget* widget = widget_.Get()) widget->Refresh();
    refreshRunner_.reset();
}

// ---- Result window ----

void TeamBattleFinishWindowView::OnInit() {
    TeamBattleFinishViewRefs::OnInit();
    selfRect_ = engine::RectTransform::Of(transform());
    if (TeamBattleRankWidget* widget = TeamBattleRankWidget::Create(GetRankRect())) {
        if (engine::RectTransform* host = GetRankRect())
            widget->SetSize(host->Size().x, host->Size().y, GetBottomSafeOffset());
        engine::RectTransform::Of(widget->transform())->SetAnchoredPosition({0, 0});
        widget_ = widget;
    }
    if (CommonCoinGroup* group = WidgetFactory::Make<CommonCoinGroup>(PrefabName::UI_COMMON_COIN_GROUP, GetAwardPosRect())) {
        engine::RectTransform::Of(group->transform())->SetAnchoredPosition({0, 0});
        coinGroup_ = group;
    }
    // Both buttons end the battle in the same way; RefreshRank decides which of the two is
    // visible.
    for (engine::Button* button : {GetClaimBtn(), GetContinueBtn()})
        BindClick(button, [this] {
            GameUtil::PlayClickFeedback();
            FinishAndClose();
        });
}

void TeamBattleFinishWindowView::OnDestroy() {
    widget_.Reset();
    coinGroup_.Reset();
    TeamBattleFinishViewRefs::OnDestroy();
}

void TeamBattleFinishWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "TeamBattleTittle");
    LocalizationMgr::SetLocalizedText(GetRankDescTmpu(), "TeamBattleFinishRankDesc");
    LocalizationMgr::SetLocalizedText(GetAwardDescTmpu(), "TeamBattleFinishAwardDesc");
    LocalizationMgr::SetLocalizedText(GetTimeLeftTmpu(), "ActivityFinishDesc");
    LocalizationMgr::SetLocalizedText(GetClaimTmpu(), "CupFinishClaimBtn");
    LocalizationMgr::SetLocalizedText(GetContinueTmpu(), "ContinueButton");
    if (TeamBattleRankWidget* widget = widget_.Get()) widget->RefreshTexts();
}

void TeamBattleFinishWindowView::OnSetUISize() { Layout(); }

void TeamBattleFinishWindowView::Layout() {
    engine::RectTransform* self = selfRect_.Get();
    if (!self) return;
    const float w = self->Size().x;
    const float h = self->Size().y;
    const float t = RectHeight(GetTopRect());
    const float b = RectHeight(GetBottomRect());
    // The list takes what the banner, top bar and bottom panel leave over. With a height of 1920,
    // a banner of 100, a top bar of 300 and a bottom panel of 320, it is 1200 high; the bottom
    // panel then starts at -1500 and ends at -1820, just above the banner space.
    const float list = h - ReservedBannerHeight() - t - b;
    PlaceRect(GetTopRect(), {0, 0}, {w, t});
    PlaceRect(GetRankRect(), {0, -t}, {w, list});
    PlaceRect(GetSyncRect(), {0, -t}, {w, list});
    if (TeamBattleRankWidget* widget = widget_.Get()) widget->SetSize(w, list, GetBottomSafeOffset());
    PlaceRect(GetBottomRect(), {0, -(t + list)}, {w, b});
}

void TeamBattleFinishWindowView::OnOpen() {
    Layout();
    if (TeamBattleRankWidget* widget = widget_.Get()) widget->Open();
    // Fills the places and the award from the data at hand; LoadRoutine does it again once the
    // history has arrived.
    RefreshRank();
    Pool<CoroutineRunner>::Get()->Run(LoadRoutine(this), false);
    SDKInterface::GetInstance().HideBanner();
}

void TeamBattleFinishWindowView::OnClose() {
    if (TeamBattleRankWidget* widget = widget_.Get()) widget->Close();
    ShowBannerIfShown();
}

// Nothing stops this routine on close, so it holds the window weakly and fetches the pointer again
// after the waits before using it. A window that has gone ends it quietly.
engine::Coroutine TeamBattleFinishWindowView::LoadRoutine(engine::WeakRef<TeamBattleFinishWindowView> self) {
    TeamBattleFinishWindowView* view = self.Get();
    if (!view) co_return;
    view->queryState_ = 0;
    ShowNode(view->widget_.Get(), false);
    ShowNode(view->GetBottomRect(), false);
    ShowNode(view->GetSyncRect(), true);
    // Shared with the callback, which keeps its own hold on the flag, so a call that comes late
    // still writes to live memory.
    auto inTime = std::make_shared<bool>(false);
    // A named callback: a lambda made inside the awaited expression does not live through the
    // wait with every compiler.
    std::function<void(bool)> stored = [inTime](bool ok) { *inTime = ok; };
    co_await Adapter().ValidateTime(false, std::move(stored));
    bool loaded = false;
    // Without a validated time the history is not requested, and the window closes with the same
    // notice as after a failed query.
    if (*inTime) {
        co_await Adapter().QueryHistoryTeamBattle(Adapter().TeamBattleId(), false);
        while ((view = self.Get()) && view->queryState_ == 0) co_await engine::NextFrame();
        loaded = view && view->queryState_ == 1;
    }
    if (!(view = self.Get())) co_return;
    if (!loaded) {
        Notice(TextKey("NoInternetPop"));
        UIMgr::GetInstance().Close(UIId::TeamBattleFinish);
        co_return;
    }
    ShowNode(view->widget_.Get(), true);
    ShowNode(view->GetBottomRect(), true);
    ShowNode(view->GetSyncRect(), false);
    // The first RefreshRank ran before the query, so the places and the award are worked out again
    // from the loaded result.
    view->RefreshRank();
    if (TeamBattleRankWidget* widget = view->widget_.Get()) co_await widget->PlayShowAnim();
}

// Works out both places, then shows the place and the award for the tab that is open. Without a
// widget the team values are used.
void TeamBattleFinishWindowView::RefreshRank() {
    int teamCount = 0;
    int memberCount = 0;
    teamPlace_ = Battle().GetMyRank(false, teamCount);
    memberPlace_ = Battle().GetMyRank(true, memberCount);
    TeamBattleRankWidget* widget = widget_.Get();
    const bool member = widget && widget->IsMemberTab();
    const int place = member ? memberPlace_ : teamPlace_;
    const int count = member ? memberCount : teamCount;
    const TeamBattleAward award = TeamBattleMgr::GetRankAward(place, member);
    // A place above 0 is shown as it is, such as #7. Otherwise the count stands in as a lower
    // bound: place 0 with a count of 100 gives #100+.
    if (engine::RichText* label = GetRankTmpu())
        label->SetText(place > 0 ? "#" + std::to_string(place) : "#" + std::to_string(count) + "+");
    // The award needs both a contribution by the player and a non-empty list for the place. Claim
    // and continue exclude each other, so exactly one way out is offered.
    const bool claimable = Battle().HasContributed() && !award.Awrads.empty();
    ShowNode(GetAwardPosRect(), claimable);
    ShowNode(GetClaimBtn(), claimable);
    ShowNode(GetNoAwardDescTmpu(), !claimable);
    ShowNode(GetContinueBtn(), !claimable);
    if (claimable)
        if (CommonCoinGroup* group = coinGroup_.Get()) group->SetAward(award.AwardImg, award.Awrads);
}

void TeamBattleFinishWindowView::FinishAndClose() {
    // Passes both places as the last RefreshRank stored them, whichever tab is open, and does so
    // before the window closes.
    Battle().FinishBattle(teamPlace_, memberPlace_);
    UIMgr::GetInstance().Close(UIId::TeamBattleFinish);
}

void RegisterTeamBattleViews() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    // The keys are written out and lack the Window of the class names, so renaming a class does
    // not change the name it is looked up by.
    registry.Register<TeamBattleWindowView>("TeamBattleView");
    registry.Register<TeamBattleRankWindowView>("TeamBattleRankView");
    registry.Register<TeamBattleFinishWindowView>("TeamBattleFinishView");
    RegisterTeamBattleRankWidget();
}

}  // namespace game
