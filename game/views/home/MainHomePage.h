// MainHomePage: the home tab, page 2 of the main window (template UI_MAIN_HOME_RECT). It shows the
// top resource bar with its shortcuts, the play area (the play button with the level and its
// hardness, the graduate-round button, the star chest, the scene-build and scene-list buttons,
// the editor button of developer builds), the collect-activity panel and two columns of event and
// offer entries, which keep their size and scroll where more show than fit, and behind it the
// current scene of the home renovation.
//
// The main window drives it through IMainPage. Its bus handlers live from the first Refresh to
// OnClose and are registered once however often the page refreshes. Countdowns and hint states
// refresh at most once a second from the per-frame hook.
//
// MainHomePage.cpp: set-up, layout, texts, open, close, frames, events; MainHomePlay.cpp: the play
// area, the top bar's shortcuts and the press effects; MainHomeCollect.cpp: the collect panel;
// MainHomeEntries.cpp: the entries of both columns.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <map>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/UIId.h"
#include "game/core/ZEventType.h"
#include "game/data/PrefKey.h"
#include "game/meta/CollectActivityMgr.h"
#include "game/ui/widgets/TopWidget.h"
#include "game/ui/windows/IMainPage.h"
#include "game/views/home/BuildTicketCollect.h"
#include "game/views/home/CollectActivityAward.h"
#include "game/views/home/CollectActivityItem.h"
#include "game/views/home/MainEntryCollect.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "game/views/home/PopupRequest.h"

namespace game {

class SceneObjGroup;

class MainHomePage : public MainHomeRectViewRefs, public IMainPage {
public:
    static constexpr float EntryColumnScale = 0.9f;
    // Space between a column's bottom and the play row's button below it.
    static constexpr float EntryGap = 12;
    // Screen pixels a press moves before it is a drag of a column or a swipe of the tabs.
    static constexpr float EntryDragThreshold = 10;
    // The height of an entry's rectangle in the template (before the columns' 0.9).
    static constexpr float EntrySlotHeight = 150;
    static constexpr int LeftColumn = 0;
    static constexpr int RightColumn = 1;
    static constexpr double RefreshSeconds = 1;
    static constexpr int StarChestStars = 20;
    static constexpr int CollectUnlockLevel = 12;  // the panel's lock hint names it
    static constexpr float HardLabelY = 29.4f;
    static constexpr float NormalLabelY = 9.4f;
    static constexpr float SqueezeScale = 0.93f;
    static constexpr float SqueezeHalfSeconds = 0.05f;
    static constexpr float CollectAwardScale = 0.5f;
    static constexpr float CollectItemScale = 0.3f;
    static constexpr engine::Vector2 EntriesBelowPanel{0, -130};
    static constexpr engine::Vector2 EntriesAtTop{0, -10};
    static constexpr float TallScreenRatio = 1.5f;
    // The wheel's spin: a wait, then turns of two half rounds, looping.
    static constexpr float WheelWaitSeconds = 3;
    static constexpr float WheelHalfTurnSeconds = 0.25f;
    static constexpr int WheelTurns = 4;
    // The space mission's bob: up by 10 and back, 1.2 s each way.
    static constexpr float BobHeight = 10;
    static constexpr float BobSeconds = 1.2f;
    static constexpr int LavaStages = 7;
    static constexpr int LevelGiftDiscount = 60;

    // The play button's background of a level by hardness (normal, hard, super hard), and of a
    // graduate round; set in the template.
    std::array<std::string, 3> PlaySprites;
    std::array<std::string, 3> RoundSprites;
    engine::WeakRef<SceneObjGroup> mSceneObjGroup;
    engine::WeakRef<BuildTicketCollect> mBuildTicketCollect;

    // ---- IMainPage ----
    void Init(GetZel getListener, DragAction onStartDrag, DragAction onDrag, DragAction onStopDrag) override;
    TopWidget* GetTopWidget() override { return topBar_.Get(); }
    void SetLayout(engine::Vector2 pageSize, engine::Vector2 areaSize) override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    void SetActive(bool on) override;
    void SetPosition(engine::Vector2 position) override;
    void SetVisible(bool visible) override;
    void OnPageSelected() override {}
    void Relayout() override;
    void Refresh() override;

