// QuillmarkBase: the backend adapter as the player data uses it: saving fields of the player's
// cloud record. Until the backend folder installs the real adapter, saves do nothing.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/ServiceSlot.h"

namespace game {

// One int field of the cloud record.
struct IntDataField {
    std::string Key;
    int Value = 0;
};

class QuillmarkBase {
public:
    virtual ~QuillmarkBase() = default;

    static QuillmarkBase& GetInstance() { return ServiceSlot<QuillmarkBase>::Get(); }
    static void Install(std::unique_ptr<QuillmarkBase> adapter) { ServiceSlot<QuillmarkBase>::Install(std::move(adapter)); }

    // Fire and forget: the caller relies on nothing but the attempt.
    virtual void SaveData(const std::vector<IntDataField>& /*fields*/) {}
};

}  // namespace game
