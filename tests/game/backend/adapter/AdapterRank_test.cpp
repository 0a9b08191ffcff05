// The adapter's leaderboards, cycle leaderboards and hall of fame against the local backend with
// many players: the own row, the cut to the shown length, the categories each query asks, the
// cache files and their load at the next start, and the replies no sound server sends.
#include <filesystem>
#include <fstream>

#include "engine/crypto/Md5.h"
#include "engine/json/Json.h"
#include "game/backend/sdk/response/BoardResponses.h"
#include "tests/game/backend/adapter/AdapterTestKit.h"
#include "tests/game/backend/sdk/EndpointTestKit.h"

namespace adaptertest {
namespace {

using RankType = Define::RankType;
using CycleRankType = Define::CycleRankType;

// Sorts as the game does (level, then rounds, both descending) and fills the own record from the
// player's local values.
class RankAdapter : public RecordingAdapter {
public:
    // Tests change this before a query to decide where the own row lands: 0 puts it below the
    // players added here, 5000 above them.
    int localLevel = 0;
    void onSetLocalRankData(QuillmarkData* data) override {
        // The call goes to the recording base before the null check, so a call with null data is
        // still recorded.
        RecordingAdapter::onSetLocalRankData(data);
        if (!data) return;
        data->Name = "Me";
        data->CurLevel = localLevel;
    }
    void onSetCycleRankLocalData(QuillmarkData* data) override {
        RecordingAdapter::onSetCycleRankLocalData(data);
        // Sets the name alone and leaves the score as it came, so a test can tell the local data
        // (the name) from the reply's data (score and id) in the same own row.
        if (data) data->Name = "Me";
    }
    void reSortRank(std::vector<Define::RankField>& rows) override {
        RecordingAdapter::reSortRank(rows);
        // The sort has to be stable, because rows of equal level keep the order they came in. A
        // row whose data did not parse and the own row both have level 0 in one test below, and it
        // expects the received row ahead of the own one.
        std::stable_sort(rows.begin(), rows.end(), [](const Define::RankField& a, const Define::RankField& b) {
            return a.Data.CurLevel > b.Data.CurLevel;
        });
    }
    using QuillmarkBase::_fameInfoList;
};

// The player under test exists in the backend before the test body runs, while the adapter is made
// by StartRank, so a test can put players, files or scripted replies in place before the first
// start.
class AdapterRankTest : public AdapterFixture {
protected:
    // One call stands for one start of the game: a new adapter is made, initialised and then given
    // the user. For a restart the tests first reset the held adapter, which destroys it, so a
    // reference from an earlier call must not be used afterwards.
    RankAdapter& StartRank() {
        auto made = std::make_unique<RankAdapter>();
        // The reference is taken before the move, since the local pointer is null after it.
        RankAdapter& a = *made;
        adapter = std::move(made);
        a.Init();
        a.SetUserId(me);
        return a;
    }
    RankAdapter& Rank() { return static_cast<RankAdapter&>(*adapter); }