    // Registers (true) or removes (false) the page's bus handlers; each is registered once.
    void Listen(bool on);
    bool IsListening() const { return listening_; }
    bool IsMainLoopPaused() const { return mainLoopPaused_; }

    // ---- Entry columns ----
    // Sizes both columns to the room beside the play area (the entries keep their size) and
    // keeps each column's scroll within what it has to show.
    void RelayoutEntries();
    // The entries' scale factor on top of 0.9: 1 once the columns are laid out, 0 before.
    float EntryScale() const { return entriesScaled_ ? 1.0f : 0.0f; }
    engine::RectTransform* EntryColumn(int side);
    // A column shows whole entries only: the index (among its shown entries) of the first one in
    // view, how far that can go, and how many are in view (in one column or two).
    int EntryScroll(int side) const { return side == LeftColumn || side == RightColumn ? entryScroll_[side] : 0; }
    int MaxEntryScroll(int side) const;
    int VisibleEntries(int side) const;
    void ScrollEntries(int side, int first);

    // ---- Play area ----
    void RefreshPlayButton();
    void RefreshStarChest();
    void RefreshSceneButtons();
    void RefreshBuildTicketBadge();
    void RebuildScene();
    // 0 normal, 1 hard, otherwise super hard.
    static std::string GetHardnessMaterial(int hardness);
    // The press of the play, graduate or star-chest button: to 0.93 and back in 0.1 s.
    void SqueezeButton(engine::Button* button);
    // The press of an entry: its scale to 0.93 and back, times the columns' 0.9 x fit.
    void SqueezeEntry(engine::RectTransform* entry);
    void StopEntryPress(engine::RectTransform* entry);
    // Where a gift unlocked on the home screen flies: the play button while its group shows, else
    // the group.
    engine::RectTransform* PropFlyTarget();
    // Frame task: slides the home widgets away (at once when immediate, else over 0.5 s) and
    // opens the scene-build window, after the scene's opening talk the first time.
    engine::Coroutine OpenSceneBuild(bool immediate);

    // ---- Token flights of a won level ----
    // A flight's start follows the one before by this much.
    static constexpr float FlightStagger = 0.3f;
    static constexpr float TokenStagger = 0.15f;
    static constexpr float TokenLanding = 0.781f;
    static constexpr int MaxSingleTokens = 10;
    static constexpr float UnblockAfterFlights = 0.5f;
    // Frame task: every event whose counter grew since the last snapshot flies its gain into its
    // entry (and the stars won into the star chest); input stays blocked until 0.5 s after the last.
    engine::Coroutine PlayEntryTokenFlights();
    engine::Coroutine FlySeasonTickets(std::function<void()> done);
    engine::Coroutine FlyGraduateCrowns(std::function<void()> done);
    engine::Coroutine FlyCupTokens(std::function<void()> done);
    engine::Coroutine FlyBattleShields(std::function<void()> done);
    engine::Coroutine FlyTreasureLollipops(std::function<void()> done);
    engine::Coroutine FlySkyRacePlanes(std::function<void()> done);
    engine::Coroutine FlySpaceMissionTokens(std::function<void()> done);
    engine::Coroutine FlyRacingTokens(std::function<void()> done);
    engine::Coroutine FlyWinStreakStep(std::function<void()> done);
    engine::Coroutine FlyStars(std::function<void()> done);
    // Up to ten tokens one by one (with a "+N" label from two up), more as one batch token.
    engine::Coroutine FlyEntryTokens(engine::RectTransform* entry, SpriteName sprite, int count,
                                     engine::RectTransform* target, engine::Vector2 offset,
                                     std::function<void()> onArrive, float scale);
    engine::Coroutine PlayCupMultiplierChange(int oldIndex, int newIndex);
    // Resumes the awaiting frame task once the sequence has ended (completed or killed).
    static engine::WaitAwaiter UntilSequenceEnds(const engine::SequencePtr& sequence);
    // The rect's position as a local point of the fly layer (`show_rect` for none).
    engine::Vector2 ToFlyLayerPoint(const engine::RectTransform* rect, const engine::RectTransform* layer = nullptr);
    MainEntryCollect* TakeEntryToken();
    void ReturnEntryToken(MainEntryCollect* token);
    MainEntryCollectCount* TakeCountLabel();
    void ReturnCountLabel(MainEntryCollectCount* label);
    // The token jitter's generator; one seed gives the same positions every time.
    void SeedTokenJitter(std::uint32_t seed) { tokenRandom_.seed(seed); }
    int FlightIndex = 0;
    std::vector<std::pair<int, int>> UsedTokenOffsets;

