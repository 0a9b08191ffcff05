// The adapter's mailbox and clock against the local backend: the lists per type and their cache
// files, the optimistic completion with its trash, the server clock and the device-clock check.
#include <filesystem>

#include "engine/json/Json.h"
#include "tests/game/backend/adapter/AdapterTestKit.h"

namespace adaptertest {
namespace {

using game::EmailType;
using Mail = Define::EmailData;

// Notes, when the completion's local part ends, what the trash cache holds and how many
// completions have been sent so far.
class MailAdapter : public RecordingAdapter {
public:
    explicit MailAdapter(engine::LogCapture& capture) : capture_(capture) {}
    void onCompleteEmailOver() override {
        RecordingAdapter::onCompleteEmailOver();
        trashAtOver = _readFile(_cacheName("EmailCache", "999"));
        sentAtOver = capture_.Count(engine::LogLevel::Info, "### Req_UserEmailComplete Serialize");
    }
    std::string trashAtOver;
    int sentAtOver = -1;

private:
    engine::LogCapture& capture_;
};

class AdapterMailTest : public AdapterFixture {
protected:
    MailAdapter& StartMail() {
        auto made = std::make_unique<MailAdapter>(capture);
        MailAdapter& a = *made;
        adapter = std::move(made);
        a.Init();
        a.SetUserId(user);
        return a;
    }
    int Sent(const std::string& record) const { return capture.Count(engine::LogLevel::Info, "### " + record + " Serialize"); }
    std::vector<std::string> Ids(EmailType type) {
        std::vector<std::string> ids;
        for (const Mail& mail : adapter->GetEmailListByType(type)) ids.push_back(mail.Id);
        return ids;
    }
    engine::Json Cache(int type) { return engine::JsonParse(adapter->_readFile(adapter->_cacheName("EmailCache", std::to_string(type)))).Value; }
    bool Query() {
        adapter->QueryEmail(false);
        return Settle();
    }
    bool Complete(const std::string& id) {
        adapter->CompleteEmail(id, "", false);
        return Settle();
    }

