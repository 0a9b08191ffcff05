// The weekend gift's offer on the local store and the device's clock: which bundle a player gets,
// when an offer starts and ends, the festival gift's sale in between, and bad stored values.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/meta/FestivalGiftMgr.h"
#include "game/meta/WeekendGiftManager.h"
#include "tests/game/data/PlayerStateFixture.h"

namespace game::testing {
namespace {

using engine::DateTime;

// Replaces the festival gift's own rules with a switch that the tests flip between two ticks.
class SwitchedFestival : public FestivalGiftMgr {
public:
    // Static, so it can be set after the instance has been handed over to Install. It also
    // outlives each instance, which is why the fixture sets it back to false.
    static inline bool OnSale = false;
    bool IsGiftOnSale() override { return OnSale; }
};

class WeekendGiftTest : public PlayerStateTest {
protected:
    // Saturday 3 January 2026, 15:00 local time, three hours ahead of UTC.
    static DateTime Saturday() { return DateTime(2026, 1, 3, 15, 0, 0); }
    // The midnight that ends the weekend of Saturday(), and so the end expected of an offer
    // started on any of its days.
    static DateTime NextMonday() { return DateTime(2026, 1, 5, 0, 0, 0); }

    // Puts the player exactly on both gates of the config, level 12 and 3 active days, on a
    // Saturday with no festival sale. A single Tick is then enough to start an offer, and each
    // test changes just the condition it is about.
    WeekendGiftTest() {
        app.Clock().SetUtcOffset(engine::TimeSpan::FromHours(3));
        app.Clock().SetLocalNow(Saturday());
        RemoteConfigMgr::GetInstance().SetSection(RemoteConfigKey::gift,
                                                  R"({"weekend_gift_free":{"lv":12,"active_days":3}})", true);
        SwitchedFestival::OnSale = false;
        FestivalGiftMgr::Install(std::make_unique<SwitchedFestival>());
        // The manager learns of the festival sale through this callback, which asks whichever
        // festival manager is installed at the moment of the call.
        WeekendGiftManager::SetFestivalGiftOnSale([] { return FestivalGiftMgr::GetInstance().IsGiftOnSale(); });
        ZEventSystem::Regist(ZEventType::OnRefreshWeekEndGift, this,
                             ZeventHandler(this, [this](const engine::Args&) { ++refreshes; }));
        LocalStore::SetInt(PrefKey::CurLevel, 12);
        LocalStore::SetInt(PrefKey::ActiveDays, 3);
    }
    ~WeekendGiftTest() override {
        ZEventSystem::UnRegist(ZEventType::OnRefreshWeekEndGift, this);
        // The callback is removed before the festival double it asks, so it is never left pointing
        // at a manager that is being replaced.
        WeekendGiftManager::SetFestivalGiftOnSale(nullptr);
        FestivalGiftMgr::Install(nullptr);
    }
    static WeekendGiftManager& Weekend() { return WeekendGiftManager::GetInstance(); }
    // Counts back from the fixed Saturday, not from the clock. Fractions of a day are allowed, as
    // the 13.9 days of one case need them.
    static void Paid(float total, double daysAgo) {
        LocalStore::SetFloat(PrefKey::TotalPay, total);
        LocalStore::SetDateTime(PrefKey::PayTime, Saturday().AddDays(-daysAgo));
    }
    static int State() { return LocalStore::GetInt(PrefKey::WeekendGiftState); }

    int refreshes = 0;
};

// The level gate holds for everyone, the active days only for players who never paid: the paying
// cases have 0 active days and still get an offer.
TEST_F(WeekendGiftTest, TheBundleFollowsWhatAndWhenThePlayerPaidBehindTheLevelGate) {
    struct Case {
        const char* name;
        int level;
        float paid;
        double daysAgo;
        int activeDays;
        int type;  // -1: no offer
    };
    // Amount and date decide together. 5.00 gives type 2 after 3 days but type 1 after 20, while
    // 20.00 after 10 days and 12.99 after 13.9 days both give type 3. Without a payment it is type
    // 0, given 3 active days.
    const Case cases[] = {
        {"paid 20.00 ten days ago", 12, 20.00f, 10, 0, 3},
        {"paid 5.00 three days ago", 12, 5.00f, 3, 0, 2},
        {"paid 5.00 twenty days ago", 12, 5.00f, 20, 0, 1},
        {"paid 12.99 thirteen days ago", 12, 12.99f, 13.9, 0, 3},
        {"never paid, enough active days", 12, 0, 0, 3, 0},
        {"never paid, too few active days", 12, 0, 0, 2, -1},
        {"below the level gate", 11, 20.00f, 10, 9, -1},
    };
    for (const Case& c : cases) {
        // With the state left at 1 the tick would take the previous case's offer for a running one
        // and choose no new bundle.
        LocalStore::SetInt(PrefKey::WeekendGiftState, 0);
        LocalStore::SetInt(PrefKey::CurLevel, c.level);
        LocalStore::SetInt(PrefKey::ActiveDays, c.activeDays);
        Paid(c.paid, c.daysAgo);
        refreshes = 0;
        Weekend().Tick();
        EXPECT_EQ(State(), c.type >= 0 ? 1 : 0) << c.name;
        EXPECT_EQ(refreshes, c.type >= 0 ? 1 : 0) << c.name;
        if (c.type < 0) {
            EXPECT_EQ(Weekend().GetCurrentGift(), nullptr) << c.name;
            // No offer was started, so the type and end entries may still hold an earlier case's
            // values and say nothing about this one.
            continue;
        }
        EXPECT_EQ(LocalStore::GetInt(PrefKey::WeekendGiftType), c.type) << c.name;
        EXPECT_EQ(LocalStore::GetDateTime(PrefKey::WeekendGiftEndTime), NextMonday()) << c.name;
        ASSERT_NE(Weekend().GetCurrentGift(), nullptr) << c.name;
        // Compares with the bundle of the expected type, so the offer is shown to follow the
        // stored type and not merely to exist.
        EXPECT_EQ(Weekend().GetCurrentGift()->Product, WeekendGiftManager::GetGiftByType(c.type)->Product);
    }
}

TEST_F(WeekendGiftTest, OffersRunFromFridayToMondayAndABuyEndsTheOfferingNotTheRun) {
    // Back from the fixture's Saturday to the last second before Friday, with no tick in between,
    // so no offer is running yet.
    app.Clock().SetLocalNow(DateTime(2026, 1, 1, 23, 59, 59));  // Thursday
    Weekend().Tick();
    EXPECT_EQ(State(), 0) << "not before Friday";
    app.Clock().SetLocalNow(DateTime(2026, 1, 2, 0, 0, 0));
    Weekend().Tick();
    EXPECT_EQ(State(), 1) << "from Friday 00:00";
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::WeekendGiftEndTime), NextMonday());

