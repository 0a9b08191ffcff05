// Text layout: places runs of styled text in lines, with word wrap, line spacing and alignment,
// measuring glyphs with the fonts' metrics. The result is what a renderer draws and what a label
// reports as its preferred size.
//
// A line is as high as its largest font's line height times the line spacing; an empty line uses
// the base size; a character is measured with the font that draws it (the run's font or a font of
// its fallback chain, Font::Resolve). An inline sprite is a square one em wide. Wrapping breaks after blanks; a word
// wider than the box breaks between characters.
#pragma once

#include <vector>

#include "engine/ui/RichTextMarkup.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct TextGlyph {
    char32_t Codepoint = 0;  // 0 for an inline sprite
    int Run = 0;             // index into TextLayout::Runs
    float X = 0;             // from the line's left edge
    float Advance = 0;
};

struct TextLine {
    std::vector<TextGlyph> Glyphs;
    float Width = 0;
    float Height = 0;
    float Ascent = 0;
    float X = 0;    // left edge, from the box's left
    float Top = 0;  // from the box's top, downwards
};

struct TextLayoutSettings {
    float LineSpacing = 1;
    bool Wrap = true;
    float BoxWidth = 0;   // wrap width and alignment box
    float BoxHeight = 0;
    TextAnchor Alignment = TextAnchor::UpperLeft;
};

struct TextLayout {
    std::vector<TextRun> Runs;
    std::vector<TextLine> Lines;
    float Width = 0;   // widest line
    float Height = 0;  // all lines
    float FontSize = 0;  // the base size it was laid out at
};

TextLayout LayOutText(std::vector<TextRun> runs, float baseSize, const TextLayoutSettings& settings);

}  // namespace engine
