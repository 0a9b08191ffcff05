/*
 * Frames a target and keeps an arrow bobbing at one of its sides. SetTarget sizes the frame and
 * turns the arrow's parent, while PlayBounce moves only the child arrow along y, so the parent's
 * rotation also sets the direction of the bobbing. PlayBounce also sets the root from which both
 * methods' getters look up their nodes.
 */
#include "game/ui/widgets/GuideArrow.h"

#include <limits>

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/data/GameFlow.h"

namespace game {

namespace {

struct Side {
    GuideDir Dir;
    engine::Vector2 Anchor;
    float Rotation;
};

// Anchors are fractions of the frame, with {0, 0} at its lower left: LT is the upper left corner,
// turned halfway between T at 0 and L at 90 degrees.
constexpr Side Sides[] = {
    {GuideDir::B, {0.5f, 0}, 180}, {GuideDir::LT, {0, 1}, 45},   {GuideDir::T, {0.5f, 1}, 0},
    {GuideDir::RT, {1, 1}, 315},   {GuideDir::L, {0, 0.5f}, 90}, {GuideDir::R, {1, 0.5f}, 270},
    {GuideDir::LB, {0, 0}, 135},   {GuideDir::RB, {1, 0}, 225},
};

}  // namespace

void GuideArrow::SetTarget(engine::Vector2 size, GuideDir dir) {
    if (engine::RectTransform* frame = GetPosRect()) frame->SetSizeDelta(size);
    engine::RectTransform* anchor = GetArrowPosRect();
    if (!anchor) return;
    for (const Side& side : Sides) {
        if (side.Dir != dir) continue;
        anchor->SetAnchors(side.Anchor, side.Anchor);
        anchor->SetRotationZ(side.Rotation);
    }
    // Zero offset puts the parent exactly on its anchor, whatever offset it had before.
    anchor->SetAnchoredPosition({0, 0});
}

void GuideArrow::PlayBounce() {
    InitRoot(engine::RectTransform::Of(transform()));
    engine::RectTransform* arrow = GetArrowRect();
    if (!arrow) return;
    // Ends the earlier endless tween, so that two never move the same arrow.
    if (bounceTween_) bounceTween_->Kill();
    bounceTween_ = engine::Tweens::AnchorPosY(arrow, BounceY, BounceSeconds);
    bounceTween_->SetEase(engine::Ease::OutSine)
        ->SetLoops(std::numeric_limits<int32_t>::max(), engine::LoopType::Yoyo)
        ->SetId(GameFlow::NewKeptTweenId());
}

void GuideArrow::OnDestroy() {
    // A kept tween is not ended by state changes, so it ends with the arrow.
    if (bounceTween_) bounceTween_->Kill();
    GuideArrowViewRefs::OnDestroy();
}

}  // namespace game
