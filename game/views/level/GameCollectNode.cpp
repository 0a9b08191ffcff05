/*
 * Shows one collected item and its count; Init must run before Set, which can then be repeated.
 */
#include "game/views/level/GameCollectNode.h"

#include "game/core/FormatComposite.h"
#include "game/core/ResRef.h"
#include "game/views/level/GameIconNodes.h"

namespace game {

void GameCollectNode::Init() {
    InitRoot(engine::RectTransform::Ensure(gameObject()));
    if (engine::Image* icon = GetIconImg()) iconRect_ = icon->rectTransform();
}

void GameCollectNode::Set(const std::string& entityId, int count) {
    entityId_ = entityId;
    if (engine::Image* icon = GetIconImg()) {
        icon->SetSprite(ResRef::GetEntitySprite(entityId));
        // The fit scales whatever size the icon has now, so without this a second Set would keep
        // the proportions of the previous sprite.
        icon->SetNativeSize();
        FitIconToNode(iconRect_.Get(), GetRoot()->Size());
    }
    if (engine::RichText* label = GetCountTmpu()) label->SetText(FormatComposite("x{0}", count));
}

void GameCollectNode::OnDestroy() {
    iconRect_.Reset();
    ClearWidgets(iconImg_, countTmpu_);
}

}  // namespace game
