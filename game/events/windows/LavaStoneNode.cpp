/*
 * Finds the stone's nodes once in Init and keeps them as weak references, so a node that is
 * missing or destroyed makes its step do nothing. Reset and SetSunk set the two resting states at
 * once, while PlaySink inserts the animated way from the first to the second. Shake and slide both
 * move the stone through SetStoneOffset.
 */
#include "game/events/windows/LavaStoneNode.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameRandom.h"

namespace game {

namespace {

engine::RectTransform* RectAt(engine::Transform* root, const char* path) {
    engine::Transform* node = root ? root->Find(path) : nullptr;
    return node ? engine::RectTransform::Ensure(node->gameObject()) : nullptr;
}

}  // namespace

void LavaStoneNode::Init() {
    engine::RectTransform* root = engine::RectTransform::Ensure(gameObject());
    InitRoot(root);
    mask_ = RectAt(root, "mask");
    stone_ = RectAt(root, "mask/stone");
    if (!mask_.Get() || !stone_.Get())
        engine::Log::Warning("LavaStoneNode '" + gameObject()->Name() +
                             "': no mask or mask/stone; the stone stays put");
    engine::Transform* shadow = root->Find("stone_shadow");
    shadow_ = shadow ? shadow->gameObject()->GetComponent<engine::Image>() : nullptr;
    engine::Transform* hide = root->Find("mask/hide_pos");
    // Kept as a plain value, so moving hide_pos after Init has no effect. Without the node the
    // sink only shakes the stone and fades the shadow.
    hidePoint_ = hide ? engine::Vector2(hide->LocalPosition().x, hide->LocalPosition().y) : engine::Vector2{0, 0};
    standPoints_ = FirstChildren(root->Find("stand_pos"), StandPosCount);
    dropPoints_ = FirstChildren(root->Find("drop_pos"), DropPosCount);
}

std::vector<engine::WeakRef<engine::Transform>> LavaStoneNode::FirstChildren(engine::Transform* parent, int count) {
    std::vector<engine::WeakRef<engine::Transform>> points;
    // Fewer children than asked for gives a shorter list, and a missing parent an empty one.
    const int n = parent ? std::min(count, parent->ChildCount()) : 0;
    for (int i = 0; i < n; ++i) points.emplace_back(parent->GetChild(i));
    return points;
}

void LavaStoneNode::Reset() {
    SetShadowAlpha(1);
    if (engine::RectTransform* mask = mask_.Get()) mask->SetAnchoredPosition({0, 0});
    if (engine::RectTransform* stone = stone_.Get()) stone->SetAnchoredPosition({0, 0});
}

// The same state as the end of PlaySink, for a stone that is already down when the map is shown.
void LavaStoneNode::SetSunk() {
    SetShadowAlpha(0);
    if (engine::RectTransform* mask = mask_.Get()) mask->SetAnchoredPosition({0, 0});
    if (engine::RectTransform* stone = stone_.Get()) stone->SetAnchoredPosition(hidePoint_);
}

void LavaStoneNode::ShowShadow() { SetShadowAlpha(1); }

void LavaStoneNode::SetShadowAlpha(float alpha) {
    if (engine::Image* shadow = shadow_.Get()) shadow->SetAlpha(alpha);
}

void LavaStoneNode::SetStoneOffset(engine::Vector2 p) {
    engine::RectTransform* stone = stone_.Get();
    if (!stone) return;
    const engine::RectTransform* mask = mask_.Get();
    // The stone is a child of the mask, so the mask's offset is taken off: with the mask at (5,
    // 0), an offset of (2, 0) puts the stone at (-3, 0).
    stone->SetAnchoredPosition(p - (mask ? mask->AnchoredPosition() : engine::Vector2{0, 0}));
}

engine::Vector3 LavaStoneNode::PickPoint(const std::vector<engine::WeakRef<engine::Transform>>& points, int i,
                                         const engine::Transform* fallback) {
    const int n = static_cast<int>(points.size());
    if (n == 0) return fallback ? fallback->Position() : engine::Vector3{};
    // With 12 points, both -1 and 12 lead to a random pick. The lookup below relies on Range
    // leaving out its upper bound n.
    if (i < 0 || i >= n) i = GameRandom::Range(0, n);
    const engine::Transform* point = points[static_cast<std::size_t>(i)].Get();
    // A point destroyed since Init falls back to the stone's own position, as an empty list does.
    return point ? point->Position() : (fallback ? fallback->Position() : engine::Vector3{});
}

engine::Vector3 LavaStoneNode::GetStandPos(int i) const { return PickPoint(standPoints_, i, GetRoot()); }

engine::Vector3 LavaStoneNode::GetDropPos(int i) const { return PickPoint(dropPoints_, i, GetRoot()); }

float LavaStoneNode::PlaySink(const engine::SequencePtr& seq, float t) {
    // Returns the usual end time even without a sequence, so the caller's later times stay the
    // same.
    if (!seq) return t + SinkSeconds;
    namespace T = engine::Tweens;
    engine::WeakRef<LavaStoneNode> self(this);
    seq->InsertCallback(t, [self] {
        if (LavaStoneNode* stone = self.Get()) stone->ShowShadow();
    });
    // The horizontal shake: out to +2, eleven swings between +2 and -2, back to 0.
    for (int leg = 0; leg < ShakeLegs; ++leg) {
        // Each leg starts where the one before ended: leg 0 runs 0 to 2, leg 1 runs 2 to -2, leg 2
        // runs -2 to 2, and leg 11 runs 2 to 0. The values are fixed and not read from the stone.
        const float from = leg == 0 ? 0 : (leg % 2 == 1 ? ShakeOffset : -ShakeOffset);
        const float to = leg == ShakeLegs - 1 ? 0 : (leg % 2 == 0 ? ShakeOffset : -ShakeOffset);
        seq->Insert(t + ShakeLegSeconds * static_cast<float>(leg),
                    T::To([from] { return from; },
                          [self](float x) {
                              if (LavaStoneNode* stone = self.Get()) stone->SetStoneOffset({x, 0});
                          },
                          to, ShakeLegSeconds)
                        ->SetEase(engine::Ease::Linear)
                        ->SetTarget(this));
    }
    // The shake takes 12 * 0.1 = 1.2 s and ends at offset 0, which is where the slide starts.
    const float slide = t + ShakeLegSeconds * ShakeLegs;
    seq->Insert(slide, T::To([] { return 0.0f; },
                             [self](float u) {
                                 LavaStoneNode* stone = self.Get();
                                 if (!stone) return;
                                 const float k = std::clamp(u, 0.0f, 1.0f);
                                 // One progress drives both fade and slide, so the shadow is gone
                                 // exactly when the stone reaches the hide point.
                                 stone->SetShadowAlpha(1 - k);
                                 stone->SetStoneOffset(engine::Vector2::Lerp({0, 0}, stone->hidePoint_, k));
                             },
                             1.0f, SlideSeconds)
                           ->SetEase(engine::Ease::Linear)
                           ->SetTarget(this));
    // The stone is down at t + 1.3; this empty step puts an event at t + 3.86, so the timeline
    // reaches the time that is returned.
    seq->InsertCallback(t + SinkSeconds, [] {});
    return t + SinkSeconds;
}

}  // namespace game
