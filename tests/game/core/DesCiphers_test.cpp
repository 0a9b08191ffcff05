/*
 * Checks two DES helpers that share a cipher but differ in their output: DesHexCipher gives hex
 * text, DesStringCipher gives raw bytes shifted by their own length. Encryption returns a result
 * with Ok, Bytes and Error, and the forms with Default in their name take the key from the
 * settings. The environment test changes variables of the whole process and clears them
 * afterwards. The remaining tests cover padding lengths, wrong input and what happens to the
 * caller's string.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/core/CoreSettings.h"
#include "game/core/DesHexCipher.h"
#include "game/core/DesStringCipher.h"

using game::DesHexCipher;
using game::DesStringCipher;

namespace {

// Known answers from an independent DES-CBC run with key = IV = the key's bytes.
TEST(DesHexCipherTest, TheDefaultKeyComesFromTheSettingAndGivesUpperCaseHex) {
    EXPECT_EQ(game::CoreSettings::DesHexDefaultKey, "Wq5nRj8s");
    // Nine ASCII bytes and one three-byte letter make 12 bytes, padded to two blocks of 8 and so
    // written as 32 hex digits.
    const auto sealed = DesHexCipher::EncryptDefault("Trayfall \xE4\xB8\x89");
    ASSERT_TRUE(sealed.Ok) << sealed.Error;
    EXPECT_EQ(sealed.Bytes, "06445142FCE33F287F0DC5421DD55371");
    const auto empty = DesHexCipher::Encrypt("", "Wq5nRj8s");
    ASSERT_TRUE(empty.Ok);
    EXPECT_EQ(empty.Bytes, "014E9BC677671BE4");  // one padded block

    EXPECT_EQ(DesHexCipher::DecryptDefault("06445142FCE33F287F0DC5421DD55371").Bytes, "Trayfall \xE4\xB8\x89");
    EXPECT_EQ(DesHexCipher::DecryptDefault("014e9bc677671be4").Bytes, "");  // either case
    EXPECT_EQ(DesHexCipher::DecryptDefault("014E9BC677671BE47").Bytes, "");  // an odd last digit is ignored
}

// The environment sets the keys in use; unset, empty or not 8 single-byte characters, the defaults hold.
TEST(DesKeySettingTest, TheEnvironmentSetsTheKeysAndABadOneLeavesTheDefault) {
    struct Case {
        const char* value;  // null: unset
        const char* hex;
        const char* string;
    };
    const Case cases[] = {
        {nullptr, "Wq5nRj8s", "Tf3kQm7Z"},
        {"", "Wq5nRj8s", "Tf3kQm7Z"},
        {"12345678", "12345678", "12345678"},
        {"1234567", "Wq5nRj8s", "Tf3kQm7Z"},
        {"123456789", "Wq5nRj8s", "Tf3kQm7Z"},
        {"\xC3\xA9" "234567", "Wq5nRj8s", "Tf3kQm7Z"},  // 8 bytes, one letter of two
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        // Both variables get the same value in each row, so one loop covers both ciphers. The
        // settings must look at the environment on every call, since the rows change it within one
        // process.
        for (const char* name : {"TRAYFALL_DES_HEX_KEY", "TRAYFALL_DES_STRING_KEY"}) {
            if (c.value) setenv(name, c.value, 1);
            else unsetenv(name);
        }
        EXPECT_EQ(game::CoreSettings::DesHexKey(), c.hex);
        EXPECT_EQ(DesStringCipher::GetDefaultKey(), c.string);
        EXPECT_EQ(DesHexCipher::EncryptDefault("x").Bytes, DesHexCipher::Encrypt("x", c.hex).Bytes);
    }
    // Without this the last value would stay set for later tests in the same process, some of
    // which expect the default keys.
    unsetenv("TRAYFALL_DES_HEX_KEY");
    unsetenv("TRAYFALL_DES_STRING_KEY");
}

TEST(DesHexCipherTest, LengthsAndFailures) {
    // Padding always adds at least one byte, so a full block grows by another: 7 bytes give one
    // block and 16 digits, 8 bytes give two blocks and 32 digits.
    for (int n : {0, 7, 8, 15, 16}) {
        const auto sealed = DesHexCipher::Encrypt(std::string(static_cast<size_t>(n), 'q'), "12345678");
        ASSERT_TRUE(sealed.Ok);
        EXPECT_EQ(sealed.Bytes.size(), static_cast<size_t>(16 * (n / 8 + 1))) << n;
        EXPECT_EQ(DesHexCipher::Decrypt(sealed.Bytes, "12345678").Bytes, std::string(static_cast<size_t>(n), 'q'));
    }
    EXPECT_FALSE(DesHexCipher::Encrypt("x", "1234567").Ok);
    EXPECT_FALSE(DesHexCipher::Encrypt("x", "123456789").Ok);
    EXPECT_FALSE(DesHexCipher::DecryptDefault("014E9BC677671BZ4").Ok);  // bad digit
    const auto wrongKey = DesHexCipher::Decrypt("06445142FCE33F287F0DC5421DD55371", "87654321");
    // A wrong key usually shows up as bad padding, but the garbage can end in valid padding by
    // chance. The check therefore accepts either a failure or a different text.
    EXPECT_FALSE(wrongKey.Ok && wrongKey.Bytes == "Trayfall \xE4\xB8\x89");
    // This is only the first of two blocks. It decrypts to "Trayfall", whose last byte is a letter
    // and no padding length.
    EXPECT_FALSE(DesHexCipher::DecryptDefault("06445142FCE33F28").Ok);  // bad padding
}

TEST(DesStringCipherTest, RoundTripWithTheLengthShift) {
    EXPECT_EQ(DesStringCipher::GetDefaultKey(), "Tf3kQm7Z");

    auto sealed = DesStringCipher::Encrypt("", "Wq5nRj8s");
    ASSERT_TRUE(sealed.Ok);
    // The block 01 4E 9B C6 77 67 1B E4 shifted up by the length 8.
    EXPECT_EQ(sealed.Bytes, std::string("\x09\x56\xA3\xCE\x7F\x6F\x23\xEC", 8));

    for (int n : {0, 5, 8, 20}) {
        const std::string text(static_cast<size_t>(n), 'z');
        // Not const, because DecryptDefault takes the shift off in the caller's string itself.
        auto bytes = DesStringCipher::EncryptDefault(text);
        ASSERT_TRUE(bytes.Ok);
        EXPECT_EQ(bytes.Bytes.size(), static_cast<size_t>(8 * (n / 8 + 1)));
        // Keeps the bytes as they were before decryption; shifting this copy down shows what the
        // caller's string must hold after a success.
        const std::string sent = bytes.Bytes;
        EXPECT_EQ(DesStringCipher::DecryptDefault(bytes.Bytes), text);
        std::string unshifted = sent;
        DesStringCipher::TransformBytes(unshifted, false);
        EXPECT_EQ(bytes.Bytes, unshifted);  // the caller's bytes stay shifted down
    }
    EXPECT_FALSE(DesStringCipher::Encrypt("x", "short").Ok);
}

TEST(DesStringCipherTest, BytesThatDoNotDecryptReadAsTextAndAreRestored) {
    // Seventeen bytes are not a whole number of blocks, so decryption fails, the text comes back
    // as the result and the shift is undone in the caller's string.
    std::string plain = "just a plain text";
    EXPECT_EQ(DesStringCipher::DecryptDefault(plain), "just a plain text");
    EXPECT_EQ(plain, "just a plain text");

    auto sealed = DesStringCipher::EncryptDefault("sixteen bytes!!!");
    ASSERT_TRUE(sealed.Ok);
    // The 24 sealed bytes were shifted by 24, but a string of 16 is shifted down by 16, so the
    // cipher gets the wrong blocks.
    std::string truncated = sealed.Bytes.substr(0, 16);  // the shift no longer matches the length
    const std::string before = truncated;
    EXPECT_EQ(DesStringCipher::DecryptDefault(truncated), before);
    EXPECT_EQ(truncated, before);
}

TEST(DesStringCipherTest, TransformBytesShiftsByTheLengthModulo256) {
    // The length is given because the first byte is zero. Each byte grows by 3, and 0xFF wraps
    // round to 0x02.
    std::string bytes("\x00\xFF\x10", 3);
    DesStringCipher::TransformBytes(bytes, true);
    EXPECT_EQ(bytes, std::string("\x03\x02\x13", 3));
    DesStringCipher::TransformBytes(bytes, false);
    EXPECT_EQ(bytes, std::string("\x00\xFF\x10", 3));
    // A length of 256 is 0 modulo 256, so the bytes don't change.
    std::string long256(256, '\x05');
    DesStringCipher::TransformBytes(long256, true);
    EXPECT_EQ(long256, std::string(256, '\x05'));
}

}  // namespace