    // Players who saved their levels (one above the other) and, when given, a score this week.
    std::vector<std::string> AddPlayers(int count, int topLevel, int topScore = 0) {
        // Player i gets level topLevel - i, so the returned ids are in board order. With (100,
        // 1000) the first has level 1000 and the last, index 99, has 901. Names start at P0 again
        // on each call.
        std::vector<std::string> ids;
        for (int i = 0; i < count; ++i) {
            ids.push_back(local->Backend().AddUser(
                {.Uid = "", .Country = "DE", .Record = {{"Name", "P" + std::to_string(i)}, {"CurLevel", topLevel - i}}}));
            // Scores are even and two apart, which leaves an odd number free between two
            // neighbours. With topScore 1000 they run 2000, 1998 and so on, and a test can place
            // the own score between two of them without a tie.
            if (topScore > 0) SaveScore(ids.back(), 2 * (topScore - i));
        }
        return ids;
    }
    // Saves straight through the SDK, past the adapter. Scores of one week add up: saving 1 and
    // later 1886 for the same player gives 1887, which the cycle test relies on.
    void SaveScore(const std::string& id, int score) {
        engine::Json envelope = {{"userData", {{"CRScore", score}}}};
        auto task = Quillmark::QuillmarkSdk::UserSaveData(id, engine::JsonDump(envelope));
        // A failed ASSERT leaves this helper alone, not the test that called it; the test is
        // marked as failed but runs on.
        ASSERT_TRUE(StepUntil([&] { return task->IsDone(); }));
        ASSERT_TRUE(task->Record() && task->Record()->code == 200);
    }
    // The coroutine is taken by value, so the handle is held here until the adapter has settled
    // and its hooks can be checked.
    void Run(engine::Coroutine task) {
        (void)task;
        ASSERT_TRUE(Settle());
    }
    std::string File(const std::string& name) { return adapter->_readFile(name); }
    void Script(const std::string& action, const std::function<void(engine::MsgPackWriter&)>& build) {
        const sdktest::Bytes bytes = sdktest::Reply(build);
        // The body is built from the iterator range and not from a C string, because MsgPack bytes
        // may contain zeros, which would end the text early.
        local->ScriptNextReply(action, {.Body = std::string(bytes.begin(), bytes.end())});
    }
    // The categories the last leaderboard query asked, as "[i32:1 i32:2]".
    std::string AskedCategories() {
        auto body = local->LastBody("v4/queryTopInfo");
        if (!body) return "none";
        const std::string described = sdktest::Describe(*body);
        // Cuts from the first bracket to the end of the description. The exact comparisons in the
        // tests therefore also require that nothing follows the category list in the request.
        return described.substr(described.find('['));
    }

    // The base fixture is constructed before this member, so the local backend is already there
    // when the initialiser runs. The country matters: the added players are in DE too, which gives
    // the local list the same rows as the global one.
    std::string me = local->Backend().AddUser({.Uid = "", .Country = "DE"});
};

TEST_F(AdapterRankTest, PlayerListsGetTheOwnRowAndKeepAtMostTheShownLengthOfOthers) {
    RankAdapter& a = StartRank();
    // Only the player, who has saved nothing: the own row alone, a fresh record the hook fills.
    Run(a.QueryRank(RankType::Global, false));
    EXPECT_EQ(a.calls.back(), "onQueryRankOver(true)");
    ASSERT_EQ(a.GetRank(RankType::Global)->size(), 1u);
    EXPECT_TRUE(a.GetRank(RankType::Global)->at(0).IsMe);
    EXPECT_EQ(a.GetRank(RankType::Global)->at(0).Data.Name, "Me");
    EXPECT_EQ(a.GetRankMax(RankType::Global), 100);
    // Taken after the getters above, as they sort too; the difference then belongs to IsRankEmpty.
    const int sorts = a.Count("reSortRank");
    // The own row does not count as content: a list holding nothing else is still reported as
    // empty.
    EXPECT_TRUE(a.IsRankEmpty(RankType::Global));
    EXPECT_EQ(a.Count("reSortRank"), sorts + 1) << "the answer sorts the list";

    // 100 players above: the 101st, the player, is not sent, so the own row is appended.
    const std::vector<std::string> others = AddPlayers(100, 1000);
    // With level 0 the own row sorts behind the 100 others and stays as the 101st row, at index
    // 100. With 5000 it goes to index 0 and takes one of the 100 shown places, so the list is cut
    // to 100 rows in all.
    struct Case {
        int localLevel;
        std::size_t rows;
        std::size_t ownAt;
    };
    for (const Case& c : {Case{0, 101, 100}, Case{5000, 100, 0}}) {
        a.localLevel = c.localLevel;
        // In the form with two flags, true as the first asks for the global and the local list
        // together, so one query serves both checks below.
        Run(a.QueryRank(true, false));
        const auto& rows = *a.GetRank(RankType::Global);
        ASSERT_EQ(rows.size(), c.rows) << "local level " << c.localLevel;
        EXPECT_TRUE(rows[c.ownAt].IsMe);
        EXPECT_EQ(a.GetRankMax(RankType::Global), 100);
        EXPECT_EQ(a.GetRank(RankType::Local)->size(), c.rows) << "everyone plays in DE";
        EXPECT_FALSE(a.IsRankEmpty(RankType::Global));
    }
    // Sorted with the own row on top: the last of the others (index 100) was cut.
    EXPECT_EQ(a.GetRank(RankType::Global)->back().EncryptUserId, engine::Md5Hex(others[98]));

    // 101 rows sent: the shown length is 200 and nothing is cut.
    AddPlayers(1, 900);
    auto settings = local->Backend().GetSettings();
    // Before this the backend sent 100 rows. The player just added has level 900, below the 901 of
    // the last one, and becomes the 101st row.
    settings.RankRowCount = 101;
    local->Backend().SetSettings(settings);
    Run(a.QueryRank(RankType::Global, false));
    // The 101 rows sent plus the own row. The local level is still 5000 here, so the own row leads
    // the list, and yet no row is cut, unlike above.
    EXPECT_EQ(a.GetRank(RankType::Global)->size(), 102u);
    // The shown length follows the rows sent: 101 no longer fit into 100, so it goes up to 200.
    EXPECT_EQ(a.GetRankMax(RankType::Global), 200);

    // The caches hold the rows as received, the data as text, keys in their order.
    const engine::Json cache = engine::JsonParse(File("RankCache_Global")).Value;
    // 101 and not 102: the own row is added in memory and is not part of the file.
    ASSERT_EQ(cache["Rank"].size(), 101u);
    std::vector<std::string> keys;
    // Collecting the keys by iteration checks their order as well, since the expected sequence is
    // not alphabetical.
    for (auto it = cache["Rank"][0].begin(); it != cache["Rank"][0].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"encryptUserId", "topData", "teamId", "teamName"}));
    // topData is JSON text inside the JSON of the file, so it takes a second parse to reach the
    // name. The first row is the player with level 1000, P0.
    EXPECT_EQ(engine::JsonParse(cache["Rank"][0]["topData"].get<std::string>()).Value["Name"], "P0");

