/*
 * Turns the fixed badge list into registry entries, using each name as the resource name too.
 */
#include "game/team/TeamBadges.h"

#include <string>

#include "game/core/ResRef.h"
#include "game/define/TeamBadges.h"

namespace game {

void AddTeamBadges(ResRef& registry) {
    registry.AllBadgets.reserve(registry.AllBadgets.size() + TeamBadgeList.size());
    for (const TeamBadgeEntry& entry : TeamBadgeList) {
        BadgeInfo info;
        info.Name = std::string(entry.Name);
        info.Res = std::string(entry.Name);
        info.IsFlag = entry.IsFlag;
        registry.AllBadgets.push_back(std::move(info));
    }
    // Called once after the loop, when the whole set is in the list.
    registry.ListsChanged();
}

}  // namespace game
