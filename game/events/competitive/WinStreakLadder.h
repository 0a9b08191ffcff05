// The win streak's ladder: 51 stage nodes (0 to 50) winding up a tall strip, a progress bar that
// grows 100 units a stage, the boxes of the box stages, and the player's portrait hanging from
// three balloons. Each time the win-streak window opens, the ladder moves the portrait from the
// stage it showed last (LastWinStreakStage) to the stored stage (WinStreakStage): a climb after
// wins, which hands out the box of the stage reached, or a fall with popping balloons after a
// loss. The scroll view follows the portrait and input stays blocked until the motion ends.
//
// WinStreakLadder (template UI_WIN_STREAK_LADDER), WinStreakNode (UI_WIN_STREAK_NODE),
// WinStreakBox (UI_WIN_STREAK_BOX), WinStreakPortraitNode (UI_PORTRAIT_NODE_WIN_STREAK, also the
// example of the rules window). Main thread; tween callbacks run on it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/ParticleObject.h"
#include "game/core/PropType.h"
#include "game/ui/UIBindings.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/widgets/PortraitNode.h"

// clang-format off
#define TRAYFALL_WIN_STREAK_LADDER_BINDINGS(X) \
    X(LanderRect, engine::RectTransform, "lander_rect") \
    X(Pos0Rect, engine::RectTransform, "lander_rect/pos0_rect") \
    X(Pos1Rect, engine::RectTransform, "lander_rect/pos1_rect") \
    X(Pos2Rect, engine::RectTransform, "lander_rect/pos2_rect") \
    X(Pos3Rect, engine::RectTransform, "lander_rect/pos3_rect") \
    X(Pos4Rect, engine::RectTransform, "lander_rect/pos4_rect") \
    X(Pos5Rect, engine::RectTransform, "lander_rect/pos5_rect") \
    X(Pos6Rect, engine::RectTransform, "lander_rect/pos6_rect") \
    X(Pos7Rect, engine::RectTransform, "lander_rect/pos7_rect") \
    X(Pos8Rect, engine::RectTransform, "lander_rect/pos8_rect") \
    X(NodesRect, engine::RectTransform, "lander_rect/nodes_rect") \
    X(ProgressRect, engine::RectTransform, "lander_rect/nodes_rect/progress_rect") \
    X(ProgressImg, engine::RectTransform, "lander_rect/nodes_rect/progress_rect/progress_img") \
    X(BgImg, engine::RectTransform, "lander_rect/nodes_rect/progress_rect/progress_img/bg_img") \
    X(CurStageTmpu, engine::RichText, "lander_rect/nodes_rect/progress_rect/progress_img/bg_img/cur_stage_tmpu") \
    X(TopRect, engine::RectTransform, "top_rect") \
    X(TopBoxPosRect, engine::RectTransform, "top_rect/top_box_pos_rect") \
    X(TopBoxPortraitPosRect, engine::RectTransform, "top_rect/top_box_portrait_pos_rect") \
    X(PortraitRect, engine::RectTransform, "portrait_rect")

#define TRAYFALL_WIN_STREAK_NODE_BINDINGS(X) \
    X(BoxGo, engine::GameObject, "box_go") \
    X(BoxPosRect, engine::RectTransform, "box_go/box_pos_rect") \
    X(BgImg, engine::Image, "bg_img") \
    X(StageTmpu, engine::RichText, "bg_img/stage_tmpu")

#define TRAYFALL_WIN_STREAK_BOX_BINDINGS(X) \
    X(BoxImg, engine::Image, "box_img") \
    X(BoxCompleteGo, engine::GameObject, "box_complete_go")

