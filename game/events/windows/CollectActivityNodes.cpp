/*
 * Sets up and restyles the track's widgets and makes the award widget that the nodes and the
 * window headers show. Each Init binds the template's children and has to run before the setters,
 * which read those bindings and the weak references taken in Init. One stage state, worked out
 * from two indexes, drives both the node and the big dot.
 */
#include "game/events/windows/CollectActivityNodes.h"

#include "game/core/CommonExtensions.h"
#include "game/core/ShowNode.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

CollectStageState CollectStageStateOf(int index, int currentStage) {
    // With currentStage 2, index 3 is locked, 2 is current and 1 is finished; a currentStage past
    // the last index makes every stage finished.
    if (index > currentStage) return CollectStageState::Locked;
    return index == currentStage ? CollectStageState::Current : CollectStageState::Finished;
}

CollectActivityAward* MakeCollectAward(engine::RectTransform* parent, float scale) {
    CollectActivityAward* award =
        parent ? WidgetFactory::Make<CollectActivityAward>(PrefabName::UI_COLLECT_ACTIVITY_AWARD, parent) : nullptr;
    if (!award) return nullptr;
    award->Init();
    auto* rect = engine::RectTransform::Of(award->transform());
    rect->SetAnchoredPosition({0, 0});
    rect->SetLocalScale({scale, scale, scale});
    return award;
}

void CollectActivityNode::Init() {
    InitBindings(transform());
    // Needs the binding made above for its parent; a null result leaves a node that shows its
    // marks without an award.
    award_ = MakeCollectAward(GetAwardPosRect(), 1.0f);
}

void CollectActivityNode::SetData(const PropConfig& award, bool more, CollectStageState state) {
    ShowNode(GetLockGo(), state == CollectStageState::Locked);
    if (CollectActivityAward* widget = award_.Get()) {
        ShowNode(widget, state != CollectStageState::Finished);
        widget->SetAward(award, more);
    }
    ShowNode(GetCompleteGo(), state == CollectStageState::Finished);
}

void CollectActivityNode::OnDestroy() {
    award_.Reset();
    CollectActivityNodeViewRefs::OnDestroy();
}

void CollectActivityBigDot::Init() {
    InitBindings(transform());
    image_ = gameObject()->GetOrAddComponent<engine::Image>();
}

void CollectActivityBigDot::SetState(CollectStageState state, int number) {
    const bool locked = state == CollectStageState::Locked;
    if (engine::Image* image = image_.Get()) image->SetSprite(locked ? LockSp : UnlockSp);
    ShowNode(GetLightGo(), state == CollectStageState::Current);
    // A current stage shares the finished look here and differs only by its light.
    if (engine::RichText* label = GetStageTmpu())
        label->SetText(CommonExtensions::WrapFontMaterial(
            std::to_string(number), locked ? "font_en SDF - green - outline" : "font_en SDF - blue - outline"));
}

void CollectActivitySmallDot::Init() {
    InitBindings(transform());
    image_ = gameObject()->GetOrAddComponent<engine::Image>();
}

void CollectActivitySmallDot::SetLit(bool lit) {
    if (engine::Image* image = image_.Get()) image->SetSprite(lit ? LightSprite : DarkSprite);
}

}  // namespace game
