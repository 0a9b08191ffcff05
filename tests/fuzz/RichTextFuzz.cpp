// The rich-text markup of labels, and the escape that makes any text show as written.
#include "engine/ui/RichTextMarkup.h"
#include "tests/fuzz/FuzzTarget.h"

TRAYFALL_FUZZ_TARGET(richtext) {
    const std::string_view text = fuzz::FuzzText(data, size);
    const engine::TextStyle base;
    for (const engine::TextRun& run : engine::ParseRichText(text, base)) {
        fuzz::FuzzCheck(run.Style.Size > 0 && run.Style.Size <= 1000, "a size stays finite and bounded");
        fuzz::FuzzCheck(!run.IsSprite || run.SpriteIndex >= -1, "a sprite index is -1 or an index");
    }
    const std::string shown = engine::RunsToDisplayedText(engine::ParseRichText(engine::EscapeRichText(text), base));
    fuzz::FuzzCheck(shown == text, "escaped text shows exactly as written");
    return 0;
}
