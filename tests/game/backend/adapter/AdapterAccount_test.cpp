// The adapter's account side against the local backend: device and user-id logins, binding, the
// strategy map and the cloud save.
#include <limits>

#include "engine/json/Json.h"
#include "game/backend/sdk/response/AccountResponses.h"
#include "tests/game/backend/adapter/AdapterTestKit.h"
#include "tests/game/backend/sdk/SdkTestRecords.h"
#include "tests/testkit/CommaLocale.h"

namespace adaptertest {
namespace {

using game::FloatDataField;
using game::IntDataField;
using game::StringDataField;
using LoginType = Define::LoginType;
using Quillmark::QuillmarkSdk;

// Checks the adapter from three sides: the hooks it calls, the requests the client logs, and what
// the server holds afterwards.
class AdapterLoginTest : public AdapterFixture {
protected:
    // Counts the client's log lines for serialized requests, so a request counts even when its
    // reply is refused or dropped. The count runs from the start of the test or the last Clear of
    // the capture.
    int Requests(const std::string& record) const {
        return capture.Count(engine::LogLevel::Info, "### " + record + " Serialize");
    }
    // The saved members of the user's record on the server.
    engine::Json SavedMembers(const std::string& userId) {
        // Asks the server directly, past the adapter, so the answer doesn't depend on what the
        // adapter keeps. This is a login request of its own: count user-id logins before calling
        // it.
        auto login = QuillmarkSdk::UserLogin(userId);
        EXPECT_TRUE(StepUntil([&] { return login->IsDone(); }));
        // A failed login, data that does not parse and a record without userData all end as a null
        // value, so a comparison with expected members fails instead of the helper.
        if (!login->Record() || !login->Record()->serverUserInfo) return {};
        engine::JsonParseResult parsed = engine::JsonParse(login->Record()->serverUserInfo->data.value_or(""));
        return parsed.Ok() ? parsed.Value.value("userData", engine::Json()) : engine::Json();
    }

    engine::LogCapture capture;
};

// Both saves start before any frame has run, so both find no user id. The second must wait for the
// login the first one began; a login each would show as a count of 2.
TEST_F(AdapterLoginTest, OnAFreshInstallTwoOperationsShareOneDeviceLogin) {
    RecordingAdapter& a = StartAndInit();
    a.SaveData({IntDataField("CurLevel", 4)});
    a.SaveDataWithCallback({StringDataField("Name", "Ann")});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Requests("Req_UserUidLogin"), 1);
    // The login is shared but the saves are not merged: each operation sends its own request.
    EXPECT_EQ(Requests("Req_UserSaveData"), 2);
    ASSERT_TRUE(a.HasLogin());
    EXPECT_EQ(a.Count("onLoginOver(true)"), 1);
    EXPECT_EQ(a.calls.back(), "onSaveDataOver(Name,true)");
    // Both members are present, so the second save added to the record and did not replace it.
    engine::Json saved = SavedMembers(a.UserId());
    EXPECT_EQ(saved["CurLevel"], 4);
    EXPECT_EQ(saved["Name"], "Ann");
    EXPECT_TRUE(a.Logged("L:没有userId，先进行登录"));
    // The id alone logs in: only developer builds log it, and then shortened.
#ifdef TRAYFALL_DEV
    EXPECT_TRUE(a.Logged("L:获取到用户ID，UserId:" + a.UserId().substr(0, 4) + "****"));
#endif
    // Neither id may appear whole in any line, whichever operation logged it.
    for (const std::string& line : a.logs) {
        EXPECT_EQ(line.find(a.UserId()), std::string::npos) << line;
        EXPECT_EQ(line.find(a.deviceId), std::string::npos) << line;
    }
}

TEST_F(AdapterLoginTest, AUserIdLoginNeedsAStoredIdAndSendsIt) {
    RecordingAdapter& a = StartAndInit();
    a.Login(LoginType::UserId, false);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(a.Logged("L:没有用户ID无法登录"));
    // The bare word matches the line of any record, so this proves that no request at all went
    // out.
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, "Serialize"), 0);
    // The hook still runs with false, so a caller waiting for the login is not left hanging.
    EXPECT_EQ(a.calls, (std::vector<std::string>{"onLoginOver(false)"}));

    // The saved data comes back in the next login's data.
    const std::string id = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"CurLevel", 9}}});
    a.SetUserId(id);
    a.SaveData({IntDataField("Star", 30), game::FloatDataField("InfinityLife", 1.5f)});
    ASSERT_TRUE(Settle());
    // Drops the calls the save made, so the exact list below holds the login's alone.
    a.calls.clear();
    a.Login(LoginType::UserId, false);
    ASSERT_TRUE(Settle());
    // Exactly one also shows that the save before it used the stored id without logging in.
    EXPECT_EQ(Requests("Req_UserLogin"), 1);
    // The data is handed over before the login is reported, so a handler of onLoginOver can rely
    // on it.
    EXPECT_EQ(a.calls, (std::vector<std::string>{"onSync(UserId)", "onLoginOver(true)"}));
    ASSERT_EQ(a.synced.size(), 1u);
    // The 9 comes from the record the user was created with, the 30 and 1.5 from the save: saving
    // some fields leaves the others alone.
    EXPECT_EQ(a.synced[0].userData.CurLevel, 9);
    EXPECT_EQ(a.synced[0].userData.Star, 30);
    EXPECT_EQ(a.synced[0].userData.InfinityLife, 1.5f);
    EXPECT_EQ(a.UserId(), id);
}

