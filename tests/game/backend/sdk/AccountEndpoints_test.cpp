// The account, launch and save operations: their checks, their bodies, their exchanges with the
// local backend, and the launch reply's reading of cases no sound server sends.
#include <gtest/gtest.h>

#include "engine/crypto/Md5.h"
#include "engine/json/Json.h"
#include "game/backend/sdk/request/AccountRequests.h"
#include "game/backend/sdk/response/AccountResponses.h"
#include "tests/game/backend/sdk/EndpointTestKit.h"

namespace {

using Quillmark::QuillmarkSdk;
using Quillmark::Text;
using Quillmark::entry::LaunchParams;
using namespace Quillmark::response;
using namespace Quillmark::request;
using sdktest::Bytes;
using sdktest::Describe;
using sdktest::Reply;

// Every refused call: its message in the SDK log, a result complete before the call returns,
// no record, nothing sent.
TEST(AccountChecksTest, MissingArgumentsAreRefusedWithTheirMessageAndNothingIsSent) {
    // The SDK is reached through static calls, so its state outlives a test; it is reset here and
    // again at the end.
    QuillmarkSdk::ResetForTests();
    testkit::TestApp app;
    sdktest::LoopbackHandler handler;
    // The configuration points at the handler's port, so a request that slipped past a check would
    // show up in SeenRequests.
    QuillmarkSdk::Init(sdktest::LoopbackConfig(handler.Port()));
    LaunchParams params;
    struct Case {
        std::vector<std::string> messages;
        std::function<bool()> call;  // true: complete at once with no record
    };
    // A refusal is a normal completion: the task is done when the call returns, Failed() is false
    // and there is no record. An operation that breaks while building its body reports Failed()
    // instead.
    auto refused = [](const auto& task) { return task->IsDone() && !task->Failed() && !task->HasRecord(); };
    // none is a text with no value, empty one that is present with length 0. The checks must turn
    // down both, so the cases mix them.
    const Text none, empty = std::string(), id = std::string("u1");
    // The calls are kept as lambdas and run in the loop below, so that their log lines fall inside
    // that case's capture. They hold the texts above by reference.
    const Case cases[] = {
        {{"### UserSaveData userId, userData could not to be null or empty string"},
         [&] { return refused(QuillmarkSdk::UserSaveData(empty, std::string("{}"))); }},
        {{"### UserSaveData userId, userData could not to be null or empty string"},
         [&] { return refused(QuillmarkSdk::UserSaveData(id, none)); }},
        {{"### UserOverrideData userId, userData could not to be null or empty string"},
         [&] { return refused(QuillmarkSdk::UserOverrideData(id, empty)); }},
        {{"### UserBind userId ,uidCategory or uid could not to be null or empty string"},
         [&] { return refused(QuillmarkSdk::UserUidBind(id, std::string("facebook"), empty)); }},
        {{"### UserBind userId ,uidCategory or uid could not to be null or empty string"},
         [&] { return refused(QuillmarkSdk::UserUidBind(id, none, std::string("fb"))); }},
        {{"### UserUidLogin device could not to be null or empty string"},
         [&] { return refused(QuillmarkSdk::UserUidLogin(empty, std::string("deviceId"))); }},
        {{"### UserLogin userId could not to be null or empty string"},
         [&] { return refused(QuillmarkSdk::UserLogin(none)); }},
        {{"### QueryUserData userId could not to be null or empty string"},
         [&] { return refused(QuillmarkSdk::QueryUserData(empty)); }},
        {{"### DeleteUser userId could not to be null or empty string"},
         [&] { return refused(QuillmarkSdk::DeleteUser(empty)); }},
        // The user id is checked first, then the parameters.
        {{"### launch userId could not to be null or empty string"},
         [&] { return refused(QuillmarkSdk::Launch(empty, nullptr)); }},
        {{"### launchParams could not to be null"}, [&] { return refused(QuillmarkSdk::Launch(id, nullptr)); }},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the lines of one call apart from those of the next.
        engine::LogCapture capture;
        EXPECT_TRUE(c.call()) << c.messages[0];
        std::vector<std::string> lines;
        for (const auto& line : capture.Lines()) lines.push_back(line.text);
        // The whole list is compared, so a second message fails the case as well as a missing one.
        // Launch with an empty id and null parameters must therefore log the user id line alone.
        EXPECT_EQ(lines, c.messages);
    }
    // The app runs on before the handler is asked, so that a request queued by a call, and not
    // sent at once, would have had a chance to arrive.
    app.Step(5);
    EXPECT_TRUE(handler.SeenRequests().empty());
    QuillmarkSdk::ResetForTests();
}

// Request bodies mix the request's own fields with values from the SDK configuration. This fixture
// sets that configuration to known values, so the expected bodies can be written out in full.
class AccountBodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        QuillmarkSdk::ResetForTests();
        QuillmarkSdk::SetLogStatus(false);
        // No handler is started for this fixture: its tests read bodies directly or expect an
        // operation to end before any exchange.
        config_ = sdktest::LoopbackConfig(1);
        // Given in small letters on purpose: the login and registration bodies must carry it as
        // "DE".
        config_->country = "de";
        config_->origin = "default";
        config_->campaign = "campaign_1";
        config_->language = "EN";
        // The fixture keeps its pointer to the object handed to Init. The test of an absent text
        // changes that object afterwards and needs the SDK to see the change.
        QuillmarkSdk::Init(config_);
    }
    void TearDown() override { QuillmarkSdk::ResetForTests(); }
    std::shared_ptr<Quillmark::SdkConfig> config_;
};

