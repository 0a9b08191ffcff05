#include "engine/ui/RichTextMarkup.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {

namespace {
constexpr std::string_view NoParseClose = "</noparse>";

struct Attribute {
    std::string name;
    std::string value;
};

struct Tag {
    bool closing = false;
    std::string name;           // lower case
    std::string value;          // the tag's own value: <size=40>
    std::vector<Attribute> attributes;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Reads a value: quoted, or up to the next blank.
std::string ReadValue(std::string_view s, std::size_t& i) {
    if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
        char q = s[i++];
        std::size_t end = s.find(q, i);
        if (end == std::string_view::npos) end = s.size();
        std::string v(s.substr(i, end - i));
        i = end < s.size() ? end + 1 : end;
        return v;
    }
    std::size_t start = i;
    while (i < s.size() && s[i] != ' ') ++i;
    return std::string(s.substr(start, i - start));
}

std::optional<Tag> ParseTag(std::string_view body) {
    Tag tag;
    std::size_t i = 0;
    if (i < body.size() && body[i] == '/') {
        tag.closing = true;
        ++i;
    }
    std::size_t start = i;
    while (i < body.size() && (std::isalnum(static_cast<unsigned char>(body[i])) || body[i] == '-')) ++i;
    if (i == start) return std::nullopt;
    tag.name = Lower(body.substr(start, i - start));
    if (i < body.size() && body[i] == '=') {
        ++i;
        tag.value = ReadValue(body, i);
    }
    while (i < body.size()) {
        while (i < body.size() && body[i] == ' ') ++i;
        if (i >= body.size()) break;
        std::size_t ns = i;
        while (i < body.size() && body[i] != '=' && body[i] != ' ') ++i;
        Attribute a{Lower(body.substr(ns, i - ns)), {}};
        if (a.name.empty()) return std::nullopt;
        if (i < body.size() && body[i] == '=') {
            ++i;
            a.value = ReadValue(body, i);
        }
        tag.attributes.push_back(std::move(a));
    }
    if (tag.closing && (!tag.value.empty() || !tag.attributes.empty())) return std::nullopt;
    return tag;
}

const std::string* Find(const Tag& t, std::string_view name) {
    for (auto& a : t.attributes)
        if (a.name == name) return &a.value;
    return nullptr;
}

// A number as written; one beyond float range reads as infinity, so the caller's range check
// refuses it like any other number that is too large.
std::optional<float> ParseNumber(std::string_view s) {
    float v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ptr != s.data() + s.size() || s.empty()) return std::nullopt;
    if (r.ec == std::errc::result_out_of_range) return std::numeric_limits<float>::infinity();
    if (r.ec != std::errc()) return std::nullopt;
    return v;
}

std::optional<Color> ParseColor(const std::string& s) {
    static const std::pair<const char*, Color> named[] = {
        {"white", Color::White()}, {"black", Color::Black()}, {"red", Color::Red()},
        {"green", Color::Green()}, {"blue", Color::Blue()},   {"yellow", Color::Yellow()},
        {"grey", Color::Gray()},   {"gray", Color::Gray()},   {"orange", Color(1, 0.5f, 0, 1)},
        {"purple", Color(0.63f, 0.13f, 0.94f, 1)},
    };
    if (!s.empty() && s[0] == '#') {
        Color c;
        if (Color::TryParseHtml(s.c_str(), c)) return c;
        return std::nullopt;
    }
    std::string lower = Lower(s);
    for (auto& [name, color] : named)
        if (lower == name) return color;
    return std::nullopt;
}

// Sizes above this fill more than the screen; a glyph rasterised at such a size would take the
// atlas and the memory with it.
constexpr float MaxTextSize = 1000;

// The size a <size=...> value sets: none when the value is not a number at all (the tag is then
// shown as text); an empty value, or a number that is not finite or leaves (0, MaxTextSize], keeps
// the current size.
std::optional<float> ParseSize(const std::string& v, float current) {
    if (v.empty()) return current;
    std::optional<float> size;
    if (v.back() == '%') {
        auto p = ParseNumber(std::string_view(v).substr(0, v.size() - 1));
        if (!p) return std::nullopt;
        size = current * *p / 100.0f;
    } else if (v[0] == '+' || v[0] == '-') {
        auto d = ParseNumber(std::string_view(v).substr(1));
        if (!d) return std::nullopt;
        size = current + (v[0] == '+' ? *d : -*d);
    } else {
        size = ParseNumber(v);
        if (!size) return std::nullopt;
    }
    if (!std::isfinite(*size) || *size <= 0 || *size > MaxTextSize) return current;
    return size;
}

// A sprite index: a whole number from 0 to the int range; anything else reads as sprite 0.
int ParseSpriteIndex(std::string_view s) {
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < 0) return 0;
    return v;
}

class Parser {
public:
    explicit Parser(const TextStyle& base) { styles_.push_back(base); }

