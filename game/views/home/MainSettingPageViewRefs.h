// MainSettingPageViewRefs: the bindings of the settings tab's own parts (template
// UI_MAIN_SETTING_RECT): the page's root, its title, top picture and the caption over the name.
// The content it shares with the settings window is bound by SettingContent.
#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIBindings.h"
#include "game/ui/UINodeRefs.h"

// clang-format off
#define TRAYFALL_MAIN_SETTING_PAGE_BINDINGS(X) \
    X(SelfRect, engine::RectTransform, "") \
    X(SettingTittleTmpu, engine::RichText, "setting_tittle_tmpu") \
    X(TopRect, engine::RectTransform, "top_rect") \
    X(TopBgImg, engine::Image, "top_rect/top_bg_img") \
    X(YourNameTmpu, engine::RichText, "player_info_rect/your_name_tmpu")
// clang-format on

namespace game {

class MainSettingPageViewRefs : public UINodeRefs {
    TRAYFALL_UI_BINDINGS(TRAYFALL_MAIN_SETTING_PAGE_BINDINGS)

public:
    // The component's own rect becomes the root.
    void InitRoot() {
        UINodeRefs::InitRoot(engine::RectTransform::Ensure(gameObject()));
        InitBindings(transform());
    }
    void OnDestroy() override { ClearBindings(); }
};

}  // namespace game
