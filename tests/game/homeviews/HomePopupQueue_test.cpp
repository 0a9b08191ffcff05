// The home tab's popup queue: which steps ask for which popups (with fake event managers), and the
// walk a player sees when coming home: popups one after another, waits for follow-up windows, the
// entry hint, the daily challenge's turn, and a level left unfinished settled once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <utility>
#include <string>
#include <vector>

#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/CupRaceMgr.h"
#include "game/meta/EndlessTreasureMgr.h"
#include "game/meta/FestivalGiftMgr.h"
#include "game/meta/LavaMgr.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/meta/MissionStatusManager.h"
#include "game/meta/PickOneDealMgr.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/meta/TeamTreasureMgr.h"
#include "game/meta/WeekendGiftManager.h"
#include "game/meta/WinStreakManager.h"
#include "game/ui/widgets/BubbleParams.h"
#include "game/views/home/BubbleWindowViews.h"
#include "tests/game/homeviews/HomePageFixture.h"

namespace homeviews {
namespace {

using game::LocalStore;
using game::PlayerData;
using game::PrefKey;
using game::UIId;
using Ids = std::vector<UIId>;

// One switchable fake for every event a step asks about. "Starts" makes a start check start it.
class FakeStreak : public game::WinStreakManager {
public:
    // Switches a test sets before the queue is built. Over and Finished differ: Over makes the end
    // check switch the event off, while Finished makes a running event report its end and leaves
    // Active as it is.
    bool Active = false, Starts = false, Awards = false, Over = false, Finished = false;
    int Ends = 0;
    bool IsActive() override { return Active; }
    bool IsFinished() override { return Active && Finished; }
    // Gives the same answer for every stage and does not write the out pointer, so after a true
    // answer the pointer still holds what the caller put there.
    bool TryGetStageAwards(int, const std::vector<game::PropConfig>*&) override { return Awards; }
    // Counts the call even when nothing ends, which is how a case proves that the end check ran.
    // With Active and Over set, Active drops to false, and a StartIfDue after it with Starts set
    // turns it on again, as in the "ended, the next one due" case.
    void EndIfDone() override {
        ++Ends;
        Active = Active && !Over;
    }
    void StartIfDue() override { Active = Active || Starts; }
};
// This fake clears neither Active nor Finished by itself. A test that needs the ended race settled
// clears both by hand, in place of the finish window's claim.
class FakeCup : public game::CupRaceMgr {
public:
    bool Active = false, Finished = false, Starts = false;
    bool IsActive() override { return Active; }
    bool IsFinished() override { return Finished; }
    void StartIfDue() override { Active = Active || Starts; }
};
// Shared by the sky race, the space mission and racing, whose managers have these checks in
// common. Worth and Left are not read here: the subclasses answer with them under each manager's
// own method names.
template <class Base>
class FakeRace : public Base {
public:
    // Visible is the one switch that starts true, so a case has to hide the entry on purpose; the
    // others start with nothing due.
    bool Active = false, Finished = false, Joined = false, Worth = false, Starts = false, Visible = true;
    int Ends = 0, Left = 0;
    std::vector<std::string>* Journal = nullptr;
    bool IsActive() override { return Active; }
    bool IsFinished() override { return Finished; }
    bool HasJoinedGroup() override { return Joined; }
    bool IsEntryVisible() override { return Visible; }
    // Here Finished itself ends the event, with no separate switch as in the streak. Finished
    // stays set afterwards, so with Starts also set the event goes from active to ended to active
    // again, and still reports itself finished.
    void EndIfOver() override {
        ++Ends;
        Active = Active && !Finished;
    }
    void StartIfDue() override {
        if (Journal) Journal->push_back(typeid(Base).name());
        Active = Active || Starts;
    }
};
// Worth is one switch behind three different questions: a full podium here, a winner in the space
// mission, a decided race in racing. Each makes a joined race ask for its rank window before its
// time is over.
class FakeSky : public FakeRace<game::SkyRaceMgr> {
public:
    bool IsPodiumFull() override { return Worth; }
    // Left is both the number handed back and the answer: 2 writes 2 and returns true, 0 writes 0
    // and returns false. The entry hint test sets it to choose which races are close.
    bool IsCloseToFinish(int& left) override {
        left = Left;
        return Left > 0;
    }
};
class FakeSpace : public FakeRace<game::SpaceMissionMgr> {
public:
    bool HasWinner() override { return Worth; }
    bool IsCloseToTarget(int& left) override {
        left = Left;
        return Left > 0;
    }
};
class FakeRacing : public FakeRace<game::RacingMgr> {
public:
    bool IsDecided() override { return Worth; }
    bool IsCloseToTarget(int& left) override {
        left = Left;
        return Left > 0;
    }
};
class FakeBattle : public game::TeamBattleMgr {
public:
    bool Active = false, Ended = false, Starts = false;
    int StartChecks = 0;
    bool IsActive() override { return Active; }
    bool IsEnded() override { return Ended; }
    // Counts checks that start nothing as well, so a test can tell that the step ran from the
    // event having begun. An event that already runs stays active whatever Starts says.
    void TryStartTeamBattle() override {
        ++StartChecks;
        Active = Active || Starts;
    }
};
// The same switches as the team battle, with its own counter, so a test can start one or both and
// count each one's checks.
class FakeTreasure : public game::TeamTreasureMgr {
public:
    bool Active = false, Ended = false, Starts = false;
    int StartChecks = 0;
    bool IsActive() override { return Active; }
    bool IsEnded() override { return Ended; }
    void TryStartTeamTreasure() override {
        ++StartChecks;
        Active = Active || Starts;
    }
};
class FakeLava : public game::LavaMgr {
public:
    // Three answers, not two. In the cases below false brings the Lava window and true brings
    // none; empty is the default, and the cases that leave it so expect no Lava window either.
    std::optional<bool> State;
    std::optional<bool> GetEntryState() override { return State; }
};
class FakeWeekend : public game::WeekendGiftManager {
public:
    // The gift is a member, so the pointer GetCurrentGift hands out stays valid for as long as the
    // fake itself, also when a fresh value is assigned into the fake between cases.
    game::WeekendGiftConfig Gift{game::PayProduct::WeekendGift1, 40, {}};
    bool OnOffer = false, Throws = false;
    // Throws is tested before OnOffer, so with both set the call fails although a gift is on
    // offer.
    const game::WeekendGiftConfig* GetCurrentGift() override {
        if (Throws) throw std::runtime_error("no weekend table");
        return OnOffer ? &Gift : nullptr;
    }
};
class FakePickOne : public game::PickOneDealMgr {
public:
    // OnSale and Deal lead to different windows in the cases: OnSale to ChristmasGift, Deal
    // together with Active to FestvalDeal.
    bool Active = false, OnSale = false, Deal = false;
    // One counter for the end check and the start check together, so one call of each makes 2.
    int Checks = 0;
    bool IsActive() override { return Active; }
    bool IsOnSale() override { return OnSale; }
    void EndIfOver() override { ++Checks; }
    void StartIfDue() override { ++Checks; }
    // The amount paid is ignored: Deal alone decides whether a pack comes back.
    std::optional<game::FestivalDealPack> GetFestivalDealByPay(double) override {
        return Deal ? std::optional<game::FestivalDealPack>(game::FestivalDealPack{game::PayProduct::FestvalDeal1, 30, {}}) : std::nullopt;
    }
};
// GiftOnSale brings the FestvalGift window, while Active brings ChristmasGift, the same window the
// pick-one deal asks for.
class FakeFestival : public game::FestivalGiftMgr {
public:
    bool Active = false, GiftOnSale = false;
    bool IsActive() override { return Active; }
    bool IsGiftOnSale() override { return GiftOnSale; }
};
class FakeEndless : public game::EndlessTreasureMgr {
public:
    bool Active = false;
    bool IsActive() override { return Active; }
    int GetStageCount() override { return 5; }
    // The window's id comes from the manager, so the cases expect EndlessTreasure2 because of this
    // answer.
    game::UIId GetWeekWindowId() override { return UIId::EndlessTreasure2; }
};
class FakeSeason : public game::SeasonPassMgr {
public:
    bool Active = false;
    std::vector<game::PropConfig> Left;
    int StartChecks = 0;
    bool IsSeasonActive() override { return Active; }
    // Counts without starting: Active stays as the case set it, so a season that does not run asks
    // for no window even after its start check.
    void TryStartSeason() override { ++StartChecks; }
    // Hands the leftover awards over once, because the exchange empties Left. A second call
    // returns an empty list, which is still a filled optional and not nullopt. Active is not
    // touched.
    std::optional<std::vector<game::PropConfig>> CloseSeason() override { return std::exchange(Left, {}); }
};
class FakePursuit : public game::MissionPursuitMgr {
public:
    bool Active = false, Starts = false, TimeUp = false, Claimable = false;
    int EndChecks = 0;
    bool IsActive() override { return Active; }
    // Closes the event only when its time is up and nothing is left to claim. With TimeUp and
    // Claimable both set it stays active, so its window can still open for the claim; without
    // Claimable it goes off, and a TryStart after it can begin the next one.
    void CloseIfDone(bool) override {
        ++EndChecks;
        Active = Active && !(TimeUp && !Claimable);
    }
    void TryStart() override { Active = Active || Starts; }
    bool IsEnded() override { return TimeUp; }
};

// A collect activity that never rolls over to a new one (whose info window would hold the walk).
class QuietCollect : public FakeCollect {
public:
    // Writes false instead of leaving the argument alone, so the caller sees no start whatever
    // value it passed in.
    void CheckAndStart(bool& started) override { started = false; }
};

// Puts fakes in the event slots on top of the home page fixture. The base constructor has already
// opened the main window, so that window's first queue started before these fakes were installed;
// the constructor therefore ends by closing what is open.
class HomePopupQueueTest : public HomePageTest {
protected:
    HomePopupQueueTest() {
        // Replaces the fake the base constructor installed, and sets the base's pointer again so
        // that it names the object now in the slot.
        collect = Install<game::CollectActivityMgr, QuietCollect>();
        streak = Install<game::WinStreakManager, FakeStreak>();
        cup = Install<game::CupRaceMgr, FakeCup>();
        sky = Install<game::SkyRaceMgr, FakeSky>();
        space = Install<game::SpaceMissionMgr, FakeSpace>();
        racing = Install<game::RacingMgr, FakeRacing>();
        battle = Install<game::TeamBattleMgr, FakeBattle>();
        treasure = Install<game::TeamTreasureMgr, FakeTreasure>();
        lava = Install<game::LavaMgr, FakeLava>();
        weekend = Install<game::WeekendGiftManager, FakeWeekend>();
        pickOne = Install<game::PickOneDealMgr, FakePickOne>();
        festival = Install<game::FestivalGiftMgr, FakeFestival>();
        endless = Install<game::EndlessTreasureMgr, FakeEndless>();
        season = Install<game::SeasonPassMgr, FakeSeason>();
        pursuit = Install<game::MissionPursuitMgr, FakePursuit>();
        PlayerData::EndlessPoppedThisSession = true;  // the fixture's first queue had its turn
        // Keeps the sign window out of the walks; the sign test sets this back to false for
        // itself.
        LocalStore::SetBool(PrefKey::HasSigned, true);
        // The tests that want the join team hint call SetLevel(40) to match team_open_lv here. The
        // fixture's level 7 lies below it.
        SetMisc(R"({"show_hard_level": true, "team_open_lv": 40, "enable_pop_endless_treasure": true})");
        // Comes after the installs because it may step the app while windows animate, and those
        // steps should meet the fakes. The main window stays open.
        CloseAll();
    }
    // The slots are static, so a fake left in one would reach beyond this test. The collect slot
    // is missing here because the base destructor empties it. A fake added to the constructor
    // needs its line in this list too.
    ~HomePopupQueueTest() override {
        game::WinStreakManager::Install(nullptr);
        game::CupRaceMgr::Install(nullptr);
        game::SkyRaceMgr::Install(nullptr);
        game::SpaceMissionMgr::Install(nullptr);
        game::RacingMgr::Install(nullptr);
        game::TeamBattleMgr::Install(nullptr);
        game::TeamTreasureMgr::Install(nullptr);
        game::LavaMgr::Install(nullptr);
        game::WeekendGiftManager::Install(nullptr);
        game::PickOneDealMgr::Install(nullptr);
        game::FestivalGiftMgr::Install(nullptr);
        game::EndlessTreasureMgr::Install(nullptr);
        game::SeasonPassMgr::Install(nullptr);
        game::MissionPursuitMgr::Install(nullptr);
    }

