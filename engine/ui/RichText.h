// RichText: a label that reads markup (colour, size, bold, fonts and materials, inline sprites).
// Text from a player or the backend goes through Escape first so it never becomes markup.
#pragma once

#include "engine/ui/Text.h"

namespace engine {

class RichText : public Cloneable<RichText, Text> {
public:
    RichText() { SetSupportRichText(true); }

    static std::string Escape(std::string_view text) { return EscapeRichText(text); }
    // The inline sprites, in order.
    std::vector<TextRun> Sprites() const;
};

}  // namespace engine
