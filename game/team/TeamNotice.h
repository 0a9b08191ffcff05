// The floating notice of the home screen (OnMainPop) that the team screens show: a text key at a
// node, or at the default place without one, with the key's arguments.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/Value.h"
#include "game/core/ZEventSystem.h"
#include "game/ui/PopParam.h"

namespace game {

inline void ShowTeamNotice(engine::Transform* at, std::string_view key, std::vector<std::string> args = {}) {
    auto pop = std::make_shared<PopParam>();
    if (at) pop->PosTrans = at;
    pop->Content = std::string(key);
    pop->Translate = true;
    pop->ContentArgs = std::move(args);
    ZEventSystem::Dispatch(ZEventType::OnMainPop, {engine::Value::Payload<PopParam>(pop)});
}

}  // namespace game
