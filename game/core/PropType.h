// The item kinds of the economy and the award records built from them. They sit here, below the
// player data, because the utilities, the balance tables and the level generator share them.
// Counts of the timed kinds (301 to 307) are seconds.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonRecord.h"

namespace game {

enum class PropType : int {
    None = 0,
    Coin = 1,
    Life = 2,
    PreProp1 = 101,
    PreProp2 = 102,
    Prop1 = 201,
    Prop2 = 202,
    Prop3 = 203,
    Prop4 = 204,
    InfinityLife = 301,
    InfinityPreProp1 = 302,
    InfinityPreProp2 = 303,
    InfinityProp1 = 304,
    InfinityProp2 = 305,
    InfinityProp3 = 306,
    InfinityProp4 = 307,
    BuildTicket = 401,
};

// The kinds counted in seconds, in the lives manager's order.
inline constexpr std::array<PropType, 7> TimedPropTypes = {
    PropType::InfinityLife,  PropType::InfinityPreProp1, PropType::InfinityPreProp2, PropType::InfinityProp1,
    PropType::InfinityProp2, PropType::InfinityProp3,    PropType::InfinityProp4,
};

// Every kind, in code order.
inline constexpr std::array<PropType, 17> AllPropTypes = {
    PropType::None,          PropType::Coin,          PropType::Life,          PropType::PreProp1,
    PropType::PreProp2,      PropType::Prop1,         PropType::Prop2,         PropType::Prop3,
    PropType::Prop4,         PropType::InfinityLife,  PropType::InfinityPreProp1, PropType::InfinityPreProp2,
    PropType::InfinityProp1, PropType::InfinityProp2, PropType::InfinityProp3, PropType::InfinityProp4,
    PropType::BuildTicket,
};

// The member name ("Coin"); the code as text for a value outside the enumeration.
std::string EnumName(PropType type);
// The kind of a member name, matched exactly ("coin" is none).
std::optional<PropType> PropTypeFromName(std::string_view name);

// An award, a cost or a held amount. The field names are also the JSON and table field names.
struct PropConfig {
    PropType Type = PropType::None;
    int Count = 0;

    PropConfig() = default;
    PropConfig(PropType type, int count) : Type(type), Count(count) {}
    bool operator==(const PropConfig&) const = default;
};
TRAYFALL_JSON_RECORD(PropConfig, Type, Count)

// One row of a weighted award table; a row of `None` with count 0 is a "nothing" outcome.
struct PropConfigWeight {
    PropType Type = PropType::None;
    int Count = 0;
    int Weight = 0;
    bool operator==(const PropConfigWeight&) const = default;
};
TRAYFALL_JSON_RECORD(PropConfigWeight, Type, Count, Weight)

}  // namespace game
