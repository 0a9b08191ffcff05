/*
 * Turns a level into a crown sprite, a tint and a light, with SetCrownLv handing the last two to
 * SetLit. Init comes first, because the child getters search under the root it sets.
 */
#include "game/ui/widgets/CommonCrownLvWidget.h"

#include "game/core/ResRef.h"

namespace game {

CommonCrownLvWidget::CommonCrownLvWidget()
    : CrownLv1(EnumName(SpriteName::UI_ICON_COMMON_CROWN_LV_1)),
      CorwnLv2(EnumName(SpriteName::UI_ICON_COMMON_CROWN_LV_2)),
      CorwnLv3(EnumName(SpriteName::UI_ICON_COMMON_CROWN_LV_3)),
      CorwnLv4(EnumName(SpriteName::UI_ICON_COMMON_CROWN_LV_4)),
      CorwnLv5(EnumName(SpriteName::UI_ICON_COMMON_CROWN_LV_5)) {}

void CommonCrownLvWidget::Init(bool allowLight) {
    InitRoot(engine::RectTransform::Of(transform()));
    // Only stored: a light already on or off changes at the next SetLit.
    allowLight_ = allowLight;
}

void CommonCrownLvWidget::SetCrownLv(int level) {
    if (engine::Image* crown = GetCrownLvImg()) {
        const std::string* sprite = &CrownLv1;
        if (level == 2) sprite = &CorwnLv2;
        else if (level == 3) sprite = &CorwnLv3;
        else if (level == 4) sprite = &CorwnLv4;
        else if (level >= 5) sprite = &CorwnLv5;
        crown->SetSprite(*sprite);
    }
    // Level 0 thus shows the first crown in grey, while level 7 shows the fifth one lit.
    SetLit(level > 0);
}

void CommonCrownLvWidget::SetLit(bool lit) {
    if (engine::Image* crown = GetCrownLvImg()) crown->SetColor(lit ? LitColor : GreyColor);
    if (engine::Image* light = GetLightImg()) light->gameObject()->SetActive(lit && allowLight_);
}

}  // namespace game
