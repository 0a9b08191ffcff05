/*
 * Walks the player through two explanations by a step counter. OnOpen resets the counter and calls
 * ShowStep; each later press seen by OnUpdate raises it and calls ShowStep again. ShowStep looks
 * up its target in the in-level screen afresh, places the pointer and the text box there, and past
 * the second step starts the fade that ends in OnFadeDone.
 */
#include "game/views/level/GuideGoalWindowView.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/tween/UiTweens.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TextKey.h"
#include "game/ui/UIMgr.h"
#include "game/views/level/GameGoalNode.h"
#include "game/views/level/GameScreenView.h"

namespace game {

void GuideGoalWindowView::OnInit() { root_ = engine::RectTransform::Ensure(gameObject()); }

void GuideGoalWindowView::OnDestroy() {
    // The completion callback of the fade captures this view, so a fade still running must not
    // outlive it.
    if (fade_) fade_->Kill();
    fade_.reset();
    root_.Reset();
    ClearWidgets(guidePosRect_, guideGroup_, descTmpu_, descRect_);
}

void GuideGoalWindowView::OnOpen() {
    close_.BeginOpen();
    // A fade left from an earlier showing would go on lowering the alpha of the new one and then
    // close it. The alpha is set back to 1 because a finished fade leaves it at 0.
    if (fade_) fade_->Kill();
    fade_.reset();
    if (engine::CanvasGroup* group = GetGuideGroup()) group->SetAlpha(1);
    step_ = 0;
    fading_ = false;
    ShowStep();
    close_.EndOpen();
}

void GuideGoalWindowView::ShowStep() {
    auto* game = UIMgr::GetInstance().GetView<GameScreenView>(UIId::Game);
    if (!game) return;
    engine::Transform* target = nullptr;
    engine::RectTransform* shown = nullptr;  // what the box must leave in sight
    const char* text = nullptr;
    if (step_ == 0) {
        GameGoalNode* goal = game->GetFirstGoalNode();
        if (!goal) {
            CloseSelf();
            return;
        }
        target = goal->GetBottomPosRect();
        shown = goal->GetRoot();
        text = TextKey("GuideGoalDesc");
    } else if (step_ == 1) {
        target = game->GetTimeBottomPosRect();
        shown = game->GetTopTimeRect();
        text = TextKey("GuideTimeDesc");
    } else {
        // Set before the tween starts: OnUpdate then ignores presses, which would otherwise start
        // a second fade.
        fading_ = true;
        engine::CanvasGroup* group = GetGuideGroup();
        if (!group) {
            OnFadeDone();
            return;
        }
        fade_ = engine::Tweens::Fade(group, 0.0f, FadeSeconds);
        fade_->SetEase(engine::Ease::InSine);
        fade_->SetTarget(this);
        fade_->OnComplete([this] { OnFadeDone(); });
        return;
    }
    LocalizationMgr::SetLocalizedText(GetDescTmpu(), text);
    engine::RectTransform* pointer = GetGuidePosRect();
    if (!guidewindow::PlaceOver(root_.Get(), pointer, target)) return;
    // The box hangs under the pointer, beside what it explains and inside the screen.
    engine::RectTransform* desc = GetDescRect();
    if (!desc || !shown) return;
    // Read only after PlaceOver has moved the pointer, since the box is placed around both
    // rectangles.
    const engine::Rect a = shown->ScreenRect(), b = pointer->ScreenRect();
    const engine::Rect pointed = guidewindow::Around(a, b);
    guidewindow::PlaceBeside(root_.Get(), desc, pointed, guidewindow::Side::Below, guidewindow::BoxGap,
                             guidewindow::ScreenMargin);
}

void GuideGoalWindowView::OnFadeDone() {
    fade_.reset();
    CloseSelf();
}

void GuideGoalWindowView::OnUpdate() {
    // Ticks ahead of the press check, so a requested close is still handled while fading_ makes
    // the rest return early.
    close_.Tick();
    if (fading_ || !engine::Input::Pointer().Pressed) return;
    ++step_;
    ShowStep();
}

}  // namespace game
