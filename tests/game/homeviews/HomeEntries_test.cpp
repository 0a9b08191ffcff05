// The home tab's entries over fake managers: what each shows, when it writes its countdown, where
// a tap on it leads, and the wheel's spin and the space mission's bob.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/device/Device.h"
#include "game/core/GameUtil.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/meta/CupRaceMgr.h"
#include "game/meta/EndlessTreasureMgr.h"
#include "game/meta/FestivalGiftMgr.h"
#include "game/meta/LavaMgr.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/meta/TeamTreasureMgr.h"
#include "game/meta/WinStreakManager.h"
#include "game/ui/PopParam.h"
#include "game/ui/WindowArgs.h"
#include "tests/game/homeviews/HomePageFixture.h"

namespace homeviews {
namespace {

using game::LocalStore;
using game::MainHomePage;
using game::PrefKey;
using game::UIId;
using game::ZEventSystem;
using game::ZEventType;

// The flags start false, so the entry stays hidden until a test switches the round on and
// refreshes.
class FakeCup : public game::CupRaceMgr {
public:
    bool Active = false, Finished = false, Joined = false;
    int Settles = 0;
    bool IsActive() override { return Active; }
    bool IsFinished() override { return Finished; }
    bool HasJoinedGroup() override { return Joined; }
    // The multiplier is one above the index, so a stored index of 2 shows as "x3".
    int GetMultiplier(int index) override { return index + 1; }
    void ShowRemainingTime(engine::RichText* label) override { label->SetText("cup time"); }
    // Place -1 is what the entry passes for a player without a group. Switching Active off here
    // keeps a later tick from settling again, while the entry itself stays until the refresh
    // event.
    void SettleAndGrantAwards(int place) override {
        EXPECT_EQ(place, -1);
        ++Settles;
        Active = false;
    }
};

class FakeSeason : public game::SeasonPassMgr {
public:
    bool Active = false;
    float Progress = 0;
    // Unclaimed and Extra are added up in the entry's hint. Writes counts the calls that put the
    // time on the label, which shows how often the countdown is written.
    int Unclaimed = 0, Extra = 0, Writes = 0;
    bool IsSeasonActive() override { return Active; }
    int GetClaimableCount() override { return Unclaimed; }
    int GetUnshownBankSteps() override { return Extra; }
    float GetStageProgress() override { return Progress; }
    void ShowRemainingTime(engine::RichText* label) override {
        ++Writes;
        label->SetText("season time");
    }
};

class FakeLava : public game::LavaMgr {
public:
    bool Open = false;
    bool IsOpen() override { return Open; }
};

class FakeWinStreak : public game::WinStreakManager {
public:
    bool Active = false;
    bool IsActive() override { return Active; }
};

class FakeBattle : public game::TeamBattleMgr {
public:
    bool Active = false, Ended = false;
    bool IsActive() override { return Active; }
    bool IsEnded() override { return Ended; }
    bool HasBattleId() override { return true; }
};

// Visible drives both the entry and the running state, and the race never counts as finished. A
// tap is therefore decided by Joined and Claim.
class FakeSky : public game::SkyRaceMgr {
public:
    bool Visible = false, Joined = false, Claim = false;
    int Rank = 0;
    bool IsEntryVisible() override { return Visible; }
    bool IsActive() override { return Visible; }
    bool IsFinished() override { return false; }
    bool HasJoinedGroup() override { return Joined; }
    bool CanClaimAwards() override { return Claim; }
    int GetMyRank() override { return Rank; }
};

// Throws from the first question an entry asks, to show that one broken manager does not stop the
// refresh of the others.
class BrokenTreasure : public game::EndlessTreasureMgr {
public:
    bool IsActive() override { throw std::runtime_error("the week's table is unreadable"); }
};

class FakeFestival : public game::FestivalGiftMgr {
public:
    bool Active = false;
    bool IsActive() override { return Active; }
};

class HomeEntriesTest : public HomePageTest {
protected:
    // Installs the fakes with their events off and does not refresh, so a test first sets its
    // state and then calls RefreshHome or sends the event under test.
    HomeEntriesTest() {
        cup = Install<game::CupRaceMgr, FakeCup>();
        season = Install<game::SeasonPassMgr, FakeSeason>();
        lava = Install<game::LavaMgr, FakeLava>();
        streak = Install<game::WinStreakManager, FakeWinStreak>();
        battle = Install<game::TeamBattleMgr, FakeBattle>();
        sky = Install<game::SkyRaceMgr, FakeSky>();
        festival = Install<game::FestivalGiftMgr, FakeFestival>();
        // These levels decide which entries a test can see: sign from 6, remove ads from 25, lava
        // from 35, and below them video coins from 10 and the wheel from 15. The levels set in the
        // tests are chosen against them.
        game::RemoteConfigMgr::GetInstance().SetSection(
            game::RemoteConfigKey::gift, R"({"sign": {"lv": 6}, "lava": {"lv": 35}, "pop_remove_ads": {"lv": 25}})", true);
        game::RemoteConfigMgr::GetInstance().SetSection(
            game::RemoteConfigKey::ads_video, R"({"free": {"video_coin": {"lv": 10}}, "pay": {"video_coin": {"lv": 10}}})",
            true);
        SetMisc(R"({"show_hard_level": true, "lucky_wheel": 15})");
    }
    // The managers are process-wide, so the fakes are taken out again. EndlessTreasureMgr is on
    // the list although the constructor does not install it, because one test puts a throwing one
    // there.
    ~HomeEntriesTest() override {
        game::CupRaceMgr::Install(nullptr);
        game::SeasonPassMgr::Install(nullptr);
        game::LavaMgr::Install(nullptr);
        game::WinStreakManager::Install(nullptr);
        game::TeamBattleMgr::Install(nullptr);
        game::SkyRaceMgr::Install(nullptr);
        game::FestivalGiftMgr::Install(nullptr);
        game::EndlessTreasureMgr::Install(nullptr);
    }
    // A missing entry counts as hidden. The node's own flag is read, so a child can count as shown
    // while its parent is off.
    static bool Shown(const engine::Component* entry) { return entry && entry->gameObject()->ActiveSelf(); }
    static bool Shown(const engine::GameObject* node) { return node && node->ActiveSelf(); }