    // The next start has the rows before any query.
    const int requests = local->RequestCount();
    // The old adapter has to be gone before the next one starts; from here on the reference a is
    // dead.
    adapter.reset();
    RankAdapter& again = StartRank();
    EXPECT_EQ(again.GetRank(RankType::Global)->size(), 102u);
    // The local list was last asked for when the backend still sent 100 rows, so its file gives
    // 100 plus the own row, while the global file gives 101 plus one. The new adapter's local
    // level is 0 again.
    EXPECT_EQ(again.GetRank(RankType::Local)->size(), 101u);
    EXPECT_EQ(again.GetRankMax(RankType::Global), 200);
    EXPECT_EQ(local->RequestCount(), requests);
}

TEST_F(AdapterRankTest, EachQueryFormAsksItsCategoriesAndAnUnknownTypeAsksNothing) {
    RankAdapter& a = StartRank();
    struct Case {
        // The query is wrapped in a function so that it starts when its turn comes in the loop. If
        // the table held started queries, they would run together and the last request body could
        // not be matched to its case.
        std::function<engine::Coroutine()> query;
        std::string asked;
    };
    // In the two-flag form the first flag chooses the player boards (true) or the team boards
    // (false). The form with one flag asks for all four categories, so QueryRank(false) and
    // QueryRank(false, false) are different queries.
    const std::vector<Case> cases = {
        {[&] { return a.QueryRank(RankType::Global, false); }, "[i32:1]"},
        {[&] { return a.QueryRank(RankType::Local, false); }, "[i32:2]"},
        {[&] { return a.QueryRank(RankType::Team, false); }, "[i32:4]"},
        {[&] { return a.QueryRank(RankType::TeamLocal, false); }, "[i32:5]"},
        {[&] { return a.QueryRank(true, false); }, "[i32:1 i32:2]"},
        {[&] { return a.QueryRank(false, false); }, "[i32:4 i32:5]"},
        {[&] { return a.QueryRank(false); }, "[i32:1 i32:2 i32:4 i32:5]"},
    };
    for (const Case& c : cases) {
        Run(c.query());
        EXPECT_EQ(AskedCategories(), c.asked);
        EXPECT_EQ(a.calls.back(), "onQueryRankOver(true)");
    }
    const int requests = local->RequestCount();
    const int hooks = a.Count("onQueryRankOver");
    // A value cast in from outside the known types. It is not sent through Run, since no work is
    // expected; three frames pass instead, in which a request or a hook would show in the
    // counters.
    auto nothing = a.QueryRank(static_cast<RankType>(4), false);
    app.Step(3);
    EXPECT_EQ(local->RequestCount(), requests);
    EXPECT_EQ(a.Count("onQueryRankOver"), hooks);
    EXPECT_EQ(a.GetRank(static_cast<RankType>(4)), nullptr);
    // The getter for team rows serves team types; a player type gives null and not an empty list.
    EXPECT_EQ(a.GetTeamRank(RankType::Global), nullptr);
    EXPECT_EQ(a.GetRankMax(RankType::Team), 0);

    // A refused query leaves the lists and the hook says so.
    local->ScriptNextReply("v4/queryTopInfo", {.Code = 2001});
    Run(a.QueryRank(false));
    EXPECT_EQ(a.calls.back(), "onQueryRankOver(false)");
    EXPECT_TRUE(a.Logged("E:执行QuillmarkSdk.QueryTopInfo返回错误码:2001"));
    // The list from the earlier successful queries, just the own row, is still there after the
    // refusal.
    EXPECT_EQ(a.GetRank(RankType::Global)->size(), 1u);
}

