// GuideWindowView: the general tutorial step (window `Guide`, registered as the view "GuideView"),
// driven by a GuideParam. It dims the screen, frames one element of another window, lifts it (or
// the element named to be shown) above the dim, points the bobbing arrow at the frame from the
// step's side and shows the text box above or below it. The step ends by a tap on the frame, by
// the text box's OK (RequireOK) or by any press (FreeGuide); then the step's action, or else the
// framed element's own click, runs. The back key is locked while the window is open.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIWidget.h"
#include "game/ui/windows/GuideParam.h"
#include "game/ui/windows/LevelPlayViews.h"
#include "game/views/level/GuideWindowCommon.h"

namespace game {

class GuideArrow;
class GuideHand;
class GuideTextWidget;

class GuideWindowView : public GuideView {
public:
    static constexpr float DimAlpha = 210.0f / 255.0f;
    static constexpr float TextGap = 120;
    static constexpr float TextPopSeconds = 0.3f;
    // The frame's canvas sorts this far above the window's.
    static constexpr int FrameOrderLift = 100;

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    void OnRefreshTexts() override;
    engine::Coroutine PlayOpenAnim() override;

    void SetParam(const engine::Value& param) override;
    void SetParam(const GuideParam& param);
    const GuideParam& Param() const { return param_; }
    void PointAtTarget();
    void ShowText();
    void OnTargetClick(engine::RectTransform* target);
    void OnOkClick();
    void CloseSelf();

    GuideArrow* Arrow() const { return arrow_.Get(); }
    GuideTextWidget* TextBox() const { return text_.Get(); }
    engine::Transform* Lifted() const { return lifted_.Get(); }
    engine::Image* GetBgImg() { return bgImg_.Get(root_.Get()); }
    engine::RectTransform* GetShowRect() { return showRect_.Get(root_.Get()); }
    engine::GameObject* GetBlockGo() { return blockGo_.Get(root_.Get()); }
    engine::RectTransform* GetGuideRect() { return guideRect_.Get(root_.Get()); }

private:
    engine::WeakRef<engine::RectTransform> root_;
    GuideParam param_;
    guidewindow::Borrowed lifted_;
    engine::WeakRef<GuideTextWidget> text_;
    engine::WeakRef<GuideHand> hand_;
    engine::WeakRef<GuideArrow> arrow_;

    UIWidget<engine::Image> bgImg_{"bg_img"};
    UIWidget<engine::RectTransform> showRect_{"show_rect"};
    UIWidget<engine::GameObject> blockGo_{"block_go"};
    UIWidget<engine::RectTransform> guideRect_{"guide_rect"};
    UIWidget<engine::RectTransform> dialogPosRect_{"dialog_pos_rect"};
    UIWidget<engine::RectTransform> handRect_{"hand_rect"};
    UIWidget<engine::RectTransform> arrowRect_{"arrow_rect"};
};

}  // namespace game
