// Font: the metrics text layout needs, read from a TrueType file with stb_truetype, so text
// measures the same headless as in a window. Sizes are in pixels per em.
//
// When a font file cannot be read, the font falls back to a fixed metric: every code point
// advances 0.5 em, ascent 0.8 em, descent 0.2 em, no line gap, no kerning.
//
// A character the font lacks is drawn by the first font of the fallback chain that has it: by
// default DejaVu Sans (Latin, Cyrillic) and then the CJK and Hangul font of Debian's
// fonts-droid-fallback, so Chinese, Japanese and Korean texts show in any label. Layout measures
// each character with the font that draws it, headless as in a window. A character no font has is
// measured and drawn by the label's own font as its missing-character box. A font whose file
// cannot be read has no chain: its fixed metric holds for every character.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Font {
public:
    static constexpr const char* DefaultName = "DejaVuSans";
    static constexpr const char* CjkFallbackName = "DroidSansFallback";

    // A font by registered name or by path to a .ttf file; an unknown name gives the default font
    // (with a warning, once per name).
    static const Font& Get(std::string_view name);
    // The bold face of a font: "<name>-Bold" when registered, else the font itself.
    static const Font& GetBold(std::string_view name);
    // Names a font file for the process.
    static void Register(std::string name, std::string path);
    // The fonts (registered names or paths) tried in order for a character a font lacks.
    static void SetFallbacks(std::vector<std::string> names);
    static const std::vector<std::string>& Fallbacks();

    const std::string& Name() const { return name_; }
    // The font file (the renderer draws glyphs from the same file the metrics come from).
    const std::string& Path() const { return path_; }
    bool IsFallback() const { return !data_; }
    // The bytes of a font file, read once and shared by everyone who holds them (the metrics here
    // and the renderer's glyph faces); empty when the file cannot be read.
    static std::shared_ptr<const std::vector<unsigned char>> FileBytes(const std::string& path);
    bool HasGlyph(char32_t codepoint) const;
    // The font that draws `codepoint`: this font when it has the glyph, else the first font of the
    // fallback chain that has it, else this font (its missing-character box; logged once a
    // character).
    const Font& Resolve(char32_t codepoint) const;
    float Advance(char32_t codepoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    float Ascent(float size) const;
    float Descent(float size) const;  // positive, below the baseline
    float LineHeight(float size) const;

    Font(std::string name, const std::string& path);
    ~Font();

private:
    struct Info;
    std::string name_;
    std::string path_;
    std::shared_ptr<const std::vector<unsigned char>> data_;  // null for the fixed metric
    std::unique_ptr<Info> info_;
    float unitsPerEmScale_ = 0;  // em scale at size 1
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    mutable std::unordered_map<char32_t, int> advances_;
    // Code point -> index in the fallback chain of the font that draws it (-1: this font), valid
    // while resolvedEpoch_ matches the registry's (a new font file or chain clears it).
    mutable std::unordered_map<char32_t, int> resolved_;
    mutable unsigned resolvedEpoch_ = 0;
};

}  // namespace engine
