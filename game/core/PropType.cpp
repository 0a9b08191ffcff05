/*
 * Turns PropType values into names and back. Both directions rest on the one switch, since
 * PropTypeFromName compares its input with EnumName for each value in AllPropTypes; a new value
 * needs a case here and a place in that list to be found by name.
 */
#include "game/core/PropType.h"

namespace game {

std::string EnumName(PropType type) {
    switch (type) {
        case PropType::None: return "None";
        case PropType::Coin: return "Coin";
        case PropType::Life: return "Life";
        case PropType::PreProp1: return "PreProp1";
        case PropType::PreProp2: return "PreProp2";
        case PropType::Prop1: return "Prop1";
        case PropType::Prop2: return "Prop2";
        case PropType::Prop3: return "Prop3";
        case PropType::Prop4: return "Prop4";
        case PropType::InfinityLife: return "InfinityLife";
        case PropType::InfinityPreProp1: return "InfinityPreProp1";
        case PropType::InfinityPreProp2: return "InfinityPreProp2";
        case PropType::InfinityProp1: return "InfinityProp1";
        case PropType::InfinityProp2: return "InfinityProp2";
        case PropType::InfinityProp3: return "InfinityProp3";
        case PropType::InfinityProp4: return "InfinityProp4";
        case PropType::BuildTicket: return "BuildTicket";
    }
    // Reached by a value that no case names; it comes out as its decimal number.
    return std::to_string(static_cast<int>(type));
}

std::optional<PropType> PropTypeFromName(std::string_view name) {
    // The match is exact, including case: "Coin" is found, "coin" is not.
    for (PropType type : AllPropTypes)
        if (EnumName(type) == name) return type;
    return std::nullopt;
}

}  // namespace game