    engine::LogCapture capture;
    std::string user = local->Backend().AddUser({.Uid = "", .Country = "DE"});
};

TEST_F(AdapterMailTest, AQueryListsMailsByTypeAndTheCachesBringThemBackAtTheNextStart) {
    // One second apart, so the mailbox lists them in this order.
    auto add = [&](int category, const std::string& content) {
        local->Backend().AdvanceTime(1000);
        return local->Backend().AddMail(user, category, content);
    };
    const std::string normal = add(1, "{}");
    const std::string fromBo = add(6, R"({"nickname":"Bo"})");
    const std::string unreadable = add(6, "{not json");
    add(7, "{}");
    MailAdapter& a = StartMail();
    a.GetEmailListByType(EmailType::None);  // asked for once, kept, never written
    ASSERT_TRUE(Query());

    EXPECT_EQ(a.calls.back(), "onQueryEmailOver(true)");
    EXPECT_EQ(Ids(EmailType::Normal), (std::vector<std::string>{normal}));
    EXPECT_EQ(Ids(EmailType::TeamGiveLife), (std::vector<std::string>{fromBo, unreadable}));
    const auto& lives = a.GetEmailListByType(EmailType::TeamGiveLife);
    ASSERT_TRUE(lives[0].TeamGiveLifeData.has_value());
    EXPECT_EQ(lives[0].TeamGiveLifeData->nickname, "Bo");
    EXPECT_FALSE(lives[1].TeamGiveLifeData.has_value()) << "listed without sender";
    EXPECT_TRUE(a.Logged("L:非法的邮件类型:7"));
    int parseErrors = 0;
    for (const std::string& line : a.logs) parseErrors += line.rfind("E:解析社团生命赠送信息失败，msg:", 0) == 0;
    EXPECT_EQ(parseErrors, 1);

    // Caches: every type 1 to 6 and the trash; a mail without sender has an empty nickname.
    for (int type : {1, 2, 3, 4, 5, 6, 999}) EXPECT_TRUE(Cache(type).contains("Emails")) << type;
    EXPECT_EQ(Cache(6)["Emails"][1], (engine::Json{{"Id", unreadable}, {"Type", 6}, {"Content", ""},
                                                   {"TeamGiveLifeData", {{"nickname", ""}}}}));
    EXPECT_TRUE(a._emailDict.contains(EmailType::None));
    EXPECT_FALSE(std::filesystem::exists(a._fileName2Path(a._cacheName("EmailCache", "0"))));

    // A rejected query changes nothing.
    local->ScriptNextReply("v2/queryUserEmail", {.Code = 2010});
    local->Backend().AddMail(user, 1, "{}");
    ASSERT_TRUE(Query());
    EXPECT_EQ(a.calls.back(), "onQueryEmailOver(false)");
    EXPECT_EQ(Ids(EmailType::Normal), (std::vector<std::string>{normal}));

    // The next start reads the lists from the caches, before any query.
    StartMail();
    EXPECT_EQ(Ids(EmailType::Normal), (std::vector<std::string>{normal}));
    EXPECT_EQ(Ids(EmailType::TeamGiveLife), (std::vector<std::string>{fromBo, unreadable}));
    EXPECT_EQ(adapter->GetEmailListByType(EmailType::TeamGiveLife)[0].TeamGiveLifeData->nickname, "Bo");
}

TEST_F(AdapterMailTest, ACompletionTrashesEveryCopyAndWritesTheCachesBeforeItsRequest) {
    const std::string life = local->Backend().AddMail(user, 6, R"({"nickname":"Bo"})");
    MailAdapter& a = StartMail();
    ASSERT_TRUE(Query());
    a.GetEmailListByType(EmailType::TeamGiveLife).push_back(a.GetEmailListByType(EmailType::TeamGiveLife)[0]);
    a.GetEmailListByType(EmailType::Normal).push_back(Mail{life, EmailType::Normal, "", std::nullopt});
    a.calls.clear();

    ASSERT_TRUE(Complete(life));
    EXPECT_TRUE(Ids(EmailType::TeamGiveLife).empty());
    EXPECT_TRUE(Ids(EmailType::Normal).empty());
    EXPECT_EQ(Ids(EmailType::Trash).size(), 3u) << "every copy";
    EXPECT_EQ(a.sentAtOver, 0) << "the local part ends before the request";
    EXPECT_EQ(engine::JsonParse(a.trashAtOver).Value["Emails"].size(), 3u);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"onCompleteEmailOver", "onCompleteEmailResult(true)"}));

    // A mail in no list: caches and both hooks, nothing trashed.
    a.calls.clear();
    ASSERT_TRUE(Complete("unknown"));
    EXPECT_EQ(Ids(EmailType::Trash).size(), 3u);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"onCompleteEmailOver", "onCompleteEmailResult(false)"}));

    // The backend took it: the next query no longer lists it and the trash empties.
    ASSERT_TRUE(Query());
    EXPECT_TRUE(Ids(EmailType::Trash).empty());
    EXPECT_TRUE(Cache(999)["Emails"].empty());
    EXPECT_EQ(Sent("Req_UserEmailComplete"), 2);
}

