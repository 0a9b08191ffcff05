#include "game/core/ScrollingRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ScrollingRect::Start() {
    engine::RectTransform* rect = Rect.Get();
    span_ = Width + (rect ? rect->GetRect().width * rect->LocalScale().x : 0.0f);
}

void ScrollingRect::Update() {
    engine::RectTransform* rect = Rect.Get();
    if (!rect || span_ == 0) return;
    engine::Vector2 position = rect->AnchoredPosition();
    // fmod keeps the sign of its first operand, as the wrap was designed with.
    position.x = std::fmod(position.x + Speed * engine::Time::DeltaTime() + span_ / 2, span_) - span_ / 2;
    rect->SetAnchoredPosition(position);
}

}  // namespace game
