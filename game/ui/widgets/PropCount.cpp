/*
 * Shows an item's icon and count text, skipping whichever child is absent.
 */
#include "game/ui/widgets/PropCount.h"

#include "game/core/GameUtil.h"
#include "game/data/PropCountStr.h"

namespace game {

engine::RectTransform* PropCount::GetRect() {
    // Looked up on first use from the tile's own transform, so it does not depend on BindRoot.
    if (!ownRect_) ownRect_ = engine::RectTransform::Of(transform());
    return ownRect_.Get();
}

void PropCount::SetProp(const PropConfig& award) {
    if (engine::Image* image = GetPropImg()) image->SetSprite(GameUtil::GetPropSprite(award.Type, false));
    if (engine::RichText* label = GetCountTmpu()) label->SetText(GetCountStr(award));
}

}  // namespace game