    // ---- Collect arrival ----
    // Frame tasks: the pending items fly into the collect entry, then fill its stages; a finished
    // activity rolls over to the next one, announced by its info window.
    engine::Coroutine PlayCollectItemArrival();
    engine::Coroutine PlayCollectProgress();
    engine::Coroutine AnimateCollectBar(float seconds, int before, int added, float fill, int needed);
    engine::Coroutine PlayCollectStageChange(CollectActivityTaskData next, bool several, bool finished);
    engine::Coroutine CheckCollectRollover();
    engine::SequencePtr CollectAwardTween;

    // ---- Build tickets ----
    // Frame task: the pending build tickets fly from the star collect point into the top bar's
    // ticket counter, and only then join the stock; skip adds them at once.
    engine::Coroutine PlayBuildTicketArrival(bool skip);
    bool IsSceneGuideRunning = false;

    // ---- Scene-building guide ----
    // Once per player (GuideSceneNum 0): from the scene-build button over the scene's build task
    // buttons, and back into a level when the tickets run out. It starts once the home page is
    // shown with no window over it.
    void TryStartSceneGuide();
    bool IsSceneGuideWaiting() const { return sceneGuideWaiting_; }
    engine::Coroutine RunSceneGuide();
    engine::Coroutine StartLevelAfterGuide();
    static constexpr float GuideTextOffset = 50;

    // ---- Popup queue ----
    // MainHomePopupQueue.cpp. The page's open settles a level left unfinished, then runs the
    // queue: the arrivals of what the last level brought, then the popups the thirty step builders
    // ask for, one after another, then the entry hint and the scene guide.
    static constexpr float PopupInputHoldSeconds = 0.5f;
    // The daily challenge's page, when a template puts one in the main window.
    static constexpr int ChallengeTab = 3;
    static constexpr int RateFirstLevel = 16;
    static constexpr int RateLevelStep = 10;
    static constexpr int RemoveAdsFirstInterstitials = 1;
    static constexpr int RemoveAdsNextInterstitials = 10;
    static constexpr double FestivalGiftPopMinutes = 180;
    static constexpr double ChristmasGiftPayDays = 28;
    static constexpr int UnlockPropGift = 3;
    static constexpr engine::Vector2 EntryHintOffset{70, 0};
    // A level left while it was played (the app closed or killed) counts as quit and lost, once.
    static void SettleUnfinishedLevel();
    engine::Coroutine RunPopupQueue();
    engine::Coroutine RestartPopupQueue();
    // Starts the routine as a task of this page; a queue still running is stopped first.
    void StartPopupQueue(engine::Coroutine routine);
    bool IsPopupQueueRunning() const { return popupQueueRunning_; }
    engine::Coroutine PlayChallengeDayDone();
    void ShowEntryHint();
    // Calls the thirty builders in order; a builder that fails is logged and adds nothing.
    std::vector<PopupRequest> BuildPopupRequests();
    using StepBuilder = void (MainHomePage::*)(std::vector<PopupRequest>&);
    static const std::vector<std::pair<const char*, StepBuilder>>& PopupSteps();
    void AddSeasonProgressStep(std::vector<PopupRequest>& list);
    void AddWinStreakStep(std::vector<PopupRequest>& list);
    void AddUpdateStep(std::vector<PopupRequest>& list);
    void AddGraduateFinishStep(std::vector<PopupRequest>& list);
    void AddCupFinishStep(std::vector<PopupRequest>& list);
    void AddCupRaceStep(std::vector<PopupRequest>& list);
    void AddSkyRaceStep(std::vector<PopupRequest>& list);
    void AddSpaceMissionStep(std::vector<PopupRequest>& list);
    void AddRacingStep(std::vector<PopupRequest>& list);
    void AddTeamBattleFinishStep(std::vector<PopupRequest>& list);
    void AddEmptyStep(std::vector<PopupRequest>& list);
    void AddLavaStep(std::vector<PopupRequest>& list);
    void AddUnlockPropStep(std::vector<PopupRequest>& list);
    void AddRateStep(std::vector<PopupRequest>& list);
    void AddSignStep(std::vector<PopupRequest>& list);
    void AddRemoveAdsStep(std::vector<PopupRequest>& list);
    void AddWeekendGiftStep(std::vector<PopupRequest>& list);
    void AddPickOneDealStep(std::vector<PopupRequest>& list);
    void AddFestivalGiftStep(std::vector<PopupRequest>& list);
    void AddFestivalActivityStep(std::vector<PopupRequest>& list);
    void AddEndlessTreasureStep(std::vector<PopupRequest>& list);
    void AddLevelGiftStep(std::vector<PopupRequest>& list);
    void AddSeasonEndStep(std::vector<PopupRequest>& list);
    void AddSeasonStartStep(std::vector<PopupRequest>& list);
    void AddMissionPursuitStep(std::vector<PopupRequest>& list);
    void AddFestivalDealStep(std::vector<PopupRequest>& list);
    void AddSceneCompleteStep(std::vector<PopupRequest>& list);
    void AddJoinTeamHintStep(std::vector<PopupRequest>& list);
    void AddTeamBattleStartStep(std::vector<PopupRequest>& list);
    void AddTeamTreasureStartStep(std::vector<PopupRequest>& list);