TEST_F(AdapterLoginTest, AcceptedCodesDifferByLogin) {
    RecordingAdapter& a = StartAndInit();
    // A device login answered 100 fails: only 200 is accepted for it.
    local->ScriptNextReply("v1/userUidLogin", {.Code = 100});
    a.Login(LoginType::Device, false);
    ASSERT_TRUE(Settle());
    // The refused login is reported once and stores no id, as the next check confirms.
    EXPECT_EQ(a.calls, (std::vector<std::string>{"onLoginOver(false)"}));
    EXPECT_FALSE(a.HasLogin());
    EXPECT_TRUE(a.Logged("E:执行QuillmarkSdk.UserUidLogin返回错误码:100"));

    // A user-id login answered 100 succeeds without user data: the id stays, nothing is synced.
    a.SetUserId("u-kept");
    a.calls.clear();
    local->ScriptNextReply("v2/userLogin", {.Code = 100});
    a.Login(LoginType::UserId, false);
    ASSERT_TRUE(Settle());
    // There is no onSync in the list: success here means only that the stored id stays valid.
    EXPECT_EQ(a.calls, (std::vector<std::string>{"onLoginOver(true)"}));
    EXPECT_EQ(a.UserId(), "u-kept");

    // Any other code fails and keeps the id; a dropped reply fails without an error line.
    a.calls.clear();
    local->ScriptNextReply("v2/userLogin", {.Code = 2010});
    a.Login(LoginType::UserId, false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(a.calls, (std::vector<std::string>{"onLoginOver(false)"}));
    EXPECT_TRUE(a.Logged("E:执行QuillmarkSdk.UserLogin返回错误码:2010"));
    EXPECT_TRUE(capture.Contains("backend: QuillmarkSdk.UserLogin was refused with code 2010"))
        << "a refusal is a warning also with the adapter's log switched off";
    local->ScriptNextReply("v2/userLogin", {.Drop = true});
    // Cleared so that the line looked for next can only come from the dropped reply.
    a.logs.clear();
    a.Login(LoginType::UserId, false);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(a.Logged("L:登录结果为null"));
    EXPECT_EQ(a.UserId(), "u-kept");
}

TEST_F(AdapterLoginTest, AStoredUserTheBackendDoesNotKnowIsDroppedForTheDevicesAccountOncePerRun) {
    RecordingAdapter& a = StartAndInit();
    // A save under an id the backend lost: the device logs in and the save goes again under the
    // account it gets.
    a.SetUserId("u-lost");
    a.SaveDataWithCallback({IntDataField("CurLevel", 4)});
    ASSERT_TRUE(Settle());
    // The caller sees one save result, and it is true: the refusal of the first attempt is not
    // passed to the hook, only the outcome of the second.
    EXPECT_EQ(a.calls, (std::vector<std::string>{"excuteCoroutine", "onLoginOver(true)", "onSaveDataOver(CurLevel,true)"}));
    const std::string id = a.UserId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Requests("Req_UserUidLogin"), 1);
    // One save under the lost id and one under the new account.
    EXPECT_EQ(Requests("Req_UserSaveData"), 2);
    // Compared whole, so the new account holds the resent field and nothing else.
    EXPECT_EQ(SavedMembers(id), (engine::Json{{"CurLevel", 4}}));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "named a user the backend does not know"), 1);

    // Once per run: a backend that loses the user again is not asked for another account.
    a.SetUserId("u-lost-too");
    a.calls.clear();
    a.Login(LoginType::UserId, false);
    ASSERT_TRUE(Settle());
    // The fallback was used up above, so the same refusal now ends as a plain failure.
    EXPECT_EQ(a.calls, (std::vector<std::string>{"onLoginOver(false)"}));
    // The unknown id stays stored; it is replaced only when a device login brings another.
    EXPECT_EQ(a.UserId(), "u-lost-too");
    // Still the one device login from the first half of the test.
    EXPECT_EQ(Requests("Req_UserUidLogin"), 1);
}

