/*
 * Fills a wheel slot's icon and count, each skipped when its node is missing.
 */
#include "game/ui/widgets/WheelAwardNode.h"

#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "game/data/PropCountStr.h"

namespace game {

void WheelAwardNode::SetAward(const PropConfig& award) {
    if (engine::Image* image = GetPropImg()) {
        image->SetSprite(GameUtil::GetPropSprite(award.Type, false));
        image->SetNativeSize();
    }
    engine::RichText* label = GetPropCountTmpu();
    if (!label) return;
    // A count string of 3 shows as 3 for coins but x3 for an untimed item.
    const bool plain = award.Type == PropType::Coin || CommonExtensions::IsInfinityType(award.Type);
    label->SetText(plain ? GetCountStr(award) : "x" + GetCountStr(award));
}

}  // namespace game
