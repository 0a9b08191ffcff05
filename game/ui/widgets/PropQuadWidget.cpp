/*
 * Fills a reward tile and picks which of its two labels carries the count, so a tile can be
 * refilled with another kind.
 */
#include "game/ui/widgets/PropQuadWidget.h"

#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "game/data/PropCountStr.h"

namespace game {

engine::RectTransform* PropQuadWidget::GetRect() {
    if (!ownRect_) ownRect_ = engine::RectTransform::Of(transform());
    return ownRect_.Get();
}

void PropQuadWidget::SetProp(const PropConfig& award) {
    if (engine::Image* image = GetPropImg()) image->SetSprite(GameUtil::GetPropSprite(award.Type, false));
    // This one flag picks both the label and the prefix: a count text of "3" reads "x3" for an
    // ordinary kind and goes in unchanged for coins and timed kinds.
    const bool countText = award.Type == PropType::Coin || CommonExtensions::IsInfinityType(award.Type);
    engine::RichText* shown = countText ? GetCoinTmpu() : GetCountTmpu();
    engine::RichText* hidden = countText ? GetCountTmpu() : GetCoinTmpu();
    if (shown) {
        shown->SetText(countText ? GetCountStr(award) : "x" + GetCountStr(award));
        shown->gameObject()->SetActive(true);
    }
    // Clears away the label that an earlier item of the other sort may have left on.
    if (hidden) hidden->gameObject()->SetActive(false);
}

}  // namespace game