TEST_F(AdapterLoginTest, ALoginUnderAnIdTheBackendDoesNotKnowLogsTheDeviceIn) {
    RecordingAdapter& a = StartAndInit();
    // The device already has an account with data here, so the fallback must find that one and not
    // create a new user.
    const std::string known = local->Backend().AddUser({.Uid = a.deviceId, .Country = "DE", .Record = {{"CurLevel", 12}}});
    a.SetUserId("u-lost");
    a.Login(LoginType::UserId, false);
    ASSERT_TRUE(Settle());
    // The login was asked for by user id, but the data is announced as coming from the device
    // login that actually supplied it.
    EXPECT_EQ(a.calls, (std::vector<std::string>{"onSync(Device)", "onLoginOver(true)"}));
    EXPECT_EQ(a.UserId(), known) << "the device's account on this backend";
    ASSERT_EQ(a.synced.size(), 1u);
    EXPECT_EQ(a.synced[0].userData.CurLevel, 12);
}

TEST_F(AdapterLoginTest, ASocialLoginBindsTheAccountToTheStoredUser) {
    RecordingAdapter& a = StartAndInit();
    // Set before both attempts, so the first fails for want of a stored user and not for want of
    // an account to bind.
    a.facebookId = "fb-7";
    a.Login(LoginType::Facebook, false);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(a.Logged("L:没有用户ID无法绑定"));
    // The check for a stored user comes before any sending.
    EXPECT_EQ(Requests("Req_UserUidBind"), 0);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"onLoginOver(false)"}));

    // A device login supplies the stored user that binding needs.
    a.Login(LoginType::Device, false);
    ASSERT_TRUE(Settle());
    const std::string id = a.UserId();
    a.calls.clear();
    a.Login(LoginType::Facebook, false);
    ASSERT_TRUE(Settle());
    // Binding brings no user data, so there is no onSync before the result.
    EXPECT_EQ(a.calls, (std::vector<std::string>{"onLoginOver(true)"}));
    EXPECT_EQ(a.UserId(), id);
    // The account is bound under "facebook": a login by it finds the same user.
    auto social = QuillmarkSdk::UserUidLogin(std::string("fb-7"), std::string("facebook"));
    ASSERT_TRUE(StepUntil([&] { return social->IsDone(); }));
    ASSERT_TRUE(social->Record() && social->Record()->serverUserInfo);
    // Compares the server's answer with the stored id, which shows that the binding reached the
    // server and did not just pass in the adapter.
    EXPECT_EQ(social->Record()->serverUserInfo->userId, id);

    // A login type this build does not know sends nothing and fails.
    a.calls.clear();
    // The earlier logins have left request lines, so the count of zero below needs a fresh start.
    capture.Clear();
    a.Login(static_cast<LoginType>(7), false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, "Serialize"), 0);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"onLoginOver(false)"}));
}

