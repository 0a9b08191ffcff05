#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "tests/game/backend/sdk/SdkTestRecords.h"

namespace {

using namespace std::chrono_literals;
using Quillmark::HttpTools;
using Quillmark::QuillmarkSdk;
using sdktest::Res_CodeOnly;
using sdktest::Res_Sample;
using Bytes = std::vector<std::uint8_t>;

class HttpToolsTest : public ::testing::Test {
protected:
    void SetUp() override { QuillmarkSdk::ResetForTests(); }
    void TearDown() override { QuillmarkSdk::ResetForTests(); }

    void Init() {
        config_ = sdktest::LoopbackConfig(handler_.Port());
        QuillmarkSdk::Init(config_);
        capture_.Clear();
    }
    std::string Path(const std::string& action) { return "/quillmarkServer/" + action; }
    void AnswerWith(const std::string& action, const std::function<void(engine::MsgPackWriter&)>& build,
                    int status = 200, std::chrono::milliseconds delay = 0ms) {
        engine::MsgPackWriter w;
        build(w);
        handler_.Answer(Path(action), {status, sdktest::Scrambled(w.Take()), delay});
    }
    template <class Res>
    std::shared_ptr<Quillmark::SdkTask<Res>> Send(const std::string& action, const sdktest::Req_Sample& request = {}) {
        return QuillmarkSdk::Send<Res>(action, request);
    }
    int NetworkLines() const { return capture_.Count(engine::LogLevel::Info, "### Network is disable:"); }

