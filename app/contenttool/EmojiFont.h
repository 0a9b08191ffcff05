// EmojiFont: the colour emoji font of Debian's fonts-noto-color-emoji, read through FreeType at its
// one bitmap size (the font holds its images as PNG strikes, not outlines). Only the content tool
// reads it; the game ships the pictures made from it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Image2D.h"

namespace contenttool {

class EmojiFont {
public:
    static constexpr const char* DefaultPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

    // Check Valid(); Error() says why a font could not be opened.
    explicit EmojiFont(const std::filesystem::path& path = DefaultPath);
    ~EmojiFont();
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    bool Valid() const { return face_ != nullptr; }
    const std::string& Error() const { return error_; }

    // The picture of one emoji (straight alpha, top row first), at the font's bitmap size. The text
    // is one code point, optionally followed by the emoji presentation selector U+FE0F; none, with
    // `problem` set, for any other text or a code point the font has no picture of.
    std::optional<engine::Image2D> Render(std::string_view emoji, std::string& problem) const;

private:
    struct Library;
    std::unique_ptr<Library> library_;
    void* face_ = nullptr;  // FT_Face
    std::string error_;
};

}  // namespace contenttool
