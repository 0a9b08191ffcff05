// The scene-build window (SceneBuild, template UI_SCENE_BUILD): over the current scene it shows the
// scene's title and build progress, the held build tickets, the reward box and up to four task
// buttons, each standing at the scene node its task builds. A tap on a task the tickets pay for
// flies the tickets to the button, spends them, levels up the task's nodes, marks the task done,
// plays the nodes' show, flies a star to the progress bar and then plays the task's story talk.
// After the last task the scene-complete window opens, and once its prize is claimed and the
// awards window has closed, the scene list. A tap without enough tickets opens the ticket notice.
//
// Opened without arguments; the view stays loaded while closed and keeps its task buttons, which
// every opening reconciles with the saved progress.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/meta/SceneProgressRecords.h"
#include "game/scenebuild/core/SceneTableRecords.h"
#include "game/scenebuild/scene/FlyingTicketEffect.h"
#include "game/ui/UIBindings.h"
#include "game/ui/UIViewBase.h"
#include "game/ui/WindowCtrl.h"

namespace game {

class SceneBuildView;

// clang-format off
#define TRAYFALL_SCENE_BUILD_TASK_BINDINGS(X) \
    X(BG, engine::GameObject, "bg") \
    X(Icon, engine::Image, "bg/icon_img") \
    X(TextNum, engine::RichText, "bg/cost_tmpu")
// clang-format on

// One task button; its background takes the tap.
class SceneBuildTaskButton : public engine::Cloneable<SceneBuildTaskButton> {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SCENE_BUILD_TASK_BINDINGS)

public:
    static constexpr float PopSeconds = 0.2f;

    engine::WeakRef<SceneBuildView> mRoot;
    const MissionConfig* Mission = nullptr;

    void Start() override;
    void OnDestroy() override { ClearBindings(); }

    // Binds the instance's own children (a copy arrives with the template's), keeps the mission,
    // refreshes and pops in.
    void Init(const MissionConfig& mission);
    void Refresh();
    engine::TweenPtr PlayShow();
    engine::TweenPtr PlayHide();
    void OnClick();
    void TrackClick(bool succeeded);
};

// clang-format off
#define TRAYFALL_SCENE_BUILD_VIEW_BINDINGS(X) \
    X(TopRect, engine::RectTransform, "top_rect") \
    X(ProgressPro, engine::Image, "top_rect/Image/progress_pro") \
    X(ProgressTmpu, engine::RichText, "top_rect/Image/progress_tmpu") \
    X(ChapterTmpu, engine::RichText, "top_rect/Image/chapter_tmpu") \
    X(BoxGo, engine::GameObject, "top_rect/Image/box_go") \
    X(ShowBubblePosRect, engine::RectTransform, "top_rect/Image/box_go/show_bubble_pos_rect") \
    X(TicketBgTrans, engine::Transform, "top_rect/ticket_bg_trans") \
    X(TicketTrans, engine::Transform, "top_rect/ticket_bg_trans/ticket_trans") \
    X(TicketNumTmpu, engine::RichText, "top_rect/ticket_bg_trans/ticket_num_tmpu") \
    X(BottomRect, engine::RectTransform, "bottom_rect") \
    X(ExitBtn, engine::GameObject, "bottom_rect/exit_btn") \
    X(ViewBtn, engine::GameObject, "bottom_rect/view_btn") \
    X(ElementPrefabGo, engine::GameObject, "element_prefab_go") \
    X(ContentTrans, engine::Transform, "content_trans") \
    X(BlockGo, engine::GameObject, "block_go") \
    X(FlyRect, FlyingTicketEffect, "fly_rect")
// clang-format on

class SceneBuildViewRefs : public UIViewBase {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SCENE_BUILD_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class SceneBuildView : public SceneBuildViewRefs {
public:
    static constexpr int MaxTaskButtons = 4;
    static constexpr float SideMargin = 60;
    static constexpr float TopMargin = 140;
    static constexpr float BottomMargin = 100;
    static constexpr float ProgressSeconds = 0.5f;
    static constexpr float BarBounce = 33;

    engine::WeakRef<FlyingTicketEffect> mFlyingTicket;

    std::vector<engine::WeakRef<SceneBuildTaskButton>> TaskButtons;
    std::vector<const MissionConfig*> ShownMissions;  // entry i: the mission of button i

    const SceneConfig* Scene = nullptr;
    const SceneStatusInfo* NodeStatus = nullptr;
    const SceneMissionList* Missions = nullptr;
    const SceneMissionStatus* MissionStatus = nullptr;
    const MissionConfig* BuildingMission = nullptr;

    engine::Vector3 TicketPoint, ProgressPoint, TaskPoint;
    int ShownTicketCount = 0;
    engine::TweenPtr TicketShake;
    float TopRestY = 0, TopHideOffset = 0, BottomRestY = 0, BottomHideOffset = 0;

    void OnInit() override;
    void OnSetUISize() override;
    void OnOpen() override;
    void OnClose() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    // Virtual so that the home tab's guide can be shown against a stand-in window.
    virtual SceneBuildTaskButton* GetFirstTaskButton();
    // From an accepted task tap until the step after the build starts.
    virtual bool IsBuilding() const { return building_; }

    void ShowNotEnoughTicket();
    void StartBuild(const MissionConfig& mission, engine::GameObject* button);
    void SetTicketCount(int count, bool shake);
    void RefreshTitle();
    void RefreshProgress(float duration, std::function<void()> callback);
    void RefreshTaskButtons();
    void AddAvailableTaskButtons();
    std::vector<const MissionConfig*> GetAvailableMissions() const;
    engine::Vector2 GetTaskButtonPosition(const MissionConfig& mission);
    engine::Coroutine PlayShowUI();
    engine::Coroutine PlayHideUI();

    void OnExitClick();
    void OnRewardBoxClick();

private:
    void ComputeFlyPoints();
    // A node's point in the flight layer's space.
    engine::Vector3 ToFlyPoint(engine::Transform* node);
    SceneBuildTaskButton* MakeButton(const MissionConfig& mission);
    void FinishBuild();
    void OnMissionShowDone();
    void OnProgressStarArrived();
    engine::Coroutine AfterBuildTask();
    engine::Coroutine PlayMissionTalkTask(std::vector<int> talkIds);
    void ReleaseBuild();
    void TrackFinish();

    bool building_ = false;
    bool buildBlock_ = false;  // the build's input block is held
    engine::WeakRef<engine::GameObject> buildingButton_;
};

// Opens the scene-build window when the scene has no opening talk or it has played; otherwise
// marks it played, plays it and opens the window once the talk has closed.
engine::Coroutine EnterSceneBuild();
// The frame task of a closed scene-build window: once the window has finished closing, the home
// tab's widgets come back (HomeWidget_Show).
engine::Coroutine WaitClosedThenShowHomeTask();
// After the last task: the scene-complete window, then, once the prize is claimed and the awards
// window has closed, the scene list. Nothing while the scene is open or its prize claimed.
engine::Coroutine CheckSceneCompleteTask();

TRAYFALL_WINDOW_CTRL(SceneBuildCtrl, SceneBuildView);

}  // namespace game