TEST_F(AdapterRankTest, AReplyLackingACategoryLeavesThatListAndItsFileAndBadRowsKeepTheirPlace) {
    AddPlayers(3, 50);
    RankAdapter& a = StartRank();
    Run(a.QueryRank(false));
    ASSERT_EQ(a.GetRank(RankType::Local)->size(), 4u);
    // The text of the file is kept so that it can be compared byte for byte after the reply that
    // lacks this category.
    const std::string localFile = File("RankCache_Local");
    ASSERT_FALSE(localFile.empty());

    // Has to be set before the query, because the received team rows are compared with this id to
    // mark the own team.
    a.SetTeamId("t9");
    Script("v4/queryTopInfo", [](engine::MsgPackWriter& w) {
        w.WriteArrayHeader(4);
        w.WriteInt(200);
        w.WriteInt(300);
        // The map has three keys, 1, 4 and 5, though four categories are asked for. Leaving a key
        // out is not the same as sending it with no rows: category 5 comes with an empty array and
        // so empties its list and its file.
        w.WriteMapHeader(3);
        w.WriteInt(1);
        w.WriteArrayHeader(2);
        // The second character of the data makes the id: "{not json" gives "row-n". The unreadable
        // row is sent first, so the index in the log (0) differs from its place after the sort
        // (1).
        for (const char* data : {"{not json", R"({"Name":"Zed","CurLevel":7})"})
            sdktest::WritePlayerRow(w, std::string("row-") + data[1], data);
        w.WriteInt(4);
        w.WriteArrayHeader(2);
        for (const char* id : {"t1", "t9"}) sdktest::WriteTeamRow(w, id);
        w.WriteInt(5);
        w.WriteArrayHeader(0);
        w.WriteInt(1736337600000);
    });
    Run(a.QueryRank(false));
    EXPECT_EQ(a.calls.back(), "onQueryRankOver(true)");
    // Category 2 was asked but not sent: its list and file stay.
    EXPECT_EQ(a.GetRank(RankType::Local)->size(), 4u);
    EXPECT_EQ(File("RankCache_Local"), localFile);
    // The unreadable row keeps its place with the default record.
    const auto& global = *a.GetRank(RankType::Global);
    // Two rows received and the own row. By level the order is 7, then 0 and 0, where the stable
    // sort keeps the received row first.
    ASSERT_EQ(global.size(), 3u);
    EXPECT_EQ(global[0].Data.Name, "Zed");
    EXPECT_EQ(global[1].EncryptUserId, "row-n");
    EXPECT_EQ(global[1].Data.Name, "");
    // A failed parse costs the row its data alone; the fields beside it, such as the team name,
    // are kept.
    EXPECT_EQ(global[1].TeamName, "team name");
    EXPECT_TRUE(global[2].IsMe);
    EXPECT_TRUE(a.Logged("E:转换排行榜数据异常，index:0 data:{not json"));
    const auto& teams = *a.GetTeamRank(RankType::Team);
    // Team lists get no own row appended: the two teams sent are the whole list.
    ASSERT_EQ(teams.size(), 2u);
    EXPECT_FALSE(teams[0].MyTeam);
    EXPECT_TRUE(teams[1].MyTeam);
    EXPECT_EQ(teams[1].Score, 77);
    EXPECT_FALSE(a.IsRankEmpty(RankType::Team));
    EXPECT_TRUE(a.IsRankEmpty(RankType::TeamLocal));
    EXPECT_EQ(engine::JsonParse(File("RankCache_TeamLocal")).Value, engine::JsonParse(R"({"Rank":[]})").Value);

    // After a team change the own row shows the new team without a query; the getter sorts.
    a.SetTeamId("t2");
    a.SetTeamName("Owls");
    const int sorts = a.Count("reSortRank");
    EXPECT_EQ(a.GetRank(RankType::Global)->back().TeamId, "t2");
    EXPECT_EQ(a.GetRank(RankType::Global)->back().TeamName, "Owls");
    // Two GetRank calls, two sorts. A caller that needs several fields does better to keep the
    // pointer than to call the getter again for each.
    EXPECT_EQ(a.Count("reSortRank"), sorts + 2);
}

