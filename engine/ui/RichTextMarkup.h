// The rich-text markup of labels, parsed into runs of one style.
//
// Tags: <color=#RRGGBB[AA]> or <color=name> ... </color>; <size=N>, <size=+N>, <size=-N>,
// <size=N%> ... </size>; <b> ... </b>; <font="name"> (optionally material="m") ... </font>;
// <material="m"> ... </material>; <sprite name="n" index=i> (or <sprite=i>), a one-character inline
// sprite; <noparse> ... </noparse> shows its content as written. A closing tag with nothing open is
// dropped; anything else in angle brackets that is not a known tag is shown as written. A number
// that a tag cannot use (out of range, NaN, a fraction where an index is meant) or an empty value
// reads as the tag's default: sprite index 0, the size that is current.
//
// EscapeRichText makes any string (a player's name, a backend message) display literally.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextStyle {
    Color TextColor = Color::White();
    float Size = 32;
    bool Bold = false;
    std::string FontName;
    std::string MaterialName;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string Text;  // UTF-8; empty for a sprite
    TextStyle Style;
    bool IsSprite = false;
    std::string SpriteName;
    int SpriteIndex = -1;
};

std::vector<TextRun> ParseRichText(std::string_view markup, const TextStyle& base);
std::string EscapeRichText(std::string_view text);
// The characters shown for a list of runs (a sprite shows as U+FFFC).
std::string RunsToDisplayedText(const std::vector<TextRun>& runs);

}  // namespace engine
