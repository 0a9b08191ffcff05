/*
 * Turns styled runs into positioned lines in two passes. Builder first walks the runs character by
 * character, tracking a pen position and the last blank where the line may break, and closes each
 * line with its width, ascent and height. LayOutText then stacks the finished lines, finds the
 * block's size and shifts everything by the alignment. Glyph positions stay relative to their own
 * line, so aligning a line moves only its X and Top.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
const Font& FontOf(const TextStyle& s) { return s.Bold ? Font::GetBold(s.FontName) : Font::Get(s.FontName); }

struct Builder {
    const std::vector<TextRun>& runs;
    float baseSize;
    const TextLayoutSettings& settings;
    std::vector<TextLine> lines;
    TextLine line;
    float penX = 0;
    int lastBreak = -1;  // index in line.Glyphs after which the line may break (a blank)
    char32_t prev = 0;
    int prevRun = -1;

    // Measures the given glyphs as one line, appends it and leaves an empty line behind. It
    // doesn't touch the pen or the break state; NewLine and BreakAtLastOpportunity set those
    // themselves.
    void Finish(std::vector<TextGlyph> glyphs) {
        line.Glyphs = std::move(glyphs);
        // Trailing blanks take no width at a line's end.
        float width = 0;
        for (const TextGlyph& g : line.Glyphs)
            if (g.Codepoint != U' ' && g.Codepoint != U'\t') width = std::max(width, g.X + g.Advance);
        line.Width = width;
        float ascent = 0, descent = 0, height = 0;
        auto measure = [&](float size, const Font& f) {
            ascent = std::max(ascent, f.Ascent(size));
            descent = std::max(descent, f.Descent(size));
            height = std::max(height, f.LineHeight(size));
        };
        // A line without glyphs still needs a height, so a blank line between paragraphs takes
        // room. It uses the first run's font in regular weight.
        if (line.Glyphs.empty()) measure(baseSize, Font::Get(runs.empty() ? std::string() : runs[0].Style.FontName));
        for (const TextGlyph& g : line.Glyphs) measure(runs[g.Run].Style.Size, FontOf(runs[g.Run].Style));
        line.Ascent = ascent;
        line.Height = height * settings.LineSpacing;
        lines.push_back(std::move(line));
        line = {};
    }

    void NewLine() {
        Finish(std::move(line.Glyphs));
        penX = 0;
        lastBreak = -1;
        prev = 0;
        prevRun = -1;
    }

    // Moves the glyphs after the last break to a new line.
    void BreakAtLastOpportunity() {
        // Example: "ab cd" in a box 45 wide, 10 per character without kerning. The d would end at
        // 50, so c moves down, its X going from 30 to 0, the pen stands at 10, and d follows
        // there. The blank stays at the end of the first line.
        std::vector<TextGlyph> rest(line.Glyphs.begin() + lastBreak + 1, line.Glyphs.end());
        line.Glyphs.resize(lastBreak + 1);
        Finish(std::move(line.Glyphs));
        float shift = rest.empty() ? 0 : rest.front().X;
        for (TextGlyph& g : rest) g.X -= shift;
        line.Glyphs = std::move(rest);
        penX = line.Glyphs.empty() ? 0 : line.Glyphs.back().X + line.Glyphs.back().Advance;
        lastBreak = -1;
        for (std::size_t k = 0; k < line.Glyphs.size(); ++k)
            if (line.Glyphs[k].Codepoint == U' ') lastBreak = static_cast<int>(k);
    }

    void Add(char32_t cp, int run, float advance, float kern) {
        bool wrap = settings.Wrap && settings.BoxWidth > 0;
        float x = penX + kern;
        bool blank = cp == U' ' || cp == U'\t';
        // The small tolerance keeps rounding from wrapping text that fits exactly. Blanks never
        // start a wrap, and a glyph wider than the box is still placed when the line is empty,
        // otherwise an empty line would be left above it.
        if (wrap && !blank && x + advance > settings.BoxWidth + 0.001f && !line.Glyphs.empty()) {
            if (lastBreak >= 0) {
                BreakAtLastOpportunity();
                x = penX;
            } else {
                NewLine();
                x = 0;
            }
        }
        line.Glyphs.push_back({cp, run, x, advance});
        penX = x + advance;
        if (blank) lastBreak = static_cast<int>(line.Glyphs.size()) - 1;
    }

    void Run() {
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const TextRun& run = runs[r];
            int ri = static_cast<int>(r);
            if (run.IsSprite) {
                // Codepoint 0 is not a blank, so a sprite wraps as a letter does. Clearing prev
                // afterwards stops the next character from kerning against it.
                Add(0, ri, run.Style.Size, 0);
                prev = 0;
                prevRun = ri;
                continue;
            }
            const Font& font = FontOf(run.Style);
            const Font* prevFont = nullptr;
            for (char32_t cp : Utf8::Decode(run.Text)) {
                if (cp == U'\n') {
                    NewLine();
                    continue;
                }
                if (cp == U'\r') continue;
                // Measured with the font that draws it; pairs kern only within one font.
                const Font& drawn = font.Resolve(cp);
                float kern = (prevRun == ri && prev && prevFont == &drawn) ? drawn.Kerning(prev, cp, run.Style.Size) : 0;
                Add(cp, ri, drawn.Advance(cp, run.Style.Size), kern);
                prev = cp;
                prevRun = ri;
                prevFont = &drawn;
            }
        }
        // Closes the last line. Empty text therefore gives one empty line, and a trailing newline
        // adds one.
        Finish(std::move(line.Glyphs));
    }
};
}  // namespace

TextLayout LayOutText(std::vector<TextRun> runs, float baseSize, const TextLayoutSettings& settings) {
    TextLayout out;
    out.Runs = std::move(runs);
    out.FontSize = baseSize;
    // Builder keeps a reference to out.Runs, so the runs must already be moved there; the glyphs'
    // Run indices refer to that same vector.
    Builder b{out.Runs, baseSize, settings, {}, {}};
    b.Run();
    out.Lines = std::move(b.lines);
    float top = 0;
    for (TextLine& l : out.Lines) {
        out.Width = std::max(out.Width, l.Width);
        l.Top = top;
        top += l.Height;
    }
    out.Height = top;
    float across = AnchorAcross(settings.Alignment), down = AnchorDown(settings.Alignment);
    // Example: text 40 high in a box of 100, anchored in the middle, starts at 30. Text higher
    // than the box gets a negative offset and sticks out on both sides.
    float blockOffset = (settings.BoxHeight - out.Height) * down;
    for (TextLine& l : out.Lines) {
        l.X = (settings.BoxWidth - l.Width) * across;
        l.Top += blockOffset;
    }
    return out;
}

}  // namespace engine
