/*
 * Checks AES-CBC, DES-CBC and DES-ECB against published vectors, PKCS7 round trips and malformed
 * input. One table describes each cipher through a common function signature, so the same loops
 * drive them all, and the known answers refer to rows of that table. Results come back as a
 * CryptoResult, whose Ok is checked before its Bytes are used and whose Error text must name the
 * cause. The last test runs in a child process, because it changes the environment and needs a
 * provider that has not been loaded yet.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/crypto/Aes.h"
#include "engine/crypto/Des.h"

namespace engine {
namespace {

// Takes two digits at a time, so "2b7e" gives the bytes 0x2b and 0x7e. An odd last digit is
// dropped without notice, and std::stoi throws when a pair does not start with a number, so the
// literals must be well-formed.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

using EncryptFn = CryptoResult (*)(std::string_view key, std::string_view iv, std::string_view input, CipherPadding);

// ECB has no IV. This wrapper accepts one and ignores it, so that the function fits EncryptFn and
// can stand in the same table as the CBC ciphers.
CryptoResult DesEcbEncryptIv(std::string_view key, std::string_view, std::string_view input, CipherPadding padding) {
    return DesEcbEncrypt(key, input, padding);
}
CryptoResult DesEcbDecryptIv(std::string_view key, std::string_view, std::string_view input, CipherPadding padding) {
    return DesEcbDecrypt(key, input, padding);
}

// The decrypt member shares the EncryptFn type because both directions take the same arguments.
// The blockSize drives the expected lengths in the padding tests, so it must match the cipher.
struct CipherCase {
    const char* name;
    EncryptFn encrypt;
    EncryptFn decrypt;
    size_t blockSize;
    std::string key;
    std::string iv;
};

// The known answers below pick rows by index, so a new row belongs at the end; inserting one
// earlier would pair vectors with the wrong cipher.
const CipherCase kCiphers[] = {
    {"AES-128-CBC", AesCbcEncrypt, AesCbcDecrypt, 16, FromHex("2b7e151628aed2a6abf7158809cf4f3c"),
     FromHex("000102030405060708090a0b0c0d0e0f")},
    {"AES-256-CBC", AesCbcEncrypt, AesCbcDecrypt, 16,
     FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"),
     FromHex("000102030405060708090a0b0c0d0e0f")},
    {"DES-CBC", DesCbcEncrypt, DesCbcDecrypt, 8, FromHex("0123456789abcdef"), FromHex("1234567890abcdef")},
    {"DES-ECB", DesEcbEncryptIv, DesEcbDecryptIv, 8, FromHex("0123456789abcdef"), ""},
};

struct KnownAnswer {
    // This is a reference into kCiphers, not a copy. Namespace-scope objects in one source file
    // are initialised from top to bottom, so the table must stay above the answers.
    const CipherCase& cipher;
    std::string plaintext;
    std::string ciphertext;
};

// These 64 bytes are four whole AES blocks, which lets them be encrypted without padding. The
// constant must be defined before kKnownAnswers, which copies it during initialisation.
const std::string kNistPlaintext = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");

// NIST SP 800-38A F.2.1 and F.2.5; FIPS 81 "Now is the time for all " under key 0123456789abcdef.
const KnownAnswer kKnownAnswers[] = {
    {kCiphers[0], kNistPlaintext,
     FromHex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
             "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7")},
    {kCiphers[1], kNistPlaintext,
     FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
             "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b")},
    {kCiphers[2], "Now is the time for all ", FromHex("e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6")},
    {kCiphers[3], "Now is the time for all ", FromHex("3fa40e8a984d48156a271787ab8883f9893d51ec4b563b53")},
};

TEST(CipherTest, KnownAnswersWithoutPadding) {
    for (const auto& kat : kKnownAnswers) {
        SCOPED_TRACE(kat.cipher.name);
        const CipherCase& c = kat.cipher;
        // CipherPadding::None takes whole blocks only. The AES text is 64 bytes and the DES text
        // is 24, which is three blocks of 8.
        const CryptoResult encrypted = c.encrypt(c.key, c.iv, kat.plaintext, CipherPadding::None);
        ASSERT_TRUE(encrypted.Ok) << encrypted.Error;
        EXPECT_EQ(encrypted.Bytes, kat.ciphertext);
        const CryptoResult decrypted = c.decrypt(c.key, c.iv, kat.ciphertext, CipherPadding::None);
        ASSERT_TRUE(decrypted.Ok) << decrypted.Error;
        EXPECT_EQ(decrypted.Bytes, kat.plaintext);
    }
}

TEST(CipherTest, PaddedOutputStartsWithKnownBlocksAndAddsOneFullPadBlock) {
    for (const auto& kat : kKnownAnswers) {
        SCOPED_TRACE(kat.cipher.name);
        const CipherCase& c = kat.cipher;
        const CryptoResult encrypted = c.encrypt(c.key, c.iv, kat.plaintext, CipherPadding::Pkcs7);
        ASSERT_TRUE(encrypted.Ok) << encrypted.Error;
        // Input that already fills its blocks still gains a whole pad block, so that the padding
        // can be told from data: 64 bytes become 80 with AES, and 24 become 32 with DES.
        ASSERT_EQ(encrypted.Bytes.size(), kat.ciphertext.size() + c.blockSize);
        EXPECT_EQ(encrypted.Bytes.substr(0, kat.ciphertext.size()), kat.ciphertext);
        // The pad block decrypts to blockSize bytes of value blockSize.
        const CryptoResult raw = c.decrypt(c.key, c.iv, encrypted.Bytes, CipherPadding::None);
        ASSERT_TRUE(raw.Ok) << raw.Error;
        EXPECT_EQ(raw.Bytes.substr(kat.plaintext.size()), std::string(c.blockSize, static_cast<char>(c.blockSize)));
    }
}

TEST(CipherTest, Pkcs7RoundTripsEveryLengthUpToThreeBlocks) {
    for (const auto& c : kCiphers) {
        // 33 is one byte past two AES blocks and one past four DES blocks, so the loop crosses
        // several block borders for both sizes and includes the empty text.
        for (size_t length = 0; length <= 33; ++length) {
            SCOPED_TRACE(std::string(c.name) + " length " + std::to_string(length));
            std::string plaintext;
            // The cast keeps the low eight bits. As 37 is odd, the bytes do not repeat within 33
            // positions, so a swapped or lost block would show.
            for (size_t i = 0; i < length; ++i) plaintext += static_cast<char>(i * 37 + 11);
            const CryptoResult encrypted = c.encrypt(c.key, c.iv, plaintext, CipherPadding::Pkcs7);
            ASSERT_TRUE(encrypted.Ok) << encrypted.Error;
            // For 16-byte blocks, length 15 gives 16 and length 16 gives 32. For 8-byte blocks,
            // length 33 gives 40.
            EXPECT_EQ(encrypted.Bytes.size(), (length / c.blockSize + 1) * c.blockSize);
            const CryptoResult decrypted = c.decrypt(c.key, c.iv, encrypted.Bytes, CipherPadding::Pkcs7);
            ASSERT_TRUE(decrypted.Ok) << decrypted.Error;
            EXPECT_EQ(decrypted.Bytes, plaintext);
        }
    }
}

TEST(CipherTest, BadInputGivesAnErrorNamingTheCause) {
    const std::string aesKey(16, 'k');
    const std::string aesIv(16, 'i');
    const std::string desKey(8, 'k');
    const std::string desIv(8, 'i');
    const std::string aesCipher = AesCbcEncrypt(aesKey, aesIv, "twenty bytes of data").Bytes;
    const std::string desCipher = DesCbcEncrypt(desKey, desIv, "twenty bytes of data").Bytes;
    // Twenty bytes pad up to two AES blocks or three DES blocks. The truncation cases below cut
    // these texts at fixed offsets and rely on these sizes.
    ASSERT_EQ(aesCipher.size(), 32u);
    ASSERT_EQ(desCipher.size(), 24u);
    // Ciphertexts whose last plaintext block is known and carries invalid padding.
    const std::string zeroPad = AesCbcEncrypt(aesKey, aesIv, std::string(16, '\0'), CipherPadding::None).Bytes;
    // The last byte claims three pad bytes, but the three read 2, 3, 3. Checking only the final
    // byte would accept this, so the whole run has to be compared.
    const std::string unevenPad =
        AesCbcEncrypt(aesKey, aesIv, std::string(13, 'x') + "\x02\x03\x03", CipherPadding::None).Bytes;
    // The pad byte says 9 in a block of 8, so it asks to remove more than the block holds.
    const std::string desTooLong = DesEcbEncrypt(desKey, std::string(7, 'x') + "\x09", CipherPadding::None).Bytes;

    struct Case {
        const char* name;
        CryptoResult result;
        const char* fragment;
    };
    // The calls run while this array is built, and the loop only inspects the results. In the case
    // one block short, the remaining plaintext ends in a space, value 32, which is no valid pad
    // length for a 16-byte block.
    const Case cases[] = {
        {"AES key too short", AesCbcEncrypt(std::string(15, 'k'), aesIv, "x"), "key must be 16 or 32 bytes, got 15"},
        {"AES-192 key", AesCbcDecrypt(std::string(24, 'k'), aesIv, aesCipher), "got 24"},
        {"AES empty key", AesCbcEncrypt("", aesIv, "x"), "got 0"},
        {"AES IV too short", AesCbcEncrypt(aesKey, std::string(15, 'i'), "x"), "IV must be 16 bytes, got 15"},
        {"AES empty IV", AesCbcDecrypt(aesKey, "", aesCipher), "IV must be 16 bytes, got 0"},
        {"AES truncated", AesCbcDecrypt(aesKey, aesIv, aesCipher.substr(0, 31)), "length 31"},
        {"AES one block short", AesCbcDecrypt(aesKey, aesIv, aesCipher.substr(0, 16)), "bad padding"},
        {"AES empty ciphertext", AesCbcDecrypt(aesKey, aesIv, ""), "length 0"},
        {"AES zero pad byte", AesCbcDecrypt(aesKey, aesIv, zeroPad), "bad padding"},
        {"AES uneven pad", AesCbcDecrypt(aesKey, aesIv, unevenPad), "bad padding"},
        {"AES unpadded odd input", AesCbcEncrypt(aesKey, aesIv, "abc", CipherPadding::None), "not a multiple of 16"},
        {"DES key too long", DesCbcEncrypt(std::string(16, 'k'), desIv, "x"), "key must be 8 bytes, got 16"},
        {"DES IV too long", DesCbcEncrypt(desKey, aesIv, "x"), "IV must be 8 bytes, got 16"},
        {"DES truncated", DesCbcDecrypt(desKey, desIv, desCipher.substr(0, 23)), "length 23"},
        {"DES-ECB pad beyond block", DesEcbDecrypt(desKey, desTooLong), "bad padding"},
        {"DES-ECB short key", DesEcbEncrypt(std::string(7, 'k'), "x"), "DES-ECB encrypt: key must be 8 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.result.Ok);
        // A failed call must hand back no bytes, so partly decrypted data cannot reach a caller
        // that forgets to look at Ok.
        EXPECT_TRUE(c.result.Bytes.empty());
        EXPECT_NE(c.result.Error.find(c.fragment), std::string::npos) << c.result.Error;
    }
}

TEST(CipherDeathTest, DesReportsAMissingLegacyProviderInsteadOfCrashing) {
    // A fresh process, so the provider is loaded for the first time under the bad module path.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child, so neither setenv nor exit touches the other tests. The
    // variable must be set before the first DES call. Success needs both exit code 0 and the
    // expected text on the child's standard error.
    EXPECT_EXIT(
        {
            setenv("OPENSSL_MODULES", "/nonexistent-openssl-modules", 1);
            const CryptoResult result = DesCbcEncrypt(std::string(8, 'k'), std::string(8, 'i'), "x");
            const bool explained = !result.Ok && result.Error.find("legacy provider") != std::string::npos;
            // AES does not depend on the legacy provider and keeps working.
            const bool aesWorks = AesCbcEncrypt(std::string(16, 'k'), std::string(16, 'i'), "x").Ok;
            std::exit(explained && aesWorks ? 0 : 1);
        },
        testing::ExitedWithCode(0), "DES is unavailable");
}

}  // namespace
}  // namespace engine