// Describe turns the written bytes into text: "s:" marks a string, "i32:" an integer, and square
// brackets enclose an array. Comparing that text checks order, type and value together.
TEST_F(AccountBodyTest, BodiesCarryTheirValuesInTheProtocolsOrder) {
    Req_UserUidLogin login;
    login.uid = "dev-1";
    // An empty category is still written, as the bare "s:" that ends the expected login body. The
    // registration body is the same without the uid and the category.
    login.uidCategory = "";
    Req_UserUidBind bind;
    bind.userId = "u1";
    bind.uidCategory = "facebook";
    bind.uid = "fb-7";
    Req_UserSaveData save;
    save.userId = "u1";
    // The save data travels as one string, not as nested values, so its braces and quotes appear
    // unchanged behind "s:".
    save.data = R"({"userData":{}})";
    Req_UserLogin userLogin;
    userLogin.userId = "u1";
    Req_Launch one;
    // With one key and no categories, the two lists after the keys are still written, as "[] []".
    // Without keys the body stops after a single empty array, so noKeys loses its categories 1 and
    // 2.
    one.userId = "u1";
    one.launchParams.keyList = {4};
    Req_Launch noKeys;
    noKeys.userId = "u1";
    noKeys.launchParams.topCategoryList = {1, 2};  // not written without keys
    Req_Launch full;
    full.userId = "u1";
    // The three lists are the keys, the top categories and number-text pairs. Each pair becomes an
    // array of its own: {3, "d3"} is written as [i32:3 s:d3].
    full.launchParams = {{2, 7}, {1, 5}, {{1, "d1"}, {3, "d3"}}};
    Req_UserDelete remove;
    remove.userId = "u1";
    Req_UserRegister registration;

    // The table points at the requests above through their common base, so they must stay alive
    // until the loop has serialized them.
    const std::pair<const Quillmark::config::ICustomSerialize*, std::string> cases[] = {
        {&login, "s:Marrowfield s:DE i32:2 i32:1 s:1.2 s:dev-1 s:A s:default s:campaign_1 s:"},
        {&registration, "s:Marrowfield s:DE i32:2 i32:1 s:1.2 s:A s:default s:campaign_1"},
        {&userLogin, "s:Marrowfield s:u1 s:1.2 i32:2"},
        {&save, R"(s:Marrowfield s:u1 s:{"userData":{}} i32:2)"},
        {&bind, "s:Marrowfield s:u1 s:facebook s:fb-7 s:1.2 i32:2 i32:1"},
        {&remove, "s:Marrowfield s:u1 i32:2"},
        {&one, "s:Marrowfield s:u1 s:EN i32:2 i32:1 [i32:4] [] []"},
        {&noKeys, "s:Marrowfield s:u1 s:EN i32:2 i32:1 []"},
        {&full, "s:Marrowfield s:u1 s:EN i32:2 i32:1 [i32:2 i32:7] [i32:1 i32:5] [[i32:1 s:d1] [i32:3 s:d3]]"},
    };
    for (const auto& [request, expected] : cases) EXPECT_EQ(Describe(sdktest::Body(*request)), expected);
}