    // The requests' windows, without the mission pursuit's, which is always asked for.
    static Ids Asked(const std::vector<game::PopupRequest>& requests) {
        // Order and duplicates are kept, so comparing the result with a list also checks the order
        // of the steps.
        Ids ids;
        for (const auto& r : requests)
            if (r.Id != UIId::MissionPursuit) ids.push_back(r.Id);
        return ids;
    }
    // Comes home as a player does: the main window opens again and its queue runs.
    void ComeHome() {
        // CloseAll leaves the main window open, hence the separate close after it. The main and
        // home pointers are not fetched again, and the tests go on using them after the window has
        // reopened.
        CloseAll();
        Windows().CloseImmediately(UIId::Main);
        // A failed assert returns from this helper alone; the calling test carries on to its own
        // checks.
        ASSERT_TRUE(Windows().OpenImmediately(UIId::Main, {}));
    }
    // Steps until the window is open; false when it does not open within `seconds`.
    bool StepUntilOpen(UIId id, double seconds = 4) {
        // Counts 64 steps to a second, so the default of 4 gives 256 tries. The check comes before
        // the step, so a window already open costs no time, and the check after the loop covers
        // the last step.
        for (int i = 0; i < static_cast<int>(seconds * 64); ++i) {
            if (Open(id)) return true;
            app.Step();
        }
        return Open(id);
    }
    // Writes the stored level and nothing else. PlayerData::LevelBefore keeps its value, so the
    // rate cases set it themselves to tell a win (25 to 26) from no win (26 to 26).
    void SetLevel(int level) { LocalStore::SetInt(PrefKey::CurLevel, level); }