TEST_F(AdapterRankTest, ABrokenCacheLogsAndStartsWithTheOwnRowOnly) {
    const std::filesystem::path folder = app.DataDir() / "QuillmarkCache";
    // Must exist before the streams open, as no adapter has run yet that could have made it.
    std::filesystem::create_directories(folder);
    // The two files fail in different ways: this one breaks off in the middle of an object, the
    // other is valid JSON of the wrong shape. Each stream is a temporary that closes at the end of
    // its statement, so the text is on disk before the adapter starts.
    std::ofstream(folder / "RankCache_Global") << R"({"Rank":[{"encryptUserId":"a")";
    std::ofstream(folder / "RankCache_Team") << "[1,2]";
    RankAdapter& a = StartRank();
    bool logged = false;
    // rfind with position 0 is a test for a prefix. The rest of the line is the text of the error,
    // which is left open here.
    for (const std::string& line : a.logs) logged |= line.rfind("E:加载排行榜缓存出错，rankType:Global msg:", 0) == 0;
    EXPECT_TRUE(logged);
    logged = false;
    for (const std::string& line : a.logs) logged |= line.rfind("E:加载社团排行榜缓存出错，rankType:Team msg:", 0) == 0;
    EXPECT_TRUE(logged);
    ASSERT_EQ(a.GetRank(RankType::Global)->size(), 1u);
    EXPECT_TRUE(a.GetRank(RankType::Global)->at(0).IsMe);
    EXPECT_EQ(a.GetRankMax(RankType::Global), 100);
    EXPECT_TRUE(a.GetTeamRank(RankType::Team)->empty());
}

// ---- Cycle leaderboards ----

