/*
 * Checks MD5 and Base64 against the vectors of their RFCs, and Base64 decoding against malformed
 * text. MD5 is checked both as hex text and as raw bytes, while decoding answers with a
 * CryptoResult whose Error must say what was wrong.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"

namespace engine {
namespace {

TEST(Md5Test, Rfc1321TestSuite) {
    // The lengths matter as well as the texts: 62 bytes leave no room in a 64-byte block for MD5's
    // padding and length field, and 80 bytes span two blocks by themselves.
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [input, hex] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(Md5Hex(input), hex);
        std::string raw;
        // The raw digest is rebuilt from the expected hex, two digits to a byte, so 32 digits
        // become 16 bytes and one literal serves both checks.
        for (size_t i = 0; i < hex.size(); i += 2) raw += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        EXPECT_EQ(Md5(input), raw);
    }
}

TEST(Base64Test, Rfc4648Vectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},     {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64Encode(plain), encoded);
        const CryptoResult decoded = Base64Decode(encoded);
        ASSERT_TRUE(decoded.Ok) << decoded.Error;
        EXPECT_EQ(decoded.Bytes, plain);
    }
}

TEST(Base64Test, EveryByteValueRoundTripsAndUsesTheStandardAlphabet) {
    std::string all;
    // 256 bytes are 85 groups of three and one byte over, so this text also ends in padding.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    const std::string encoded = Base64Encode(all);
    EXPECT_EQ(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    // These two characters stand for 62 and 63 and are the ones that the URL-safe alphabet
    // replaces, so finding both proves which alphabet is in use.
    EXPECT_NE(encoded.find('+'), std::string::npos);
    EXPECT_NE(encoded.find('/'), std::string::npos);
    const CryptoResult decoded = Base64Decode(encoded);
    ASSERT_TRUE(decoded.Ok) << decoded.Error;
    EXPECT_EQ(decoded.Bytes, all);
}

TEST(Base64Test, DecodeRejectsMalformedText) {
    // The length is judged before the characters: the text with a trailing newline has five
    // characters and reports the length, not the newline. Padding counts as an invalid character
    // when it comes too early or has data after it, as at offset 2 of the third text.
    const std::pair<const char*, const char*> cases[] = {
        {"Zg=", "multiple of 4"},      {"Zm9vY", "multiple of 4"},  {"Zg=a", "invalid character at offset 2"},
        {"Z===", "invalid character"}, {"====", "invalid character"}, {"=Zm9", "invalid character at offset 0"},
        {"Zm9-", "invalid character"}, {"Zm_v", "invalid character"}, {"Zm9v\n", "multiple of 4"},
        {"Zm 9", "invalid character"}, {"Zm9\xff", "invalid character"},
    };
    for (const auto& [text, fragment] : cases) {
        SCOPED_TRACE(text);
        const CryptoResult decoded = Base64Decode(text);
        EXPECT_FALSE(decoded.Ok);
        EXPECT_NE(decoded.Error.find(fragment), std::string::npos) << decoded.Error;
    }
}

}  // namespace
}  // namespace engine
