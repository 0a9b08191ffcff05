// The rank row items: what a bound row view is given on a refresh, the remembered names of
// nameless members across a restart, the award of each place and the pool's dispose.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/DateTime.h"
#include "engine/storage/DataFolder.h"
#include "game/core/Singleton.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/events/windows/RankRowData.h"
#include "game/meta/CupRaceMgr.h"
#include "game/meta/GraduateMgr.h"
#include "tests/testkit/TestApp.h"

namespace game {
namespace {

struct Row {
    int place = 0, portrait = 0, count = 0;
    std::string userId, name;
    bool gold = false, isMe = false;
    std::optional<std::vector<PropConfig>> awards;  // the cup row's list; none when absent
    PropConfig award;                               // the graduate row's award
};

class CupCell : public CupRankNode {
public:
    std::vector<Row> rows;
    void SetRow(int place, int portraitId, const std::string& userId, const std::string& name, bool gold, int cups,
                const std::vector<PropConfig>* awards, bool isMe) override {
        // The fields follow the order in Row, not that of the parameters: the cup count comes
        // third here, ahead of the texts.
        Row r{place, portraitId, cups, userId, name, gold, isMe, std::nullopt, {}};
        // Copies the list, so the record does not lean on the manager's table; a null pointer
        // leaves it absent, which a test can tell from an empty list.
        if (awards) r.awards = *awards;
        rows.push_back(r);
    }
};

class GraduateCell : public GraduateRankNode {
public:
    std::vector<Row> rows;
    void SetRow(int place, int portraitId, const std::string& userId, const std::string& name, bool gold, int rounds,
                const PropConfig& award, bool isMe) override {
        Row r{place, portraitId, rounds, userId, name, gold, isMe, std::nullopt, {}};
        r.award = award;
        rows.push_back(r);
    }
};

class Cups : public CupRaceMgr {
public:
    const std::vector<PropConfig>* GetRankAwards(int place) override {
        // Places count from 1, so place 2 reads table[1]; 0, negative places and those past the
        // end give null.
        return place >= 1 && place <= static_cast<int>(table.size()) ? &table[static_cast<std::size_t>(place - 1)] : nullptr;
    }
    std::vector<std::vector<PropConfig>> table{{{PropType::Coin, 300}, {PropType::Life, 1}}, {{PropType::Coin, 100}}};
};

class Rounds : public GraduateMgr {
public:
    // Unlike the cup manager this hands out the whole table, so picking the place and handling one
    // past the end is left to the row item.
    const std::vector<PropConfig>& GetRankAwards() override { return table; }
    std::vector<PropConfig> table{{PropType::Coin, 50}};
};

class RankRowDataTest : public ::testing::Test {
protected:
    RankRowDataTest() {
        // Singletons left by an earlier test go first, then the store opens, then the managers are
        // installed; the destructor removes the managers before it closes the store.
        ResetSingletonsForTests();
        LocalStore::Init(data);
        CupRaceMgr::Install(std::make_unique<Cups>());
        GraduateMgr::Install(std::make_unique<Rounds>());
    }
    ~RankRowDataTest() override {
        CupRaceMgr::Install(nullptr);
        GraduateMgr::Install(nullptr);
        LocalStore::Close();
        ResetSingletonsForTests();
    }
    // Drops the singletons' memory but reopens the store on the same folder, so a value that
    // survives must have been written there.
    void Restart() {
        LocalStore::Close();
        ResetSingletonsForTests();
        LocalStore::Init(data);
    }
    static QuillmarkData Record(std::string name, int cups = 0, std::string gold = {}) {
        QuillmarkData d;
        d.Name = std::move(name);
        d.PortraitId = 7;
        d.CupCnt = cups;
        // One more than the cups, so a row that reads the wrong counter is caught: 12 cups go with
        // 13 rounds.
        d.RoundCompCnt = cups + 1;
        d.GoldPortrait = std::move(gold);
        return d;
    }

