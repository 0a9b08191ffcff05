// The client core against the local backend: the same scramble byte, the same framing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "server/LocalServer.h"
#include "tests/game/backend/sdk/SdkTestRecords.h"

namespace {

using Quillmark::QuillmarkSdk;

struct Req_ProjectOnly : Quillmark::config::ICustomSerialize {
    void Serialize(Quillmark::config::SdkWriter& w) const override { w.Begin("Req_ProjectOnly"); }
};

struct Res_Time : Quillmark::config::ICustomDeserialize {
    std::int32_t code = 0;
    std::int64_t time = 0;
    void Deserialize(Quillmark::config::SdkReader& r) override {
        r.Begin("Res_Time");
        r.ReadCode(code);
        time = r.ReadInt64();
    }
};

class SdkLocalServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        QuillmarkSdk::ResetForTests();
        port_ = local_.Start();
        local_.Backend().SetNow(1736337600000);
        QuillmarkSdk::Init(sdktest::LoopbackConfig(port_));
    }
    void TearDown() override { QuillmarkSdk::ResetForTests(); }

    testkit::TempDir dir_;
    testkit::TestApp app_;
    server::LocalServer local_{{dir_ / "backend.db"}};
    int port_ = 0;
};

TEST_F(SdkLocalServerTest, RequestsAndRepliesAgreeOnTheWire) {
    auto time = QuillmarkSdk::Send<Res_Time>("v1/queryServerTime", Req_ProjectOnly{});
    ASSERT_TRUE(sdktest::StepUntilDone(app_, time));
    ASSERT_TRUE(time->HasRecord());
    EXPECT_EQ(time->Record()->code, 200);
    EXPECT_EQ(time->Record()->time, 1736337600000);

    auto unknown = QuillmarkSdk::Send<sdktest::Res_CodeOnly>("v9/queryServerTime", Req_ProjectOnly{});
    ASSERT_TRUE(sdktest::StepUntilDone(app_, unknown));
    ASSERT_TRUE(unknown->HasRecord());
    EXPECT_EQ(unknown->Record()->code, server::kUnknownAction);

    // A body the server cannot read is answered with its code, and the payload record sees none.
    auto malformed = QuillmarkSdk::Send<sdktest::Res_Sample>("v2/userLogin", sdktest::Req_Sample{});
    ASSERT_TRUE(sdktest::StepUntilDone(app_, malformed));
    ASSERT_TRUE(malformed->HasRecord());
    EXPECT_EQ(malformed->Record()->code, server::kMalformed);
    EXPECT_FALSE(malformed->Record()->payloadRead);
}

TEST_F(SdkLocalServerTest, ADroppedConnectionEndsInNoRecord) {
    engine::LogCapture capture;
    local_.ScriptNextReply("v1/queryServerTime", {.Drop = true});
    auto dropped = QuillmarkSdk::Send<Res_Time>("v1/queryServerTime", Req_ProjectOnly{});
    ASSERT_TRUE(sdktest::StepUntilDone(app_, dropped));
    EXPECT_FALSE(dropped->HasRecord());
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, "### Network is disable:"), 1);
}

}  // namespace
