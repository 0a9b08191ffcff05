// The bubble windows: speech bubbles that point at a control of another window and follow it every
// frame (the target's screen point turned into the window's local space through its canvas's
// camera).
//   ShowBubbleWindowView (view "ShowBubbleView", template UI_SHOW_BUBBLE): the tooltip, a text or a
//     grid of award tiles with "+" marks between them, above, below, left or right of the target,
//     pushed back onto the screen while the arrow stays on the bubble; any press closes it.
//   ShowFuncBubbleWindowView ("ShowFuncBubbleView", UI_SHOW_FUNC_BUBBLE): up to four action buttons
//     a row above or below the target; it closes by a tap outside it or by one of its buttons.
//   ShowEntryBubbleWindowView ("ShowEntryBubbleView", UI_MAIN_ENTRY_BUBBLE): one text to the right
//     of a home-tab entry or mirrored to its left; any press closes it.
// Each pops in on open (scale 0.6 to 1 in 0.3 s, OutBack), completed when it closes.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIWidget.h"
#include "game/ui/widgets/BubbleParams.h"
#include "game/ui/widgets/PropQuadWidget.h"
#include "game/ui/widgets/ShowFuncBubbleNode.h"
#include "game/ui/windows/HomeWindowViews.h"

namespace game {

// What the three bubbles share: the pop, and the target's point in the window.
class BubblePop {
public:
    static constexpr float FromScale = 0.6f;
    static constexpr float Seconds = 0.3f;

    // Completes a running pop, then pops the rect.
    void Play(engine::RectTransform* rect);
    // Completes and drops the running pop.
    void Kill();

private:
    engine::TweenPtr tween_;
};

// The target's position as a local point of the view's rect; (0, 0) without a target.
engine::Vector2 BubbleTargetPoint(UIViewBase& view, const engine::RectTransform* target);
// The shift that keeps a bubble of `size` whose centre stands at `centre` inside [-bound/2,
// bound/2] on one axis, held within [margin - content/2, content/2 - margin] so the arrow stays on
// the bubble.
float BubbleShift(float centre, float size, float bound, float content, float margin);

class ShowBubbleViewRefs : public ShowBubbleView {
public:
    engine::Transform* GetRoot() const { return root_.Get(); }
    engine::RectTransform* GetPosRect() { return posRect_.Get(GetRoot()); }
    engine::RectTransform* GetBubbleRect() { return bubbleRect_.Get(GetRoot()); }
    engine::GameObject* GetArrowUpGo() { return arrowUpGo_.Get(GetRoot()); }
    engine::GameObject* GetArrowDownGo() { return arrowDownGo_.Get(GetRoot()); }
    engine::GameObject* GetArrowLeftGo() { return arrowLeftGo_.Get(GetRoot()); }
    engine::GameObject* GetArrowRightGo() { return arrowRightGo_.Get(GetRoot()); }
    engine::RectTransform* GetBubbleContentRect() { return bubbleContentRect_.Get(GetRoot()); }
    engine::RichText* GetBubbleTmpu() { return bubbleTmpu_.Get(GetRoot()); }

