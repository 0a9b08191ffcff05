#include <gtest/gtest.h>
#include <msgpack.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/msgpack/MsgPackReader.h"
#include "engine/msgpack/MsgPackWriter.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Hex(const Bytes& bytes) {
    std::string out;
    char buf[4];
    for (auto b : bytes) {
        std::snprintf(buf, sizeof buf, "%02x ", b);
        out += buf;
    }
    return out;
}

Bytes Written(const std::function<void(MsgPackWriter&)>& write) {
    MsgPackWriter writer;
    write(writer);
    return writer.Bytes();
}

TEST(MsgPackWriterTest, ScalarsTakeTheExpectedBytes) {
    struct Case {
        const char* name;
        std::function<void(MsgPackWriter&)> write;
        Bytes bytes;
    };
    const Case cases[] = {
        {"nil", [](auto& w) { w.WriteNil(); }, {0xc0}},
        {"true", [](auto& w) { w.WriteBool(true); }, {0xc3}},
        {"false", [](auto& w) { w.WriteBool(false); }, {0xc2}},
        {"0", [](auto& w) { w.WriteInt(0); }, {0x00}},
        {"127", [](auto& w) { w.WriteInt(127); }, {0x7f}},
        {"128", [](auto& w) { w.WriteInt(128); }, {0xcc, 0x80}},
        {"255", [](auto& w) { w.WriteInt(255); }, {0xcc, 0xff}},
        {"256", [](auto& w) { w.WriteInt(256); }, {0xcd, 0x01, 0x00}},
        {"65535", [](auto& w) { w.WriteInt(65535); }, {0xcd, 0xff, 0xff}},
        {"65536", [](auto& w) { w.WriteInt(65536); }, {0xce, 0x00, 0x01, 0x00, 0x00}},
        {"2^32", [](auto& w) { w.WriteInt(std::int64_t{1} << 32); }, {0xcf, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"-1", [](auto& w) { w.WriteInt(-1); }, {0xff}},
        {"-32", [](auto& w) { w.WriteInt(-32); }, {0xe0}},
        {"-33", [](auto& w) { w.WriteInt(-33); }, {0xd0, 0xdf}},
        {"-128", [](auto& w) { w.WriteInt(-128); }, {0xd0, 0x80}},
        {"-129", [](auto& w) { w.WriteInt(-129); }, {0xd1, 0xff, 0x7f}},
        {"-32769", [](auto& w) { w.WriteInt(-32769); }, {0xd2, 0xff, 0xff, 0x7f, 0xff}},
        {"int64 min", [](auto& w) { w.WriteInt(std::numeric_limits<std::int64_t>::min()); },
         {0xd3, 0x80, 0, 0, 0, 0, 0, 0, 0}},
        {"uint64 max", [](auto& w) { w.WriteUInt(std::numeric_limits<std::uint64_t>::max()); },
         {0xcf, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
        {"fixed int32 1", [](auto& w) { w.WriteFixedInt32(1); }, {0xd2, 0x00, 0x00, 0x00, 0x01}},
        {"fixed int32 -2", [](auto& w) { w.WriteFixedInt32(-2); }, {0xd2, 0xff, 0xff, 0xff, 0xfe}},
        {"fixed int64 1", [](auto& w) { w.WriteFixedInt64(1); }, {0xd3, 0, 0, 0, 0, 0, 0, 0, 0x01}},
        {"fixed int64 -1", [](auto& w) { w.WriteFixedInt64(-1); },
         {0xd3, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
        {"float 1.0 stays float", [](auto& w) { w.WriteFloat(1.0f); }, {0xca, 0x3f, 0x80, 0x00, 0x00}},
        {"float -2.5", [](auto& w) { w.WriteFloat(-2.5f); }, {0xca, 0xc0, 0x20, 0x00, 0x00}},
        {"double 1.0 stays double", [](auto& w) { w.WriteDouble(1.0); }, {0xcb, 0x3f, 0xf0, 0, 0, 0, 0, 0, 0}},
        {"double 0.1", [](auto& w) { w.WriteDouble(0.1); }, {0xcb, 0x3f, 0xb9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9a}},
        {"array 0", [](auto& w) { w.WriteArrayHeader(0); }, {0x90}},
        {"array 15", [](auto& w) { w.WriteArrayHeader(15); }, {0x9f}},
        {"array 16", [](auto& w) { w.WriteArrayHeader(16); }, {0xdc, 0x00, 0x10}},
        {"array 65535", [](auto& w) { w.WriteArrayHeader(65535); }, {0xdc, 0xff, 0xff}},
        {"array 65536", [](auto& w) { w.WriteArrayHeader(65536); }, {0xdd, 0x00, 0x01, 0x00, 0x00}},
        {"map 15", [](auto& w) { w.WriteMapHeader(15); }, {0x8f}},
        {"map 16", [](auto& w) { w.WriteMapHeader(16); }, {0xde, 0x00, 0x10}},
        {"map 65536", [](auto& w) { w.WriteMapHeader(65536); }, {0xdf, 0x00, 0x01, 0x00, 0x00}},
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(Written(c.write)), Hex(c.bytes)) << c.name;
}

TEST(MsgPackWriterTest, StringsAndBinTakeTheShortestHeader) {
    struct Case {
        size_t length;
        bool bin;
        Bytes header;
    };
    const Case cases[] = {
        {0, false, {0xa0}},
        {31, false, {0xbf}},
        {32, false, {0xd9, 0x20}},
        {255, false, {0xd9, 0xff}},
        {256, false, {0xda, 0x01, 0x00}},
        {65535, false, {0xda, 0xff, 0xff}},
        {65536, false, {0xdb, 0x00, 0x01, 0x00, 0x00}},
        {0, true, {0xc4, 0x00}},
        {255, true, {0xc4, 0xff}},
        {256, true, {0xc5, 0x01, 0x00}},
        {65536, true, {0xc6, 0x00, 0x01, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        std::string text(c.length, 'q');
        const Bytes bytes = Written([&](MsgPackWriter& w) {
            if (c.bin) w.WriteBin(Bytes(text.begin(), text.end()));
            else w.WriteString(text);
        });
        ASSERT_EQ(bytes.size(), c.header.size() + c.length) << c.length;
        EXPECT_EQ(Hex(Bytes(bytes.begin(), bytes.begin() + c.header.size())), Hex(c.header)) << c.length;
        EXPECT_EQ(std::string(bytes.begin() + c.header.size(), bytes.end()), text) << c.length;
    }
}

// A record with every kind of value, nested; used by the round-trip and truncation tests.
Bytes WriteSample() {
    MsgPackWriter w;
    w.WriteMapHeader(4);
    w.WriteString("id");
    w.WriteFixedInt64(1234567890123);
    w.WriteString("scores");
    w.WriteArrayHeader(5);
    w.WriteInt(-33);
    w.WriteInt(300);
    w.WriteFixedInt32(7);
    w.WriteUInt(std::numeric_limits<std::uint64_t>::max());
    w.WriteNil();
    w.WriteString("detail");
    w.WriteArrayHeader(3);
    w.WriteFloat(0.5f);
    w.WriteDouble(-1e100);
    w.WriteBin(Bytes{1, 2, 3});
    w.WriteString(std::string(40, 'n'));
    w.WriteBool(true);
    return w.Take();
}

struct Sample {
    std::int64_t Id = 0;
    std::vector<std::int64_t> Scores;
    std::uint64_t Big = 0;
    bool SawNil = false;
    float Half = 0;
    double Huge = 0;
    Bytes Blob;
    std::string LongKey;
    bool Flag = false;
};

Sample ReadSample(MsgPackReader& r) {
    Sample s;
    r.ReadMapHeader();
    r.ReadString();
    s.Id = r.ReadInt<std::int64_t>();
    r.ReadString();
    r.ReadArrayHeader();
    for (int i = 0; i < 3; ++i) s.Scores.push_back(r.ReadInt<std::int32_t>());
    s.Big = r.ReadInt<std::uint64_t>();
    s.SawNil = r.ReadNil();
    r.ReadString();
    r.ReadArrayHeader();
    s.Half = r.ReadFloat();
    s.Huge = r.ReadDouble();
    s.Blob = r.ReadBin();
    s.LongKey = r.ReadString();
    s.Flag = r.ReadBool();
    return s;
}

TEST(MsgPackReaderTest, ReadsBackWhatTheWriterWrote) {
    const Bytes bytes = WriteSample();
    MsgPackReader r(bytes);
    EXPECT_EQ(r.PeekType(), MsgPackType::Map);
    Sample s = ReadSample(r);

    ASSERT_TRUE(r.Ok()) << r.Error();
    EXPECT_EQ(s.Id, 1234567890123);
    EXPECT_EQ(s.Scores, (std::vector<std::int64_t>{-33, 300, 7}));
    EXPECT_EQ(s.Big, std::numeric_limits<std::uint64_t>::max());
    EXPECT_TRUE(s.SawNil);
    EXPECT_EQ(s.Half, 0.5f);
    EXPECT_EQ(s.Huge, -1e100);
    EXPECT_EQ(s.Blob, (Bytes{1, 2, 3}));
    EXPECT_EQ(s.LongKey, std::string(40, 'n'));
    EXPECT_TRUE(s.Flag);
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_EQ(r.PeekType(), MsgPackType::End);
    EXPECT_TRUE(r.AtEnd());
}

TEST(MsgPackReaderTest, AgreesWithMsgpackCxx) {
    // Our bytes decode with msgpack-cxx's own parser...
    const Bytes ours = Written([](MsgPackWriter& w) {
        w.WriteArrayHeader(4);
        w.WriteInt(-70000);
        w.WriteString("abc");
        w.WriteDouble(2.25);
        w.WriteMapHeader(1);
        w.WriteString("k");
        w.WriteBool(false);
    });
    msgpack::object_handle handle = msgpack::unpack(reinterpret_cast<const char*>(ours.data()), ours.size());
    auto [n, text, number, map] = handle.get().as<std::tuple<int, std::string, double, std::map<std::string, bool>>>();
    EXPECT_EQ(n, -70000);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(number, 2.25);
    EXPECT_EQ(map, (std::map<std::string, bool>{{"k", false}}));

    // ...and msgpack-cxx's packing reads back here, its whole floats written as integers included.
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, std::make_tuple(std::int64_t{-5000000000}, std::string(300, 'z'), 3.0, 2.5f,
                                          std::vector<std::uint16_t>{1, 65535}));
    MsgPackReader r(std::string_view(buffer.data(), buffer.size()));
    EXPECT_EQ(r.ReadArrayHeader(), 5u);
    EXPECT_EQ(r.ReadInt<std::int64_t>(), -5000000000);
    EXPECT_EQ(r.ReadString(), std::string(300, 'z'));
    EXPECT_EQ(r.PeekType(), MsgPackType::Int);
    EXPECT_EQ(r.ReadDouble(), 3.0);
    EXPECT_EQ(r.ReadFloat(), 2.5f);
    EXPECT_EQ(r.ReadArrayHeader(), 2u);
    EXPECT_EQ(r.ReadInt<std::uint16_t>(), 1);
    EXPECT_EQ(r.ReadInt<std::uint16_t>(), 65535);
    EXPECT_TRUE(r.Ok()) << r.Error();
    EXPECT_EQ(r.Remaining(), 0u);
}

// Reads `bytes` as T; returns whether it worked and the value.
template <class T>
std::pair<bool, T> ReadAs(const Bytes& bytes) {
    MsgPackReader r(bytes);
    T value = r.ReadInt<T>();
    return {r.Ok(), value};
}

TEST(MsgPackReaderTest, IntegersOfEveryFormAreRangeChecked) {
    const Bytes minus1 = {0xff};
    const Bytes u8max = {0xcc, 0xff};
    const Bytes i16min = {0xd1, 0x80, 0x00};
    const Bytes u32max = {0xce, 0xff, 0xff, 0xff, 0xff};
    const Bytes i32min = {0xd2, 0x80, 0x00, 0x00, 0x00};
    const Bytes u64max = {0xcf, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
    const Bytes i64min = {0xd3, 0x80, 0, 0, 0, 0, 0, 0, 0};
    const Bytes signedPositive = {0xd1, 0x01, 0x00};  // 256 in a signed form

    EXPECT_EQ(ReadAs<std::int8_t>(minus1), std::make_pair(true, std::int8_t{-1}));
    EXPECT_FALSE(ReadAs<std::uint8_t>(minus1).first);
    EXPECT_FALSE(ReadAs<std::uint64_t>(minus1).first);
    EXPECT_EQ(ReadAs<std::uint8_t>(u8max), std::make_pair(true, std::uint8_t{255}));
    EXPECT_FALSE(ReadAs<std::int8_t>(u8max).first);
    EXPECT_EQ(ReadAs<std::int16_t>(i16min), std::make_pair(true, std::int16_t{-32768}));
    EXPECT_FALSE(ReadAs<std::int8_t>(i16min).first);
    EXPECT_EQ(ReadAs<std::uint32_t>(u32max), std::make_pair(true, std::uint32_t{4294967295u}));
    EXPECT_FALSE(ReadAs<std::int32_t>(u32max).first);
    EXPECT_EQ(ReadAs<std::int64_t>(u32max), std::make_pair(true, std::int64_t{4294967295}));
    EXPECT_EQ(ReadAs<std::int32_t>(i32min), std::make_pair(true, std::numeric_limits<std::int32_t>::min()));
    EXPECT_FALSE(ReadAs<std::uint32_t>(i32min).first);
    EXPECT_EQ(ReadAs<std::uint64_t>(u64max), std::make_pair(true, std::numeric_limits<std::uint64_t>::max()));
    EXPECT_FALSE(ReadAs<std::int64_t>(u64max).first);
    EXPECT_EQ(ReadAs<std::int64_t>(i64min), std::make_pair(true, std::numeric_limits<std::int64_t>::min()));
    EXPECT_FALSE(ReadAs<std::int32_t>(i64min).first);
    EXPECT_EQ(ReadAs<std::uint16_t>(signedPositive), std::make_pair(true, std::uint16_t{256}));
    EXPECT_FALSE(ReadAs<std::uint8_t>(signedPositive).first);
}

TEST(MsgPackReaderTest, FailureIsStickyAndDoesNotMove) {
    const Bytes bytes = Written([](MsgPackWriter& w) {
        w.WriteInt(1);
        w.WriteInt(300);
        w.WriteString("after");
    });
    MsgPackReader r(bytes);
    EXPECT_EQ(r.ReadInt<int>(), 1);
    EXPECT_EQ(r.ReadInt<std::uint8_t>(), 0);  // 300 does not fit

    EXPECT_FALSE(r.Ok());
    EXPECT_NE(r.Error().find("ReadInt at offset 1"), std::string::npos) << r.Error();
    EXPECT_NE(r.Error().find("300 out of range [0, 255]"), std::string::npos) << r.Error();
    EXPECT_EQ(r.Position(), 1u);
    EXPECT_EQ(r.ReadInt<int>(), 0);  // a value that would fit still fails: the error sticks
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_FALSE(r.Skip());
    EXPECT_EQ(r.Position(), 1u);
    EXPECT_EQ(r.PeekType(), MsgPackType::Invalid);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_NE(r.Error().find("300"), std::string::npos);  // the first error is kept
}

TEST(MsgPackReaderTest, WrongTypesFailWithTheirNames) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::function<void(MsgPackReader&)> read;
        const char* message;
    };
    const Case cases[] = {
        {"int from string", {0xa1, 'x'}, [](auto& r) { r.template ReadInt<int>(); }, "expected integer, found string"},
        {"string from int", {0x05}, [](auto& r) { r.ReadString(); }, "expected string, found integer"},
        {"bool from nil", {0xc0}, [](auto& r) { r.ReadBool(); }, "expected bool, found nil"},
        {"nil from bool", {0xc3}, [](auto& r) { r.ReadNil(); }, "expected nil, found bool"},
        {"bin from string", {0xa0}, [](auto& r) { r.ReadBin(); }, "expected bin, found string"},
        {"array from map", {0x80}, [](auto& r) { r.ReadArrayHeader(); }, "expected array, found map"},
        {"map from array", {0x90}, [](auto& r) { r.ReadMapHeader(); }, "expected map, found array"},
        {"int from float", {0xca, 0x3f, 0x80, 0, 0}, [](auto& r) { r.template ReadInt<int>(); },
         "expected integer, found float"},
        {"double from string", {0xa0}, [](auto& r) { r.ReadDouble(); }, "expected float, found string"},
        {"float beyond range", {0xcb, 0x7f, 0xef, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}, [](auto& r) { r.ReadFloat(); },
         "out of float range"},
        {"nothing left", {}, [](auto& r) { r.ReadBool(); }, "end of data"},
        {"reserved byte", {0xc1}, [](auto& r) { r.ReadNil(); }, "invalid byte 0xc1"},
        {"string past the end", {0xa5, 'a', 'b'}, [](auto& r) { r.ReadString(); },
         "string of 5 bytes runs past the end (2 left)"},
        {"cut header", {0xcd, 0x01}, [](auto& r) { r.template ReadInt<int>(); }, "header cut short"},
    };
    for (const auto& c : cases) {
        MsgPackReader r(c.bytes);
        c.read(r);
        EXPECT_FALSE(r.Ok()) << c.name;
        EXPECT_NE(r.Error().find(c.message), std::string::npos) << c.name << ": " << r.Error();
        EXPECT_EQ(r.Position(), 0u) << c.name;
    }
}

TEST(MsgPackReaderTest, FloatReadsAcceptIntegers) {
    const Bytes bytes = Written([](MsgPackWriter& w) {
        w.WriteInt(-3);
        w.WriteUInt(std::numeric_limits<std::uint64_t>::max());
        w.WriteDouble(0.1);
        w.WriteFloat(std::numeric_limits<float>::infinity());
    });
    MsgPackReader r(bytes);
    EXPECT_EQ(r.ReadFloat(), -3.0f);
    EXPECT_EQ(r.ReadDouble(), 18446744073709551616.0);
    EXPECT_EQ(r.ReadFloat(), 0.1f);  // narrowed
    EXPECT_TRUE(std::isinf(r.ReadDouble()));
    EXPECT_TRUE(r.Ok()) << r.Error();
}

TEST(MsgPackReaderTest, EveryCutOfARecordFailsCleanly) {
    const Bytes whole = WriteSample();
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        // An exact-size copy, so a read past the cut is a read past the allocation.
        const Bytes part(whole.begin(), whole.begin() + cut);

        MsgPackReader decoder(part);
        ReadSample(decoder);
        EXPECT_FALSE(decoder.Ok()) << "cut " << cut;
        EXPECT_LE(decoder.Position(), cut);

        MsgPackReader skipper(part);
        EXPECT_FALSE(skipper.Skip()) << "cut " << cut;
        EXPECT_EQ(skipper.Position(), 0u);
        EXPECT_FALSE(skipper.Error().empty());
    }
    MsgPackReader skipper(whole);
    EXPECT_TRUE(skipper.Skip()) << skipper.Error();
    EXPECT_EQ(skipper.Remaining(), 0u);
}

TEST(MsgPackReaderTest, SkipPassesOverNestedValues) {
    Bytes bytes = Written([](MsgPackWriter& w) {
        w.WriteArrayHeader(3);
        w.WriteMapHeader(2);
        w.WriteString("a");
        w.WriteArrayHeader(2);
        w.WriteInt(1);
        w.WriteMapHeader(1);
        w.WriteString("b");
        w.WriteBin(Bytes(300, 9));
        w.WriteString("c");
        w.WriteMapHeader(0);
        w.WriteDouble(1.5);
        w.WriteArrayHeader(0);
    });
    // Ext values: fixext 1, ext 8 of 3 bytes.
    for (std::uint8_t b : {0xd4, 0x01, 0xaa, 0xc7, 0x03, 0x05, 0xaa, 0xbb, 0xcc}) bytes.push_back(b);
    bytes.push_back(0x07);  // the value after them

    MsgPackReader r(bytes);
    EXPECT_TRUE(r.Skip()) << r.Error();
    EXPECT_EQ(r.PeekType(), MsgPackType::Ext);
    EXPECT_TRUE(r.Skip());
    EXPECT_TRUE(r.Skip());
    EXPECT_EQ(r.ReadInt<int>(), 7);
    EXPECT_TRUE(r.Ok()) << r.Error();
    EXPECT_TRUE(r.AtEnd());
}

TEST(MsgPackReaderTest, SkipHandlesDepthAndHostileCounts) {
    Bytes deep(100000, 0x91);  // arrays of one, nested 100000 deep
    deep.push_back(0xc0);
    MsgPackReader nested(deep);
    EXPECT_TRUE(nested.Skip()) << nested.Error();
    EXPECT_EQ(nested.Remaining(), 0u);

    const Bytes hostile = {0xdd, 0xff, 0xff, 0xff, 0xff, 0x01};  // claims 4294967295 elements
    MsgPackReader r(hostile);
    EXPECT_FALSE(r.Skip());
    EXPECT_NE(r.Error().find("values still expected"), std::string::npos) << r.Error();

    const Bytes reserved = {0x92, 0x01, 0xc1};
    MsgPackReader bad(reserved);
    EXPECT_EQ(bad.PeekType(), MsgPackType::Array);
    EXPECT_FALSE(bad.Skip());
    EXPECT_NE(bad.Error().find("invalid byte 0xc1 at offset 2"), std::string::npos) << bad.Error();
}

}  // namespace
}  // namespace engine
