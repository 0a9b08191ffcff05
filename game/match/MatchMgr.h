// MatchMgr: runs one level. It owns the match state, the level being played, the board (camera,
// floor, walls, tray; MatchBoard) and its items, and the counters that the level windows and the
// analytics read. A level starts in one of four ways (a normal level, a round of the graduate
// event, the challenge level of a date, a try of level data from the editor); the first three
// check the level and a life, take the entry cost and then either start in the current scene or
// change the game state to `Game`, whose scene entry (EnterGameScene) starts the level.
//
// The start routine spawns the items in `Prepare`; PlayStartRoutine turns it into `Play`, hands
// the chosen boosters to the in-level screen and waits until the heap has come to rest. While a
// level runs the manager is registered with the update dispatcher at level 2.
//
// Frame tasks started by the manager itself run on CoroutineHost, so a game-state change stops
// them. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/IUpdatable.h"
#include "game/core/PropType.h"
#include "game/core/Singleton.h"
#include "game/level/LevelConfigMgr.h"
#include "game/level/LevelRecords.h"
#include "game/match/MatchBoard.h"
#include "game/match/MatchGuide.h"
#include "game/match/MatchResults.h"
#include "game/services/SDKInterface.h"

namespace engine {
class Light;
class Sequence;
class Transform;
class Tween;
}  // namespace engine

namespace game {

class MatchEntity;

enum class MatchState : int { Prepare = 0, Play = 1, Lose = 2, End = 3 };

// A collect-activity item collected in the level.
struct CollectEntityData {
    std::string EntityId;
    int Count = 0;
};

struct MatchFpsStats {
    float Min = 0;
    float Max = 0;
    float Average = 0;
};

class MatchMgr : public Singleton<MatchMgr>, public IUpdatable {
public:
    // Chosen pre-level boosters; none means no list was given (not the same as an empty one).
    using PropList = std::optional<std::vector<PropType>>;

    static constexpr float FreezeSeconds = 10.0f;
    static constexpr float ShakeCoolDown = 2.0f;
    static constexpr float ComboSoundWindow = 3.0f;
    static constexpr int UpdatePriority = 2;
    static constexpr int CollectSpawnCount = 5;
    static constexpr std::string_view PropAdPlacement = "prop_ad";

    MatchMgr();
    ~MatchMgr() override;

    // ---- Starting a level ----

    // Level -1 is the stored CurLevel; round -1 the stored RoundCompCnt.
    bool CanStartLevel(int level) const;
    bool CanStartRoundLevel(int round) const;
    static bool HasLifeToPlay();

    // Frame tasks the caller runs. inPlace starts the level in the current scene; otherwise the
    // game state changes to `Game`.
    engine::Coroutine StartNormalLevel(bool inPlace, int level, PropList prePropList);
    engine::Coroutine StartRoundLevel(bool inPlace, int round, PropList prePropList);
    engine::Coroutine StartChallengeLevel(bool inPlace, int year, int month, int day, PropList prePropList);
    // Plays the given data at once, without entry cost (the editor's test play).
    void StartTryLevel(const LevelData& data, int variant);

    // One life unless infinite lives run, then each chosen booster unless it is free (its timed
    // kind runs, or the current level is the booster's unlock level). False, with nothing paid,
    // when no life can be spent.
    bool PayLevelEntry(const PropList& prePropList, bool& lifeTaken);
    // What a lost Normal or Round level does to the running events (also for a level left
    // unfinished, settled on the next visit home); true when an open lava run ended.
    static bool ResetEventsOnLoss(bool noticeAtOnce);

    // Called by the game-state flow when the `Game` state is entered and left.
    void EnterGameScene(bool editorMode);
    void ExitGameScene();

    // Frame task: prepares and opens the loaded level (counters, analytics, window, board) and
    // starts PlayStartRoutine. The item templates are built from the entity catalogue, so even
    // with loadAssets there is nothing to load first.
    engine::Coroutine StartGame(bool loadAssets);

    // ---- While a level runs ----

    // true adds a pause hold, false removes one (never below 0).
    void SetPaused(bool hold);
    // The level timer stands unless the state is Play with no pause hold and no freeze.
    bool IsTimerHalted() const;
    void ResumePlay();
    void StopFreeze();

