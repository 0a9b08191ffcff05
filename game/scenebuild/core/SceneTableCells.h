// SceneTableCells: how the cells of the home-renovation tables become values. Every cell is text;
// a cell that does not convert gives the value's default, without a message (the content tool
// reports such cells before they ship).
//
//   list    split at ",", empty items dropped, items not trimmed; groups split at ";" first
//   int     a decimal integer, else 0          float   a finite decimal number, else 0
//   enum    a member's name exactly as written, or its decimal value, else the member 0
//   sprite, sound   the cell in upper case matched to the resource names, else None
//   flag    true only for exactly "1"
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/PropType.h"
#include "game/define/ResourceNames.h"

namespace game {

class SceneTableCells {
public:
    SceneTableCells() = delete;

    static std::vector<std::string> List(std::string_view cell);
    static std::vector<std::vector<std::string>> Groups(std::string_view cell);
    static std::optional<int> TryInt(std::string_view cell);
    static std::optional<float> TryFloat(std::string_view cell);
    static int Int(std::string_view cell) { return TryInt(cell).value_or(0); }
    static float Float(std::string_view cell) { return TryFloat(cell).value_or(0.0f); }
    // The list's items that are numbers, in order.
    static std::vector<int> IntList(std::string_view cell);
    static std::vector<bool> Flags(std::string_view cell);
    static bool Flag(std::string_view cell) { return cell == "1"; }
    static SpriteName Sprite(std::string_view cell);
    static AudioName Audio(std::string_view cell);
    static std::vector<AudioName> AudioList(std::string_view cell);
    // A kind by its exact member name or a defined code; None otherwise.
    static PropType Prop(std::string_view cell);
    // Groups of a kind and a count; a group of fewer than two items is skipped.
    static std::vector<PropConfig> Rewards(std::string_view cell);

    // The member of `names` (indexed by value) the cell names, or whose value it is.
    template <class E, std::size_t N>
    static std::optional<E> TryEnum(std::string_view cell, const std::array<std::string_view, N>& names) {
        for (std::size_t i = 0; i < N; ++i)
            if (names[i] == cell) return static_cast<E>(i);
        if (std::optional<int> value = TryInt(cell); value && *value >= 0 && static_cast<std::size_t>(*value) < N)
            return static_cast<E>(*value);
        return std::nullopt;
    }
    template <class E, std::size_t N>
    static E Enum(std::string_view cell, const std::array<std::string_view, N>& names) {
        return TryEnum<E>(cell, names).value_or(static_cast<E>(0));
    }
};

}  // namespace game
