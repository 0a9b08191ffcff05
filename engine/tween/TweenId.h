// The id of a tween, used to kill or complete groups of tweens. Games use both numbers and
// strings, so an id holds either an int64 or a string. Ids of different kinds never match:
// 5 and "5" are different ids. An unset id matches nothing.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class TweenId {
public:
    TweenId() = default;
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    TweenId(I value) : value_(static_cast<int64_t>(value)) {}
    TweenId(std::string value) : value_(std::move(value)) {}
    TweenId(std::string_view value) : value_(std::string(value)) {}
    TweenId(const char* value) : value_(std::string(value ? value : "")) {}

    bool IsSet() const { return !std::holds_alternative<std::monostate>(value_); }
    bool IsNumber() const { return std::holds_alternative<int64_t>(value_); }
    bool IsString() const { return std::holds_alternative<std::string>(value_); }
    int64_t Number() const { return IsNumber() ? std::get<int64_t>(value_) : 0; }
    std::string_view Text() const { return IsString() ? std::string_view(std::get<std::string>(value_)) : std::string_view(); }

    // Unset ids are never equal to anything, themselves included.
    bool Matches(const TweenId& other) const { return IsSet() && value_ == other.value_; }
    bool operator==(const TweenId& other) const = default;

    std::string ToString() const {
        if (IsNumber()) return std::to_string(Number());
        if (IsString()) return std::string(Text());
        return "(none)";
    }

private:
    std::variant<std::monostate, int64_t, std::string> value_;
};

}  // namespace engine