    void ResetFreeProps();
    void AddFreeProp(PropType type);
    void RemoveFreeProp(PropType type);
    bool IsPropFree(PropType type) const;

    // The per-frame tick, from the update dispatcher.
    void OnFrame() override;

    // ---- Board ----

    void PoseCamera();
    void CreateFloor();
    // Fits the board between the bars, then dispatches OnCreateGridAndSlotOver.
    void FitCameraToBoard(float topBar, float bottomBar);
    void FitCameraForEditor();
    // After a screen-size change: the camera, floor and tray are fitted to the new screen; the
    // board and its items stay where they lie (a heap dropped again would reshuffle the level).
    void RelayoutAfterResize();

    // Replaces the board with the items of `data` (a copy of it becomes the level played).
    void CreateLevelEntities(const LevelData* data, int assist, int collectCount, std::vector<LevelEntityInfo>& goalsOut);
    void PlaceDroppedEntities();
    // A special item dropped onto a visible item (at the board centre when none is visible);
    // null when the entity has no template.
    MatchEntity* SpawnExtraEntity(std::string_view id, EntitySpecialType type);
    // Destroys every board and tray item.
    void ClearBoard();
    int GetCollectSpawnCount() const;
    // Every board item has moved less than 0.01 vertically over its last physics step.
    bool IsBoardSettled() const;

    engine::Vector3 GetSlotWorldPosition(int slot) const { return board_.GetSlotWorldPosition(slot); }
    // The slot's position plus the item's placement offset, in the tray's item layer.
    engine::Vector3 GetSlotLocalPosition(const MatchEntity* entity, int slot) const;
    // The placement offset (PosX, PosY, PosZ) of the entity's adjustment record, else of the
    // default record; zero without either.
    static engine::Vector3 GetPlacementOffset(std::string_view entityName);
    // Local pitch of the game camera in degrees; the posed pitch without a camera.
    float GetCameraPitch() const;

    // ---- Tray ----
    //
    // Seven slots, 0 leftmost. A tapped item goes right after the items of its kind (else after
    // the last occupied slot), the items behind it step one slot right; three alike side by side
    // merge once none of them still moves, a special item leaves alone. Eliminations may overlap:
    // unforced compaction waits while any runs, forced compaction while two or more run.

    static constexpr float SlotStagger = 0.05f;
    // How long the burst of a merged triple plays.
    static constexpr float EliminateEffectSeconds = 1.5f;
    static constexpr float ComboSoundGuard = 0.01f;
    static constexpr int DangerSlots = 5;
    static constexpr float BounceForce = 30.0f;

    // True when the entity went into the tray; false when null or bounced off a full tray.
    bool PutEntityInSlot(MatchEntity* entity);
    void InsertIntoSlot(MatchEntity* entity, int index);
    void CompactSlots(bool force);
    void AnimateSlotsFrom(int index);
    void CompactAndAnimate(bool force);
    // Marks triples and special items; with start also removes those that no longer move.
    void CheckSlotMatches(bool start);
    // count 1: the special item at index; 3: the triple from index.
    void EliminateSlots(int index, int count);
    void EndElimination();
    // The first entity pops (scale up, then down, then destroyed); the others go at once.
    void PopEliminated(const std::vector<MatchEntity*>& entities);
    void ClearSlot(int index, bool reset);
    void ClearSlotOf(const MatchEntity* entity, bool reset);
    MatchEntity* GetSlot(int index) const;
    int CountUsedSlots() const;
    bool HasPendingMatch() const;
    bool AreSlotMovesDone() const;
    engine::Coroutine WaitSlotMovesDone();
    int PendingEliminations() const { return pendingEliminations_; }
    bool EliminationBusy() const { return eliminationBusy_; }

    void BumpSlot(int index, float delay);
    void WobbleSlot(int index, float amplitude);
    void FlashSlot(int index);
    // Every frame: once nothing flies, the light is on above DangerSlots used slots.
    void UpdateDangerLight();
    void SetDangerLight(bool on);
    bool IsDangerLightOn() const { return dangerLightOn_; }
    void PlayComboSound();
    int ComboIndex() const { return comboIndex_; }
    // skip only resets the time since the last tap; otherwise it is recorded first.
    void RecordTapInterval(bool skip);
    // From `at`: a value 0 -> 1 -> -0.5 -> 0.2 -> 0 (linear, over 0.22, 0.33, 0.22, 0.22 of length),
    // handed to onValue on every update.
    static void InsertWobble(engine::Sequence& sequence, float at, float length, std::function<void()> onStart,
                             std::function<void(float)> onValue);