TEST_F(AccountBodyTest, AnAbsentConfiguredTextFailsTheOperationWithAnError) {
    // Both arguments of the login are valid, so the failure can only come from the configuration.
    // It is reported through Failed(), unlike a refused argument, and again before the call
    // returns.
    config_->userCategory.reset();
    auto task = QuillmarkSdk::UserUidLogin(std::string("dev-1"), std::string("deviceId"));
    ASSERT_TRUE(task->IsDone());
    EXPECT_TRUE(task->Failed());
}

// These tests run whole exchanges with the local backend. The fixture's Await gives the record of
// a finished operation, and DeviceUser the user id that belongs to a device.
class AccountExchangeTest : public ::testing::Test, protected sdktest::LocalBackendFixture {};

// One user goes through the whole sequence, and the steps build on each other: the query reads
// what the save stored, the override replaces it, and the deletion comes last because the id is
// unknown afterwards.
TEST_F(AccountExchangeTest, AUserRegistersLogsInSavesOverridesBindsAndIsDeleted) {
    auto registered = Await(QuillmarkSdk::UserUidRegister());
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->code, 200);
    ASSERT_TRUE(registered->serverUserInfo);
    EXPECT_EQ(registered->serverUserInfo->userId->size(), 32u);

    const std::string id = DeviceUser("dev-1");
    ASSERT_FALSE(id.empty());
    // A second login from the same device must find the existing user, not create another.
    EXPECT_EQ(DeviceUser("dev-1"), id);
    // An empty category is not refused.
    auto uncategorised = Await(QuillmarkSdk::UserUidLogin(std::string("dev-9"), std::string()));
    ASSERT_TRUE(uncategorised);
    EXPECT_EQ(uncategorised->code, 200);

    auto login = Await(QuillmarkSdk::UserLogin(id));
    ASSERT_TRUE(login && login->serverUserInfo);
    EXPECT_EQ(login->code, 200);
    EXPECT_EQ(login->serverUserInfo->userId, id);
    // A new user's data is present but empty, which differs from an absent text.
    EXPECT_EQ(login->serverUserInfo->data, "");

    // The server answers a save with 200 and no user; the record reads the user only on 100.
    const std::string saved = R"({"userData":{"CurLevel":7,"Name":"Ann \"A\" \\ \u00e9"}})";
    auto save = Await(QuillmarkSdk::UserSaveData(id, saved));
    ASSERT_TRUE(save);
    EXPECT_EQ(save->code, 200);
    EXPECT_FALSE(save->serverUserInfo);

    auto query = Await(QuillmarkSdk::QueryUserData(id));
    ASSERT_TRUE(query && query->serverUserInfo && query->serverUserInfo->data);
    // The values are compared after parsing, so the test does not depend on how the server lays
    // out the stored JSON.
    engine::Json data = engine::JsonParse(*query->serverUserInfo->data).Value;
    EXPECT_EQ(data["userData"]["CurLevel"], 7);
    EXPECT_EQ(data["userData"]["Name"], "Ann \"A\" \\ \u00e9");

    auto override = Await(QuillmarkSdk::UserOverrideData(id, std::string(R"({"userData":{"CurLevel":3}})")));
    ASSERT_TRUE(override && override->serverUserInfo);
    // An override answers with 100 and the user, where the save above answered with 200 and none.
    EXPECT_EQ(override->code, 100);
    EXPECT_EQ(override->serverUserInfo->userId, id);
    // The whole userData object is compared. CurLevel 3 must stand alone, without the Name saved
    // earlier, so an override replaces the data and does not merge into it.
    EXPECT_EQ(engine::JsonParse(*override->serverUserInfo->data).Value["userData"],
              (engine::Json{{"CurLevel", 3}}));

    // Bound under "facebook" (not the other way round): a login by that account finds the user.
    auto bind = Await(QuillmarkSdk::UserUidBind(id, std::string("facebook"), std::string("fb-7")));
    ASSERT_TRUE(bind && bind->serverUserInfo);
    EXPECT_EQ(bind->code, 100);
    // The login takes the uid first and the category second, the reverse of the bind. Both are
    // plain texts, so the compiler would not notice a swap.
    auto social = Await(QuillmarkSdk::UserUidLogin(std::string("fb-7"), std::string("facebook")));
    ASSERT_TRUE(social && social->serverUserInfo);
    EXPECT_EQ(social->serverUserInfo->userId, id);

    auto removed = Await(QuillmarkSdk::DeleteUser(id));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->code, 200);
    // Logging in as a deleted user still yields a record: the refusal is in its code, and the user
    // is absent.
    auto gone = Await(QuillmarkSdk::UserLogin(id));
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->code, server::kUnknownId);
    EXPECT_FALSE(gone->serverUserInfo);
}