    // These point at the fakes now in the slots and do not own them. When a test installs
    // something else in a slot, the pointer must be set again, as the unfinished level test does
    // with lava.
    FakeStreak* streak = nullptr;
    FakeCup* cup = nullptr;
    FakeSky* sky = nullptr;
    FakeSpace* space = nullptr;
    FakeRacing* racing = nullptr;
    FakeBattle* battle = nullptr;
    FakeTreasure* treasure = nullptr;
    FakeLava* lava = nullptr;
    FakeWeekend* weekend = nullptr;
    FakePickOne* pickOne = nullptr;
    FakeFestival* festival = nullptr;
    FakeEndless* endless = nullptr;
    FakeSeason* season = nullptr;
    FakePursuit* pursuit = nullptr;
};

// Each row arms one event, builds the requests and compares their windows in order, then checks
// the first request's extra list, runs the requests' actions and last the row's own checks. The
// list is built directly, without the walk, so no row depends on timing.
TEST_F(HomePopupQueueTest, EachStepAsksForItsWindowsWhenItsConditionHolds) {
    // The extra list shared by the team battle and team treasure rows: windows that hold the walk
    // as well as the requested one.
    const Ids homeFlow{UIId::Level, UIId::BuyLives, UIId::Shop, UIId::CrownLv};
    struct Case {
        const char* step;
        std::function<void()> setUp;
        Ids windows;
        Ids extra;  // of the first request
        std::function<void()> afterShow;  // checks the marks its actions wrote
    };
    // The lambdas run when the loop reaches their row, after the reset, so building the table
    // changes nothing. With two windows the extra list belongs to the first: in "cup finished"
    // {Awards} goes with CupFinish, not with CupRace.
    const std::vector<Case> cases = {
        {"season stage", [] { LocalStore::SetInt(PrefKey::SeasonStage, 2); }, {UIId::Season}, {}, {}},
        {"win streak reward", [&] { streak->Active = streak->Awards = true; LocalStore::SetInt(PrefKey::WinStreakStage, 3); },
         {UIId::WinStreak}, {}, {}},
        {"win streak lost", [&] { streak->Active = true; LocalStore::SetInt(PrefKey::LastWinStreakStage, 4); },
         {UIId::WinStreak}, {}, {}},
        {"win streak nothing: ends", [&] { streak->Active = true; }, {}, {}, [&] { EXPECT_EQ(streak->Ends, 1); }},
        {"win streak starts", [&] { streak->Starts = true; }, {UIId::WinStreak}, {}, {}},
        {"win streak ended, the next one due", [&] { streak->Active = streak->Over = streak->Starts = true; },
         {UIId::WinStreak}, {}, [&] { EXPECT_EQ(streak->Ends, 1); }},
        // The race due next is asked for after the finish window, which settles the ended one.
        {"cup finished", [&] { cup->Active = cup->Finished = true; }, {UIId::CupFinish, UIId::CupRace}, {UIId::Awards}, {}},
        {"cup starts", [&] { cup->Starts = true; }, {UIId::CupRace}, {UIId::Level, UIId::BuyLives, UIId::Shop, UIId::CrownLv, UIId::CupRaceStart}, {}},
        {"cup running with cups", [&] { cup->Active = true; LocalStore::SetInt(PrefKey::CupCnt, 2); }, {UIId::CupRaceStart},
         {UIId::CupRank, UIId::CupRace, UIId::Level, UIId::BuyLives, UIId::Shop, UIId::CrownLv, UIId::CupRaceStart}, {}},
        {"sky race over, not joined: ends", [&] { sky->Active = sky->Finished = true; }, {}, {}, [&] { EXPECT_EQ(sky->Ends, 1); }},
        {"sky race over, not joined, the next one due", [&] { sky->Active = sky->Finished = sky->Starts = true; },
         {UIId::SkyRace}, {UIId::SkyRaceRank}, [&] { EXPECT_EQ(sky->Ends, 1); }},
        {"racing over, not joined, the next day's due", [&] { racing->Active = racing->Finished = racing->Starts = true; },
         {UIId::Racing}, {UIId::RacingRank, UIId::RacingInfo, UIId::RacingStart}, [&] { EXPECT_EQ(racing->Ends, 1); }},
        {"sky race over, joined", [&] { sky->Active = sky->Finished = sky->Joined = true; }, {UIId::SkyRaceRank},
         {UIId::SkyRace, UIId::Awards}, {}},
        {"sky race podium full", [&] { sky->Active = sky->Joined = sky->Worth = true; }, {UIId::SkyRaceRank}, {UIId::SkyRace, UIId::Awards}, {}},
        {"sky race starts", [&] { sky->Starts = true; }, {UIId::SkyRace}, {UIId::SkyRaceRank}, {}},
        {"sky race starts, entry hidden", [&] { sky->Starts = true; sky->Visible = false; }, {}, {}, {}},
        {"space mission winner", [&] { space->Active = space->Joined = space->Worth = true; }, {UIId::SpaceMissionRank},
         {UIId::SpaceMIssionInfo, UIId::SpaceMission, UIId::Awards}, {}},
        {"space mission starts", [&] { space->Starts = true; }, {UIId::SpaceMission}, {UIId::SpaceMissionRank, UIId::SpaceMIssionInfo}, {}},
        {"racing winner", [&] { racing->Active = racing->Joined = racing->Worth = true; }, {UIId::RacingRank},
         {UIId::RacingInfo, UIId::Racing, UIId::RacingAwards}, {}},
        {"racing starts", [&] { racing->Starts = true; }, {UIId::Racing}, {UIId::RacingRank, UIId::RacingInfo, UIId::RacingStart}, {}},
        {"team battle ended", [&] { battle->Active = battle->Ended = true; }, {UIId::TeamBattleFinish}, {UIId::Awards}, {}},
        {"lava joinable", [&] { lava->State = false; }, {UIId::Lava}, {UIId::LavaStart, UIId::LavaActivity, UIId::LavaIntro},
         [] { EXPECT_TRUE(LocalStore::GetBool(PrefKey::LavaHasPopped)); }},
        {"lava not now", [&] { lava->State = true; }, {}, {}, {}},
        {"remove ads after one interstitial", [] { PlayerData::InterstitialsSinceRemoveAds = 1; }, {UIId::RemoveAds}, {},
         [] {
             // Showing the window sets the mark and zeroes the counter, which moves the offer from
             // the first rule to the second: the first takes one interstitial, later ones take
             // ten. The next rows test both sides of that limit, 9 and 10.
             EXPECT_TRUE(PlayerData::RemoveAdsPopped);
             EXPECT_EQ(PlayerData::InterstitialsSinceRemoveAds, 0);
         }},
        {"remove ads again needs ten", [] { PlayerData::RemoveAdsPopped = true; PlayerData::InterstitialsSinceRemoveAds = 9; }, {}, {}, {}},
        {"remove ads ten more", [] { PlayerData::RemoveAdsPopped = true; PlayerData::InterstitialsSinceRemoveAds = 10; },
         {UIId::RemoveAds}, {}, {}},
        {"remove ads, ads removed", [&] { PlayerData::InterstitialsSinceRemoveAds = 1; sdk->AdsRemoved = true; }, {}, {}, {}},
        {"weekend gift", [&] { weekend->OnOffer = true; }, {UIId::WeekendGift}, {},
         [] { EXPECT_EQ(PlayerData::WeekendGiftPopCount, 1); }},
        {"weekend gift shown already", [&] { weekend->OnOffer = true; PlayerData::WeekendGiftPopCount = 1; }, {}, {}, {}},
        {"pick-one deal", [&] { pickOne->OnSale = true; }, {UIId::ChristmasGift}, {},
         [&] {
             EXPECT_EQ(PlayerData::PickOneDealPopCount, 1);
             EXPECT_EQ(pickOne->Checks, 2) << "its end and start checks ran first";
         }},
        {"festival gift", [&] { festival->GiftOnSale = true; }, {UIId::FestvalGift}, {},
         [] {
             // The action stores the current time, which begins the three-hour pause. The next row
             // puts that time 179 minutes back, one short of 180, and expects no window.
             EXPECT_EQ(PlayerData::FestivalGiftPopCount, 1);
             EXPECT_LT((game::GameUtil::GetNow() - LocalStore::GetDateTime(PrefKey::ChristmasGiftPopTime)).TotalMinutes(), 1);
         }},
        {"festival gift within three hours",
         [&] { festival->GiftOnSale = true; LocalStore::SetDateTime(PrefKey::ChristmasGiftPopTime, game::GameUtil::GetNow().AddMinutes(-179)); },
         {}, {}, {}},
        {"festival activity, never paid", [&] { festival->Active = true; }, {UIId::ChristmasGift}, {},
         [] { EXPECT_TRUE(LocalStore::GetBool(PrefKey::HasPopChristmasGift)); }},
        {"festival activity, paid lately",
         [&] { festival->Active = true; LocalStore::SetFloat(PrefKey::TotalPay, 5); LocalStore::SetDateTime(PrefKey::PayTime, game::GameUtil::GetNow().AddMinutes(-60)); },
         {}, {}, {}},
        {"endless treasure, new week", [&] { endless->Active = true; }, {UIId::EndlessTreasure2}, {},
         [] { EXPECT_TRUE(LocalStore::GetBool(PrefKey::HasPopEndless)); }},
        {"endless treasure, first turn this run",
         [&] { endless->Active = true; LocalStore::SetBool(PrefKey::HasPopEndless, true); PlayerData::EndlessPoppedThisSession = false; },
         {UIId::EndlessTreasure2}, {}, [] { EXPECT_TRUE(PlayerData::EndlessPoppedThisSession); }},
        {"endless treasure, shown this run", [&] { endless->Active = true; LocalStore::SetBool(PrefKey::HasPopEndless, true); }, {}, {}, {}},
        {"season closes with awards", [&] { season->Active = true; season->Left = {{game::PropType::Coin, 70}}; },
         {UIId::SeasonEnd, UIId::Awards, UIId::Season}, {}, {}},
        {"season does not run: start check", [] {}, {}, {}, [&] { EXPECT_EQ(season->StartChecks, 1); }},
        {"season start for an old user",
         [&] { season->Active = true; LocalStore::SetBool(PrefKey::SeasonOldUser, true); }, {UIId::SeasonStart, UIId::Season}, {},
         [] { EXPECT_TRUE(LocalStore::GetBool(PrefKey::SeasonPopState)); }},
        {"season start for a new user", [&] { season->Active = true; }, {UIId::Season}, {},
         [] { EXPECT_TRUE(LocalStore::GetBool(PrefKey::SeasonOldUser)); }},
        {"festival deal", [&] { pickOne->Active = pickOne->Deal = true; }, {UIId::FestvalDeal}, {UIId::Awards},
         [] { EXPECT_TRUE(PlayerData::FestivalDealPopped); }},
        {"join team hint", [this] { SetLevel(40); LocalStore::SetBool(PrefKey::UnlockTeam, false); }, {UIId::JoinTeamHint}, {},
         [] { EXPECT_TRUE(LocalStore::GetBool(PrefKey::UnlockTeam)); }},
        {"team battle starts", [&] { battle->Starts = true; }, {UIId::TeamBattle}, homeFlow, {}},
        {"team treasure starts", [&] { treasure->Starts = true; }, {UIId::TeamTreasure}, homeFlow, {}},
        {"rate at 26 after a win", [this] { SetLevel(26); PlayerData::LevelBefore = 25; LocalStore::SetBool(PrefKey::HasRate, false); },
         {UIId::Rate}, {}, {}},
        {"no rate without a win", [this] { SetLevel(26); PlayerData::LevelBefore = 26; LocalStore::SetBool(PrefKey::HasRate, false); }, {}, {}, {}},
        {"no rate at 27", [this] { SetLevel(27); PlayerData::LevelBefore = 26; LocalStore::SetBool(PrefKey::HasRate, false); }, {}, {}, {}},
    };
    // The reset assigns fresh values into the installed objects instead of installing new ones, so
    // the slots and the fixture's pointers stay good. The pursuit fake is not reset: no row
    // changes it, and its window is left out of the comparison.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Back to nothing due: fresh fakes' switches, store keys and marks.
        *streak = FakeStreak{};
        *cup = FakeCup{};
        *sky = FakeSky{};
        *space = FakeSpace{};
        *racing = FakeRacing{};
        *battle = FakeBattle{};
        *treasure = FakeTreasure{};
        *lava = FakeLava{};
        *weekend = FakeWeekend{};
        *pickOne = FakePickOne{};
        *festival = FakeFestival{};
        *endless = FakeEndless{};
        *season = FakeSeason{};
        sdk->AdsRemoved = false;
        // Zero is the quiet value of these keys: the rows that want a season stage, a streak
        // window or the cup start window write 2, 3 or 4 into them.
        for (PrefKey key : {PrefKey::SeasonStage, PrefKey::WinStreakStage, PrefKey::LastWinStreakStage, PrefKey::CupCnt})
            LocalStore::SetInt(key, 0);
        for (PrefKey key : {PrefKey::LavaHasPopped, PrefKey::HasPopChristmasGift, PrefKey::HasPopEndless, PrefKey::SeasonOldUser,
                            PrefKey::SeasonPopState})
            LocalStore::SetBool(key, false);
        // For HasRate and UnlockTeam the quiet value is true, the reverse of the flags above. The
        // rate and join team rows set them to false.
        LocalStore::SetBool(PrefKey::HasRate, true);
        LocalStore::SetBool(PrefKey::UnlockTeam, true);
        LocalStore::SetFloat(PrefKey::TotalPay, 0);
        // One minute past the three-hour pause, so the festival gift is held back only where a row
        // moves this time.
        LocalStore::SetDateTime(PrefKey::ChristmasGiftPopTime, game::GameUtil::GetNow().AddMinutes(-181));
        // Must come before the marks set next, because it puts the sign step back to unarmed, as
        // the sign test relies on. EndlessPoppedThisSession stays true until the row about the
        // first turn clears it.
        PlayerData::ResetPopupMarks();
        PlayerData::SignStepArmed = PlayerData::EndlessPoppedThisSession = true;
        SetLevel(7);

        c.setUp();
        // The end and start checks that the rows count run in this call, before a window is shown:
        // rows that expect no window at all still find Ends or StartChecks at 1.
        const std::vector<game::PopupRequest> requests = home->BuildPopupRequests();
        EXPECT_EQ(Asked(requests), c.windows);
        for (const auto& r : requests) {
            // Asserted first because the extra list is dereferenced below.
            ASSERT_TRUE(r.ExtraUI.has_value()) << "every step passes a list";
            EXPECT_EQ(r.StopAfter, r.Id == UIId::JoinTeamHint);
        }
        // The mission pursuit's request is skipped here as in Asked. A row that expects no windows
        // finds nothing, and its extra list is not compared.
        const auto first = std::find_if(requests.begin(), requests.end(),
                                        [](const game::PopupRequest& r) { return r.Id != UIId::MissionPursuit; });
        if (first != requests.end()) {
            EXPECT_EQ(*first->ExtraUI, c.extra);
        }
        // Calls the actions one after another without waiting, so the marks of every request in
        // the row are written, also of those the walk would reach only after a window closes.
        for (const auto& r : requests)
            if (r.OnShow && r.Id != UIId::MissionPursuit) r.OnShow();
        if (c.afterShow) c.afterShow();
        // The actions opened real windows; they must be gone before the next row arms its event.
        CloseAll();
    }
}

// An event past its end makes way for the one due now in the same visit: the cup race due now
// starts once the finish window has settled the ended one (and not while it stays unsettled), and
// a mission pursuit closed at its end is followed by the one due at once.
TEST_F(HomePopupQueueTest, AnEndedEventMakesWayInTheSameVisitForTheOneDueNow) {
    // Returns a copy because the pursuit part below passes a temporary list that is gone when the
    // statement ends. If the window was not asked for, the result has no action, and the assert on
    // OnShow stops the test.
    const auto request = [](const std::vector<game::PopupRequest>& requests, UIId id) {
        const auto it = std::find_if(requests.begin(), requests.end(), [id](const game::PopupRequest& r) { return r.Id == id; });
        return it == requests.end() ? game::PopupRequest(UIId::None, {}, false, std::nullopt) : *it;
    };
    for (const bool settled : {true, false}) {
        SCOPED_TRACE(settled ? "settled" : "left unsettled");
        CloseAll();
        *cup = FakeCup{};
        cup->Active = cup->Finished = cup->Starts = true;
        const std::vector<game::PopupRequest> requests = home->BuildPopupRequests();
        const game::PopupRequest next = request(requests, UIId::CupRace);
        ASSERT_TRUE(next.OnShow);
        // The cup race request is already in the list at this point, so its action has to look at
        // the event again when its turn comes. Clearing both switches leaves Starts to begin the
        // next race; leaving them set keeps the ended race in place, and no window may open.
        if (settled) cup->Active = cup->Finished = false;  // as the finish window's claim does
        next.OnShow();
        EXPECT_EQ(StepUntilOpen(UIId::CupRace, 1), settled);
        // True in both rounds for different reasons: settled, the action has started the next
        // race; unsettled, the ended one was never switched off.
        EXPECT_EQ(cup->Active, true);
    }

    struct Pursuit {
        const char* name;
        bool claimable;
        bool startsNew;
    };
    for (const Pursuit& p : {Pursuit{"nothing left to claim", false, true}, Pursuit{"awards left to claim", true, false}}) {
        SCOPED_TRACE(p.name);
        CloseAll();
        *pursuit = FakePursuit{};
        pursuit->Active = pursuit->TimeUp = pursuit->Starts = true;
        pursuit->Claimable = p.claimable;
        LocalStore::SetBool(PrefKey::MissionPersuitHasPoped, true);
        const game::PopupRequest step = request(home->BuildPopupRequests(), UIId::MissionPursuit);
        ASSERT_TRUE(step.OnShow);
        step.OnShow();
        // The pursuit's end check runs in the action, at its turn in the walk, and once per turn.
        EXPECT_EQ(pursuit->EndChecks, 1);
        // With nothing to claim, the end check switches the event off and the start check switches
        // it on again. With awards left it was never off.
        EXPECT_TRUE(pursuit->Active);
        EXPECT_TRUE(StepUntilOpen(UIId::MissionPursuit, 1)) << "the new event's window, or the ended one's to claim from";
    }
    CloseAll();
}

// Each row clears its own flag at its own level and expects a single unlock window; a second build
// at the same level must then stay empty, because showing the window has set the flag.
TEST_F(HomePopupQueueTest, TheNextPropsUnlockShowsOnceInItsOrderWithItsGift) {
    struct Case {
        int level;
        game::PropType kind;
        PrefKey flag;
    };
    const Case cases[] = {
        {11, game::PropType::PreProp1, PrefKey::UnlockPreProp1}, {13, game::PropType::PreProp2, PrefKey::UnlockPreProp2},
        {3, game::PropType::Prop1, PrefKey::UnlockProp1},        {5, game::PropType::Prop2, PrefKey::UnlockProp2},
        {7, game::PropType::Prop3, PrefKey::UnlockProp3},        {9, game::PropType::Prop4, PrefKey::UnlockProp4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        LocalStore::SetBool(c.flag, false);
        std::vector<game::PopupRequest> requests = home->BuildPopupRequests();
        ASSERT_EQ(Asked(requests), Ids{UIId::UnlockProp});
        // The unlock stands ahead of the mission pursuit's request, which is also in this list
        // although Asked leaves it out, so the front one is the unlock.
        requests.front().OnShow();
        EXPECT_TRUE(LocalStore::GetBool(c.flag));
        auto* unlock = Windows().GetCtrl(UIId::UnlockProp);
        ASSERT_TRUE(unlock && unlock->IsOpened);
        CloseAll();
        EXPECT_EQ(Asked(home->BuildPopupRequests()), Ids{}) << "once";
    }
    // Level 8 lies between the unlocks at 7 and 9: a level without a prop of its own asks for
    // nothing.
    SetLevel(8);
    EXPECT_EQ(Asked(home->BuildPopupRequests()), Ids{});
}

// The weekend gift fake throws while the list is being built. The exception must be caught for
// that step alone, because the season and lava requests have to be in the same list.
TEST_F(HomePopupQueueTest, AFailingStepIsLoggedAndAddsNothing) {
    weekend->Throws = true;
    // Set as well, so that the missing window can come only from the exception and not from there
    // being no gift.
    weekend->OnOffer = true;
    LocalStore::SetInt(PrefKey::SeasonStage, 1);
    lava->State = false;
    game::GameLog::SetEnabled(true);
    EXPECT_EQ(Asked(home->BuildPopupRequests()), (Ids{UIId::Season, UIId::Lava})) << "the steps before and after still ask";
    EXPECT_TRUE(logs.Contains("MainHomePage.AddWeekendGiftStep failed"));
}

TEST_F(HomePopupQueueTest, SignShowsFromTheSecondQueueAfterAppStartOnceAGameDay) {
    // Puts the session marks back to how they are at app start, which undoes the arming by the
    // fixture's own first queue.
    PlayerData::ResetPopupMarks();
    LocalStore::SetBool(PrefKey::HasSigned, false);
    ComeHome();
    SettleHomeQueue();
    EXPECT_FALSE(Open(UIId::Sign)) << "the first queue after start only arms the sign step";
    ComeHome();
    EXPECT_TRUE(StepUntilOpen(UIId::Sign));
    EXPECT_TRUE(home->IsPopupQueueRunning()) << "it waits for the sign window";
    // Written when the window is shown, not when the reward is claimed. That is why the later
    // visits stay quiet although HasSigned is still false.
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::SignHasPopped)) << "the mark is in the store";

