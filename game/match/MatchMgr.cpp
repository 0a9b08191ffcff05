/*
 * Runs a level from the request to start it to the cleanup of its scene. A start coroutine charges
 * the entry and stores the level data; FinishStart then runs StartGame on the spot or asks for the
 * scene change that leads to EnterGameScene, which runs it. StartGame resets the per-level state,
 * fits the camera, fills the board and registers for frame updates, and PlayStartRoutine sets play
 * going. OnFrame then drives the timers and board checks until ExitGameScene stops the routines,
 * clears the board and unregisters.
 */
#include "game/match/MatchMgr.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/tween/Sequence.h"
#include "game/core/CoroutineHost.h"
#include "game/core/FormatComposite.h"
#include "game/core/FpsCounter.h"
#include "game/core/GameLog.h"
#include "game/core/GameRandom.h"
#include "game/core/UpdateDispatcher.h"
#include "game/core/ZEventSystem.h"
#include "game/data/GameConst.h"
#include "game/data/LifeManager.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/level/EntityCatalog.h"
#include "game/match/EntityPicker.h"
#include "game/match/EntitySpawner.h"
#include "game/match/GameViewMetrics.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchEntityFactory.h"
#include "game/match/MatchHost.h"
#include "game/match/MatchInputBlock.h"
#include "game/match/MatchLayers.h"
#include "game/meta/CollectActivityMgr.h"
#include "game/meta/GraduateMgr.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/meta/TeamTreasureMgr.h"
#include "game/services/AttributionEventTracker.h"
#include "game/services/BackendSession.h"

