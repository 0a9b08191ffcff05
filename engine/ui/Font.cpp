/*
 * Loads TrueType fonts by name and answers glyph and metric queries from them. Get creates a Font
 * on first use and keeps it in one registry shared by the whole process; Resolve picks the font
 * that will show a character, trying the font itself and then the fallback chain. Metrics are held
 * in font units and scaled to the asked size on return. A font whose file can't be read still
 * works, with fixed proportions of the size.
 */
#include "engine/ui/Font.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <iterator>
#include <map>
#include <set>

#include <stb/stb_truetype.h>

#include "engine/core/Log.h"

namespace engine {

struct Font::Info {
    stbtt_fontinfo font;
};

namespace {
struct Registry {
    std::map<std::string, std::string, std::less<>> paths = {
        {"DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {"DejaVuSans-Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
        // Debian's fonts-droid-fallback: Chinese (both scripts), Japanese and Hangul.
        {Font::CjkFallbackName, "/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf"},
    };
    // Owns the loaded fonts; a reference handed out by Get holds until Register replaces that
    // name.
    std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
    std::set<std::string, std::less<>> warned;
    std::vector<std::string> fallbacks = {Font::DefaultName, Font::CjkFallbackName};
    // Bumped whenever a font file or the chain changes, so fonts resolve their characters anew.
    unsigned epoch = 1;
    std::set<char32_t> missing;  // characters no font has, logged once each
};

Registry& Reg() {
    static Registry r;
    return r;
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}
}  // namespace

Font::Font(std::string name, const std::string& path)
    : name_(std::move(name)), path_(path), info_(std::make_unique<Info>()) {
    // stb_truetype keeps a pointer into these bytes and doesn't copy them, so data_ must live as
    // long as info_ is used.
    data_ = FileBytes(path);
    const unsigned char* bytes = data_->data();
    // The empty test comes first, since finding the font offset already reads the bytes.
    if (data_->empty() || !stbtt_InitFont(&info_->font, bytes, stbtt_GetFontOffsetForIndex(bytes, 0))) {
        Log::Warning("Font '" + name_ + "': cannot read '" + path + "'; using the fixed fallback metric");
        data_.reset();
        return;
    }
    unitsPerEmScale_ = stbtt_ScaleForMappingEmToPixels(&info_->font, 1.0f);
    stbtt_GetFontVMetrics(&info_->font, &ascent_, &descent_, &lineGap_);
}

// Defined here, where Info is complete, as the unique_ptr needs to delete it.
Font::~Font() = default;

std::shared_ptr<const std::vector<unsigned char>> Font::FileBytes(const std::string& path) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::weak_ptr<const std::vector<unsigned char>>> files;
    const std::lock_guard lock(mutex);
    // Weak entries share one copy of a file among the fonts that use it and let the memory go with
    // the last of them. The lock also covers the reading, so two threads don't load the same file
    // twice.
    std::weak_ptr<const std::vector<unsigned char>>& slot = files[path];
    if (auto held = slot.lock()) return held;
    auto bytes = std::make_shared<std::vector<unsigned char>>();
    if (std::ifstream in(path, std::ios::binary); in)
        bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes->empty()) return bytes;  // not kept: a file that appears later is read then
    slot = bytes;
    return bytes;
}

const Font& Font::Get(std::string_view name) {
    Registry& r = Reg();
    if (name.empty()) name = DefaultName;
    if (auto it = r.fonts.find(name); it != r.fonts.end()) return *it->second;
    std::string path;
    if (auto it = r.paths.find(name); it != r.paths.end()) {
        path = it->second;
    } else if (EndsWith(name, ".ttf") || EndsWith(name, ".otf")) {
        path = std::string(name);
    } else {
        // The unknown name is warned about once and not stored, so registering it later takes
        // effect. DefaultName must itself be registered, or this call would recurse without end.
        if (r.warned.insert(std::string(name)).second)
            Log::Warning("Font '" + std::string(name) + "' is not registered; using " + DefaultName);
        return Get(DefaultName);
    }
    auto font = std::make_unique<Font>(std::string(name), path);
    const Font& ref = *font;
    r.fonts.emplace(std::string(name), std::move(font));
    return ref;
}

