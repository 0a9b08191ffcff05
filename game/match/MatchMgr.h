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
#include "game/platform/SDKInterface.h"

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
    // After a screen-size change: pose, floor and walls made again, the heap placed anew.
    void RedropBoard();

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

    // ---- Reports ----

    // The properties of "level_enter", in their fixed order.
    void FillLevelEnterParams(TaProperties& properties) const;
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
};

}  // namespace game