TEST_F(AdapterLoginTest, StrategiesMapWelfareIdsToTheFirstStrategyNamingThem) {
    server::Backend& backend = local->Backend();
    backend.AddStrategy({.Id = "s1", .InfoList = {R"({"_id":"w1"})", R"({"_id":"w2","count":3})"}});
    // Two of these entries are of no use: one is not JSON, the other has no _id. The good entry
    // after them shows that a bad one is passed over and doesn't end the list.
    backend.AddStrategy({.Id = "s2", .InfoList = {R"({"_id":"w2"})", "not json", R"({"count":1})", R"({"_id":"w3"})"}});
    RecordingAdapter& a = StartAndInit();
    std::string found;
    // The result arrives through a reference, so the string must outlive the task and is read only
    // once the task has settled.
    a._startTask(a._asyncFetchStrategyId("w2", found));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(found, "s1");
    // w2 is named by both strategies and goes to s1, which comes first.
    EXPECT_EQ(a._strategyIdDict, (std::map<std::string, std::string, std::less<>>{{"w1", "s1"}, {"w2", "s1"}, {"w3", "s2"}}));
    EXPECT_TRUE(a.Logged("E:解析策略信息失败:not json"));
    EXPECT_TRUE(a.Logged(R"(E:解析策略信息失败:{"count":1})"));

    // A refetch forgets what the strategies no longer name; a known id needs no fetch.
    backend.AddStrategy({.Id = "s1", .InfoList = {R"({"_id":"w4"})"}});
    auto runner = game::Pool<game::CoroutineRunner>::Get()->Run(a.LoadStrategy(false), false);
    ASSERT_TRUE(StepUntil([&] { return !runner->IsRunning(); }));
    // With s1 now naming only w4, w1 is gone and w2 falls to s2, the first strategy that still
    // names it. Adding to the old map would have kept w1 and left w2 at s1.
    EXPECT_EQ(a._strategyIdDict, (std::map<std::string, std::string, std::less<>>{{"w2", "s2"}, {"w3", "s2"}, {"w4", "s1"}}));
    capture.Clear();
    a._startTask(a._asyncFetchStrategyId("w3", found));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(found, "s2");
    // The id is already in the map, so the lookup is answered without a request.
    EXPECT_EQ(Requests("Req_Launch"), 0);
}

TEST_F(AdapterLoginTest, SavingSwitchedOffSendsNothingAndCallsNothing) {
    RecordingAdapter& a = StartAndInit();
    a.saving = false;
    a.SaveData({IntDataField("CurLevel", 4)});
    a.SaveDataWithCallback({IntDataField("CRScore", 1)});
    app.Step(3);
    // Not even excuteCoroutine is recorded: the switch is looked at before a frame task is handed
    // over, and no save result is reported.
    EXPECT_TRUE(a.calls.empty());
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, "Serialize"), 0);
}

TEST_F(AdapterLoginTest, EveryFieldGetsTheSaveResult) {
    RecordingAdapter& a = StartAndInit();
    const game::SaveFields fields = {IntDataField("Coin", 5), IntDataField("Star", 2), StringDataField("Name", "Ann")};
    a.SaveDataWithCallback(fields);
    ASSERT_TRUE(Settle());
    // The first save also logs the device in, which adds calls in front, so only the last three
    // are compared. There must be at least three calls for this range to be valid.
    std::vector<std::string> results(a.calls.end() - 3, a.calls.end());
    EXPECT_EQ(results, (std::vector<std::string>{"onSaveDataOver(Coin,true)", "onSaveDataOver(Star,true)",
                                                 "onSaveDataOver(Name,true)"}));
    a.calls.clear();
    local->ScriptNextReply("v2/userSaveData", {.Code = 2010});
    a.SaveDataWithCallback(fields);
    ASSERT_TRUE(Settle());
    // The user is known by now, so the list is complete without a login. The one refused request
    // gives a false for each field it carried.
    EXPECT_EQ(a.calls, (std::vector<std::string>{"excuteCoroutine", "onSaveDataOver(Coin,false)",
                                                 "onSaveDataOver(Star,false)", "onSaveDataOver(Name,false)"}));
    EXPECT_TRUE(a.Logged("E:执行QuillmarkSdk.UserSaveData返回错误码:2010"));
}