    // ---- Goals ----

    // Every goal of the name moves by delta (never below 0) and OnRefreshGoals reports it.
    void UpdateGoalCount(std::string_view name, int delta);
    // The remaining count of the name; of all goals when empty.
    int GetGoalCount(std::string_view name) const;

    // The kind the tutorial asks the player to tap; empty when no guide runs.
    std::string GuideEntityName;

    // ---- Tutorials inside a level (MatchMgrGuide.cpp) ----
    //
    // A normal level's start chooses its step by the level file's id (1 the item, 2 the goals and
    // timer, the prop and booster unlock levels their prop or booster) and runs RunGuideRoutine,
    // which holds the level timer while the tutorial windows are open; the booster steps are shown
    // by the level start window, so their routine ends at once.

    void ChooseGuide();
    engine::Coroutine RunGuideRoutine();
    GuideType GetGuideType() const { return guideType_; }
    void SetGuideType(GuideType type) { guideType_ = type; }

    // ---- Props, pre-level boosters and special items ----
    //
    // The in-level screen decides whether a prop may be used and spends it; these only act. The
    // operations return true when done (the return operations always do). Frame tasks started
    // here run on CoroutineHost and stop with the level's other tasks.

    static constexpr float PropSoundGuard = 0.01f;
    // The shake's push, measured on the board: an item rises at most ShakeRise board widths, and
    // over the time it is up it drifts sideways at most ShakeDrift board widths, so the walls
    // (many times higher) hold every item; it spins at most ShakeSpin radians a second about
    // each axis.
    static constexpr float ShakeRise = 0.4f;
    static constexpr float ShakeDrift = 0.25f;
    static constexpr float ShakeSpin = 6.0f;
    // An item whose centre is this far past the walls' inner faces, below the floor's top or above
    // the walls has left the board.
    static constexpr float OffBoardMargin = 0.5f;
    static constexpr float ReturnSeconds = 1.0f;
    static constexpr int ReturnGridRows = 7;
    static constexpr int ReturnGridColumns = 6;
    static constexpr int LightningTripleCount = 3;
    static constexpr float LightningInterval = 0.2f;
    static constexpr float DissolveSeconds = 0.1f;
    static constexpr float LightningEffectSeconds = 2.0f;
    static constexpr int PrePropAddSeconds = 30;
    static constexpr int SpecialAddSeconds = 10;
    static constexpr int UnlockPropShowCount = 3;

    // The level time grows by the seconds; OnRefreshDuration reports it.
    void AddTime(float seconds);
    // Frame task: adds the seconds one at a time, 20 ms apart, with a pause hold meanwhile.
    engine::Coroutine AddTimeRoutine(int seconds);

    // Prop1: completes a goal's next triple (the one needing fewest items that fit the free right
    // end of the tray), else the tray kind nearest a triple, with items from the board.
    bool UseHintProp();
    // Prop2: the rightmost tray item, or the one at index, goes back to the board.
    bool ReturnLastSlotEntity();
    bool ReturnSlotEntity(int index);
    // Each item flies (1 s) into its own band of a 7 x 6 grid one above the heap and rejoins the
    // board when it lands; its goal rises again at once. An empty list returns every tray item.
    bool ReturnEntitiesFromSlots(std::vector<MatchEntity*> entities);
    // Prop3: refused within ShakeCoolDown of the last shake.
    bool UseShakeProp();
    // Every board item gets an upward push in a random direction and a random spin, sized by the
    // board (see ShakeRise).
    void ShakeBoard();
    // Brings each board item that has left the board (see OffBoardMargin) back: it is put down at
    // rest over a random spot of the board, above the heap. Runs every frame while the level is
    // registered; the count of items brought back.
    int KeepItemsOnBoard();
    // The item's centre lies within the walls, above the floor and below the walls' top.
    bool IsOnBoard(const MatchEntity& entity) const;
    // Prop4: only in Play while no freeze runs.
    bool UseFreezeProp();

    // Starts PrePropRoutine; a missing amount adds PrePropAddSeconds for PreProp2.
    void RunPreProp(PropType type, std::optional<int> amount = std::nullopt);
    engine::Coroutine PrePropRoutine(PropType type, std::optional<int> amount);

