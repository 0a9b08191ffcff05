/*
 * Turns table cells, which are plain text, into typed values. List cells are first cut into views
 * by one splitter, then each part is converted on its own; numbers all pass through one parser
 * that accepts a cell only as a whole. Failure travels as an empty optional or a None member,
 * never as an exception or a message. The only state kept is the resource-name maps, built on
 * first use.
 */
#include "game/scenebuild/core/SceneTableCells.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <unordered_map>

namespace game {

namespace {

// "a,,b" gives "a" and "b". The parts are views into the text, so they must not outlive it.
std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) parts.push_back(text.substr(start, end - start));
        // After the last part this is size + 1, which ends the loop. A trailing separator gives
        // one more pass with start equal to the size, which adds nothing.
        start = end + 1;
    }
    return parts;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The number must fill the cell apart from blanks at its ends: " +7 " gives 7, while "7x", an
// empty cell or a value out of range for T gives none.
template <class T>
std::optional<T> ParseWhole(std::string_view cell) {
    cell = TrimBlanks(cell);
    // from_chars does not accept a leading plus, so it is removed here. "+-5" keeps its plus and
    // therefore fails instead of being read as -5.
    if (cell.size() > 1 && cell.front() == '+' && cell[1] != '-') cell.remove_prefix(1);
    T value{};
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (cell.empty() || ec != std::errc() || end != cell.data() + cell.size()) return std::nullopt;
    return value;
}

// Upper-case resource name -> value, built once per enumeration.
template <class E, std::size_t N>
E ResourceByName(std::string_view cell, const std::array<std::string_view, N>& members) {
    // The map is filled from the array of the first call, and its keys are views into that array.
    // Each enumeration therefore needs a single name array that stays alive, with its names in
    // upper case.
    static const std::unordered_map<std::string_view, E> byName = [&] {
        std::unordered_map<std::string_view, E> map;
        for (std::size_t i = 0; i < N; ++i) map.emplace(members[i], static_cast<E>(i));
        return map;
    }();
    std::string upper(cell);
    // Only a to z are changed, so the result does not depend on the locale. Blanks are not
    // trimmed, and a cell with a space around the name gives None.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    auto it = byName.find(upper);
    return it != byName.end() ? it->second : E::None;
}

}  // namespace

std::vector<std::string> SceneTableCells::List(std::string_view cell) {
    std::vector<std::string> items;
    for (std::string_view part : SplitDroppingEmpty(cell, ',')) items.emplace_back(part);
    return items;
}

// "a,b;;c" gives the groups {a, b} and {c}. A group made only of commas is kept as an empty group.
std::vector<std::vector<std::string>> SceneTableCells::Groups(std::string_view cell) {
    std::vector<std::vector<std::string>> groups;
    for (std::string_view group : SplitDroppingEmpty(cell, ';')) groups.push_back(List(group));
    return groups;
}

std::optional<int> SceneTableCells::TryInt(std::string_view cell) { return ParseWhole<int>(cell); }

std::optional<float> SceneTableCells::TryFloat(std::string_view cell) {
    std::optional<float> value = ParseWhole<float>(cell);
    // from_chars also reads "inf" and "nan"; they are refused here so that waits and times stay
    // finite.
    if (value && !std::isfinite(*value)) return std::nullopt;
    return value;
}

// An item that is not a number is left out, so later ones move up: "1,x,3" gives 1, 3.
std::vector<int> SceneTableCells::IntList(std::string_view cell) {
    std::vector<int> values;
    for (std::string_view part : SplitDroppingEmpty(cell, ','))
        if (std::optional<int> value = TryInt(part)) values.push_back(*value);
    return values;
}

// Every non-empty item keeps its place, so "1,x,1" gives true, false, true; but "1,,1" gives only
// two flags.
std::vector<bool> SceneTableCells::Flags(std::string_view cell) {
    std::vector<bool> flags;
    for (std::string_view part : SplitDroppingEmpty(cell, ',')) flags.push_back(Flag(part));
    return flags;
}

SpriteName SceneTableCells::Sprite(std::string_view cell) {
    return ResourceByName<SpriteName>(cell, detail::SpriteNameMembers);
}

AudioName SceneTableCells::Audio(std::string_view cell) { return ResourceByName<AudioName>(cell, detail::AudioNameMembers); }

// An unknown name stays in the list as None, so the sounds after it keep their positions.
std::vector<AudioName> SceneTableCells::AudioList(std::string_view cell) {
    std::vector<AudioName> sounds;
    for (std::string_view part : SplitDroppingEmpty(cell, ',')) sounds.push_back(Audio(part));
    return sounds;
}

PropType SceneTableCells::Prop(std::string_view cell) {
    if (std::optional<PropType> named = PropTypeFromName(cell)) return *named;
    // A number counts only when it equals the code of a listed kind, so an undefined value is
    // never cast to PropType.
    if (std::optional<int> code = TryInt(cell))
        for (PropType type : AllPropTypes)
            if (static_cast<int>(type) == *code) return type;
    return PropType::None;
}

// Items after the second are ignored. An unknown kind stays in the result as None, and an
// unreadable count as 0.
std::vector<PropConfig> SceneTableCells::Rewards(std::string_view cell) {
    std::vector<PropConfig> rewards;
    for (const std::vector<std::string>& group : Groups(cell))
        if (group.size() >= 2) rewards.emplace_back(Prop(group[0]), Int(group[1]));
    return rewards;
}

}  // namespace game