TEST_F(AccountExchangeTest, ALaunchReadsEverySectionItAsksFor) {
    server::Backend& backend = local.Backend();
    // One strategy has two information texts and the other none, so the reply covers both a filled
    // and an empty inner list.
    backend.AddStrategy({.Id = "s1", .CycleIndex = 2, .InfoList = {R"({"_id":"w1"})", R"({"_id":"w2"})"}});
    backend.AddStrategy({.Id = "s2", .InfoList = {}});
    // A second user in the same country gives the ranking two entries: level 40 here against level
    // 12 for the user who launches.
    const std::string other = backend.AddUser({.Uid = "dev-2", .Country = "DE", .Record = {{"CurLevel", 40}}});
    const std::string id = DeviceUser("dev-1");
    ASSERT_FALSE(id.empty());
    backend.AddMail(id, 1, R"({"coins":5})");
    backend.AdvanceTime(1000);  // mails are listed oldest first
    backend.AddMail(id, 6, R"({"nickname":"Ann"})");
    const std::string saved = R"({"userData":{"CurLevel":12}})";
    Await(QuillmarkSdk::UserSaveData(id, saved));
    Await(QuillmarkSdk::UserSaveData(other, std::string(R"({"userData":{"CurLevel":40}})")));

    // All eight sections are requested, with top categories 1, 2 and 4. Launch takes the
    // parameters by pointer, and null is refused, so they are a local that lives through the wait.
    LaunchParams params{{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 4}, {}};
    auto launch = Await(QuillmarkSdk::Launch(id, &params));
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->code, 200);
    // The backend's clock starts at kWednesdayNoon and was moved on by 1000 between the two mails.
    // The server time and the second mail's createTime must both show that step.
    EXPECT_EQ(launch->serverTime, kWednesdayNoon + 1000);

    ASSERT_TRUE(launch->userEmailsList);
    ASSERT_EQ(launch->userEmailsList->size(), 2u);
    EXPECT_EQ((*launch->userEmailsList)[1].category, 6);
    EXPECT_EQ((*launch->userEmailsList)[1].content, R"({"nickname":"Ann"})");
    EXPECT_EQ((*launch->userEmailsList)[1].createTime, kWednesdayNoon + 1000);

    ASSERT_TRUE(launch->userStrategyList);
    ASSERT_EQ(launch->userStrategyList->size(), 2u);
    const auto& s1 = (*launch->userStrategyList)[0];
    EXPECT_EQ(s1.id, "s1");
    EXPECT_EQ(s1.cycleIndex, 2);
    EXPECT_EQ(s1.strategyInfoList, (std::vector<Text>{R"({"_id":"w1"})", R"({"_id":"w2"})"}));
    EXPECT_TRUE((*launch->userStrategyList)[1].strategyInfoList.empty());

    // The requested categories come back in two dictionaries: 1 and 2 in the first, 4 in the team
    // one.
    ASSERT_TRUE(launch->topInfoDictionary && launch->teamTopInfoDictionary);
    EXPECT_EQ(launch->refreshSecond, 300);
    const auto& global = launch->topInfoDictionary->at(1);
    ASSERT_EQ(global.size(), 2u);
    // Level 40 ranks before level 12, so the other user comes first. Players in the ranking are
    // named by the MD5 of their user id, not by the id itself.
    EXPECT_EQ(global[0].encryptUserId, engine::Md5Hex(other));
    EXPECT_EQ(engine::JsonParse(*global[1].topData).Value["CurLevel"], 12);
    EXPECT_EQ(launch->topInfoDictionary->count(2), 1u);
    // Category 4 must be there as a key although it has no entries; at() would throw if it were
    // missing.
    EXPECT_TRUE(launch->teamTopInfoDictionary->at(4).empty());

    ASSERT_TRUE(launch->serverUserInfo);
    EXPECT_EQ(launch->serverUserInfo->userId, id);
    EXPECT_EQ(launch->serverUserInfo->data, saved);
    // A user without a team gets an empty team id. A nil id in the reply reads as absent instead,
    // as the hand-built replies below show.
    EXPECT_EQ(launch->userTeamId, "");
    // The local backend offers no configuration values and no senior groups.
    EXPECT_FALSE(launch->configInfoList);
    EXPECT_FALSE(launch->seniorGroupInfoList);

    // Without keys only an empty array follows the channel, and the reply holds no section.
    LaunchParams nothing;
    auto bare = Await(QuillmarkSdk::Launch(id, &nothing));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->code, 200);
    EXPECT_FALSE(bare->userEmailsList);
    EXPECT_FALSE(bare->serverUserInfo);
}

