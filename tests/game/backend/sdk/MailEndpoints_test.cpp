// The mailbox and clock operations: checks, bodies, exchanges with the local backend, and the
// readers on replies built by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/backend/sdk/request/MailRequests.h"
#include "game/backend/sdk/response/MailResponses.h"
#include "game/backend/sdk/response/OperationStatus.h"
#include "tests/game/backend/sdk/EndpointTestKit.h"

namespace {

using Quillmark::QuillmarkSdk;
using Quillmark::Text;
using namespace Quillmark::response;
using namespace Quillmark::request;
using sdktest::Bytes;
using sdktest::Describe;
using sdktest::Reply;

TEST(MailChecksTest, MissingArgumentsAreRefusedAndAnEmptyCompletionDataIsAnEmptyObject) {
    QuillmarkSdk::ResetForTests();
    testkit::TestApp app;
    sdktest::LoopbackHandler handler;
    QuillmarkSdk::Init(sdktest::LoopbackConfig(handler.Port()));
    const Text none, empty = std::string(), id = std::string("u1");
    auto refused = [](const auto& task) { return task->IsDone() && !task->HasRecord(); };
    const std::pair<const char*, std::function<bool()>> cases[] = {
        {"### read user email userId could not to be null or empty string",
         [&] { return refused(QuillmarkSdk::EmailRead(empty, std::string("m1"))); }},
        {"### read user email emailId could not to be null or empty string",
         [&] { return refused(QuillmarkSdk::EmailRead(id, none)); }},
        {"### complete user email userId could not to be null or empty string",
         [&] { return refused(QuillmarkSdk::EmailComplete(none, std::string("m1"), empty)); }},
        {"### complete user email emailId could not to be null or empty string",
         [&] { return refused(QuillmarkSdk::EmailComplete(id, empty, empty)); }},
        {"### complete user email userId could not to be null or empty string",
         [&] { return refused(QuillmarkSdk::EmailMultiComplete(empty, {}, empty)); }},
        {"### complete user emailIdList could not to be null or empty",
         [&] { return refused(QuillmarkSdk::EmailMultiComplete(id, {}, empty)); }},
        {"### query user email userId could not to be null or empty string",
         [&] { return refused(QuillmarkSdk::EmailQuery(empty)); }},
    };
    for (const auto& [message, call] : cases) {
        engine::LogCapture capture;
        EXPECT_TRUE(call()) << message;
        ASSERT_EQ(capture.Lines().size(), 1u) << message;
        EXPECT_EQ(capture.Lines()[0].text, message);
    }
    app.Step(5);
    EXPECT_TRUE(handler.SeenRequests().empty());

    // An empty completion data goes as "{}", the caller's own text unchanged.
    auto blank = QuillmarkSdk::EmailComplete(id, std::string("m1"), empty);
    auto own = QuillmarkSdk::EmailComplete(id, std::string("m2"), std::string(R"({"a":1})"));
    ASSERT_TRUE(sdktest::StepUntilDone(app, blank) && sdktest::StepUntilDone(app, own));
    std::vector<std::string> bodies;
    for (const auto& seen : handler.SeenRequests()) bodies.push_back(seen.path + " " + Describe(seen.body));
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string>{
                          "/quillmarkServer/v1/completeUserEmail s:Marrowfield s:u1 s:m1 s:{}",
                          R"(/quillmarkServer/v1/completeUserEmail s:Marrowfield s:u1 s:m2 s:{"a":1})",
                      }));
    QuillmarkSdk::ResetForTests();
}

TEST(MailBodyTest, BodiesCarryTheirValuesInTheProtocolsOrder) {
    QuillmarkSdk::ResetForTests();
    QuillmarkSdk::SetLogStatus(false);
    auto config = sdktest::LoopbackConfig(1);
    config->language = "EN";
    config->projectId = "Marrowfield1";  // 12 characters
    QuillmarkSdk::Init(config);

    Req_UserEmailMultiComplete multi;
    multi.userId = "u1";
    multi.emailIdlList = {"m1", "m2"};
    multi.data = "{}";
    Req_EmailQuery query;
    query.userId = "u1";
    Req_UserEmailRead read;
    read.userId = "u1";
    read.emailId = "m1";
    EXPECT_EQ(Describe(sdktest::Body(multi)), "s:Marrowfield1 s:u1 [s:m1 s:m2] s:{}");
    EXPECT_EQ(Describe(sdktest::Body(query)), "s:Marrowfield1 s:u1 s:en");
    EXPECT_EQ(Describe(sdktest::Body(read)), "s:Marrowfield1 s:u1 s:m1");
    Bytes time = sdktest::Body(Req_QueryServerTime{});
    ASSERT_EQ(time.size(), 13u);
    EXPECT_EQ(time[0], 0xac);
    EXPECT_EQ(std::string(time.begin() + 1, time.end()), "Marrowfield1");
    QuillmarkSdk::ResetForTests();
}