namespace game {

namespace {

GlboalConfigData MiscConfig(std::string_view key) {
    return RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::misc_config, {key});
}

// The levels whose first start is reported for attribution.
bool IsReportLevel(int level) {
    // The steps widen as the levels rise, with gaps between the bands. Level 65 passes because 65
    // % 5 is 0; level 105 lies between two bands and level 175 is not covered by any, so both give
    // false.
    if (level >= 1 && level <= 50) return true;
    if (level == 55) return true;
    if (level >= 60 && level <= 100) return level % 5 == 0;
    if (level >= 110 && level <= 150) return level % 10 == 0;
    if (level >= 200 && level <= 500) return level % 50 == 0;
    return false;
}

bool IsPrePropUnlockLevelOf(PropType type, int level) {
    // The kinds and their unlock levels are two lists read by the same index, so an entry added to
    // one needs its partner at the same place in the other. A type that is not listed gives false.
    for (size_t i = 0; i < GameConst::PrePropKinds.size(); ++i)
        if (GameConst::PrePropKinds[i] == type) return GameConst::PrePropUnlockLevels[i] == level;
    return false;
}

bool Contains(const std::vector<PropType>& list, PropType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

// Height over width, so a portrait screen gives more than 1: 1080 wide and 1920 high is about
// 1.78. A screen without a width gives 0 instead of a division by zero.
float ScreenRatio() {
    const int width = engine::Screen::Width();
    return width > 0 ? static_cast<float>(engine::Screen::Height()) / static_cast<float>(width) : 0.0f;
}

}  // namespace

MatchMgr::MatchMgr() { MatchLayers::Register(); }

MatchMgr::~MatchMgr() = default;

// ---- Starting a level ----

bool MatchMgr::CanStartLevel(int level) const {
    // -1 stands for the saved current level.
    if (level == -1) level = LocalStore::GetInt(PrefKey::CurLevel);
    return LevelConfigMgr::GetLevelData(level) != nullptr && HasLifeToPlay();
}

bool MatchMgr::CanStartRoundLevel(int round) const {
    if (round == -1) round = LocalStore::GetInt(PrefKey::RoundCompCnt);
    return GraduateMgr::GetInstance().GetRoundLevelData(round) != nullptr && HasLifeToPlay();
}

bool MatchMgr::HasLifeToPlay() {
    // Infinite life lets the player in even with a stock of 0, in step with PayLevelEntry, which
    // takes no life then.
    return LifeManager::IsInfinityActive(PropType::InfinityLife) || PlayerData::GetPropCount(PropType::Life) > 0;
}

// Takes one life, then one of each chosen pre-prop, and skips what is free at the moment. The life
// count is noted before the deduction, and lifeTaken is cleared first, so a free entry reports
// false. When the life cannot be taken the method returns before it touches preProps_ or any
// pre-prop stock.
bool MatchMgr::PayLevelEntry(const PropList& prePropList, bool& lifeTaken) {
    lifeTaken = false;
    livesBefore_ = PlayerData::GetPropCount(PropType::Life);
    if (!LifeManager::IsInfinityActive(PropType::InfinityLife)) {
        if (!PlayerData::AddProp(PropType::Life, -1, RewardReason::EnterLv)) return false;
        lifeTaken = true;
    }
    preProps_ = prePropList;
    if (!prePropList) return true;
    const int current = LocalStore::GetInt(PrefKey::CurLevel);
    for (PropType type : *prePropList) {
        // A pre-prop costs nothing while its infinite time runs or on the very level that unlocks
        // it. The level compared is the saved current one, also when a round or challenge level is
        // starting.
        if (LifeManager::IsInfinityActive(type) || IsPrePropUnlockLevelOf(type, current)) continue;
        PlayerData::AddProp(type, -1, RewardReason::UsePreProp);
    }
    return true;
}

// Where the loaders' results are stored for every loaded mode. A null level is stored as well;
// StartGame stops when it finds one.
void MatchMgr::OnLevelLoaded(bool fromServer, int variant, bool last, LevelPtr data) {
    levelData_ = std::move(data);
    levelMarked_ = fromServer;
    variantIndex_ = variant;
    variantLast_ = last;
}

engine::Coroutine MatchMgr::StartNormalLevel(bool inPlace, int level, PropList prePropList) {
    // Checked before anything is charged, so an unknown level or a lack of lives costs nothing.
    if (!CanStartLevel(level)) co_return;
    if (level == -1) level = LocalStore::GetInt(PrefKey::CurLevel);
    PayLevelEntry(prePropList, lifeTaken_);
    levelMode_ = LevelMode::Normal;
    {
        // The hold covers the load alone: it ends with this scope, before FinishStart, and also
        // when the coroutine is destroyed during the wait.
        InputBlock block;
        co_await LevelConfigMgr::LoadLevelAsync(
            LevelMode::Normal, level,
            [this](bool fromServer, int variant, bool last, LevelPtr data) { OnLevelLoaded(fromServer, variant, last, std::move(data)); });
    }
    levelNumber_ = level;
    hardness_ = LevelConfigMgr::GetLevelHardness(level);
    // The level number fills the {0}, so level 55 is tracked as 1_star_lv55_act.
    if (IsReportLevel(level)) AttributionEventTracker::GetInstance().TrackOnce(FormatComposite("1_star_lv{0}_act", level));
    co_await FinishStart(inPlace);
}

engine::Coroutine MatchMgr::StartRoundLevel(bool inPlace, int round, PropList prePropList) {
    if (!CanStartRoundLevel(round)) co_return;
    if (round == -1) round = LocalStore::GetInt(PrefKey::RoundCompCnt);
    // The load comes before the charge here, so a start that is stopped while loading has taken no
    // life.
    co_await GraduateMgr::GetInstance().LoadRoundLevelAsync(
        round, [this](bool fromServer, int variant, bool last, LevelPtr data) { OnLevelLoaded(fromServer, variant, last, std::move(data)); });
    PayLevelEntry(prePropList, lifeTaken_);
    levelMode_ = LevelMode::Round;
    // The base shifts round levels into a number range of their own, because levelNumber_ is
    // shared with the other modes and goes into the reports as level_id.
    levelNumber_ = round + GameConst::RoundLevelIdBase;
    hardness_ = GraduateMgr::GetInstance().GetRoundDifficulty(round);
    co_await FinishStart(inPlace);
}

engine::Coroutine MatchMgr::StartChallengeLevel(bool inPlace, int year, int month, int day, PropList prePropList) {
    const int id = PlayerData::GetChallengeLevelId(year, month, day);
    LevelPtr loaded;
    bool fromServer = false;
    bool last = false;
    int variant = 0;
    // The result goes into locals first, so a failed load or an unpaid entry leaves the manager's
    // level data and mode as they were. Capturing by reference works because the locals live in
    // the coroutine's frame across the wait.
    co_await LevelConfigMgr::LoadLevelAsync(LevelMode::Challenge, id, [&](bool server, int index, bool isLast, LevelPtr data) {
        fromServer = server;
        variant = index;
        last = isLast;
        loaded = std::move(data);
    });
    if (!loaded) co_return;
    if (!PayLevelEntry(prePropList, lifeTaken_)) co_return;
    OnLevelLoaded(fromServer, variant, last, loaded);
    levelMode_ = LevelMode::Challenge;
    challengeYear_ = year;
    challengeMonth_ = month;
    challengeDay_ = day;
    levelNumber_ = loaded->Id;
    hardness_ = loaded->Hard;
    co_await FinishStart(inPlace);
}

// Plays a level handed in directly, without the loader and without an entry charge. The data is
// copied, so the caller may change or drop its own afterwards.
void MatchMgr::StartTryLevel(const LevelData& data, int variant) {
    levelData_ = std::make_shared<const LevelData>(data);
    levelMode_ = LevelMode::Try;
    variantIndex_ = 0;
    variantLast_ = false;
    levelNumber_ = data.Id;
    hardness_ = data.Hard;
    PlayerData::SetLevelVariant(LevelMode::Try, variant);
    RunOnHost(StartGame(true), false);
}

engine::Coroutine MatchMgr::FinishStart(bool inPlace) {
    // In place, the scene is already up and this coroutine carries on into StartGame. Otherwise
    // EnterGameScene starts it later, so the level data, mode and number must be stored in the
    // manager before this point.
    if (inPlace) co_await StartGame(true);
    else MatchHost::GetInstance().ChangeToGameState();
}

// ---- Scene entry and exit ----

void MatchMgr::EnterGameScene(bool editorMode) {
    editorMode_ = editorMode;
    engine::GameObject* particles = engine::GameObject::Find("ParticleRoot");
    particleRoot_ = particles ? particles->transform() : nullptr;
    engine::GameObject* light = engine::GameObject::Find("Light");
    // A missing light or camera is kept as null; StartGame and GetCameraPitch test for it.
    sceneLight_ = light ? light->GetComponent<engine::Light>() : nullptr;
    board_.CreateEntityRoot();
    engine::GameObject* camera = engine::GameObject::Find("GameCamera");
    board_.SetCamera(camera ? camera->GetComponent<engine::Camera>() : nullptr);

    PoseCamera();
    CreateFloor();
    const int rate = MiscConfig("drop_ab_test_rate").GetInt();
    // The roll runs from 0 to 99, so a rate of 30 picks the cloud for rolls 0 to 29, a rate of 0
    // never does and 100 always does. It is made once per scene entry, so levels restarted in
    // place keep the same kind of drop.
    dropCloud_ = GameRandom::Range(0, 100) < rate;

    // The editor gets only the camera fit; no level starts by itself.
    if (editorMode_) FitCameraForEditor();
    else RunOnHost(StartGame(false), false);
}

void MatchMgr::ExitGameScene() {
    // The routines stop first, since one that went on could spawn or use items while the board is
    // being taken down.
    StopRoutines();
    particleRoot_.Reset();
    sceneLight_.Reset();
    // Existing() is used so that leaving the scene does not create a picker just to stop it.
    if (EntityPicker* picker = EntityPicker::Existing()) picker->StopUpdate();
    ClearBoard();
    board_.Clear();
    Unregister();
}

// ---- The start routine ----

void MatchMgr::CountLevelEntities() {
    // Sums the rows as the level file lists them: targets of 3 and 6 with one item row of 9 give
    // 18 entities of 3 kinds. A kind is a row, so a name listed twice counts twice. This runs
    // before the spawn, so extra collect items are not in the total; boardEntityCount_ is taken
    // afterwards and has them.
    initEntityCount_ = 0;
    kindCount_ = 0;
    if (levelData_) {
        // In 64 bits: level files are held to a few hundred items, but play data can come from
        // elsewhere (the editor's try level), and two rows near the int range must not wrap.
        std::int64_t total = 0;
        for (const auto* list : {&levelData_->Targets, &levelData_->Items})
            for (const LevelEntityInfo& row : *list) total += row.Num;
        initEntityCount_ = static_cast<int>(
            std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        kindCount_ = static_cast<int>(levelData_->Targets.size() + levelData_->Items.size());
    }
    expectedClearTime_ = PlayerData::GetAveragePickTime(kindCount_);
}

engine::Coroutine MatchMgr::StartGame(bool /*loadAssets*/) {
    if (!levelData_) {
        GameLog::LogError("没有关卡数据");
        co_return;
    }
    MatchHost& host = MatchHost::GetInstance();
    CountLevelEntities();
    // Nothing to load even when asked: the item templates are made from the entity catalogue.
    if (!host.IsMusicPlaying()) host.PlayGameMusic();
    if (engine::Light* light = sceneLight_.Get()) {
        // Shadows go off only when both the remote switch and the local setting ask for it; either
        // one alone leaves them soft.
        const bool off = MiscConfig("disable_shadow").GetBool() && LocalStore::GetInt(PrefKey::DisableShadow) > 0;
        light->SetShadows(off ? engine::LightShadows::None : engine::LightShadows::Soft);
    }

    PlayerData::TakeProgressSnapshot();
    PlayerData::LastLevelResult = 0;
    LocalStore::SetInt(PrefKey::EnterLevelCountLogin, LocalStore::GetInt(PrefKey::EnterLevelCountLogin) + 1);

    state_ = MatchState::Prepare;
    pauseCount_ = 0;
    levelAssist_ = 0;
    // Noted now because PlayStartRoutine drops the list once it has announced it, while the
    // reports still need to know what was brought along.
    preProp1Used_ = preProps_ && Contains(*preProps_, PropType::PreProp1);
    preProp2Used_ = preProps_ && Contains(*preProps_, PropType::PreProp2);
    ResetFreeProps();
    // The configured level is included: a value of 20 gives a free revive on level 20 and none on
    // level 21.
    freeRevives_ = MiscConfig("free_revive_lv").GetInt() >= levelNumber_ ? 1 : 0;
    // Without a failure on record this is the first try, so its variant is the one that later
    // reports send as level_id_first_index.
    if (PlayerData::GetLevelFailTimes(levelMode_) == 0) PlayerData::SetLevelFirstVariant(levelMode_, variantIndex_);
    sinceLastTap_ = 0;
    tapIntervals_.clear();

    // Sent after the resets above, because the parameters read the assist value and the pre-prop
    // flags of this start.
    SDKInterface::GetInstance().TrackTA("level_enter", [this](TaProperties& properties) { FillLevelEnterParams(properties); });
    LocalStore::SetBool(PrefKey::IsInGame, true);
    LocalStore::SetInt(PrefKey::GameType, static_cast<int>(levelMode_));
    // The entry cost and the running level outlive a kill: the next visit home settles it.
    LocalStore::Save();

    host.OpenWindow(MatchWindow::Game);
    GameViewMetrics& view = GameViewMetrics::GetInstance();
    // The fit must come before the items are created: it sets the pixels per unit from which their
    // meshes take their detail.
    FitCameraToBoard(view.GetTopBarHeight(), view.GetBottomBarHeight());

    goals_.clear();
    // CreateLevelEntities replaces levelData_ with its own copy while it works from the raw
    // pointer, so this second owner keeps the loaded level alive for the whole call.
    const std::shared_ptr<const LevelData> loaded = levelData_;
    CreateLevelEntities(loaded.get(), levelAssist_, GetCollectSpawnCount(), goals_);

    boardEntityCount_ = static_cast<int>(BoardEntities().size());
    timeLeft_ = static_cast<float>(levelData_->Duration);
    // Must run before freezeLeft_ is set to 0 below: it acts only while freeze time is left, and
    // it is what hides the freeze display of the level before.
    StopFreeze();
    isWin_ = false;
    TimeUsed = 0;
    freezeLeft_ = 0;
    stars_ = 0;
    VideoRevives = 0;
    CoinRevives = 0;
    LoseOffers = 0;
    RevivesUsed = 0;
    collected_.clear();

    const std::string collectId = CollectActivityMgr::GetInstance().GetCollectEntityId();
    const int carried = LocalStore::GetInt(PrefKey::CollectEntityTmp);
    // Items carried over in the saved count open the collected list, so this level's picks add to
    // them. Without a collect entity the saved count is left out.
    if (!collectId.empty() && carried > 0) collected_.push_back({collectId, carried});

    ZEventSystem::Dispatch(ZEventType::OnGameCollectEntity, {});
    Register();
    ZEventSystem::Dispatch(ZEventType::OnStartGame, {});
    // Only a normal level chooses a step; any other start must not inherit the last one's.
    guideType_ = GuideType::None;
    if (levelMode_ == LevelMode::Normal) ChooseGuide();

    TeamBattleMgr& battle = TeamBattleMgr::GetInstance();
    TeamTreasureMgr& treasure = TeamTreasureMgr::GetInstance();
    const bool teamEventOn = (battle.IsActive() && !battle.IsEnded()) || (treasure.IsActive() && !treasure.IsEnded());
    BackendSession& backend = BackendSession::GetInstance();
    // Team data is fetched only while one of the two team events runs and none is held yet.
    if (teamEventOn && !backend.GetUserTeamData()) backend.RefreshUserTeamData(false);

    // Goes into the play slot, because this coroutine may itself be running from the start slot,
    // and reusing that one would stop it.
    RunOnHost(PlayStartRoutine(), true);
}

engine::Coroutine MatchMgr::PlayStartRoutine() {
    state_ = MatchState::Play;
    // Play and picking are switched on before the waits below, so the level already takes taps
    // while a tutorial holds up the rest of this routine.
    EntityPicker::GetInstance().StartUpdate();
    while (GuideRunning) co_await engine::NextFrame();

    // Emptied before the ad window can open, so whatever the list holds further down was granted
    // during this start.
    GrantedProps.clear();
    MatchHost& host = MatchHost::GetInstance();
    // The offer needs an earlier failure in this mode, a video that is ready and no grant so far.
    // The grant flag is cleared at the end of the routine, so a later start can make the offer
    // again.
    if (PlayerData::GetLevelFailTimes(levelMode_) > 0 && host.IsVideoReady(PropAdPlacement) && !AdPrePropGranted) {
        host.OpenWindow(MatchWindow::PropAd);
        while (host.IsWindowOpen(MatchWindow::PropAd)) co_await engine::NextFrame();
    }

    if (preProps_) {
        engine::ValueList list;
        for (PropType type : *preProps_) list.emplace_back(type);
        ZEventSystem::Dispatch(ZEventType::ShowExcutePreProp, engine::Args{engine::Value(std::move(list))});
        // Dropped once announced, so a start that pays no entry, such as a try level, does not use
        // the same pre-props again.
        preProps_.reset();
    }

    while (!IsBoardSettled()) co_await engine::NextFrame();
    // Recording starts once the heap has come to rest, which keeps the drop out of the frame rate
    // figures.
    FpsCounter::GetInstance().StartRecord();
    if (!GrantedProps.empty()) RunPropTask(GrantedPropsRoutine());
    co_await CrownExtrasRoutine();
    AdPrePropGranted = false;
}

void MatchMgr::RunOnHost(engine::Coroutine routine, bool playRoutine) {
    // Each slot holds one routine. The one still running in it is stopped first, so two starts
    // cannot interleave on the same state.
    engine::CoroutineHandle& slot = playRoutine ? playTask_ : startTask_;
    CoroutineHost* host = CoroutineHost::GetInstance();
    if (slot.IsRunning()) host->StopCoroutine(slot);
    slot = host->StartCoroutine(std::move(routine));
}

void MatchMgr::StopRoutines() {
    // Only an existing host is asked, so a shutdown does not create one. The handles are cleared
    // either way.
    CoroutineHost* host = CoroutineHost::ExistingInstance();
    for (engine::CoroutineHandle* task : {&startTask_, &playTask_, &endTask_, &guideTask_}) {
        if (host && task->IsRunning()) host->StopCoroutine(*task);
        *task = {};
    }
    StopPropTasks();
    // A tutorial stopped half-way must not hold the next level's start or filter its taps.
    GuideRunning = false;
    GuideEntityName.clear();
}

// ---- While a level runs ----

void MatchMgr::SetPaused(bool hold) { pauseCount_ = hold ? pauseCount_ + 1 : std::max(0, pauseCount_ - 1); }

bool MatchMgr::IsTimerHalted() const {
    // A freeze counts as halted although frames still tick then: they use up the freeze time
    // instead of the level's.
    return !(state_ == MatchState::Play && pauseCount_ == 0 && freezeLeft_ == 0.0f);
}

// Leaves pauseCount_ alone, so a hold taken through SetPaused keeps the timers stopped even after
// this call.
void MatchMgr::ResumePlay() {
    state_ = MatchState::Play;
    if (EntityPicker* picker = EntityPicker::Existing()) picker->Paused = false;
}

void MatchMgr::StopFreeze() {
    // Does nothing without a running freeze, so the hide event is not sent for a display that was
    // never shown.
    if (freezeLeft_ <= 0) return;
    freezeLeft_ = 0;
    ShowFreezeDisplay(false);
}

void MatchMgr::ShowFreezeDisplay(bool on) { ZEventSystem::Dispatch(ZEventType::OnShowFreezeTime, {on}); }

void MatchMgr::ResetFreeProps() {
    freeProps_.clear();
    for (PropType type : GameConst::PropUnlockKinds)
        if (LifeManager::IsInfinityActive(type)) freeProps_.push_back(type);
}

void MatchMgr::AddFreeProp(PropType type) { freeProps_.push_back(type); }

void MatchMgr::RemoveFreeProp(PropType type) {
    // Takes out a single entry. A type can be listed twice, once for its infinite time and once
    // through AddFreeProp, and it stays free until both entries are gone.
    auto it = std::find(freeProps_.begin(), freeProps_.end(), type);
    if (it != freeProps_.end()) freeProps_.erase(it);
}

bool MatchMgr::IsPropFree(PropType type) const { return Contains(freeProps_, type); }

void MatchMgr::OnFrame() {
    // SetPaused counts its holds, so two holds and one release still leave the count at 1 and the
    // level paused.
    if (state_ == MatchState::Play && pauseCount_ <= 0) {
        // A frame goes either to the freeze or to the level time, never to both. The time since
        // the last tap grows in both cases.
        if (freezeLeft_ > 0) TickFreezeTimer();
        else TickLevelTimer();
        sinceLastTap_ += engine::Time::DeltaTime();
        CheckSlotsFull();
    }
    // These two run in every frame, paused or not, since items can still move while the timers
    // stand.
    KeepItemsOnBoard();
    UpdateDangerLight();
}

void MatchMgr::Register() {
    // The flag keeps a restart in place, which calls this again, from registering twice.
    if (registered_) return;
    registered_ = true;
    UpdateDispatcher::Register(this, UpdatePriority);
}

void MatchMgr::Unregister() {
    if (!registered_) return;
    registered_ = false;
    UpdateDispatcher::Unregister(this);
}

// ---- Board ----

void MatchMgr::PoseCamera() { board_.PoseCamera(); }

void MatchMgr::CreateFloor() { board_.CreateFloor(); }

void MatchMgr::FitCameraToBoard(float topBar, float bottomBar) {
    board_.FitCameraToBoard(topBar, bottomBar, MatchHost::GetInstance().GetMiddleCanvasHeight(), ScreenRatio());
    // The view is two half heights tall, so a screen 1920 pixels high with a half height of 8
    // gives 120 pixels per unit. Without a fitted height the earlier value stays.
    if (board_.GetOrthoHalfHeight() > 0)
        MatchEntityFactory::SetPixelsPerUnit(static_cast<float>(engine::Screen::Height()) / (2 * board_.GetOrthoHalfHeight()));
    ZEventSystem::Dispatch(ZEventType::OnCreateGridAndSlotOver, {});
}

void MatchMgr::FitCameraForEditor() {
    MatchHost& host = MatchHost::GetInstance();
    host.OpenWindow(MatchWindow::Editor);
    FitCameraToBoard(host.GetEditorTopBarHeight(), host.GetEditorBottomBarHeight());
}

void MatchMgr::RelayoutAfterResize() {
    // The editor is fitted to its own bars, and before the walls exist there is no fit to renew.
    if (editorMode_ || !board_.HasWalls()) return;
    GameViewMetrics& view = GameViewMetrics::GetInstance();
    // Unlike FitCameraToBoard this sends no OnCreateGridAndSlotOver event, so its listeners do not
    // run again for a mere resize.
    board_.RefitCameraToBoard(view.GetTopBarHeight(), view.GetBottomBarHeight(),
                              MatchHost::GetInstance().GetMiddleCanvasHeight(), ScreenRatio());
}

void MatchMgr::ClearBoard() {
    for (ReturnFlight& flight : returnFlights_) {
        // The tween is killed before its items are destroyed, so it cannot go on moving them.
        // Items live in three places, the flights, the board list and the slots, and each has to
        // be emptied; entries whose item is already gone are skipped.
        flight.sequence->Kill();
        for (auto& entity : flight.entities)
            if (MatchEntity* live = entity.Get()) engine::Object::Destroy(live->gameObject());
    }
    returnFlights_.clear();
    for (auto& entity : boardEntities_)
        if (MatchEntity* live = entity.Get()) engine::Object::Destroy(live->gameObject());
    boardEntities_.clear();
    for (auto& slot : slots_) {
        if (MatchEntity* live = slot.Get()) engine::Object::Destroy(live->gameObject());
        // Slots are emptied but keep their places, because they are addressed by index.
        slot.Reset();
    }
    // An elimination cut short by the clearing must not leave a pending count or a busy flag to
    // the next level.
    pendingEliminations_ = 0;
    eliminationBusy_ = false;
    pickCounter_ = 0;
    SetDangerLight(false);
}

void MatchMgr::CreateLevelEntities(const LevelData* data, int /*assist*/, int collectCount,
                                   std::vector<LevelEntityInfo>& goalsOut) {
    ClearBoard();
    if (!data) return;
    // The loaded level is shared and const, so random names are resolved in a copy. That copy
    // becomes levelData_, and later readers see the names that were really spawned.
    auto played = std::make_shared<LevelData>(*data);
    EntitySpawner::ResolveRandomNames(*played);
    levelData_ = played;

    engine::Transform* root = board_.GetEntityRoot();
    std::vector<MatchEntity*> spawned;
    // Level file 1 has its own spawner, gets no collect items and skips PlaceDroppedEntities
    // below, so its items stay where that spawner put them.
    if (played->Id == 1) {
        spawned = EntitySpawner::SpawnFirstLevelEntities(*played, root, goalsOut);
    } else {
        const bool collects = levelMode_ == LevelMode::Normal || levelMode_ == LevelMode::Round;
        const std::string collectId = collects ? CollectActivityMgr::GetInstance().GetCollectEntityId() : std::string();
        spawned = EntitySpawner::SpawnEntitiesWithCollect(*played, collects ? collectCount : 0, collectId, root, goalsOut);
    }
    boardEntities_.assign(spawned.begin(), spawned.end());
    if (played->Id != 1) PlaceDroppedEntities();
}

void MatchMgr::PlaceDroppedEntities() {
    const std::vector<MatchEntity*> entities = BoardEntities();
    if (dropCloud_) EntitySpawner::ScatterEntities(entities);
    else EntitySpawner::StackEntitiesInLayers(entities);
}

MatchEntity* MatchMgr::SpawnExtraEntity(std::string_view id, EntitySpecialType type) {
    // Gathered before the new item joins the board, so it cannot be chosen as the item to lie on.
    std::vector<MatchEntity*> candidates;
    for (MatchEntity* entity : BoardEntities())
        if (entity->IsUncovered()) candidates.push_back(entity);

    MatchEntity* entity = MatchEntityFactory::Create(id, board_.GetEntityRoot());
    if (!entity) return nullptr;
    entity->IsTarget = false;
    entity->SpecialType = type;
    entity->AddSpecialLight();
    boardEntities_.emplace_back(entity);

    // The item starts one unit above a random uncovered one: over an item at (2, 0.5, -1) it
    // appears at (2, 1.5, -1). With no uncovered item it starts one unit above the root's origin.
    engine::Vector3 position{0, 1, 0};
    if (!candidates.empty()) {
        MatchEntity* below = candidates[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(candidates.size())))];
        position = below->transform()->LocalPosition() + engine::Vector3{0, 1, 0};
    }
    entity->transform()->SetLocalPosition(position);
    EntitySpawner::SetRandomRotation(*entity);
    return entity;
}

