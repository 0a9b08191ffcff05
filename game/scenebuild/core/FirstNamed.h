// The first element of a short list whose name field equals a name: the lookups by name of nodes,
// missions and progress records, which walk their scene's list in order.
#pragma once

#include <algorithm>
#include <string_view>

namespace game {

template <class List, class Field>
auto* FirstNamed(List& list, std::string_view name, Field member) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& item) { return item.*member == name; });
    return it != list.end() ? &*it : nullptr;
}

}  // namespace game
