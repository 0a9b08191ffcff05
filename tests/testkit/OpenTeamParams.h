// The create request of an open team without description, minimum level or data: how the tests'
// other players found their teams straight at the backend.
#pragma once

#include <memory>
#include <string>

#include "game/backend/sdk/entry/TeamEntries.h"

namespace testkit {

inline std::shared_ptr<Quillmark::entry::CreateTeamParams> OpenTeamParams(const std::string& name,
                                                                          const std::string& logo) {
    auto params = std::make_shared<Quillmark::entry::CreateTeamParams>();
    params->logo = logo;
    params->name = name;
    params->description = "";
    params->status = 1;
    params->data = "";
    return params;
}

}  // namespace testkit
