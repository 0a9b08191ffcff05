#include "engine/ui/Font.h"

#include <fstream>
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
    };
    std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
    std::set<std::string, std::less<>> warned;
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
    std::ifstream in(path, std::ios::binary);
    if (in) data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (data_.empty() || !stbtt_InitFont(&info_->font, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
        Log::Warning("Font '" + name_ + "': cannot read '" + path + "'; using the fixed fallback metric");
        data_.clear();
        return;
    }
    unitsPerEmScale_ = stbtt_ScaleForMappingEmToPixels(&info_->font, 1.0f);
    stbtt_GetFontVMetrics(&info_->font, &ascent_, &descent_, &lineGap_);
}

Font::~Font() = default;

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
    if (r.paths.count(bold) || r.fonts.count(bold)) return Get(bold);
    return Get(name);
}

void Font::Register(std::string name, std::string path) {
    Registry& r = Reg();
    r.fonts.erase(name);
    r.paths[std::move(name)] = std::move(path);
}

float Font::Advance(char32_t cp, float size) const {
    if (IsFallback()) return 0.5f * size;
    auto it = advances_.find(cp);
    if (it == advances_.end()) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(cp), &advance, &bearing);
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

float Font::Descent(float size) const { return IsFallback() ? 0.2f * size : -descent_ * unitsPerEmScale_ * size; }

float Font::LineHeight(float size) const {
    return IsFallback() ? size : (ascent_ - descent_ + lineGap_) * unitsPerEmScale_ * size;
}

}  // namespace engine