    // Closed without a claim: the later visits of the day do not bring it back.
    for (int visit = 0; visit < 3; ++visit) {
        // Closes the window the last walk waits for and lets that walk run out, so a sign window
        // seen after the next ComeHome could come from that visit alone.
        CloseAll();
        SettleHomeQueue();
        ComeHome();
        SettleHomeQueue();
        EXPECT_FALSE(Open(UIId::Sign)) << "visit " << visit;
    }
    // The next game day's reset clears the mark (see the daily reset's tests).
    LocalStore::SetBool(PrefKey::SignHasPopped, false);
    // Clearing the shown mark is enough: the step is still armed and HasSigned still false, so
    // this visit shows the window without another arming queue first.
    ComeHome();
    EXPECT_TRUE(StepUntilOpen(UIId::Sign));
}

TEST_F(HomePopupQueueTest, TheWalkWaitsForEachWindowItsFollowUpsAndAPausedLoop) {
    cup->Starts = true;          // CupRace, waiting also for CupRaceStart
    weekend->OnOffer = true;     // then WeekendGift
    ComeHome();
    ASSERT_TRUE(StepUntilOpen(UIId::CupRace));
    EXPECT_FALSE(Open(UIId::WeekendGift));
    // Opened before the cup window closes, so there is no moment with neither window open in which
    // the walk could go on to the gift.
    ASSERT_TRUE(Windows().OpenImmediately(UIId::CupRaceStart, {}));  // the cup window leads on
    Windows().CloseImmediately(UIId::CupRace);
    app.StepSeconds(1);
    EXPECT_FALSE(Open(UIId::WeekendGift)) << "a follow-up window still open";
    // Sent before the last follow-up closes. The other way round, the walk could already have
    // opened the gift when the pause arrives.
    game::ZEventSystem::Dispatch(game::ZEventType::OnPauseMainLoop, {true});
    Windows().CloseImmediately(UIId::CupRaceStart);
    app.StepSeconds(1);
    EXPECT_FALSE(Open(UIId::WeekendGift)) << "held while the main loop is paused";
    game::ZEventSystem::Dispatch(game::ZEventType::OnPauseMainLoop, {false});
    EXPECT_TRUE(StepUntilOpen(UIId::WeekendGift, 1));
    Windows().CloseImmediately(UIId::WeekendGift);
    // About a dozen steps, enough for the walk to notice the closed gift and come to its end.
    app.StepSeconds(0.2);
    EXPECT_FALSE(home->IsPopupQueueRunning());
}

