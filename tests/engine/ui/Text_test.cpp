/*
 * Checks how markup is parsed into styled runs, how labels measure, wrap and fit text, which font
 * serves a character, and how UTF-8 is counted and cut. The markup tests call the parser alone;
 * the label tests go through Text and RichText nodes and compare them with figures worked out from
 * Font. The fallback chain is static and shared between tests, so the one that changes it puts it
 * back.
 */
#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

TEST(RichTextMarkupTest, TagsBecomeStyledRuns) {
    TextStyle base;
    base.Size = 32;
    struct Case {
        const char* markup;
        const char* shown;
        int runs;
    };
    // Each row gives the text left once the tags are taken out and the number of runs. A sprite is
    // a run of its own and shows as the single character U+FFFC, so "coins ", the sprite and "!"
    // make three. An unknown tag or a size that is no number stays as text within the run, while a
    // closing tag with nothing to close disappears.
    const Case cases[] = {
        {"plain", "plain", 1},
        {"<b>bold</b> x", "bold x", 2},
        {"<color=#FF0000>red</color><color=blue>b</color>", "redb", 2},
        {"<size=+8>big</size><size=50%>small</size>", "bigsmall", 2},
        {"coins <sprite name=\"coin\" index=2>!", "coins \xEF\xBF\xBC!", 3},
        {"<font=\"DejaVuSans-Bold\" material=\"Outline\">x</font><material=Glow>y</material>", "xy", 2},
        {"<blink>x</blink>", "<blink>x</blink>", 1},
        {"a < b > c <size=huge>", "a < b > c <size=huge>", 1},
        {"</color>stray", "stray", 1},
        {"<noparse><b>tag</b></noparse>", "<b>tag</b>", 1},
    };
    for (const Case& c : cases) {
        auto runs = ParseRichText(c.markup, base);
        EXPECT_EQ(RunsToDisplayedText(runs), c.shown) << c.markup;
        EXPECT_EQ(static_cast<int>(runs.size()), c.runs) << c.markup;
    }
    auto runs = ParseRichText("<b>bold</b> x", base);
    EXPECT_TRUE(runs[0].Style.Bold);
    EXPECT_FALSE(runs[1].Style.Bold);
    runs = ParseRichText("<color=#FF0000>red</color><color=blue>b</color>", base);
    EXPECT_EQ(runs[0].Style.TextColor, Color::Red());
    EXPECT_EQ(runs[1].Style.TextColor, Color::Blue());
    runs = ParseRichText("<size=+8>big</size><size=50%>small</size>", base);
    // Both sizes are relative to the base of 32: +8 gives 40 and 50% gives 16.
    EXPECT_FLOAT_EQ(runs[0].Style.Size, 40);
    EXPECT_FLOAT_EQ(runs[1].Style.Size, 16);
    runs = ParseRichText("coins <sprite name=\"coin\" index=2>!", base);
    EXPECT_TRUE(runs[1].IsSprite);
    EXPECT_EQ(runs[1].SpriteName, "coin");
    EXPECT_EQ(runs[1].SpriteIndex, 2);
    EXPECT_EQ(ParseRichText("<sprite=5>", base)[0].SpriteIndex, 5);
    runs = ParseRichText("900<sprite=\"Coin\" index=0>", base);
    ASSERT_EQ(runs.size(), 2u) << "the named form is a sprite, not text";
    EXPECT_TRUE(runs[1].IsSprite);
    EXPECT_EQ(runs[1].SpriteName, "Coin");
    EXPECT_EQ(runs[1].SpriteIndex, 0);
    runs = ParseRichText("<font=\"DejaVuSans-Bold\" material=\"Outline\">x</font><material=Glow>y</material>", base);
    EXPECT_EQ(runs[0].Style.FontName, "DejaVuSans-Bold");
    EXPECT_EQ(runs[0].Style.MaterialName, "Outline");
    EXPECT_EQ(runs[1].Style.MaterialName, "Glow");
}

