// The game's adapter: the instance, the environments, the local player's rows, the orders, the
// filler rows, the waiting indicator and the pending counters of its saves.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "engine/json/Json.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/UISystem.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/DevBuild.h"
#include "game/core/GameRandom.h"
#include "game/core/ZEventSystem.h"
#include "game/services/BackendSession.h"
#include "game/ui/UIRoot.h"
#include "tests/game/backend/adapter/AdapterTestKit.h"

namespace adaptertest {
namespace {

using game::IntDataField;
using game::IsDeveloperBuild;
using game::LocalStore;
using game::PrefKey;
using game::QuillmarkHelper;
using Row = Define::RankField;

// Each test works on the one shared helper instance, made at the first Helper() call and removed
// again at the end, so stored values and cache files a test prepares have to be in place before
// the call that reads them.
class AdapterHelperTest : public AdapterFixture {
protected:
    // Runs before the base fixture's members are destroyed, so the helper goes while the fixture
    // still stands, and the next test starts with a newly made instance.
    ~AdapterHelperTest() override { QuillmarkHelper::DestroyInstance(); }
    QuillmarkHelper& Helper() { return QuillmarkHelper::GetInstance(); }
    // The lambda fetches the instance itself and captures nothing. Waiting for zero running tasks
    // is what lets a test look at the state after the replies.
    bool SettleHelper() {
        return StepUntil([] { return QuillmarkHelper::GetInstance().RunningTaskCount() == 0; });
    }
    // A running total since the test began, counted from the log when a save is serialized.
    // Refused saves and saves whose reply is lost count too, and nothing resets it between the
    // parts of a test.
    int Saves() const { return capture.Count(engine::LogLevel::Info, "### Req_UserSaveData Serialize"); }
    // The save body's data text as the backend got it last.
    std::string LastSave() {
        // With no save received yet this gives an empty text, so a search in it fails the
        // expectation instead of reading a missing body.
        auto body = local->LastBody("v2/userSaveData");
        return body ? std::string(body->begin(), body->end()) : std::string();
    }
    // The last `n` save bodies as the backend got them, the newest last.
    std::vector<std::string> RecentSaves(std::size_t n) {
        std::vector<std::string> out;
        for (const auto& body : local->RecentBodies("v2/userSaveData")) out.emplace_back(body.begin(), body.end());
        // Drops the oldest bodies: of 6 with n = 3 the first 3 go. The size check keeps end() - n
        // from pointing before the first element; with n or fewer bodies all are returned.
        if (out.size() > n) out.erase(out.begin(), out.end() - static_cast<std::ptrdiff_t>(n));
        return out;
    }