    testkit::TestApp app;
    // Declared after app because it is built from the app's folder; members are initialised in
    // this order.
    engine::DataFolder data{app.DataDir()};
};

TEST_F(RankRowDataTest, ABoundCupRowShowsItsPlaceRecordAndThePlacesAwards) {
    CupCell cell;
    RankRowData item;
    const QuillmarkData ann = Record("Ann", 12);
    item.Init(1, {0, -120}, &ann, true, "md5-ann", "t1", "Team");
    item.SetCell(&cell);
    item.Refresh();
    ASSERT_EQ(cell.rows.size(), 1u);
    const Row& r = cell.rows[0];
    EXPECT_EQ(r.place, 1);
    EXPECT_EQ(r.portrait, 7);
    // The hash given to Init is not passed on as the user id, which this record leaves unset.
    EXPECT_EQ(r.userId, "");
    EXPECT_EQ(r.name, "Ann");
    EXPECT_EQ(r.count, 12);
    EXPECT_TRUE(r.isMe);
    ASSERT_TRUE(r.awards);
    EXPECT_EQ(*r.awards, (std::vector<PropConfig>{{PropType::Coin, 300}, {PropType::Life, 1}}));

    // A place past the table: no award list.
    item.Init(3, {0, -360}, &ann, false, "md5-ann", "", "");
    // Init does not unbind: the cell set earlier still receives this refresh. Place 3 lies past
    // the two-place cup table.
    item.Refresh();
    EXPECT_FALSE(cell.rows.back().awards);

    // The graduate row reads its own table; past it the empty award.
    GraduateCell graduate;
    RankAwardRowData round;
    round.Init(1, {}, &ann, false, "md5-ann", "", "");
    round.SetCell(&graduate);
    round.Refresh();
    round.Init(2, {}, &ann, false, "md5-ann", "", "");
    round.Refresh();
    ASSERT_EQ(graduate.rows.size(), 2u);
    // The graduate row shows the completed rounds, 12 + 1, where the cup row showed 12.
    EXPECT_EQ(graduate.rows[0].count, 13);
    EXPECT_EQ(graduate.rows[0].award, PropConfig(PropType::Coin, 50));
    EXPECT_EQ(graduate.rows[1].award, PropConfig(PropType::None, 0));

    // A cell of the other kind unbinds.
    item.SetCell(&graduate);
    // A mismatched cell clears the binding instead of leaving the previous cell in place.
    EXPECT_EQ(item.GetCell(), nullptr);
    round.SetCell(&cell);
    EXPECT_EQ(round.GetCell(), nullptr);
}

TEST_F(RankRowDataTest, TheGoldFrameNeedsADateStillAhead) {
    // Two days either side of now keep the result clear of the time of day; text that is not a
    // date, or is empty, gives no gold frame.
    const std::pair<std::string, bool> cases[] = {
        {QuillmarkData::Dt2Str(engine::DateTime::Now().AddDays(2)), true},
        {QuillmarkData::Dt2Str(engine::DateTime::Now().AddDays(-2)), false},
        {"not a date", false},
        {"", false},
    };
    for (const auto& [date, gold] : cases) {
        CupCell cell;
        RankRowData item;
        const QuillmarkData d = Record("Ann", 1, date);
        item.Init(1, {}, &d, false, "md5", "", "");
        item.SetCell(&cell);
        item.Refresh();
        ASSERT_EQ(cell.rows.size(), 1u);
        EXPECT_EQ(cell.rows[0].gold, gold) << date;
    }
}

TEST_F(RankRowDataTest, ANamelessMemberKeepsOneMadeUpNameAcrossRefreshesAndARestart) {
    const QuillmarkData nameless = Record("", 3);
    RankRowData item;
    item.Init(2, {}, &nameless, false, "md5-x", "", "");
    // Without a bound view a refresh does nothing: no name is made up yet.
    item.Refresh();
    // Names are made up only when a row is really shown, so an unbound item leaves nothing stored
    // under this key.
    EXPECT_EQ(PlayerData::GetRankFakeName("md5-x"), "");

    CupCell cell;
    item.SetCell(&cell);
    item.Refresh();
    item.Refresh();
    ASSERT_EQ(cell.rows.size(), 2u);
    const std::string name = cell.rows[0].name;
    EXPECT_EQ(name.rfind("Player_", 0), 0u) << name;
    // The second refresh must find the first one's name rather than make another.
    EXPECT_EQ(cell.rows[1].name, name);

    Restart();
    GraduateCell graduate;
    RankAwardRowData again;
    // Another kind of row at another place, 5 instead of 2, but with the same hash: the name hangs
    // on the hash alone.
    again.Init(5, {}, &nameless, false, "md5-x", "", "");
    again.SetCell(&graduate);
    again.Refresh();
    ASSERT_EQ(graduate.rows.size(), 1u);
    EXPECT_EQ(graduate.rows[0].name, name);
}

TEST_F(RankRowDataTest, DisposeClearsTheRowButKeepsItsTexts) {
    CupCell cell;
    RankRowData item;
    const QuillmarkData ann = Record("Ann");
    item.Init(4, {10, 20}, &ann, true, "md5-ann", "t1", "Team");
    item.SetCell(&cell);
    item.Dispose();
    // Place, record, own-row flag, cell and position are cleared, while the three texts keep their
    // old values until the next Init overwrites them.
    EXPECT_EQ(item.Rank, 0);
    EXPECT_FALSE(item.Data);
    EXPECT_FALSE(item.IsMe);
    EXPECT_EQ(item.GetCell(), nullptr);
    EXPECT_EQ(item.GetPosition().x, 0);
    EXPECT_EQ(item.GetPosition().y, 0);
    EXPECT_EQ(item.UserIdMd5, "md5-ann");
    EXPECT_EQ(item.TeamId, "t1");
    EXPECT_EQ(item.TeamName, "Team");
    // With the cell gone a refresh is harmless even though the record is gone too; nothing was
    // refreshed before Dispose, so any recorded row would come from this call.
    item.Refresh();
    EXPECT_TRUE(cell.rows.empty());
}

}  // namespace
}  // namespace game
