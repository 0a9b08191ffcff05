// TRAYFALL_UI_BINDINGS: the bindings of a window or a node declared as one table, so that the
// getters, the caches and the template check cannot drift apart. The table is a macro taking X
// and listing X(Name, Kind, Path) per child; placed in a class it gives
//   Get<Name>()          the child's node or component (UIWidget rules), null when missing
//   MissingBindings()    the bound paths that the root lacks (a template error)
//   InitBindings(root)   the transform under which the paths are looked up
//   ClearBindings()      forgets the root and every cached child (the class's OnDestroy)
//
//   #define TRAYFALL_RATE_BINDINGS(X) X(CloseBtn, engine::Button, "main_rect/close_btn") ...
//   class RateViewRefs : public RateView { TRAYFALL_UI_BINDINGS(TRAYFALL_RATE_BINDINGS) ... };
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/ui/UIWidget.h"

#define TRAYFALL_UI_BINDING_GETTER(Name, Kind, Path) \
    Kind* Get##Name() { return Name##_.Get(BindingRoot()); }
#define TRAYFALL_UI_BINDING_CHECK(Name, Kind, Path) \
    if (!Get##Name()) missing.emplace_back(Path);
#define TRAYFALL_UI_BINDING_CLEAR(Name, Kind, Path) Name##_.Clear();
#define TRAYFALL_UI_BINDING_FIELD(Name, Kind, Path) ::game::UIWidget<Kind> Name##_{Path};

#define TRAYFALL_UI_BINDINGS(TABLE)                                                  \
public:                                                                              \
    engine::Transform* BindingRoot() const { return bindingRoot_.Get(); }            \
    TABLE(TRAYFALL_UI_BINDING_GETTER)                                                \
    std::vector<std::string> MissingBindings() {                                     \
        std::vector<std::string> missing;                                            \
        TABLE(TRAYFALL_UI_BINDING_CHECK)                                             \
        return missing;                                                              \
    }                                                                                \
                                                                                     \
protected:                                                                           \
    void InitBindings(engine::Transform* root) { bindingRoot_ = root; }              \
    void ClearBindings() {                                                           \
        bindingRoot_.Reset();                                                        \
        TABLE(TRAYFALL_UI_BINDING_CLEAR)                                             \
    }                                                                                \
                                                                                     \
private:                                                                             \
    engine::WeakRef<engine::Transform> bindingRoot_;                                 \
    TABLE(TRAYFALL_UI_BINDING_FIELD)
