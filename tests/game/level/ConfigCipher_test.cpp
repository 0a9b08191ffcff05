/*
 * Checks the cipher of the configuration files, in which the name of a file serves as its
 * password. Fixed byte sequences pin the key, the initial vector and one encrypted text, and round
 * trips over several names and lengths cover the padding. The remaining tests follow the reading
 * side, where bytes that do not decrypt are taken as plain text and a byte order mark decides how
 * the result is turned into UTF-8.
 */
#include "game/level/ConfigCipher.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// Turns each pair of hex digits into one byte, so "c20a" gives the two bytes c2 and 0a. A single
// digit left at the end is dropped.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

// A failed encryption marks the test as failed but does not stop it; the caller goes on with the
// bytes it gets.
std::string Encrypt(std::string_view text, std::string_view name) {
    engine::CryptoResult result = ConfigCipher::EncryptText(text, name);
    EXPECT_TRUE(result.Ok) << result.Error;
    return result.Bytes;
}

// Known answers made with the openssl command line: key = MD5(name) + 16 zero bytes, IV = MD5(name).
TEST(ConfigCipher, KeyAndIvComeFromTheMd5OfTheName) {
    EXPECT_EQ(std::string(ConfigCipher::GetIV("12")), FromHex("c20ad4d76fe97759aa27a0c99bff6710"));
    EXPECT_EQ(std::string(ConfigCipher::GetKey("12")),
              FromHex("c20ad4d76fe97759aa27a0c99bff6710") + std::string(16, '\0'));
    EXPECT_EQ(ConfigCipher::GetNameHash(""), FromHex("d41d8cd98f00b204e9800998ecf8427e"));
    // Equal addresses show that the hash of a name is kept and handed out again, not built anew
    // for each call.
    EXPECT_EQ(&ConfigCipher::GetNameHash("12"), &ConfigCipher::GetNameHash("12"));

    // The text has 9 bytes and is padded to one block of 16.
    EXPECT_EQ(Encrypt("{\"Id\":12}", "12"), FromHex("88ef85174f0cac675c9e09b2555216a1"));
    EXPECT_EQ(ConfigCipher::DecryptToText(FromHex("88ef85174f0cac675c9e09b2555216a1"), "12"), "{\"Id\":12}");
}

TEST(ConfigCipher, RoundTripsAndPadsToWholeBlocks) {
    const std::string texts[] = {"", "{}", "0123456789abcdef", "{\"Name\":\"关卡\",\"Num\":3}", std::string(100, 'x')};
    for (const char* name : {"12", "", "Level_Fail", "misc_config"}) {
        for (const std::string& text : texts) {
            const std::string bytes = Encrypt(text, name);
            // Padding always adds at least one byte, so a text that fills its blocks gets another:
            // 0 bytes become 16, 16 become 32 and 100 become 112.
            EXPECT_EQ(bytes.size(), 16 * (text.size() / 16 + 1)) << text;
            EXPECT_EQ(ConfigCipher::DecryptToText(bytes, name), text) << "name '" << name << "'";
            EXPECT_EQ(Encrypt(text, name), bytes) << "the same name always gives the same bytes";
        }
    }
}

TEST(ConfigCipher, LeadingZeroNamesAnotherPassword) {
    // The name counts as text and not as a number, so "12" and "012" have different keys.
    EXPECT_NE(ConfigCipher::GetKey("12"), std::string(ConfigCipher::GetKey("012")));
    const std::string bytes = Encrypt("{\"Id\":12,\"Duration\":60}", "12");
    EXPECT_NE(ConfigCipher::DecryptToText(bytes, "012"), "{\"Id\":12,\"Duration\":60}");
}

TEST(ConfigCipher, BytesThatDoNotDecryptAreReadAsPlainText) {
    const std::string plain = "{\"Id\":3,\"Duration\":90}";  // 22 bytes: not whole blocks
    EXPECT_EQ(ConfigCipher::DecryptToText(plain, "3"), plain);
    // A wrong name fails on the padding, so the cipher bytes come back (as text, made valid UTF-8).
    const std::string bytes = Encrypt(plain, "3");
    EXPECT_NE(ConfigCipher::DecryptToText(bytes, "4"), plain);
}

TEST(ConfigCipher, ByteOrderMarkSelectsTheEncodingAndIsDropped) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    };
    // Literals with zero bytes need their length given, or the string would end at the first zero.
    // The UTF-32 LE mark begins with the two bytes of the UTF-16 LE mark, so these rows also show
    // that the longer one is recognised.
    const Case cases[] = {
        {"UTF-8", "\xEF\xBB\xBF{\"a\":\"\xC3\xA9\"}", "{\"a\":\"\xC3\xA9\"}"},
        {"UTF-16 LE", std::string("\xFF\xFE{\0\xE9\0}\0", 8), "{\xC3\xA9}"},
        {"UTF-16 BE with a pair", std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), "\xF0\x9F\x98\x80"},
        {"UTF-32 LE", std::string("\xFF\xFE\0\0{\0\0\0}\0\0\0", 12), "{}"},
        {"UTF-32 BE", std::string("\0\0\xFE\xFF\0\0\0{", 8), "{"},
        {"malformed UTF-8", "a\xC3(", "a\xEF\xBF\xBD("},
    };
    // Encrypted and plain bytes must give the same text, so the mark is handled after the decision
    // whether to decrypt.
    for (const Case& c : cases) {
        EXPECT_EQ(ConfigCipher::DecryptToText(Encrypt(c.bytes, "Entity"), "Entity"), c.text) << c.what << ", encrypted";
        EXPECT_EQ(ConfigCipher::DecryptToText(c.bytes, "Entity"), c.text) << c.what << ", plain";
    }
}

}  // namespace
}  // namespace game
