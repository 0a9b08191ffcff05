#include "game/team/TeamViews.h"

#include "engine/ui/ComponentRegistry.h"
#include "game/team/ChangeTeamConfirmWindowView.h"

namespace game {

void RegisterTeamViews() {
    engine::ComponentRegistry::Instance().Register<ChangeTeamConfirmWindowView>("ChangeTeamConfirmView");
}

}  // namespace game
