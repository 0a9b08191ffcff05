// The home tab's entries: each decides from its feature's manager whether it shows and sets its
// marks on every refresh, writes its countdown once a second through the manager, and opens its
// window on a tap after the click feedback.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/CaughtError.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/TextKey.h"
#include "game/core/ZEventSystem.h"
#include "game/data/GameConst.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/meta/CupRaceMgr.h"
#include "game/meta/EndlessTreasureMgr.h"
#include "game/meta/FestivalGiftMgr.h"
#include "game/meta/LavaMgr.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/meta/PickOneDealMgr.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/meta/TeamTreasureMgr.h"
#include "game/meta/WeekendGiftManager.h"
#include "game/meta/WinStreakManager.h"
#include "game/services/AdRewardReason.h"
#include "game/services/BackendSession.h"
#include "game/services/SDKInterface.h"
#include "game/ui/PopParam.h"
#include "game/ui/UIMgr.h"
#include "game/ui/windows/ShopWindowViews.h"
#include "game/views/home/MainHomePage.h"

namespace game {

namespace {

// Nothing is cached here: each call reads the config anew, so a changed value takes effect at the
// next refresh of the entry that asks for it.
int ConfigInt(RemoteConfigKey section, const std::vector<std::string_view>& path) {
    return RemoteConfigMgr::GetInstance().GetValue(section, path).GetInt();
}

// Read from the store on each call. The level gates below compare with >=, so an entry with a gate
// of 10 already shows at level 10.
int CurLevel() { return LocalStore::GetInt(PrefKey::CurLevel); }

void SetFinishedText(engine::RichText* label) { LocalizationMgr::SetLocalizedText(label, "ActivityFinishDesc"); }

// "{discount}%\n{the localized 'off'}", with the English line spacing.
void SetDiscountText(engine::RichText* label, int discount) {
    // The callers pass a getter's result straight in, so a missing label has to end here.
    if (!label) return;
    // The spacing is written for both cases, so a label once tightened for English gets its normal
    // 1.0 back in another language.
    label->SetLineSpacing(LocalizationMgr::IsEnglish() ? 0.8f : 1.0f);
    // A discount of 20 gives "20%" on the first line and the localized word on the second.
    LocalizationMgr::SetText(
        label, FormatComposite("{0}%\n{1}", discount, LocalizationMgr::GetText("ProductDiscountOffDesc")), false, true);
}

// An event entry's countdown while it runs, else its finished text.
template <class Mgr>
void TickRace(Mgr& mgr, engine::RichText* label) {
    // A race that isn't active takes the else branch as well, so its label gets the finished text
    // and not a stale countdown. Any manager used here must offer IsActive, IsFinished and
    // ShowRemainingTime.
    if (mgr.IsActive() && !mgr.IsFinished())
        mgr.ShowRemainingTime(label);
    else
        SetFinishedText(label);
}

// The race helpers work on game objects while some getters return components. This converts them
// and passes a missing part on as null, where calling gameObject() on it would crash.
engine::GameObject* ObjectOf(engine::Component* part) { return part ? part->gameObject() : nullptr; }

// A race's place badge: shown with the place while the player has one.
void ShowPlace(engine::GameObject* badge, engine::RichText* label, int place) {
    // A place of 0 or less means there is none. The label is still written then, but with its
    // badge hidden, and the next place overwrites it.
    ShowNode(badge, place > 0);
    if (label) label->SetText(std::to_string(place));
}

// A race's result hint, and its claim look in place of the plain one while its awards wait.
template <class Mgr>
void ShowRaceHint(Mgr& mgr, engine::GameObject* hint, std::initializer_list<engine::GameObject*> claimLook,
                  std::initializer_list<engine::GameObject*> plainLook) {
    // The hint and the claim look are separate answers from the manager: a result can be waiting
    // to be seen with no award to claim.
    ShowNode(hint, mgr.HasResultToShow());
    // Asked once, so both lists switch on the same answer and the claim look and the plain look
    // can't show together.
    const bool claim = mgr.CanClaimAwards();
    for (engine::GameObject* node : claimLook) ShowNode(node, claim);
    for (engine::GameObject* node : plainLook) ShowNode(node, !claim);
}

}  // namespace

// Maps progress onto the visible part of the bar: 0 gives 0.08, 0.5 gives 0.505 and 1 gives 0.93.
// The input isn't clamped, so it is expected to lie within 0 to 1.
float MainHomePage::SeasonBarFill(float progress) { return progress * 0.85f + 0.08f; }

// An open event at stage 0 already fills 0.13 and at stage LavaStages 0.90; a closed one shows an
// empty bar. The cast comes before the division, which would otherwise drop the fraction and leave
// the bar at 0.13 for every stage below the last.
float MainHomePage::LavaBarFill(int stage, bool open) {
    return open ? static_cast<float>(stage) / LavaStages * 0.77f + 0.13f : 0.0f;
}

// A missing entry counts as not shown, so it can't hold back the sign. The answer is the state
// left by the last refresh, which is why callers depend on the order of the steps.
bool MainHomePage::EntryShown(engine::RectTransform* entry) const { return entry && entry->gameObject()->ActiveSelf(); }

// Called from click lambdas that hold no page, so it must not come to need any page state.
void MainHomePage::OpenFromEntry(UIId id) {
    GameUtil::PlayClickFeedback();
    UIMgr::GetInstance().Open(id, {});
}

// The argument is a localization key and not finished text, because Translate is set. The page
// shows nothing itself: the message goes out as an OnMainPop event with the parameters as its
// payload.
void MainHomePage::ShowPopText(const char* key) {
    auto pop = std::make_shared<PopParam>();
    pop->Content = key;
    pop->Translate = true;
    ZEventSystem::Dispatch(ZEventType::OnMainPop, {engine::Value::Payload<PopParam>(pop)});
}

// Keeps one entry's failure from stopping the rest: the exception is logged under the step's name,
// the entry is hidden and the caller goes on. No Tick step shows the entry again by itself; that
// takes its next successful Refresh step.
void MainHomePage::Guarded(const char* what, engine::RectTransform* entry, void (MainHomePage::*refresh)()) {
    try {
        (this->*refresh)();
    } catch (...) {
        // A catch-all handler has no exception object, so the message has to be taken from the
        // current exception, and that exists only inside this block.
        const CaughtError error = CaughtError::Current("game::MainHomePage");
        GameLog::LogErrorFormat("MainHomePage.{0} failed, {1}", what, error.Message);
        ShowNode(entry, false);
    }
}

// ---- Refresh order ----

#define TRAYFALL_ENTRY_STEP(Entry, Refresh) \
    EntryStep { #Refresh, &MainHomePage::Get##Entry, &MainHomePage::Refresh }

// Runs the steps in table order and looks up each entry's node at that moment. The tables hold
// member pointers and no nodes, so one static table serves any page instance. A step without an
// entry passes null, and its failure has no entry to hide.
void MainHomePage::Run(const std::vector<EntryStep>& steps) {
    for (const EntryStep& step : steps) Guarded(step.name, step.entry ? (this->*step.entry)() : nullptr, step.refresh);
}

// The Tick steps mixed in fill the labels at once, without waiting for the next second. Team
// battle and team treasure tick before their entry step on purpose: the tick may settle an ended
// event, and the entry step then reads the state this left. A tick that fails hides its entry, but
// a later Refresh step for the same entry can show it again.
void MainHomePage::RefreshEntries() {
    // The sign gives way to lava and win streak: it reads their visibility, so it comes after them.
    static const std::vector<EntryStep> steps = {
        TRAYFALL_ENTRY_STEP(LevelChestPosRect, RefreshLevelChest),
        TRAYFALL_ENTRY_STEP(NoAdsRect, RefreshRemoveAdsEntry),
        TRAYFALL_ENTRY_STEP(VideoCoinRect, RefreshVideoCoinEntry),
        TRAYFALL_ENTRY_STEP(EndlessTreasureRect, RefreshEndlessTreasureEntry),
        TRAYFALL_ENTRY_STEP(CupRaceRect, RefreshCupRaceEntry),
        TRAYFALL_ENTRY_STEP(WinStreakRect, RefreshWinStreakEntry),
        TRAYFALL_ENTRY_STEP(EndlessTreasureRect, TickEndlessTreasure),
        TRAYFALL_ENTRY_STEP(CupRaceRect, TickCupRace),
        TRAYFALL_ENTRY_STEP(WinStreakRect, TickWinStreak),
        TRAYFALL_ENTRY_STEP(TeamBattleRect, TickTeamBattle),
        TRAYFALL_ENTRY_STEP(TeamTreasureRect, TickTeamTreasure),
        TRAYFALL_ENTRY_STEP(SeasonRect, TickSeason),
        TRAYFALL_ENTRY_STEP(TeamBattleRect, RefreshTeamBattleEntry),
        TRAYFALL_ENTRY_STEP(TeamTreasureRect, RefreshTeamTreasureEntry),
        TRAYFALL_ENTRY_STEP(SkyRaceRect, RefreshSkyRaceEntry),
        TRAYFALL_ENTRY_STEP(SpaceMissionRect, RefreshSpaceMissionEntry),
        TRAYFALL_ENTRY_STEP(WheelRect, RefreshWheelEntry),
        TRAYFALL_ENTRY_STEP(LevelGiftRect, RefreshLevelGiftEntry),
        TRAYFALL_ENTRY_STEP(SeasonRect, RefreshSeasonEntry),
        TRAYFALL_ENTRY_STEP(WeekEndGiftRect, RefreshWeekendGiftEntry),
        TRAYFALL_ENTRY_STEP(LavaRect, RefreshLavaEntry),
        TRAYFALL_ENTRY_STEP(FestvalGiftRect, RefreshFestivalGiftEntry),
        TRAYFALL_ENTRY_STEP(ChristmasGiftRect, RefreshPickOneEntry),
        {"RefreshFestivalMarks", nullptr, &MainHomePage::RefreshFestivalMarks},
        TRAYFALL_ENTRY_STEP(SignRect, RefreshSignEntry),
        TRAYFALL_ENTRY_STEP(RacingRect, RefreshRacingEntry),
        TRAYFALL_ENTRY_STEP(MissionPursuitRect, RefreshMissionPursuitEntry),
        TRAYFALL_ENTRY_STEP(FestvalDealRect, RefreshFestivalDealEntry),
    };
    Run(steps);
}

// These steps run whether or not their entry is visible, so each Tick method must cope with an
// inactive feature. The wheel is among them because its waiting time can run out, or a video
// become ready, between two refreshes.
void MainHomePage::RefreshEntryCountdowns() {
    static const std::vector<EntryStep> steps = {
        TRAYFALL_ENTRY_STEP(EndlessTreasureRect, TickEndlessTreasure),
        TRAYFALL_ENTRY_STEP(CupRaceRect, TickCupRace),
        TRAYFALL_ENTRY_STEP(WinStreakRect, TickWinStreak),
        TRAYFALL_ENTRY_STEP(TeamBattleRect, TickTeamBattle),
        TRAYFALL_ENTRY_STEP(TeamTreasureRect, TickTeamTreasure),
        TRAYFALL_ENTRY_STEP(SeasonRect, TickSeason),
        TRAYFALL_ENTRY_STEP(SkyRaceRect, TickSkyRace),
        TRAYFALL_ENTRY_STEP(SpaceMissionRect, TickSpaceMission),
        TRAYFALL_ENTRY_STEP(RacingRect, TickRacing),
        TRAYFALL_ENTRY_STEP(WheelRect, TickWheel),
        TRAYFALL_ENTRY_STEP(WeekEndGiftRect, TickWeekendGift),
        TRAYFALL_ENTRY_STEP(LavaRect, TickLava),
        TRAYFALL_ENTRY_STEP(FestvalGiftRect, TickFestivalGift),
        TRAYFALL_ENTRY_STEP(ChristmasGiftRect, TickPickOne),
        TRAYFALL_ENTRY_STEP(MissionPursuitRect, TickMissionPursuit),
        TRAYFALL_ENTRY_STEP(FestvalDealRect, TickFestivalDeal),
    };
    Run(steps);
}

// Maps each event to the steps that redraw what it changed, in order; the sign comes last in its
// rows because it reads the visibility set just before it. Rows with a false flag redraw only a
// rank, a hint or the festival marks, and none of their steps decides whether an entry shows. The
// table is static, so the returned reference stays valid.
const std::vector<MainHomePage::EntryEvent>& MainHomePage::EntryEvents() {
    using E = ZEventType;
    // Lava and win streak take the sign along.
    static const std::vector<EntryEvent> events = {
        {E::OnPaySuccess, {TRAYFALL_ENTRY_STEP(NoAdsRect, RefreshRemoveAdsEntry), TRAYFALL_ENTRY_STEP(VideoCoinRect, RefreshVideoCoinEntry)}, true},
        {E::OnRefreshSign, {TRAYFALL_ENTRY_STEP(SignRect, RefreshSignEntry)}, true},
        {E::OnRefreshVideoCoin, {TRAYFALL_ENTRY_STEP(VideoCoinRect, RefreshVideoCoinEntry)}, true},
        {E::OnRefreshEndlessTreasure, {TRAYFALL_ENTRY_STEP(EndlessTreasureRect, RefreshEndlessTreasureEntry)}, true},
        {E::OnRefreshSeason, {TRAYFALL_ENTRY_STEP(SeasonRect, RefreshSeasonEntry)}, true},
        {E::OnRefreshWeekEndGift, {TRAYFALL_ENTRY_STEP(WeekEndGiftRect, RefreshWeekendGiftEntry), TRAYFALL_ENTRY_STEP(WeekEndGiftRect, RefreshWeekendGiftDiscount)}, true},
        {E::OnRefreshCup, {TRAYFALL_ENTRY_STEP(CupRaceRect, RefreshCupRaceEntry)}, true},
        {E::OnRefreshWinStreak, {TRAYFALL_ENTRY_STEP(WinStreakRect, RefreshWinStreakEntry), TRAYFALL_ENTRY_STEP(SignRect, RefreshSignEntry)}, true},
        {E::OnRefreshTeamBattle, {TRAYFALL_ENTRY_STEP(TeamBattleRect, RefreshTeamBattleEntry)}, true},
        {E::OnRefreshTeamTreasure, {TRAYFALL_ENTRY_STEP(TeamTreasureRect, RefreshTeamTreasureEntry)}, true},
        {E::OnRefreshSkyRace, {TRAYFALL_ENTRY_STEP(SkyRaceRect, RefreshSkyRaceEntry)}, true},
        {E::OnRefreshSkyRaceRank, {TRAYFALL_ENTRY_STEP(SkyRaceRect, RefreshSkyRaceRank)}, false},
        {E::OnRefreshSkyRaceHint, {TRAYFALL_ENTRY_STEP(SkyRaceRect, RefreshSkyRaceHint)}, false},
        {E::OnRefreshSpaceMission, {TRAYFALL_ENTRY_STEP(SpaceMissionRect, RefreshSpaceMissionEntry)}, true},
        {E::OnRefreshSpaceMissionRank, {TRAYFALL_ENTRY_STEP(SpaceMissionRect, RefreshSpaceMissionRank)}, false},
        {E::OnRefreshSpaceMissionHint, {TRAYFALL_ENTRY_STEP(SpaceMissionRect, RefreshSpaceMissionHint)}, false},
        {E::OnRefreshRacing, {TRAYFALL_ENTRY_STEP(RacingRect, RefreshRacingEntry)}, true},
        {E::OnRefreshRacingRank, {TRAYFALL_ENTRY_STEP(RacingRect, RefreshRacingRank)}, false},
        {E::OnRefreshRacingHint, {TRAYFALL_ENTRY_STEP(RacingRect, RefreshRacingHint)}, false},
        {E::OnRefreshMissionPursuit, {TRAYFALL_ENTRY_STEP(MissionPursuitRect, RefreshMissionPursuitEntry)}, true},
        {E::OnRefreshMissionPursuitHint, {TRAYFALL_ENTRY_STEP(MissionPursuitRect, RefreshMissionPursuitHint)}, false},
        {E::OnRefreshLava, {TRAYFALL_ENTRY_STEP(LavaRect, RefreshLavaEntry), TRAYFALL_ENTRY_STEP(SignRect, RefreshSignEntry)}, true},
        {E::OnFestvalActivityStateChange, {{"RefreshFestivalMarks", nullptr, &MainHomePage::RefreshFestivalMarks}}, false},
        {E::OnRefreshFestvalGift, {TRAYFALL_ENTRY_STEP(FestvalGiftRect, RefreshFestivalGiftEntry)}, true},
        {E::OnPickOneActivityStateChange, {TRAYFALL_ENTRY_STEP(ChristmasGiftRect, RefreshPickOneEntry)}, true},
        {E::OnRefreshFestvalDeal, {TRAYFALL_ENTRY_STEP(FestvalDealRect, RefreshFestivalDealEntry)}, true},
    };
    return events;
}

#undef TRAYFALL_ENTRY_STEP

// ---- Level chest, sign, remove ads, video coins, level gift ----

void MainHomePage::RefreshLevelChest() {
    // The chest has no level gate. Showing it on each refresh also brings it back after Guarded
    // has hidden it.
    ShowNode(GetLevelChestPosRect(), true);
    int done = 0, need = 0;
    PlayerData::GetLevelChestProgress(done, need);
    // 3 of 10 fills 0.3, and 12 of 10 is clamped to a full bar. With a need of 0 the division is
    // skipped and the bar is full, which agrees with the claim button below, since 0 >= 0.
    if (engine::Image* bar = GetLevelChestPro())
        bar->SetFillAmount(need > 0 ? std::clamp(static_cast<float>(done) / static_cast<float>(need), 0.0f, 1.0f)
                                    : 1.0f);
    engine::RichText* progress = GetLevelChestProTmpu();
    if (progress) progress->SetText(FormatComposite("{0}/{1}", done, need));
    // The text and the claim button exclude each other: 9 of 10 shows the text, 10 of 10 the
    // button.
    ShowNode(progress, done < need);
    ShowNode(GetLevelChestClaimBtn(), done >= need);
}

// Serves both the chest and its claim button, so the progress is worked out again here and not
// inferred from which node was tapped.
void MainHomePage::OnLevelChestClick() {
    GameUtil::PlayClickFeedback();
    // Read once, before the claim is stored, so the local store and the backend receive the same
    // level even if storing it moves the next one on.
    const int next = PlayerData::GetNextLevelChestLevel();
    int done = 0, need = 0;
    PlayerData::GetLevelChestProgress(done, need);
    // A chest that isn't full only opens its window; nothing is claimed or saved.
    if (done < need) {
        UIMgr::GetInstance().Open(UIId::LevelChest, {});
        return;
    }
    // From here on the chest counts as claimed: the box window opens, then the level is written
    // locally and sent to the backend.
    UIMgr::GetInstance().Open(UIId::OpenBox, {OpenBoxKind::Level});
    LocalStore::SetInt(PrefKey::LvChestClaimLv, next);
    BackendSession::GetInstance().SaveData({IntDataField{"LvChestClaim", next}});
    // Comes after the claim is stored, so the bar and button are drawn from progress read after
    // it.
    RefreshLevelChest();
}

// Reads the lava and win streak nodes and not their managers, so both entries must have been
// refreshed first.
void MainHomePage::RefreshSignEntry() {
    const bool signed_ = LocalStore::GetBool(PrefKey::HasSigned);
    // All four conditions must hold: the level is reached, neither lava nor win streak is showing,
    // and the player hasn't signed.
    const bool shown = CurLevel() >= ConfigInt(RemoteConfigKey::gift, {"sign", "lv"}) && !EntryShown(GetLavaRect()) &&
                       !EntryShown(GetWinStreakRect()) && !signed_;
    ShowNode(GetSignRect(), shown);
    // Depends on the signed flag alone. The entry shows only while unsigned, so whenever it is
    // visible its claim button is on too.
    ShowNode(GetSignClaimBtn(), !signed_);
}

void MainHomePage::RefreshRemoveAdsEntry() {
    // OnPaySuccess runs this again, so the entry goes as soon as a purchase has removed the ads.
    ShowNode(GetNoAdsRect(), CurLevel() >= ConfigInt(RemoteConfigKey::gift, {"pop_remove_ads", "lv"}) &&
                                 !SDKInterface::GetInstance().IsAdsRemoved());
}

void MainHomePage::RefreshVideoCoinEntry() {
    // Any payment above 0 selects the "pay" branch of the config, so paying and free players can
    // have different level gates. The view points at string literals, which outlive the call.
    const std::string_view segment = LocalStore::GetFloat(PrefKey::TotalPay) > 0 ? "pay" : "free";
    const int stage = LocalStore::GetInt(PrefKey::VideoCoinStage);
    // A video has to be ready only for stage 0; once the player is past it, the entry stays even
    // with no video loaded. It disappears when the stage reaches the number of stages, so with 5
    // stages it shows for 0 to 4.
    const bool shown = CurLevel() >= ConfigInt(RemoteConfigKey::ads_video, {segment, "video_coin", "lv"}) &&
                       stage < static_cast<int>(GameConst::VideoCoinStages.size()) &&
                       (stage > 0 || SDKInterface::GetInstance().IsVideoReady(AdRewardReason::video_coin));
    ShowNode(GetVideoCoinRect(), shown);
}

void MainHomePage::RefreshLevelGiftEntry() { ShowNode(GetLevelGiftRect(), PlayerData::HasClaimableLevelGift()); }

// ---- Endless treasure, cup race, win streak ----

void MainHomePage::RefreshEndlessTreasureEntry() {
    EndlessTreasureMgr& mgr = EndlessTreasureMgr::GetInstance();
    // The stored stage counts from 0, so with 10 stages the entry shows for 0 to 9 and hides at 10
    // even while the event still runs.
    ShowNode(GetEndlessTreasureRect(),
             mgr.IsActive() && LocalStore::GetInt(PrefKey::EndlessTreasureStage) < mgr.GetStageCount());
}

void MainHomePage::TickEndlessTreasure() {
    EndlessTreasureMgr::GetInstance().ShowRemainingTime(GetEndlessTreasureDescTmpu());
}

void MainHomePage::RefreshCupRaceEntry() {
    CupRaceMgr& mgr = CupRaceMgr::GetInstance();
    const bool running = mgr.IsActive();
    ShowNode(GetCupRaceRect(), running);
    // Alpha and rotation are set outright, so a refresh puts the multiplier in its resting state
    // whatever an animation has left on it.
    SetCupMultiplierAlpha(PlayerData::CupMultipleBefore > 0 ? 1.0f : 0.0f);
    if (engine::RectTransform* group = cupMultipleRect_.Get()) group->SetRotationZ(0);
    RefreshCupMultiplierText();
    // The player has cups and has tried to join, but is in no group yet. The hint then marks the
    // entry although the round isn't over.
    const bool waiting = !mgr.HasJoinedGroup() && LocalStore::GetBool(PrefKey::HasTryJoinCupRace) &&
                         LocalStore::GetInt(PrefKey::CupCnt) > 0;
    ShowNode(GetCupRaceHintGo(), running && (mgr.IsFinished() || waiting));
}

// Clamped, so a caller that animates the alpha may overshoot 0 or 1.
void MainHomePage::SetCupMultiplierAlpha(float alpha) {
    if (engine::CanvasGroup* group = GetCupRaceMultipleCg()) group->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

// Takes the multiplier from CupMultipleBefore, the same value that decides the alpha above. A
// result of 3 is written as "x3".
void MainHomePage::RefreshCupMultiplierText() {
    if (engine::RichText* label = GetCupRaceMultipleTmpu())
        label->SetText(FormatComposite("x{0}", CupRaceMgr::GetInstance().GetMultiplier(PlayerData::CupMultipleBefore)));
}

void MainHomePage::TickCupRace() {
    CupRaceMgr& mgr = CupRaceMgr::GetInstance();
    // Only a running round has a countdown, or a settlement to make (once: the settled round no
    // longer runs).
    if (!mgr.IsActive()) return;
    // The three cases exclude each other: still running, over without a group, and over with a
    // group. In the last one the label says finished and the settlement is left to the window
    // opened by a tap.
    if (!mgr.IsFinished()) mgr.ShowRemainingTime(GetCupRaceTmpu());
    // A round that ended without the player in a group is settled here; the settlement's
    // OnRefreshCup then hides the entry.
    else if (!mgr.HasJoinedGroup())
        mgr.SettleAndGrantAwards(-1);
    else
        SetFinishedText(GetCupRaceTmpu());
}

void MainHomePage::OnCupRaceClick() {
    CupRaceMgr& mgr = CupRaceMgr::GetInstance();
    // An inactive race ignores the tap entirely, without even the click feedback.
    if (!mgr.IsActive()) return;
    // The finish window needs a connection. The feedback plays before that check, so a tap offline
    // is answered too, with the message. This branch plays it directly because it doesn't go
    // through OpenFromEntry.
    if (mgr.IsFinished()) {
        GameUtil::PlayClickFeedback();
        if (GameUtil::IsNetworkReachable())
            UIMgr::GetInstance().Open(UIId::CupFinish, {});
        else
            ShowPopText(TextKey("NoInternetPop"));
        return;
    }
    // Without any cups the player gets the race's own window, from the first cup on the ranking.
    OpenFromEntry(LocalStore::GetInt(PrefKey::CupCnt) <= 0 ? UIId::CupRace : UIId::CupRank);
}

void MainHomePage::RefreshWinStreakEntry() {
    ShowNode(GetWinStreakRect(), WinStreakManager::GetInstance().IsActive());
    RefreshWinStreakBadge();
}

// Draws WinStreakStageBefore, so the badge changes only when that value does and this runs again.
// Stage 0 hides it.
void MainHomePage::RefreshWinStreakBadge() {
    const int stage = PlayerData::WinStreakStageBefore;
    ShowNode(GetWinStreakRankGo(), stage > 0);
    if (engine::RichText* label = GetWinStreakStageTmpu()) label->SetText(std::to_string(stage));
}

void MainHomePage::TickWinStreak() {
    WinStreakManager& mgr = WinStreakManager::GetInstance();
    // Only the finished state is asked, unlike in TickRace: an inactive streak that isn't finished
    // still goes to the manager's countdown.
    if (mgr.IsFinished())
        SetFinishedText(GetWinStreakTmpu());
    else
        mgr.ShowRemainingTime(GetWinStreakTmpu());
}

// ---- Team battle, team treasure ----

void MainHomePage::RefreshTeamBattleEntry() {
    TeamBattleMgr& mgr = TeamBattleMgr::GetInstance();
    const bool running = mgr.IsActive();
    ShowNode(GetTeamBattleRect(), running);
    // The hint means that a battle is over but still active, so its result is waiting.
    ShowNode(GetTeamBattleHintGo(), running && mgr.IsEnded());
}

void MainHomePage::TickTeamBattle() {
    TeamBattleMgr& mgr = TeamBattleMgr::GetInstance();
    // An inactive battle leaves the label untouched.
    if (!mgr.IsActive()) return;
    if (!mgr.IsEnded()) {
        mgr.ShowRemainingTime(GetTeamBattleTmpu());
        return;
    }
    // An ended battle without an id is finished here. As long as it stays active without one, this
    // runs again every second, so the call has to bear repetition.
    if (!mgr.HasBattleId()) mgr.FinishBattleWithoutId();
    // While it waits for the backend the battle shows that it is over.
    if (mgr.IsActive()) SetFinishedText(GetTeamBattleTmpu());
}

void MainHomePage::OnTeamBattleClick() {
    TeamBattleMgr& mgr = TeamBattleMgr::GetInstance();
    if (!mgr.IsEnded()) {
        const TeamBattleJoinStatus status = mgr.GetJoinStatus();
        // OK and NotOpen lead to the ranking, any other status to the battle's own window.
        const bool rank = status == TeamBattleJoinStatus::OK || status == TeamBattleJoinStatus::NotOpen;
        OpenFromEntry(rank ? UIId::TeamBattleRank : UIId::TeamBattle);
        return;
    }
    // Only an ended battle gets here. Its finish window needs a connection; offline, the player
    // gets the message instead.
    GameUtil::PlayClickFeedback();
    if (GameUtil::IsNetworkReachable())
        UIMgr::GetInstance().Open(UIId::TeamBattleFinish, {});
    else
        ShowPopText(TextKey("NoInternetPop"));
}

void MainHomePage::RefreshTeamTreasureEntry() {
    TeamTreasureMgr& mgr = TeamTreasureMgr::GetInstance();
    const bool running = mgr.IsActive();
    ShowNode(GetTeamTreasureRect(), running);
    // Two reasons raise the hint: the event is over, or a stage can be claimed while it still
    // runs.
    ShowNode(GetTeamTreasureHintGo(), running && (mgr.IsEnded() || mgr.HasClaimableStage()));
}

void MainHomePage::TickTeamTreasure() {
    TeamTreasureMgr& mgr = TeamTreasureMgr::GetInstance();
    if (!mgr.IsActive()) return;
    if (!mgr.IsEnded()) {
        mgr.ShowRemainingTime(GetTeamTreasureTmpu());
        return;
    }
    // Called on every tick while the event is over but still active, so it has to bear repetition.
    // If it closes the event, the check below leaves the label alone.
    mgr.SettleEnded();
    if (mgr.IsActive()) SetFinishedText(GetTeamTreasureTmpu());
}

void MainHomePage::OnTeamTreasureClick() {
    TeamTreasureMgr& mgr = TeamTreasureMgr::GetInstance();
    // After the end the join status no longer matters: the tap goes straight to the ranking, with
    // no network check here.
    if (mgr.IsEnded()) {
        OpenFromEntry(UIId::TeamTreasureRank);
        return;
    }
    const TeamTreasureJoinStatus status = mgr.GetJoinStatus(false);
    const bool rank = status == TeamTreasureJoinStatus::OK || status == TeamTreasureJoinStatus::NotOpen;
    OpenFromEntry(rank ? UIId::TeamTreasureRank : UIId::TeamTreasure);
}

// ---- Sky race, space mission, racing ----

void MainHomePage::RefreshSkyRaceEntry() {
    // The rank and the hint are methods of their own because they also have their own events,
    // which redraw them without deciding anew whether the entry shows.
    ShowNode(GetSkyRaceRect(), SkyRaceMgr::GetInstance().IsEntryVisible());
    RefreshSkyRaceRank();
    RefreshSkyRaceHint();
}

void MainHomePage::RefreshSkyRaceRank() {
    ShowPlace(GetSkyRaceRankGo(), GetSkyRaceRankTmpu(), SkyRaceMgr::GetInstance().GetMyRank());
}

void MainHomePage::RefreshSkyRaceHint() {
    // The first list is the claim look and the second the plain look; a node in the wrong list
    // would show at the wrong time.
    ShowRaceHint(SkyRaceMgr::GetInstance(), GetSkyRaceHintGo(), {GetSkyRaceEntryClaimGo(), GetSkyRaceClaimBgGo()},
                 {GetSkyRaceEntryNormalGo(), GetSkyRaceNormalBgGo()});
}

void MainHomePage::TickSkyRace() { TickRace(SkyRaceMgr::GetInstance(), GetSkyRaceTmpu()); }

void MainHomePage::RefreshSpaceMissionEntry() {
    ShowNode(GetSpaceMissionRect(), SpaceMissionMgr::GetInstance().IsEntryVisible());
    RefreshSpaceMissionRank();
    RefreshSpaceMissionHint();
}

void MainHomePage::RefreshSpaceMissionRank() {
    // The rank's node is a component here, so it goes through ObjectOf to reach the badge
    // parameter.
    ShowPlace(ObjectOf(GetSpaceMissionRankRect()), GetSpaceMissionRankTmpu(), SpaceMissionMgr::GetInstance().GetMyRank());
}

void MainHomePage::RefreshSpaceMissionHint() {
    ShowRaceHint(SpaceMissionMgr::GetInstance(), GetSpaceMissionHintGo(),
                 {ObjectOf(GetSpaceMissionClaimBtn()), GetSpaceMissionClaimBgGo()}, {GetSpaceMissionNormalBgGo()});
}

void MainHomePage::TickSpaceMission() { TickRace(SpaceMissionMgr::GetInstance(), GetSpaceMissionTmpu()); }

void MainHomePage::RefreshRacingEntry() {
    ShowNode(GetRacingRect(), RacingMgr::GetInstance().IsEntryVisible());
    RefreshRacingRank();
    RefreshRacingHint();
}

void MainHomePage::RefreshRacingRank() {
    // This entry doesn't use ShowPlace: its label is the only node for the place, so it is emptied
    // and switched off itself.
    const int rank = RacingMgr::GetInstance().GetMyRank();
    // No place is shown before the player's group is known.
    if (engine::RichText* label = GetRacingRankTmpu()) {
        label->SetText(rank > 0 ? std::to_string(rank) : std::string());
        label->gameObject()->SetActive(rank > 0);
    }
}

void MainHomePage::RefreshRacingHint() {
    ShowRaceHint(RacingMgr::GetInstance(), GetRacingHintGo(), {GetRacingEntryClaimGo(), GetRacingClaimBgGo()},
                 {GetRacingNormalBgGo()});
}

void MainHomePage::TickRacing() { TickRace(RacingMgr::GetInstance(), GetRacingTmpu()); }

// ---- Wheel, season, weekend gift, lava ----

void MainHomePage::RefreshWheelEntry() {
    // The visibility must be set before TickWheel, which reads it back to decide whether the wheel
    // may spin.
    ShowNode(GetWheelRect(), CurLevel() >= ConfigInt(RemoteConfigKey::misc_config, {"lucky_wheel"}));
    TickWheel();
}

void MainHomePage::TickWheel() {
    // The wheel turns only if its entry is visible, the stored time has been reached (the exact
    // moment counts) and a video is ready. The video is asked last, only when the other two hold.
    const bool ready = EntryShown(GetWheelRect()) &&
                       GameUtil::GetNow() >= LocalStore::GetDateTime(PrefKey::WheelAdTime) &&
                       SDKInterface::GetInstance().IsVideoReady(AdRewardReason::lucky_wheel);
    SetWheelSpin(ready);
}

// Called every second with the current answer, so asking for the state it is already in must
// change nothing visible.
void MainHomePage::SetWheelSpin(bool on) {
    namespace T = engine::Tweens;
    engine::RectTransform* wheel = GetMainWheelRect();
    if (!on) {
        // Stopping also drops the handle. If it were kept, the check further down would take the
        // old spin for a running one and the wheel would never start again.
        if (wheelSpin_) wheelSpin_->Kill();
        wheelSpin_.reset();
        if (wheel) wheel->SetRotationZ(0);
        return;
    }
    // A running spin is left alone; rebuilding it on each tick would keep starting the wait over,
    // and the wheel might never turn.
    if (wheelSpin_ || !wheel) return;
    // The tween holds the wheel weakly, so a step that runs after the node is gone does nothing.
    engine::WeakRef<engine::RectTransform> target = wheel;
    // Each half turn runs between fixed angles, so the four turns go on clockwise however the
    // engine folds the angle it reads back.
    auto halfTurn = [target](float from, float to) {
        return T::To([from] { return from; },
                     [target](float angle) {
                         if (engine::RectTransform* rect = target.Get()) rect->SetRotationZ(angle);
                     },
                     to, WheelHalfTurnSeconds)
            ->SetEase(engine::Ease::Linear);
    };
    wheelSpin_ = T::CreateSequence();
    // One cycle is the wait followed by WheelTurns full turns of two halves, so it lasts
    // WheelWaitSeconds + 2 * WheelTurns * WheelHalfTurnSeconds.
    wheelSpin_->AppendInterval(WheelWaitSeconds);
    for (int turn = 0; turn < WheelTurns; ++turn) {
        wheelSpin_->Append(halfTurn(0, -180));
        wheelSpin_->Append(halfTurn(-180, -360));
    }
    // Repeats without end. The cycle stops at -360 degrees, which looks the same as 0, so the
    // restart shows no jump.
    wheelSpin_->SetLoops(-1, engine::LoopType::Restart);
    wheelSpin_->SetTarget(wheel);
}

void MainHomePage::SetSpaceMissionBob(bool on) {
    namespace T = engine::Tweens;
    // Unlike the wheel, each call stops the old bob first, so calling it twice with true starts it
    // over and never leaves two tweens on one picture.
    if (spaceBob_) spaceBob_->Kill();
    spaceBob_.reset();
    engine::RectTransform* picture = GetSpacePosRect();
    if (!on || !picture) return;
    // A stopped bob can leave the picture at any height. It goes back to zero first, so the new
    // one swings between 0 and BobHeight and doesn't creep.
    picture->SetAnchoredPosition({0, 0});
    spaceBob_ = T::AnchorPosY(picture, BobHeight, BobSeconds)
                    ->SetEase(engine::Ease::InOutSine)
                    ->SetLoops(-1, engine::LoopType::Yoyo);
}

void MainHomePage::RefreshSeasonEntry() {
    SeasonPassMgr& mgr = SeasonPassMgr::GetInstance();
    ShowNode(GetSeasonRect(), mgr.IsSeasonActive());
    // The number joins two sources: 2 claimable rewards and 1 unshown bank step show as 3. The
    // hint hides only when both are 0.
    const int count = mgr.GetClaimableCount() + mgr.GetUnshownBankSteps();
    ShowNode(GetSeasonHintGo(), count > 0);
    if (engine::RichText* label = GetSeasonHintTmpu()) label->SetText(std::to_string(count));
    if (engine::Image* bar = GetSeasonPro()) bar->SetFillAmount(SeasonBarFill(mgr.GetStageProgress()));
    // A season that has just started shows its time at once, not at the next second's refresh.
    if (mgr.IsSeasonActive()) TickSeason();
}

void MainHomePage::TickSeason() { SeasonPassMgr::GetInstance().ShowRemainingTime(GetSeasonProTmpu()); }

void MainHomePage::RefreshWeekendGiftEntry() {
    // No current gift means no entry; there is no level gate here.
    ShowNode(GetWeekEndGiftRect(), WeekendGiftManager::GetInstance().GetCurrentGift() != nullptr);
}

void MainHomePage::RefreshWeekendGiftDiscount() {
    // Looks the gift up by its stored type, not through GetCurrentGift. If no gift has that type,
    // the label is written with 0.
    const WeekendGiftConfig* gift = WeekendGiftManager::GetGiftByType(LocalStore::GetInt(PrefKey::WeekendGiftType));
    SetDiscountText(GetWeekendGiftOffTmpu(), gift ? gift->DiscountPercent : 0);
}

void MainHomePage::TickWeekendGift() { WeekendGiftManager::GetInstance().ShowRemaining(GetWeekendGiftTmpu()); }

void MainHomePage::RefreshLavaEntry() {
    const bool open = LavaMgr::GetInstance().IsOpen();
    // Shown while the event is open, and before that as long as it has never been opened. Once it
    // has been opened and is closed again, the entry stays hidden. The level gate applies in both
    // cases.
    ShowNode(GetLavaRect(), CurLevel() >= ConfigInt(RemoteConfigKey::gift, {"lava", "lv"}) &&
                                (open || !LocalStore::GetBool(PrefKey::LavaActivityHasOpened)));
    if (engine::Image* bar = GetLavaPro())
        bar->SetFillAmount(LavaBarFill(LocalStore::GetInt(PrefKey::LavaActivityStage), open));
}

void MainHomePage::TickLava() { LavaMgr::GetInstance().ShowCountdown(GetLavaDescTmpu()); }

// ---- Festival gift, pick-one, festival deal, mission pursuit ----

void MainHomePage::RefreshFestivalGiftEntry() {
    ShowNode(GetFestvalGiftRect(), FestivalGiftMgr::GetInstance().IsGiftOnSale());
}

void MainHomePage::TickFestivalGift() { FestivalGiftMgr::GetInstance().ShowRemainingTime(GetFestvalGiftTmpu()); }

void MainHomePage::RefreshPickOneEntry() { ShowNode(GetChristmasGiftRect(), PickOneDealMgr::GetInstance().IsOnSale()); }

void MainHomePage::TickPickOne() { PickOneDealMgr::GetInstance().ShowPickOneTimeText(GetChristmasGiftTmpu()); }

void MainHomePage::RefreshFestivalDealEntry() {
    PickOneDealMgr& mgr = PickOneDealMgr::GetInstance();
    // The pack depends on how much the player has paid in total, and there may be none for that
    // amount.
    const std::optional<FestivalDealPack> deal = mgr.GetFestivalDealByPay(LocalStore::GetFloat(PrefKey::TotalPay));
    // Either purchase mark is enough to hide the entry, the one in the player data or the
    // manager's own for this run.
    ShowNode(GetFestvalDealRect(), mgr.IsActive() && deal && !PlayerData::FestivalDealBought && !mgr.IsDealBoughtThisRun());
    // Without a pack the discount is 0, which hides its badge; the text written below is then out
    // of sight.
    const int discount = deal ? deal->DiscountPercent : 0;
    ShowNode(GetFestvalDealOffGo(), discount > 0);
    SetDiscountText(GetFestvalDealOffTmpu(), discount);
    // Fills in the time at once, so an entry that has just appeared doesn't wait for the next
    // tick.
    TickFestivalDeal();
}

void MainHomePage::TickFestivalDeal() { PickOneDealMgr::GetInstance().ShowRemainingTime(GetFestvalDealTmpu()); }

void MainHomePage::RefreshMissionPursuitEntry() {
    ShowNode(GetMissionPursuitRect(), MissionPursuitMgr::GetInstance().IsActive());
    RefreshMissionPursuitHint();
}

void MainHomePage::RefreshMissionPursuitHint() {
    ShowNode(GetMissionPursuitHintGo(), LocalStore::GetBool(PrefKey::MissionPersuitHint));
}

void MainHomePage::TickMissionPursuit() { MissionPursuitMgr::GetInstance().SetCountdownText(GetMissionPursuitTmpu()); }

void MainHomePage::RefreshFestivalMarks() {
    // These three nodes belong to other parts of the page and not to one entry, so the step tables
    // list this method without an entry. One answer switches all three together.
    const bool on = FestivalGiftMgr::GetInstance().IsActive();
    ShowNode(GetCollectActivityFestvalGo(), on);
    ShowNode(GetCollectActivityFestvalLockGo(), on);
    ShowNode(GetPlayFestvalGo(), on);
}

// ---- Clicks ----

void MainHomePage::BindEntryClicks() {
    struct Plain {
        engine::Component* node;
        UIId window;
    };
    // Entries whose window doesn't depend on any state. Those that must choose a window or check
    // something first are bound further down.
    const Plain plain[] = {
        {GetSignRect(), UIId::Sign},
        // The sign's claim button would take the tap and do nothing: it opens the sign-in too.
        {GetSignClaimBtn(), UIId::Sign},
        {GetNoAdsRect(), UIId::RemoveAds},
        {GetVideoCoinRect(), UIId::VideoCoin},
        {GetWinStreakRect(), UIId::WinStreak},
        {GetWheelRect(), UIId::Wheel},
        {GetLevelGiftRect(), UIId::LevelGift},
        {GetSeasonRect(), UIId::Season},
        {GetWeekEndGiftRect(), UIId::WeekendGift},
        {GetChristmasGiftRect(), UIId::ChristmasGift},
        {GetMissionPursuitRect(), UIId::MissionPursuit},
        {GetFestvalDealRect(), UIId::FestvalDeal},
    };
    // The lambda copies the window id. Keeping a reference to p would leave it dangling, since the
    // array ends with this method.
    for (const Plain& p : plain) OnClickOf(p.node, [id = p.window] { OpenFromEntry(id); });

    // The handlers below hold the page weakly, so a tap that arrives after the page is gone is
    // ignored. Only the binding itself uses this.
    engine::WeakRef<MainHomePage> self = this;
    auto bind = [this, self](engine::Component* node, void (MainHomePage::*click)()) {
        OnClickOf(node, [self, click] {
            if (MainHomePage* page = self.Get()) (page->*click)();
        });
    };
    bind(GetLevelChestPosRect(), &MainHomePage::OnLevelChestClick);
    // Shares the chest's handler, which decides from the progress whether to claim.
    bind(GetLevelChestClaimBtn(), &MainHomePage::OnLevelChestClick);
    bind(GetCupRaceRect(), &MainHomePage::OnCupRaceClick);
    bind(GetTeamBattleRect(), &MainHomePage::OnTeamBattleClick);
    bind(GetTeamTreasureRect(), &MainHomePage::OnTeamTreasureClick);

    // A race's entry leads to its ranking once the player is in its group.
    auto race = [](std::function<bool()> joinedNow, UIId joined, UIId open) {
        // The group is checked at the tap and not at binding, so joining a race later changes the
        // window without binding again.
        return [joinedNow, joined, open] { OpenFromEntry(joinedNow() ? joined : open); };
    };
    const auto sky = race([] { return SkyRaceMgr::GetInstance().HasJoinedGroup(); }, UIId::SkyRaceRank, UIId::SkyRace);
    OnClickOf(GetSkyRaceRect(), sky);
    // This getter returns a game object, so the click goes on its transform; the check is needed
    // because a missing one would be dereferenced.
    if (engine::GameObject* claim = GetSkyRaceClaimBgGo()) OnClickOf(claim->transform(), sky);
    const auto space = race([] { return SpaceMissionMgr::GetInstance().HasJoinedGroup(); }, UIId::SpaceMissionRank,
                            UIId::SpaceMission);
    OnClickOf(GetSpaceMissionRect(), space);
    // The claim button gets the same handler as its entry, so a tap on either leads to the same
    // window.
    OnClickOf(GetSpaceMissionClaimBtn(), space);
    OnClickOf(GetRacingRect(),
              race([] { return RacingMgr::GetInstance().HasJoinedGroup(); }, UIId::RacingRank, UIId::Racing));
    // The window id is asked for at each tap, so it follows the manager's current answer and not
    // the one at binding.
    OnClickOf(GetEndlessTreasureRect(), [] { OpenFromEntry(EndlessTreasureMgr::GetInstance().GetWeekWindowId()); });
    OnClickOf(GetLavaRect(), [] { OpenFromEntry(LavaMgr::GetInstance().IsOpen() ? UIId::LavaActivity : UIId::Lava); });
    OnClickOf(GetFestvalGiftRect(), [] {
        FestivalGiftMgr& mgr = FestivalGiftMgr::GetInstance();
        // The entry can still be visible for a moment after the sale has ended, so both the sale
        // and the time left are checked again. With 0 seconds left the tap does nothing and gives
        // no feedback.
        if (mgr.IsGiftOnSale() && mgr.GetRemainingSeconds() > 0) OpenFromEntry(UIId::FestvalGift);
    });
}

}  // namespace game
