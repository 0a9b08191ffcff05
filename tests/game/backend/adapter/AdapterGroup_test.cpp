// The adapter's event groups against the local backend: joins, member queries and saves with
// their hooks, the group id per category in the preferences, the rows and their line caches,
// and the filler players of a test backend.
#include "engine/crypto/Md5.h"
#include "engine/json/Json.h"
#include "game/backend/sdk/response/AccountResponses.h"
#include "game/core/DevBuild.h"
#include "tests/game/backend/adapter/AdapterTestKit.h"

namespace adaptertest {
namespace {

using game::IntDataField;
using game::SaveFields;
using game::StringDataField;
using Quillmark::entry::TextMap;

// Fills the filler records with names that tell the calls apart.
class FillerAdapter : public RecordingAdapter {
public:
    void onSetFakeData(QuillmarkData* data) override {
        RecordingAdapter::onSetFakeData(data);
        data->Name = "Filler" + std::to_string(++made);
    }
    void onSetFakeDataOfGroup(int category, QuillmarkData* data) override {
        RecordingAdapter::onSetFakeDataOfGroup(category, data);
        data->Name = "Member" + std::to_string(++made);
        data->CupCnt = made;
    }
    int made = 0;
};

class AdapterGroupTest : public AdapterFixture {
protected:
    RecordingAdapter& StartAs(const std::string& userId) {
        RecordingAdapter& a = StartAndInit();
        a.SetUserId(userId);
        return a;
    }
    bool Join(int category, const SaveFields& fields, engine::DateTime from = kFrom, bool validateTime = false) {
        adapter->JoinGroup(category, from, from.AddDays(7), validateTime, 0, false, fields);
        return Settle();
    }
    int Sent(const std::string& record) const {
        return capture.Count(engine::LogLevel::Info, "### " + record + " Serialize");
    }
    // The rows' names ("*" marks the own row), sorted: the test adapter keeps the backend's order.
    std::vector<std::string> Names(int category) {
        std::vector<std::string> names;
        for (const auto& row : adapter->GetGroupRankData(category))
            names.push_back(row.Data.Name + (row.IsMe ? "*" : ""));
        std::sort(names.begin(), names.end());
        return names;
    }

