// PlayerNameGenerator: the default name of a new player. Until the backend folder installs the
// real generator, the name is empty.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "game/data/ServiceSlot.h"

namespace game {

class PlayerNameGenerator {
public:
    virtual ~PlayerNameGenerator() = default;

    static PlayerNameGenerator& GetInstance() { return ServiceSlot<PlayerNameGenerator>::Get(); }
    static void Install(std::unique_ptr<PlayerNameGenerator> generator) {
        ServiceSlot<PlayerNameGenerator>::Install(std::move(generator));
    }

    virtual std::string GenerateName() { return {}; }
};

}  // namespace game
