// GuidePrePropWindowView: the booster tutorial of a booster's unlock level (window
// `GuidePreProp`, registered as the view "GuidePrePropView"), opened by the level start window.
// It lifts that window's tile of the booster into its own frame, shown as free, under a bobbing
// arrow. A tap on the frame (the tile in it catches none while lent), the background or continue
// closes it; on close the tile goes back and, unless the booster is picked already, its own click
// runs (picking the booster, or offering to buy it).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/ui/UIWidget.h"
#include "game/ui/windows/LevelPlayViews.h"
#include "game/views/level/GuideWindowCommon.h"

namespace game {

class PrePropNode;

class GuidePrePropWindowView : public GuidePrePropView {
public:
    static constexpr float ArrowY = 20;
    static constexpr float ArrowSeconds = 1;

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnClose() override;
    void OnRefreshTexts() override;

    void SetPropType(PropType type) { Prop = type; }
    void CloseSelf();

    PrePropNode* Borrowed() const { return tile_.Get(); }
    engine::RectTransform* GetArrowPosRect() { return arrowPosRect_.Get(root_.Get()); }
    engine::RectTransform* GetArrowRect() { return arrowRect_.Get(root_.Get()); }
    engine::RectTransform* GetDescRect() { return descRect_.Get(root_.Get()); }
    engine::RichText* GetDescTmpu() { return descTmpu_.Get(root_.Get()); }
    engine::RichText* GetContinueTmpu() { return continueTmpu_.Get(root_.Get()); }

private:
    engine::WeakRef<engine::RectTransform> root_;
    engine::WeakRef<PrePropNode> tile_;
    guidewindow::Borrowed lent_;
    engine::TweenPtr arrowTween_;

    UIWidget<engine::GameObject> bgCloseGo_{"bg_close_go"};
    UIWidget<engine::RichText> descTmpu_{"desc_rect/desc_tmpu"};
    UIWidget<engine::GameObject> continueBtn_{"desc_rect/continue_btn"};
    UIWidget<engine::RichText> continueTmpu_{"desc_rect/continue_btn/continue_tmpu"};
    UIWidget<engine::RectTransform> arrowPosRect_{"arrow_pos_rect"};
    UIWidget<engine::RectTransform> arrowRect_{"arrow_pos_rect/arrow_rect"};
    UIWidget<engine::RectTransform> descRect_{"desc_rect"};
};

}  // namespace game