    // One candidate of a lightning round: an index into the exposed list, else into the hidden one.
    struct LightningPick {
        bool Exposed = false;
        int Index = 0;
        bool operator==(const LightningPick&) const = default;
    };
    // The strike order of `triples` rounds over the kinds of the candidates (each list in board
    // order from its end): a round takes the kind with the most exposed items and tops it up to
    // three from the hidden ones; without exposed ones, a hidden kind of at least three.
    static std::vector<LightningPick> PickLightningStrikes(const std::vector<std::string>& exposed,
                                                           const std::vector<std::string>& hidden, int triples);
    // Removes that many triples of non-target, non-special board items, exposed ones first.
    engine::Coroutine StrikeLightning(int triples);
    // The items leave the board at once and are struck one by one, LightningInterval apart.
    engine::Coroutine LightningStrikeRoutine(std::vector<MatchEntity*> entities);
    // The item flashes white, then is destroyed after DissolveSeconds.
    engine::Coroutine DissolveRoutine(MatchEntity* entity);

    // A special item leaving the tray: a collect item is counted, lightning strikes one triple,
    // a countdown adds SpecialAddSeconds.
    void ApplySpecialEntity(MatchEntity* entity);
    void CountCollectEntity(std::string_view id);
    // At the start of play: per crown grade one lightning and one countdown item join the board.
    engine::Coroutine CrownExtrasRoutine();
    // At the start of play: each prop granted by the video window in turn.
    engine::Coroutine GrantedPropsRoutine();
    // Shows the prop's unlock once (its unlock flag is stored), holding a pause meanwhile.
    engine::Coroutine UnlockPropRoutine(PropType type);

    // ---- Goals, timer and the lose flows ----
    //
    // The level is won once no goal count is left (checked after every UpdateGoalCount), lost
    // when the time runs out (window TimeUp) or the tray is full with nothing left to merge
    // (window SlotFull). Those revive windows count their offers and revives here and either
    // revive or give up through FinishLevel. The timers and the tray check run only in Play
    // without a pause hold.

    static constexpr std::array<int, 3> RevivePrices{900, 1900, 2900};

    // Sums of Num over the level data's targets, and over its items.
    int GetTotalTargetCount() const;
    int GetTotalItemCount() const;
    // Board items with the id; every board item when empty.
    int CountBoardEntities(std::string_view id) const;

    // At 0 the time-up loss.
    void TickLevelTimer();
    // Runs instead of the level timer while a freeze is left; at 0 its display is hidden.
    void TickFreezeTimer();
    // A running freeze is cut, State becomes Lose and the picker pauses.
    void EnterLoseState();
    void CheckSlotsFull();
    // Frame task of the tray-full loss: waits (input blocked) for the tray flights, then SlotFull.
    engine::Coroutine TrayFullRoutine();

    // Revives paid so far; below 0 while the free one is left.
    int GetPaidReviveIndex() const;
    // 0 for the free revive, else RevivePrices by the paid index (its last entry beyond it).
    int GetRevivePrice() const;
    // A revive window opened.
    void CountLoseOffer();
    // A revive taken with coins or by video; it also counts for the mode's win run.
    void CountRevive(bool byVideo);
    // Back to Play with the granted seconds.
    void ReviveAfterTimeUp(float seconds);
    // Back to Play with the bonus seconds (when above 0); OnExcuteSweepSlot clears the tray.
    void ReviveAfterTrayFull(float bonusSeconds);

    // ---- Level end and results ----
    //
    // FinishLevel runs once per level: the stars, the local store and the backend fields, the
    // credits of every running event, the analytics and attribution reports, then the Victory
    // window or, after a loss, the Fail window.

    static constexpr int CurStarCap = 19;
    static constexpr int CrownMaxLevel = 5;
    static constexpr int ShadowFpsThreshold = 40;
    static constexpr int ShadowTestLevels = 4;

    // win: the last goal was met; quit: from the quit-level window; trayFull: given up on a full
    // tray (else on time-up).
    void FinishLevel(bool win, bool quit, bool trayFull);
    // 3 from 60 % of the level time left, 2 from 30 %, else 1.
    static int StarsForTimeLeft(float timeLeft, int duration);
    // The collected items, then the event credits, the graduate round and the crown; maxLines
    // >= 0 keeps that many lines.
    std::vector<CollectShowData> BuildCollectSummary(bool crownHidden, int maxLines) const;

