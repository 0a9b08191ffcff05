// GameScreenView: the in-level screen (window `Game`, registered as the view "GameView"), the
// heads-up display over the board for a whole level. The top bar holds the level title, the pause
// button, the timer (turning clock hand, time text, two time bars, a pulsing warning under 10 s),
// the collect counters and the goal row; the bottom bar the four prop buttons; the show layer the
// dimming and the short animations of the boosters' arrival and of the slot sweep; the freeze
// overlay shows while the timer is frozen. The match manager owns every level value: the screen
// only shows them and forwards the player's presses.
//
// The booster arrival and the slot sweep each take input blocks and timer pause holds for their
// whole run and release exactly those they took, also when the window closes or the view goes
// away in the middle of the run.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/AutoRotate.h"
#include "game/core/PropType.h"
#include "game/level/LevelRecords.h"
#include "game/ui/UIWidget.h"
#include "game/ui/windows/LevelPlayViews.h"

namespace game {

class GameCollectNode;
class GameShowPrePropNode;
class GameShowUndoWidget;

class GameScreenView : public GameView {
public:
    static constexpr float WarningSeconds = 10.0f;
    static constexpr float BarFadeSeconds = 5.0f;
    static constexpr float DimAlpha = 0.703125f;

    // ---- Window hooks ----
    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnSetUISize() override;
    void OnRefreshTexts() override;
    void OnUpdate() override;
    void OnClose() override;

    // ---- Events from the controller ----
    void OnStartGame() override;
    void RefreshGoal(const std::string& goalId, int count, bool bump) override;
    void RemoveGoal(const std::string& goalId) override;
    void RefreshDuration() override;
    void RefreshPropButton(PropType type, int count) override;
    void ShowFreezeTime(bool show) override;
    void RefreshCollectNodes() override;
    void ShowExecutePreProps(const std::vector<PropType>& props) override;
    void PlaySweepSlots() override;
    void PlayPrePropsArrival(const std::vector<std::pair<PropType, int>>& arrivals) override;

    // ---- Reached by other windows and the match manager ----
    GamePropNode* GetPropButton(PropType type) override;
    GameGoalNode* GetFirstGoalNode() override;
    bool AreGoalNodesIdle() override;
    float GetTopBarHeight();
    float GetBottomBarHeight();

    // ---- Goals, timer, props ----
    void BuildGoals(const std::vector<LevelEntityInfo>& goals);
    void ClearGoals();
    engine::Vector2 GetGoalPos(int index) const;
    const std::vector<GameGoalNode*>& GoalNodes() const { return goalNodes_; }
    void RefreshTimeBars(float remaining, float total);
    void PlayLowTimeWarning();
    void StopLowTimeWarning();
    bool IsWarningPlaying() const;
    void OnProp1Click();
    void OnProp2Click();
    void OnProp3Click();
    void OnProp4Click();
    void OnPauseClick();
    const std::vector<GameCollectNode*>& CollectNodes() const { return collectNodes_; }

    // ---- Bindings ----
    engine::RectTransform* GetTopRect() { return topRect_.Get(root_.Get()); }
    engine::RectTransform* GetTopInfoRect() { return topInfoRect_.Get(root_.Get()); }
    engine::RectTransform* GetTopTimeRect() { return topTimeRect_.Get(root_.Get()); }
    engine::Image* GetTimeHintImg() { return timeHintImg_.Get(root_.Get()); }
    engine::RichText* GetTimeTmpu() { return timeTmpu_.Get(root_.Get()); }
    engine::RectTransform* GetTimeBottomPosRect() { return timeBottomPosRect_.Get(root_.Get()); }
    engine::GameObject* GetTimeProGo() { return timeProGo_.Get(root_.Get()); }
    engine::Image* GetTimeRedPro() { return timeRedPro_.Get(root_.Get()); }
    engine::Image* GetTimeGreenPro() { return timeGreenPro_.Get(root_.Get()); }
    engine::RectTransform* GetClockRotRect() { return clockRotRect_.Get(root_.Get()); }
    engine::RichText* GetLevelTmpu() { return levelTmpu_.Get(root_.Get()); }
    engine::RectTransform* GetCollectRect() { return collectRect_.Get(root_.Get()); }
    engine::GameObject* GetPauseBtn() { return pauseBtn_.Get(root_.Get()); }
    engine::RectTransform* GetGoalsRect() { return goalsRect_.Get(root_.Get()); }
    engine::RectTransform* GetTopBottomRect() { return topBottomRect_.Get(root_.Get()); }
    engine::RectTransform* GetBottomRect() { return bottomRect_.Get(root_.Get()); }
    engine::RectTransform* GetGamePropRect() { return gamePropRect_.Get(root_.Get()); }
    engine::RectTransform* GetFreezeTimeRect() { return freezeTimeRect_.Get(root_.Get()); }
    engine::RectTransform* GetShowRect() { return showRect_.Get(root_.Get()); }
    engine::Image* GetShowBlackImg() { return showBlackImg_.Get(root_.Get()); }
    engine::CanvasGroup* GetFreezeOverlay() { return freezeOverlay_.Get(); }

private:
    void LayoutTopPanel();
    void LayoutBottomPanel();
    GamePropNode* CreatePropButton(engine::RectTransform* parent, PropType type, int unlockLevel);
    void BindClick(engine::GameObject* target, void (GameScreenView::*handler)());
    engine::Coroutine AppearTask();
    void OnGoalRemoved(GameGoalNode* node);
    void ReleaseGoal(GameGoalNode* node);
    void UpdateGoalPositions();
    void TickTimeText();
    void TryUseProp(PropType type, void (GameScreenView::*onUse)());
    void OnUseProp1();
    void OnUseProp2();
    void OnUseProp3();
    void OnUseProp4();
    void ExecuteProp2();
    void ConsumeProp(PropType type);
    bool PropClickAllowed(int unlockLevel, engine::GameObject* button);
    engine::Coroutine ArrivalTask(std::vector<std::pair<PropType, int>> arrivals);
    GameShowPrePropNode* TakePrePropIcon();
    void OnPrePropArrived(GameShowPrePropNode* icon, PropType type, int amount);
    engine::Coroutine SweepTask();
    void OnSweepUpdate();
    engine::Vector2 ScreenToShowRect(engine::Vector2 screen);
    void StopTasks();

