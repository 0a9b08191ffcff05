/*
 * Pins down the bytes of a request body and the rules by which a reply is read back. For requests,
 * the fixture installs a config whose project id heads the body, and Body runs a record's
 * Serialize through an SdkWriter. For replies, Reply builds bytes with the engine's MsgPackWriter,
 * and Read hands them to a record's Deserialize through an SdkReader, whose Ok tells whether the
 * reading worked. The scramble test stands apart and uses no fixture.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "tests/game/backend/sdk/SdkTestRecords.h"

namespace {

using Quillmark::QuillmarkSdk;
using Quillmark::config::SdkReader;
using Quillmark::config::SdkWriter;
using Bytes = std::vector<std::uint8_t>;

class WireFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        QuillmarkSdk::ResetForTests();
        QuillmarkSdk::SetLogStatus(false);
        config_ = sdktest::LoopbackConfig(1);
        // This length makes the text header 0xa0 + 13 = 0xad and puts the next value at offset 14,
        // which the header test below relies on.
        config_->projectId = "Marrowfield12";  // 13 bytes
        QuillmarkSdk::Init(config_);
    }
    void TearDown() override { QuillmarkSdk::ResetForTests(); }

    Bytes Body(const sdktest::Req_Sample& request) {
        SdkWriter writer;
        request.Serialize(writer);
        return writer.Take();
    }

    std::shared_ptr<Quillmark::SdkConfig> config_;
};

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(WireFormatTest, BodyIsAFlatRunOfFixedWidthValues) {
    sdktest::Req_Sample request;
    request.name = "ab";
    request.small = 2;
    request.big = -1;
    request.pairs = {{3, "x"}};
    // There is no outer array header: the values stand one after another. Numbers keep their full
    // width, 2 as 0xd2 and four bytes, -1 as 0xd3 and eight. A pair is an array of two inside the
    // list's array, hence 0x91 0x92.
    Bytes expected = Join({
        Bytes{0xad}, Bytes{'M', 'a', 'r', 'r', 'o', 'w', 'f', 'i', 'e', 'l', 'd', '1', '2'},
        Bytes{0xa2, 'a', 'b'},
        Bytes{0xd2, 0, 0, 0, 2},
        Bytes{0xd3, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},
        Bytes{0x91, 0x92, 0xd2, 0, 0, 0, 3, 0xa1, 'x'},
    });
    EXPECT_EQ(Body(request), expected);
}

TEST_F(WireFormatTest, TextsTakeTheShortestHeader) {
    struct Case {
        size_t length;
        Bytes header;
    };
    // The lengths sit at the limits: 31 is the last to fit the one-byte header (0xa0 + 31 = 0xbf),
    // 32 and 255 take 0xd9, 256 takes 0xda with the bytes 1, 0, and 65536 takes 0xdb with four
    // length bytes.
    for (const Case& c : {Case{31, {0xbf}}, Case{32, {0xd9, 32}}, Case{255, {0xd9, 255}}, Case{256, {0xda, 1, 0}},
                          Case{65536, {0xdb, 0, 1, 0, 0}}}) {
        sdktest::Req_Sample request;
        request.name = std::string(c.length, 'q');
        Bytes body = Body(request);
        size_t at = 14;  // after the project id
        ASSERT_GT(body.size(), at + c.header.size());
        EXPECT_EQ(Bytes(body.begin() + at, body.begin() + at + c.header.size()), c.header) << c.length;
        // The next field must start right behind the text: for length 31 that is 14 + 1 + 31 = 46,
        // where 0xd2 opens small.
        EXPECT_EQ(body[at + c.header.size() + c.length], 0xd2) << c.length;
    }
}

TEST_F(WireFormatTest, AnAbsentTextCannotBeWritten) {
    sdktest::Req_Sample request;
    request.name.reset();
    EXPECT_THROW(Body(request), Quillmark::config::SdkWriteError);
    // Name and project id are absent one at a time, so each throw has one cause. Clearing the id
    // here takes effect because the SDK has shared this config object since Init.
    config_->projectId.reset();
    request.name = "n";
    EXPECT_THROW(Body(request), Quillmark::config::SdkWriteError);
}

TEST(ScrambleTest, EncodeIsItsOwnInverse) {
    EXPECT_TRUE(Quillmark::HttpTools::Encode(Bytes{}).empty());
    Bytes data;
    for (int i = 0; i < 256; ++i) data.push_back(static_cast<std::uint8_t>(i));
    Bytes once = Quillmark::HttpTools::Encode(data);
    // A function that changed nothing would also be its own inverse; this check rules it out.
    EXPECT_NE(once, data);
    EXPECT_EQ(Quillmark::HttpTools::Encode(once), data);
}

// Builds a reply with the engine writer.
Bytes Reply(const std::function<void(engine::MsgPackWriter&)>& build) {
    engine::MsgPackWriter w;
    build(w);
    return w.Take();
}

template <class T>
bool Read(const Bytes& bytes, T& record) {
    SdkReader reader(bytes);
    record.Deserialize(reader);
    return reader.Ok();
}

TEST_F(WireFormatTest, RepliesAreFramedByTheirCode) {
    struct Case {
        const char* name;
        Bytes reply;
        // The two flags belong to two records read from the same bytes: Res_Sample, which needs
        // something after the code, and Res_CodeOnly, which does not.
        bool payloadOk, codeOnlyOk;
        std::int32_t code;
        bool payloadRead;
        sdktest::Text text;
        std::int64_t time;
    };
    const Case cases[] = {
        {"200 then nil", Reply([](auto& w) { w.WriteArrayHeader(2); w.WriteInt(200); w.WriteNil(); }),
         true, true, 200, false, std::nullopt, 0},
        {"other code, payload ignored",
         Reply([](auto& w) { w.WriteArrayHeader(2); w.WriteInt(1006); w.WriteString("x"); }), true, true, 1006,
         false, std::nullopt, 0},
        {"ends after the code", Reply([](auto& w) { w.WriteArrayHeader(1); w.WriteInt(200); }), false, true, 200,
         false, std::nullopt, 0},
        {"nil text is absent",
         Reply([](auto& w) { w.WriteArrayHeader(4); w.WriteInt(200); w.WriteInt(3); w.WriteNil(); w.WriteMapHeader(0); }),
         true, true, 200, true, std::nullopt, 0},
        {"unknown section skipped whole, trailing ignored", Reply([](auto& w) {
             w.WriteArrayHeader(4);
             w.WriteFixedInt32(200);
             w.WriteInt(3);
             w.WriteString("");
             // Key 9 holds the nested value [{k: [[]]}, 1]. It has to be skipped to its last
             // element, or key 1 with the time 77 would be read from the wrong place. The last two
             // values lie outside the announced four.
             w.WriteMapHeader(2);
             w.WriteInt(9);
             w.WriteArrayHeader(2);
             w.WriteMapHeader(1);
             w.WriteString("k");
             w.WriteArrayHeader(1);
             w.WriteArrayHeader(0);
             w.WriteInt(1);
             w.WriteInt(1);
             w.WriteFixedInt64(77);
             w.WriteString("trailing");
             w.WriteInt(5);
         }),
         true, true, 200, true, std::string(), 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdktest::Res_Sample sample;
        EXPECT_EQ(Read(c.reply, sample), c.payloadOk);
        if (c.payloadOk) {
            EXPECT_EQ(sample.code, c.code);
            EXPECT_EQ(sample.payloadRead, c.payloadRead);
            EXPECT_EQ(sample.name, c.text);
            EXPECT_EQ(sample.time, c.time);
        }
        sdktest::Res_CodeOnly codeOnly;
        EXPECT_EQ(Read(c.reply, codeOnly), c.codeOnlyOk);
        EXPECT_EQ(codeOnly.code, c.code);
    }
}

TEST_F(WireFormatTest, BrokenRepliesFailWithoutReadingPastTheEnd) {
    Bytes noise(3 << 20);
    std::uint32_t state = 12345;
    // A fixed seed gives the same bytes on each run; the unsigned state wraps at 2^32, and its
    // bits 16 to 23 become the byte.
    for (auto& b : noise) b = static_cast<std::uint8_t>((state = state * 1103515245 + 12345) >> 16);
    Bytes full = Reply([](auto& w) {
        w.WriteArrayHeader(4); w.WriteInt(200); w.WriteInt(1); w.WriteString("name"); w.WriteMapHeader(0);
    });
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"garbage", {0xc1, 0xc1, 0xc1}},
        {"truncated", Bytes(full.begin(), full.end() - 3)},
        {"text where the code stands", Reply([](auto& w) { w.WriteArrayHeader(2); w.WriteString("200"); w.WriteNil(); })},
        {"int where a text stands", Reply([](auto& w) { w.WriteArrayHeader(3); w.WriteInt(200); w.WriteInt(5); w.WriteInt(1); })},
        {"text where an int stands", Reply([](auto& w) { w.WriteArrayHeader(3); w.WriteInt(200); w.WriteString("5"); w.WriteString("x"); })},
        {"map header of 2^32-1 pairs", Reply([](auto& w) {
             // About four billion pairs are announced and none follows, so the reading has to fail
             // at the end of the bytes, whatever the count says.
             w.WriteArrayHeader(4); w.WriteInt(200); w.WriteInt(1); w.WriteString(""); w.WriteMapHeader(0xffffffffu);
         })},
        {"code beyond int32", Reply([](auto& w) { w.WriteArrayHeader(2); w.WriteInt(1ll << 40); w.WriteNil(); })},
        {"noise", noise},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        sdktest::Res_Sample sample;
        SdkReader reader(bytes);
        sample.Deserialize(reader);
        EXPECT_FALSE(reader.Ok());
        EXPECT_FALSE(reader.Error().empty());
    }
}

}  // namespace
