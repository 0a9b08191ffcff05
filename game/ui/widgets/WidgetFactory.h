// WidgetFactory: makes a widget's node tree from its template and puts the widget's component on
// the copy's root. A template of the resource registry is copied when the registry holds one;
// otherwise the UI template of the same name (assets/ui/<NAME>.json) is built. The copy's root
// becomes the widget's binding root.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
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

    // The `index`-th widget of a list its owner keeps: copies of the template are made under
    // `parent` (each `Init`-ed once) until the list is that long. Null when the template or the
    // parent is missing.
    template <class T>
    static T* TakeInit(std::vector<engine::WeakRef<T>>& made, std::size_t index, PrefabName name,
                       engine::RectTransform* parent) {
        while (made.size() <= index) {
            engine::GameObject* copy = parent ? Instantiate(name, parent) : nullptr;
            if (!copy) return nullptr;
            T* widget = copy->GetOrAddComponent<T>();
            widget->Init();
            made.emplace_back(widget);
        }
        return made[index].Get();
    }
};

}  // namespace game
