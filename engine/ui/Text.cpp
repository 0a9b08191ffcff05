/*
 * Holds text settings and computes glyph layout lazily. Setters go through Changed, which bumps a
 * version and notifies the UI system; the layout and preferred-size getters compare that version
 * with the one they cached and lay out again only when needed. Runs turns the string into styled
 * pieces and LayOut feeds them to LayOutText.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Every setting that affects layout must end here, or the cached results stay stale.
void Text::Changed() {
    ++version_;
    UISystem::NotifyLayoutChanged(transform());
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void Text::SetFont(std::string name) {
    font_ = std::move(name);
    Changed();
}

void Text::SetFontSize(float size) {
    fontSize_ = size > 0 ? size : 1;
    Changed();
}

void Text::SetAutoSize(bool on) {
    autoSize_ = on;
    Changed();
}

void Text::SetAutoSizeRange(float min, float max) {
    minSize_ = min > 0 ? min : 1;
    // The maximum is raised to the minimum if needed: (20, 10) becomes 20..20.
    maxSize_ = max > minSize_ ? max : minSize_;
    Changed();
}

void Text::SetAlignment(TextAnchor a) {
    alignment_ = a;
    Changed();
}

void Text::SetLineSpacing(float s) {
    lineSpacing_ = s;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    wrap_ = m;
    Changed();
}

void Text::SetSupportRichText(bool on) {
    richText_ = on;
    Changed();
}

std::vector<TextRun> Text::Runs(float baseSize) const {
    TextStyle style;
    style.TextColor = GetColor();
    style.Size = baseSize;
    style.FontName = font_;
    if (richText_) return ParseRichText(text_, style);
    std::vector<TextRun> runs;
    // With rich text off, markup stays in the string as ordinary characters; empty text gives no
    // runs.
    if (!text_.empty()) runs.push_back({text_, style, false, {}, -1});
    return runs;
}

TextLayout Text::LayOut(float size, bool wrap, float width, float height) const {
    TextLayoutSettings s;
    s.LineSpacing = lineSpacing_;
    s.Wrap = wrap;
    s.BoxWidth = width;
    s.BoxHeight = height;
    s.Alignment = alignment_;
    return LayOutText(Runs(size), size, s);
}

// The returned reference is to the cache, whose contents are replaced by a later relayout.
const TextLayout& Text::Layout() const {
    RectTransform* rt = rectTransform();
    Vector2 box = rt ? rt->Size() : Vector2{};
    // Colour is part of the key because the runs carry it, so a new colour forces a relayout
    // without a version change.
    CacheKey key{box.x, box.y, version_, GetColor()};
    if (key == cacheKey_) return cache_;
    bool wrap = wrap_ == HorizontalWrapMode::Wrap;
    if (!autoSize_) {
        cache_ = LayOut(fontSize_, wrap, box.x, box.y);
    } else {
        // The largest whole size that fits; fitting only gets easier as the size shrinks.
        auto fits = [&](const TextLayout& l) { return l.Height <= box.y + 0.01f && (wrap || l.Width <= box.x + 0.01f); };
        int lo = static_cast<int>(std::ceil(minSize_)), hi = static_cast<int>(std::floor(maxSize_));
        // The smallest size is the fallback, used even if it does not fit.
        TextLayout best = LayOut(static_cast<float>(lo), wrap, box.x, box.y);
        while (lo < hi) {
            // Rounds up so the search ends: with lo 11 and hi 12, rounding down would give 11
            // again and never advance.
            int mid = (lo + hi + 1) / 2;
            TextLayout l = LayOut(static_cast<float>(mid), wrap, box.x, box.y);
            if (fits(l)) {
                lo = mid;
                best = std::move(l);
            } else {
                hi = mid - 1;
            }
        }
        cache_ = std::move(best);
    }
    cacheKey_ = key;
    return cache_;
}

std::string Text::DisplayedText() const { return RunsToDisplayedText(Runs(fontSize_)); }

float Text::PreferredWidth() const {
    if (preferredWidthVersion_ != version_) {
        // Measured unwrapped, so the box size plays no part and the version alone is the key.
        preferredWidth_ = LayOut(fontSize_, false, 0, 0).Width;
        preferredWidthVersion_ = version_;
    }
    return preferredWidth_;
}

float Text::PreferredHeight() const {
    RectTransform* rt = rectTransform();
    // Height and colour are left constant in the key, so only a new width or version triggers
    // measuring.
    CacheKey key{rt ? rt->Size().x : 0, 0, version_, {}};
    if (!(key == preferredHeightKey_)) {
        preferredHeight_ = LayOut(fontSize_, wrap_ == HorizontalWrapMode::Wrap, key.width, 0).Height;
        preferredHeightKey_ = key;
    }
    return preferredHeight_;
}

int Text::CharacterCount() const {
    int n = 0;
    // Counts glyphs in the current layout, which may trigger one; markup consumed by the parser is
    // not counted.
    for (const TextLine& line : Layout().Lines) n += static_cast<int>(line.Glyphs.size());
    return n;
}

float Text::CharacterScale(int index) const {
    return index >= 0 && index < static_cast<int>(characterScales_.size()) ? characterScales_[static_cast<std::size_t>(index)]
                                                                            : 1.0f;
}

void Text::SetCharacterScale(int index, float scale) {
    if (index < 0) return;
    // Gaps are filled with 1: setting index 3 on an empty list makes four entries, the first three
    // unscaled.
    if (index >= static_cast<int>(characterScales_.size())) characterScales_.resize(static_cast<std::size_t>(index) + 1, 1.0f);
    characterScales_[static_cast<std::size_t>(index)] = scale;
}

}  // namespace engine
