/*
 * Forwards to GameUtil, which keeps its header out of the factory's templates.
 */
#include "game/ui/widgets/WidgetFactory.h"

#include "game/core/GameUtil.h"

namespace game {

engine::GameObject* WidgetFactory::Instantiate(PrefabName name, engine::Transform* parent) {
    return GameUtil::InstantiateTemplate(name, parent);
}

}  // namespace game