    // ---- Entries ----
    // Every entry in the order the page refreshes them (the sign after lava and win streak).
    void RefreshEntries();
    // The countdowns and once-a-second checks of the entries.
    void RefreshEntryCountdowns();
    void RefreshLevelChest();
    void RefreshSignEntry();
    void RefreshRemoveAdsEntry();
    void RefreshVideoCoinEntry();
    void RefreshEndlessTreasureEntry();
    void RefreshCupRaceEntry();
    void RefreshCupMultiplierText();
    // The alpha of the cup multiplier group, within 0..1.
    void SetCupMultiplierAlpha(float alpha);
    void RefreshWinStreakEntry();
    void RefreshWinStreakBadge();
    void RefreshTeamBattleEntry();
    void RefreshTeamTreasureEntry();
    void RefreshSkyRaceEntry();
    void RefreshSkyRaceRank();
    void RefreshSkyRaceHint();
    void RefreshSpaceMissionEntry();
    void RefreshSpaceMissionRank();
    void RefreshSpaceMissionHint();
    void RefreshRacingEntry();
    void RefreshRacingRank();
    void RefreshRacingHint();
    void RefreshWheelEntry();
    void RefreshLevelGiftEntry();
    void RefreshSeasonEntry();
    void RefreshWeekendGiftEntry();
    void RefreshWeekendGiftDiscount();
    void RefreshLavaEntry();
    void RefreshFestivalGiftEntry();
    void RefreshPickOneEntry();
    void RefreshMissionPursuitEntry();
    void RefreshMissionPursuitHint();
    void RefreshFestivalDealEntry();
    void RefreshFestivalMarks();
    // The wheel turns while it is on; off stops it and puts it upright.
    void SetWheelSpin(bool on);
    bool IsWheelSpinning() const { return wheelSpin_ != nullptr; }
    // The space mission's picture bobs up and down while it is on.
    void SetSpaceMissionBob(bool on);
    // 0.08 + 0.85 x progress.
    static float SeasonBarFill(float progress);
    // stage / 7 x 0.77 + 0.13 while a run is open, else 0.
    static float LavaBarFill(int stage, bool open);