// Code 100 carries the user only for the save, override and bind records.
TEST(AccountReplyTest, TheUserRecordIsReadOnlyForTheRecordsSuccessCode) {
    // The replies differ in their code alone, each being [code, ["u1", "{}"]]. Whether the user is
    // read therefore depends only on the code and the record type.
    auto userReply = [](std::int32_t code) {
        return Reply([code](auto& w) {
            w.WriteArrayHeader(2);
            w.WriteInt(code);
            w.WriteArrayHeader(2);
            w.WriteString("u1");
            w.WriteString("{}");
        });
    };
    Res_UserSaveData save200, save100;
    Res_UserOverrideData override100;
    Res_UserUidBind bind200;
    Res_UserLogin login100, login200;
    // Reading succeeds even where the record leaves the user out, so an unread user is not an
    // error.
    ASSERT_TRUE(sdktest::ReadReply(userReply(200), save200));
    ASSERT_TRUE(sdktest::ReadReply(userReply(100), save100));
    ASSERT_TRUE(sdktest::ReadReply(userReply(100), override100));
    ASSERT_TRUE(sdktest::ReadReply(userReply(200), bind200));
    ASSERT_TRUE(sdktest::ReadReply(userReply(100), login100));
    ASSERT_TRUE(sdktest::ReadReply(userReply(200), login200));
    EXPECT_FALSE(save200.serverUserInfo);
    ASSERT_TRUE(save100.serverUserInfo);
    EXPECT_EQ(save100.serverUserInfo->userId, "u1");
    EXPECT_TRUE(override100.serverUserInfo);
    EXPECT_FALSE(bind200.serverUserInfo);
    // Login works the other way round from save, override and bind: it reads the user on 200 and
    // leaves it out on 100, though the code itself is kept.
    EXPECT_FALSE(login100.serverUserInfo);
    EXPECT_EQ(login100.code, 100);
    EXPECT_TRUE(login200.serverUserInfo);
}

