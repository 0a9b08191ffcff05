// OnlineParamTestData: the developer's test overrides of online-configuration sections, stored as
// JSON under the local-store key `OnlineParamTestData`; the platform facade consults it before
// the remote-configuration service.
#pragma once

#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace game {

struct OnlineParamTestData {
    std::vector<std::string> Keys;      // section names
    std::vector<std::string> Contents;  // the JSON text for the section at the same position
};
TRAYFALL_JSON_RECORD(OnlineParamTestData, Keys, Contents)

}  // namespace game
