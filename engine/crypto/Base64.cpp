/*
 * Converts bytes to Base64 text and back, moving three bytes or four characters at a time through
 * a 24-bit group in a 32-bit integer. The reverse table is built at compile time from the same
 * alphabet the encoder indexes, so the two directions cannot drift apart.
 */
#include "engine/crypto/Base64.h"

#include <array>
#include <cstdint>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts the alphabet: 'A' maps to 0 and '/' to 63, while every byte outside it, '=' included,
// keeps -1.
constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Going through unsigned char stops a byte of 0x80 or more from sign-extending, which
        // would push n >> 18 past the alphabet.
        const uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                           static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[n >> 18];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing low bytes stay zero. A lone 0x41 gives indexes 16 and 16, so the text is
        // "QQ==".
        uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kAlphabet[n >> 18];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

CryptoResult Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return CryptoResult::Failure(fmt::format("Base64 decode: length {} is not a multiple of 4", text.size()));
    size_t padding = 0;
    // Text that is not empty has at least 4 characters here, so size() - 2 is in range.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Padding places add six zero bits; an '=' any earlier is looked up, found to be -1 and
        // refused.
        int value = 0;
        if (i < text.size() - padding) {
            value = kDecode[static_cast<unsigned char>(text[i])];
            if (value < 0)
                return CryptoResult::Failure(fmt::format("Base64 decode: invalid character at offset {}", i));
        }
        n = n << 6 | static_cast<uint32_t>(value);
        if (i % 4 == 3) {
            out += static_cast<char>(n >> 16);
            out += static_cast<char>((n >> 8) & 0xff);
            out += static_cast<char>(n & 0xff);
            n = 0;
        }
    }
    // Each '=' stands for one byte too many: "QQ==" decodes to three bytes and is cut to one.
    out.resize(out.size() - padding);
    return CryptoResult::Success(std::move(out));
}

}  // namespace engine