    // ---- Collect panel ----
    void RefreshCollectEntry();
    // Shows the running award on a boxed true, hides it on false or without an argument.
    void ShowCollectAward(const engine::Args& args);
    // done / needed x 0.94 + 0.06: the bar is never empty.
    static float CollectBarFill(int done, int needed);
    CollectActivityItem* CollectEntryItem() const { return collectItem_.Get(); }
    CollectActivityItem* CollectLockItem() const { return collectLockItem_.Get(); }
    // The hidden item at the end point of the collected items' flight.
    CollectActivityItem* CollectArrivalItem() const { return collectArrivalItem_.Get(); }
    CollectActivityAward* CollectAwardIcon() const { return collectAward_.Get(); }
    CollectActivityAward* CollectLockAwardIcon() const { return collectLockAward_.Get(); }
    engine::Canvas* GetPageCanvas() const { return canvas_.Get(); }
    engine::Canvas* GetCollectCanvas() const { return collectCanvas_.Get(); }

    void OnDestroy() override;

private:
    bool sceneGuideWaiting_ = false;
    struct Handler {
        ZEventType event;
        void (MainHomePage::*method)(const engine::Args&);
    };
    static const std::vector<Handler>& Handlers();

    // Set-up steps.
    void InitColumns();
    void InitCollectPanel();
    void InitTopBar();
    void BindClicks();
    // The node's listener from the main window (so a swipe from it still moves the pager) with
    // the click action; nothing for a missing node.
    void OnClickOf(engine::Component* node, std::function<void()> action);
    engine::Canvas* AddSortingCanvas(engine::GameObject* node, int orderOffset);
    const std::vector<engine::WeakRef<engine::RectTransform>>& ColumnEntries(int side) const;
    // The height in the page's units from the entry area's top to a gap above the highest
    // play-row button under the side's first `columns` columns (the area's bottom when none is).
    float ColumnRoom(int side, float areaHeight, int columns);
    // An entry's height in a column with the space below it, and the entries that fit in a height.
    float EntryPitch() const;
    int RowsIn(float room) const;
    std::vector<engine::RectTransform*> ShownEntries(int side) const;
    void BindEntryDrags();
    void BeginEntryDrag(int side, engine::Vector2 at);
    // True when the drag scrolls the column (and is kept from the tab swipe).
    bool DragEntries(engine::Vector2 at);
    void SetPageShown(bool on);
    void RefreshEverySecond();
    void BindEntryClicks();
    // Runs one entry's refresh; a failure is logged and hides that entry only.
    void Guarded(const char* what, engine::RectTransform* entry, void (MainHomePage::*refresh)());
    // One guarded refresh of an entry (its rect is hidden when the refresh fails; none for the
    // festival marks, which belong to no entry).
    struct EntryStep {
        const char* name;
        engine::RectTransform* (MainHomePage::*entry)();
        void (MainHomePage::*refresh)();
    };
    void Run(const std::vector<EntryStep>& steps);
    // What an entry event refreshes, and whether the columns fit again after it (an entry may
    // have come or gone).
    struct EntryEvent {
        ZEventType event;
        std::vector<EntryStep> steps;
        bool relayout;
    };
    static const std::vector<EntryEvent>& EntryEvents();
    // Opens the window after the click feedback.
    static void OpenFromEntry(UIId id);
    static void ShowPopText(const char* key);
    bool EntryShown(engine::RectTransform* entry) const;

    // Entry clicks and their once-a-second texts.
    void OnLevelChestClick();
    void OnCupRaceClick();
    void OnTeamBattleClick();
    void OnTeamTreasureClick();
    void TickEndlessTreasure();
    void TickCupRace();
    void TickWinStreak();
    void TickTeamBattle();
    void TickTeamTreasure();
    void TickSeason();
    void TickSkyRace();
    void TickSpaceMission();
    void TickRacing();
    void TickWheel();
    void TickWeekendGift();
    void TickLava();
    void TickFestivalGift();
    void TickPickOne();
    void TickMissionPursuit();
    void TickFestivalDeal();

    // Clicks.
    void OnPlayClick();
    void OnGraduateClick();
    void OnStarChestClick();
    void OnLifeClick();
    void OnCoinClick();
    void OnEditorClick();
    void OnSceneBuildClick();
    void OnCollectClick();
    void OnExecuteBuild();

