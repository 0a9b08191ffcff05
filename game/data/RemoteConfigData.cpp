/*
 * Walks and reads a configuration tree through small views, each a shared pointer to one node.
 * Indexing or GetArray makes further views from a view, and the typed getters convert the node at
 * the end of the walk. A failed lookup gives a view of nothing, which can be indexed again, so a
 * long path needs one check at its end or none at all.
 */
#include "game/data/RemoteConfigData.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

namespace {

// The limits are compared as doubles before the cast, because casting a double outside the int
// range is undefined.
int Saturate(double value) {
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The shortest text that reads back as the same double, in fixed notation for exponents from -5
// to 14 and in "1.5E+20" form beyond, as the game's invariant-culture number texts look.
std::string DoubleText(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc()) return {};
    std::string_view scientific(buffer, end - buffer);
    const std::size_t e = scientific.find('e');
    // The exponent has to be read before the fixed form is written, since both use the same
    // buffer. 0.5 comes as "5e-01", exponent -1, and is rewritten as "0.5"; 1.5e20 keeps its
    // scientific text.
    const int exponent = std::stoi(std::string(scientific.substr(e + 1)));
    if (exponent >= -5 && exponent < 15) {
        auto [fixedEnd, fixedEc] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        if (fixedEc != std::errc()) return {};
        return std::string(buffer, fixedEnd - buffer);
    }
    std::string text(scientific);
    text[e] = 'E';
    return text;
}

}  // namespace

const GlboalConfigData GlboalConfigData::Empty{};

GlboalConfigData GlboalConfigData::operator[](std::string_view key) const {
    if (!node_) return {};
    if (node_->is_array()) {
        std::size_t index = 0;
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
        // The whole key must be digits of a valid position: "1x" stops before its end and "-1"
        // does not parse as unsigned, so both give none.
        if (key.empty() || ec != std::errc() || end != key.data() + key.size() || index >= node_->size()) return {};
        // The aliasing constructor points at the element but shares ownership of the whole tree,
        // so the element cannot outlive its parent.
        return GlboalConfigData(std::shared_ptr<const engine::Json>(node_, &(*node_)[index]));
    }
    if (node_->is_object()) {
        auto it = node_->find(key);
        if (it == node_->end()) return {};
        return GlboalConfigData(std::shared_ptr<const engine::Json>(node_, &*it));
    }
    return {};
}

int GlboalConfigData::GetInt() const {
    if (!node_) return 0;
    if (node_->is_number_unsigned()) {
        const auto n = node_->get<std::uint64_t>();
        // Compared as unsigned before narrowing, so 3000000000 gives 2147483647 instead of
        // wrapping to a negative number.
        return n > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                               : static_cast<int>(n);
    }
    if (node_->is_number_integer()) return Saturate(static_cast<double>(node_->get<std::int64_t>()));
    // nearbyint follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
    if (node_->is_number_float()) return Saturate(std::nearbyint(node_->get<double>()));
    return 0;
}

float GlboalConfigData::GetFloat() const {
    if (!node_ || !node_->is_number()) return 0;
    return static_cast<float>(node_->get<double>());
}

std::string GlboalConfigData::GetString() const {
    if (!node_) return {};
    if (node_->is_string()) return node_->get<std::string>();
    if (node_->is_number_unsigned()) return std::to_string(node_->get<std::uint64_t>());
    if (node_->is_number_integer()) return std::to_string(node_->get<std::int64_t>());
    if (node_->is_number_float()) return DoubleText(node_->get<double>());
    return {};
}

bool GlboalConfigData::GetBool() const { return node_ && node_->is_boolean() && node_->get<bool>(); }

std::optional<std::vector<GlboalConfigData>> GlboalConfigData::GetArray() const {
    if (!node_ || !node_->is_array()) return std::nullopt;
    std::vector<GlboalConfigData> items;
    items.reserve(node_->size());
    for (const engine::Json& element : *node_) items.emplace_back(std::shared_ptr<const engine::Json>(node_, &element));
    return items;
}

}  // namespace game