// Launch replies built by hand: the sections' edge cases.
TEST(LaunchReplyTest, SectionsReadAsTheProtocolSays) {
    // Writes one mail as an array of five values. The last one, 5, is what the check below finds
    // as createTime.
    auto mail = [](engine::MsgPackWriter& w, const char* id) {
        w.WriteArrayHeader(5);
        w.WriteString(id);
        w.WriteInt(1);
        w.WriteString("{}");
        w.WriteInt(0);
        w.WriteInt(5);
    };
    // Wraps the sections in a successful reply, [200, {key: section}]. The map header goes out
    // before its content, so the count passed in must equal the number of key-value pairs the body
    // writes.
    auto launch = [](std::uint32_t sections, const std::function<void(engine::MsgPackWriter&)>& body) {
        return Reply([&](engine::MsgPackWriter& w) {
            w.WriteArrayHeader(2);
            w.WriteInt(200);
            w.WriteMapHeader(sections);
            body(w);
        });
    };
    struct Case {
        const char* name;
        Bytes reply;
        std::function<void(const Res_Launch&)> check;
    };
    const Case cases[] = {
        {"a nil mail is skipped",
         launch(1, [&](auto& w) {
             // Section 3 announces three mails and the middle one is nil. The list ends with two,
             // and m3 at index 1 shows that reading went on after the gap.
             w.WriteInt(3);
             w.WriteArrayHeader(3);
             mail(w, "m1");
             w.WriteNil();
             mail(w, "m3");
         }),
         [](const Res_Launch& r) {
             ASSERT_TRUE(r.userEmailsList);
             ASSERT_EQ(r.userEmailsList->size(), 2u);
             EXPECT_EQ((*r.userEmailsList)[1].id, "m3");
             EXPECT_EQ((*r.userEmailsList)[1].createTime, 5);
         }},
        {"only an unknown key",
         launch(1, [](auto& w) {
             // The unknown key 9 holds nested values, {"k": [nil, []]}. The reader has to step
             // over all of it, not just one value, and leave the record's fields at their
             // defaults.
             w.WriteInt(9);
             w.WriteMapHeader(1);
             w.WriteString("k");
             w.WriteArrayHeader(2);
             w.WriteNil();
             w.WriteArrayHeader(0);
         }),
         [](const Res_Launch& r) {
             EXPECT_EQ(r.code, 200);
             EXPECT_EQ(r.serverTime, 0);
             EXPECT_FALSE(r.userEmailsList || r.topInfoDictionary || r.teamTopInfoDictionary || r.userStrategyList ||
                          r.serverUserInfo || r.userTeamId || r.configInfoList || r.seniorGroupInfoList);
         }},
        {"a strategy without information",
         launch(1, [](auto& w) {
             w.WriteInt(4);
             w.WriteArrayHeader(1);
             w.WriteArrayHeader(7);
             w.WriteString("s1");
             // Five numbers, 0 to 4, follow the id. baseEndTime is the last of them and so reads
             // as 4; a field read out of order would give another number.
             for (int i = 0; i < 5; ++i) w.WriteInt(i);
             w.WriteArrayHeader(0);
         }),
         [](const Res_Launch& r) {
             ASSERT_TRUE(r.userStrategyList);
             ASSERT_EQ(r.userStrategyList->size(), 1u);
             EXPECT_EQ((*r.userStrategyList)[0].baseEndTime, 4);
             EXPECT_TRUE((*r.userStrategyList)[0].strategyInfoList.empty());
         }},
        {"lists counting 0 stay absent",
         launch(4, [](auto& w) {
             // An empty array for these four sections leaves the list absent, so code that uses
             // the record must test for the list before reading it.
             for (int key : {3, 4, 7, 8}) {
                 w.WriteInt(key);
                 w.WriteArrayHeader(0);
             }
         }),
         [](const Res_Launch& r) {
             EXPECT_FALSE(r.userEmailsList || r.userStrategyList || r.configInfoList || r.seniorGroupInfoList);
         }},
        {"a repeated section replaces, a repeated empty list keeps the earlier",
         launch(5, [&](auto& w) {
             // Five pairs are written, with keys 1, 3, 1, 3 and 7. The server time goes from 10 to
             // 20, while the second, empty mail list leaves m1 in place. Section 7 at the end
             // shows that reading stays in step.
             w.WriteInt(1);
             w.WriteInt(10);
             w.WriteInt(3);
             w.WriteArrayHeader(1);
             mail(w, "m1");
             w.WriteInt(1);
             w.WriteInt(20);
             w.WriteInt(3);
             w.WriteArrayHeader(0);
             w.WriteInt(7);
             w.WriteArrayHeader(1);
             w.WriteArrayHeader(4);
             w.WriteInt(3);
             w.WriteBool(true);
             w.WriteString("d");
             w.WriteString("v");
         }),
         [](const Res_Launch& r) {
             EXPECT_EQ(r.serverTime, 20);
             ASSERT_TRUE(r.userEmailsList);
             EXPECT_EQ((*r.userEmailsList)[0].id, "m1");
             ASSERT_TRUE(r.configInfoList);
             EXPECT_TRUE((*r.configInfoList)[0].isUpdate);
             EXPECT_EQ((*r.configInfoList)[0].value, "v");
         }},
        {"the user, team and senior sections",
         launch(3, [](auto& w) {
             w.WriteInt(5);
             w.WriteArrayHeader(2);
             w.WriteString("u1");
             w.WriteString(R"({"userData":{"Name":"Ann"}})");
             w.WriteInt(6);
             // The team id comes inside an array of one element, here nil.
             w.WriteArrayHeader(1);
             w.WriteNil();
             w.WriteInt(8);
             w.WriteArrayHeader(1);
             // A senior group is an array of six values; the last, 30, is its
             // calculateTimeInSecond.
             w.WriteArrayHeader(6);
             w.WriteInt(1);
             w.WriteString("1.0");
             w.WriteString("c");
             w.WriteInt(1);
             w.WriteInt(60);
             w.WriteInt(30);
         }),
         [](const Res_Launch& r) {
             ASSERT_TRUE(r.serverUserInfo);
             EXPECT_EQ(r.serverUserInfo->data, R"({"userData":{"Name":"Ann"}})");
             EXPECT_FALSE(r.userTeamId);  // a nil team id is absent, not empty
             ASSERT_TRUE(r.seniorGroupInfoList);
             EXPECT_EQ((*r.seniorGroupInfoList)[0].calculateTimeInSecond, 30);
         }},
        {"another code reads no section",
         Reply([](auto& w) {
             // Built without the helper, which writes 200. The map announces one entry but none
             // follows, so a reader that went on into the sections would run out of bytes.
             w.WriteArrayHeader(2);
             w.WriteInt(2003);
             w.WriteMapHeader(1);
         }),
         [](const Res_Launch& r) {
             EXPECT_EQ(r.code, 2003);
             EXPECT_FALSE(r.topInfoDictionary);
         }},
    };
    // The log switch is shared by the whole SDK, so it is turned back on after the loop.
    QuillmarkSdk::SetLogStatus(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case, since the checks for absent sections would be misled by
        // values left from the case before.
        Res_Launch record;
        ASSERT_TRUE(sdktest::ReadReply(c.reply, record));
        // An ASSERT that fails inside a check returns from that lambda only, so the remaining
        // cases still run; the trace above names the case that failed.
        c.check(record);
    }
    QuillmarkSdk::SetLogStatus(true);
}

}  // namespace