    // What a won level credits each event (nothing in a Challenge level): 1, 3 or 5 by hardness.
    int GetSeasonCredit() const;
    int GetCupCredit() const;
    int GetBattleCredit() const;
    int GetTreasureCredit() const;
    // The event runs, is not finished and the player has joined its group.
    bool CanCreditSkyRace() const;
    bool CanCreditSpaceMission() const;
    bool CanCreditRacing() const;

    void FillLevelSuccessParams(TaProperties& properties) const;
    void FillLevelFailParams(TaProperties& properties) const;
    // Frame tasks run by FinishLevel.
    engine::Coroutine ShowVictoryRoutine(bool lavaShown, bool cupCredited);
    engine::Coroutine LoseRoutine(bool lavaLost);

    // The last level's end: 0 while one runs, 1 won, 2 lost or quit (kept on the player data).
    int LastLevelResult() const;

    // ---- Reports ----

    // The properties of "level_enter", in their fixed order.
    void FillLevelEnterParams(TaProperties& properties) const;
    // Runs of properties the level reports share, each in its fixed order: the level and the
    // player's grade and coins ("level_id" .. "gold_count"); the props in stock and the clock
    // ("game_prop1" .. "level_time"); the frame rates ("min_fps", "max_fps", "avg_fpx"); the
    // streaks ("combo_success_use_props_count" .. "fail_count").
    void FillLevelHeadParams(TaProperties& properties, int levelId) const;
    void FillLevelStockParams(TaProperties& properties) const;
    void FillLevelFpsParams(TaProperties& properties) const;
    void FillLevelStreakParams(TaProperties& properties) const;
    void CountLevelEntities();

    // ---- State read by the windows ----

    MatchState State() const { return state_; }
    LevelMode GetLevelMode() const { return levelMode_; }
    LevelHardness Hardness() const { return hardness_; }
    float TimeLeft() const { return timeLeft_; }
    float FreezeLeft() const { return freezeLeft_; }
    int PauseCount() const { return pauseCount_; }
    const std::vector<LevelEntityInfo>& Goals() const { return goals_; }
    // The live board items, in board order.
    std::vector<MatchEntity*> BoardEntities() const;
    const PropList& PreProps() const { return preProps_; }
    const MatchFpsStats& FpsStats() const { return fpsStats_; }
    const LevelData* GetLevelData() const { return levelData_.get(); }
    int LevelNumber() const { return levelNumber_; }
    int VariantIndex() const { return variantIndex_; }
    bool VariantLast() const { return variantLast_; }
    bool LevelMarked() const { return levelMarked_; }
    int ChallengeYear() const { return challengeYear_; }
    int ChallengeMonth() const { return challengeMonth_; }
    int ChallengeDay() const { return challengeDay_; }
    int LevelAssist() const { return levelAssist_; }
    bool PreProp1Used() const { return preProp1Used_; }
    bool PreProp2Used() const { return preProp2Used_; }
    int FreeRevives() const { return freeRevives_; }
    bool LifeTaken() const { return lifeTaken_; }
    int LivesBefore() const { return livesBefore_; }
    int InitEntityCount() const { return initEntityCount_; }
    int BoardEntityCount() const { return boardEntityCount_; }
    int KindCount() const { return kindCount_; }
    float ExpectedClearTime() const { return expectedClearTime_; }
    bool EditorMode() const { return editorMode_; }
    bool DropCloud() const { return dropCloud_; }
    const std::vector<CollectEntityData>& Collected() const { return collected_; }
    const std::vector<float>& TapIntervals() const { return tapIntervals_; }
    float SinceLastTap() const { return sinceLastTap_; }
    bool IsWin() const { return isWin_; }
    int Stars() const { return stars_; }
    MatchBoard& Board() { return board_; }
    const MatchBoard& Board() const { return board_; }
    engine::Transform* GetParticleRoot() const { return particleRoot_.Get(); }
    engine::Light* GetSceneLight() const { return sceneLight_.Get(); }

    // ---- Written by the windows and routines that own them ----