TEST_F(HomePopupQueueTest, TheJoinTeamHintEndsTheWalkAndTheTeamEventsThatStartedShowOnTheNextVisit) {
    SetLevel(40);
    LocalStore::SetBool(PrefKey::UnlockTeam, false);
    battle->Starts = true;
    treasure->Starts = true;
    ComeHome();
    ASSERT_TRUE(StepUntilOpen(UIId::JoinTeamHint));
    // Both events were started while the list was built, before the walk reached the hint. Ending
    // the walk there therefore drops their popups but not the events.
    EXPECT_EQ(battle->StartChecks, 1);
    EXPECT_EQ(treasure->StartChecks, 1);
    CloseAll();
    app.StepSeconds(1);
    EXPECT_FALSE(Open(UIId::TeamBattle)) << "the walk ended with the hint";
    EXPECT_FALSE(Open(UIId::TeamTreasure));
    EXPECT_FALSE(home->IsPopupQueueRunning());

    // The next visit: the events run already, and their start popups, never shown, come now, once.
    ComeHome();
    // The battle is already active, so this is no fresh start: the window comes from the popup
    // still owed since the first visit.
    EXPECT_TRUE(StepUntilOpen(UIId::TeamBattle)) << "the battle's start popup was lost";
    CloseAll();
    EXPECT_TRUE(StepUntilOpen(UIId::TeamTreasure)) << "the treasure's start popup was lost";
    CloseAll();
    // Lets the second walk finish, so that the third visit begins with nothing left over from it.
    SettleHomeQueue();
    ComeHome();
    SettleHomeQueue();
    EXPECT_FALSE(Open(UIId::TeamBattle)) << "shown once";
    EXPECT_FALSE(Open(UIId::TeamTreasure));
}