TEST_F(AdapterRankTest, TheWeeksBoardPlacesTheOwnRowAndComesBackFromItsCache) {
    RankAdapter& a = StartRank();
    // First start, no cache: the end is the epoch, nothing listed, no own place, 100 shown.
    EXPECT_EQ(a.GetCycleEndTime(), engine::DateTime(1970, 1, 1, 0, 0, 0));
    EXPECT_TRUE(a.GetCyclePlayerRank(true).empty());
    // -1 stands for no own place, as 0 is a valid index.
    EXPECT_EQ(a.GetCycleRankMeIndex(CycleRankType::Player, true), -1);
    EXPECT_EQ(a.GetCycleRankMax(CycleRankType::Player, true), 100);
    EXPECT_FALSE(a.IsCycleRankEmpty(CycleRankType::Player));
    EXPECT_FALSE(a.IsCycleRankEmpty(static_cast<CycleRankType>(2)));
    EXPECT_EQ(a.GetCycleRankMax(static_cast<CycleRankType>(2), true), 0);
    EXPECT_EQ(a.GetCycleRankMeIndex(static_cast<CycleRankType>(2), true), -1);
    const int requests = local->RequestCount();
    auto nothing = a.QueryCycleRank(static_cast<CycleRankType>(2), false);
    app.Step(3);
    EXPECT_EQ(local->RequestCount(), requests);
    EXPECT_EQ(a.Count("onQueryCycleRankOver"), 0);

    // 150 players scored this week; the player scores least: place 150, appended at 100.
    AddPlayers(150, 10, 1000);
    // The others have 2000 down to 1702, so a score of 1 is behind all 150 and outside the 100
    // rows the backend sends.
    SaveScore(me, 1);
    Run(a.QueryCycleRank(CycleRankType::Player, false));
    EXPECT_EQ(a.calls.back(), "onQueryCycleRankOver(true)");
    EXPECT_TRUE(a.IsCycleRankEmpty(CycleRankType::Player)) << "true while rows exist";
    ASSERT_EQ(a.GetCyclePlayerRank(true).size(), 101u);
    // The index is the position in the held list (100), not the place on the board (150), so it
    // can be used directly on the rows.
    EXPECT_EQ(a.GetCycleRankMeIndex(CycleRankType::Player, true), 100);
    EXPECT_EQ(a.GetCycleRankMax(CycleRankType::Player, true), 100);
    EXPECT_EQ(a.GetCyclePlayerRank(true)[100].md5UserId, engine::Md5Hex(me));
    EXPECT_EQ(a.GetCyclePlayerRank(true)[100].userData.Name, "Me") << "the local data fills the own row";
    const auto end = a.GetCycleEndTime();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->GetDayOfWeek(), engine::DayOfWeek::Monday) << "the week ends on Monday";

    // Now 57 players are ahead: the own row is among those sent and nothing is added.
    SaveScore(me, 2 * (1000 - 57));  // 1887 in all: between places 56 (1888) and 57 (1886)
    Run(a.QueryCycleRank(CycleRankType::Player, false));
    EXPECT_EQ(a.GetCyclePlayerRank(true).size(), 100u);
    // Players 0 to 56 have 2000 down to 1888, which makes 57 ahead of 1887. The own row is among
    // those sent, so its index in the list and its place on the board are the same.
    EXPECT_EQ(a.GetCycleRankMeIndex(CycleRankType::Player, true), 57);
    // false selects the list of the player's region. It matches the global one because everybody
    // is in DE.
    EXPECT_EQ(a.GetCyclePlayerRank(false)[57].md5UserId, engine::Md5Hex(me));

    // The team board: the player has no team, so his empty team row is not added.
    Run(a.QueryCycleRank(CycleRankType::Team, false));
    EXPECT_TRUE(a.GetCycleTeamRank(true).empty());
    EXPECT_EQ(a.GetCycleRankMeIndex(CycleRankType::Team, true), -1);
    EXPECT_FALSE(a.IsCycleRankEmpty(CycleRankType::Team));

    // From the cache: the rows and places are back, the end is the earliest date until a reply.
    const engine::Json cache = engine::JsonParse(File("CycleRankCache_Player")).Value;
    EXPECT_EQ(cache["Caetgory"], 1);
    EXPECT_FALSE(cache.contains("EndTime"));
    EXPECT_EQ(cache["GlobalMyData"]["Index"], 57);
    adapter.reset();
    RankAdapter& again = StartRank();
    EXPECT_EQ(again.GetCyclePlayerRank(true).size(), 100u);
    EXPECT_EQ(again.GetCycleRankMeIndex(CycleRankType::Player, true), 57);
    // Differs from the first start without a cache, which gives 1970: the file carries no end
    // time, so rows loaded from it come with year 1 until the query below brings the real end
    // back.
    EXPECT_EQ(again.GetCycleEndTime(), engine::DateTime(1, 1, 1, 0, 0, 0));
    Run(again.QueryCycleRank(CycleRankType::Player, false));
    EXPECT_EQ(again.GetCycleEndTime(), end);
}