    testkit::TestApp app_;
    sdktest::LoopbackHandler handler_;
    std::shared_ptr<Quillmark::SdkConfig> config_;
    engine::LogCapture capture_;
};

TEST_F(HttpToolsTest, AnOperationPostsItsScrambledBodyToItsPath) {
    Init();
    AnswerWith("v2/userLogin", [](auto& w) {
        w.WriteArrayHeader(4); w.WriteInt(200); w.WriteInt(7); w.WriteString("Ann"); w.WriteMapHeader(0);
    });
    sdktest::Req_Sample request;
    request.name = "Ann";
    auto task = Send<Res_Sample>("v2/userLogin", request);
    ASSERT_TRUE(sdktest::StepUntilDone(app_, task));
    EXPECT_FALSE(task->Failed());
    ASSERT_TRUE(task->HasRecord());
    EXPECT_EQ(task->Record()->code, 200);
    EXPECT_EQ(task->Record()->name, "Ann");
    EXPECT_EQ(task->Record()->count, 7);
    EXPECT_TRUE(capture_.Contains("### Req_Sample Serialize"));
    EXPECT_TRUE(capture_.Contains("### Res_Sample Deserialize"));

    auto seen = handler_.SeenRequests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/quillmarkServer/v2/userLogin");
    EXPECT_EQ(seen[0].contentType, "application/x-msgpack");
    Quillmark::config::SdkWriter writer;
    request.Serialize(writer);
    EXPECT_EQ(seen[0].body, writer.Take());
}

TEST_F(HttpToolsTest, FailuresEndInNoRecord) {
    Init();
    AnswerWith("v1/status500", [](auto& w) { w.WriteArrayHeader(1); w.WriteInt(200); }, 500);
    auto status = Send<Res_CodeOnly>("v1/status500");
    ASSERT_TRUE(sdktest::StepUntilDone(app_, status));
    EXPECT_FALSE(status->Failed());
    EXPECT_FALSE(status->HasRecord());
    EXPECT_EQ(NetworkLines(), 0);
    EXPECT_EQ(capture_.Count(engine::LogLevel::Warning, "backend: v1/status500 failed: the backend answered HTTP status 500"),
              1);

    handler_.Answer(Path("v1/empty"), {200, "", 0ms});
    auto empty = Send<Res_CodeOnly>("v1/empty");
    ASSERT_TRUE(sdktest::StepUntilDone(app_, empty));
    EXPECT_FALSE(empty->HasRecord());
    EXPECT_EQ(NetworkLines(), 1);
    EXPECT_EQ(capture_.Count(engine::LogLevel::Warning, "backend: v1/empty failed: the reply does not read ("), 1)
        << "the reply, not the network, was bad";

    capture_.Clear();
    config_->port = 1;  // nothing listens there
    config_->RefreshRequestUrl();
    auto refused = Send<Res_CodeOnly>("v1/none");
    ASSERT_TRUE(sdktest::StepUntilDone(app_, refused));
    EXPECT_FALSE(refused->HasRecord());
    EXPECT_EQ(NetworkLines(), 1);
    EXPECT_EQ(capture_.Count(engine::LogLevel::Warning, "backend: v1/none failed: the network failed ("), 1);
}

TEST_F(HttpToolsTest, UnreadableRepliesLogOnceAndGiveNoRecord) {
    Init();
    Bytes noise(2 << 20);
    std::uint32_t state = 99;
    for (auto& b : noise) b = static_cast<std::uint8_t>((state = state * 1103515245 + 12345) >> 16);
    const std::pair<const char*, std::string> cases[] = {
        {"garbage", sdktest::Scrambled({0xc1, 0x00})},
        {"unscrambled", "\x92\xcc\xc8\xc0"},
        {"array counting more than follows", sdktest::Scrambled({0xdd, 0xff, 0xff, 0xff, 0xff, 0xcc, 200})},
        {"noise", sdktest::Scrambled(noise)},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        capture_.Clear();
        handler_.Answer(Path("v1/bad"), {200, body, 0ms});
        auto task = Send<Res_Sample>("v1/bad");
        ASSERT_TRUE(sdktest::StepUntilDone(app_, task));
        EXPECT_FALSE(task->Failed());
        EXPECT_FALSE(task->HasRecord());
        EXPECT_EQ(NetworkLines(), 1);
        EXPECT_EQ(capture_.Count(engine::LogLevel::Warning, "backend: v1/bad failed: the reply does not read ("), 1);
    }
}

TEST_F(HttpToolsTest, NothingIsSentBeforeInit) {
    auto direct = HttpTools::SendPost<Res_CodeOnly>("http://127.0.0.1:" + std::to_string(handler_.Port()) +
                                                        "/quillmarkServer/v1/x",
                                                    {0x01});
    EXPECT_TRUE(direct->IsDone());
    EXPECT_FALSE(direct->HasRecord());
    EXPECT_TRUE(capture_.Contains(
        "### SDK is not init.Please call QuillmarkSdk.init() when launch application"));

    auto operation = Send<Res_CodeOnly>("v1/x");
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->Failed());
    EXPECT_FALSE(operation->HasRecord());
    app_.Step(3);
    EXPECT_TRUE(handler_.SeenRequests().empty());
}

TEST_F(HttpToolsTest, AFailedCheckOrAnUnwritableTextCompletesBeforeReturning) {
    Init();
    auto refused = QuillmarkSdk::Refuse<Res_CodeOnly>("### UserLogin userId could not to be null or empty string");
    EXPECT_TRUE(refused->IsDone());
    EXPECT_FALSE(refused->Failed());
    EXPECT_FALSE(refused->HasRecord());
    EXPECT_TRUE(capture_.Contains("### UserLogin userId could not to be null or empty string"));

    sdktest::Req_Sample request;
    request.name.reset();
    auto unwritable = Send<Res_CodeOnly>("v1/x", request);
    EXPECT_TRUE(unwritable->IsDone());
    EXPECT_TRUE(unwritable->Failed());
    EXPECT_NE(unwritable->Error().find("name"), std::string::npos);
    app_.Step(3);
    EXPECT_TRUE(handler_.SeenRequests().empty());
}

TEST_F(HttpToolsTest, LoggingOffKeepsEveryLineQuiet) {
    Init();
    int handled = 0;
    QuillmarkSdk::RegisterLogEventHandleFunc([&](const std::string&) { ++handled; });
    QuillmarkSdk::SetLogStatus(false);
    handler_.Answer(Path("v1/empty"), {200, "", 0ms});
    auto task = Send<Res_CodeOnly>("v1/empty");
    ASSERT_TRUE(sdktest::StepUntilDone(app_, task));
    EXPECT_FALSE(task->HasRecord());
    HttpTools::FormatPostParameters({{"userId", "abc"}}, "application/json");
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(capture_.Count(engine::LogLevel::Info, "###"), 0);
}