// Start popups an earlier run of the game owed (as its store holds them): each comes while its
// event runs; one whose event has reached its end is not shown and no longer owed.
TEST_F(HomePopupQueueTest, AStartPopupOwedByAnEarlierRunComesOnlyWhileItsEventRuns) {
    struct Case {
        const char* name;
        UIId window;
        std::function<void(bool ended)> run;  // the event runs (and has reached its end)
    };
    const std::vector<Case> cases = {
        {"team battle", UIId::TeamBattle, [&](bool ended) { battle->Active = true, battle->Ended = ended; }},
        {"team treasure", UIId::TeamTreasure, [&](bool ended) { treasure->Active = true, treasure->Ended = ended; }},
        {"win streak", UIId::WinStreak, [&](bool ended) { streak->Active = true, streak->Finished = ended; }},
    };
    for (const Case& c : cases)
        for (const bool ended : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (ended ? ", ended" : ", running"));
            *streak = FakeStreak{};
            *battle = FakeBattle{};
            *treasure = FakeTreasure{};
            // The list holds window ids as numbers. It is written straight to the store while the
            // fresh fakes have Starts off, so the request can come only from this mark and not
            // from a start in this run.
            LocalStore::SetIntList({static_cast<int>(c.window)}, PrefKey::OwedStartPopups);
            // Active is true in both rounds, so reaching the end is the one difference between
            // them.
            c.run(ended);
            const Ids asked = Asked(home->BuildPopupRequests());
            // Counts this one window instead of comparing the whole list, because an ended event
            // may ask for another: an ended team battle asks for TeamBattleFinish.
            EXPECT_EQ(std::count(asked.begin(), asked.end(), c.window), ended ? 0 : 1);
            // For a running event the mark is still there, since its request was built here but
            // not shown. For an ended one the key itself must be gone, not just the window.
            EXPECT_EQ(LocalStore::HasKey(PrefKey::OwedStartPopups), !ended) << "the mark outlives its event";
        }
}

