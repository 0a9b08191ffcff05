/*
 * Keeps just the sprite runs from the label's runs at its font size.
 */
#include "engine/ui/RichText.h"

namespace engine {

std::vector<TextRun> RichText::Sprites() const {
    std::vector<TextRun> out;
    for (TextRun& r : Runs(FontSize()))
        if (r.IsSprite) out.push_back(std::move(r));
    return out;
}

}  // namespace engine