    std::vector<TextRun> Run(std::string_view s) {
        std::size_t i = 0;
        while (i < s.size()) {
            if (noParse_) {
                std::size_t end = s.find(NoParseClose, i);
                if (end == std::string_view::npos) end = s.size();
                Append(s.substr(i, end - i));
                i = end < s.size() ? end + NoParseClose.size() : end;
                noParse_ = false;
                continue;
            }
            if (s[i] != '<') {
                std::size_t next = s.find('<', i);
                if (next == std::string_view::npos) next = s.size();
                Append(s.substr(i, next - i));
                i = next;
                continue;
            }
            std::size_t close = s.find('>', i + 1);
            std::size_t reopen = s.find('<', i + 1);
            if (close == std::string_view::npos || (reopen != std::string_view::npos && reopen < close)) {
                Append(s.substr(i, 1));
                ++i;
                continue;
            }
            std::optional<Tag> tag = ParseTag(s.substr(i + 1, close - i - 1));
            if (tag && Apply(*tag)) {
                i = close + 1;
            } else {
                Append(s.substr(i, 1));
                ++i;
            }
        }
        return std::move(runs_);
    }

private:
    TextStyle& Top() { return styles_.back(); }

    void Append(std::string_view text) {
        if (text.empty()) return;
        if (!runs_.empty() && !runs_.back().IsSprite && runs_.back().Style == Top()) {
            runs_.back().Text += text;
            return;
        }
        runs_.push_back({std::string(text), Top(), false, {}, -1});
    }

    void Push(TextStyle s, std::string name) {
        styles_.push_back(std::move(s));
        open_.push_back(std::move(name));
    }

    // Closes the innermost open tag of this name (and what was opened inside it).
    bool Pop(const std::string& name) {
        for (std::size_t k = open_.size(); k-- > 0;) {
            if (open_[k] != name) continue;
            open_.resize(k);
            styles_.resize(k + 1);
            return true;
        }
        return true;  // nothing open: the stray closing tag is dropped
    }

    bool Apply(const Tag& t) {
        if (t.name == "noparse") {
            if (t.closing) return true;
            noParse_ = true;
            return true;
        }
        if (t.closing) {
            static const char* closable[] = {"color", "size", "b", "font", "material"};
            for (const char* n : closable)
                if (t.name == n) return Pop(t.name);
            return false;
        }
        TextStyle s = Top();
        if (t.name == "color") {
            auto c = ParseColor(t.value);
            if (!c) return false;
            s.TextColor = *c;
        } else if (t.name == "size") {
            auto v = ParseSize(t.value, s.Size);
            if (!v) return false;
            s.Size = *v;
        } else if (t.name == "b") {
            if (!t.value.empty()) return false;
            s.Bold = true;
        } else if (t.name == "font") {
            if (t.value.empty()) return false;
            s.FontName = t.value;
            if (const std::string* m = Find(t, "material")) s.MaterialName = *m;
        } else if (t.name == "material") {
            if (t.value.empty()) return false;
            s.MaterialName = t.value;
        } else if (t.name == "sprite") {
            TextRun run{{}, Top(), true, {}, -1};
            if (const std::string* n = Find(t, "name")) run.SpriteName = *n;
            // <sprite=3> is an index; <sprite="Coin" index=0> names the sprite and gives an index in it.
            // A number that is no index (out of range, NaN, a fraction) or an empty index reads as 0.
            const std::string* index = Find(t, "index");
            if (!t.value.empty()) {
                if (ParseNumber(t.value)) index = &t.value;
                else if (run.SpriteName.empty()) run.SpriteName = t.value;
            }
            if (index) {
                if (!index->empty() && !ParseNumber(*index)) return false;
                run.SpriteIndex = ParseSpriteIndex(*index);
            }
            if (run.SpriteName.empty() && run.SpriteIndex < 0) return false;
            runs_.push_back(std::move(run));
            return true;
        } else {
            return false;
        }
        Push(std::move(s), t.name);
        return true;
    }

    std::vector<TextStyle> styles_;
    std::vector<std::string> open_;  // names of the open tags, innermost last; styles_[k + 1] belongs to open_[k]
    std::vector<TextRun> runs_;
    bool noParse_ = false;
};
}  // namespace

std::vector<TextRun> ParseRichText(std::string_view markup, const TextStyle& base) { return Parser(base).Run(markup); }

std::string EscapeRichText(std::string_view text) {
    // Inside <noparse> only its own closing tag is markup; a literal one is split so it never matches.
    std::string out = "<noparse>";
    std::size_t i = 0;
    while (true) {
        std::size_t at = text.find(NoParseClose, i);
        if (at == std::string_view::npos) break;
        out.append(text.substr(i, at - i));
        out += "<</noparse><noparse>/noparse>";
        i = at + NoParseClose.size();
    }
    out.append(text.substr(i));
    out += "</noparse>";
    return out;
}

std::string RunsToDisplayedText(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) out += r.IsSprite ? std::string("\xEF\xBF\xBC") : r.Text;
    return out;
}

}  // namespace engine
