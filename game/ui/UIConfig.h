// The fixed row of one window in the window table, and the two modes a row names: how the dimmed
// background looks under the window, and whether the home screen hides behind it.
#pragma once

#include <cstdint>
#include <optional>

#include "game/core/UIId.h"
#include "game/define/ResourceNames.h"

namespace game {

enum class UIBgMode : int32_t {
    None = 0,     // no dimmed background; the window stays out of the background stack
    Normal = 1,   // black, partly transparent
    Texture = 2,  // a darkened still picture of the interface
};

enum class UIHideMainMode : int32_t {
    None = 0,
    HideMain = 1,             // the home screen hides its live content while the window is open
    HideMainWithTexture = 2,  // the same, with a still picture of the home screen in its place
};

const char* EnumName(UIBgMode mode);
const char* EnumName(UIHideMainMode mode);

class UIConfig {
public:
    // Note the argument order: hideMain comes before goBack, unlike the fields.
    UIConfig(UIId id, int32_t layer, int32_t sort, bool hasSafeArea, UIBgMode bgMode, UIHideMainMode hideMain,
             std::optional<bool> goBack, PrefabName resName)
        : ID(id),
          Layer(layer),
          Sort(sort),
          HasSafeArea(hasSafeArea),
          BgMode(bgMode),
          GoBack(goBack),
          HideMain(hideMain),
          ResName(resName) {}

    const UIId ID;
    // 1 to 11: decides the parent canvas, the object layer, the sorting layer and the input catcher.
    const int32_t Layer;
    // The canvas's sorting order on odd layers.
    const int32_t Sort;
    const bool HasSafeArea;
    const UIBgMode BgMode;
    // Absent: not in the back list; true: the back key closes it; false: the back key does nothing
    // while it is the latest window of the back list.
    const std::optional<bool> GoBack;
    const UIHideMainMode HideMain;
    // The window's template, by its member name (assets/ui/UI_MAIN.json for UI_MAIN).
    const PrefabName ResName;
};

}  // namespace game