TEST(RichTextMarkupTest, NumbersATagCannotUseReadAsItsDefault) {
    TextStyle base;
    base.Size = 32;
    struct Case {
        const char* markup;
        bool sprite;
        int index;   // of the sprite, or -1
        float size;  // of the first run
    };
    // An index must be a whole number from 0 to 2147483647, or it reads as 0, as 2.5 and -3 do. A
    // size must be finite, above 0 and within reason, or the base size stays: 1000 is taken, 1e30
    // is not. -40 is no use either as it stands or taken from 32, which leaves -8.
    const Case cases[] = {
        {"<sprite=9999999000000>", true, 0, 32},
        {"<sprite=nan>", true, 0, 32},
        {"<sprite=2.5>", true, 0, 32},
        {"<sprite=-3>", true, 0, 32},
        {"<sprite index=1e40>", true, 0, 32},
        {"<sprite name=\"coin\" index=>", true, 0, 32},
        {"<sprite=2147483647>", true, 2147483647, 32},
        {"<size=nan>x</size>", false, -1, 32},
        {"<size=inf>x</size>", false, -1, 32},
        {"<size=1e30>x</size>", false, -1, 32},
        {"<size=+3e38>x</size>", false, -1, 32},
        {"<size=1e30%>x</size>", false, -1, 32},
        {"<size=0>x</size>", false, -1, 32},
        {"<size=-40>x</size>", false, -1, 32},
        {"<size=>x</size>", false, -1, 32},
        {"<size=1000>x</size>", false, -1, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        const auto runs = ParseRichText(c.markup, base);
        // An ASSERT, because the lines below read runs[0]; it ends the test at the first bad row,
        // and the trace names the markup.
        ASSERT_EQ(runs.size(), 1u) << "the tag is markup, not text";
        EXPECT_EQ(runs[0].IsSprite, c.sprite);
        EXPECT_EQ(runs[0].SpriteIndex, c.index);
        EXPECT_FLOAT_EQ(runs[0].Style.Size, c.size);
        EXPECT_EQ(RunsToDisplayedText(runs), c.sprite ? "\xEF\xBF\xBC" : "x");
    }
    // Not a number at all: the tag stays text, as before.
    EXPECT_EQ(RunsToDisplayedText(ParseRichText("<sprite index=abc>", base)), "<sprite index=abc>");
}

class TextTest : public uitest::UiTest {
protected:
    template <class T>
    T* Label(Vector2 size) {
        return Node("label", Root(), {0, 0}, size)->gameObject()->AddComponent<T>();
    }
};

TEST_F(TextTest, EscapedTextIsShownLiterally) {
    // Wrapping the text in a noparse tag would not be enough: a typed closing tag ends the
    // wrapper, and in the second row the colour tag after it would then work. The last row would
    // show only "<>", as the closing tag inside it is swallowed.
    const char* typed[] = {"<b>hi</b>", "</noparse><color=red>x</color>", "a<sprite=1>b", "<noparse>", "plain", "",
                           "<</noparse>>"};
    auto* rich = Label<RichText>({500, 100});
    for (const char* s : typed) {
        rich->SetText("Name: " + RichText::Escape(s));
        EXPECT_EQ(rich->DisplayedText(), std::string("Name: ") + s);
        EXPECT_TRUE(rich->Sprites().empty()) << s;
    }
    // A plain label never reads markup.
    auto* plain = Label<Text>({500, 100});
    plain->SetText("<b>x</b>");
    EXPECT_EQ(plain->DisplayedText(), "<b>x</b>");
}

TEST_F(TextTest, MeasuresWithTheFontFile) {
    const Font& font = Font::Get("DejaVuSans");
    // Asserted because the fallback metric would otherwise stand in for the file, and the
    // comparisons below would say nothing about real glyphs.
    ASSERT_FALSE(font.IsFallback()) << "DejaVuSans.ttf is installed by the project's dependencies";
    auto* label = Label<Text>({1000, 100});
    label->SetFontSize(40);
    label->SetText("AV");
    // The pair's kerning is added between the two advances, so a label that only summed advances
    // would miss this value.
    float expected = font.Advance(U'A', 40) + font.Kerning(U'A', U'V', 40) + font.Advance(U'V', 40);
    EXPECT_FLOAT_EQ(label->PreferredWidth(), expected);
    EXPECT_NE(font.Advance(U'i', 40), font.Advance(U'W', 40)) << "proportional metrics";
    EXPECT_FLOAT_EQ(label->PreferredHeight(), font.LineHeight(40));

    // Wrapping at blanks inside the rect; each line fits.
    label->SetText("one two three four five six seven");
    RectTransform::Of(label->transform())->SetSizeDelta({200, 100});
    const TextLayout& layout = label->Layout();
    ASSERT_GT(layout.Lines.size(), 1u);
    for (const TextLine& line : layout.Lines) EXPECT_LE(line.Width, 200.001f);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), font.LineHeight(40) * layout.Lines.size());
    label->SetLineSpacing(1.5f);
    // The spacing factor applies to the last line too, so the height is 1.5 times the line height
    // for the full count of lines.
    EXPECT_FLOAT_EQ(label->PreferredHeight(), font.LineHeight(40) * 1.5f * layout.Lines.size());
}