TEST_F(AdapterRankTest, CycleRepliesNoSoundServerSendsAreFiledAsSpecified) {
    RankAdapter& a = StartRank();
    // Writes one scope of the board: its name, the rows, the own index and the own record. Rows
    // and own record are JSON texts inside the MsgPack, so a broken one does not break the reply
    // around it.
    auto board = [](engine::MsgPackWriter& w, const char* scope, std::vector<const char*> rows, int index,
                    const char* own) {
        w.WriteArrayHeader(4);
        w.WriteString(scope);
        w.WriteArrayHeader(static_cast<std::uint32_t>(rows.size()));
        for (const char* row : rows) w.WriteString(row);
        w.WriteInt(index);
        w.WriteString(own);
    };
    // Nests the reply as status and body, the body holding category, end time, the two scopes and
    // the master lists. The builder runs before Script returns, so capturing the locals by
    // reference holds.
    auto reply = [&](int category, const char* own) {
        Script("v1/queryCycleTopInfo", [&](engine::MsgPackWriter& w) {
            w.WriteArrayHeader(2);
            w.WriteInt(200);
            w.WriteArrayHeader(4);
            w.WriteInt(category);
            // Milliseconds since 1970; this one is midnight of 13 January 2025, the date checked
            // below.
            w.WriteInt(1736726400000);
            w.WriteArrayHeader(2);
            board(w, "global", {R"({"md5UserId":"a","score":9,"teamId":"x"})", "not json"}, -1, own);
            board(w, "region", {}, -1, own);
            w.WriteArrayHeader(2);
            // The keys 3 and 9 come out of the adapter as the cycle types Day and Month.
            for (int key : {3, 9}) {
                w.WriteArrayHeader(4);
                w.WriteInt(key);
                w.WriteInt(2025);
                w.WriteInt(4);
                w.WriteArrayHeader(1);
                w.WriteString(R"({"md5UserId":"m","score":5})");
            }
        });
    };
    // Category 7 is the player board: filed there and written to its cache.
    reply(7, R"({"md5UserId":"mine","score":1})");
    Run(a.QueryCycleRank(CycleRankType::Player, false));
    const auto& rows = a.GetCyclePlayerRank(true);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].score, 9);
    // Text that does not parse keeps its place as a record of defaults, so the rows behind it do
    // not move up.
    EXPECT_EQ(rows[1].md5UserId, "");
    EXPECT_EQ(rows[1].score, 0);
    EXPECT_EQ(rows[2].md5UserId, "mine");
    // The reply gave -1 for the own index. The own row goes behind the two rows sent, at 2, and in
    // the empty region list at 0.
    EXPECT_EQ(a.GetCycleRankMeIndex(CycleRankType::Player, true), 2);
    EXPECT_EQ(a.GetCycleRankMeIndex(CycleRankType::Player, false), 0);
    EXPECT_EQ(a.GetCycleEndTime(), engine::DateTime(2025, 1, 13, 0, 0, 0));
    bool logged = false;
    for (const std::string& line : a.logs)
        logged |= line.rfind("E:转换周期排行数据异常，类型CyclePlayerRankFiled，数据not json，msg:", 0) == 0;
    EXPECT_TRUE(logged);
    ASSERT_EQ(a.GetPlayerMasterData().size(), 2u);
    EXPECT_EQ(a.GetPlayerMasterData()[0].Category, Define::CycleType::Day);
    EXPECT_EQ(a.GetPlayerMasterData()[1].Category, Define::CycleType::Month);
    EXPECT_EQ(a.GetPlayerMasterData()[1].MasterList.at(0).score, 5);
    // The file keeps the category as received, 7 here, where the backend's own reply above left a
    // 1.
    EXPECT_EQ(engine::JsonParse(File("CycleRankCache_Player")).Value["Caetgory"], 7);
    EXPECT_TRUE(File("CycleRankCache_Team").empty());
    EXPECT_EQ(engine::JsonParse(File("CycleRankCache_Player")).Value["MasterDataList"][0]["Category"], 3);

    // The team board adds the own row only when it names a team.
    for (const auto& [own, index, size] : {std::tuple{R"({"teamId":"","name":"none"})", -1, 2u},
                                           std::tuple{R"({"teamId":"t9","name":"Nine"})", 2, 3u}}) {
        reply(2, own);
        Run(a.QueryCycleRank(CycleRankType::Team, false));
        EXPECT_EQ(a.GetCycleRankMeIndex(CycleRankType::Team, true), index) << own;
        EXPECT_EQ(a.GetCycleTeamRank(true).size(), size) << own;
    }
    EXPECT_EQ(a.GetCycleTeamRank(true).back().name, "Nine");
    EXPECT_EQ(a.GetTeamMasterData().size(), 2u);
}

