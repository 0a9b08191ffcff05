// Replies that do not read as their record end the operation with no record and the transport's
// "### Network is disable:" line: a value of the wrong kind or width, a count beyond the values.
#include <gtest/gtest.h>

#include "game/backend/sdk/response/AccountResponses.h"
#include "game/backend/sdk/response/BoardResponses.h"
#include "game/backend/sdk/response/MailResponses.h"
#include "tests/game/backend/sdk/EndpointTestKit.h"

namespace {

using Quillmark::QuillmarkSdk;
using sdktest::Reply;

// Every case is served with HTTP status 200 and its own code 200, so only the reading of the body
// can go wrong. The operation must then complete, not fail, and hold no record.
TEST(BadReplyTest, AReplyThatDoesNotReadGivesNoRecord) {
    QuillmarkSdk::ResetForTests();
    testkit::TestApp app;
    sdktest::LoopbackHandler handler;
    QuillmarkSdk::Init(sdktest::LoopbackConfig(handler.Port()));
    const std::string user = "u1";
    Quillmark::entry::LaunchParams params{{1, 3}, {}, {}};
    // Wraps a section as [200, {one pair}]. The map header promises a single pair, so a section
    // writes its key and its value itself.
    auto launchWith = [](const std::function<void(engine::MsgPackWriter&)>& section) {
        return Reply([&](auto& w) {
            w.WriteArrayHeader(2);
            w.WriteInt(200);
            w.WriteMapHeader(1);
            section(w);
        });
    };
    struct Case {
        const char* name;
        const char* path;
        sdktest::Bytes reply;
        // Returns the base type so that operations with different record types fit one table;
        // whether a record came is reported through the flag.
        std::function<std::shared_ptr<engine::AsyncOperation>(bool& hasRecord)> call;
    };
    // Starts an operation; `hasRecord` is set once it completes.
    auto probe = [](auto start) {
        // The callback keeps the typed task, since the base pointer returned below no longer gives
        // access to HasRecord. It also writes through a reference, so the caller's flag has to
        // outlive the completion.
        return [start](bool& hasRecord) {
            auto task = start();
            task->OnCompleted([task, &hasRecord] { hasRecord = task->HasRecord(); });
            return std::static_pointer_cast<engine::AsyncOperation>(task);
        };
    };
    auto launch = probe([&] { return QuillmarkSdk::Launch(user, &params); });
    auto mail = probe([&] { return QuillmarkSdk::EmailQuery(user); });
    auto top = probe([&] { return QuillmarkSdk::QueryTopInfo(user, {1}); });
    auto login = probe([&] { return QuillmarkSdk::UserLogin(user); });
    // The int64 key is 1 << 40 = 1099511627776, far above the int32 limit of 2147483647. The
    // mail's 3000000000 is also above it, though it would fit an unsigned 32-bit value.
    const Case cases[] = {
        {"an int64 key where an int32 stands", "v7/launch",
         launchWith([](auto& w) { w.WriteInt(1ll << 40); w.WriteInt(1); }), launch},
        {"an int64 beyond int32 in a mail", "v2/queryUserEmail", Reply([](auto& w) {
             w.WriteArrayHeader(2);
             w.WriteInt(200);
             w.WriteArrayHeader(1);
             w.WriteArrayHeader(5);
             w.WriteString("m1");
             w.WriteInt(3000000000ll);
             w.WriteString("{}");
             w.WriteInt(0);
             w.WriteInt(0);
         }),
         mail},
        {"a str where the mailbox array stands", "v7/launch",
         launchWith([](auto& w) { w.WriteInt(3); w.WriteString("mails"); }), launch},
        {"a mailbox counting more mails than follow", "v7/launch", launchWith([](auto& w) {
             w.WriteInt(3);
             w.WriteArrayHeader(3);
             w.WriteNil();
         }),
         launch},
        {"a board row cut short", "v4/queryTopInfo", Reply([](auto& w) {
             w.WriteArrayHeader(2);
             w.WriteInt(200);
             w.WriteInt(300);
             w.WriteMapHeader(1);
             w.WriteInt(1);
             w.WriteArrayHeader(1);
             w.WriteArrayHeader(4);
             w.WriteString("id");
         }),
         top},
        {"an int where the user's id stands", "v2/userLogin", Reply([](auto& w) {
             w.WriteArrayHeader(2);
             w.WriteInt(200);
             w.WriteArrayHeader(2);
             w.WriteInt(7);
             w.WriteString("{}");
         }),
         login},
        {"a map counting four billion sections", "v7/launch", Reply([](auto& w) {
             w.WriteArrayHeader(2);
             w.WriteInt(200);
             // The header claims 4294967295 pairs and a lone key follows, so the reader has to
             // give up where the bytes end and not rely on the count.
             w.WriteMapHeader(0xffffffffu);
             w.WriteInt(1);
         }),
         launch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases share v7/launch, so the answer is set before each call starts.
        handler.Answer(std::string("/quillmarkServer/") + c.path, {200, sdktest::Scrambled(c.reply)});
        engine::LogCapture capture;
        // Starts as true, so a completion callback that never ran would fail the check below.
        bool hasRecord = true;
        auto task = c.call(hasRecord);
        ASSERT_TRUE(sdktest::StepUntilDone(app, task));
        // An unreadable reply is a completed operation without a record, not a failed one.
        EXPECT_FALSE(task->Failed());
        EXPECT_FALSE(hasRecord);
        EXPECT_EQ(capture.Count(engine::LogLevel::Info, "### Network is disable:"), 1);
    }
    QuillmarkSdk::ResetForTests();
}

}  // namespace