// The order of the events decides, not the distance: with sky->Left at 2 and space->Left at 1 the
// sky race gets the hint, although the space mission is closer to its end.
TEST_F(HomePopupQueueTest, TheEntryHintNamesTheFirstEventCloseToItsEnd) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::string key;
        // A function, so the position is asked for after the visit. The last row leaves it empty,
        // which is fine because it is called only when a bubble is open.
        std::function<engine::RectTransform*()> drop;
    };
    const std::vector<Case> cases = {
        {"sky race", [&] { sky->Left = 2; space->Left = 1; }, "SkyRaceEntryHint", [&] { return home->GetSkyRaceDropPosRect(); }},
        {"space mission", [&] { space->Left = 1; racing->Left = 3; }, "SpaceMissionEntryHint",
         [&] { return home->GetSpaceMissionDropPosRect(); }},
        {"racing", [&] { racing->Left = 3; }, "RacingActivityEntryHint", [&] { return home->GetRacingDropPosRect(); }},
        {"none close", [] {}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sky->Left = space->Left = racing->Left = 0;
        c.setUp();
        ComeHome();
        SettleHomeQueue();
        auto* bubble = Windows().GetView<game::ShowEntryBubbleWindowView>(UIId::ShowEntryBubble);
        const bool open = Open(UIId::ShowEntryBubble);
        EXPECT_EQ(open, !c.key.empty());
        if (open && bubble) {
            EXPECT_EQ(bubble->Param().Key, c.key);
            EXPECT_EQ(bubble->Param().PosRect.Get(), c.drop());
            EXPECT_FALSE(bubble->Param().Reverse);
            EXPECT_EQ(bubble->Param().Offset, (engine::Vector2{70, 0}));
        }
    }
    // A close race whose entry is hidden gets no hint.
    sky->Left = 1;
    // The other two races are at 0 from the last row, so no other hint can take this one's place,
    // and the hidden entry is the only thing holding it back.
    sky->Visible = false;
    ComeHome();
    SettleHomeQueue();
    EXPECT_FALSE(Open(UIId::ShowEntryBubble));
}