TEST(SaveBodyTest, TheBodyIsOneObjectOfTheFieldsInOrder) {
    using game::DataTimeDataField;
    // The single-digit month, day and hour show which parts are padded: 13:07:09 becomes 1:07:09
    // PM, with the month first and only minutes and seconds filled to two digits.
    const engine::DateTime date(2024, 3, 5, 13, 7, 9);
    struct Case {
        game::SaveFields fields;
        std::string body;
    };
    // The cases cover no fields at all, a negative number, each kind of field, text that needs
    // escaping, and NaN. JSON has no way to write NaN, so it goes out as 0 and the body stays
    // readable.
    const Case cases[] = {
        {{}, R"({"userData":{}})"},
        {{IntDataField("CurLevel", -3)}, R"({"userData":{"CurLevel":-3}})"},
        {{IntDataField("Coin", 5), FloatDataField("InfinityLife", 1.5f), DataTimeDataField("GoldPortrait", date)},
         R"({"userData":{"Coin":5,"InfinityLife":1.5,"GoldPortrait":"3/5/2024 1:07:09 PM"}})"},
        {{StringDataField("Name", "A \"B\" \\ C\nD")}, R"({"userData":{"Name":"A \"B\" \\ C\nD"}})"},
        {{FloatDataField("InfinityLife", std::numeric_limits<float>::quiet_NaN())}, R"({"userData":{"InfinityLife":0}})"},
    };
    // Where the decimal sign is a comma, locale-aware formatting would write 1.5 as 1,5 and break
    // the object. The locale must be in force before the bodies are built.
    testkit::CommaLocale comma;
    if (!comma.Active()) GTEST_LOG_(INFO) << "no comma-decimal locale here; the body is checked in the C locale";
    for (const Case& c : cases) {
        const std::string body = RecordingAdapter::_getSaveDataJson(c.fields);
        EXPECT_EQ(body, c.body);
        engine::JsonParseResult parsed = engine::JsonParse(body);
        ASSERT_TRUE(parsed.Ok()) << body;
        // The member count catches a field that was lost, or one split in two by a stray comma.
        EXPECT_EQ(parsed.Value["userData"].size(), c.fields.size());
    }
}

TEST(SaveBodyTest, AWholeRecordGivesOneFieldPerMemberInOrder) {
    game::QuillmarkData data;
    data.Name = "Ann";
    data.InfinityLife = 2.5f;
    data.weeklyHelps = 4;
    data.CRScore = 7;
    // The leftover entry shows that the list is emptied before it is filled: appending would give
    // 38 fields, not 37.
    game::SaveFields fields = {IntDataField("stale", 1)};
    RecordingAdapter::_getDataFields(&data, &fields);
    // Stops the test on a wrong size, because the checks below index up to 36.
    ASSERT_EQ(fields.size(), 37u);
    EXPECT_EQ(game::GetField(fields[0]), "PortraitId");
    EXPECT_EQ(game::Serialize(fields[1]), R"("Name":"Ann")");
    EXPECT_EQ(game::Serialize(fields[13]), R"("InfinityLife":2.5)");
    EXPECT_EQ(game::Serialize(fields[24]), R"("weeklyHelps":4)");
    EXPECT_EQ(game::Serialize(fields[36]), R"("CRScore":7)");
    // Without a record the call leaves the list as it was; it doesn't empty it.
    RecordingAdapter::_getDataFields(nullptr, &fields);
    EXPECT_EQ(fields.size(), 37u);
}

// Replies no sound server sends: login data that is not JSON.
class AdapterLoopbackTest : public AdapterFixture {
protected:
    // The handler is a member, so it is already constructed when this body asks for its port. The
    // address is set here, before a test starts the adapter and Init reads it.
    AdapterLoopbackTest() : AdapterFixture(false) {
        QuillmarkBase::SetBackendUrl("http://127.0.0.1:" + std::to_string(handler.Port()));
    }
    // Builds the reply in the order the client reads it: an outer pair of the code and the user
    // info, which is itself a pair of the user id and the data text. The writes must keep that
    // order and match the announced lengths of 2.
    void AnswerLogin(const std::string& data) {
        engine::MsgPackWriter w;
        w.WriteArrayHeader(2);
        w.WriteInt(200);
        w.WriteArrayHeader(2);
        w.WriteString("u-from-server");
        w.WriteString(data);
        handler.Answer("/quillmarkServer/v1/userUidLogin", {200, sdktest::Scrambled(w.Take())});
    }
    sdktest::LoopbackHandler handler;
};

TEST_F(AdapterLoopbackTest, LoginDataThatIsNotJsonStillLogsIn) {
    RecordingAdapter& a = StartAndInit();
    // The first text does not parse at all; the second is valid JSON but not an object. Both have
    // to end the same way.
    for (const char* data : {"not json", "[1]"}) {
        SCOPED_TRACE(data);
        // The round before left a user id, and a device login with a stored id ends without a
        // request, so the second text would not be tried.
        a.Logout();
        a.calls.clear();
        AnswerLogin(data);
        a.Login(LoginType::Device, false);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(a.UserId(), "u-from-server");
        // The id from the reply is kept and the login succeeds, but there is no onSync, since
        // there is no readable data to hand over.
        EXPECT_EQ(a.calls, (std::vector<std::string>{"onLoginOver(true)"}));
        EXPECT_TRUE(a.Logged(std::string("E:解析登录数据失败，data") + data));
    }
}

}  // namespace
}  // namespace adaptertest
