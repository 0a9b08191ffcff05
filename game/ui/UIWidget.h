// UIWidget<T>: one cached child of a widget-bindings class (<Window>ViewRefs, <Node>ViewRefs).
// On first use it finds the child under the root by its fixed path ("main_rect/close_btn") and
// takes what the path's suffix names:
//   T = engine::GameObject       the child's object itself (_go)
//   T = engine::Transform        the child's transform as it is (_pos, _trans)
//   T = engine::RectTransform    the child's rect transform, made one when it is plain (_rect)
//   any other component type     the child's component of that type, added when missing
// A bindings class holds one UIWidget per child, a getter per child (GetCloseBtn for
// "main_rect/close_btn") that calls Get with its root, and clears them all when destroyed.
//
// The cache is a weak reference: a widget that has been destroyed reads as empty and is looked up
// again (a destroyed object is never handed out). A path with no node under the root is a
// template error: logged, and the getter returns null.
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TemplateLibrary.h"

namespace game {

template <class T>
class UIWidget {
public:
    explicit UIWidget(const char* path) : path_(path) {}

    const char* Path() const { return path_; }

    T* Get(engine::Transform* root) {
        if (T* cached = cached_.Get()) return cached;
        if (!root) {
            engine::Log::Error(std::string("UI binding '") + path_ + "' read before its root was set");
            return nullptr;
        }
        engine::GameObject* node = engine::FindNode(root->gameObject(), path_);
        if (!node) return nullptr;
        cached_ = Take(node);
        return cached_.Get();
    }

    void Clear() { cached_.Reset(); }

private:
    static T* Take(engine::GameObject* node) {
        if constexpr (std::is_same_v<T, engine::GameObject>) return node;
        else if constexpr (std::is_same_v<T, engine::Transform>) return node->transform();
        else if constexpr (std::is_same_v<T, engine::RectTransform>) return engine::RectTransform::Ensure(node);
        else return node->GetOrAddComponent<T>();
    }

    const char* path_;
    engine::WeakRef<T> cached_;
};

// Empties every cache given (a bindings class's OnDestroy).
template <class... W>
void ClearWidgets(W&... widgets) {
    (widgets.Clear(), ...);
}

}  // namespace game