int MatchMgr::GetCollectSpawnCount() const {
    if (levelMode_ != LevelMode::Normal && levelMode_ != LevelMode::Round) return 0;
    CollectActivityMgr& activity = CollectActivityMgr::GetInstance();
    if (!activity.IsInProgress()) return 0;
    const std::string id = activity.GetCollectEntityId();
    // An entity without a template could not be spawned, so it counts as none.
    return !id.empty() && MatchEntityFactory::HasTemplate(id) ? CollectSpawnCount : 0;
}

bool MatchMgr::IsBoardSettled() const {
    // Items already destroyed are passed over, and an empty board counts as settled, so a wait on
    // it ends at once.
    for (const auto& entity : boardEntities_)
        if (const MatchEntity* live = entity.Get(); live && !live->IsSettled()) return false;
    return true;
}

std::vector<MatchEntity*> MatchMgr::BoardEntities() const {
    std::vector<MatchEntity*> live;
    live.reserve(boardEntities_.size());
    for (const auto& entity : boardEntities_)
        if (MatchEntity* e = entity.Get()) live.push_back(e);
    return live;
}

engine::Vector3 MatchMgr::GetPlacementOffset(std::string_view entityName) {
    // The entity's own adjustment comes first, then the default one, then no offset at all.
    std::shared_ptr<AdjustEntityData> adjust = EntityCatalog::GetAdjustData(entityName, false);
    if (!adjust) adjust = EntityCatalog::GetDefaultAdjustData();
    return adjust ? engine::Vector3{adjust->PosX, adjust->PosY, adjust->PosZ} : engine::Vector3::Zero();
}

