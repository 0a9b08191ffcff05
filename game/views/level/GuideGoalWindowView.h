// GuideGoalWindowView: the goals-and-timer tutorial of the second level (window `GuideGoal`,
// registered as the view "GuideGoalView"). A pointer with a text box stands first under the
// in-level screen's first goal, then, after a press anywhere, under the time display; the second
// press fades it out in 0.5 s and the window closes. Without a goal node it closes at the first
// step; without the in-level screen it draws nothing and only counts presses.
#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIWidget.h"
#include "game/ui/windows/LevelPlayViews.h"
#include "game/views/level/GuideWindowCommon.h"

namespace game {

class GuideGoalWindowView : public GuideGoalView {
public:
    static constexpr float FadeSeconds = 0.5f;

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnUpdate() override;
    void OnPickEntityOver() override {}

    void ShowStep();
    void OnFadeDone();
    void CloseSelf() { close_.Request(); }

    int Step() const { return step_; }
    bool Fading() const { return fading_; }
    engine::RectTransform* GetGuidePosRect() { return guidePosRect_.Get(root_.Get()); }
    engine::CanvasGroup* GetGuideGroup() { return guideGroup_.Get(root_.Get()); }
    engine::RichText* GetDescTmpu() { return descTmpu_.Get(root_.Get()); }
    engine::RectTransform* GetDescRect() { return descRect_.Get(root_.Get()); }

private:
    engine::WeakRef<engine::RectTransform> root_;
    int step_ = 0;
    bool fading_ = false;
    engine::TweenPtr fade_;
    guidewindow::SelfClose close_{UIId::GuideGoal};

    UIWidget<engine::RectTransform> guidePosRect_{"guide_pos_rect"};
    UIWidget<engine::CanvasGroup> guideGroup_{"guide_pos_rect"};
    UIWidget<engine::RichText> descTmpu_{"guide_pos_rect/desc_rect/desc_tmpu"};
    UIWidget<engine::RectTransform> descRect_{"guide_pos_rect/desc_rect"};
};

}  // namespace game
