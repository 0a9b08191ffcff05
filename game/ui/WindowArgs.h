// Readers for the values of argument arrays that the engine's Args has no typed getter for: value
// records travel as payloads, lists of item kinds as payloads or as lists of enumeration values.
// A missing or mistyped position reads as the default, like every other position.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "game/core/PropType.h"

namespace game {

template <class T>
T ReadRecord(const engine::Args& args, int i, T def = T{}) {
    const T* record = args.GetPayload<T>(i);
    return record ? *record : def;
}

inline std::vector<PropType> ReadPropTypes(const engine::Args& args, int i) {
    if (const auto* list = args.GetPayload<std::vector<PropType>>(i)) return *list;
    std::vector<PropType> types;
    const engine::Args items(args.GetList(i));
    for (int k = 0; k < items.Size(); ++k) types.push_back(items.GetEnum<PropType>(k));
    return types;
}

// Elements 1 to n-1 of an n-element array; none when it holds fewer than two.
inline std::optional<engine::Args> RestOfArgs(const engine::Args& args) {
    if (args.Size() < 2) return std::nullopt;
    return engine::Args(std::vector<engine::Value>(args.Values().begin() + 1, args.Values().end()));
}

}  // namespace game
