// UICtrlRegistry: which controller serves which window. The folder that owns a window registers
// its controller once at start-up, one line per window:
//
//   UICtrlRegistry::RegisterWindow<LevelCtrl, LevelView>(UIId::Level, "LevelView");
//
// which also makes the view class known to templates under that name. The window manager makes
// one controller per registered id and keeps it for the run; an id without a registration has no
// controller, and opening it is refused with a logged error.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/ui/ComponentRegistry.h"
#include "game/core/UIId.h"
#include "game/ui/UICtrlBase.h"

namespace game {

class UICtrlRegistry {
public:
    using Factory = std::function<std::shared_ptr<UICtrlBase>()>;

    UICtrlRegistry() = delete;

    // A later registration of the same id replaces the earlier one (for controllers not made yet).
    static void Register(UIId id, Factory factory);
    template <class TCtrl>
    static void Register(UIId id) {
        Register(id, [] { return std::make_shared<TCtrl>(); });
    }
    template <class TCtrl, class TView>
    static void RegisterWindow(UIId id, std::string viewName) {
        engine::ComponentRegistry::Instance().Register<TView>(std::move(viewName));
        Register<TCtrl>(id);
    }
    static void Unregister(UIId id);
    // Null when the id has no registration.
    static const Factory* Find(UIId id);
    static const std::map<UIId, Factory>& All();

private:
    static std::map<UIId, Factory>& Table();
};

}  // namespace game
