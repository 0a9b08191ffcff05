// The tokens a won level brings home: each running event's gain flies as tokens from beside its
// entry into it, watched frame by frame on the home tab's fly layer.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/core/ResRef.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/CupRaceMgr.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/meta/MissionStatusManager.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/meta/WinStreakManager.h"
#include "game/views/home/MainEntryCollect.h"
#include "tests/game/homeviews/HomePageFixture.h"

namespace homeviews {
namespace {

using game::LocalStore;
using game::MainEntryCollect;
using game::MainEntryCollectCount;
using game::MissionTaskKind;
using game::PlayerData;
using game::PrefKey;
using game::SpriteName;

// Runs from the start, unlike the entries' switches, because a flight needs its event to be
// active.
class FakeBattle : public game::TeamBattleMgr {
public:
    bool Active = true;
    bool IsActive() override { return Active; }
    // Running and not over: the entry's tick must not finish it in the middle of a flight.
    bool IsEnded() override { return false; }
};

class FakeSky : public game::SkyRaceMgr {
public:
    bool IsActive() override { return true; }
};

class FakeStreak : public game::WinStreakManager {
public:
    bool IsActive() override { return true; }
};

// The index chooses the multiplier, and a negative argument asks for the current one: with Index
// 2, -1 gives 3 and 0 gives 1.
class FakeCup : public game::CupRaceMgr {
public:
    int Index = 0;
    bool IsActive() override { return true; }
    int GetMultiplierIndex() override { return Index; }
    int GetMultiplier(int index) override { return index < 0 ? Index + 1 : index + 1; }
};

// Not installed by the fixture; the ticket test puts it in. Crediting tickets moves the progress
// from 0 to 0.5, which gives the bar a new value to fill to.
class FakeSeason : public game::SeasonPassMgr {
public:
    std::vector<int> Added;
    float Progress = 0;
    bool IsSeasonActive() override { return true; }
    float GetStageProgress() override { return Progress; }
    void AddCollect(int count) override {
        Added.push_back(count);
        Progress = 0.5f;
    }
};

class FakePursuit : public game::MissionPursuitMgr {
public:
    // Keeps the order and repeats, so comparing the whole list also shows that a kind was posted
    // exactly once.
    std::vector<MissionTaskKind> Posted;
    void PostPendingNotices(MissionTaskKind kind) override { Posted.push_back(kind); }
};

// What the fly layer showed over a run: when each token first showed, its art and "+N", where it
// stood while waiting to hop, and the count labels read.
struct Watched {
    // The maps are keyed by the token component's address, which identifies a token within one
    // run. firstShown, art and tokenText are filled together, so a token found in one is found in
    // the others.
    std::map<const MainEntryCollect*, double> firstShown;
    std::map<const MainEntryCollect*, std::string> art;
    std::map<const MainEntryCollect*, std::string> tokenText;
    std::map<const MainEntryCollect*, engine::Vector2> restingAt;
    std::set<std::string> labels;
    // Stays -1 when input was never released while the run was watched.
    double inputFreedAt = -1;

