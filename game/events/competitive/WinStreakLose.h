// The win streak's loss strip: five consecutive stages around the player's stage, the player's
// portrait in its own stage's place, the others drawn as steps, a waiting box instead of the
// number on a box stage. It shows what a lost level would cost. WinStreakLose (template
// UI_WIN_STREAK_LOSE_WIDGET) with its steps WinStreakStep (UI_WIN_STREAK_LOSE_NODE_WIDGET); no
// window places it yet.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/events/competitive/WinStreakLadder.h"
#include "game/ui/widgets/PortraitNode.h"

// clang-format off
#define TRAYFALL_WIN_STREAK_LOSE_BINDINGS(X) \
    X(Pos0Rect, engine::RectTransform, "bg/pos_0_rect") \
    X(Pos1Rect, engine::RectTransform, "bg/pos_1_rect") \
    X(Pos2Rect, engine::RectTransform, "bg/pos_2_rect") \
    X(Pos3Rect, engine::RectTransform, "bg/pos_3_rect") \
    X(Pos4Rect, engine::RectTransform, "bg/pos_4_rect") \
    X(WinStreakLoseDescTmpu, engine::RichText, "win_streak_lose_desc_tmpu")

#define TRAYFALL_WIN_STREAK_STEP_BINDINGS(X) \
    X(NodeImg, engine::Image, "node_img") \
    X(StageCountTmpu, engine::RichText, "node_img/stage_count_tmpu") \
    X(BoxGo, engine::GameObject, "box_go") \
    X(BoxImg, engine::Image, "box_go/box_img")
// clang-format on

namespace game {

TRAYFALL_WIN_STREAK_REFS(WinStreakLoseViewRefs, TRAYFALL_WIN_STREAK_LOSE_BINDINGS);
TRAYFALL_WIN_STREAK_REFS(WinStreakStepViewRefs, TRAYFALL_WIN_STREAK_STEP_BINDINGS);

// One place of the strip: the stage's number on a step, or the waiting box of a box stage.
class WinStreakStep : public engine::Cloneable<WinStreakStep, WinStreakStepViewRefs> {
public:
    // Set on the template: the step of a stage above the player's, and of one at or below it.
    std::string NormalSp, CompleteSp;

    void Bind() { BindOwnRoot(); }
    void SetStage(int stage, bool reached);

    int Stage() const { return stage_; }
    bool ShowsBox() const { return box_; }

private:
    int stage_ = 0;
    bool box_ = false;
};

class WinStreakLose : public WinStreakLoseViewRefs {
public:
    static constexpr int Places = 5;
    static constexpr float PortraitScale = 0.6f;

    void Init();
    // Lays the strip out for the stored stage; refused (logged, the strip as it was) below 1.
    void Refresh();

    PortraitNode* Portrait() const { return portrait_.Get(); }
    // The stage shown in each place, the player's own as -1 (empty before the first refresh).
    std::vector<int> ShownStages() const { return shown_; }
    WinStreakStep* StepInPlace(int place) const;
    engine::RectTransform* Slot(int place) const;

private:
    std::vector<engine::WeakRef<engine::RectTransform>> slots_;
    std::vector<engine::WeakRef<WinStreakStep>> steps_;
    std::vector<int> shown_;
    engine::WeakRef<PortraitNode> portrait_;
};

}  // namespace game