    engine::LogCapture capture;
};

TEST_F(AdapterHelperTest, TheInstanceIsMadeOnceAndInitReadsTheMailCaches) {
    // The second mail has an empty nickname, the form in which the cache keeps a mail without a
    // readable sender. It must still count as a mail.
    const engine::Json cache = {{"Emails", {{{"Id", "m1"}, {"Type", 6}, {"Content", ""}, {"TeamGiveLifeData", {{"nickname", "Bo"}}}},
                                            {{"Id", "m2"}, {"Type", 6}, {"Content", ""}, {"TeamGiveLifeData", {{"nickname", ""}}}}}}};
    {
        // A separate adapter writes the file, so its name and format are the ones the helper will
        // look for. The scope ends it before the helper is made.
        RecordingAdapter writer;
        writer.Init();
        writer._writeFile(writer._cacheName("EmailCache", "6"), engine::JsonDump(cache));
    }
    // The first Helper() call of this test makes the instance and loads the caches; written any
    // later, the file would not be in the counts below.
    QuillmarkHelper& first = Helper();
    EXPECT_EQ(&Helper(), &first);
    EXPECT_EQ(first.GetEmailCount(game::EmailType::TeamGiveLife), 2);
    EXPECT_EQ(first.GetEmailCount(game::EmailType::Normal), 0);
}

TEST_F(AdapterHelperTest, MailResultsTellTheFreeLivesToRefresh) {
    int refreshes = 0;
    // The address of the counter is the key of the registration and is passed again to UnRegist.
    // The handler holds a reference to this local, so it has to be removed before the test
    // returns.
    game::ZEventSystem::Regist(game::ZEventType::OnRefreshFreeLife, &refreshes,
                               game::ZeventHandler(&refreshes, [&](const engine::Args&) { ++refreshes; }));
    QuillmarkHelper& helper = Helper();
    const std::string user = local->Backend().AddUser({.Uid = "", .Country = "DE"});
    helper.SetUserId(user);
    const std::string life = local->Backend().AddMail(user, 6, R"({"nickname":"Bo"})");
    helper.QueryEmail(false);
    ASSERT_TRUE(SettleHelper());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(helper.GetEmailCount(game::EmailType::TeamGiveLife), 1);

    // Nothing steps the application between this call and the two checks, so the refresh and the
    // emptied list can only come from the call itself.
    helper.CompleteEmail(life, "", false);
    EXPECT_EQ(refreshes, 2) << "at once, before the backend answers";
    EXPECT_EQ(helper.GetEmailCount(game::EmailType::TeamGiveLife), 0);
    // Lets the completion's own reply arrive. It brings no further refresh, as the total is still
    // 2 at the end.
    ASSERT_TRUE(SettleHelper());

    local->ScriptNextReply("v2/queryUserEmail", {.Code = 2010});
    helper.QueryEmail(false);
    ASSERT_TRUE(SettleHelper());
    EXPECT_EQ(refreshes, 2) << "a refused query changes nothing to show";
    game::ZEventSystem::UnRegist(game::ZEventType::OnRefreshFreeLife, &refreshes);
}

TEST_F(AdapterHelperTest, TheEnvironmentsTableAndItsIndex) {
    // Index 0 stands for no environment; the table itself runs from 1 to 4.
    EXPECT_FALSE(QuillmarkHelper::Environment(0).has_value());
    for (int outside : {-1, 5, 7}) EXPECT_FALSE(QuillmarkHelper::Environment(outside).has_value()) << outside;
    const auto production = QuillmarkHelper::Environment(1);
    ASSERT_TRUE(production.has_value());
    EXPECT_EQ(production->Desc, "正式服");
    EXPECT_EQ(production->Port, 4523);
    EXPECT_FALSE(production->Test);
    const auto external = QuillmarkHelper::Environment(2);
    ASSERT_TRUE(external.has_value());
    EXPECT_EQ(external->Desc, "外网测试服");
    EXPECT_EQ(external->Port, 8080);
    EXPECT_TRUE(external->Test);
    for (int lan : {3, 4}) EXPECT_TRUE(QuillmarkHelper::Environment(lan)->Test) << lan;

    // The switch is a developer's: a release build keeps its own backend whatever is stored.
    for (int index : {-1, 0, 2, 7}) {
        // The helper is made in the first round, with -1 stored, and is kept for the rest. That
        // index 2 still gives a value in a developer build shows that the stored index is read at
        // each getInitData call, not when the instance is made.
        LocalStore::SetInt(PrefKey::QuillmarkInitDataIndex, index);
#ifdef TRAYFALL_DEV
        EXPECT_EQ(Helper().getInitData().has_value(), index == 2) << index;
#else
        EXPECT_FALSE(Helper().getInitData().has_value()) << index;
#endif
    }
}

TEST_F(AdapterHelperTest, TheLocalPlayersRowTakesTheFieldsOfItsCategory) {
    // The four dates and all the counts below differ from each other and from the defaults, so a
    // field filled from the wrong key shows up as a wrong value.
    const engine::DateTime gold(2025, 3, 5, 13, 7, 9);
    const engine::DateTime sky(2025, 1, 2, 3, 4, 5);
    const engine::DateTime space(2025, 2, 3, 4, 5, 6);
    const engine::DateTime racing(2025, 4, 5, 6, 7, 8);
    LocalStore::SetInt(PrefKey::PortraitId, 4);
    LocalStore::SetString(PrefKey::Name, "Ann");
    LocalStore::SetDateTime(PrefKey::GoldProtraitPrivilegeEndTime, gold);
    LocalStore::SetInt(PrefKey::CurLevel, 12);
    LocalStore::SetInt(PrefKey::TotalStar, 30);
    LocalStore::SetInt(PrefKey::RoundCompCnt, 5);
    LocalStore::SetInt(PrefKey::CupCnt, 6);
    LocalStore::SetInt(PrefKey::SkyRaceCnt, 7);
    LocalStore::SetDateTime(PrefKey::SkyRaceTime, sky);
    LocalStore::SetInt(PrefKey::SpaceMissionCnt, 8);
    LocalStore::SetDateTime(PrefKey::SpaceMissionTime, space);
    LocalStore::SetInt(PrefKey::RacingCnt, 9);
    LocalStore::SetDateTime(PrefKey::RacingTime, racing);
    QuillmarkHelper& helper = Helper();
    helper.SetTeamId("t1");
    helper.SetTeamName("Owls");

    // The fields shared by the filled rows. The gold date is written month first on a 12-hour
    // clock: 13:07:09 on 5 March becomes 3/5/2025 1:07:09 PM.
    const engine::Json common = {{"PortraitId", 4}, {"Name", "Ann"}, {"GoldPortrait", "3/5/2025 1:07:09 PM"}};
    // Works on a copy, so the shared fields stay unchanged from one case to the next.
    auto with = [&](engine::Json more) {
        engine::Json all = common;
        all.update(more);
        return all;
    };
    const std::string none = QuillmarkData::Dt2Str(engine::DateTime::MinValue());
    struct Case {
        int category;
        engine::Json changed;  // the members that differ from a new record
    };
    // Categories 3 and 5 take the same fields, as do 6 and 8, and only 2 adds the team. For 9 and
    // -1 the row stays wholly new: not even the portrait or the name is set.
    const std::vector<Case> cases = {
        {0, with({{"RoundCompCnt", 5}})},
        {1, with({{"CupCnt", 6}})},
        {2, with({{"SkyRaceCnt", 7}, {"SkyRaceTime", QuillmarkData::Dt2Str(sky)}, {"TeamId", "t1"}, {"TeamName", "Owls"}})},
        {3, with({{"SpaceMissionCnt", 8}, {"SpaceMissionTime", QuillmarkData::Dt2Str(space)}})},
        {5, with({{"SpaceMissionCnt", 8}, {"SpaceMissionTime", QuillmarkData::Dt2Str(space)}})},
        {6, with({{"RacingCnt", 9}, {"RacingTime", QuillmarkData::Dt2Str(racing)}})},
        {8, with({{"RacingCnt", 9}, {"RacingTime", QuillmarkData::Dt2Str(racing)}})},
        {9, engine::Json::object()},
        {-1, engine::Json::object()},
    };
    // The members of `data` that differ from a new record, as texts (in any order).
    auto changed = [](const QuillmarkData& data) {
        // Comparing with a new record also catches fields that should have been left alone. For
        // category 1 the result has exactly four keys: PortraitId, Name, GoldPortrait and CupCnt.
        // A field set to its default would not appear, which is why the stored values are not
        // defaults.
        const engine::Json fresh = engine::JsonWrite(QuillmarkData{});
        std::map<std::string, std::string> diff;
        const engine::Json written = engine::JsonWrite(data);
        for (auto& [key, value] : written.items())
            if (fresh[key] != value) diff[key] = engine::JsonDump(value);
        return diff;
    };
    // Brings the expected object into the same sorted map, so the order of the keys plays no part
    // in the comparison.
    auto members = [](const engine::Json& json) {
        std::map<std::string, std::string> all;
        for (auto& [key, value] : json.items()) all[key] = engine::JsonDump(value);
        return all;
    };
    for (const Case& c : cases) {
        // A new row for each category, so nothing filled by an earlier case can hide a missing
        // field.
        QuillmarkData data;
        helper.onSetLocalDataOfGroup(c.category, &data);
        EXPECT_EQ(changed(data), members(c.changed)) << "category " << c.category;
    }
    QuillmarkData rank;
    helper.onSetLocalRankData(&rank);
    // The stored TotalStar arrives in the row's field Star.
    EXPECT_EQ(changed(rank), members(with({{"CurLevel", 12}, {"Star", 30}, {"RoundCompCnt", 5}})));
    QuillmarkData cycle;
    helper.onSetCycleRankLocalData(&cycle);
    EXPECT_EQ(changed(cycle), members(common));
    helper.onSetLocalDataOfGroup(0, nullptr);  // no row: nothing to fill

    // A never-written gold date is the earliest one.
    LocalStore::DeleteKey(PrefKey::GoldProtraitPrivilegeEndTime);
    // The row still holds the gold date from the call above, so this also shows that a missing
    // date overwrites the old text and does not leave it standing.
    helper.onSetCycleRankLocalData(&cycle);
    EXPECT_EQ(cycle.GoldPortrait, none);
}

// Rows as "name:key1/key2"; `make` turns one into a row, `show` back.
Row MakeRow(const std::string& name, int a, int b, const std::string& id = "") {
    // The number a goes into both the level and the cups, and b into the graduate rounds, so one
    // maker serves the rank and the groups; each ordering reads only the keys of its own board.
    Row row;
    row.Data.Name = name;
    row.Data.CurLevel = a;
    row.Data.RoundCompCnt = b;
    row.Data.CupCnt = a;
    row.EncryptUserId = id;
    return row;
}
std::vector<std::string> Names(const std::vector<Row>& rows) {
    std::vector<std::string> names;
    for (const Row& row : rows) names.push_back(row.Data.Name);
    return names;
}

TEST_F(AdapterHelperTest, RowsAreOrderedByTheirBoardsKeys) {
    QuillmarkHelper& helper = Helper();
    // Rank: level down, then graduate rounds down.
    std::vector<Row> rank = {MakeRow("a", 3, 1), MakeRow("b", 5, 0), MakeRow("c", 3, 4)};
    // Row b leads with level 5; a and c tie at 3, and c goes first with 4 rounds against 1.
    helper.reSortRank(rank);
    EXPECT_EQ(Names(rank), (std::vector<std::string>{"b", "c", "a"}));

    struct Case {
        int category;
        std::vector<Row> rows;
        std::vector<std::string> order;
    };
    // The mixed case is what tests the case-blind order. Comparing bytes, small letters come after
    // capitals, so category 0 would give bob, ann, Zoe, Carl, and in category 2 the digest B2
    // would come before a1.
    const std::vector<Case> cases = {
        // Graduate rounds down, then name Z to A (case-blind).
        {0, {MakeRow("ann", 0, 2), MakeRow("Zoe", 0, 2), MakeRow("bob", 0, 7), MakeRow("Carl", 0, 2)}, {"bob", "Zoe", "Carl", "ann"}},
        // Cups down, then name Z to A.
        {1, {MakeRow("ann", 4, 0), MakeRow("Bea", 4, 0), MakeRow("cid", 9, 0)}, {"cid", "Bea", "ann"}},
        // The racing events: by digest, ascending.
        {2, {MakeRow("x", 0, 0, "c3"), MakeRow("y", 0, 0, "a1"), MakeRow("z", 0, 0, "B2")}, {"y", "z", "x"}},
        {8, {MakeRow("x", 0, 0, "c3"), MakeRow("y", 0, 0, "a1")}, {"y", "x"}},
        // Other categories stay as they came.
        {9, {MakeRow("x", 1, 0), MakeRow("y", 9, 0)}, {"x", "y"}},
    };
    // Taken by value because the sort works in place and the table is const.
    for (Case c : cases) {
        helper.reSortGroup(c.category, &c.rows);
        EXPECT_EQ(Names(c.rows), c.order) << "category " << c.category;
    }
    helper.reSortGroup(0, nullptr);

    // Teams: score down, then id up.
    std::vector<Define::TeamRankField> teams(3);
    teams[0].Id = "t2", teams[0].Score = 5;
    teams[1].Id = "t9", teams[1].Score = 8;
    teams[2].Id = "t1", teams[2].Score = 5;
    // t9 leads with 8; t1 and t2 tie at 5 and go by id, although t2 was put in first.
    helper.reSortTeamGroup(teams);
    EXPECT_EQ(teams[0].Id, "t9");
    EXPECT_EQ(teams[1].Id, "t1");
    EXPECT_EQ(teams[2].Id, "t2");
}

TEST_F(AdapterHelperTest, FillerRowsGetGeneratedNamesAndCountsInTheirRanges) {
    // A fixed seed gives the same draws in every run, so the exact ends of the ranges can be
    // expected below.
    game::GameRandom::Seed(7);
    QuillmarkHelper& helper = Helper();
    std::set<int> levels, stars, cups, rounds;
    // Far more draws than the 19 or 20 possible values, so that both the lowest and the highest
    // turn up.
    for (int i = 0; i < 2000; ++i) {
        QuillmarkData row;
        // Set to something other than 0 beforehand, to show that the filler resets the portrait.
        row.PortraitId = 5;
        helper.onSetFakeData(&row);
        EXPECT_EQ(row.PortraitId, 0);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        ASSERT_EQ(row.Name.rfind("Player_", 0), 0u);
        levels.insert(row.CurLevel);
        stars.insert(row.Star);
        // New rows each time, so the zero checks below prove that a category fills its own count
        // and leaves the other alone.
        QuillmarkData cup, round;
        helper.onSetFakeDataOfGroup(1, &cup);
        helper.onSetFakeDataOfGroup(0, &round);
        cups.insert(cup.CupCnt);
        rounds.insert(round.RoundCompCnt);
        EXPECT_EQ(cup.RoundCompCnt, 0);
        EXPECT_EQ(round.CupCnt, 0);
    }
    // A set is sorted, so its first and last elements are the smallest and largest values seen. It
    // must not be empty, which the loop has seen to.
    auto span = [](const std::set<int>& seen) { return std::make_pair(*seen.begin(), *seen.rbegin()); };
    EXPECT_EQ(span(levels), std::make_pair(1, 19));
    EXPECT_EQ(span(stars), std::make_pair(1, 19));
    EXPECT_EQ(span(cups), std::make_pair(1, 20));
    EXPECT_EQ(span(rounds), std::make_pair(1, 20));

    QuillmarkData untouched;
    // Category 2 has no filler: neither a name nor a count is written.
    helper.onSetFakeDataOfGroup(2, &untouched);
    EXPECT_TRUE(untouched.Name.empty());
    EXPECT_EQ(untouched.CupCnt + untouched.RoundCompCnt, 0);
}

TEST_F(AdapterHelperTest, TheWaitingIndicatorBlocksInputUntilHiddenAndNeverGoesBelowNoBlock) {
    // Without the variable the templates are looked for under the current folder, so the test then
    // has to be run from the one that holds assets/ui.
    const char* source = std::getenv("TRAYFALL_SOURCE_DIR");
    engine::UISystem::Instance()->Templates().SetFolder(std::filesystem::path(source ? source : ".") / "assets/ui");
    game::UIRoot::Create();
    app.Step();
    game::UIRoot* root = game::UIRoot::GetInstance();
    ASSERT_NE(root, nullptr);
    QuillmarkHelper& helper = Helper();
    // Hiding before anything was shown must leave the count at 0.
    helper.showWaiting(false);
    EXPECT_EQ(root->GetBlockCount(), 0);
    helper.showWaiting(true);
    EXPECT_EQ(root->GetBlockCount(), 1);
    helper.showWaiting(false);
    // One hide too many. If it took the count to -1, the next show would only bring it back to 0
    // and input would not be blocked.
    helper.showWaiting(false);
    EXPECT_EQ(root->GetBlockCount(), 0);
}

TEST_F(AdapterHelperTest, APendingCounterTravelsOnceAtATimeAndLosesNoPointsAddedMeanwhile) {
    QuillmarkHelper& helper = Helper();
    helper.SetUserId(local->Backend().AddUser({.Uid = "", .Country = "DE"}));
    LocalStore::SetInt(PrefKey::BattleCnt, 5);
    // Holds the reply back so that the second save is asked for while the first is still
    // travelling.
    local->ScriptNextReply("v2/userSaveData", {.Delay = std::chrono::milliseconds(300)});
    helper.SaveDataWithCallback({IntDataField("BattleCnt", 5)});
    // Points won while that save travels; their save waits for it.
    LocalStore::SetInt(PrefKey::BattleCnt, 8);
    // The 8 is the whole pending total, of which 5 are already on their way. Only the remaining 3
    // may go out, and only once the first save is confirmed.
    helper.SaveDataWithCallback({IntDataField("BattleCnt", 8)});
    EXPECT_EQ(Saves(), 1);
    ASSERT_TRUE(SettleHelper());
    EXPECT_EQ(Saves(), 2);
    EXPECT_NE(LastSave().find(R"("BattleCnt":3)"), std::string::npos) << "the points added meanwhile";
    // Each confirmation takes off just what its save carried: 8 - 5 = 3, then 3 - 3 = 0. Clearing
    // the counter at the first reply would have lost the 3.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::BattleCnt), 0);

    // A refused save keeps the points for the next one; a plain save of the record sends them too.
    LocalStore::SetInt(PrefKey::TeamTreasureCnt, 4);
    local->ScriptNextReply("v2/userSaveData", {.Code = 2010});
    helper.SaveDataWithCallback({IntDataField("TeamTreasureCnt", 4)});
    ASSERT_TRUE(SettleHelper());
    EXPECT_EQ(LocalStore::GetInt(PrefKey::TeamTreasureCnt), 4);
    // The 4 that were refused plus 2 new points. The two parts travel as separate saves, not as
    // one save of 6.
    LocalStore::SetInt(PrefKey::TeamTreasureCnt, 6);
    helper.SaveData({IntDataField("CurLevel", 3), IntDataField("TeamTreasureCnt", 6)});
    ASSERT_TRUE(SettleHelper());
    EXPECT_EQ(LocalStore::GetInt(PrefKey::TeamTreasureCnt), 0);
    // The total is made up of the two BattleCnt saves, the refused 4, and the three named in the
    // message.
    EXPECT_EQ(Saves(), 6) << "the record, the refused 4 sent again as they were, then the 2 won since";
    // The record travels beside the counter's saves, so either may arrive last.
    const std::vector<std::string> last = RecentSaves(3);
    EXPECT_EQ(std::count_if(last.begin(), last.end(),
                            [](const std::string& body) { return body.find(R"("TeamTreasureCnt":2)") != std::string::npos; }),
              1);
    EXPECT_EQ(std::count_if(last.begin(), last.end(),
                            [](const std::string& body) { return body.find(R"("TeamTreasureCnt":4)") != std::string::npos; }),
              1);

    // Nothing pending, nothing sent; saving switched off (a developer build's switch) sends
    // nothing at all, and a release build does not hear the switch.
    helper.SaveDataWithCallback({IntDataField("CRScore", 0)});
    LocalStore::SetBool(PrefKey::DisableSaveData, true);
    // In a developer build the switch stops this save and the total stays 6. A release build
    // ignores the switch and sends the 2, which makes 7. The zero counter before it adds nothing
    // in either.
    helper.SaveDataWithCallback({IntDataField("CRScore", 2)});
    ASSERT_TRUE(SettleHelper());
    EXPECT_EQ(Saves(), IsDeveloperBuild ? 6 : 7);
}

TEST_F(AdapterHelperTest, ACounterSaveWhoseReplyWasLostCountsOnceWhenItIsSentAgain) {
    QuillmarkHelper& helper = Helper();
    const std::string id = local->Backend().AddUser({.Uid = "", .Country = "DE"});
    helper.SetUserId(id);
    struct Step {
        const char* name;
        int pending;     // the points not yet confirmed when the save starts
        bool loseReply;  // the save reaches the backend, its reply does not reach the game
        int left;        // not confirmed afterwards
        int counted;     // the week's points on the backend afterwards
    };
    // The backend's total grows only by new points. It counts the first 5 although the game never
    // hears of it, so of the following 7 only 2 are added. The last three steps carry the same 4
    // points, counted once: 10 + 4 = 14.
    const Step steps[] = {
        {"the first save's reply is lost", 5, true, 5, 5},
        {"its resend, with 2 points won since", 7, false, 0, 7},
        {"a new save after it", 3, false, 0, 10},
        {"lost again", 4, true, 4, 14},
        {"lost once more on the resend", 4, true, 4, 14},
        {"the resend arrives", 4, false, 0, 14},
    };
    // The steps share one user and one helper and build on each other, so their order matters.
    for (const Step& s : steps) {
        // What the step before left unconfirmed plus the points won since: 5 + 2 = 7 in the second
        // step, 0 + 3 in the third.
        LocalStore::SetInt(PrefKey::CRScore, s.pending);
        // Unlike a refusal, the backend has taken the save here. The game cannot tell and must
        // keep the points.
        if (s.loseReply) local->ScriptNextReply("v2/userSaveData", {.LoseReply = true});
        helper.SaveDataWithCallback({IntDataField("CRScore", s.pending)});
        ASSERT_TRUE(SettleHelper()) << s.name;
        EXPECT_EQ(LocalStore::GetInt(PrefKey::CRScore), s.left) << s.name;
        EXPECT_EQ(local->Backend().CyclePoints(id), s.counted) << s.name;
    }
}

TEST_F(AdapterHelperTest, TheGamesGroupSavesAndQueriesReachTheBackendThroughItsSession) {
    QuillmarkHelper& helper = Helper();
    // Puts the helper behind BackendSession, through which the calls below go; it has to come
    // before their first GetInstance.
    QuillmarkHelper::InstallSession();
    helper.SetUserId(local->Backend().AddUser({.Uid = "", .Country = "DE"}));
    const engine::DateTime from = engine::DateTime::FromUnixMilliseconds(1736294400000);
    // JoinGroup only returns the coroutine; the pooled runner is what carries it out.
    game::Pool<game::CoroutineRunner>::Get()->Run(
        helper.JoinGroup(1, from, from.AddDays(7), false, 0, false, {IntDataField("CupCnt", 1)}), false);
    ASSERT_TRUE(SettleHelper());
    // The save and the member query below both need the group that this join brought.
    ASSERT_FALSE(helper.GroupId(1).empty());

    // What the level end asks of the session: the record goes to the group on the backend.
    game::BackendSession::GetInstance().SaveGroupData(1, {IntDataField("CupCnt", 7)});
    ASSERT_TRUE(SettleHelper());
    auto body = local->LastBody("v2/saveDataToGroup");
    ASSERT_TRUE(body);
    EXPECT_NE(std::string(body->begin(), body->end()).find(R"({"CupCnt":7})"), std::string::npos);

    // The home screen's member query answers through the group event.
    std::vector<std::string> heard;
    // Keyed by the address of the local list, which the handler also writes to, so it is removed
    // before the list goes. Each event is noted as its group category and its outcome.
    game::ZEventSystem::Regist(game::ZEventType::OnGroupDataResponse, &heard,
                               game::ZeventHandler(&heard, [&](const engine::Args& args) {
                                   heard.push_back(std::to_string(args.GetInt(0)) + "," +
                                                   (args.GetBool(1) ? "true" : "false"));
                               }));
    game::Pool<game::CoroutineRunner>::Get()->Run(game::BackendSession::GetInstance().QueryGroupMember(1), false);
    ASSERT_TRUE(SettleHelper());
    game::ZEventSystem::UnRegist(game::ZEventType::OnGroupDataResponse, &heard);
    // Comparing the whole list also shows that the query raised the event exactly once.
    EXPECT_EQ(heard, (std::vector<std::string>{"1,true"}));
    // Takes the session out again, so that it does not stay installed after this test's helper is
    // destroyed.
    game::BackendSession::Install(nullptr);
}

}  // namespace
}  // namespace adaptertest
