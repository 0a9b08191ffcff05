/*
 * Fills one loss entry from its summary data, after Init has found the icon rect and put the
 * rotation component on the light.
 */
#include "game/views/level/GameLoseNode.h"

#include "game/core/FormatComposite.h"
#include "game/views/level/GameIconNodes.h"

namespace game {

void GameLoseNode::Init() {
    InitRoot(engine::RectTransform::Ensure(gameObject()));
    if (engine::Image* icon = GetIconImg()) iconRect_ = icon->rectTransform();
    if (engine::Image* light = GetLightImg()) light_ = light->gameObject()->GetOrAddComponent<AutoRotate>();
}

void GameLoseNode::Set(const CollectShowData& data) {
    // Nodes can be filled again, so the light's rotation component is reset each time.
    if (AutoRotate* light = light_.Get()) light->Reset();
    if (engine::Image* icon = GetIconImg()) {
        icon->SetSprite(data.Sp);
        icon->SetNativeSize();
        FitIconToNode(iconRect_.Get(), GetRoot()->Size());
    }
    // The empty text also wipes a count left by an earlier Set.
    if (engine::RichText* label = GetCountTmpu()) label->SetText(data.CollectCnt > 0 ? FormatComposite("x{0}", data.CollectCnt) : "");
}

void GameLoseNode::OnDestroy() {
    iconRect_.Reset();
    light_.Reset();
    ClearWidgets(iconImg_, countTmpu_, lightImg_);
}

}  // namespace game