#define TRAYFALL_WIN_STREAK_PORTRAIT_BINDINGS(X) \
    X(GroupRect, engine::RectTransform, "group_rect") \
    X(BalloonGo, engine::GameObject, "group_rect/balloon_go") \
    X(RedBalloonRect, engine::RectTransform, "group_rect/balloon_go/red_balloon_rect") \
    X(PurpleBalloonRect, engine::RectTransform, "group_rect/balloon_go/purple_balloon_rect") \
    X(YellowBalloonRect, engine::RectTransform, "group_rect/balloon_go/yellow_balloon_rect") \
    X(PortraitPosRect, engine::RectTransform, "group_rect/portrait_pos_rect")
// clang-format on

namespace game {

// The bindings of a node widget whose root is its own rect.
#define TRAYFALL_WIN_STREAK_REFS(Class, Table)                 \
    class Class : public UINodeRefs {                          \
        TRAYFALL_UI_BINDINGS(Table)                            \
    public:                                                    \
        void OnDestroy() override { ClearBindings(); }         \
                                                               \
    protected:                                                 \
        void BindOwnRoot() {                                   \
            InitRoot(engine::RectTransform::Ensure(gameObject())); \
            InitBindings(transform());                         \
        }                                                      \
    }

TRAYFALL_WIN_STREAK_REFS(WinStreakLadderViewRefs, TRAYFALL_WIN_STREAK_LADDER_BINDINGS);
TRAYFALL_WIN_STREAK_REFS(WinStreakNodeViewRefs, TRAYFALL_WIN_STREAK_NODE_BINDINGS);
TRAYFALL_WIN_STREAK_REFS(WinStreakBoxViewRefs, TRAYFALL_WIN_STREAK_BOX_BINDINGS);
TRAYFALL_WIN_STREAK_REFS(WinStreakPortraitNodeViewRefs, TRAYFALL_WIN_STREAK_PORTRAIT_BINDINGS);

// The reward box of a box stage: its picture opens the awards bubble; drags go to the ladder.
class WinStreakBox : public WinStreakBoxViewRefs {
public:
    void Init(engine::ScrollRect* scroll);
    void SetStage(int stage);
    void SetAwards(const std::vector<PropConfig>* awards, SpriteName icon);
    void SetClaimed(bool claimed);
    void ShowAwardsBubble();

    const std::vector<PropConfig>* Awards() const { return awards_; }

private:
    const std::vector<PropConfig>* awards_ = nullptr;
    engine::WeakRef<engine::ScrollRect> scroll_;
};

// One stage of the ladder: its number on a label (shown for stage 0 and the box stages) and, on a
// box stage, its box on a base.
class WinStreakNode : public engine::Cloneable<WinStreakNode, WinStreakNodeViewRefs> {
public:
    static constexpr int MidBoxStage = 12;   // from here the second box base
    static constexpr int HighBoxStage = 31;  // from here the third

    // Set on the template.
    std::string mSpBoxBase_2, mSpBoxBase_3, NormalSp, CompleteSp;

    void Init(engine::ScrollRect* scroll);
    void SetStage(int stage);
    void SetCompleted(bool completed);
    void RefreshLabel();
    // The box base of the stage: none below stage 12, the second to 30, the third above.
    std::string GetBoxBaseSprite(int stage) const;

    int Stage() const { return stage_; }
    bool Completed() const { return completed_; }
    WinStreakBox* Box() const { return box_.Get(); }
    const std::vector<PropConfig>* AwardList() const { return awards_; }

private:
    const std::vector<PropConfig>* awards_ = nullptr;
    engine::WeakRef<WinStreakBox> box_;
    int stage_ = 0;
    bool completed_ = false;
};

// The player's portrait under three balloons, bobbing 6 units up and down.
class WinStreakPortraitNode : public WinStreakPortraitNodeViewRefs {
public:
    static constexpr float BobHeight = 6;

    void Init();
    void SetPortrait(int portraitId);
    void SetGoldBorder(bool gold);
    void HideBalloons();
    void ShowBalloons();
    void Update() override;

