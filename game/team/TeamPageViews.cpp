/*
 * Registers the team page and its feed rows as components, so that templates can name them.
 */
#include "game/team/TeamPageViews.h"

#include "engine/ui/ComponentRegistry.h"
#include "game/team/TeamFeedRows.h"
#include "game/team/TeamPage.h"

namespace game {

void RegisterTeamPageViews() {
    engine::ComponentRegistry::Instance().Register<TeamPage>("TeamPage");
    RegisterTeamFeedComponents();
}

}  // namespace game