    engine::WeakRef<engine::Transform> root_;
    engine::WeakRef<engine::RectTransform> ownRect_;
    engine::Vector2 goalSize_;
    engine::Vector2 prePropSize_;
    std::vector<GameGoalNode*> goalNodes_;
    std::deque<GameGoalNode*> goalPool_;
    std::vector<GamePropNode*> propButtons_;
    std::vector<GameCollectNode*> collectNodes_;
    std::deque<GameShowPrePropNode*> prePropPool_;
    double lastTextTime_ = 0;
    // The next frame rewrites the time text whatever the last write time.
    bool textDue_ = true;
    engine::WeakRef<engine::CanvasGroup> freezeOverlay_;
    GameShowUndoWidget* undoWidget_ = nullptr;
    float bottomBaseHeight_ = 0;
    std::vector<engine::Image*> timeBars_;
    static constexpr float BarThresholds[2] = {0, 10};
    engine::SequencePtr warningSequence_;
    engine::TweenPtr freezeTween_;
    float previousRemaining_ = 0;
    engine::WeakRef<AutoRotate> clock_;
    // A new goal row or the view's end stops the running appear animation.
    engine::SequencePtr appearSequence_;
    int appearRun_ = 0;
    // The running arrival and sweep timelines, killed when the view goes away.
    std::vector<engine::SequencePtr> runningSequences_;
    std::vector<engine::Vector2> sweepPoints_;
    float sweepPreviousX_ = 0;

    UIWidget<engine::RectTransform> topRect_{"top_rect"};
    UIWidget<engine::RectTransform> topInfoRect_{"top_rect/top_info_rect"};
    UIWidget<engine::RectTransform> topTimeRect_{"top_rect/top_info_rect/top_time_rect"};
    UIWidget<engine::Image> timeHintImg_{"top_rect/top_info_rect/top_time_rect/time_hint_img"};
    UIWidget<engine::RichText> timeTmpu_{"top_rect/top_info_rect/top_time_rect/time_tmpu"};
    UIWidget<engine::RectTransform> timeBottomPosRect_{"top_rect/top_info_rect/top_time_rect/time_tmpu/time_bottom_pos_rect"};
    UIWidget<engine::GameObject> timeProGo_{"top_rect/top_info_rect/top_time_rect/time_pro_go"};
    UIWidget<engine::Image> timeRedPro_{"top_rect/top_info_rect/top_time_rect/time_pro_go/time_red_pro"};
    UIWidget<engine::Image> timeGreenPro_{"top_rect/top_info_rect/top_time_rect/time_pro_go/time_green_pro"};
    UIWidget<engine::RectTransform> clockRotRect_{"top_rect/top_info_rect/top_time_rect/clock_rect/clock_rot_rect"};
    UIWidget<engine::RichText> levelTmpu_{"top_rect/top_info_rect/top_level/level_tmpu"};
    UIWidget<engine::RectTransform> collectRect_{"top_rect/top_info_rect/collect_rect"};
    UIWidget<engine::GameObject> pauseBtn_{"top_rect/top_info_rect/pause_btn"};
    UIWidget<engine::RectTransform> goalsRect_{"top_rect/goals_rect"};
    UIWidget<engine::RectTransform> topBottomRect_{"top_rect/top_bottom_rect"};
    UIWidget<engine::RectTransform> bottomRect_{"bottom_rect"};
    UIWidget<engine::RectTransform> gamePropRect_{"bottom_rect/game_prop_rect"};
    UIWidget<engine::RectTransform> prop1PosRect_{"bottom_rect/game_prop_rect/prop_1_pos_rect"};
    UIWidget<engine::RectTransform> prop2PosRect_{"bottom_rect/game_prop_rect/prop_2_pos_rect"};
    UIWidget<engine::RectTransform> prop3PosRect_{"bottom_rect/game_prop_rect/prop_3_pos_rect"};
    UIWidget<engine::RectTransform> prop4PosRect_{"bottom_rect/game_prop_rect/prop_4_pos_rect"};
    UIWidget<engine::RectTransform> freezeTimeRect_{"freeze_time_rect"};
    UIWidget<engine::RectTransform> showRect_{"show_rect"};
    UIWidget<engine::Image> showBlackImg_{"show_rect/show_black_img"};
};

}  // namespace game