    PortraitNode* Portrait() const { return portrait_.Get(); }

private:
    float clock_ = 0;
    engine::WeakRef<PortraitNode> portrait_;
};

class WinStreakLadder : public WinStreakLadderViewRefs {
public:
    static constexpr int Stages = 51;  // 0 to 50
    static constexpr int Slots = 9;
    static constexpr float TurnHeight = 900;
    static constexpr float StageBar = 100;  // progress bar per stage
    static constexpr float PortraitScale = 0.7f;
    static constexpr float IntroDelay = 0.5f;
    static constexpr float IntroSeconds = 2;
    static constexpr float ClimbSpeed = 500;  // units a second, within 1 to 2 s
    static constexpr float Gravity = 980;
    static constexpr float MaxFallSeconds = 2;
    static constexpr float LandBounce = 30;

    // One stop of a motion: a stage and the portrait's y there.
    using Stop = std::pair<int, float>;

    // The state of one climb or fall, driven by a tween of Progress.
    struct Motion {
        float Progress = 0;
        float FromY = 0;
        float ToY = 0;
        bool Up = true;
        int LastShown = -1;
        int Target = 0;
        std::function<void()> Done;
        void OnStep(WinStreakLadder& ladder);
        void OnComplete(WinStreakLadder& ladder);
    };

    void Init(engine::Canvas* canvas, engine::ScrollRect* scroll, int sortingLayer, int sortingOrder);
    void CacheViewport();
    void SetContentHeight(float height) { contentHeight_ = height; }
    void PlayProgress(bool firstShow);

    void BuildNodes();
    engine::Vector2 GetStagePosition(int stage, engine::RectTransform* rect);
    engine::Vector2 GetPortraitPosition(int stage);
    float GetCenteredScroll();
    void PlayClimb(bool up, float duration, engine::Ease ease, std::function<void()> done);
    void PlayFall(float duration, std::function<void()> done);
    void PopBalloons();
    void RefreshNodeStates(int stage);
    void RefreshBoxStates();
    void ClaimStageAwards(int stage);
    void SetPortraitLook(int portraitId, bool gold);
    engine::Vector2 WorldToLocal(engine::Vector3 world, engine::RectTransform* rect);
    static void SetEffectSorting(ParticleObject* effect, int layer, int order);
    void OnIntroScrollDone();
    void OnClimbDone();
    void OnFallDone();

    // Whether a motion runs (input is blocked until it ends).
    bool IsMoving() const { return moving_; }
    // Ends the running motion at once, as if its time had passed.
    void CompleteMotion();
    WinStreakPortraitNode* Portrait() const { return portrait_.Get(); }
    WinStreakNode* Node(int stage) const;
    const std::vector<Stop>& Path() const { return path_; }
    // The effects of the last balloon burst (yellow, red, purple).
    const std::vector<std::shared_ptr<ParticleObject>>& BurstEffects() const { return burst_; }
    float ViewportHeight() const { return viewportHeight_; }
    float ContentHeight() const { return contentHeight_; }

    void OnDestroy() override;

private:
    engine::RectTransform* PortraitRoot() const;
    engine::RectTransform* Content() const;
    void SetContentY(float y);
    void ShowStage(int stage);
    void BlockAndHoldScroll();
    void ReleaseInput();
    void ResetPortraitScale();
    void StartMotion(bool up, float duration, engine::Ease ease, std::function<void()> done);

    engine::WeakRef<engine::Canvas> canvas_;
    engine::WeakRef<engine::ScrollRect> scroll_;
    engine::WeakRef<WinStreakPortraitNode> portrait_;
    std::vector<engine::WeakRef<engine::RectTransform>> positions_;
    std::vector<engine::WeakRef<WinStreakNode>> nodes_;
    std::vector<Stop> path_;
    std::vector<std::shared_ptr<ParticleObject>> burst_;
    std::shared_ptr<Motion> motion_;
    engine::SequencePtr sequence_;
    engine::TweenPtr barTween_;
    int effectLayer_ = 0;
    int effectOrder_ = 0;
    float viewportHeight_ = 0;
    float contentHeight_ = 0;
    bool moving_ = false;
    bool blocked_ = false;
};

}  // namespace game