    bool GuideRunning = false;
    // A PreProp1 granted by a video at this level's entry.
    bool AdPrePropGranted = false;
    std::vector<PropType> GrantedProps;
    float TimeUsed = 0;
    int RevivesUsed = 0;
    int VideoRevives = 0;
    int CoinRevives = 0;
    int LoseOffers = 0;

private:
    void OnLevelLoaded(bool fromServer, int variant, bool last, LevelPtr data);
    // Step 6 of every start: at once in place, else through the game state.
    engine::Coroutine FinishStart(bool inPlace);
    engine::Coroutine PlayStartRoutine();
    void RunOnHost(engine::Coroutine routine, bool playRoutine);
    void StopRoutines();
    void ShowFreezeDisplay(bool on);
    void Register();
    void Unregister();

    MatchBoard board_;
    engine::WeakRef<engine::Transform> particleRoot_;
    engine::WeakRef<engine::Light> sceneLight_;

    MatchState state_ = MatchState::Prepare;
    int pauseCount_ = 0;
    bool isWin_ = false;
    int stars_ = 0;
    int freeRevives_ = 0;
    bool preProp1Used_ = false;
    bool preProp2Used_ = false;
    int initEntityCount_ = 0;
    int boardEntityCount_ = 0;
    int kindCount_ = 0;
    float expectedClearTime_ = 0;
    std::shared_ptr<const LevelData> levelData_;
    int levelNumber_ = 0;
    LevelHardness hardness_ = LevelHardness::Normal;
    PropList preProps_;
    std::vector<engine::WeakRef<MatchEntity>> boardEntities_;
    std::array<engine::WeakRef<MatchEntity>, MatchBoard::SlotCount> slots_;
    std::vector<LevelEntityInfo> goals_;
    float timeLeft_ = 0;
    float freezeLeft_ = 0;
    bool lifeTaken_ = false;
    int livesBefore_ = 0;
    LevelMode levelMode_ = LevelMode::Normal;
    int challengeYear_ = 0;
    int challengeMonth_ = 0;
    int challengeDay_ = 0;
    MatchFpsStats fpsStats_;
    int levelAssist_ = 0;
    std::vector<CollectEntityData> collected_;
    std::vector<PropType> freeProps_;
    int variantIndex_ = 0;
    bool variantLast_ = false;
    bool levelMarked_ = false;
    bool editorMode_ = false;
    bool dropCloud_ = false;
    std::vector<float> tapIntervals_;
    float sinceLastTap_ = 0;
    bool registered_ = false;
    int pendingEliminations_ = 0;
    bool eliminationBusy_ = false;
    std::array<std::shared_ptr<engine::Tween>, MatchBoard::SlotCount> slotTweens_;
    std::array<std::shared_ptr<engine::Tween>, MatchBoard::SlotCount> slotMaterialTweens_;
    std::shared_ptr<engine::Tween> dangerPulse_;
    int comboIndex_ = 0;
    float lastComboTime_ = -1000.0f;
    bool dangerLightOn_ = false;
    int pickCounter_ = 0;
    engine::CoroutineHandle startTask_;
    engine::CoroutineHandle playTask_;

    // Props, boosters and special items.
    void RunPropTask(engine::Coroutine routine);
    void StopPropTasks();
    float lastShakeTime_ = -2.0f;
    std::vector<engine::CoroutineHandle> propTasks_;
    // Items on their way back from the tray are in neither the board list nor the tray until they
    // land, so ClearBoard finds them here.
    struct ReturnFlight {
        std::shared_ptr<engine::Sequence> sequence;
        std::vector<engine::WeakRef<MatchEntity>> entities;
    };
    std::vector<ReturnFlight> returnFlights_;

    // Goals, timer, lose flows and the level end.
    void CheckGoalsMet();
    void RunEndTask(engine::Coroutine routine);
    void CreditWonLevel(bool& lavaShown, bool& cupCredited);
    void RecordWinOfMode();
    void ReportGroupTime(int level);
    void ReportVictoryMilestones();
    void UpdateShadowSetting(bool hasFpsSamples);
    void FillLevelResultParams(TaProperties& properties, bool success) const;
    int HardnessCredit() const;
    engine::CoroutineHandle endTask_;

    // Tutorials.
    GuideType guideType_ = GuideType::None;
    engine::CoroutineHandle guideTask_;
};

}  // namespace game
