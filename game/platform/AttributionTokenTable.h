// AttributionTokenTable: the attribution service's token of each of the game's attribution event
// names. The tokens belong to the publisher's account and come from the build's settings
// (PlatformSettings); they are never logged.
#pragma once

#include <string>
#include <string_view>

namespace game {

class AttributionTokenTable {
public:
    AttributionTokenTable() = delete;

    // Empty, with an error line naming the event, for a name without a token.
    static std::string GetToken(std::string_view name);
};

}  // namespace game
