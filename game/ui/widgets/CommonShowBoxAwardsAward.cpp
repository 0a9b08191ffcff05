/*
 * Stores an award and shows it on the tile as a sprite and a count text whose form and alignment
 * depend on the kind.
 */
#include "game/ui/widgets/CommonShowBoxAwardsAward.h"

#include <string>

#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "game/data/PropCountStr.h"

namespace game {

void CommonShowBoxAwardsAward::SetAward(const PropConfig& award) {
    // Kept before the children are looked up, so GetAward answers even when the label is missing.
    award_ = award;
    if (engine::Image* icon = GetIconImg()) {
        icon->SetSprite(GameUtil::GetPropSprite(award.Type, false));
        icon->SetNativeSize();
    }
    engine::RichText* label = GetCountTmpu();
    if (!label) return;
    if (award.Type == PropType::Coin || CommonExtensions::IsInfinityType(award.Type)) {
        label->SetText(GetCountStr(award));
        label->SetAlignment(engine::TextAnchor::MiddleCenter);
    } else {
        // A count of 3 reads "x3"; a single item sets an empty text, which also wipes the text of
        // an earlier award.
        label->SetText(award.Count > 1 ? "x" + std::to_string(award.Count) : std::string());
        label->SetAlignment(engine::TextAnchor::MiddleRight);
    }
}

}  // namespace game