TEST_F(AdapterMailTest, AMailWhoseCompletionFailedStaysHiddenUntilTheBackendTakesTheCompletion) {
    const std::string life = local->Backend().AddMail(user, 6, R"({"nickname":"Bo"})");
    MailAdapter& a = StartMail();
    ASSERT_TRUE(Query());
    local->ScriptNextReply("v1/completeUserEmail", {.Code = 2010});
    ASSERT_TRUE(Complete(life));
    EXPECT_EQ(a.calls.back(), "onCompleteEmailResult(false)");
    EXPECT_EQ(Ids(EmailType::Trash), (std::vector<std::string>{life}));

    // The backend still lists it: hidden, completed again (refused once more here).
    local->ScriptNextReply("v1/completeUserEmail", {.Code = 2010});
    ASSERT_TRUE(Query());
    EXPECT_TRUE(Ids(EmailType::TeamGiveLife).empty());
    EXPECT_EQ(Sent("Req_UserEmailComplete"), 2);
    EXPECT_EQ(Ids(EmailType::Trash), (std::vector<std::string>{life})) << "still not taken";

    // Still listed: still hidden, so it cannot be claimed twice; this completion is taken.
    ASSERT_TRUE(Query());
    EXPECT_TRUE(Ids(EmailType::TeamGiveLife).empty());
    EXPECT_EQ(Sent("Req_UserEmailComplete"), 3);
    ASSERT_TRUE(Query());
    EXPECT_TRUE(Ids(EmailType::TeamGiveLife).empty());
    EXPECT_TRUE(Ids(EmailType::Trash).empty());
    EXPECT_EQ(Sent("Req_UserEmailComplete"), 3);
}

class AdapterClockTest : public AdapterFixture {
protected:
    static constexpr std::int64_t ServerMs = 1736337600000;
    engine::DateTime ServerNow() const { return QuillmarkBase::ServerTimeToDateTime(ServerMs); }
    // The check's answer as the callback and the task tell it.
    bool Check(RecordingAdapter& a) {
        std::optional<bool> told;
        a.ValidateTime(false, [&](bool valid) { told = valid; });
        EXPECT_TRUE(Settle());
        EXPECT_TRUE(told.has_value());
        return told.value_or(false);
    }
    int Queries() const { return capture.Count(engine::LogLevel::Info, "### Req_QueryServerTime Serialize"); }

    engine::LogCapture capture;
};

TEST_F(AdapterClockTest, TheDeviceClockMayDifferFromTheBackendsByLessThanFiveMinutes) {
    RecordingAdapter& a = StartAndInit();
    struct Case {
        double offsetSeconds;
        bool valid;
    };
    for (Case c : {Case{0, true}, Case{299, true}, Case{299.9, true}, Case{300, false}, Case{-300, true},
                   Case{-300.5, false}, Case{3600, false}}) {
        a.utcNow = ServerNow().AddSeconds(c.offsetSeconds);
        EXPECT_EQ(Check(a), c.valid) << c.offsetSeconds;
    }
    EXPECT_EQ(Queries(), 7);
    EXPECT_FALSE(a.GetServerTime().has_value()) << "the check stores no clock";

    local->ScriptNextReply("v1/queryServerTime", {.Code = 2010});
    a.utcNow = ServerNow();
    EXPECT_FALSE(Check(a)) << "an unanswered check fails";

    a.timeValid = false;
    a.utcNow = ServerNow().AddSeconds(86400);
    EXPECT_TRUE(Check(a));
    EXPECT_EQ(Queries(), 8) << "switched off: no request";
}

TEST_F(AdapterClockTest, TheServerClockIsSetOnlyByAnAcceptedQueryAndRunsOnFromThere) {
    RecordingAdapter& a = StartAndInit();
    local->ScriptNextReply("v1/queryServerTime", {.Code = 2010});
    a.QueryServerTime(false);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(a.GetServerTime().has_value()) << "a failed query is no clock";

    a.QueryServerTime(false);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(a.GetServerTime().has_value());
    const double ahead = (*a.GetServerTime() - ServerNow()).TotalSeconds();
    EXPECT_GE(ahead, 0);
    EXPECT_LT(ahead, 10);

    // A later failure keeps the clock of the accepted reply.
    local->ScriptNextReply("v1/queryServerTime", {.Code = 2010});
    a.QueryServerTime(false);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(a.GetServerTime().has_value());
    EXPECT_GE((*a.GetServerTime() - ServerNow()).TotalSeconds(), ahead);
}

}  // namespace
}  // namespace adaptertest
