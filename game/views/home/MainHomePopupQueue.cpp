// The home tab's popup queue: what happens each time the player comes back to the home tab. A level
// left unfinished is settled first; then the arrivals of the last level play, thirty step builders
// ask for the popups that are due, and those show one after another, each waited for with its
// follow-up windows; last the entry hint and the scene guide.
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/CaughtError.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/TextKey.h"
#include "game/core/ZEventSystem.h"
#include "game/data/GameConst.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/match/MatchMgr.h"
#include "game/meta/CupRaceMgr.h"
#include "game/meta/EndlessTreasureMgr.h"
#include "game/meta/FestivalGiftMgr.h"
#include "game/meta/GraduateMgr.h"
#include "game/meta/LavaMgr.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/meta/MissionStatusManager.h"
#include "game/meta/PickOneDealMgr.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/meta/TeamTreasureMgr.h"
#include "game/meta/WeekendGiftManager.h"
#include "game/meta/WinStreakManager.h"
#include "game/services/RewardReason.h"
#include "game/services/SDKInterface.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/BubbleParams.h"
#include "game/ui/windows/DailyChallengePage.h"
#include "game/ui/windows/HomeWindowViews.h"
#include "game/views/home/MainHomePage.h"

namespace game {

namespace {

using List = std::vector<PopupRequest>;
using Ids = std::vector<UIId>;

int CurLevel() { return LocalStore::GetInt(PrefKey::CurLevel); }

GlboalConfigData Config(RemoteConfigKey section, const std::vector<std::string_view>& path) {
    return RemoteConfigMgr::GetInstance().GetValue(section, path);
}

std::function<void()> Opens(UIId id, engine::Args args = {}) {
    // Nothing opens while the requests are built. The arguments are copied into the closure and
    // wait there until the walk reaches the request.
    return [id, args] { UIMgr::GetInstance().Open(id, args); };
}

// Opens the window, then records that it was shown.
std::function<void()> OpensThen(UIId id, std::function<void()> mark, engine::Args args = {}) {
    // Because the mark is made inside the action, a popup whose turn never comes stays unmarked
    // and is offered again by a later walk.
    return [id, args, mark = std::move(mark)] {
        UIMgr::GetInstance().Open(id, args);
        mark();
    };
}

// The extra ids are windows that may follow from the first one; the walk waits for them as well.
// With stopAfter set, the requests behind this one are dropped for this walk.
void Add(List& list, UIId id, std::function<void()> onShow, Ids extra = {}, bool stopAfter = false) {
    list.emplace_back(id, std::move(onShow), stopAfter, std::move(extra));
}

// The start popups of events that a list's building started and that no walk has shown yet (the
// walk was cut short: by the join-team hint, by a level started from an earlier popup, or by the
// game being closed or killed before their turn). They are kept in the store, so a later start of
// the game still owes them; each walk offers them again while their event runs, and a popup is
// marked shown when its step runs.
std::set<UIId> OwedStarts() {
    // The window ids are stored as plain numbers. Changing the value of an existing UIId would
    // make a saved list point to other windows.
    std::vector<int> ids;
    LocalStore::GetIntList(ids, PrefKey::OwedStartPopups);
    std::set<UIId> owed;
    for (int id : ids) owed.insert(static_cast<UIId>(id));
    return owed;
}

bool Owed(UIId id) { return OwedStarts().count(id) > 0; }

void SetOwed(UIId id, bool owed) {
    std::set<UIId> all = OwedStarts();
    // insert and erase both tell whether the set really changed, so marking an owed popup again,
    // or clearing one that is not owed, writes nothing.
    const bool changed = owed ? all.insert(id).second : all.erase(id) > 0;
    if (!changed) return;
    // An empty set is stored as a missing key and not as an empty list. Writing to disk is left to
    // the walk, which saves after building the requests and after each action.
    if (all.empty()) {
        LocalStore::DeleteKey(PrefKey::OwedStartPopups);
        return;
    }
    std::vector<int> ids;
    for (UIId each : all) ids.push_back(static_cast<int>(each));
    LocalStore::SetIntList(ids, PrefKey::OwedStartPopups);
}

// A start popup stays owed while its event runs and has not reached its end; after that the mark
// is dropped (what the player is shown then is the event's finish, not its start).
bool OwedWhile(UIId id, bool running) {
    // This is more than a query: with running false it also removes the mark. Callers must
    // therefore call it even when they have no use for the answer.
    if (running) return Owed(id);
    SetOwed(id, false);
    return false;
}

// An event's start popup: owed from now on, until its step opens it.
void AddStart(List& list, UIId id, engine::Args args, Ids extra) {
    // The mark is set while the list is built and cleared once the window has been opened. If the
    // game is killed in between, the next walk finds the mark and adds the popup again, although
    // the event is by then no longer new.
    SetOwed(id, true);
    Add(list, id, OpensThen(id, [id] { SetOwed(id, false); }, std::move(args)), std::move(extra));
}

// The race events' step: a running race past its end shows its ranking when the player joined it
// (else it ends here, and the next one may start in the same visit); before its end, when the
// player joined and the race is worth a look. A race that starts now shows its start window when
// its entry shows.
template <class Mgr>
void AddRaceStep(List& list, Mgr& race, bool worthALook, UIId rank, Ids rankExtra, UIId start, Ids startExtra) {
    // A running race leaves this block by one of the returns, except when it was over without the
    // player and EndIfOver really ended it. Then, as with no race at all, the code below may start
    // the next one.
    if (race.IsActive()) {
        const bool joined = race.HasJoinedGroup();
        // An owed start window matters only as long as the player has not joined, the race still
        // runs and its entry is visible.
        if (!joined && !race.IsFinished() && Owed(start) && race.IsEntryVisible()) {
            AddStart(list, start, {}, std::move(startExtra));
            return;
        }
        if (race.IsFinished() && joined) {
            Add(list, rank, Opens(rank), std::move(rankExtra));
            return;
        }
        if (!race.IsFinished()) {
            if (joined && worthALook) Add(list, rank, Opens(rank), std::move(rankExtra));
            return;
        }
        // Only a finished race that the player did not join gets here. If it is still active after
        // this call, nothing new may start.
        race.EndIfOver();
        if (race.IsActive()) return;
    }
    race.StartIfDue();
    if (race.IsActive() && race.IsEntryVisible()) AddStart(list, start, {}, std::move(startExtra));
}

engine::Coroutine WaitForRequest(const PopupRequest& request) {
    // The request is held by reference across the waits, so it must outlive this coroutine;
    // RunPopupQueue keeps the list in its own frame for the whole walk. Without extra windows only
    // the request's own one is waited for, otherwise all of them together.
    if (!request.ExtraUI) {
        co_await GameFlowUtil::WaitWindowClosed(request.Id);
        co_return;
    }
    Ids ids{request.Id};
    ids.insert(ids.end(), request.ExtraUI->begin(), request.ExtraUI->end());
    co_await GameFlowUtil::WaitWindowsClosed(std::move(ids));
}

}  // namespace

// ---- Settling a level left unfinished ----

void MainHomePage::SettleUnfinishedLevel() {
    // The flag still being set means that a level was begun and never settled. It is cleared at
    // the end, so a second call returns here and counts nothing twice.
    if (!LocalStore::GetBool(PrefKey::IsInGame)) return;
    // Settled in one write, so a kill cannot count it twice.
    LocalStore::SaveBatch oneWrite;
    const int level = CurLevel();
    // The mode is read from the store because the level may have been played in an earlier run of
    // the game. The level is booked as lost and also as one quit in that mode.
    const auto mode = static_cast<LevelMode>(LocalStore::GetInt(PrefKey::GameType));
    PlayerData::RecordGlobalResult(mode, false);
    PlayerData::AddWinStreakUseProp(mode, 0);
    PlayerData::AddWinStreakRevive(mode, 0);
    PlayerData::AddLevelQuitTimes(mode);
    PlayerData::UpdateGameWinStreak(false);
    if (GameFlowUtil::IsCrownOpen(level, mode)) {
        // The stored and the shown crown level drop to 0 together, so the page has no difference
        // between them left to show.
        LocalStore::SetInt(PrefKey::CrownLv, 0);
        PlayerData::ShownCrownLv = 0;
    }
    // Losses touch the events only in the normal and round modes; other modes leave event progress
    // as it is.
    if (mode == LevelMode::Normal || mode == LevelMode::Round) MatchMgr::ResetEventsOnLoss(true);
    LocalStore::SetBool(PrefKey::IsInGame, false);
}

// ---- The queue ----

void MainHomePage::StartPopupQueue(engine::Coroutine routine) {
    // A second walk beside a running one would open its windows over the first one's.
    if (popupQueueRunning_) StopCoroutine(popupHandle_);
    // Cleared by hand, so the flag does not depend on when the stopped walk's guard is destroyed.
    // The new walk sets it again for itself.
    popupQueueRunning_ = false;
    popupHandle_ = StartCoroutine(std::move(routine));
}

engine::Coroutine MainHomePage::RestartPopupQueue() { co_await RunPopupQueue(); }

engine::Coroutine MainHomePage::RunPopupQueue() {
    // A guard object holds the running flag: its destructor clears it on every way out of the
    // coroutine, including an exception, so a failed walk does not leave the page marked as busy.
    struct Running {
        MainHomePage* page;
        explicit Running(MainHomePage* p) : page(p) { page->popupQueueRunning_ = true; }
        ~Running() { page->popupQueueRunning_ = false; }
    } running{this};

    {
        // Input is held only inside this block and given back when the hold is destroyed at its
        // end. The wait takes whole milliseconds, so half a second would be passed as 500.
        UIInputHold hold;
        co_await GameUtil::GetWaitForSeconds(static_cast<int>(PopupInputHoldSeconds * 1000));
    }
    // A year above 0 marks a finished challenge day. Its progress plays in place of the usual
    // arrivals, and the three date values are cleared afterwards, so a walk stopped during the
    // animation plays it again.
    if (LocalStore::GetInt(PrefKey::CompleteChallengeYear) > 0) {
        co_await PlayChallengeDayDone();
        for (PrefKey key : {PrefKey::CompleteChallengeYear, PrefKey::CompleteChallengeMonth, PrefKey::CompleteChallengeDay})
            LocalStore::SetInt(key, 0);
    } else {
        // The arrivals are awaited one by one, so their animations do not overlap, and the popup
        // steps are built only after them.
        co_await PlayBuildTicketArrival(IsSceneGuideRunning);
        co_await PlayCollectItemArrival();
        co_await CheckCollectRollover();
        co_await PlayEntryTokenFlights();
    }

    // Every builder runs before the first popup shows, so a request reflects the state at this
    // moment. Steps that depend on what an earlier window does must look again inside their
    // action, as the cup race and mission pursuit steps do.
    const List requests = BuildPopupRequests();
    // The events the builders started and the start popups they owe reach the disk together.
    LocalStore::Save();
    for (const PopupRequest& request : requests) {
        if (request.OnShow) {
            request.OnShow();
            // What the action marked (a flag, a time) must outlive a kill, or the popup comes again.
            LocalStore::Save();
        }
        co_await WaitForRequest(request);
        while (IsMainLoopPaused()) co_await engine::NextFrame();
        // The second wait covers a window of this request that is open once the main loop goes on
        // after a pause. Without it the next popup could open on top.
        co_await WaitForRequest(request);
        // This leaves the loop only: the entry hint and the scene guide below still get their
        // turn.
        if (request.StopAfter) break;
    }
    ShowEntryHint();
    TryStartSceneGuide();
}

engine::Coroutine MainHomePage::PlayChallengeDayDone() {
    // Without a main view there is no tab to switch to, so the animation is skipped and the caller
    // still clears the date.
    auto* main = UIMgr::GetInstance().GetView<MainView>(UIId::Main);
    if (!main) co_return;
    IMainPage* page = main->GetPage(ChallengeTab);
    {
        // Input is held just for the switch of tabs; the block ends before the progress plays.
        UIInputHold hold;
        main->SwitchTab(ChallengeTab, false);
    }
    // The cast gives null for a missing page or one of another kind, and then nothing plays.
    if (auto* challenge = dynamic_cast<IDailyChallengePage*>(page)) co_await challenge->PlayChallengeProgress();
}

void MainHomePage::ShowEntryHint() {
    struct Hint {
        engine::RectTransform* entry;
        engine::RectTransform* drop;
        const char* key;
    };
    int left = 0;
    std::optional<Hint> hint;
    // The events are asked in a fixed order and the first one close to its goal wins, so at most
    // one bubble shows. Each check fills left, which becomes the number in the hint.
    if (SkyRaceMgr::GetInstance().IsCloseToFinish(left))
        hint = Hint{GetSkyRaceRect(), GetSkyRaceDropPosRect(), TextKey("SkyRaceEntryHint")};
    else if (SpaceMissionMgr::GetInstance().IsCloseToTarget(left))
        hint = Hint{GetSpaceMissionRect(), GetSpaceMissionDropPosRect(), TextKey("SpaceMissionEntryHint")};
    else if (RacingMgr::GetInstance().IsCloseToTarget(left))
        hint = Hint{GetRacingRect(), GetRacingDropPosRect(), TextKey("RacingActivityEntryHint")};
    // If the chosen entry is not shown there is no hint at all; the events further down the chain
    // are not tried in its place.
    if (!hint || !EntryShown(hint->entry)) return;
    ShowEntryBubbleParam param;
    param.PosRect = hint->drop;
    param.Reverse = false;
    param.Key = hint->key;
    param.Param = engine::ValueList{engine::Value(left)};
    param.Offset = EntryHintOffset;
    UIMgr::GetInstance().Open(UIId::ShowEntryBubble,
                              {engine::Value::Payload(std::make_shared<const ShowEntryBubbleParam>(std::move(param)))});
}

// ---- The step builders ----

const std::vector<std::pair<const char*, MainHomePage::StepBuilder>>& MainHomePage::PopupSteps() {
    using P = MainHomePage;
// The macro makes the name and the method pointer from one word, so the name written to the log on
// a failure always belongs to the method that ran.
#define TRAYFALL_POPUP_STEP(Name) \
    { #Name, &P::Name }
    // The order of this table is the order in which popups show, and some steps rely on it. The
    // cup finish must come before the cup race, the season end before the season start, and the
    // join-team hint holds back whatever follows it.
    static const std::vector<std::pair<const char*, StepBuilder>> steps = {
        TRAYFALL_POPUP_STEP(AddSeasonProgressStep),    TRAYFALL_POPUP_STEP(AddWinStreakStep),
        TRAYFALL_POPUP_STEP(AddUpdateStep),            TRAYFALL_POPUP_STEP(AddGraduateFinishStep),
        TRAYFALL_POPUP_STEP(AddCupFinishStep),         TRAYFALL_POPUP_STEP(AddCupRaceStep),
        TRAYFALL_POPUP_STEP(AddSkyRaceStep),           TRAYFALL_POPUP_STEP(AddSpaceMissionStep),
        TRAYFALL_POPUP_STEP(AddRacingStep),            TRAYFALL_POPUP_STEP(AddTeamBattleFinishStep),
        TRAYFALL_POPUP_STEP(AddEmptyStep),             TRAYFALL_POPUP_STEP(AddLavaStep),
        TRAYFALL_POPUP_STEP(AddUnlockPropStep),        TRAYFALL_POPUP_STEP(AddRateStep),
        TRAYFALL_POPUP_STEP(AddSignStep),              TRAYFALL_POPUP_STEP(AddRemoveAdsStep),
        TRAYFALL_POPUP_STEP(AddWeekendGiftStep),       TRAYFALL_POPUP_STEP(AddPickOneDealStep),
        TRAYFALL_POPUP_STEP(AddFestivalGiftStep),      TRAYFALL_POPUP_STEP(AddFestivalActivityStep),
        TRAYFALL_POPUP_STEP(AddEndlessTreasureStep),   TRAYFALL_POPUP_STEP(AddLevelGiftStep),
        TRAYFALL_POPUP_STEP(AddSeasonEndStep),         TRAYFALL_POPUP_STEP(AddSeasonStartStep),
        TRAYFALL_POPUP_STEP(AddMissionPursuitStep),    TRAYFALL_POPUP_STEP(AddFestivalDealStep),
        TRAYFALL_POPUP_STEP(AddSceneCompleteStep),     TRAYFALL_POPUP_STEP(AddJoinTeamHintStep),
        TRAYFALL_POPUP_STEP(AddTeamBattleStartStep),   TRAYFALL_POPUP_STEP(AddTeamTreasureStartStep),
    };
#undef TRAYFALL_POPUP_STEP
    return steps;
}

std::vector<PopupRequest> MainHomePage::BuildPopupRequests() {
    List requests;
    for (const auto& [name, builder] : PopupSteps()) {
        // Each builder fills a list of its own. If it throws, its half-built requests are
        // discarded and the next builder goes on, so one broken event does not cost the player the
        // other popups. Changes it already made to the store or a manager remain.
        List added;
        try {
            (this->*builder)(added);
        } catch (...) {
            const CaughtError error = CaughtError::Current("game::MainHomePage");
            GameLog::LogErrorFormat("MainHomePage.{0} failed, {1}", name, error.Message);
            continue;
        }
        for (PopupRequest& request : added) requests.push_back(std::move(request));
    }
    return requests;
}

void MainHomePage::AddSeasonProgressStep(List& list) {
    // Opens the season window when the stage last shown lies behind the one reached: shown 3 and
    // reached 5 opens it, 5 and 5 does not. The step itself does not move the shown stage forward.
    if (LocalStore::GetInt(PrefKey::SeasonShowStage) < LocalStore::GetInt(PrefKey::SeasonStage))
        Add(list, UIId::Season, Opens(UIId::Season));
}

void MainHomePage::AddWinStreakStep(List& list) {
    WinStreakManager& streak = WinStreakManager::GetInstance();
    // An owed start window goes first and ends the step, so stage news waits for a later walk. The
    // same call drops the mark once the streak is over.
    if (OwedWhile(UIId::WinStreak, streak.IsActive() && !streak.IsFinished())) {
        AddStart(list, UIId::WinStreak, {true}, {});
        return;
    }
    if (streak.IsActive()) {
        const int last = LocalStore::GetInt(PrefKey::LastWinStreakStage);
        const int stage = LocalStore::GetInt(PrefKey::WinStreakStage);
        // Two changes are worth showing: a rise to a stage that has awards, such as from 2 to 3,
        // and a fall back to 0 from any higher stage. A rise to a stage without awards opens
        // nothing.
        if ((last < stage && streak.TryGetStageAwards(stage)) || (last >= stage && last > 0 && stage == 0)) {
            Add(list, UIId::WinStreak, Opens(UIId::WinStreak));
            return;
        }
        // An ended streak makes way in this visit for the one that is due now.
        streak.EndIfDone();
        if (streak.IsActive()) return;
    }
    streak.StartIfDue();
    if (streak.IsActive()) AddStart(list, UIId::WinStreak, {true}, {});
}

void MainHomePage::AddUpdateStep(List& list) {
    if (!Config(RemoteConfigKey::version, {"main_check_update"}).GetBool()) return;
    // The check reports through this variable whether the update is forced, and the window gets
    // that as its argument.
    bool forced = false;
    if (GameFlowUtil::CheckVersionUpdate(forced)) Add(list, UIId::Update, Opens(UIId::Update, {forced}));
}

void MainHomePage::AddGraduateFinishStep(List& list) {
    if (GraduateMgr::GetInstance().IsResultDue()) Add(list, UIId::GraduateFinish, Opens(UIId::GraduateFinish));
}

void MainHomePage::AddCupFinishStep(List& list) {
    CupRaceMgr& cup = CupRaceMgr::GetInstance();
    if (cup.IsActive() && cup.IsFinished()) Add(list, UIId::CupFinish, Opens(UIId::CupFinish), {UIId::Awards});
}

void MainHomePage::AddCupRaceStep(List& list) {
    CupRaceMgr& cup = CupRaceMgr::GetInstance();
    const Ids startExtra{UIId::Level, UIId::BuyLives, UIId::Shop, UIId::CrownLv, UIId::CupRaceStart};
    if (cup.IsActive() && cup.IsFinished()) {
        // The ended race is settled by its finish window earlier in this walk; the race due now
        // starts once that has happened, still in this visit.
        Add(list, UIId::CupRace, [] {
            // The manager is asked again because this runs later in the walk, after the finish
            // window. Nothing opens if the old cup is still active or no new one is due.
            CupRaceMgr& due = CupRaceMgr::GetInstance();
            if (due.IsActive()) return;
            due.StartIfDue();
            if (due.IsActive()) UIMgr::GetInstance().Open(UIId::CupRace, {});
        }, startExtra);
        return;
    }
    // Noted before StartIfDue, as afterwards a cup that has just begun looks the same as one that
    // was already running.
    const bool wasRunning = cup.IsActive();
    cup.StartIfDue();
    if (!cup.IsActive()) return;
    // A new cup, or one whose start popup is still owed, shows the start popup. For a cup already
    // introduced, the joining window opens if CupCnt is above 0 and the player has not tried to
    // join.
    if (!wasRunning || Owed(UIId::CupRace)) {
        AddStart(list, UIId::CupRace, {}, startExtra);
    } else if (LocalStore::GetInt(PrefKey::CupCnt) > 0 && !LocalStore::GetBool(PrefKey::HasTryJoinCupRace)) {
        Add(list, UIId::CupRaceStart, Opens(UIId::CupRaceStart),
            {UIId::CupRank, UIId::CupRace, UIId::Level, UIId::BuyLives, UIId::Shop, UIId::CrownLv, UIId::CupRaceStart});
    }
}

void MainHomePage::AddSkyRaceStep(List& list) {
    SkyRaceMgr& sky = SkyRaceMgr::GetInstance();
    // The race is asked for podium and awards only while active. The value matters just for a
    // joined race that still runs; AddRaceStep decides the other cases without it.
    const bool worth = sky.IsActive() && (sky.IsPodiumFull() || sky.CanClaimAwards());
    AddRaceStep(list, sky, worth, UIId::SkyRaceRank, {UIId::SkyRace, UIId::Awards}, UIId::SkyRace, {UIId::SkyRaceRank});
}

void MainHomePage::AddSpaceMissionStep(List& list) {
    SpaceMissionMgr& space = SpaceMissionMgr::GetInstance();
    const bool worth = space.IsActive() && (space.HasWinner() || space.CanClaimAwards());
    AddRaceStep(list, space, worth, UIId::SpaceMissionRank, {UIId::SpaceMIssionInfo, UIId::SpaceMission, UIId::Awards},
                UIId::SpaceMission, {UIId::SpaceMissionRank, UIId::SpaceMIssionInfo});
}

void MainHomePage::AddRacingStep(List& list) {
    RacingMgr& racing = RacingMgr::GetInstance();
    const bool worth = racing.IsActive() && (racing.IsDecided() || racing.CanClaimAwards());
    AddRaceStep(list, racing, worth, UIId::RacingRank, {UIId::RacingInfo, UIId::Racing, UIId::RacingAwards},
                UIId::Racing, {UIId::RacingRank, UIId::RacingInfo, UIId::RacingStart});
}

void MainHomePage::AddTeamBattleFinishStep(List& list) {
    TeamBattleMgr& battle = TeamBattleMgr::GetInstance();
    if (battle.IsActive() && battle.IsEnded())
        Add(list, UIId::TeamBattleFinish, Opens(UIId::TeamBattleFinish), {UIId::Awards});
}

// Adds no request; it merely fills a place in the table of steps.
void MainHomePage::AddEmptyStep(List& /*list*/) {}

void MainHomePage::AddLavaStep(List& list) {
    const std::optional<bool> state = LavaMgr::GetInstance().GetEntryState();
    // The popup needs a state that is present and false. No state at all and a state of true both
    // end the step, as does a popup already marked as shown.
    if (!state || *state || LocalStore::GetBool(PrefKey::LavaHasPopped)) return;
    Add(list, UIId::Lava, OpensThen(UIId::Lava, [] { LocalStore::SetBool(PrefKey::LavaHasPopped, true); }),
        {UIId::LavaStart, UIId::LavaActivity, UIId::LavaIntro});
}

void MainHomePage::AddUnlockPropStep(List& list) {
    const int level = CurLevel();
    // Adds the unlock popup for one prop and tells whether it did. The level must match exactly,
    // so a player already past the unlock level is not offered it, and a prop without a flag of
    // its own is skipped.
    auto offer = [&](PropType kind, int unlockLevel) {
        const PrefKey flag = GameFlowUtil::GetUnlockPrefKey(kind);
        if (level != unlockLevel || flag == PrefKey::None || LocalStore::GetBool(flag)) return false;
        Add(list, UIId::UnlockProp,
            OpensThen(UIId::UnlockProp, [flag] { LocalStore::SetBool(flag, true); }, {kind, UnlockPropGift, false}));
        return true;
    };
    // The kinds and their unlock levels are parallel arrays read with one index, so they must be
    // kept in the same order and length. The first offer that succeeds ends the step, which gives
    // at most one unlock popup a walk.
    for (std::size_t i = 0; i < GameConst::PrePropKinds.size(); ++i)
        if (offer(GameConst::PrePropKinds[i], GameConst::PrePropUnlockLevels[i])) return;
    for (std::size_t i = 0; i < GameConst::PropUnlockKinds.size(); ++i)
        if (offer(GameConst::PropUnlockKinds[i], GameConst::PropUnlockLevels[i])) return;
}

void MainHomePage::AddRateStep(List& list) {
    const int level = CurLevel();
    // Asks only when the level has risen since LevelBefore, so coming home without a win does not
    // bring the question up again at the same level.
    if (LocalStore::GetBool(PrefKey::HasRate) || PlayerData::LevelBefore >= level) return;
    // If the first level were 20 and the step 10, the popup would be due at 20, 30, 40 and so on.
    // The first comparison is needed because the remainder is also 0 at level 10.
    if (level >= RateFirstLevel && (level - RateFirstLevel) % RateLevelStep == 0) Add(list, UIId::Rate, Opens(UIId::Rate));
}

void MainHomePage::AddSignStep(List& list) {
    // The first call merely arms the step, so the sign popup is due at the second walk at the
    // earliest.
    if (!PlayerData::SignStepArmed) {
        PlayerData::SignStepArmed = true;
        return;
    }
    // Once a game day: the daily reset clears the mark with the day's claim.
    if (CurLevel() >= Config(RemoteConfigKey::gift, {"sign", "lv"}).GetInt() && !LocalStore::GetBool(PrefKey::HasSigned) &&
        !LocalStore::GetBool(PrefKey::SignHasPopped))
        Add(list, UIId::Sign, OpensThen(UIId::Sign, [] { LocalStore::SetBool(PrefKey::SignHasPopped, true); }));
}

void MainHomePage::AddRemoveAdsStep(List& list) {
    if (CurLevel() < Config(RemoteConfigKey::gift, {"pop_remove_ads", "lv"}).GetInt()) return;
    if (SDKInterface::GetInstance().IsAdsRemoved()) return;
    if (!Config(RemoteConfigKey::misc_config, {"enable_pop_endless_treasure"}).GetBool()) return;
    // The first popup and the later ones have separate thresholds. Showing it sets the
    // interstitial count back to 0, so the next one counts from there.
    const int needed = PlayerData::RemoveAdsPopped ? RemoveAdsNextInterstitials : RemoveAdsFirstInterstitials;
    if (PlayerData::InterstitialsSinceRemoveAds < needed) return;
    Add(list, UIId::RemoveAds, OpensThen(UIId::RemoveAds, [] {
            PlayerData::RemoveAdsPopped = true;
            PlayerData::InterstitialsSinceRemoveAds = 0;
        }));
}

void MainHomePage::AddWeekendGiftStep(List& list) {
    if (PlayerData::WeekendGiftPopCount != 0 || !WeekendGiftManager::GetInstance().GetCurrentGift()) return;
    Add(list, UIId::WeekendGift, OpensThen(UIId::WeekendGift, [] { ++PlayerData::WeekendGiftPopCount; }));
}

void MainHomePage::AddPickOneDealStep(List& list) {
    PickOneDealMgr& deal = PickOneDealMgr::GetInstance();
    // An ended sale is closed before a new one is looked for, so the change can happen in one
    // visit. Both calls stand before the popup test and run even when no popup is due.
    deal.EndIfOver();
    deal.StartIfDue();
    if (PlayerData::PickOneDealPopCount != 0 || !deal.IsOnSale()) return;
    Add(list, UIId::ChristmasGift, OpensThen(UIId::ChristmasGift, [] { ++PlayerData::PickOneDealPopCount; }));
}

void MainHomePage::AddFestivalGiftStep(List& list) {
    if (PlayerData::FestivalGiftPopCount != 0 || !FestivalGiftMgr::GetInstance().IsGiftOnSale()) return;
    // The time of the last popup is kept in the store, so the gap between two of them also holds
    // across restarts of the game.
    if ((GameUtil::GetNow() - LocalStore::GetDateTime(PrefKey::ChristmasGiftPopTime)).TotalMinutes() < FestivalGiftPopMinutes)
        return;
    Add(list, UIId::FestvalGift, OpensThen(UIId::FestvalGift, [] {
            ++PlayerData::FestivalGiftPopCount;
            LocalStore::SetDateTime(PrefKey::ChristmasGiftPopTime, GameUtil::GetNow());
        }));
}

void MainHomePage::AddFestivalActivityStep(List& list) {
    if (!FestivalGiftMgr::GetInstance().IsActive() || LocalStore::GetBool(PrefKey::HasPopChristmasGift)) return;
    // A player who never paid gets the popup straight away. One who did gets it only when the last
    // payment is at least ChristmasGiftPayDays old.
    const bool neverPaid = LocalStore::GetFloat(PrefKey::TotalPay) == 0;
    if (!neverPaid &&
        (GameUtil::GetNow() - LocalStore::GetDateTime(PrefKey::PayTime)).TotalDays() < ChristmasGiftPayDays)
        return;
    Add(list, UIId::ChristmasGift, OpensThen(UIId::ChristmasGift, [] {
            // The flag is set before the event goes out, so listeners that read it already see the
            // new value.
            LocalStore::SetBool(PrefKey::HasPopChristmasGift, true);
            ZEventSystem::Dispatch(ZEventType::OnRefreshChristmasGift, {});
        }));
}

void MainHomePage::AddEndlessTreasureStep(List& list) {
    EndlessTreasureMgr& endless = EndlessTreasureMgr::GetInstance();
    const bool alreadyThisRun = PlayerData::EndlessPoppedThisSession;
    if (!endless.IsActive()) {
        // With no event running the session counts as already popped. An event that starts later
        // in this run is then offered only if HasPopEndless is not set.
        PlayerData::EndlessPoppedThisSession = true;
        return;
    }
    const bool newWeek = !LocalStore::GetBool(PrefKey::HasPopEndless);
    const bool stagesLeft = LocalStore::GetInt(PrefKey::EndlessTreasureStage) < endless.GetStageCount();
    // A new week shows the window regardless of the session and the stages. Otherwise it comes
    // once a session and only with stages left: with 5 stages, stage 4 still shows it and stage 5
    // does not.
    if (!newWeek && (alreadyThisRun || !stagesLeft)) return;
    const UIId window = endless.GetWeekWindowId();
    // Marked when shown: a walk cut short before it leaves it for the next one.
    Add(list, window, OpensThen(window, [newWeek] {
            PlayerData::EndlessPoppedThisSession = true;
            if (newWeek) LocalStore::SetBool(PrefKey::HasPopEndless, true);
        }));
}

void MainHomePage::AddLevelGiftStep(List& list) {
    if (!PlayerData::HasClaimableLevelGift()) return;
    const int level = CurLevel();
    for (const LevelGiftData& row : GameConst::LevelGifts()) {
        const int giftLevel = row.Level;
        // Only the gift for exactly the current level qualifies, and only until it is marked as
        // popped. The return further down limits the step to one gift.
        if (giftLevel != level || PlayerData::IsLevelGiftPopped(giftLevel)) continue;
        Add(list, UIId::LevelGift,
            OpensThen(UIId::LevelGift, [giftLevel] { PlayerData::SetLevelGiftPopped(giftLevel); }, {true}));
        return;
    }
}

void MainHomePage::AddSeasonEndStep(List& list) {
    SeasonPassMgr& season = SeasonPassMgr::GetInstance();
    // With no season active one may start here, without a popup from this step. The season start
    // step comes next in the table and picks up the new season in the same walk.
    if (!season.IsSeasonActive()) {
        season.TryStartSeason();
        return;
    }
    std::optional<std::vector<PropConfig>> closed = season.CloseSeason();
    if (!closed || closed->empty()) return;
    std::vector<PropConfig> awards = std::move(*closed);
    // The awards are credited while the list is built, before either window opens, so a walk cut
    // short does not cost the player anything. The list is moved into the shared payload only
    // after this loop.
    for (const PropConfig& award : awards) PlayerData::AddPropConfig(award, RewardReason::Season);
    Add(list, UIId::SeasonEnd, Opens(UIId::SeasonEnd));
    auto shared = std::make_shared<const std::vector<PropConfig>>(std::move(awards));
    Add(list, UIId::Awards,
        Opens(UIId::Awards, {engine::Value::Payload(shared), std::string(TextKey("SeasonLegacyTittle")),
                             std::string(TextKey("SeasonLegacyDesc"))}));
}

void MainHomePage::AddSeasonStartStep(List& list) {
    if (!SeasonPassMgr::GetInstance().IsSeasonActive() || LocalStore::GetBool(PrefKey::SeasonPopState)) return;
    // A returning player sees the season's start window first and then the season window; a
    // newcomer gets only the second. Showing the season window makes the newcomer a returning
    // player for later seasons.
    if (LocalStore::GetBool(PrefKey::SeasonOldUser))
        Add(list, UIId::SeasonStart,
            OpensThen(UIId::SeasonStart, [] { LocalStore::SetBool(PrefKey::SeasonPopState, true); }));
    Add(list, UIId::Season, OpensThen(UIId::Season, [] {
            LocalStore::SetBool(PrefKey::SeasonPopState, true);
            LocalStore::SetBool(PrefKey::SeasonOldUser, true);
        }));
}

void MainHomePage::AddMissionPursuitStep(List& list) {
    // The request is added on every walk, and whether a window opens is decided when its turn
    // comes, because the state is closed, started and read inside the action.
    Add(list, UIId::MissionPursuit, [] {
        MissionPursuitMgr& pursuit = MissionPursuitMgr::GetInstance();
        bool justStarted = false;
        bool show = false;
        if (pursuit.IsActive()) {
            pursuit.CloseIfDone(false);
            // Still active after CloseIfDone but ended means that there is a result left for the
            // player to see.
            show = pursuit.IsActive() && pursuit.IsEnded();
        }
        // A closed event makes way in this visit for the one that is due now.
        if (!pursuit.IsActive()) {
            pursuit.TryStart();
            justStarted = show = pursuit.IsActive();
        }
        // The first showing is marked in the store. After that the window opens only for an event
        // that has ended or has just started.
        if (pursuit.IsActive() && !LocalStore::GetBool(PrefKey::MissionPersuitHasPoped)) {
            LocalStore::SetBool(PrefKey::MissionPersuitHasPoped, true);
            UIMgr::GetInstance().Open(UIId::MissionPursuit, {justStarted});
        } else if (show) {
            UIMgr::GetInstance().Open(UIId::MissionPursuit, {justStarted});
        }
    });
}

void MainHomePage::AddFestivalDealStep(List& list) {
    PickOneDealMgr& deal = PickOneDealMgr::GetInstance();
    if (PlayerData::FestivalDealPopped || !deal.IsActive()) return;
    // The deal depends on the total paid so far; if none fits that amount, there is no popup.
    if (!deal.GetFestivalDealByPay(LocalStore::GetFloat(PrefKey::TotalPay))) return;
    Add(list, UIId::FestvalDeal, OpensThen(UIId::FestvalDeal, [] { PlayerData::FestivalDealPopped = true; }),
        {UIId::Awards});
}

void MainHomePage::AddSceneCompleteStep(List& list) {
    const MissionStatusManager& scenes = MissionStatusManager::GetInstance();
    // The window comes back on each walk until the prize of the completed scene has been taken,
    // since the step keeps no mark of its own.
    if (scenes.IsSceneComplete(scenes.CurSceneName()) && scenes.HasGetPrize() == 0)
        Add(list, UIId::SceneComplete, Opens(UIId::SceneComplete), {UIId::Awards});
}

void MainHomePage::AddJoinTeamHintStep(List& list) {
    if (LocalStore::GetBool(PrefKey::UnlockTeam)) return;
    if (CurLevel() < Config(RemoteConfigKey::misc_config, {"team_open_lv"}).GetInt()) return;
    // The last argument ends the walk after this window. Start popups of team events begun in the
    // same walk stay owed and come with a later one.
    Add(list, UIId::JoinTeamHint, OpensThen(UIId::JoinTeamHint, [] {
            LocalStore::SetBool(PrefKey::UnlockTeam, true);
            ZEventSystem::Dispatch(ZEventType::OnTeamStateChange, {});
        }),
        {}, true);
}

void MainHomePage::AddTeamBattleStartStep(List& list) {
    TeamBattleMgr& battle = TeamBattleMgr::GetInstance();
    const bool wasRunning = battle.IsActive();
    battle.TryStartTeamBattle();
    // Worked out on its own line and not inside the condition below, where a short-circuit could
    // skip the call and leave the mark of an ended battle in the store.
    const bool owed = OwedWhile(UIId::TeamBattle, battle.IsActive() && !battle.IsEnded());
    if (battle.IsActive() && (!wasRunning || owed))
        AddStart(list, UIId::TeamBattle, {}, {UIId::Level, UIId::BuyLives, UIId::Shop, UIId::CrownLv});
}

void MainHomePage::AddTeamTreasureStartStep(List& list) {
    TeamTreasureMgr& treasure = TeamTreasureMgr::GetInstance();
    // Read before the attempt to start, so a treasure begun by this very call is recognised as new
    // and gets its start window. One that was already running shows it only while it is still
    // owed.
    const bool wasRunning = treasure.IsActive();
    treasure.TryStartTeamTreasure();
    const bool owed = OwedWhile(UIId::TeamTreasure, treasure.IsActive() && !treasure.IsEnded());
    if (treasure.IsActive() && (!wasRunning || owed))
        AddStart(list, UIId::TeamTreasure, {}, {UIId::Level, UIId::BuyLives, UIId::Shop, UIId::CrownLv});
}

}  // namespace game
