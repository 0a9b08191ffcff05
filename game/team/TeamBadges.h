// The team badge set of the content (content/resources/badges.txt): the boot registers it into the
// resource registry, in the list's order, which is the badge picker's order. Each badge's picture
// is the sprite of its name.
#pragma once

namespace game {

class ResRef;

// Appends every badge of the set to the registry's AllBadgets.
void AddTeamBadges(ResRef& registry);

}  // namespace game
