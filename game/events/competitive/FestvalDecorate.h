// FestvalDecorate: the festive decoration that popup windows carry behind their content while the
// festival activity is on (template UI_FESTVAL_DECORATE, added by GameUtil::AddFestivalDecoration).
// It follows the activity's state change for as long as its window is loaded, closed or open, so
// the decoration is right the next time the window opens.
#pragma once

#include "engine/core/Value.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIBindings.h"

// clang-format off
#define TRAYFALL_FESTVAL_DECORATE_BINDINGS(X) \
    X(DecoraterImg, engine::Image, "decorater_img")
// clang-format on

namespace engine {
class GameObject;
}

namespace game {

class FestvalDecorateViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_FESTVAL_DECORATE_BINDINGS)

public:
    void InitRoot() { InitBindings(engine::RectTransform::Ensure(gameObject())); }
    engine::Transform* GetRoot() const { return BindingRoot(); }
    void SetRoot(engine::Transform* root) { InitBindings(root); }
};

class FestvalDecorate : public FestvalDecorateViewRefs {
public:
    // Binds the template, follows OnFestvalActivityStateChange and shows the current state.
    void Init();
    // The image shows exactly while the festival activity is on.
    void Refresh();
    void OnActivityStateChange(const engine::Args&) { Refresh(); }
    void OnDestroy() override;

    // The decoration hook of GameUtil::AddFestivalDecoration: a FestvalDecorate on the new instance.
    static void InitOn(engine::GameObject& decoration);
};

}  // namespace game