engine::Vector3 MatchMgr::GetSlotLocalPosition(const MatchEntity* entity, int slot) const {
    return MatchBoard::GetSlotLocalPosition(entity ? GetPlacementOffset(entity->EntityName) : engine::Vector3::Zero(), slot);
}

float MatchMgr::GetCameraPitch() const {
    engine::Camera* camera = board_.GetCamera();
    // Without a camera the board's standard pitch is used, so callers get a usable angle in any
    // case.
    return camera ? camera->transform()->LocalEulerAngles().x : MatchBoard::CameraPitch;
}

// ---- Reports ----

void MatchMgr::FillLevelEnterParams(TaProperties& p) const {
    FillLevelHeadParams(p, levelNumber_);
    p.emplace_back("activity_day", LocalStore::GetInt(PrefKey::ActiveDays));
    FillLevelStreakParams(p);
}

void MatchMgr::FillLevelHeadParams(TaProperties& p, int levelId) const {
    const LevelMode mode = levelMode_;
    p.emplace_back("level_id", levelId);
    // The file's own id can differ from level_id: a round level's number, for one, includes
    // RoundLevelIdBase.
    p.emplace_back("level_file_id", levelData_ ? levelData_->Id : 0);
    p.emplace_back("level_id_index", variantIndex_);
    p.emplace_back("level_id_first_index", PlayerData::GetLevelFirstVariant(mode));
    p.emplace_back("level_version", "");
    p.emplace_back("level_type", std::string(EnumName(hardness_)));
    p.emplace_back("level_mode", static_cast<int>(mode));
    p.emplace_back("level_seed", 0);
    p.emplace_back("level_assist", levelAssist_);
    p.emplace_back("front_prop1", preProp1Used_);
    p.emplace_back("front_prop2", preProp2Used_);
    p.emplace_back("crown_grade", LocalStore::GetInt(PrefKey::CrownLv));
    p.emplace_back("gold_count", PlayerData::GetPropCount(PropType::Coin));
}

