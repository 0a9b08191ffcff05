/*
 * Checks ByteBuffer as a fixed-capacity byte store with one read position. A test fills it either
 * through Allocate and the Write calls or through SetData, then takes values back from the front
 * with the Read calls. Writes and reads report success as a bool, and failed reads also print a
 * line to stderr, so the failure tests capture that stream around a single call. Expected contents
 * are compared as raw bytes, which pins the layout as well as the round trip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/core/ByteBuffer.h"

using game::ByteBuffer;

namespace {

// Builds the expected bytes one by one, so zeros stay part of the string; a plain text literal
// converted to std::string would end at its first zero.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

TEST(ByteBufferTest, WritesLittleEndianLayoutsThatReadBack) {
    // Each row pairs a write with the exact bytes it must leave and a read that must give the
    // value back. Strings carry a two-byte count of bytes, not letters: the two-byte UTF-8 letter
    // is stored with count 2.
    struct Case {
        const char* name;
        std::function<bool(ByteBuffer&)> write;
        std::string bytes;
        std::function<bool(ByteBuffer&)> readBack;
    };
    const Case cases[] = {
        {"int 1", [](ByteBuffer& b) { return b.WriteInt(1); }, Bytes({1, 0, 0, 0}),
         [](ByteBuffer& b) { int32_t v; return b.ReadInt(v) && v == 1; }},
        {"int -2", [](ByteBuffer& b) { return b.WriteInt(-2); }, Bytes({0xFE, 0xFF, 0xFF, 0xFF}),
         [](ByteBuffer& b) { int32_t v; return b.ReadInt(v) && v == -2; }},
        {"abc", [](ByteBuffer& b) { return b.WriteString("abc"); }, Bytes({3, 0, 0x61, 0x62, 0x63}),
         [](ByteBuffer& b) { std::string v; return b.ReadString(v) && v == "abc"; }},
        {"empty text", [](ByteBuffer& b) { return b.WriteString(""); }, Bytes({0, 0}),
         [](ByteBuffer& b) { std::string v = "x"; return b.ReadString(v) && v.empty(); }},
        {"utf-8 text", [](ByteBuffer& b) { return b.WriteString("\xC3\xA9"); }, Bytes({2, 0, 0xC3, 0xA9}),
         [](ByteBuffer& b) { std::string v; return b.ReadString(v) && v == "\xC3\xA9"; }},
        {"byte", [](ByteBuffer& b) { return b.WriteByte(0xAB); }, Bytes({0xAB}),
         [](ByteBuffer& b) { uint8_t v; return b.ReadByte(v) && v == 0xAB; }},
        {"ushort", [](ByteBuffer& b) { return b.WriteUShort(0x1234); }, Bytes({0x34, 0x12}),
         [](ByteBuffer& b) { uint16_t v; return b.ReadUShort(v) && v == 0x1234; }},
        {"uint", [](ByteBuffer& b) { return b.WriteUInt(0xF0000001u); }, Bytes({1, 0, 0, 0xF0}),
         [](ByteBuffer& b) { uint32_t v; return b.ReadUInt(v) && v == 0xF0000001u; }},
        {"long", [](ByteBuffer& b) { return b.WriteLong(-0x0102030405060708LL); },
         Bytes({0xF8, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE}),
         [](ByteBuffer& b) { int64_t v; return b.ReadLong(v) && v == -0x0102030405060708LL; }},
        {"float 1.5", [](ByteBuffer& b) { return b.WriteFloat(1.5f); }, Bytes({0, 0, 0xC0, 0x3F}),
         [](ByteBuffer& b) { float v; return b.ReadFloat(v) && v == 1.5f; }},
    };
    for (const Case& c : cases) {
        ByteBuffer buffer;
        // Sixteen bytes hold the largest row, the eight-byte long, with room to spare, so the
        // checks below also show that ToArray and Length cover the bytes written and not the space
        // allocated.
        buffer.Allocate(16);
        ASSERT_TRUE(c.write(buffer)) << c.name;
        EXPECT_EQ(buffer.ToArray(), c.bytes) << c.name;
        EXPECT_EQ(buffer.Length(), static_cast<int>(c.bytes.size())) << c.name;
        EXPECT_TRUE(c.readBack(buffer)) << c.name;
        // The read must use up exactly what the write produced; a reader that took too few bytes
        // would still pass the value check for some rows.
        EXPECT_EQ(buffer.ReadPos(), buffer.Length()) << c.name;
    }
}

TEST(ByteBufferTest, AShortReadKeepsThePositionZeroesTheValueAndSaysSoOnTheConsole) {
    ByteBuffer buffer;
    // Three bytes are one short of an int, yet enough for a ushort followed by a byte. The rest of
    // the test relies on this: 7, 0 reads as 7 and leaves only the 9.
    buffer.SetData(Bytes({7, 0, 9}));
    int32_t value = 55;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(buffer.ReadInt(value));
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(console, "ReadInt error\n");
    EXPECT_EQ(value, 0);
    EXPECT_EQ(buffer.ReadPos(), 0);
    // Reading a smaller type after the failure proves that the failed read consumed nothing.
    uint16_t first = 0;
    EXPECT_TRUE(buffer.ReadUShort(first));
    EXPECT_EQ(first, 7);

    // The lambdas start from 1 and return true if the read succeeds or leaves a value other than
    // zero, so a single EXPECT_FALSE covers both the result and the zeroing.
    struct Case {
        const char* message;
        std::function<bool(ByteBuffer&)> read;
    };
    const Case cases[] = {
        {"ReadUShort error\n", [](ByteBuffer& b) { uint16_t v = 1; return b.ReadUShort(v) || v != 0; }},
        {"ReadUInt error\n", [](ByteBuffer& b) { uint32_t v = 1; return b.ReadUInt(v) || v != 0; }},
        {"ReadLong error\n", [](ByteBuffer& b) { int64_t v = 1; return b.ReadLong(v) || v != 0; }},
        {"ReadFloat error\n", [](ByteBuffer& b) { float v = 1; return b.ReadFloat(v) || v != 0; }},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.read(buffer)) << c.message;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        // Still 2 after each failure, so every row meets the same single remaining byte.
        EXPECT_EQ(buffer.ReadPos(), 2);
    }
    uint8_t last = 0;
    EXPECT_TRUE(buffer.ReadByte(last));
    EXPECT_EQ(last, 9);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(buffer.ReadByte(last));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ReadByte error\n");
}

TEST(ByteBufferTest, StringReadErrorsNameTheirStep) {
    ByteBuffer buffer;
    buffer.SetData(Bytes({10, 0, 'a', 'b', 'c', 'd'}));  // the count says 10, 4 bytes follow
    std::string text = "old";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(buffer.ReadString(text));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ReadString error 2\n");
    EXPECT_EQ(text, "");
    EXPECT_EQ(buffer.ReadPos(), 2);  // after the count

    // SetData also puts the read position back from 2 to 0. With one byte the count itself can't
    // be read, so the inner ushort read reports first and the string read adds its own step.
    buffer.SetData(Bytes({1}));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(buffer.ReadString(text));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ReadUShort error\nReadString error 1\n");
    EXPECT_EQ(buffer.ReadPos(), 0);
}

// A write that doesn't fit must change nothing. Of 6 bytes the int takes 4; the refused int and
// string leave the last 2 free, and the empty string's count then fills them exactly.
TEST(ByteBufferTest, WritesNeverGrowTheBuffer) {
    ByteBuffer buffer;
    buffer.Allocate(6);
    EXPECT_TRUE(buffer.WriteInt(5));
    EXPECT_FALSE(buffer.WriteInt(6));       // 2 bytes left
    EXPECT_FALSE(buffer.WriteString("ab"));  // needs 4
    EXPECT_TRUE(buffer.WriteString(""));
    EXPECT_FALSE(buffer.WriteByte(1));
    EXPECT_EQ(buffer.ToArray(), Bytes({5, 0, 0, 0, 0, 0}));

    // The capacity is chosen so that space isn't the reason for the refusal: 65536 characters and
    // the count would need 65538 of 70000 bytes, but 65536 is more than a 16-bit count can hold.
    // One character fewer fits, giving 2 + 65535 = 65537 bytes.
    ByteBuffer big;
    big.Allocate(70000);
    EXPECT_FALSE(big.WriteString(std::string(65536, 'x')));
    EXPECT_TRUE(big.WriteString(std::string(65535, 'x')));
    EXPECT_EQ(big.Length(), 65537);

    ByteBuffer none;  // nothing allocated
    EXPECT_FALSE(none.WriteByte(1));
}

TEST(ByteBufferTest, SetDataReadsFromTheStartAndToArrayCopies) {
    const std::string given = Bytes({1, 2, 3, 0xFF});
    ByteBuffer buffer;
    buffer.SetData(given);
    std::string copy = buffer.ToArray();
    EXPECT_EQ(copy, given);
    // Changing the returned string must not reach the buffer's own bytes.
    copy[0] = 9;
    EXPECT_EQ(buffer.ToArray(), given);
    EXPECT_FALSE(buffer.WriteByte(4));  // full
    uint8_t b = 0;
    EXPECT_TRUE(buffer.ReadByte(b));
    EXPECT_EQ(b, 1);
}

}  // namespace
