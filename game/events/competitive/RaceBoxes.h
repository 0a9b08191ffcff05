// The reward boxes of the group races: RacingBox (template UI_RACING_BOX) shows the box of a racing
// stage, SpaceMissionBox (template UI_SPACE_MISSION_BOX) the box of a space mission stage, closed or
// open. The banners, the rank lanes and the mission's info window place them; a box has no state
// of its own beyond its picture and whether it catches taps.
#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "game/ui/UIBindings.h"
#include "game/ui/UINodeRefs.h"

// clang-format off
#define TRAYFALL_RACE_BOX_BINDINGS(X) \
    X(BoxImg, engine::Image, "box_img")
// clang-format on

namespace game {

// The bindings of both box templates. The owner binds the root (WidgetFactory::Make does).
class RaceBoxViewRefs : public UINodeRefs {
    TRAYFALL_UI_BINDINGS(TRAYFALL_RACE_BOX_BINDINGS)

public:
    // Binds the paths under `root` (WidgetFactory::Make passes the copy's own rect).
    void InitRoot(engine::RectTransform* root) {
        UINodeRefs::InitRoot(root);
        InitBindings(root);
    }
    // Binds the component's own rect.
    void InitRoot() { InitRoot(engine::RectTransform::Ensure(gameObject())); }
    void OnDestroy() override { ClearBindings(); }

protected:
    // The sprite (none for an empty name), then the picture's own size.
    void ShowBox(const std::string& sprite);
    void SetBoxClickable(bool clickable);
};

class RacingBoxViewRefs : public RaceBoxViewRefs {};
class SpaceMissionBoxViewRefs : public RaceBoxViewRefs {};

class RacingBox : public RacingBoxViewRefs {
public:
    // The box of that racing stage (RacingMgr::GetStageBoxSpriteId).
    void SetStageBox(int stage);
    // Whether the box picture catches taps.
    void SetClickable(bool clickable) { SetBoxClickable(clickable); }
};

class SpaceMissionBox : public SpaceMissionBoxViewRefs {
public:
    void Init(bool clickable);
    // The box of that kind (the mission's stage), closed or open (SpaceMissionMgr::GetBoxSpriteId).
    void SetBox(int kind, bool open);
    void SetClickable(bool clickable) { SetBoxClickable(clickable); }
};

}  // namespace game
