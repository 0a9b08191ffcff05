// ShowFlyElement: one reward icon of the reward-flight window (template UI_SHOW_FLY_ELEMENT).
#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "game/core/ResRef.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class ShowFlyElement : public UINodeRefs {
public:
    engine::Image* GetFlyImg() { return flyImg_.Get(GetRoot()); }

    // The sprite at its native size.
    void SetSprite(const std::string& sprite) {
        engine::Image* image = GetFlyImg();
        if (!image) return;
        image->SetSprite(sprite);
        if (!sprite.empty()) image->SetNativeSize();
    }
    // The registry's sprite; None (-1) clears the image.
    void SetSpriteName(SpriteName name) { SetSprite(name == SpriteName::None ? std::string() : ResRef::GetSprite(name)); }

    void OnDestroy() override { ClearWidgets(flyImg_); }

private:
    UIWidget<engine::Image> flyImg_{"fly_img"};
};

}  // namespace game