class MailExchangeTest : public ::testing::Test, protected sdktest::LocalBackendFixture {
protected:
    std::vector<std::string> MailIds(const std::string& user) {
        auto mails = Await(QuillmarkSdk::EmailQuery(user));
        std::vector<std::string> ids;
        EXPECT_TRUE(mails);
        if (!mails) return ids;
        EXPECT_EQ(mails->code, 200);
        if (mails->userEmailsList)
            for (const auto& m : *mails->userEmailsList) ids.push_back(*m.id + ":" + std::to_string(m.status));
        return ids;
    }
};

TEST_F(MailExchangeTest, MailIsListedReadAndCompleted) {
    const std::string id = DeviceUser("dev-1");
    ASSERT_FALSE(id.empty());
    server::Backend& backend = local.Backend();
    const std::string m1 = backend.AddMail(id, 1, "{}");
    backend.AdvanceTime(1000);
    const std::string m2 = backend.AddMail(id, 2, "{}");
    backend.AdvanceTime(1000);
    const std::string m3 = backend.AddMail(id, 6, R"({"nickname":"Ann"})");
    EXPECT_EQ(MailIds(id), (std::vector<std::string>{m1 + ":0", m2 + ":0", m3 + ":0"}));

    auto read = Await(QuillmarkSdk::EmailRead(id, m1));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->code, 200);
    // An empty data text goes as "{}", which the server takes for the completion's data.
    auto complete = Await(QuillmarkSdk::EmailComplete(id, m2, std::string()));
    ASSERT_TRUE(complete);
    EXPECT_EQ(complete->code, 200);
    EXPECT_EQ(MailIds(id), (std::vector<std::string>{m1 + ":2", m3 + ":0"}));

    auto multi = Await(QuillmarkSdk::EmailMultiComplete(id, {m1, m3}, Text()));
    ASSERT_TRUE(multi);
    EXPECT_EQ(multi->code, 200);
    auto empty = Await(QuillmarkSdk::EmailQuery(id));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->userEmailsList);  // an empty mailbox is absent, not empty

    auto foreign = Await(QuillmarkSdk::EmailComplete(DeviceUser("dev-2"), m1, std::string("{}")));
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->code, server::kNotAllowed);
}

TEST_F(MailExchangeTest, TheServerTimeIsTheBackendsClock) {
    auto time = Await(QuillmarkSdk::QueryServerTime());
    ASSERT_TRUE(time);
    EXPECT_EQ(time->code, 200);
    EXPECT_EQ(time->curServerTime, kWednesdayNoon);
}

TEST(MailReplyTest, RepliesReadAsTheProtocolSays) {
    QuillmarkSdk::SetLogStatus(false);
    auto mails = [](std::int32_t code, std::vector<bool> entries) {
        return Reply([&](auto& w) {
            w.WriteArrayHeader(2);
            w.WriteInt(code);
            w.WriteArrayHeader(static_cast<std::uint32_t>(entries.size()));
            for (bool mail : entries) {
                if (!mail) {
                    w.WriteNil();
                    continue;
                }
                w.WriteArrayHeader(5);
                w.WriteString("m");
                w.WriteInt(1);
                w.WriteNil();  // a nil content is absent
                w.WriteInt(0);
                w.WriteInt(-1);
            }
        });
    };
    Res_EmailQuery three, none, rejected;
    ASSERT_TRUE(sdktest::ReadReply(mails(200, {true, false, true}), three));
    ASSERT_TRUE(three.userEmailsList);
    ASSERT_EQ(three.userEmailsList->size(), 2u);
    EXPECT_FALSE((*three.userEmailsList)[0].content);
    EXPECT_EQ((*three.userEmailsList)[0].createTime, -1);
    ASSERT_TRUE(sdktest::ReadReply(mails(200, {}), none));
    EXPECT_FALSE(none.userEmailsList);
    ASSERT_TRUE(sdktest::ReadReply(mails(2003, {true}), rejected));
    EXPECT_FALSE(rejected.userEmailsList);

    // The clock reads its time after any code; without a time the reply does not read.
    for (std::int32_t code : {200, 500, 2010}) {
        Res_QueryServerTime time;
        ASSERT_TRUE(sdktest::ReadReply(Reply([code](auto& w) {
                                           w.WriteArrayHeader(2);
                                           w.WriteInt(code);
                                           w.WriteInt(1736337600000);
                                       }),
                                       time));
        EXPECT_EQ(time.code, code);
        EXPECT_EQ(time.curServerTime, 1736337600000);
    }
    Res_QueryServerTime alone, nil;
    EXPECT_FALSE(sdktest::ReadReply(Reply([](auto& w) { w.WriteArrayHeader(1); w.WriteInt(200); }), alone));
    EXPECT_FALSE(sdktest::ReadReply(Reply([](auto& w) { w.WriteArrayHeader(2); w.WriteInt(200); w.WriteNil(); }), nil));

    Res_OperationStatus status;
    ASSERT_TRUE(sdktest::ReadReply(Reply([](auto& w) { w.WriteArrayHeader(1); w.WriteInt(2004); }), status));
    EXPECT_EQ(status.code, 2004);
    QuillmarkSdk::SetLogStatus(true);
}

}  // namespace