    // A purchase is written straight to the store. It hides the gift, but the run goes on until
    // Monday, which keeps a second offer from starting on the same weekend.
    LocalStore::SetInt(PrefKey::WeekendGiftBuyTimes, 1);
    EXPECT_EQ(Weekend().GetCurrentGift(), nullptr) << "bought";
    EXPECT_TRUE(Weekend().IsActive());
    app.Clock().SetLocalNow(NextMonday().AddSeconds(-1));
    Weekend().Tick();
    EXPECT_EQ(State(), 1);
    app.Clock().SetLocalNow(NextMonday());
    // Set to 0 here so that the single refresh counted below is the one for the end.
    refreshes = 0;
    Weekend().Tick();
    EXPECT_EQ(State(), 0) << "ends on Monday 00:00";
    EXPECT_EQ(refreshes, 1);
    Weekend().Tick();
    EXPECT_EQ(State(), 0) << "Monday is not a weekend day";
}

TEST_F(WeekendGiftTest, AFestivalGiftOnSaleEndsTheOfferAndItsEndStartsAFreshOne) {
    Weekend().Tick();
    ASSERT_EQ(State(), 1);
    // Marks the first offer as bought, so the 0 found later proves that a fresh start resets the
    // count.
    LocalStore::SetInt(PrefKey::WeekendGiftBuyTimes, 1);
    SwitchedFestival::OnSale = true;
    Weekend().Tick();
    EXPECT_EQ(State(), 0);
    Weekend().Tick();
    EXPECT_EQ(State(), 0) << "nothing starts while the festival gift sells";
    // The clock hasn't moved: it is still Saturday, and the next tick can start an offer again at
    // once.
    SwitchedFestival::OnSale = false;
    Weekend().Tick();
    EXPECT_EQ(State(), 1);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::WeekendGiftBuyTimes), 0);
    EXPECT_NE(Weekend().GetCurrentGift(), nullptr);
}

TEST_F(WeekendGiftTest, BadStoredValuesOfferNothingAndEndTheRun) {
    Weekend().Tick();
    ASSERT_EQ(State(), 1);
    // Valid types run from 0 to 3. These values lie just below, just above and far above that
    // range, and each must give null instead of reading outside the bundles.
    for (int type : {-1, 4, 77}) {
        LocalStore::SetInt(PrefKey::WeekendGiftType, type);
        EXPECT_EQ(Weekend().GetCurrentGift(), nullptr) << type;
    }
    LocalStore::SetString(PrefKey::WeekendGiftEndTime, "next week");
    // The tick that ends a run doesn't start another in the same call. It is still Saturday and
    // the player passes both gates, yet the state is 0 afterwards.
    Weekend().Tick();
    EXPECT_EQ(State(), 0) << "an unreadable end is long past";
}

TEST_F(WeekendGiftTest, TheBundlesAreFoundByTypeAndByProduct) {
    for (int type = 0; type < 4; ++type) {
        const WeekendGiftConfig* gift = WeekendGiftManager::GetGiftByType(type);
        ASSERT_NE(gift, nullptr);
        // The products must stay consecutive and in the order of the types: type 2 has to be
        // WeekendGift1 + 2.
        EXPECT_EQ(static_cast<int>(gift->Product), static_cast<int>(PayProduct::WeekendGift1) + type);
        // Looking up by product has to return the very same entry, as the pointers are compared
        // and not their contents.
        EXPECT_EQ(WeekendGiftManager::GetGiftByProduct(gift->Product), gift);
        ASSERT_EQ(gift->Awards.size(), 7u);
        EXPECT_EQ(gift->Awards.front().Type, PropType::Coin);
    }
    EXPECT_EQ(WeekendGiftManager::GetGiftByType(0)->Awards.front().Count, 2000);
    EXPECT_EQ(WeekendGiftManager::GetGiftByType(3)->Awards.back(), (PropConfig{PropType::InfinityPreProp1, 21600}));
    // A product outside the weekend bundles gives null, which lets a caller tell other purchases
    // apart.
    EXPECT_EQ(WeekendGiftManager::GetGiftByProduct(PayProduct::GiftPackage2), nullptr);
}

}  // namespace
}  // namespace game::testing