    static inline const engine::DateTime kFrom = engine::DateTime::FromUnixMilliseconds(1736294400000);
    engine::LogCapture capture;
    std::string ann = local->Backend().AddUser({.Uid = "", .Country = "DE"});
    std::string bob = local->Backend().AddUser({.Uid = "", .Country = "DE"});
};

TEST_F(AdapterGroupTest, TwoPlayersJoinOneGroupAndTheLaterJoinReplacesTheStoredId) {
    RecordingAdapter& a = StartAs(bob);
    ASSERT_TRUE(Join(1, {StringDataField("Name", "Bob"), IntDataField("CupCnt", 2)}));
    const std::string bobGroup = a.GroupId(1);
    a.SetUserId(ann);
    ASSERT_TRUE(Join(1, {StringDataField("Name", "Ann"), IntDataField("CupCnt", 5)}));
    EXPECT_EQ(a.Count("onQueryGroupOver(1,true)"), 2);
    EXPECT_FALSE(bobGroup.empty());
    EXPECT_EQ(a.GroupId(1), bobGroup);
    EXPECT_EQ(game::LocalStore::GetRawString("Quillmark_GroupId_1"), bobGroup);

    // Both rows, the own one marked; the own record goes to the hook before the sort.
    a.calls.clear();
    EXPECT_EQ(Names(1), (std::vector<std::string>{"Ann*", "Bob"}));
    EXPECT_EQ(a.calls, (std::vector<std::string>{"onSetLocalDataOfGroup(1,Ann)", "reSortGroup"}));
    for (const auto& row : a.GetGroupRankData(1)) EXPECT_EQ(row.IsMe, row.EncryptUserId == engine::Md5Hex(ann));

    // A join for another period puts the player in another group, whose id replaces the first.
    ASSERT_TRUE(Join(1, {IntDataField("CupCnt", 1)}, kFrom.AddDays(7)));
    EXPECT_FALSE(a.GroupId(1).empty());
    EXPECT_NE(a.GroupId(1), bobGroup);
    EXPECT_EQ(Names(1), (std::vector<std::string>{"*"}));

    // A join with no fields sends an empty object, which the line cache holds under the own id.
    ASSERT_TRUE(Join(2, {}));
    EXPECT_TRUE(a.Logged("L:加入小组，分类:2 级别:0 数据:{}"));
    EXPECT_EQ(a._readFile("GroupCache_2"), engine::Md5Hex(ann) + "\n{}\n");
}

TEST_F(AdapterGroupTest, RefusedOperationsSendNothingAndReportAsTheyShould) {
    struct Case {
        const char* name;
        std::function<void(RecordingAdapter&)> act;
        std::vector<std::string> calls;  // hooks heard
        const char* errorLine;           // "" for none
    };
    const Case cases[] = {
        {"join while saving is off",
         [](RecordingAdapter& a) {
             a.saving = false;
             a.JoinGroup(1, kFrom, kFrom.AddDays(7), false, 0, true, {});
         },
         {}, ""},
        {"save while saving is off",
         [](RecordingAdapter& a) {
             a.saving = false;
             a.SaveGroupData(1, {IntDataField("CupCnt", 3)});
         },
         {}, ""},
        {"join whose clock check fails",
         [](RecordingAdapter& a) {
             a.utcNow = engine::DateTime::FromUnixMilliseconds(1736337600000).AddSeconds(3600);
             a.JoinGroup(1, kFrom, kFrom.AddDays(7), true, 0, false, {});
         },
         {"onQueryGroupOver(1,false)"}, ""},
        {"query without a stored group", [](RecordingAdapter& a) { a.QueryGroupMember(3); },
         {"onQueryGroupOver(3,false)"}, "E:没有组ID，无法查询"},
        {"save without a stored group", [](RecordingAdapter& a) { a.SaveGroupData(4, {IntDataField("CupCnt", 3)}); },
         {"excuteCoroutine"}, "E:没有组Id，保存数据失败，category:4"},
    };
    for (const Case& c : cases) {
        RecordingAdapter& a = StartAs(ann);
        a.SetGroupId(1, "g-old");
        c.act(a);
        ASSERT_TRUE(Settle()) << c.name;
        std::vector<std::string> hooks;
        for (const auto& call : a.calls)
            if (call.rfind("showWaiting", 0) != 0) hooks.push_back(call);
        EXPECT_EQ(hooks, c.calls) << c.name;
        if (*c.errorLine) {
            EXPECT_TRUE(a.Logged(c.errorLine)) << c.name;
        }
        EXPECT_EQ(a.GroupId(1), "g-old") << c.name;
        EXPECT_EQ(Sent("Req_GroupJoin") + Sent("Req_GroupQuery") + Sent("Req_GroupSaveData"), 0) << c.name;
    }
}

TEST_F(AdapterGroupTest, ASaveReachesTheRowsOnlyWithTheNextQuery) {
    RecordingAdapter& a = StartAs(ann);
    ASSERT_TRUE(Join(1, {StringDataField("Name", "Ann"), IntDataField("CupCnt", 2)}));
    a.SaveGroupData(1, {StringDataField("Name", "Ann"), IntDataField("CupCnt", 9)});
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(a.Logged("L:保存组数据成功"));
    EXPECT_EQ(a.GetGroupRankData(1)[0].Data.CupCnt, 2);
    a.calls.clear();
    a.QueryGroupMember(1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(a.Count("onQueryGroupOver(1,true)"), 1);
    EXPECT_EQ(a.GetGroupRankData(1)[0].Data.CupCnt, 9);

    // Refused by the backend: a save is logged under its operation and heard by no hook; a join
    // reports its failure and keeps the group and the rows.
    a.calls.clear();
    local->ScriptNextReply("v2/saveDataToGroup", {.Code = 2010});
    a.SaveGroupData(1, {IntDataField("CupCnt", 11)});
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(a.Logged("E:执行QuillmarkSdk.GroupSaveData返回错误码:2010"));
    EXPECT_EQ(a.calls, (std::vector<std::string>{"excuteCoroutine"}));
    const std::string group = a.GroupId(1);
    local->ScriptNextReply("v3/joinGroup", {.Code = 2010});
    ASSERT_TRUE(Join(1, {IntDataField("CupCnt", 12)}, kFrom.AddDays(7)));
    EXPECT_TRUE(a.Logged("E:执行QuillmarkSdk.GroupJoin返回错误码:2010"));
    EXPECT_EQ(a.Count("onQueryGroupOver(1,false)"), 1);
    EXPECT_EQ(a.GroupId(1), group);
    EXPECT_EQ(a.GetGroupRankData(1)[0].Data.CupCnt, 9);

    // A group the backend does not know: the error is logged, the rows stay.
    a.SetGroupId(1, "no-such-group");
    a.QueryGroupMember(1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(a.Count("onQueryGroupOver(1,false)"), 2);
    EXPECT_TRUE(a.Logged("E:执行QuillmarkSdk.GroupQuery返回错误码:2003"));
    EXPECT_EQ(a.GetGroupRankData(1).size(), 1u);
}

TEST_F(AdapterGroupTest, MembersSurviveARestartInTheLineCache) {
    RecordingAdapter& a = StartAs(ann);
    TextMap members;
    members.Put(engine::Md5Hex(bob), "{\"Name\":\"Bob\",\r\n\"CupCnt\":4}");
    members.Put(engine::Md5Hex(ann), R"({"Name":"Ann"})");
    members.Put("c0ffee", "not json");
    a._onGetGroupMemberData(1, &members);
    EXPECT_TRUE(a.Logged("E:转换排行榜数据异常，data:not json"));
    const std::string cache = a._readFile("GroupCache_1");
    EXPECT_EQ(std::count(cache.begin(), cache.end(), '\n'), 6);
    EXPECT_EQ(cache.find('\r'), std::string::npos);

    adapter.reset();
    RecordingAdapter& again = StartAs(ann);
    const auto& rows = again.GetGroupRankData(1);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Data.Name, "Bob");
    EXPECT_EQ(rows[0].Data.CupCnt, 4);
    EXPECT_TRUE(rows[1].IsMe);
    EXPECT_EQ(rows[2].EncryptUserId, "c0ffee");  // kept, with the default record
    EXPECT_EQ(rows[2].Data.Name, "");
    // Members absent from a reply leave the cache as it was.
    again._onGetGroupMemberData(1, nullptr);
    EXPECT_TRUE(again.GetGroupRankData(1).empty());
    EXPECT_EQ(again._readFile("GroupCache_1"), cache);
}

TEST_F(AdapterGroupTest, CacheFilesOfAnyContentReadAsPairs) {
    const std::string own = engine::Md5Hex(ann);
    struct Case {
        const char* content;
        std::vector<std::string> names;  // "*" marks the own row
    };
    const std::vector<std::pair<std::string, Case>> cases = {
        {"a last unpaired piece is ignored", {"a\n{\"Name\":\"A\"}\nb", {"A"}}},
        {"a repeated id keeps its first pair", {"a\n{\"Name\":\"A\"}\na\n{\"Name\":\"B\"}\n", {"A"}}},
        // Split at line feeds only: the lone "\r" line pairs with the empty piece after it.
        {"carriage returns", {"a\r\n{\"Name\":\"A\"}\r\n\r\n", {"", "A"}}},
        {"binary", {"\x01\xff\xfe\n\x80{\n", {""}}},
        {"empty", {"", {}}},
        {"the player not among the members", {"a\n{\"Name\":\"A\"}\nb\n{\"Name\":\"B\"}\n", {"A", "B"}}},
    };
    int category = 20;
    for (const auto& [name, c] : cases) {
        RecordingAdapter& a = StartAs(ann);
        a._writeFile("GroupCache_" + std::to_string(category), c.content);
        EXPECT_EQ(Names(category), c.names) << name;
        if (c.names.empty() || name == "the player not among the members") {
            EXPECT_EQ(a.Count("onSetLocalDataOfGroup(" + std::to_string(category) + ",null)"), 1) << name;
        }
        ++category;
    }
    // A category never joined and without a cache: no rows, the hook hears of no own record.
    RecordingAdapter& a = StartAs(ann);
    EXPECT_TRUE(a.GetGroupRankData(7).empty());
    EXPECT_EQ(a.Count("onSetLocalDataOfGroup(7,null)"), 1);
}

TEST_F(AdapterGroupTest, FillerPlayersAreMadeOnlyByADeveloperBuildOnItsOwnBackend) {
    auto made = std::make_unique<FillerAdapter>();
    FillerAdapter& a = *made;
    adapter = std::move(made);
    a.Init();
    a.SetUserId(ann);
    a.AddFakeData(1);
    ASSERT_TRUE(Settle());
    if (!game::IsDeveloperBuild) {
        EXPECT_TRUE(a.Logged("E:假数据只能在开发版本中写入本地后端或测试环境"));
        EXPECT_EQ(Sent("Req_UserUidLogin"), 0);
    } else {
        EXPECT_EQ(Sent("Req_UserUidLogin"), 1);
    }

    // The filler steps themselves: one account per index, its save overwritten.
    a._startTask(a._asyncAddFakeData(3));
    ASSERT_TRUE(Settle());
    a._startTask(a._asyncAddFakeData(3));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(a.Logged("L:使用假UID登录:fake_user_3"));
    EXPECT_EQ(a.Count("onSetFakeData"), 2);
    auto login = Quillmark::QuillmarkSdk::UserUidLogin(std::string("fake_user_3"), std::string("deviceId"));
    ASSERT_TRUE(StepUntil([&] { return login->IsDone(); }));
    ASSERT_TRUE(login->Record() && login->Record()->serverUserInfo && login->Record()->serverUserInfo->data);
    const std::string saved = *login->Record()->serverUserInfo->data;
    EXPECT_NE(saved.find("Filler2"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Filler1"), std::string::npos) << saved;

    // Each group filler is a new account in the group; the player's id, groups and caches stay.
    a._startTask(a._asyncAddFakeDataOfGroup(1, kFrom, kFrom.AddDays(7), 0));
    a._startTask(a._asyncAddFakeDataOfGroup(1, kFrom, kFrom.AddDays(7), 0));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(a.UserId(), ann);
    EXPECT_TRUE(a.GroupId(1).empty());
    EXPECT_TRUE(a._groupRankData.empty());
    EXPECT_TRUE(a._readFile("GroupCache_1").empty());
    ASSERT_TRUE(Join(1, {StringDataField("Name", "Ann")}));
    std::vector<std::string> names = Names(1);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ann*", "Member3", "Member4"}));
}

}  // namespace
}  // namespace adaptertest