TEST_F(TextTest, FallbackMetricAndAutoSize) {
    // The file does not exist, so the name gets the fallback metric: half the font size per
    // character. Ten characters at 20 need 10 * 0.5 * 20 = 100, exactly the label's width, which
    // still counts as fitting.
    Font::Register("NoSuchFont", "/nonexistent/NoSuchFont.ttf");
    auto* label = Label<Text>({100, 30});
    label->SetFont("NoSuchFont");
    label->SetFontSize(20);
    label->SetText("abcdefghij");
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 10 * 0.5f * 20);
    EXPECT_EQ(label->Layout().Lines.size(), 1u);
    // Size 20 fits one line of 100 px; 21 would wrap to two lines, taller than 30.
    label->SetFontSize(40);
    label->SetAutoSize(true);
    label->SetAutoSizeRange(10, 40);
    EXPECT_FLOAT_EQ(label->ResolvedFontSize(), 20);
    label->SetAlignment(TextAnchor::MiddleCenter);
    const TextLine& line = label->Layout().Lines[0];
    EXPECT_FLOAT_EQ(line.X, 0);
    // The fallback line is as high as the font size, 20, so the 30-high rect leaves 10, half of it
    // above.
    EXPECT_FLOAT_EQ(line.Top, 5);
}

TEST_F(TextTest, CharactersTheFontLacksAreMeasuredWithTheFallbackThatDrawsThem) {
    LogCapture logs;
    const Font& latin = Font::Get("DejaVuSans");
    ASSERT_EQ(Font::Fallbacks(), (std::vector<std::string>{"DejaVuSans", "DroidSansFallback"}));
    ASSERT_FALSE(Font::Get("DroidSansFallback").IsFallback()) << "fonts-droid-fallback is one of the dependencies";
    struct Case {
        const char* text;
        char32_t codepoint;
        const char* drawnBy;
    };
    const Case cases[] = {
        {"Ж", U'Ж', "DejaVuSans"},         {"日", U'日', "DroidSansFallback"},
        {"繁", U'繁', "DroidSansFallback"}, {"ア", U'ア', "DroidSansFallback"},
        {"한", U'한', "DroidSansFallback"}, {"\u0F00", U'\u0F00', "DejaVuSans"},  // no font has it: the box
    };
    auto* label = Label<Text>({1000, 100});
    label->SetFontSize(40);
    for (const Case& c : cases) {
        const Font& drawn = latin.Resolve(c.codepoint);
        EXPECT_EQ(drawn.Name(), c.drawnBy) << c.text;
        label->SetText(c.text);
        EXPECT_FLOAT_EQ(label->PreferredWidth(), drawn.Advance(c.codepoint, 40)) << c.text;
    }
    EXPECT_GT(latin.Resolve(U'日').Advance(U'日', 40), 0.9f * 40) << "a full-width glyph, not the box";

    label->SetText("\u0F00\u0F00");
    (void)label->PreferredWidth();
    // U+0F00 was already measured in the table above and comes twice more here, yet the count
    // stays 1.
    EXPECT_EQ(logs.Count(LogLevel::Warning, "no font has a glyph for U+0F00"), 1) << "logged once a character";

    // With an empty chain Resolve returns the font itself, which comparing addresses proves. The
    // two-font chain is restored below, since other tests share it.
    Font::SetFallbacks({});
    EXPECT_EQ(&latin.Resolve(U'日'), &latin) << "without a chain the font's own box";
    Font::SetFallbacks({"DejaVuSans", "DroidSansFallback"});
    EXPECT_EQ(latin.Resolve(U'日').Name(), "DroidSansFallback");
}

TEST(Utf8Test, CountsCodePoints) {
    EXPECT_EQ(Utf8::Length("héllo"), 5u);
    EXPECT_EQ(Utf8::Length("日本語"), 3u);
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one. The four bytes before it are one code point, which makes three in all.
    EXPECT_EQ(Utf8::Length("a\xF0\x9F\x98\x80" "b"), 3u);
    // FF never occurs in UTF-8, and C3 opens a two-byte sequence that is cut off here.
    EXPECT_EQ(Utf8::Length("\xFF\xC3"), 2u) << "malformed bytes count one each";
    EXPECT_EQ(Utf8::Truncate("日本語", 2), "日本");
    EXPECT_EQ(Utf8::DropLast("ab\xF0\x9F\x98\x80"), "ab");
    EXPECT_EQ(Utf8::Encode(Utf8::Decode("añ日\xF0\x9F\x98\x80")), "añ日\xF0\x9F\x98\x80");
}

}  // namespace
