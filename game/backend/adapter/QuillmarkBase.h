// QuillmarkBase: the backend adapter as the player data uses it: saving fields of the player's
// cloud record, and the player's current team. Until the backend folder installs the real
// adapter, saves do nothing and there is no team.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/data/ServiceSlot.h"

namespace game {

// One int field of the cloud record.
struct IntDataField {
    std::string Key;
    int Value = 0;
};
struct FloatDataField {
    std::string Key;
    float Value = 0;
};
struct StringDataField {
    std::string Key;
    std::string Value;
};
struct DataTimeDataField {
    std::string Key;
    engine::DateTime Value;
};
// One field of a cloud record or of an event group's member record; a set is saved as one JSON
// object in array order.
using SaveField = std::variant<IntDataField, FloatDataField, StringDataField, DataTimeDataField>;
using SaveFields = std::vector<SaveField>;

class QuillmarkBase {
public:
    virtual ~QuillmarkBase() = default;

    static QuillmarkBase& GetInstance() { return ServiceSlot<QuillmarkBase>::Get(); }
    static void Install(std::unique_ptr<QuillmarkBase> adapter) { ServiceSlot<QuillmarkBase>::Install(std::move(adapter)); }

    // Fire and forget: the caller relies on nothing but the attempt.
    virtual void SaveData(const std::vector<IntDataField>& /*fields*/) {}

    // The player's current team as the adapter holds it; empty when none.
    virtual std::string TeamId() { return {}; }
    virtual std::string TeamName() { return {}; }
};

}  // namespace game
