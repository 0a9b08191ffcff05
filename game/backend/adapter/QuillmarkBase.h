// QuillmarkBase: the backend adapter as the player data and the home screen use it: saving fields
// of the player's cloud record, the player's current team and its message feed. Until the backend
// folder installs the real adapter, saves do nothing, there is no team, the feed is empty and a
// query of it ends at once.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/DateTime.h"
#include "game/backend/adapter/QuillmarkDefine.h"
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

    // The team feed as last received (the adapter's own list).
    virtual const std::vector<TeamMsg>& GetTeamMsgList() {
        static const std::vector<TeamMsg> none;
        return none;
    }
    // A frame task that asks the backend for the team feed and ends when the answer is in,
    // whatever it is; showWait shows the waiting indicator meanwhile.
    virtual engine::Coroutine QueryTeamMsg(bool /*requireSort*/, bool /*showWait*/) { co_return; }
};

}  // namespace game
