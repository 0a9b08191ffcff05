// GlboalConfigData: a read-only view of one value of an online-configuration section, or of none.
// Typed reads never fail: a missing value or one of another kind reads as 0, empty text, false or
// none. Copies are cheap and keep the section tree they view alive, so a view stays valid after a
// merge (it then shows the values from before the merge); read when a value is needed instead of
// keeping views across frames.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace game {

class GlboalConfigData {
public:
    static const GlboalConfigData Empty;

    GlboalConfigData() = default;
    explicit GlboalConfigData(std::shared_ptr<const engine::Json> node) : node_(std::move(node)) {}

    // An object's property (exact, case-sensitive name) or, for an array and a decimal key, the
    // element at that position; none in every other case, including a position past the end.
    GlboalConfigData operator[](std::string_view key) const;

    // A number as int; a float rounds to the nearest integer, halves to even; beyond the int range
    // it saturates. Anything else: 0.
    int GetInt() const;
    float GetFloat() const;
    // A number's or a string's text (numbers as the invariant culture writes them); else empty.
    std::string GetString() const;
    // A boolean's value; anything else (the string "true", the number 1) is false.
    bool GetBool() const;
    // One view per element of an array; none (not an empty list) for anything else.
    std::optional<std::vector<GlboalConfigData>> GetArray() const;

    bool IsNone() const { return node_ == nullptr; }
    // The viewed value, null for none.
    const engine::Json* Node() const { return node_.get(); }

private:
    std::shared_ptr<const engine::Json> node_;
};

}  // namespace game
