/*
 * Registers ChangeNameWindowView with the component registry under the view name "ChangeNameView".
 */
#include "game/backend/adapter/BackendViews.h"

#include "engine/ui/ComponentRegistry.h"
#include "game/backend/adapter/ChangeNameWindowView.h"

namespace game {

void RegisterBackendViews() { engine::ComponentRegistry::Instance().Register<ChangeNameWindowView>("ChangeNameView"); }

}  // namespace game
