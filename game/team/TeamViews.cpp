/*
 * Puts the team windows' concrete view classes into the shared component registry, directly or
 * through the folder's own register functions.
 */
#include "game/team/TeamViews.h"

#include "engine/ui/ComponentRegistry.h"
#include "game/team/ChangeTeamConfirmWindowView.h"
#include "game/team/SelectBadgeWindowView.h"
#include "game/team/TeamBattleWindowViews.h"
#include "game/team/TeamEditWindowView.h"
#include "game/team/TeamInfoWindowView.h"
#include "game/team/TeamRows.h"
#include "game/team/TeamTreasureWindowViews.h"

namespace game {

void RegisterTeamViews() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    // The string is the lookup key and must match the name given in the window's registration,
    // such as SelectBadgeView in RegisterEventWindows.
    registry.Register<ChangeTeamConfirmWindowView>("ChangeTeamConfirmView");
    registry.Register<SelectBadgeWindowView>("SelectBadgeView");
    registry.Register<TeamEditWindowView>("TeamEditView");
    registry.Register<TeamInfoWindowView>("TeamInfoView");
    RegisterTeamRowComponents();
    RegisterTeamBattleViews();
    RegisterTeamTreasureViews();
}

}  // namespace game