TEST_F(HomePopupQueueTest, ADailyChallengeDoneSkipsTheArrivalsOnceAndTheNextVisitPlaysThem) {
    // Read before the visits, because the second visit is expected to pay the two pending tickets
    // on top of whatever the player already holds.
    const int tickets = PlayerData::GetPropCount(game::PropType::BuildTicket);
    game::MissionStatusManager::GetInstance().SetPendingTickets(2);
    LocalStore::SetInt(PrefKey::CompleteChallengeYear, 2026);
    LocalStore::SetInt(PrefKey::CompleteChallengeMonth, 5);
    LocalStore::SetInt(PrefKey::CompleteChallengeDay, 3);
    ComeHome();
    SettleHomeQueue();
    EXPECT_EQ(main->CurrentTab(), game::MainView::TeamTab);
    // All three parts of the date are cleared. This is what makes the detour to the other tab
    // happen once: the second visit finds no finished challenge and plays the arrivals.
    for (PrefKey key : {PrefKey::CompleteChallengeYear, PrefKey::CompleteChallengeMonth, PrefKey::CompleteChallengeDay})
        EXPECT_EQ(LocalStore::GetInt(key), 0);
    EXPECT_EQ(game::MissionStatusManager::GetInstance().PendingTickets(), 2) << "the tickets wait";
    ComeHome();
    SettleHomeQueue();
    EXPECT_EQ(game::MissionStatusManager::GetInstance().PendingTickets(), 0);
    EXPECT_EQ(PlayerData::GetPropCount(game::PropType::BuildTicket), tickets + 2);
}

TEST_F(HomePopupQueueTest, ADebugRestartStopsTheRunningWalkFirst) {
    pursuit->Active = true;
    // The pursuit runs but has popped before, so its turn should open no window to wait for. Its
    // end check still counts, which makes EndChecks a counter of walks that got that far.
    LocalStore::SetBool(PrefKey::MissionPersuitHasPoped, true);
    weekend->OnOffer = true;
    ComeHome();
    ASSERT_TRUE(StepUntilOpen(UIId::WeekendGift));
    EXPECT_EQ(pursuit->EndChecks, 0) << "the mission pursuit's turn comes after the gift";
    // Sent while the first walk still waits for the open gift. The new walk does not ask for the
    // gift again, as it has been shown, so it reaches the pursuit's turn by itself.
    game::ZEventSystem::Dispatch(game::ZEventType::OnDebugCollect, {});
    SettleHomeQueue();
    EXPECT_EQ(pursuit->EndChecks, 1) << "the restarted walk had its turn";
    Windows().CloseImmediately(UIId::WeekendGift);
    app.StepSeconds(1);
    // A first walk still alive would take the closed gift as its sign to go on, reach the pursuit
    // too and make this 2.
    EXPECT_EQ(pursuit->EndChecks, 1) << "the first walk went with the restart";
    EXPECT_FALSE(home->IsPopupQueueRunning());
}

TEST_F(HomePopupQueueTest, NothingPopsUpOnceTheMainWindowHasClosed) {
    weekend->OnOffer = true;
    ComeHome();
    // A short run, so that the main window closes while the walk is still under way; the assert
    // after it makes sure of that.
    app.StepSeconds(0.2);
    ASSERT_TRUE(home->IsPopupQueueRunning());
    ASSERT_TRUE(Windows().CloseImmediately(UIId::Main));
    app.StepSeconds(3);
    EXPECT_FALSE(Open(UIId::WeekendGift));
    EXPECT_FALSE(home->IsPopupQueueRunning());
}

TEST_F(HomePopupQueueTest, ALevelLeftUnfinishedIsSettledOnceAtHome) {
    struct Case {
        game::LevelMode mode;
        bool resetsEvents;
    };
    // Both modes settle the level and end the win streak. Only the normal level also resets the
    // crown and ends the lava event.
    for (const Case c : {Case{game::LevelMode::Normal, true}, Case{game::LevelMode::Challenge, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        space->Active = true;
        int resets = 0;
        // Writes through a pointer to the loop's own counter, so it must be out of the slot before
        // the round ends; the install at the bottom of the loop takes care of that. Until then the
        // lava pointer does not name the object in the slot.
        struct CountingLava : game::LavaMgr {
            int* ends;
            explicit CountingLava(int* e) : ends(e) {}
            bool IsOpen() override { return true; }
            void EndOnLoss() override { ++*ends; }
        };
        game::LavaMgr::Install(std::make_unique<CountingLava>(&resets));
        // Opening levels of 1 put the crown and the win streak in play at the fixture's level 7,
        // so their resets can be seen.
        SetMisc(R"({"crown_open_lv": 1, "game_win_streak_lv": 1, "team_open_lv": 40})");
        LocalStore::SetInt(PrefKey::CrownLv, 3);
        LocalStore::SetInt(PrefKey::GameWinStreak, 4);
        const int quits = PlayerData::GetLevelQuitTimes(c.mode);
        const int losses = PlayerData::GetGlobalFailTimes(c.mode);
        // With the game type below, this is the trace a level leaves when it was not finished; the
        // visit home settles it.
        LocalStore::SetBool(PrefKey::IsInGame, true);
        LocalStore::SetInt(PrefKey::GameType, static_cast<int>(c.mode));
        // The second visit proves the "once": the first clears IsInGame, so the counters below
        // must have grown by exactly 1 after both.
        for (int visit = 0; visit < 2; ++visit) {
            ComeHome();
            SettleHomeQueue();
        }
        EXPECT_FALSE(LocalStore::GetBool(PrefKey::IsInGame));
        EXPECT_EQ(PlayerData::GetLevelQuitTimes(c.mode), quits + 1);
        EXPECT_EQ(PlayerData::GetGlobalFailTimes(c.mode), losses + 1);
        EXPECT_EQ(LocalStore::GetInt(PrefKey::GameWinStreak), 0);
        EXPECT_EQ(LocalStore::GetInt(PrefKey::CrownLv), c.resetsEvents ? 0 : 3) << "the crown counts in Normal and Round";
        EXPECT_EQ(resets, c.resetsEvents ? 1 : 0);
        lava = Install<game::LavaMgr, FakeLava>();
    }
}

}  // namespace
}  // namespace homeviews
