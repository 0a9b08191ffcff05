#include "game/core/FormatComposite.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <variant>

namespace game {

namespace {

template <class F>
std::string FloatText(F v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    std::string s = fmt::format("{}", v);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

// The value as an integer, when it is one (enumeration members count as their number).
bool AsInteger(const engine::Value& value, int64_t& out, bool& wide) {
    wide = false;
    if (auto* i = std::get_if<int>(&value.data)) { out = *i; return true; }
    if (auto* l = std::get_if<int64_t>(&value.data)) { out = *l; wide = true; return true; }
    if (auto* e = std::get_if<engine::EnumValue>(&value.data)) { out = e->value; return true; }
    return false;
}

// Fixed point as the game's runtime writes it: the exact value rounded half away from zero
// (printf would round an exact tie such as 0.125 to even).
std::string Fixed(double v, int precision) {
    std::string exact = fmt::format("{:.{}f}", v, precision + 25);
    std::size_t dot = exact.find('.');
    std::string_view rest = std::string_view(exact).substr(dot + 1 + precision);
    bool tie = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string_view::npos;
    if (!tie) return fmt::format("{:.{}f}", v, precision);
    std::string s = exact.substr(0, precision == 0 ? dot : dot + 1 + precision);
    for (std::size_t i = s.size(); i-- > 0;) {
        if (s[i] == '.') continue;
        if (s[i] == '-') break;
        if (s[i] == '9') {
            s[i] = '0';
            continue;
        }
        ++s[i];
        return s;
    }
    s.insert(s[0] == '-' ? 1 : 0, 1, '1');  // carried past the first digit: 9.95 -> 10.0
    return s;
}

bool AsNumber(const engine::Value& value, double& out) {
    int64_t i = 0;
    bool wide = false;
    if (AsInteger(value, i, wide)) { out = static_cast<double>(i); return true; }
    if (auto* f = std::get_if<float>(&value.data)) { out = *f; return true; }
    if (auto* d = std::get_if<double>(&value.data)) { out = *d; return true; }
    return false;
}

std::string ApplyPattern(const engine::Value& value, std::string_view pattern) {
    if (pattern.empty()) return ToText(value);
    char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(pattern[0])));
    std::string_view digits = pattern.substr(1);
    int precision = -1;
    if (!digits.empty()) {
        precision = 0;
        for (char c : digits) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return ToText(value);  // a custom pattern: not ours
            precision = precision * 10 + (c - '0');
        }
    }
    int64_t integer = 0;
    bool wide = false;
    double number = 0;
    switch (kind) {
        case 'D':
            if (!AsInteger(value, integer, wide)) break;
            if (integer < 0)
                return "-" + fmt::format("{:0{}}", -static_cast<uint64_t>(integer), precision < 0 ? 1 : precision);
            return fmt::format("{:0{}}", integer, precision < 0 ? 1 : precision);
        case 'X': {
            if (!AsInteger(value, integer, wide)) break;
            uint64_t bits = wide ? static_cast<uint64_t>(integer) : static_cast<uint32_t>(static_cast<int32_t>(integer));
            std::string s = pattern[0] == 'X' ? fmt::format("{:0{}X}", bits, precision < 0 ? 1 : precision)
                                           : fmt::format("{:0{}x}", bits, precision < 0 ? 1 : precision);
            return s;
        }
        case 'F':
            if (!AsNumber(value, number)) break;
            return Fixed(number, precision < 0 ? 2 : precision);
        default:
            break;
    }
    return ToText(value);
}

}  // namespace

std::string ToText(const engine::Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return FloatText(f); }
        std::string operator()(double d) const { return FloatText(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const engine::EnumValue& e) const { return std::to_string(e.value); }
        std::string operator()(const engine::WeakRef<engine::Object>& o) const { return o ? o->Name() : "null"; }
        std::string operator()(const engine::PayloadValue&) const { return "payload"; }
        std::string operator()(const engine::ValueList& list) const {
            std::string s;
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (i) s += ", ";
                s += ToText(list[i]);
            }
            return s;
        }
    };
    return std::visit(Visitor{}, value.data);
}

std::string FormatCompositeValues(std::string_view format, std::span<const engine::Value> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw std::invalid_argument("FormatComposite: unmatched '}' in \"" + std::string(format) + "\"");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        std::size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos)
            throw std::invalid_argument("FormatComposite: unclosed '{' in \"" + std::string(format) + "\"");
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::size_t colon = item.find(':');
        std::string_view indexText = item.substr(0, colon);
        std::string_view pattern = colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
        while (!indexText.empty() && indexText.back() == ' ') indexText.remove_suffix(1);
        if (indexText.empty())
            throw std::invalid_argument("FormatComposite: format item without index in \"" + std::string(format) + "\"");
        std::size_t index = 0;
        for (char d : indexText) {
            if (!std::isdigit(static_cast<unsigned char>(d)))
                throw std::invalid_argument("FormatComposite: bad format item {" + std::string(item) + "}");
            index = index * 10 + static_cast<std::size_t>(d - '0');
            if (index > args.size()) break;
        }
        if (index >= args.size())
            throw std::invalid_argument("FormatComposite: index " + std::string(indexText) + " beyond the " +
                                        std::to_string(args.size()) + " argument(s) of \"" + std::string(format) + "\"");
        out += ApplyPattern(args[index], pattern);
        i = close + 1;
    }
    return out;
}

}  // namespace game