// ---- Hall of fame ----

TEST_F(AdapterRankTest, TheHallOfFameIsTakenOnlyWholeAndKeptInItsCache) {
    RankAdapter& a = StartRank();
    // Null means nothing was loaded or received so far; after a reply without periods the list
    // exists and is empty.
    EXPECT_EQ(a.GetFameInfoList(), nullptr);
    SaveScore(me, 40);
    // Seven days forward, so the week of the score is over on whatever weekday the backend's clock
    // stood.
    local->Backend().AdvanceTime(7ll * 86400000);
    Run(a.QueryFameInfo(false));
    EXPECT_EQ(a.calls.back(), "onQueryFameInfoOver(true)");
    ASSERT_NE(a.GetFameInfoList(), nullptr);
    ASSERT_EQ(a.GetFameInfoList()->List.size(), 1u);
    ASSERT_EQ(a.GetFameInfoList()->List[0].MemberList.size(), 1u);
    EXPECT_EQ(a.GetFameInfoList()->List[0].MemberList[0].UserIdMd5, engine::Md5Hex(me));
    const std::string file = File("FameInfoCache");
    const engine::Json cached = engine::JsonParse(file).Value;
    EXPECT_TRUE(cached["List"][0]["MemberList"][0]["Data"].is_object()) << "the data is nested, not text";

    // One member whose data is not JSON: nothing is taken, the file stays, the hook says false.
    auto fame = [&](std::vector<std::pair<const char*, const char*>> members) {
        Script("v1/queryFameInfo", [&](engine::MsgPackWriter& w) {
            w.WriteArrayHeader(2);
            w.WriteInt(200);
            // Without members the map of periods has no entry at all. The return below is needed
            // then, because anything written after an empty map would be surplus bytes.
            w.WriteMapHeader(members.empty() ? 0 : 1);
            if (members.empty()) return;
            w.WriteInt(2871);
            w.WriteArrayHeader(static_cast<std::uint32_t>(members.size()));
            for (const auto& [md5, data] : members) {
                w.WriteMapHeader(1);
                w.WriteString(md5);
                w.WriteString(data);
            }
        });
    };
    // The good member comes first on purpose: were members taken one by one, Ann would be in the
    // list before the second one fails.
    fame({{"a", R"({"Name":"Ann"})"}, {"b", "{not json"}});
    Run(a.QueryFameInfo(false));
    EXPECT_EQ(a.calls.back(), "onQueryFameInfoOver(false)");
    EXPECT_EQ(a.GetFameInfoList()->List[0].MemberList[0].UserIdMd5, engine::Md5Hex(me));
    EXPECT_EQ(File("FameInfoCache"), file);

    // An empty period list empties the list and its file.
    fame({});
    Run(a.QueryFameInfo(false));
    EXPECT_EQ(a.calls.back(), "onQueryFameInfoOver(true)");
    EXPECT_TRUE(a.GetFameInfoList()->List.empty());
    // Compared as text, so the compact form of the file is checked too.
    EXPECT_EQ(File("FameInfoCache"), R"({"List":[]})");

    fame({{"a", R"({"Name":"Ann","CurLevel":12})"}});
    Run(a.QueryFameInfo(false));
    adapter.reset();
    RankAdapter& again = StartRank();
    ASSERT_NE(again.GetFameInfoList(), nullptr);
    // 2871 is the key the scripted reply gave the period. It returns as the index after the
    // restart, and the level shows that the nested data was read back as well.
    EXPECT_EQ(again.GetFameInfoList()->List.at(0).Index, 2871);
    EXPECT_EQ(again.GetFameInfoList()->List.at(0).MemberList.at(0).Data.CurLevel, 12);
}

}  // namespace
}  // namespace adaptertest
