// Text: a label. Plain text shows every character as written; a RichText label reads markup
// (see RichTextMarkup.h). Auto-size picks the largest whole size between the minimum and the
// maximum at which the text fits the rect. As a layout element it prefers the width of its
// longest line unwrapped, and the height of its text wrapped at its current width.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextLayout.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };

class Text : public Cloneable<Text, Graphic>, public ILayoutElement {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    const std::string& FontName() const { return font_; }
    void SetFont(std::string name);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    float MinSize() const { return minSize_; }
    float MaxSize() const { return maxSize_; }
    void SetAutoSizeRange(float min, float max);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    HorizontalWrapMode HorizontalOverflow() const { return wrap_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    bool SupportRichText() const { return richText_; }
    void SetSupportRichText(bool on);

    // The text laid out in the current rect (cached until something changes).
    const TextLayout& Layout() const;
    // The characters shown, markup removed.
    std::string DisplayedText() const;
    // Each laid-out character (in layout order, line by line) may be drawn scaled about its own
    // centre; unset scales are 1. The layout itself does not change.
    int CharacterCount() const;
    float CharacterScale(int index) const;
    void SetCharacterScale(int index, float scale);
    void ClearCharacterScales() { characterScales_.clear(); }
    // The size drawn at: the font size, or the size auto-size chose.
    float ResolvedFontSize() const { return Layout().FontSize; }

    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }

protected:
    std::vector<TextRun> Runs(float baseSize) const;

private:
    TextLayout LayOut(float size, bool wrap, float width, float height) const;
    void Changed();

    std::string text_;
    std::string font_ = "DejaVuSans";
    float fontSize_ = 32;
    bool autoSize_ = false;
    float minSize_ = 10;
    float maxSize_ = 40;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    HorizontalWrapMode wrap_ = HorizontalWrapMode::Wrap;
    bool richText_ = false;

    struct CacheKey {
        float width = -1, height = -1;
        int version = -1;
        Color color;
        bool operator==(const CacheKey&) const = default;
    };
    std::vector<float> characterScales_;
    int version_ = 0;
    mutable CacheKey cacheKey_;
    mutable TextLayout cache_;
    mutable int preferredWidthVersion_ = -1;
    mutable float preferredWidth_ = 0;
    mutable CacheKey preferredHeightKey_;
    mutable float preferredHeight_ = 0;
};

}  // namespace engine