    FakeCup* cup = nullptr;
    FakeSeason* season = nullptr;
    FakeLava* lava = nullptr;
    FakeWinStreak* streak = nullptr;
    FakeBattle* battle = nullptr;
    FakeSky* sky = nullptr;
    FakeFestival* festival = nullptr;
};

TEST_F(HomeEntriesTest, ACupRoundEndedWithoutThePlayerIsSettledWithinASecondAndItsEntryGoes) {
    cup->Active = true;
    // Must be set before the refresh, which writes the badge from it: index 2 gives "x3".
    game::PlayerData::CupMultipleBefore = 2;
    RefreshHome();
    ASSERT_TRUE(Shown(home->GetCupRaceRect()));
    EXPECT_EQ(home->GetCupRaceTmpu()->GetText(), "cup time");
    EXPECT_EQ(home->GetCupRaceMultipleCg()->Alpha(), 1);
    EXPECT_EQ(home->GetCupRaceMultipleTmpu()->GetText(), "x3");
    EXPECT_FALSE(Shown(home->GetCupRaceHintGo()));

    // No refresh or event follows this change, so the entry has to notice the end by its own
    // once-a-second countdown. 1.05 s is just long enough for one tick.
    cup->Finished = true;
    app.StepSeconds(1.05);
    EXPECT_EQ(cup->Settles, 1) << "settled from the entry's countdown";
    EXPECT_TRUE(Shown(home->GetCupRaceRect())) << "until the round's refresh says so";
    ZEventSystem::Dispatch(ZEventType::OnRefreshCup, {});
    EXPECT_FALSE(Shown(home->GetCupRaceRect()));
}

TEST_F(HomeEntriesTest, TheTeamTreasureEntryCountsDownOpensByStatusAndEndsWithoutATreasureId) {
    // The clock stands a day and two seconds before the end set below. It is moved by hand, so
    // stepping frames does not shorten the remaining time, and the text still reads 24 h + 2 s
    // after 1.05 s of frames.
    auto clock = std::make_shared<engine::ManualClock>(engine::DateTime(2025, 1, 16, 7, 59, 58, engine::DateTimeKind::Utc));
    engine::ScopedClock guard(clock);
    game::TeamTreasureMgr::Install(game::TeamTreasureMgr::Create());  // the real one, not the idle fixture's
    // State and end time go into the store before RefreshHome, because the real manager has no
    // fields for the test to set.
    LocalStore::SetInt(PrefKey::TeamTreasureActivityState, 1);
    LocalStore::SetDateTime(PrefKey::TeamTreasureActivityEndTime, engine::DateTime(2025, 1, 17, 8, 0, 0));
    RefreshHome();
    app.Step();
    ASSERT_TRUE(Shown(home->GetTeamTreasureRect()));
    EXPECT_FALSE(Shown(home->GetTeamTreasureHintGo())) << "nothing to claim, not ended";
    app.StepSeconds(1.05);
    EXPECT_EQ(home->GetTeamTreasureTmpu()->GetText(), game::GameUtil::CountdownText(24 * 3600 + 2));

    // Without a team the entry leads to the treasure window, not to the ranking.
    Tap(home->GetTeamTreasureRect());
    app.StepSeconds(0.5);
    EXPECT_TRUE(Open(UIId::TeamTreasure));
    EXPECT_FALSE(Open(UIId::TeamTreasureRank));
    CloseAll();

    // The end passes and no treasure id ever came: the entry's countdown ends the event.
    clock->SetUtcNow(engine::DateTime(2025, 1, 17, 8, 0, 0, engine::DateTimeKind::Utc));
    app.StepSeconds(1.05);
    EXPECT_FALSE(game::TeamTreasureMgr::GetInstance().IsActive());
    EXPECT_FALSE(Shown(home->GetTeamTreasureRect()));
}

TEST_F(HomeEntriesTest, TheSignGivesWayToLavaAndWinStreakEvenUnsigned) {
    struct Case {
        bool lavaOpen, streakOn, signedToday, sign;
    };
    // Level 40 is above the configured lava level of 35, so the lava entry depends on the Open
    // flag alone.
    LocalStore::SetInt(PrefKey::CurLevel, 40);
    LocalStore::SetBool(PrefKey::LavaActivityHasOpened, true);
    // The four rows show the sign with nothing else running, then hide it for one reason at a
    // time: lava, win streak, already signed.
    for (const Case& c : {Case{false, false, false, true}, Case{true, false, false, false}, Case{false, true, false, false},
                          Case{false, false, true, false}}) {
        lava->Open = c.lavaOpen;
        streak->Active = c.streakOn;
        LocalStore::SetBool(PrefKey::HasSigned, c.signedToday);
        RefreshHome();
        EXPECT_EQ(Shown(home->GetLavaRect()), c.lavaOpen);
        EXPECT_EQ(Shown(home->GetWinStreakRect()), c.streakOn);
        EXPECT_EQ(Shown(home->GetSignRect()), c.sign) << c.lavaOpen << c.streakOn << c.signedToday;
        // The claim button follows the signing alone. With lava open and nothing signed it is
        // active itself although the sign around it is hidden.
        EXPECT_EQ(Shown(home->GetSignClaimBtn()), !c.signedToday);
    }
    // The lava's own event takes the sign along.
    lava->Open = false;
    LocalStore::SetBool(PrefKey::HasSigned, false);
    // The last row left the sign hidden because it was signed. Clearing that and sending just the
    // lava event shows that this event redraws the sign too, without a full refresh.
    ZEventSystem::Dispatch(ZEventType::OnRefreshLava, {});
    EXPECT_TRUE(Shown(home->GetSignRect()));
}

TEST_F(HomeEntriesTest, VideoCoinsWaitForAVideoOnlyBeforeTheFirstStage) {
    struct Case {
        int stage;
        bool ready, shown;
    };
    LocalStore::SetInt(PrefKey::CurLevel, 12);
    // Stage 0 needs a ready video, stage 1 shows without one, and stage 5 stays hidden even with
    // one.
    for (const Case& c : {Case{0, false, false}, Case{0, true, true}, Case{1, false, true}, Case{3, true, true},
                          Case{5, true, false}}) {
        LocalStore::SetInt(PrefKey::VideoCoinStage, c.stage);
        sdk->VideoReady = c.ready;
        ZEventSystem::Dispatch(ZEventType::OnRefreshVideoCoin, {});
        EXPECT_EQ(Shown(home->GetVideoCoinRect()), c.shown) << "stage " << c.stage << ", video " << c.ready;
    }
    LocalStore::SetInt(PrefKey::CurLevel, 9);
    ZEventSystem::Dispatch(ZEventType::OnRefreshVideoCoin, {});
    EXPECT_FALSE(Shown(home->GetVideoCoinRect())) << "below the configured level";
}

TEST_F(HomeEntriesTest, TheLevelChestOffersItsClaimExactlyWhenDoneReachesNeed) {
    // Progress is counted from the last claimed level: 19 - 10 gives 9 of 10, a bar of 0.9. Taking
    // the snapshot level 18 instead would give "8/10".
    LocalStore::SetInt(PrefKey::LvChestClaimLv, 10);  // the next chest at level 20
    LocalStore::SetInt(PrefKey::CurLevel, 19);
    game::PlayerData::LevelBefore = 18;  // the snapshot of the level start lags one win behind
    RefreshHome();
    ASSERT_TRUE(Shown(home->GetLevelChestPosRect()));
    EXPECT_TRUE(Shown(home->GetLevelChestProTmpu()));
    EXPECT_EQ(home->GetLevelChestProTmpu()->GetText(), "9/10");
    EXPECT_FALSE(Shown(home->GetLevelChestClaimBtn()));
    EXPECT_FLOAT_EQ(home->GetLevelChestPro()->FillAmount(), 0.9f);
    app.StepSeconds(1.0);  // a player taps once the refreshed home tab has settled
    Tap(home->GetLevelChestPosRect());
    EXPECT_TRUE(Open(UIId::LevelChest)) << "not reached yet: the chest's window";
    CloseAll();

    // 20 - 10 reaches the need of 10, so the count gives way to the claim button. The level event
    // alone must bring this about.
    LocalStore::SetInt(PrefKey::CurLevel, 20);
    ZEventSystem::Dispatch(ZEventType::OnLevelChange, {});
    EXPECT_FALSE(Shown(home->GetLevelChestProTmpu()));
    EXPECT_TRUE(Shown(home->GetLevelChestClaimBtn()));
    // Earlier saves are dropped, so the single save counted below is the one made by the claim.
    adapter->Saves.clear();
    Tap(home->GetLevelChestClaimBtn());
    EXPECT_TRUE(Open(UIId::OpenBox));
    // The claimed level moves up to 20, which makes the progress 20 - 20 = 0 towards the chest at
    // 30.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::LvChestClaimLv), 20);
    ASSERT_EQ(adapter->Saves.size(), 1u);
    ASSERT_EQ(adapter->Saves[0].size(), 1u);
    // get_if returns null when the field holds another type, so the pointer is asserted before it
    // is read.
    const auto* field = std::get_if<game::IntDataField>(&adapter->Saves[0][0]);
    ASSERT_NE(field, nullptr) << "an int field";
    EXPECT_EQ(field->Key, "LvChestClaim");
    EXPECT_EQ(field->Value, 20);
    EXPECT_EQ(home->GetLevelChestProTmpu()->GetText(), "0/10") << "on to the chest of level 30";
    EXPECT_TRUE(Shown(home->GetLevelChestProTmpu()));
}

TEST_F(HomeEntriesTest, AnEndedCupOrTeamBattleWithoutInternetSaysSo) {
    auto* device = app.App().AddSystem<engine::Device>(app.DataDir());
    // The bridge call captures this by reference, so changing it later switches the network on
    // without defining the call again. In this test 0 means unreachable and 1 reachable.
    int reachable = 0;
    device->Bridge().Define(std::string(game::GameUtil::NetworkReachabilityCall),
                            [&](const engine::Args&) { return engine::Value(reachable); });
    std::vector<std::string> pops;
    const int owner = 0;
    // The address of owner identifies the handler, and the handler writes to the local list. Both
    // must live until UnRegist is called with the same address.
    ZEventSystem::Regist(ZEventType::OnMainPop, &owner, game::ZeventHandler(&owner, [&](const engine::Args& a) {
                             pops.push_back(game::ReadRecord<game::PopParam>(a, 0).Content);
                         }));
    // A finished round with a joined group waits for the player's tap; without Joined the
    // countdown would settle it by itself.
    cup->Active = cup->Finished = cup->Joined = true;
    battle->Active = battle->Ended = true;
    RefreshHome();
    app.Step();  // the columns lay the shown entries out
    ASSERT_TRUE(Shown(home->GetCupRaceRect()));
    ASSERT_TRUE(Shown(home->GetTeamBattleRect()));
    EXPECT_TRUE(Shown(home->GetCupRaceHintGo()));
    EXPECT_TRUE(Shown(home->GetTeamBattleHintGo()));
    Tap(home->GetCupRaceRect());
    Tap(home->GetTeamBattleRect());
    // Both taps happen while the network is off, so each adds one notice, and the finish window
    // must stay closed.
    EXPECT_EQ(pops, (std::vector<std::string>{"NoInternetPop", "NoInternetPop"}));
    EXPECT_FALSE(Open(UIId::CupFinish));
    // The same tap now leads on to the finish window, so reachability is asked at the tap and not
    // kept from the refresh.
    reachable = 1;
    Tap(home->GetCupRaceRect());
    EXPECT_TRUE(Open(UIId::CupFinish));
    CloseAll();
    Tap(home->GetTeamBattleRect());
    EXPECT_TRUE(Open(UIId::TeamBattleFinish));
    ZEventSystem::UnRegist(ZEventType::OnMainPop, &owner);
}

TEST_F(HomeEntriesTest, TheSeasonAndLavaBarsFillByTheirFormulas) {
    season->Active = true;
    for (float progress : {0.0f, 0.5f, 1.0f}) {
        season->Progress = progress;
        ZEventSystem::Dispatch(ZEventType::OnRefreshSeason, {});
        // The bar does not use its full range: progress 0 fills 0.08, 0.5 fills 0.505 and 1 fills
        // 0.93.
        EXPECT_FLOAT_EQ(home->GetSeasonPro()->FillAmount(), 0.08f + 0.85f * progress);
    }
    // The hint shows the sum of claimable awards and unshown bank steps, 2 + 1 = 3.
    season->Unclaimed = 2;
    season->Extra = 1;
    ZEventSystem::Dispatch(ZEventType::OnRefreshSeason, {});
    EXPECT_TRUE(Shown(home->GetSeasonHintGo()));
    EXPECT_EQ(home->GetSeasonHintTmpu()->GetText(), "3");

    struct Case {
        int stage;
        bool open;
        float fill;
    };
    LocalStore::SetInt(PrefKey::CurLevel, 40);
    // Seven stages spread over 0.77 above a base of 0.13, so stage 3 gives 0.33 + 0.13 = 0.46 and
    // stage 7 gives 0.9. When lava is closed the fill is 0 whatever the stage, without the base.
    for (const Case& c : {Case{0, true, 0.13f}, Case{3, true, 3 / 7.0f * 0.77f + 0.13f}, Case{7, true, 0.9f},
                          Case{4, false, 0}}) {
        lava->Open = c.open;
        LocalStore::SetInt(PrefKey::LavaActivityStage, c.stage);
        ZEventSystem::Dispatch(ZEventType::OnRefreshLava, {});
        EXPECT_NEAR(home->GetLavaPro()->FillAmount(), c.fill, 1e-5f) << c.stage << " " << c.open;
    }
}

TEST_F(HomeEntriesTest, CountdownsAreWrittenAtMostOnceASecond) {
    season->Active = true;
    RefreshHome();
    // Reset after the refresh, so a write made by the refresh is not counted with those of the
    // countdown.
    season->Writes = 0;
    app.StepSeconds(3);
    // Two or three are both right, since the ticks need not line up with the start of the three
    // seconds. A write on every frame would give nearly 200.
    EXPECT_GE(season->Writes, 2);
    EXPECT_LE(season->Writes, 3) << "over three seconds of frames";
    EXPECT_EQ(home->GetSeasonProTmpu()->GetText(), "season time");
}

TEST_F(HomeEntriesTest, ATapOnAnEntryOpensItsWindow) {
    // Level 30 passes the configured levels of the sign, the remove-ads offer and the wheel, which
    // the rows below tap.
    LocalStore::SetInt(PrefKey::CurLevel, 30);
    LocalStore::SetBool(PrefKey::LavaActivityHasOpened, true);
    season->Active = true;
    sky->Visible = true;
    RefreshHome();
    app.Step();  // the columns lay the shown entries out
    struct Case {
        const char* what;
        // A function rather than a pointer, so the entry is looked up when its row runs and not
        // while the table is built. before runs ahead of it and sets what the tap depends on.
        std::function<engine::Component*()> entry;
        std::function<void()> before;
        UIId window;
    };
    const Case cases[] = {
        {"sign", [&] { return home->GetSignRect(); }, [] {}, UIId::Sign},
        {"sign's claim", [&] { return home->GetSignClaimBtn(); }, [] {}, UIId::Sign},
        {"remove ads", [&] { return home->GetNoAdsRect(); }, [] {}, UIId::RemoveAds},
        {"season", [&] { return home->GetSeasonRect(); }, [] {}, UIId::Season},
        {"wheel", [&] { return home->GetWheelRect(); }, [] {}, UIId::Wheel},
        {"sky race, not joined", [&] { return home->GetSkyRaceRect(); }, [&] { sky->Joined = false; }, UIId::SkyRace},
        {"sky race, joined", [&] { return home->GetSkyRaceRect(); }, [&] { sky->Joined = true; }, UIId::SkyRaceRank},
    };
    for (const Case& c : cases) {
        c.before();
        // Checked first, because a tap on a hidden entry would say nothing about where the entry
        // leads.
        ASSERT_TRUE(Shown(c.entry())) << c.what;
        Tap(c.entry());
        EXPECT_TRUE(Open(c.window)) << c.what;
        // The window is closed so that the next row taps the home tab and finds no window left
        // over from this one.
        CloseAll();
    }
    // Claimable: the sky race's claim look replaces the plain one, and the place shows.
    sky->Claim = true;
    sky->Rank = 2;
    // The claim look and the place are refreshed by two separate events, so both are sent.
    ZEventSystem::Dispatch(ZEventType::OnRefreshSkyRaceHint, {});
    ZEventSystem::Dispatch(ZEventType::OnRefreshSkyRaceRank, {});
    EXPECT_TRUE(Shown(home->GetSkyRaceEntryClaimGo()));
    EXPECT_FALSE(Shown(home->GetSkyRaceEntryNormalGo()));
    EXPECT_EQ(home->GetSkyRaceRankTmpu()->GetText(), "2");
    Tap(home->GetSkyRaceClaimBgGo()->transform());
    EXPECT_TRUE(Open(UIId::SkyRaceRank));
}

TEST_F(HomeEntriesTest, AFailingManagerHidesItsEntryOnlyAndIsLogged) {
    Install<game::EndlessTreasureMgr, BrokenTreasure>();
    // The entry is switched on by hand first. Otherwise finding it hidden could just mean that it
    // had never been shown.
    home->GetEndlessTreasureRect()->gameObject()->SetActive(true);
    season->Active = true;
    // Switched on before the refresh, so that the failure is there for the captured log to find.
    game::GameLog::SetEnabled(true);
    RefreshHome();
    EXPECT_FALSE(Shown(home->GetEndlessTreasureRect()));
    EXPECT_TRUE(Shown(home->GetSeasonRect())) << "the entries after it still refreshed";
    EXPECT_TRUE(logs.Contains("MainHomePage.RefreshEndlessTreasureEntry failed"));
}

TEST_F(HomeEntriesTest, TheWheelWaitsThenTurnsFourTimesAndStopsUpright) {
    LocalStore::SetInt(PrefKey::CurLevel, 20);
    sdk->VideoReady = true;
    RefreshHome();
    ASSERT_TRUE(home->IsWheelSpinning());
    engine::RectTransform* wheel = home->GetMainWheelRect();
    // Maps a clockwise, negative rotation into 0 to 360, down to -720: -90 becomes 630 and reads
    // as 270.
    auto angle = [&] { return std::fmod(wheel->RotationZ() + 720.0f, 360.0f); };
    app.StepSeconds(2.9);
    EXPECT_NEAR(angle(), 0, 0.5f) << "a 3 s wait first";
    // 2.9 + 0.225 is 0.125 s past the wait. A half turn takes 0.25 s, so the wheel stands at -90.
    // One frame at that speed covers 11.25 degrees, just inside the tolerance of 12.
    app.StepSeconds(0.225);  // about 0.125 s into the first half turn
    EXPECT_NEAR(angle(), 270, 12) << "turning clockwise";
    // Another 0.25 s adds a half turn: -270, which reads as 90.
    app.StepSeconds(0.25);
    EXPECT_NEAR(angle(), 90, 12) << "on into the second half of the turn";
    // Losing the video must stop the spin in the middle of a turn and set the wheel upright
    // exactly, not leave it at the angle it had reached.
    sdk->VideoReady = false;
    app.StepSeconds(1.1);  // the once-a-second check
    EXPECT_FALSE(home->IsWheelSpinning());
    EXPECT_FLOAT_EQ(angle(), 0);
}

TEST_F(HomeEntriesTest, TheSpaceMissionPictureBobsWhileThePageIsOpen) {
    engine::RectTransform* picture = home->GetSpacePosRect();
    // The start values lie at or outside the ends of the movement, 0 and 10, so the first frames
    // replace them and the loop finds the real extremes.
    float high = 0;
    float low = 100;
    for (int frame = 0; frame < 154; ++frame) {  // 2.4 s: once up and down
        app.Step();
        high = std::max(high, picture->AnchoredPosition().y);
        low = std::min(low, picture->AnchoredPosition().y);
    }
    EXPECT_NEAR(high, 10, 0.1f);
    EXPECT_LT(low, 1) << "and back down";
    ASSERT_TRUE(Windows().CloseImmediately(UIId::Main));
    // Read after the window has closed and compared half a second later. A bob still running would
    // have moved the picture clearly by then.
    const float stopped = picture->AnchoredPosition().y;
    app.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(picture->AnchoredPosition().y, stopped);
}

TEST_F(HomeEntriesTest, FestivalMarksFollowTheFestival) {
    // On first, then off, so the marks must also disappear again. The event is sent both times,
    // since changing the flag alone tells the page nothing.
    for (bool on : {true, false}) {
        festival->Active = on;
        ZEventSystem::Dispatch(ZEventType::OnFestvalActivityStateChange, {});
        EXPECT_EQ(Shown(home->GetPlayFestvalGo()), on);
        EXPECT_EQ(Shown(home->GetCollectActivityFestvalGo()), on);
        EXPECT_EQ(Shown(home->GetCollectActivityFestvalLockGo()), on);
    }
}

}  // namespace
}  // namespace homeviews