    void OnInit() override { root_ = transform(); }
    void OnDestroy() override {
        root_.Reset();
        ClearWidgets(posRect_, bubbleRect_, arrowUpGo_, arrowDownGo_, arrowLeftGo_, arrowRightGo_, bubbleContentRect_,
                     bubbleTmpu_);
    }

private:
    engine::WeakRef<engine::Transform> root_;
    UIWidget<engine::RectTransform> posRect_{"pos_rect"};
    UIWidget<engine::RectTransform> bubbleRect_{"pos_rect/bubble_rect"};
    UIWidget<engine::GameObject> arrowUpGo_{"pos_rect/arrow_up_go"};
    UIWidget<engine::GameObject> arrowDownGo_{"pos_rect/arrow_down_go"};
    UIWidget<engine::GameObject> arrowLeftGo_{"pos_rect/arrow_left_go"};
    UIWidget<engine::GameObject> arrowRightGo_{"pos_rect/arrow_right_go"};
    UIWidget<engine::RectTransform> bubbleContentRect_{"pos_rect/bubble_content_rect"};
    UIWidget<engine::RichText> bubbleTmpu_{"pos_rect/bubble_tmpu"};
};

class ShowBubbleWindowView : public ShowBubbleViewRefs {
public:
    // Padding around the content: top 20, bottom 35, left and right 20.
    static constexpr float PadWidth = 40;
    static constexpr float PadHeight = 55;
    static constexpr float ContentLift = 7.5f;
    static constexpr float TileScale = 0.8f;
    static constexpr float DefaultTextWidth = 300;
    static constexpr float TextBoxHeight = 1000;
    static constexpr engine::Vector2 TileSpacing{0, 10};
    // The tiles' amounts on the bubble's cream: the tile's own white would not read there.
    static constexpr engine::Color AmountInk{0.36f, 0.22f, 0.12f, 1};

    static engine::Vector2 GetArrowOffset(BubbleDir dir);
    static float GetArrowMargin(BubbleDir dir);

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    void Show(const engine::Value& param) override;
    void Show(const ShowBubbleParam& param);

    engine::Vector2 GetAnchorPos(const engine::RectTransform* target, BubbleDir dir, engine::Vector2 offset);
    engine::Vector2 GetAwardsSize(const std::vector<PropConfig>& awards) const;
    // The text's width (0 or less: 300) and the height it then needs.
    engine::Vector2 SetTextWidth(float width);
    void LayoutBubble(bool awards, engine::Vector2 anchor, engine::Vector2 size, BubbleDir dir);
    void LayoutAwards(const std::vector<PropConfig>& awards, engine::Vector2 size);
    void UpdatePosition();

    const std::vector<engine::WeakRef<PropQuadWidget>>& Tiles() const { return tiles_; }
    const std::vector<engine::WeakRef<engine::RectTransform>>& Marks() const { return marks_; }
    engine::Vector2 TileSize() const { return tileSize_; }
    engine::Vector2 MarkSize() const { return markSize_; }

private:
    PropQuadWidget* MakeTile();
    engine::RectTransform* MakeMark();

    ShowBubbleParam param_;
    engine::Vector2 viewSize_;
    engine::Vector2 tileSize_;
    engine::Vector2 markSize_;
    std::vector<engine::WeakRef<PropQuadWidget>> tiles_;
    std::vector<engine::WeakRef<engine::RectTransform>> marks_;
    BubblePop pop_;
};

class ShowFuncBubbleViewRefs : public ShowFuncBubbleView {
public:
    engine::Transform* GetRoot() const { return root_.Get(); }
    engine::GameObject* GetBgCloseGo() { return bgCloseGo_.Get(GetRoot()); }
    engine::RectTransform* GetPosRect() { return posRect_.Get(GetRoot()); }
    engine::RectTransform* GetBubbleRect() { return bubbleRect_.Get(GetRoot()); }
    engine::GameObject* GetArrowUpGo() { return arrowUpGo_.Get(GetRoot()); }
    engine::GameObject* GetArrowDownGo() { return arrowDownGo_.Get(GetRoot()); }
    engine::RectTransform* GetBubbleContentRect() { return bubbleContentRect_.Get(GetRoot()); }

