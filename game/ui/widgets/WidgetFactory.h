// WidgetFactory: makes a widget's node tree from its template and puts the widget's component on
// the copy's root. A template of the resource registry is copied when the registry holds one;
// otherwise the UI template of the same name (assets/ui/<NAME>.json) is built. The copy's root
// becomes the widget's binding root.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/define/ResourceNames.h"

namespace game {

class WidgetFactory {
public:
    WidgetFactory() = delete;

    // Null (logged by the template library) when there is no such template.
    static engine::GameObject* Instantiate(PrefabName name, engine::Transform* parent);

    // The widget T on a new copy of the template, its root set; null when the template is missing.
    template <class T>
    static T* Make(PrefabName name, engine::Transform* parent) {
        engine::GameObject* go = Instantiate(name, parent);
        if (!go) return nullptr;
        T* widget = go->GetOrAddComponent<T>();
        widget->InitRoot(engine::RectTransform::Ensure(go));
        return widget;
    }
};

}  // namespace game