const Font& Font::GetBold(std::string_view name) {
    std::string bold = std::string(name.empty() ? std::string_view(DefaultName) : name) + "-Bold";
    Registry& r = Reg();
    // Asks whether the bold name is known before calling Get, so a family without a bold face
    // quietly falls back to its regular one.
    if (r.paths.count(bold) || r.fonts.count(bold)) return Get(bold);
    return Get(name);
}

void Font::Register(std::string name, std::string path) {
    Registry& r = Reg();
    // Drops the loaded font so that the next Get reads the new path; this has to come before name
    // is moved from.
    r.fonts.erase(name);
    r.paths[std::move(name)] = std::move(path);
    ++r.epoch;
}

void Font::SetFallbacks(std::vector<std::string> names) {
    Registry& r = Reg();
    r.fallbacks = std::move(names);
    ++r.epoch;
}

const std::vector<std::string>& Font::Fallbacks() { return Reg().fallbacks; }

bool Font::HasGlyph(char32_t cp) const {
    return !IsFallback() && stbtt_FindGlyphIndex(&info_->font, static_cast<int>(cp)) != 0;
}

const Font& Font::Resolve(char32_t cp) const {
    // A font whose file cannot be read keeps its fixed metric for every character.
    if (IsFallback()) return *this;
    Registry& r = Reg();
    // The cache holds positions in the fallback chain, which mean nothing once the chain or a font
    // file has changed.
    if (resolvedEpoch_ != r.epoch) {
        resolved_.clear();
        resolvedEpoch_ = r.epoch;
    }
    auto it = resolved_.find(cp);
    if (it == resolved_.end()) {
        // -1 stands for this font, both when it has the glyph and when no font does. If only the
        // second fallback has it, 1 is stored.
        int index = -1;
        if (!HasGlyph(cp)) {
            for (std::size_t i = 0; i < r.fallbacks.size() && index < 0; ++i)
                if (r.fallbacks[i] != name_ && Get(r.fallbacks[i]).HasGlyph(cp)) index = static_cast<int>(i);
            // Control characters below 0x20 are not reported, as they normally have no glyph.
            if (index < 0 && cp >= 0x20 && r.missing.insert(cp).second) {
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
                Log::Warning(std::string("Font: no font has a glyph for ") + code + "; it shows as a box");
            }
        }
        it = resolved_.emplace(cp, index).first;
    }
    if (it->second < 0 || it->second >= static_cast<int>(r.fallbacks.size())) return *this;
    return Get(r.fallbacks[static_cast<std::size_t>(it->second)]);
}

float Font::Advance(char32_t cp, float size) const {
    if (IsFallback()) return 0.5f * size;
    auto it = advances_.find(cp);
    if (it == advances_.end()) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(cp), &advance, &bearing);
        // Cached in font units, so one entry serves all sizes: 1024 units in a 2048-unit em at
        // size 20 give 10.
        it = advances_.emplace(cp, advance).first;
    }
    return it->second * unitsPerEmScale_ * size;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    if (IsFallback()) return 0;
    return stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left), static_cast<int>(right)) *
           unitsPerEmScale_ * size;
}

float Font::Ascent(float size) const { return IsFallback() ? 0.8f * size : ascent_ * unitsPerEmScale_ * size; }

// The font file stores the descent as a negative number below the baseline; callers get a positive
// distance.
float Font::Descent(float size) const { return IsFallback() ? 0.2f * size : -descent_ * unitsPerEmScale_ * size; }

float Font::LineHeight(float size) const {
    // Subtracting the negative descent adds it: ascent 800, descent -200 and gap 90 in a 1000-unit
    // em give 21.8 at size 20. The fixed metric's 0.8 and 0.2 likewise add up to the full size.
    return IsFallback() ? size : (ascent_ - descent_ + lineGap_) * unitsPerEmScale_ * size;
}

}  // namespace engine
