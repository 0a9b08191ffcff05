/*
 * Turns shipped bytes into UTF-8 text and back into cipher bytes, with key and IV both taken from
 * the MD5 digest of a name. DecryptToText derives the two, tries AES-CBC and passes either the
 * result or the untouched input to DecodeText, which picks a decoder by byte-order mark. The
 * digests are cached per name, while the key and the IV each have one static buffer that the next
 * derivation overwrites.
 */
#include "game/level/ConfigCipher.h"

#include <cstdint>
#include <functional>
#include <map>

#include "engine/crypto/Aes.h"
#include "engine/crypto/Md5.h"

namespace game {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Writes one code point in one to four bytes; U+20AC becomes E2 82 AC. Surrogates and values above
// U+10FFFF are replaced first, so the output stays valid whatever the caller passes.
void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Plain char may be signed, so a byte of 0x80 or more could turn negative in the comparisons and
// shifts; the cast keeps it within 0 to 255.
std::uint8_t At(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

// Valid UTF-8 is copied as it stands; each malformed sequence becomes one U+FFFD, as a text decoder
// would give it, so what comes out is always valid UTF-8.
std::string DecodeUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = At(bytes, i);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        int length = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        // Any other lead byte, such as a stray continuation byte or C0, leaves length at 0 and is
        // replaced on its own.
        if (lead >= 0xC2 && lead <= 0xDF) { length = 2; c = lead & 0x1F; minimum = 0x80; }
        else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; c = lead & 0x0F; minimum = 0x800; }
        else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; c = lead & 0x07; minimum = 0x10000; }
        int taken = 1;
        bool valid = length > 0;
        while (valid && taken < length) {
            // A sequence that breaks off gives up only the bytes taken so far. For E2 82 41, one
            // U+FFFD stands for the first two bytes, and 41 is read afresh as the letter A.
            if (i + taken >= bytes.size() || (At(bytes, i + taken) & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (At(bytes, i + taken) & 0x3F);
            ++taken;
        }
        // The minimum rejects overlong forms: E0 80 80 has the right shape but yields 0, below
        // 0x800.
        if (valid && (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valid = false;
        if (valid) {
            out.append(bytes.substr(i, length));
            i += length;
        } else {
            AppendUtf8(out, kReplacement);
            i += taken;
        }
    }
    return out;
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    auto unit = [&](std::size_t i) -> char32_t {
        return bigEndian ? (At(bytes, i) << 8) | At(bytes, i + 1) : (At(bytes, i + 1) << 8) | At(bytes, i);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        // A high surrogate joins the next unit only if that unit is complete and a low surrogate:
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. Otherwise the next unit is decoded
        // by itself in the following round.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(out, c);  // a lone surrogate becomes U+FFFD there
    }
    if (i < bytes.size()) AppendUtf8(out, kReplacement);
    return out;
}

std::string DecodeUtf32(std::string_view bytes, bool bigEndian) {
    std::string out;
    std::size_t i = 0;
    for (; i + 3 < bytes.size(); i += 4) {
        std::uint32_t c = 0;
        for (int k = 0; k < 4; ++k) {
            // Collects the most significant byte first, so little-endian input is read from its
            // fourth byte back.
            const std::uint8_t b = At(bytes, i + (bigEndian ? k : 3 - k));
            c = (c << 8) | b;
        }
        AppendUtf8(out, c > 0x10FFFF ? kReplacement : static_cast<char32_t>(c));
    }
    if (i < bytes.size()) AppendUtf8(out, kReplacement);
    return out;
}

bool StartsWith(std::string_view bytes, std::initializer_list<std::uint8_t> mark) {
    if (bytes.size() < mark.size()) return false;
    std::size_t i = 0;
    for (std::uint8_t b : mark)
        if (At(bytes, i++) != b) return false;
    return true;
}

// UTF-8 unless a byte-order mark says otherwise; the mark itself is dropped.
std::string DecodeText(std::string_view bytes) {
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return DecodeUtf8(bytes.substr(3));
    // Has to be tested before the UTF-16 mark FF FE, which is the beginning of this one.
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) return DecodeUtf32(bytes.substr(4), false);
    if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) return DecodeUtf32(bytes.substr(4), true);
    if (StartsWith(bytes, {0xFF, 0xFE})) return DecodeUtf16(bytes.substr(2), false);
    if (StartsWith(bytes, {0xFE, 0xFF})) return DecodeUtf16(bytes.substr(2), true);
    return DecodeUtf8(bytes);
}

// Adding to a std::map leaves its other elements in place, so references returned by GetNameHash
// stay valid as more names arrive.
std::map<std::string, std::string, std::less<>>& DigestCache() {
    static std::map<std::string, std::string, std::less<>> cache;
    return cache;
}

std::string& KeyBuffer() {
    static std::string buffer(ConfigCipher::KeyLength, '\0');
    return buffer;
}

std::string& IvBuffer() {
    static std::string buffer(ConfigCipher::IvLength, '\0');
    return buffer;
}

}  // namespace

const std::string& ConfigCipher::GetNameHash(std::string_view name) {
    auto& cache = DigestCache();
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(std::string(name), engine::Md5(name)).first;
    return it->second;
}

std::string_view ConfigCipher::GetKey(std::string_view name) {
    const std::string& digest = GetNameHash(name);
    std::string& key = KeyBuffer();
    for (std::size_t i = 0; i < KeyLength; ++i) key[i] = i < digest.size() ? digest[i] : '\0';
    return key;
}

std::string_view ConfigCipher::GetIV(std::string_view name) {
    const std::string& digest = GetNameHash(name);
    std::string& iv = IvBuffer();
    // Relies on the digest having at least IvLength bytes, as an MD5 digest does; GetKey pads
    // instead because its key is longer.
    for (std::size_t i = 0; i < IvLength; ++i) iv[i] = digest[i];
    return iv;
}

std::string ConfigCipher::DecryptToText(std::string_view bytes, std::string_view name) {
    // The key lives in a shared buffer that deriving the IV does not touch, so both can be held here.
    const std::string_view key = GetKey(name);
    const std::string_view iv = GetIV(name);
    engine::CryptoResult plain = engine::AesCbcDecrypt(key, iv, bytes);
    // Both choices are views, so nothing is copied before decoding, and plain outlives the call
    // that reads it.
    return DecodeText(plain.Ok ? std::string_view(plain.Bytes) : bytes);
}

engine::CryptoResult ConfigCipher::EncryptText(std::string_view text, std::string_view name) {
    const std::string_view key = GetKey(name);
    const std::string_view iv = GetIV(name);
    return engine::AesCbcEncrypt(key, iv, text);
}

}  // namespace game