    // Bus handlers.
    void HandleLevelChange(const engine::Args& args);
    void HandleCollectShowAward(const engine::Args& args);
    void HandleDebugCollect(const engine::Args& args);
    void HandleLevelBtnShake(const engine::Args& args);
    void HandlePlayButton(const engine::Args& args);
    void HandlePauseMainLoop(const engine::Args& args);
    void HandleRebuildScene(const engine::Args& args);
    void HandleBuildTicketBadge(const engine::Args& args);
    void HandleAddProp(const engine::Args& args);
    void HandleSceneButtons(const engine::Args& args);
    void HandleExecuteBuild(const engine::Args& args);

    GetZel getListener_;
    engine::WeakRef<engine::Canvas> canvas_;
    engine::WeakRef<engine::Canvas> collectCanvas_;
    engine::WeakRef<TopWidget> topBar_;
    engine::WeakRef<engine::RectTransform> playRect_;
    engine::WeakRef<engine::Image> playBg_;
    engine::WeakRef<engine::VerticalLayoutGroup> leftGroup_;
    engine::WeakRef<engine::VerticalLayoutGroup> rightGroup_;
    std::vector<engine::WeakRef<engine::RectTransform>> leftEntries_;
    std::vector<engine::WeakRef<engine::RectTransform>> rightEntries_;
    float baseSpacing_ = 0;
    bool entriesScaled_ = false;
    int entryScroll_[2] = {0, 0};
    struct ColumnGrid {
        int columns = 1;
        int rows = 0;
    };
    ColumnGrid grid_[2];
    struct EntryDrag {
        int side = -1;
        engine::Vector2 start;
        int startScroll = 0;
        bool decided = false;
        bool vertical = false;
    };
    EntryDrag entryDrag_;
    engine::WeakRef<engine::RectTransform> cupMultipleRect_;
    engine::Vector2 pageSize_;
    engine::Vector2 areaSize_;
    double lastRefresh_ = -RefreshSeconds - 1;
    bool listening_ = false;
    bool mainLoopPaused_ = false;
    engine::CoroutineHandle popupHandle_;
    bool popupQueueRunning_ = false;

    engine::WeakRef<CollectActivityItem> collectItem_;
    engine::WeakRef<CollectActivityItem> collectLockItem_;
    engine::WeakRef<CollectActivityItem> collectArrivalItem_;
    engine::WeakRef<CollectActivityAward> collectAward_;
    engine::WeakRef<CollectActivityAward> collectLockAward_;

    // One counter flown into an entry: the shields, lollipops, planes, space-mission and racing
    // tokens, the crowns and the stars.
    struct CounterFlight {
        bool (*runs)();
        PrefKey counter;
        int* before;
        SpriteName sprite;
        engine::RectTransform* (MainHomePage::*entry)();
        engine::RectTransform* (MainHomePage::*target)();
        engine::Vector2 offset;
        float scale;
        int notice;  // MissionTaskKind, -1 for none
        engine::Button* (MainHomePage::*squeezed)();  // a button squeezed per landing, or none
        void (MainHomePage::*after)();
    };
    engine::Coroutine FlyCounter(const CounterFlight& flight, std::function<void()> done);
    engine::Coroutine FlyOneByOne(engine::RectTransform* entry, SpriteName sprite, int count,
                                  engine::RectTransform* target, engine::Vector2 offset,
                                  std::function<void()> onArrive, float scale, int index);
    engine::Coroutine FlyBatch(engine::RectTransform* entry, SpriteName sprite, int count,
                               engine::RectTransform* target, engine::Vector2 offset, float scale, int index);
    std::vector<engine::WeakRef<MainEntryCollect>> idleTokens_;
    std::vector<engine::WeakRef<MainEntryCollectCount>> idleLabels_;
    std::mt19937 tokenRandom_{1};

    engine::SequencePtr wheelSpin_;
    engine::TweenPtr spaceBob_;
    std::map<const engine::Button*, engine::SequencePtr> buttonSqueezes_;
    std::map<const engine::RectTransform*, engine::SequencePtr> entrySqueezes_;
};

}  // namespace game
