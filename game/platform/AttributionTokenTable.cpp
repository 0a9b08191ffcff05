/*
 * Passes the lookup straight to the build's settings; a missing token costs one error line and the
 * caller must handle empty text.
 */
#include "game/platform/AttributionTokenTable.h"

#include "game/core/GameLog.h"
#include "game/platform/PlatformSettings.h"

namespace game {

std::string AttributionTokenTable::GetToken(std::string_view name) {
    std::string token = PlatformSettings::GetInstance().AttributionEventToken(name);
    if (token.empty()) GameLog::LogErrorFormat("AttributionTokenTable: no token for the event {0}", name);
    return token;
}

}  // namespace game