TEST_F(HttpToolsTest, CallsInFlightCompleteIndependently) {
    Init();
    AnswerWith("v1/slow", [](auto& w) { w.WriteArrayHeader(1); w.WriteInt(201); }, 200, 1000ms);
    AnswerWith("v1/fast", [](auto& w) { w.WriteArrayHeader(1); w.WriteInt(202); });
    auto slow = Send<Res_CodeOnly>("v1/slow");
    auto fast = Send<Res_CodeOnly>("v1/fast");
    ASSERT_TRUE(sdktest::StepUntilDone(app_, fast));
    EXPECT_FALSE(slow->IsDone());
    ASSERT_TRUE(sdktest::StepUntilDone(app_, slow));
    EXPECT_EQ(fast->Record()->code, 202);
    EXPECT_EQ(slow->Record()->code, 201);
}

TEST_F(HttpToolsTest, TimeoutComesFromTheConfiguration) {
    Init();
    AnswerWith("v1/ok", [](auto& w) { w.WriteArrayHeader(1); w.WriteInt(200); });
    for (auto [configured, used] : {std::pair{0, 15}, {-3, 15}, {30, 30}}) {
        config_->requestTimeOutSecond = configured;
        auto task = Send<Res_CodeOnly>("v1/ok");
        EXPECT_EQ(HttpTools::RequestTimeoutSecond(), used) << configured;
        ASSERT_TRUE(sdktest::StepUntilDone(app_, task));
    }

    config_->requestTimeOutSecond = 1;
    AnswerWith("v1/late", [](auto& w) { w.WriteArrayHeader(1); w.WriteInt(200); }, 200, 1500ms);
    auto late = Send<Res_CodeOnly>("v1/late");
    ASSERT_TRUE(sdktest::StepUntilDone(app_, late));
    EXPECT_FALSE(late->HasRecord());
    EXPECT_EQ(NetworkLines(), 1);
}

TEST_F(HttpToolsTest, PlainHttpReachesOnlyLoopbackHosts) {
    for (const char* url : {"http://127.0.0.1:1/x", "http://127.255.0.9/x", "http://localhost:80/x",
                            "http://[::1]:8/x", "https://example.com/x"})
        EXPECT_TRUE(HttpTools::IsLoopbackUrl(url) || std::string(url).rfind("https", 0) == 0) << url;
    for (const char* url : {"http://128.0.0.1/x", "http://127.0.0.1.example.com/x", "http://10.0.0.1/x",
                            "http://localhost.evil/x", "http://127.0.0/x"})
        EXPECT_FALSE(HttpTools::IsLoopbackUrl(url)) << url;

    Init();
    config_->hostName = "backend.example";
    config_->RefreshRequestUrl();
    auto task = Send<Res_CodeOnly>("v1/x");
    EXPECT_TRUE(task->IsDone());
    EXPECT_FALSE(task->HasRecord());
    EXPECT_TRUE(capture_.Contains("### Plain http is refused for the host backend.example"));
}

TEST_F(HttpToolsTest, PostParametersAsFormOrJson) {
    Init();
    EXPECT_EQ(HttpTools::FormatPostParameters({{"a", "x y"}, {"b", "&="}}, ""), "a=x+y&b=%26%3d");

    std::string json = HttpTools::FormatPostParameters(
        {{"projectId", "P\"1"}, {"userId", "abcdef123456"}, {"extra", R"({"k":1})"}, {"brace", "{not json"}},
        " Application/JSON ");
    EXPECT_EQ(json, R"({"projectId":"P\"1","userId":"abcdef123456","extra":{"k":1},"brace":"{not json"})");
    EXPECT_TRUE(capture_.Contains("### sendContext:"));
    EXPECT_TRUE(capture_.Contains("\"userId\":\"abcd****\""));
    EXPECT_FALSE(capture_.Contains("abcdef123456"));
}

}  // namespace
