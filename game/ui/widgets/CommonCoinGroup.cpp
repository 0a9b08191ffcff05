/*
 * Shows the first award of a list as icon and count, and switches mask clipping for both; SetAward
 * skips a child that cannot be found.
 */
#include "game/ui/widgets/CommonCoinGroup.h"

#include <string>

#include "game/core/CommonExtensions.h"
#include "game/core/ResRef.h"

namespace game {

void CommonCoinGroup::SetAward(SpriteName icon, const std::vector<PropConfig>& awards) {
    if (engine::Image* image = GetCoinImg()) {
        image->SetSprite(ResRef::GetSprite(icon));
        // Resized after the sprite is set, since the native size is that of the current sprite.
        image->SetNativeSize();
    }
    if (awards.empty()) return;
    if (engine::RichText* label = GetCoinTmpu()) label->SetText(std::to_string(awards.front().Count));
}

void CommonCoinGroup::SetMaskable(bool on) {
    CommonExtensions::SetMaskable(GetCoinImg(), on);
    CommonExtensions::SetMaskable(GetCoinTmpu(), on);
}

}  // namespace game
