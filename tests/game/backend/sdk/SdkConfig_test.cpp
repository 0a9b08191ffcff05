#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"

namespace {

using Quillmark::QuillmarkSdk;
using Quillmark::SdkConfig;

class SdkConfigTest : public ::testing::Test {
protected:
    void SetUp() override { QuillmarkSdk::ResetForTests(); }
    void TearDown() override { QuillmarkSdk::ResetForTests(); }

    std::vector<std::string> SdkLines() const {
        std::vector<std::string> out;
        for (const auto& line : capture_.Lines())
            if (line.text.rfind("### ", 0) == 0) out.push_back(line.text);
        return out;
    }

    engine::LogCapture capture_;
};

TEST_F(SdkConfigTest, RequestUrlFollowsSchemeHostAndPort) {
    SdkConfig config;
    config.hostName = "backend.example";
    config.port = 8000;
    EXPECT_EQ(config.requestProtocol, "https://");
    config.InitHttpsProtocol(true);
    EXPECT_EQ(config.requestUrl, "https://backend.example:8000/quillmarkServer/");
    config.InitHttpsProtocol(false);
    EXPECT_EQ(config.requestUrl, "http://backend.example:8000/quillmarkServer/");

    config.requestTimeOutSecond = 30;
    config.ResetHttpRequestTimeOutSecond();
    EXPECT_EQ(config.requestTimeOutSecond, 15);
}

TEST_F(SdkConfigTest, BaseDataIsValidJsonInMemberOrderWhateverTheTexts) {
    SdkConfig config;
    config.version = "1.2";
    config.platformId = 2;
    config.userCategory = "A";
    EXPECT_EQ(config.getBaseData(),
              R"({"version":"1.2","platform":2,"userCategory":"A","country":"","origin":"","campaign":""})");

    config.version = "1.2\"x";
    config.campaign = "a\\b";
    engine::JsonParseResult parsed = engine::JsonParse(config.getBaseData());
    ASSERT_TRUE(parsed.Ok()) << config.getBaseData();
    EXPECT_EQ(parsed.Value["version"], "1.2\"x");
    EXPECT_EQ(parsed.Value["campaign"], "a\\b");
}

TEST_F(SdkConfigTest, InitStoresPrintsAndReplaces) {
    auto first = std::make_shared<SdkConfig>();
    first->hostName = "h";
    first->port = 1;
    first->projectId = "P";
    first->version = "1.0";
    first->language = "en";
    first->resVersion = "7";
    first->platformId = 2;
    first->channelId = 3;
    first->userCategory = "U";
    QuillmarkSdk::Init(first);

    EXPECT_TRUE(QuillmarkSdk::IsInit());
    EXPECT_EQ(QuillmarkSdk::GetSDKConfig(), first);
    EXPECT_EQ(first->requestUrl, "https://h:1/quillmarkServer/");
    EXPECT_EQ(first->baseLabel, first->getBaseData());
    std::vector<std::string> expected = {
        "### SdkVersion:2.4.0",          "### Request url:https://h:1/quillmarkServer/",
        "### Project id:P",              "### Game version:1.0",
        "### Language:en",               "### Res version:7",
        "### PlatformID:2;ChannelID:3;UserCategory:U",
    };
    EXPECT_EQ(SdkLines(), expected);

    auto second = std::make_shared<SdkConfig>();
    second->hostName = "other";
    second->port = 2;
    QuillmarkSdk::Init(second);
    EXPECT_EQ(QuillmarkSdk::GetSDKConfig(), second);
    EXPECT_EQ(second->requestUrl, "https://other:2/quillmarkServer/");

    second->version = "2.0";
    EXPECT_NE(second->baseLabel, second->getBaseData());
    QuillmarkSdk::refreshSdkConfig();
    EXPECT_EQ(second->baseLabel, second->getBaseData());
}

TEST_F(SdkConfigTest, InitWithoutConfigurationChangesNothing) {
    QuillmarkSdk::Init(nullptr);
    EXPECT_FALSE(QuillmarkSdk::IsInit());
    EXPECT_EQ(QuillmarkSdk::GetSDKConfig(), nullptr);
    EXPECT_EQ(SdkLines(), std::vector<std::string>{"### SDK config is null.Please set the config first."});
}

TEST_F(SdkConfigTest, LoggingOffSilencesConsoleAndHandlers) {
    int handled = 0;
    QuillmarkSdk::RegisterLogEventHandleFunc([&](const std::string&) { ++handled; });
    QuillmarkSdk::SetLogStatus(false);
    QuillmarkSdk::Init(nullptr);
    QuillmarkSdk::Log("### quiet");
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(SdkLines().empty());

    QuillmarkSdk::SetLogStatus(true);
    QuillmarkSdk::Log("### loud");
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(SdkLines(), std::vector<std::string>{"### loud"});
}

TEST_F(SdkConfigTest, HandlersRunInOrderAndRegistrationFromThreadsLosesNone) {
    std::vector<int> order;
    QuillmarkSdk::RegisterLogEventHandleFunc([&](const std::string&) { order.push_back(1); });
    int removed = QuillmarkSdk::RegisterLogEventHandleFunc([&](const std::string&) { order.push_back(2); });
    QuillmarkSdk::RegisterLogEventHandleFunc([&](const std::string&) { order.push_back(3); });
    QuillmarkSdk::Log("### a");
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    QuillmarkSdk::RemoveLogEventHandleFunc(removed);
    order.clear();
    QuillmarkSdk::Log("### b");
    EXPECT_EQ(order, (std::vector<int>{1, 3}));

    QuillmarkSdk::ResetForTests();
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 25; ++i) QuillmarkSdk::RegisterLogEventHandleFunc([&](const std::string&) { ++calls; });
        });
    for (auto& t : threads) t.join();
    QuillmarkSdk::Log("### count");
    EXPECT_EQ(calls.load(), 200);
}

}  // namespace
