// UIInputCatcher: whether a window takes pointer input. The engine hits every visible graphic, so
// the catcher works through a canvas group of its own (the gate) on the window's root: while the
// catcher is enabled the gate stands aside, while it is disabled the gate lets no raycast reach
// the window. The window manager attaches one to windows of layers 7 to 11 and enables it while
// the window is open; windows of lower layers get a closed gate and never take input.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class UIInputCatcher : public engine::Behaviour {
public:
    // The catcher of `root`, attached (disabled) with its gate when missing.
    static UIInputCatcher* Attach(engine::GameObject* root);
    // A gate that stays closed: the window under `root` never takes pointer input.
    static void BlockForever(engine::GameObject* root);

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetGateOpen(bool open);
    engine::WeakRef<engine::CanvasGroup> gate_;
};

}  // namespace game