    std::vector<double> FirstShownOf(const std::string& sprite) const {
        std::vector<double> times;
        for (const auto& [token, at] : firstShown)
            if (art.at(token) == sprite) times.push_back(at);
        // The map is ordered by address, which has nothing to do with time, so the times are
        // sorted before they are returned.
        std::sort(times.begin(), times.end());
        return times;
    }
    // The tokens that waited within the jitter's reach of `start`.
    std::vector<double> FirstShownNear(engine::Vector2 start) const {
        std::vector<double> times;
        for (const auto& [token, at] : restingAt)
            if (std::abs(at.x - start.x) <= 60 && std::abs(at.y - start.y) <= 60) times.push_back(firstShown.at(token));
        std::sort(times.begin(), times.end());
        return times;
    }
};

class HomeFlightsTest : public HomePageTest {
protected:
    // Active events are installed first, then the before-values are levelled. A gain is the stored
    // count minus the count before, so nothing flies for the values set here until a test raises
    // one.
    HomeFlightsTest() {
        battle = Install<game::TeamBattleMgr, FakeBattle>();
        Install<game::SkyRaceMgr, FakeSky>();
        Install<game::WinStreakManager, FakeStreak>();
        cup = Install<game::CupRaceMgr, FakeCup>();
        pursuit = Install<game::MissionPursuitMgr, FakePursuit>();
        PlayerData::BattleCntBefore = PlayerData::SkyRaceCntBefore = PlayerData::RoundCompCntBefore = 0;
        PlayerData::CupCntBefore = PlayerData::CupMultipleBefore = PlayerData::WinStreakStageBefore = 0;
        // The stars are levelled with the stored count instead of 0, so stars the player already
        // holds do not fly as a gain.
        PlayerData::StarBefore = LocalStore::GetInt(PrefKey::CurStar);
        // A fixed seed makes the tokens' scatter the same on each run, which keeps the position
        // checks repeatable.
        home->SeedTokenJitter(7);
    }
    ~HomeFlightsTest() override {
        game::TeamBattleMgr::Install(nullptr);
        game::SkyRaceMgr::Install(nullptr);
        game::WinStreakManager::Install(nullptr);
        game::CupRaceMgr::Install(nullptr);
        game::SeasonPassMgr::Install(nullptr);
        game::MissionPursuitMgr::Install(nullptr);
    }

    engine::GameObject* Layer() { return home->GetShowRect()->gameObject(); }

    // Starts the arrival's flights and watches the layer for `seconds`.
    Watched Fly(double seconds) {
        // The coroutine runs up to its first wait inside this call, which is why the input block
        // can be checked before a frame has passed.
        home->StartCoroutine(home->PlayEntryTokenFlights());
        EXPECT_GT(Blocks(), 0) << "input is blocked while tokens fly";
        Watched seen;
        const double frame = app.FrameSeconds();
        // Counts from 1, so now is the time that has passed once the step is done. The times are
        // exact to one frame.
        for (int i = 1; i <= static_cast<int>(seconds / frame); ++i) {
            app.Step();
            const double now = i * frame;
            for (MainEntryCollect* token : Layer()->GetComponentsInChildren<MainEntryCollect>(false)) {
                // Tokens are already in the layer while they wait their turn, still transparent
                // and without text. They must not count as shown before they fade in.
                if (token->GetShowImg()->Alpha() <= 0 && token->GetCountTmpu()->GetText().empty()) continue;
                if (!seen.firstShown.count(token)) {
                    seen.firstShown[token] = now;
                    seen.art[token] = token->GetShowImg()->SpriteName();
                    seen.tokenText[token] = token->GetCountTmpu()->GetText();
                }
                // Overwritten on each frame for 0.4 s after a token shows, which lies within its
                // wait. Later frames belong to the hop and would give a point on the way to the
                // entry.
                if (now - seen.firstShown[token] < 0.4)
                    seen.restingAt[token] = engine::RectTransform::Of(token->transform())->LocalPosition().XY();
            }
            for (MainEntryCollectCount* label : Layer()->GetComponentsInChildren<MainEntryCollectCount>(false))
                if (label->GetCntTmpu()->Alpha() > 0) seen.labels.insert(label->GetCntTmpu()->GetText());
            // Keeps the first frame without a block; later frames do not change it.
            if (seen.inputFreedAt < 0 && Blocks() == 0) seen.inputFreedAt = now;
        }
        return seen;
    }
    static std::string Art(SpriteName name) { return game::ResRef::GetSprite(name); }

