/*
 * Converts between UTF-8 bytes and code points. Next does the decoding for Decode, Length and
 * Truncate and moves the caller's index on by one code point per call, so all three agree on where
 * a character ends, malformed bytes included. DropLast counts with Length and then cuts with
 * Truncate.
 */
#include "engine/ui/Utf8.h"

namespace engine::Utf8 {

namespace {
// Decodes one code point at `i`, advancing it; malformed input gives U+FFFD and skips one byte.
char32_t Next(std::string_view s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The number of continuation bytes to come: 0xE2 >> 4 is 0xE, so 2. A stray continuation byte
    // such as 0x80 fits no pattern and gets -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) { ++i; return c; }
    if (extra < 0 || i + extra >= s.size()) { ++i; return 0xFFFD; }
    // Keeps the payload bits of the lead byte: with extra 2 the mask is 0x0F, so 0xE2 gives 2.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) { ++i; return 0xFFFD; }
        cp = (cp << 6) | (cc & 0x3F);
    }
    static const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past U+10FFFF: 0xC0 0x80 gives 0, below the
    // two-byte minimum of 0x80.
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return 0xFFFD; }
    i += extra + 1;
    return cp;
}
}  // namespace

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    // Each code point uses up at least one byte, so the vector never has to grow beyond this.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(Next(text, i));
    return out;
}

std::string Encode(char32_t cp) {
    std::string out;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string Encode(const std::vector<char32_t>& codepoints) {
    std::string out;
    for (char32_t cp : codepoints) out += Encode(cp);
    return out;
}

std::size_t Length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) Next(text, i);
    return n;
}

std::string Truncate(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) Next(text, i);
    // Copies the original bytes, so a malformed byte is kept as it was and not turned into U+FFFD.
    return std::string(text.substr(0, i));
}

std::string DropLast(std::string_view text) {
    std::size_t n = Length(text);
    return n == 0 ? std::string() : Truncate(text, n - 1);
}

}  // namespace engine::Utf8
