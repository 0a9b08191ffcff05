#include "game/ui/UIViewBase.h"

#include "game/ui/ScreenMetrics.h"

namespace game {

engine::Canvas* UIViewBase::GetCanvas() {
    if (engine::Canvas* cached = canvas_.Get()) return cached;
    engine::GameObject* go = gameObject();
    if (!go) return nullptr;
    canvas_ = go->GetOrAddComponent<engine::Canvas>();
    return canvas_.Get();
}

engine::Coroutine UIViewBase::PlayCloseAnim() { co_return; }

engine::Coroutine UIViewBase::PlayOpenAnim() { co_return; }

float UIViewBase::RootHeight() const {
    engine::RectTransform* root = RootTransform.Get();
    return root ? root->Size().y : 0.0f;
}

float UIViewBase::GetTopSafeOffset() const { return ScreenMetrics::GetSafeAreaTopRatio() * RootHeight(); }

float UIViewBase::GetBottomSafeOffset() const { return ScreenMetrics::GetSafeAreaBottomRatio() * RootHeight(); }

void UIViewBase::ApplySafeArea() {
    auto* rect = engine::RectTransform::Of(transform());
    if (!rect) return;
    const float top = GetTopSafeOffset();
    const float bottom = GetBottomSafeOffset();
    rect->SetOffsetMax({OriginOffsetMax.x, OriginOffsetMax.y - top});
    rect->SetOffsetMin({OriginOffsetMin.x, OriginOffsetMin.y + bottom});
}

}  // namespace game