    FakeBattle* battle = nullptr;
    FakeCup* cup = nullptr;
    FakePursuit* pursuit = nullptr;
};

// Ten is the largest gain that flies as single tokens. Ten tokens share one "+10" label, while
// eleven become one token that carries "+11" itself. A gain of 1 shows no number.
TEST_F(HomeFlightsTest, UpToTenTokensFlyOneByOneWithACountAndMoreFlyAsOneBatch) {
    struct Case {
        int gain;
        std::size_t tokens;
        std::set<std::string> labels;
        std::string tokenText;
    };
    const Case cases[] = {
        {1, 1, {}, ""},
        {10, 10, {"+10"}, ""},
        {11, 1, {}, "+11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        pursuit->Posted.clear();
        // The count starts from 5 and not 0, so a flight that used the total instead of the
        // difference would show the wrong number of tokens: 11 more makes 16, not "+16".
        PlayerData::BattleCntBefore = 5;
        LocalStore::SetInt(PrefKey::TotalBattleCnt, 5 + c.gain);
        // Long enough for the longest case: the tenth token starts after 9 x 0.15 = 1.35 s, lands
        // 0.78 s later, and input returns 0.5 s after that.
        const Watched seen = Fly(4);
        EXPECT_EQ(seen.FirstShownOf(Art(SpriteName::UI_ICON_COMMON_SHIELD)).size(), c.tokens);
        EXPECT_EQ(seen.labels, c.labels);
        for (const auto& [token, text] : seen.tokenText) EXPECT_EQ(text, c.tokenText);
        EXPECT_EQ(PlayerData::BattleCntBefore, 5 + c.gain) << "the gain is flown once";
        EXPECT_EQ(pursuit->Posted, std::vector<MissionTaskKind>{MissionTaskKind::CollectTeamBattle});
        EXPECT_TRUE(Layer()->GetComponentsInChildren<MainEntryCollect>(false).empty()) << "every token went back";
        EXPECT_EQ(Blocks(), 0);
    }
}

TEST_F(HomeFlightsTest, ATokenWaitsBesideItsEntryThenHopsInAndSqueezesIt) {
    PlayerData::BattleCntBefore = 0;
    LocalStore::SetInt(PrefKey::TotalBattleCnt, 3);
    engine::RectTransform* target = home->GetTeamBattleDropPosRect();
    engine::RectTransform* entry = home->GetTeamBattleRect();
    const engine::Vector2 p = home->ToFlyLayerPoint(target);
    // Taken before the flight, because the entry may be scaled by the layout. The squeeze is
    // judged against this value and not against 1.
    const float layoutScale = entry->LocalScale().x;
    ASSERT_GT(home->EntryScale(), 0);

    home->StartCoroutine(home->PlayEntryTokenFlights());
    auto tokens = [&] { return Layer()->GetComponentsInChildren<MainEntryCollect>(false); };
    // By now the tokens started at 0, 0.15 and 0.3 s are out, and the first is still short of its
    // landing at about 0.78 s.
    app.StepSeconds(0.4);
    ASSERT_EQ(tokens().size(), 3u);
    const engine::Vector2 first = engine::RectTransform::Of(tokens().back()->transform())->LocalPosition().XY();
    // The first token taken is drawn last (each next one goes below it) and has no jitter.
    EXPECT_NEAR(first.x, p.x + 150 + 5, 0.01);
    EXPECT_NEAR(first.y, p.y + 5, 0.01);
    EXPECT_GT(tokens().back()->GetShowImg()->Alpha(), 0.99) << "faded in within 0.15 s";

    app.StepSeconds(0.4);  // 0.8 s: the first landed
    // The second token started 0.15 s later and lands at about 0.93 s, so two are still in the
    // layer.
    EXPECT_EQ(tokens().size(), 2u);
    // A squeeze lasts 0.1 s, so the look at the entry has to come right after the landing.
    app.StepSeconds(0.04);
    EXPECT_LT(entry->LocalScale().x, layoutScale) << "a landing squeezes the entry";
    app.StepSeconds(1);
    EXPECT_NEAR(entry->LocalScale().x, layoutScale, 1e-4);
    EXPECT_TRUE(tokens().empty());
}

TEST_F(HomeFlightsTest, FlightsWithGainsFollowEachOtherAndInputWaitsForTheLast) {
    // One token each for the shields, the planes and the win streak; the crown, cup and other
    // flights have nothing to fly and take no turn.
    LocalStore::SetInt(PrefKey::TotalBattleCnt, 1);
    LocalStore::SetInt(PrefKey::SkyRaceCnt, 1);
    // The stage rises by 2 but the streak still sends one token, which makes three tokens over the
    // three flights.
    LocalStore::SetInt(PrefKey::WinStreakStage, 2);
    const Watched seen = Fly(4);
    std::vector<double> shown;
    for (const auto& [token, at] : seen.firstShown) shown.push_back(at);
    std::sort(shown.begin(), shown.end());
    ASSERT_EQ(shown.size(), 3u);
    const double frame = app.FrameSeconds();
    // The flights overlap: the next one starts 0.3 s after the last, although a token needs about
    // 0.78 s to land.
    EXPECT_NEAR(shown[1] - shown[0], 0.3, 2 * frame);
    EXPECT_NEAR(shown[2] - shown[0], 0.6, 2 * frame);
    // The last token lands at 0.6 + 0.781 s; input comes back 0.5 s later.
    EXPECT_NEAR(seen.inputFreedAt, 0.6 + 0.781 + 0.5, 3 * frame);
    EXPECT_EQ(PlayerData::BattleCntBefore, 1);
    EXPECT_EQ(PlayerData::SkyRaceCntBefore, 1);
    EXPECT_EQ(PlayerData::WinStreakStageBefore, 2);

    const Watched again = Fly(2);
    EXPECT_TRUE(again.firstShown.empty()) << "a second opening flies nothing";
    // The block is still taken and held for the closing 0.5 s when there is nothing to fly.
    EXPECT_NEAR(again.inputFreedAt, 0.5, 3 * frame);
}

TEST_F(HomeFlightsTest, OnlyTheFirstTokenStandsWithoutJitter) {
    LocalStore::SetInt(PrefKey::TotalBattleCnt, 10);
    const engine::Vector2 p = home->ToFlyLayerPoint(home->GetTeamBattleDropPosRect());
    const Watched seen = Fly(3);
    ASSERT_EQ(seen.restingAt.size(), 10u);
    std::vector<std::pair<double, engine::Vector2>> byTime;
    for (const auto& [token, at] : seen.restingAt) byTime.push_back({seen.firstShown.at(token), at});
    // The resting places come ordered by address. Sorted by time, index 0 is the token without
    // jitter.
    std::sort(byTime.begin(), byTime.end(), [](auto& a, auto& b) { return a.first < b.first; });
    EXPECT_NEAR(byTime[9].first - byTime[0].first, 9 * 0.15, 2 * app.FrameSeconds()) << "0.15 s apart";
    EXPECT_NEAR(byTime[0].second.x, p.x + 155, 0.01);
    EXPECT_NEAR(byTime[0].second.y, p.y + 5, 0.01);
    // Rounded to whole units, so tiny float differences do not count as separate places. Asking
    // for more than 5 of 10 leaves room for tokens that happen to meet.
    std::set<std::pair<int, int>> spots;
    for (const auto& [at, pos] : byTime) {
        EXPECT_LE(std::abs(pos.x - (p.x + 150)), 60.0f);
        EXPECT_LE(std::abs(pos.y - p.y), 60.0f);
        spots.insert({static_cast<int>(std::lround(pos.x)), static_cast<int>(std::lround(pos.y))});
    }
    EXPECT_GT(spots.size(), 5u) << "the tokens spread around the start point";
}

// The streak is the one gain here that can fall. From 3 down to 1 nothing flies, and the 3 is
// kept, so the later rise to 6 is measured from it.
TEST_F(HomeFlightsTest, WinStreakFliesOneTokenOnlyWhenItsStageRose) {
    PlayerData::WinStreakStageBefore = 3;
    LocalStore::SetInt(PrefKey::WinStreakStage, 1);
    Watched seen = Fly(2);
    EXPECT_TRUE(seen.firstShown.empty());
    EXPECT_EQ(PlayerData::WinStreakStageBefore, 3) << "a lost streak leaves the before-value";

    LocalStore::SetInt(PrefKey::WinStreakStage, 6);
    home->StartCoroutine(home->PlayEntryTokenFlights());
    // 0.5 s is inside the token's flight, which ends at about 0.78 s, so the before-value must
    // still be the old one.
    app.StepSeconds(0.5);
    EXPECT_EQ(PlayerData::WinStreakStageBefore, 3) << "set only once the token landed";
    EXPECT_EQ(Layer()->GetComponentsInChildren<MainEntryCollect>(false).size(), 1u);
    app.StepSeconds(1.5);
    EXPECT_EQ(PlayerData::WinStreakStageBefore, 6);
    // The list was not cleared after the first part, so a single entry also proves that the lost
    // streak posted nothing.
    EXPECT_EQ(pursuit->Posted, std::vector<MissionTaskKind>{MissionTaskKind::WinStreakStep});
}

TEST_F(HomeFlightsTest, AMultiplierChangeAloneTurnsTheCupBadge) {
    engine::CanvasGroup* badge = home->GetCupRaceMultipleCg();
    engine::RectTransform* badgeRect = engine::RectTransform::Of(badge->transform());
    ASSERT_NE(badge, nullptr);
    badge->SetAlpha(1);
    // The multiplier goes from index 1 to 2 while the cups stay at 4, so the badge must turn
    // without any token to set it off.
    PlayerData::CupMultipleBefore = 1;
    PlayerData::CupCntBefore = 4;
    LocalStore::SetInt(PrefKey::CupCnt, 4);
    cup->Index = 2;
    home->StartCoroutine(home->PlayEntryTokenFlights());
    // Checked before a frame has passed: the before-value moves as the coroutine starts, not when
    // the turn ends.
    EXPECT_EQ(PlayerData::CupMultipleBefore, 2) << "moved even without new cups";
    EXPECT_EQ(PlayerData::CupCntBefore, 4);
    app.StepSeconds(0.25);
    EXPECT_LT(badge->Alpha(), 0.01) << "the old multiplier faded out";
    app.StepSeconds(0.1);  // 0.35 s: turned to -10 degrees with the new text
    EXPECT_EQ(home->GetCupRaceMultipleTmpu()->GetText(), "x3");
    // Euler angles are read as 0 to 360, so a tilt of -10 arrives as 350. Values above 180 are
    // shifted to negative to make the sign show the direction.
    auto angle = [&] {
        float z = badgeRect->LocalEulerAngles().z;
        return z > 180 ? z - 360 : z;
    };
    EXPECT_LT(angle(), -5);
    app.StepSeconds(0.25);  // 0.6 s: +5 degrees
    EXPECT_NEAR(angle(), 5, 1.5);
    app.StepSeconds(0.5);
    EXPECT_NEAR(angle(), 0, 0.01);
    EXPECT_NEAR(badge->Alpha(), 1, 1e-4);
    EXPECT_TRUE(pursuit->Posted.empty()) << "no cup was won";
}

TEST_F(HomeFlightsTest, CrownsSqueezeTheGraduateButtonPerLandingAndABatchDoesNot) {
    graduate->Available = true;
    engine::RectTransform* button = engine::RectTransform::Of(home->GetGraduateBtn()->transform());
    // The two gains lie on either side of the limit of ten: 2 crowns land one by one, 12 come as
    // one batch.
    for (int crowns : {2, 12}) {
        SCOPED_TRACE(crowns);
        PlayerData::RoundCompCntBefore = 0;
        LocalStore::SetInt(PrefKey::RoundCompCnt, crowns);
        home->StartCoroutine(home->PlayEntryTokenFlights());
        int squeezedFrames = 0;
        for (int i = 0; i < 3 * 60; ++i) {
            app.Step();
            // Counts frames in which the button is clearly smaller. Two squeezes of 0.1 s are
            // about 12 frames at 64 a second; the limit of 8 leaves out those near the start and
            // end, where the scale is almost 1.
            if (button->LocalScale().x < 0.99f) ++squeezedFrames;
        }
        if (crowns <= 10)
            EXPECT_GE(squeezedFrames, 8) << "two squeezes of 0.1 s";
        else
            EXPECT_EQ(squeezedFrames, 0);
        EXPECT_EQ(PlayerData::RoundCompCntBefore, crowns);
    }
}

TEST_F(HomeFlightsTest, SeasonTicketsAreCreditedAndTheBarFillsToTheNewProgress) {
    auto* season = Install<game::SeasonPassMgr, FakeSeason>();
    LocalStore::SetInt(PrefKey::SeasonCollectTmp, 4);
    const Watched seen = Fly(4);
    EXPECT_EQ(seen.FirstShownOf(Art(SpriteName::UI_COMMON_ICON_SEASON_TICKET)).size(), 4u);
    EXPECT_EQ(season->Added, std::vector<int>{4});
    // The waiting tickets are emptied after being credited, so a second arrival would not add the
    // same 4 again.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonCollectTmp), 0);
    // Progress 0.5 gives 0.08 + 0.425 = 0.505, read once the fill has had time to finish.
    EXPECT_NEAR(home->GetSeasonPro()->FillAmount(), 0.08f + 0.85f * 0.5f, 1e-4);
}

TEST_F(HomeFlightsTest, StarsWonFlyIntoTheStarChest) {
    // From 3 to 5 stars are two tokens, enough for a shared "+2" label.
    PlayerData::StarBefore = 3;
    LocalStore::SetInt(PrefKey::CurStar, 5);
    const Watched seen = Fly(3);
    EXPECT_EQ(seen.FirstShownOf(Art(SpriteName::UI_COMMON_STAR_SINGLE)).size(), 2u);
    EXPECT_EQ(seen.labels, std::set<std::string>{"+2"});
    EXPECT_EQ(PlayerData::StarBefore, 5);
}

TEST_F(HomeFlightsTest, BuildTicketsFlyIntoTheTopBarOrJoinItAtOnceDuringTheGuide) {
    auto& scenes = game::MissionStatusManager::GetInstance();
    game::BuildTicketCollect* ticket = home->mBuildTicketCollect.Get();
    ASSERT_NE(ticket, nullptr);
    engine::RichText* counter = home->GetTopWidget()->GetBuildTicketTmpu();
    ASSERT_NE(counter, nullptr);
    std::vector<int> added;  // the held count each OnAddProp of tickets announced
    int owner = 0;
    // The handler notes the total announced with each ticket change and ignores other props. It
    // uses two locals, owner as its identity and added as its target, so it is unregistered before
    // they go.
    game::ZEventSystem::Regist(game::ZEventType::OnAddProp, &owner,
                               game::ZeventHandler(&owner, [&](const engine::Args& args) {
                                   if (args.GetEnum<game::PropType>(0, game::PropType::None) ==
                                       game::PropType::BuildTicket)
                                       added.push_back(args.GetInt(1));
                               }));
    SetOwned(game::PropType::BuildTicket, 1);
    const std::string before = counter->GetText();

    scenes.SetPendingTickets(0);
    home->StartCoroutine(home->PlayBuildTicketArrival(false));
    app.StepSeconds(1.5);
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(counter->GetText(), before) << "nothing pending: the bar is untouched";

    scenes.SetPendingTickets(2);  // won during the guide: no flight
    home->StartCoroutine(home->PlayBuildTicketArrival(true));
    // No frame is stepped before this check, so during the guide the tickets join at once: 1 held
    // + 2 pending = 3.
    EXPECT_EQ(added, std::vector<int>{3});
    EXPECT_EQ(scenes.PendingTickets(), 0);
    EXPECT_FALSE(ticket->gameObject()->ActiveSelf());

    // The list starts empty again, so the one value expected below is 3 + 1 = 4 from this flight.
    added.clear();
    scenes.SetPendingTickets(1);
    home->StartCoroutine(home->PlayBuildTicketArrival(false));
    engine::RectTransform* rect = engine::RectTransform::Of(ticket->transform());
    // Early enough to catch the pop, when the ticket is larger than full size and its count has
    // not been announced.
    app.StepSeconds(0.12);
    EXPECT_TRUE(ticket->gameObject()->ActiveSelf());
    EXPECT_GT(rect->LocalScale().x, 1) << "it pops up first";
    EXPECT_GT(Blocks(), 0);
    EXPECT_TRUE(added.empty()) << "the stock shows only when the ticket lands";
    app.StepSeconds(1);
    EXPECT_EQ(added, std::vector<int>{4});
    EXPECT_FALSE(ticket->gameObject()->ActiveSelf());
    EXPECT_EQ(Blocks(), 0);
    game::ZEventSystem::UnRegist(game::ZEventType::OnAddProp, &owner);
}

}  // namespace
}  // namespace homeviews
