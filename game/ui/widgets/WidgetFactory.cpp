#include "game/ui/widgets/WidgetFactory.h"

#include "engine/ui/TemplateLibrary.h"
#include "game/core/ResRef.h"

namespace game {

engine::GameObject* WidgetFactory::Instantiate(PrefabName name, engine::Transform* parent) {
    if (engine::GameObject* prefab = ResRef::GetPrefab(name)) {
        engine::GameObject* copy = engine::GameObject::Instantiate(*prefab, parent);
        copy->SetActive(true);
        return copy;
    }
    engine::TemplateLibrary* templates = engine::TemplateLibrary::Current();
    return templates ? templates->Instantiate(EnumName(name), parent) : nullptr;
}

}  // namespace game
