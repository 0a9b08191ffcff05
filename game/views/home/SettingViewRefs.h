// SettingViewRefs: the bindings of the settings window's own parts (template UI_SETTING): its top
// bar with the title and the close button. The content it shares with the settings tab is bound by
// SettingContent.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/HomeWindowViews.h"

// clang-format off
#define TRAYFALL_SETTING_VIEW_BINDINGS(X) \
    X(TopRect, engine::RectTransform, "top_rect") \
    X(TopBgRaw, engine::RawImage, "top_rect/top_bg_raw") \
    X(CloseBtn, engine::Button, "top_rect/close_btn") \
    X(TittleTmpu, engine::RichText, "top_rect/tittle_tmpu")
// clang-format on

namespace game {

class SettingViewRefs : public SettingView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SETTING_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

}  // namespace game
