/*
 * Connects windows to the rest of the game: controller constructors register what happens on
 * opening and on game events, and the handlers unpack positional arguments and pass them to the
 * typed view. The arguments are untyped lists, so the index and type read here must agree with
 * whoever opens the window or sends the event. Controllers with their own back-key rule override
 * OnBack and ask their view. RegisterEventWindows then ties window id, controller, view type and
 * view name together.
 */
#include "game/ui/EventWindowCtrls.h"

#include <memory>

#include "game/core/ActionWrapper.h"
#include "game/ui/UICtrlRegistry.h"
#include "game/ui/WindowArgs.h"

namespace game {

using engine::Args;
using E = ZEventType;

namespace {

// OnGroupDataResponse serves two finish windows, and its first argument tells whose group data
// arrived. These numbers must match the ones the sender uses, and must differ from each other, or
// one window would react to the other's response.
constexpr int CupRaceGroupKind = 1;
constexpr int GraduateGroupKind = 0;

// Copies argument i, or gives an empty Value when the list has no such argument, so callers need
// no null check.
engine::Value ValueAt(const Args& a, int i) {
    const engine::Value* value = a.At(i);
    return value ? *value : engine::Value{};
}

// Registers the two handlers that the rank windows share: one for the end of the ranking query and
// one for claiming awards. The caller hands over its own On as a member pointer and names the two
// events, since each window has its own pair. Both handlers ignore the event's arguments.
template <class TView>
void ForwardRank(WindowCtrl<TView>& ctrl, void (WindowCtrl<TView>::*on)(E, typename WindowCtrl<TView>::Step),
                 E queryOver, E claimAwards) {
    (ctrl.*on)(queryOver, [](TView& v, const Args&) { v.OnQueryRankOver(); });
    (ctrl.*on)(claimAwards, [](TView& v, const Args&) { v.OnClaimAwards(); });
}

// Opening step for windows that remember which window opened them. It assigns Opener on each call,
// so opening without an argument resets it to None instead of keeping an earlier opener.
template <class TView>
void StoreOpener(TView& v, const Args& a) {
    v.Opener = a.GetEnum<UIId>(0, UIId::None);
}

}  // namespace

// Constructors defaulted in this file add no handlers and read no opening arguments; such a window
// has only what WindowCtrl gives it.
StarChestCtrl::StarChestCtrl() = default;
CollectActivityCtrl::CollectActivityCtrl() = default;

EndlessTreasureCtrl::EndlessTreasureCtrl() {
    // A free node is identified by its stage number, while the paid one below is identified by the
    // product that was bought.
    On(E::OnBuyFreeEndlessTreasure, [](EndlessTreasureView& v, const Args& a) { v.ClaimNodeByStage(a.GetInt(0)); });
    On(E::OnPaySuccess, [](EndlessTreasureView& v, const Args& a) { v.ClaimNodeByProduct(a.GetEnum<PayProduct>(0)); });
}

EndlessTreasure2Ctrl::EndlessTreasure2Ctrl() {
    // This is the same payment event that EndlessTreasureCtrl listens to, so the product is passed
    // on for the view to tell which purchase it was.
    On(E::OnPaySuccess, [](EndlessTreasure2View& v, const Args& a) { v.ClaimCurrentStage(a.GetEnum<PayProduct>(0)); });
    On(E::OnEndlessTreasure2ShowClaimAward, [](EndlessTreasure2View& v, const Args& a) {
        // Arguments 0 and 1 go through as raw Values, empty if missing; 2 and 3 are read as
        // floats. The order must match the sender's.
        v.InsertAwardFlyTweens(ValueAt(a, 0), ValueAt(a, 1), a.GetFloat(2), a.GetFloat(3));
    });
}

GraduateCtrl::GraduateCtrl() = default;
GraduateRankCtrl::GraduateRankCtrl() = default;
GraduateFinishCtrl::GraduateFinishCtrl() {
    On(E::OnGroupDataResponse, [](GraduateFinishView& v, const Args& a) {
        // The Empty check comes first because the kind compared here is 0, which a missing number
        // could easily pass for. A cup race response, kind 1, is dropped here.
        if (a.Empty() || a.GetInt(0) != GraduateGroupKind) return;
        v.OnGroupDataResponse(a.GetBool(1));
    });
}

bool GraduateFinishCtrl::OnBack(UIId /*id*/) {
    GraduateFinishView* view = View();
    // Without a view there is nobody to ask, and the answer is true, the same as the view's own.
    return view ? view->OnBackKey() : true;
}

SelectBadgeCtrl::SelectBadgeCtrl() {
    OpenWith([](SelectBadgeView& v, const Args& a) {
        // The payload pointer is null when the window is opened without a SelectBadgeParam. Setup
        // still runs then, with an empty badge and no callback, so both paths set the view up.
        const SelectBadgeParam* param = a.GetPayload<SelectBadgeParam>(0);
        if (param) v.Setup(param->SelectBadge, param->OnSelectCallback);
        else v.Setup({}, {});
    });
}

TeamInfoCtrl::TeamInfoCtrl() {
    OpenWith([](TeamInfoView& v, const Args& a) { v.SetTeamId(a.GetString(0)); });
    // Leaving a team reloads the whole view, while a successful edit refreshes only the player's
    // own team info.
    On(E::OnLeaveTeamSuccess, [](TeamInfoView& v, const Args&) { v.Reload(); });
    On(E::OnTeamEditSuccess, [](TeamInfoView& v, const Args&) { v.RefreshMyTeamInfo(); });
    On(E::OnQueryTeamInfoResult, [](TeamInfoView& v, const Args& a) { v.SetQueryResult(a.GetBool(0)); });
}

TeamEditCtrl::TeamEditCtrl() = default;

CupRaceCtrl::CupRaceCtrl() { OpenWith(StoreOpener<CupRaceView>); }

CupRaceStartCtrl::CupRaceStartCtrl() = default;
CupRankCtrl::CupRankCtrl() = default;

CupFinishCtrl::CupFinishCtrl() {
    On(E::OnGroupDataResponse, [](CupFinishView& v, const Args& a) {
        // Mirror of the check in GraduateFinishCtrl: only kind 1 gets through, and argument 1 then
        // carries the result flag.
        if (a.Empty() || a.GetInt(0) != CupRaceGroupKind) return;
        v.OnGroupDataResponse(a.GetBool(1));
    });
}

bool CupFinishCtrl::OnBack(UIId /*id*/) {
    CupFinishView* view = View();
    return view ? view->OnBackKey() : true;
}

TeamBattleCtrl::TeamBattleCtrl() {
    OpenWith([](TeamBattleView& v, const Args& a) {
        // Argument 0 is the entry mode and argument 1 the window to open next, None when it is
        // left out.
        v.SetArgs(a.GetEnum<TeamBattleEntryMode>(0), a.GetEnum<UIId>(1, UIId::None));
    });
    On(E::OnQueryUserTeamDataResult, [](TeamBattleView& v, const Args& a) {
        // An event without arguments carries no result, so it is ignored rather than taken as a
        // failure.
        if (!a.Empty()) v.SetQueryResult(a.GetBool(0));
    });
}

TeamBattleRankCtrl::TeamBattleRankCtrl() = default;

TeamBattleFinishCtrl::TeamBattleFinishCtrl() {
    // A tab change only redraws the ranking; query results arrive through the separate event
    // below.
    On(E::OnTeamBattleTabChange, [](TeamBattleFinishView& v, const Args&) { v.RefreshRank(); });
    On(E::OnQueryTeamBattleResponse, [](TeamBattleFinishView& v, const Args& a) {
        if (!a.Empty()) v.SetQueryResult(a.GetBool(0));
    });
}

TeamTreasureCtrl::TeamTreasureCtrl() {
    OpenWith([](TeamTreasureView& v, const Args& a) {
        v.SetArgs(a.GetEnum<TeamTreasureEntryMode>(0), a.GetEnum<UIId>(1, UIId::None));
    });
    // TeamBattleCtrl listens to the same event, so one team data query can answer either popup.
    // The view keeps the result as 1 for success and 2 for failure, and an empty event leaves that
    // state as it was.
    On(E::OnQueryUserTeamDataResult, [](TeamTreasureView& v, const Args& a) {
        if (!a.Empty()) v.SetQueryResult(a.GetBool(0));
    });
}

TeamTreasureRankCtrl::TeamTreasureRankCtrl() = default;
SkyRaceCtrl::SkyRaceCtrl() = default;

SkyRaceRankCtrl::SkyRaceRankCtrl() {
    OpenWith(StoreOpener<SkyRaceRankView>);
    // The view type is spelled out, and the events are this window's own, so another rank window's
    // query does not trigger it.
    ForwardRank<SkyRaceRankView>(*this, &SkyRaceRankCtrl::On, E::OnQuerySkyRaceOver, E::OnSkyRaceClaimAwards);
}

SpaceMissionCtrl::SpaceMissionCtrl() = default;

SpaceMissionRankCtrl::SpaceMissionRankCtrl() {
    OpenWith(StoreOpener<SpaceMissionRankView>);
    ForwardRank<SpaceMissionRankView>(*this, &SpaceMissionRankCtrl::On, E::OnQuerySpaceMissionOver,
                                      E::OnSpaceMissionClaimAwards);
    // Lets other code show or hide the main part of the rank window through an event, without
    // closing the window.
    On(E::ShowSpaceMissionRank, [](SpaceMissionRankView& v, const Args& a) { v.SetMainVisible(a.GetBool(0)); });
}

SpaceMissionInfoCtrl::SpaceMissionInfoCtrl() = default;
LavaCtrl::LavaCtrl() = default;
LavaStartCtrl::LavaStartCtrl() = default;

LavaActivityCtrl::LavaActivityCtrl() {
    // Opening without an argument gives Normal, so only callers that want another mode need to
    // pass one.
    OpenWith([](LavaActivityView& v, const Args& a) { v.Mode = a.GetEnum<LavaActivityMode>(0, LavaActivityMode::Normal); });
}

bool LavaActivityCtrl::OnBack(UIId /*id*/) {
    LavaActivityView* view = View();
    // Unlike the finish windows, a missing view answers false here.
    return view ? view->OnBackKey() : false;
}

LavaIntroCtrl::LavaIntroCtrl() = default;
LavaCompleteCtrl::LavaCompleteCtrl() = default;

WinStreakCtrl::WinStreakCtrl() {
    OpenWith([](WinStreakView& v, const Args& a) { v.FirstShow = a.GetBool(0); });
}

WinStreakIntroCtrl::WinStreakIntroCtrl() = default;

RacingAwardsCtrl::RacingAwardsCtrl() {
    OpenWith([](RacingAwardsView& v, const Args& a) { v.SetCoinCount(a.GetInt(0)); });
}

RacingStartCtrl::RacingStartCtrl() = default;

RacingRankCtrl::RacingRankCtrl() {
    OpenWith(StoreOpener<RacingRankView>);
    ForwardRank<RacingRankView>(*this, &RacingRankCtrl::On, E::OnQueryRacingOver, E::OnRacingClaimAwards);
}

RacingCtrl::RacingCtrl() = default;
RacingInfoCtrl::RacingInfoCtrl() = default;

MissionPursuitCtrl::MissionPursuitCtrl() {
    OpenWith([](MissionPursuitView& v, const Args& a) { v.PlayNodes = a.GetBool(0); });
}

bool MissionPursuitCtrl::OnBack(UIId /*id*/) {
    // TryClose may ask the player first, so its outcome is not reported; the key counts as handled
    // whether or not the window closes.
    if (MissionPursuitView* view = View()) view->TryClose();
    return true;
}

MissionPursuitIntroCtrl::MissionPursuitIntroCtrl() = default;

MissionPursuitNoticeCtrl::MissionPursuitNoticeCtrl() {
    On(E::OnMissionPursuitAddNotice, [](MissionPursuitNoticeView& v, const Args& a) {
        // One event may carry several notices, each as its own argument. They are queued in
        // argument order, and an empty event queues nothing.
        for (const engine::Value& notice : a.Values()) v.EnqueueNotice(notice);
    });
}

MissionPursuitQuitCtrl::MissionPursuitQuitCtrl() {
    OpenWith([](MissionPursuitQuitView& v, const Args& a) {
        const ActionWrapper<bool>* callback = a.GetPayload<ActionWrapper<bool>>(0);
        // Callback is always assigned, so one left from an earlier opening cannot run again.
        // Without a payload it becomes an empty std::function, which throws when called, so it has
        // to be tested before use.
        v.Callback = callback ? callback->Action : std::function<void(bool)>();
    });
}

NotEnoughBuildTicketCtrl::NotEnoughBuildTicketCtrl() = default;

// Each row must name a controller together with the view type its handlers expect. A new window
// needs a row here as well as its controller class.
void RegisterEventWindows() {
    using R = UICtrlRegistry;
    R::RegisterWindow<StarChestCtrl, StarChestView>(UIId::StarChest, "StarChestView");
    R::RegisterWindow<CollectActivityCtrl, CollectActivityView>(UIId::CollectActivity, "CollectActivityView");
    R::RegisterWindow<EndlessTreasureCtrl, EndlessTreasureView>(UIId::EndlessTreasure, "EndlessTreasureView");
    R::RegisterWindow<EndlessTreasure2Ctrl, EndlessTreasure2View>(UIId::EndlessTreasure2, "EndlessTreasure2View");
    R::RegisterWindow<GraduateCtrl, GraduateView>(UIId::Graduate, "GraduateView");
    R::RegisterWindow<GraduateRankCtrl, GraduateRankView>(UIId::GraduateRank, "GraduateRankView");
    R::RegisterWindow<GraduateFinishCtrl, GraduateFinishView>(UIId::GraduateFinish, "GraduateFinishView");
    // The team views' names appear again in RegisterTeamViews, which puts the real classes under
    // them, so a rename has to be made in both places.
    R::RegisterWindow<SelectBadgeCtrl, SelectBadgeView>(UIId::SelectBadge, "SelectBadgeView");
    R::RegisterWindow<TeamInfoCtrl, TeamInfoView>(UIId::TeamInfo, "TeamInfoView");
    R::RegisterWindow<TeamEditCtrl, TeamEditView>(UIId::TeamEdit, "TeamEditView");
    R::RegisterWindow<CupRaceCtrl, CupRaceView>(UIId::CupRace, "CupRaceView");
    R::RegisterWindow<CupRaceStartCtrl, CupRaceStartView>(UIId::CupRaceStart, "CupRaceStartView");
    R::RegisterWindow<CupRankCtrl, CupRankView>(UIId::CupRank, "CupRankView");
    R::RegisterWindow<CupFinishCtrl, CupFinishView>(UIId::CupFinish, "CupFinishView");
    R::RegisterWindow<TeamBattleCtrl, TeamBattleView>(UIId::TeamBattle, "TeamBattleView");
    R::RegisterWindow<TeamBattleRankCtrl, TeamBattleRankView>(UIId::TeamBattleRank, "TeamBattleRankView");
    R::RegisterWindow<TeamBattleFinishCtrl, TeamBattleFinishView>(UIId::TeamBattleFinish, "TeamBattleFinishView");
    R::RegisterWindow<TeamTreasureCtrl, TeamTreasureView>(UIId::TeamTreasure, "TeamTreasureView");
    R::RegisterWindow<TeamTreasureRankCtrl, TeamTreasureRankView>(UIId::TeamTreasureRank, "TeamTreasureRankView");
    R::RegisterWindow<SkyRaceCtrl, SkyRaceView>(UIId::SkyRace, "SkyRaceView");
    R::RegisterWindow<SkyRaceRankCtrl, SkyRaceRankView>(UIId::SkyRaceRank, "SkyRaceRankView");
    R::RegisterWindow<SpaceMissionCtrl, SpaceMissionView>(UIId::SpaceMission, "SpaceMissionView");
    R::RegisterWindow<SpaceMissionRankCtrl, SpaceMissionRankView>(UIId::SpaceMissionRank, "SpaceMissionRankView");
    // The id is spelled SpaceMIssionInfo in the enum, and the view name is not; keep both as they
    // are.
    R::RegisterWindow<SpaceMissionInfoCtrl, SpaceMissionInfoView>(UIId::SpaceMIssionInfo, "SpaceMissionInfoView");
    R::RegisterWindow<LavaCtrl, LavaView>(UIId::Lava, "LavaView");
    R::RegisterWindow<LavaStartCtrl, LavaStartView>(UIId::LavaStart, "LavaStartView");
    R::RegisterWindow<LavaActivityCtrl, LavaActivityView>(UIId::LavaActivity, "LavaActivityView");
    R::RegisterWindow<LavaIntroCtrl, LavaIntroView>(UIId::LavaIntro, "LavaIntroView");
    R::RegisterWindow<LavaCompleteCtrl, LavaCompleteView>(UIId::LavaComplete, "LavaCompleteView");
    R::RegisterWindow<WinStreakCtrl, WinStreakView>(UIId::WinStreak, "WinStreakView");
    // Here too id and view name differ, by an underscore, so a view name cannot be derived from
    // its id.
    R::RegisterWindow<WinStreakIntroCtrl, WinStreakIntroView>(UIId::WinStreak_Intro, "WinStreakIntroView");
    R::RegisterWindow<RacingAwardsCtrl, RacingAwardsView>(UIId::RacingAwards, "RacingAwardsView");
    R::RegisterWindow<RacingStartCtrl, RacingStartView>(UIId::RacingStart, "RacingStartView");
    R::RegisterWindow<RacingRankCtrl, RacingRankView>(UIId::RacingRank, "RacingRankView");
    R::RegisterWindow<RacingCtrl, RacingView>(UIId::Racing, "RacingView");
    R::RegisterWindow<RacingInfoCtrl, RacingInfoView>(UIId::RacingInfo, "RacingInfoView");
    R::RegisterWindow<MissionPursuitCtrl, MissionPursuitView>(UIId::MissionPursuit, "MissionPursuitView");
    R::RegisterWindow<MissionPursuitIntroCtrl, MissionPursuitIntroView>(UIId::MissionPursuitIntro,
                                                                        "MissionPursuitIntroView");
    R::RegisterWindow<MissionPursuitNoticeCtrl, MissionPursuitNoticeView>(UIId::MissionPursuitNotice,
                                                                          "MissionPursuitNoticeView");
    R::RegisterWindow<MissionPursuitQuitCtrl, MissionPursuitQuitView>(UIId::MissionPursuitQuit,
                                                                      "MissionPursuitQuitView");
    R::RegisterWindow<NotEnoughBuildTicketCtrl, NotEnoughBuildTicketView>(UIId::NotEnoughBuildTicket,
                                                                          "NotEnoughBuildTicketView");
}

}  // namespace game