void MatchMgr::FillLevelStockParams(TaProperties& p) const {
    p.emplace_back("game_prop1", PlayerData::GetPropCount(PropType::Prop1));
    p.emplace_back("game_prop2", PlayerData::GetPropCount(PropType::Prop2));
    p.emplace_back("game_prop3", PlayerData::GetPropCount(PropType::Prop3));
    p.emplace_back("game_prop4", PlayerData::GetPropCount(PropType::Prop4));
    p.emplace_back("user_time", TimeUsed);
    // have_time is what remains on the clock, while level_time below is the level's full duration,
    // or 0 without level data.
    p.emplace_back("have_time", timeLeft_);
    p.emplace_back("level_time", levelData_ ? levelData_->Duration : 0);
}

void MatchMgr::FillLevelFpsParams(TaProperties& p) const {
    p.emplace_back("min_fps", fpsStats_.Min);
    p.emplace_back("max_fps", fpsStats_.Max);
    p.emplace_back("avg_fpx", fpsStats_.Average);
}

void MatchMgr::FillLevelStreakParams(TaProperties& p) const {
    const LevelMode mode = levelMode_;
    // The streak counts are kept per mode and read live, so the moment a report is filled decides
    // whether it already includes the level just played.
    p.emplace_back("combo_success_use_props_count", PlayerData::GetWinStreakUseProp(mode));
    p.emplace_back("combo_success_revive_count", PlayerData::GetWinStreakRevive(mode));
    p.emplace_back("combo_success_count", PlayerData::GetGlobalWinTimes(mode));
    p.emplace_back("fail_count", PlayerData::GetGlobalFailTimes(mode));
}

}  // namespace game