    void OnInit() override { root_ = transform(); }
    void OnDestroy() override {
        root_.Reset();
        ClearWidgets(bgCloseGo_, posRect_, bubbleRect_, arrowUpGo_, arrowDownGo_, bubbleContentRect_);
    }

private:
    engine::WeakRef<engine::Transform> root_;
    UIWidget<engine::GameObject> bgCloseGo_{"bg_close_go"};
    UIWidget<engine::RectTransform> posRect_{"pos_rect"};
    UIWidget<engine::RectTransform> bubbleRect_{"pos_rect/bubble_rect"};
    UIWidget<engine::GameObject> arrowUpGo_{"pos_rect/arrow_up_go"};
    UIWidget<engine::GameObject> arrowDownGo_{"pos_rect/arrow_down_go"};
    UIWidget<engine::RectTransform> bubbleContentRect_{"pos_rect/bubble_content_rect"};
};

class ShowFuncBubbleWindowView : public ShowFuncBubbleViewRefs {
public:
    static constexpr float PadWidth = 40;
    static constexpr float PadHeight = 45;
    static constexpr float ContentLift = 2.5f;
    static constexpr float ArrowAbove = 16;
    static constexpr float ArrowBelow = -23;
    static constexpr float ArrowMargin = 27;
    static constexpr int Columns = 4;
    static constexpr engine::Vector2 NodeSpacing{0, 10};

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    void OnRefreshTexts() override;
    void Show(const engine::Value& param) override;
    void Show(const ShowFuncBubbleParam& param);
    void OnFuncExecuted() override { CloseSelf(); }
    void CloseSelf();

    engine::Vector2 GetAnchorPos(const engine::RectTransform* target, bool reverse, engine::Vector2 offset);
    engine::Vector2 GetFuncsSize(const std::vector<BubbleFuncParam>& funcs) const;
    void LayoutBubble(engine::Vector2 anchor, engine::Vector2 size, bool reverse);
    void LayoutFuncs(const std::vector<BubbleFuncParam>& funcs, engine::Vector2 size);
    // pos_rect on the stored target's point; nothing without a target.
    void UpdatePosition();

    const std::vector<engine::WeakRef<ShowFuncBubbleNode>>& Buttons() const { return nodes_; }
    engine::Vector2 NodeSize() const { return nodeSize_; }

private:
    ShowFuncBubbleNode* MakeNode();

    ShowFuncBubbleParam param_;
    float viewWidth_ = 0;
    engine::Vector2 nodeSize_;
    std::vector<engine::WeakRef<ShowFuncBubbleNode>> nodes_;
    BubblePop pop_;
};

class ShowEntryBubbleViewRefs : public ShowEntryBubbleView {
public:
    engine::Transform* GetRoot() const { return root_.Get(); }
    engine::RectTransform* GetPosRect() { return posRect_.Get(GetRoot()); }
    engine::RectTransform* GetBubbleRect() { return bubbleRect_.Get(GetRoot()); }
    engine::RichText* GetBubbleContentTmpu() { return bubbleContentTmpu_.Get(GetRoot()); }
    engine::RectTransform* GetBubbleArrowRect() { return bubbleArrowRect_.Get(GetRoot()); }

    void OnInit() override { root_ = transform(); }
    void OnDestroy() override {
        root_.Reset();
        ClearWidgets(posRect_, bubbleRect_, bubbleContentTmpu_, bubbleArrowRect_);
    }

private:
    engine::WeakRef<engine::Transform> root_;
    UIWidget<engine::RectTransform> posRect_{"pos_rect"};
    UIWidget<engine::RectTransform> bubbleRect_{"pos_rect/bubble_rect"};
    UIWidget<engine::RichText> bubbleContentTmpu_{"pos_rect/bubble_rect/bubble_content_tmpu"};
    UIWidget<engine::RectTransform> bubbleArrowRect_{"pos_rect/bubble_arrow_rect"};
};

class ShowEntryBubbleWindowView : public ShowEntryBubbleViewRefs {
public:
    static constexpr float BubbleGap = 16;
    // The text's insets in the bubble: left 15, bottom 25, right 15, top 10.
    static constexpr engine::Vector2 TextOffsetMin{15, 25};
    static constexpr engine::Vector2 TextOffsetMax{-15, -10};

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    void Show(const engine::Value& param) override;
    void Show(const ShowEntryBubbleParam& param);

    engine::Vector2 GetAnchorPos(const engine::RectTransform* target, bool reverse, engine::Vector2 offset);
    // pos_rect on the stored target's point; nothing without a target.
    void UpdatePosition();
    const ShowEntryBubbleParam& Param() const { return param_; }

private:
    ShowEntryBubbleParam param_;
    BubblePop pop_;
};

}  // namespace game
