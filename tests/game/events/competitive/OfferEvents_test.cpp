// The endless treasure's week on the local clock, the festival gift's dates on the UTC clock and
// the pick-one sale with its packs and texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RichText.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/meta/EndlessTreasureMgr.h"
#include "game/meta/FestivalGiftMgr.h"
#include "game/meta/PickOneDealMgr.h"
#include "game/platform/CommodityInfoMgr.h"
#include "tests/game/data/PlayerStateFixture.h"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// Carries no UTC mark, unlike the dates given to SetUtcNow(), because it stands for the player's
// local clock.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime(year, month, day, hour, minute, second);
}

// Listens to the offer events and keeps them in the order they arrive, so a test can check which
// were sent, how often and in which sequence. The configuration puts the endless treasure at level
// 25 and the pick-one sale at level 30. The label is a real component on its own object, which the
// fixture has to destroy.
class OfferEventsTest : public PlayerStateTest {
protected:
    OfferEventsTest() {
        for (ZEventType id : Watched)
            ZEventSystem::Regist(id, this, ZeventHandler(this, [this, id](const engine::Args&) { bus.push_back(id); }));
        SetGift(R"({"endless_treasure": {"lv": 25}, "pickone_gift": {"lv": 30}})");
        label = engine::GameObject::Create("label")->AddComponent<engine::RichText>();
    }
    ~OfferEventsTest() override {
        // The handlers capture this fixture, so all of them must go before its bus does.
        for (ZEventType id : Watched) ZEventSystem::UnRegist(id, this);
        engine::Object::DestroyImmediate(label->gameObject());
    }
    static void SetGift(const char* gift) { RemoteConfigMgr::GetInstance().SetSection(RemoteConfigKey::gift, gift, true); }
    // Every "endless_treasure" report as "level/price".
    std::vector<std::string> EndlessReports() const {
        // The two property texts are joined with a space. A report with another number of
        // properties becomes "?", so it fails the comparison instead of being read out of bounds.
        std::vector<std::string> reports;
        for (const auto& e : calls.events)
            if (e.name == "endless_treasure") {
                const std::vector<std::string> p = Texts(e.properties);
                reports.push_back(p.size() == 2 ? p[0] + " " + p[1] : "?");
            }
        return reports;
    }

    static constexpr ZEventType Watched[] = {ZEventType::OnRefreshEndlessTreasure, ZEventType::OnFestvalActivityStateChange,
                                             ZEventType::OnRefreshFestvalGift, ZEventType::OnPickOneActivityStateChange,
                                             ZEventType::OnRefreshFestvalDeal};
    std::vector<ZEventType> bus;
    engine::RichText* label = nullptr;
};

// ---- Endless treasure ----

TEST_F(OfferEventsTest, TheEndlessWeekStartsOnSundayNightEndsAtMondayMidnightAndTheNextStartsAtOnce) {
    // Runs the same local dates in a zone ahead of UTC and one behind it. Both passes must give
    // the same results, since the week follows the local clock. Store, events and bus are shared
    // by the passes, so each pass sets them back first.
    for (int zone : {9, -5}) {
        SCOPED_TRACE(zone);
        app.Clock().SetUtcOffset(TimeSpan::FromHours(zone));
        app.Clock().SetLocalNow(At(2026, 1, 11, 23, 59, 59));  // a Sunday
        // State off, but with an old stage and a popup flag still stored: the start has to clear
        // both.
        LocalStore::SetInt(PrefKey::EndLessTreasureState, 0);
        LocalStore::SetInt(PrefKey::EndlessTreasureStage, 7);
        LocalStore::SetBool(PrefKey::HasPopEndless, true);
        LocalStore::SetInt(PrefKey::CurLevel, 25);
        calls.events.clear();
        bus.clear();
        EndlessTreasureMgr mgr;

        mgr.Tick();
        EXPECT_TRUE(mgr.IsActive());
        EXPECT_EQ(LocalStore::GetInt(PrefKey::EndLessTreasureState), 1);
        EXPECT_EQ(LocalStore::GetInt(PrefKey::EndlessTreasureStage), 0);
        // One second before midnight the running week is nearly over, yet the sale starts and gets
        // that week's end, not the following one. That is why the label shows 00:01.
        EXPECT_EQ(LocalStore::GetDateTime(PrefKey::EndlessTreasureEndTime), At(2026, 1, 12));
        EXPECT_FALSE(LocalStore::GetBool(PrefKey::HasPopEndless));
        EXPECT_EQ(EndlessReports(), (std::vector<std::string>{"collect_level=0 collect_price=0"}));
        EXPECT_EQ(bus, (std::vector<ZEventType>{ZEventType::OnRefreshEndlessTreasure}));
        mgr.ShowRemainingTime(label);
        EXPECT_EQ(label->GetText(), "00:01");

        // Progress made in the old week, so that the return to 0 at the next start can be seen.
        LocalStore::SetInt(PrefKey::EndlessTreasureStage, 4);
        app.Clock().Advance(TimeSpan::FromSeconds(1));
        mgr.Tick();
        EXPECT_FALSE(mgr.IsActive());
        EXPECT_EQ(bus.size(), 2u);

        // Ending and starting take separate ticks: the one at midnight only closes the week, this
        // one opens the next, which ends on the 19th. Each switch adds one refresh to the bus,
        // hence 1, 2 and 3 entries.
        mgr.Tick();
        EXPECT_TRUE(mgr.IsActive());
        EXPECT_EQ(LocalStore::GetInt(PrefKey::EndlessTreasureStage), 0);
        EXPECT_EQ(LocalStore::GetDateTime(PrefKey::EndlessTreasureEndTime), At(2026, 1, 19));
        EXPECT_EQ(bus.size(), 3u);

        // The clock set back inside the week ends nothing; one moved past its end does.
        app.Clock().SetLocalNow(At(2026, 1, 5, 10));
        mgr.Tick();
        EXPECT_TRUE(mgr.IsActive());
        app.Clock().SetLocalNow(At(2026, 1, 21, 10));
        mgr.Tick();
        // Again one tick to end the week that ran out on the 19th and one to start the current
        // one, which ends on Monday the 26th.
        mgr.Tick();
        EXPECT_EQ(LocalStore::GetDateTime(PrefKey::EndlessTreasureEndTime), At(2026, 1, 26));
    }
}

// Level 24 against a limit of 25 starts nothing and sends nothing. With an empty configuration the
// limit is gone, so even level 0 gets a week, ending on the Monday after this Thursday.
TEST_F(OfferEventsTest, TheEndlessWeekWaitsForTheUnlockLevelAndAMissingLevelLetsEveryoneIn) {
    app.Clock().SetLocalNow(At(2026, 1, 15, 12));  // a Thursday
    LocalStore::SetInt(PrefKey::CurLevel, 24);
    EndlessTreasureMgr mgr;
    mgr.Tick();
    EXPECT_FALSE(mgr.IsActive());
    EXPECT_TRUE(bus.empty());
    EXPECT_TRUE(EndlessReports().empty());

    SetGift("{}");
    LocalStore::SetInt(PrefKey::CurLevel, 0);
    mgr.Tick();
    EXPECT_TRUE(mgr.IsActive());
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::EndlessTreasureEndTime), At(2026, 1, 19));
}

// An end time that does not parse counts as past. The stored state 1 therefore cannot keep the
// offer open for ever, and the second tick writes a proper end, Monday the 19th.
TEST_F(OfferEventsTest, AnUnreadableEndlessEndTimeEndsTheWeekAndTheNextTickStartsOne) {
    app.Clock().SetLocalNow(At(2026, 1, 14, 8));
    LocalStore::SetInt(PrefKey::CurLevel, 30);
    LocalStore::SetInt(PrefKey::EndLessTreasureState, 1);
    LocalStore::SetString(PrefKey::EndlessTreasureEndTime, "next monday");
    EndlessTreasureMgr mgr;
    mgr.Tick();
    EXPECT_FALSE(mgr.IsActive());
    mgr.Tick();
    EXPECT_TRUE(mgr.IsActive());
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::EndlessTreasureEndTime), At(2026, 1, 19));
}

// Whole weeks are counted from Monday, 30 December 2024, and even ones show EndlessTreasure2. 5
// January is day 6, still week 0; 6 January is day 7, week 1, the other window; 13 January is week
// 2. 31 December 2025 is day 366, and 366 / 7 gives week 52, even again.
TEST_F(OfferEventsTest, TheWeekWindowAlternatesFromTheMondayBeforeNewYear) {
    app.Clock().SetUtcOffset(TimeSpan::FromHours(9));
    struct Case {
        DateTime local;
        UIId window;
    };
    const Case cases[] = {
        {At(2025, 1, 1, 12), UIId::EndlessTreasure2},  // 1 January 2025 is a Wednesday: weeks from 30 December
        {At(2025, 1, 5, 23, 59, 59), UIId::EndlessTreasure2},
        {At(2025, 1, 6), UIId::EndlessTreasure},
        {At(2025, 1, 13), UIId::EndlessTreasure2},
        {At(2025, 12, 31, 23), UIId::EndlessTreasure2},  // week 52 from 30 December 2024
    };
    for (const Case& c : cases) {
        app.Clock().SetLocalNow(c.local);
        EXPECT_EQ(EndlessTreasureConfig::GetWeekWindowId(), c.window) << c.local.ToString();
    }
}

// Stages are counted from 0 and each fourth one up to index 19 has to be bought; the others carry
// PayProduct::None. An index outside 0 to 21 gives a null pointer, so callers have to check before
// reading a stage.
TEST_F(OfferEventsTest, TheEndlessTableHoldsItsTwentyTwoStagesWithFivePacks) {
    EndlessTreasureMgr mgr;
    ASSERT_EQ(mgr.GetStageCount(), 22);
    std::vector<int> packs;
    for (int i = 0; i < 22; ++i)
        if (mgr.GetStage(i)->Product != PayProduct::None) packs.push_back(i);
    EXPECT_EQ(packs, (std::vector<int>{3, 7, 11, 15, 19}));
    EXPECT_EQ(mgr.GetStage(19)->Product, PayProduct::EndlessTreasure5);
    EXPECT_EQ(mgr.GetStage(21)->Awards, (std::vector<PropConfig>{{PropType::Prop1, 5}, {PropType::Prop2, 5}, {PropType::Prop3, 5}, {PropType::Prop4, 5}}));
    EXPECT_EQ(mgr.GetStage(0)->Awards, (std::vector<PropConfig>{{PropType::InfinityLife, 900}}));
    EXPECT_EQ(mgr.GetStage(22), nullptr);
    EXPECT_EQ(mgr.GetStage(-1), nullptr);
}

// ---- Festival gift ----

TEST_F(OfferEventsTest, TheFestivalGiftSwitchesByItsUtcDatesAndAnnouncesEachSwitchOnce) {
    app.Clock().SetUtcOffset(TimeSpan::FromHours(-8));  // the dates are UTC whatever the zone
    FestivalGiftMgr mgr;
    // A switch in either direction sends these two events in this order, the state change first.
    // Comparing the whole bus also proves that a repeated UpdateState() adds nothing.
    const std::vector<ZEventType> change{ZEventType::OnFestvalActivityStateChange, ZEventType::OnRefreshFestvalGift};

    app.Clock().SetUtcNow(DateTime(2023, 12, 20, 23, 59, 59, engine::DateTimeKind::Utc));
    // The festival opens on 21 December at 00:00 UTC, so one second earlier nothing is active and
    // nothing is announced.
    mgr.UpdateState();
    EXPECT_FALSE(mgr.IsActive());
    EXPECT_TRUE(bus.empty());

    app.Clock().SetUtcNow(DateTime(2024, 1, 4, 23, 59, 59, engine::DateTimeKind::Utc));
    mgr.UpdateState();
    mgr.UpdateState();
    EXPECT_TRUE(mgr.IsActive());
    EXPECT_TRUE(mgr.IsGiftOnSale());
    EXPECT_EQ(bus, change);
    EXPECT_DOUBLE_EQ(mgr.GetRemainingSeconds(), 1.0);

    bus.clear();
    app.Clock().SetUtcNow(DateTime(2024, 1, 5, 0, 0, 0, engine::DateTimeKind::Utc));
    // The remaining time is worked out from the clock, but the active state changes only in
    // UpdateState(). Between the two a caller can see an active festival with no time left.
    EXPECT_LE(mgr.GetRemainingSeconds(), 0) << "past the end before the state is updated";
    EXPECT_TRUE(mgr.IsActive());
    mgr.UpdateState();
    EXPECT_FALSE(mgr.IsActive());
    EXPECT_EQ(bus, change);

    // A clock set back before the start also switches it off.
    app.Clock().SetUtcNow(DateTime(2023, 12, 25, 0, 0, 0, engine::DateTimeKind::Utc));
    mgr.UpdateState();
    // The update before this line switched the festival on again. Its events are dropped so that
    // only the switch-off is compared.
    bus.clear();
    app.Clock().SetUtcNow(DateTime(2023, 12, 1, 0, 0, 0, engine::DateTimeKind::Utc));
    mgr.UpdateState();
    EXPECT_FALSE(mgr.IsActive());
    EXPECT_EQ(bus, change);

    // The festival comes back every year on its days, with its sale's popup to show again.
    struct Day {
        DateTime now;
        bool on;
        double left;  // seconds to the end while on
    };
    // The festival ends on 5 January at 00:00 UTC, in the year after its start. From 31 December
    // 12:00 that is 4.5 days, from 21 December 00:00 it is 15 days, and at the end itself it is
    // already off.
    const Day days[] = {
        {DateTime(2026, 12, 20, 23, 59, 59, engine::DateTimeKind::Utc), false, 0},
        {DateTime(2026, 12, 31, 12, 0, 0, engine::DateTimeKind::Utc), true, 4.5 * 86400},
        {DateTime(2027, 1, 4, 23, 59, 59, engine::DateTimeKind::Utc), true, 1},
        {DateTime(2027, 1, 5, 0, 0, 0, engine::DateTimeKind::Utc), false, 0},
        {DateTime(2027, 12, 21, 0, 0, 0, engine::DateTimeKind::Utc), true, 15 * 86400},
    };
    for (const Day& d : days) {
        LocalStore::SetBool(PrefKey::HasPopChristmasGift, true);
        const bool was = mgr.IsActive();
        app.Clock().SetUtcNow(d.now);
        mgr.UpdateState();
        EXPECT_EQ(mgr.IsActive(), d.on) << d.now.ToString();
        if (d.on) {
            EXPECT_DOUBLE_EQ(mgr.GetRemainingSeconds(), d.left) << d.now.ToString();
        }
        // The popup flag is cleared only by a switch from off to on. In the table that is the
        // second and the last row; the third row is on already and keeps the flag, the two off
        // rows leave it alone.
        EXPECT_EQ(LocalStore::GetBool(PrefKey::HasPopChristmasGift), !(d.on && !was)) << d.now.ToString();
    }
}

// The purchase belongs to one festival, not to one manager or one calendar year. It survives a
// switch-off and a new manager object, and it ends with the next festival.
TEST_F(OfferEventsTest, ABoughtFestivalGiftStaysOffSaleForItsFestivalAndTheNextYearsOffersItAgain) {
    app.Clock().SetUtcNow(DateTime(2023, 12, 24, 10, 0, 0, engine::DateTimeKind::Utc));
    FestivalGiftMgr mgr;
    mgr.UpdateState();
    bus.clear();
    mgr.MarkGiftBought();
    EXPECT_TRUE(mgr.HasBoughtGift());
    EXPECT_FALSE(mgr.IsGiftOnSale());
    EXPECT_TRUE(mgr.IsActive()) << "the activity and its decoration stay";
    EXPECT_EQ(bus, (std::vector<ZEventType>{ZEventType::OnRefreshFestvalGift}));

    // Off and on again (a restart after the dates, a clock set back): still bought.
    app.Clock().SetUtcNow(DateTime(2024, 2, 1, 0, 0, 0, engine::DateTimeKind::Utc));
    mgr.UpdateState();
    app.Clock().SetUtcNow(DateTime(2023, 12, 24, 10, 0, 0, engine::DateTimeKind::Utc));
    // A second manager has nothing in memory from the purchase, so it can know of it only through
    // what was stored.
    FestivalGiftMgr restarted;
    restarted.UpdateState();
    EXPECT_TRUE(restarted.IsActive());
    EXPECT_FALSE(restarted.IsGiftOnSale());

    app.Clock().SetUtcNow(DateTime(2024, 12, 22, 10, 0, 0, engine::DateTimeKind::Utc));
    restarted.UpdateState();
    EXPECT_TRUE(restarted.IsActive());
    EXPECT_TRUE(restarted.IsGiftOnSale()) << "a new festival";
    restarted.MarkGiftBought();
    EXPECT_FALSE(restarted.IsGiftOnSale());
    // January 2025 still belongs to the festival that began in December 2024. Comparing plain
    // calendar years would put the gift back on sale here.
    app.Clock().SetUtcNow(DateTime(2025, 1, 4, 10, 0, 0, engine::DateTimeKind::Utc));
    EXPECT_FALSE(restarted.IsGiftOnSale()) << "still the festival it was bought in";
    EXPECT_EQ(FestivalGiftMgr::GiftAwards().at(PayProduct::FestvalGift3).size(), 8u);
}

// ---- Pick-one sale ----

TEST_F(OfferEventsTest, TheFestivalDealFollowsTheTotalPayInCents) {
    struct Case {
        float pay;
        PayProduct deal;
    };
    const Case cases[] = {
        {0, PayProduct::FestvalDeal1},      {4.98f, PayProduct::FestvalDeal1}, {4.99f, PayProduct::FestvalDeal2},
        {14.98f, PayProduct::FestvalDeal2}, {14.99f, PayProduct::FestvalDeal3}, {-3, PayProduct::FestvalDeal1},
    };
    PickOneDealMgr mgr;
    for (const Case& c : cases) {
        LocalStore::SetFloat(PrefKey::TotalPay, c.pay);
        // Both forms are checked: one reads the stored total, the other takes the amount as an
        // argument.
        EXPECT_EQ(mgr.GetFestivalDealByPay().Product, c.deal) << c.pay;
        EXPECT_EQ(mgr.GetFestivalDealByPay(c.pay)->DiscountPercent, 80);
    }
}

// Anything above 0 counts as having paid. It swaps the first pack and the last one, PickOne1 for
// PickOne2 and PickOne5 for PickOne6, while the two in the middle stay. A negative total counts as
// never paid.
TEST_F(OfferEventsTest, ThePickOnePacksDependOnWhetherThePlayerEverPaid) {
    struct Case {
        float pay;
        std::vector<PayProduct> packs;
    };
    using PP = PayProduct;
    const Case cases[] = {
        {0, {PP::PickOne1, PP::PickOne3, PP::PickOne4, PP::PickOne5}},
        {-1, {PP::PickOne1, PP::PickOne3, PP::PickOne4, PP::PickOne5}},
        {0.99f, {PP::PickOne2, PP::PickOne3, PP::PickOne4, PP::PickOne6}},
    };
    PickOneDealMgr mgr;
    for (const Case& c : cases) {
        LocalStore::SetFloat(PrefKey::TotalPay, c.pay);
        std::vector<PayProduct> shown;
        for (const DealPack& pack : mgr.GetPickOnePacks()) shown.push_back(pack.Product);
        EXPECT_EQ(shown, c.packs) << c.pay;
    }
    ASSERT_TRUE(mgr.GetPickOnePack(PP::PickOne6).has_value());
    EXPECT_EQ(mgr.GetPickOnePack(PP::PickOne6)->Items.front(), (PropConfig{PropType::Coin, 40000}));
    // The lookup covers the pick-one packs only; a festival deal is a valid product but gives no
    // value here.
    EXPECT_FALSE(mgr.GetPickOnePack(PP::FestvalDeal1).has_value());
}

TEST_F(OfferEventsTest, TheBuyAllPackHoldsTheThreePacksGoodsAndCostsLessThanThemAtTheShippedPrices) {
    // Without the variable the path is taken from the working directory, so the test then has to
    // be started in the source root.
    const char* source = std::getenv("TRAYFALL_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(source ? source : ".") / "content/DefaultCommodityInfo.txt");
    ASSERT_TRUE(in) << "the shipped commodity table";
    CommodityInfoMgr::GetInstance().LoadDefaultInfo(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    PickOneDealMgr mgr;
    // One total for each of the two pack sets: 0 for players who never paid, 4.99 for those who
    // did.
    for (float pay : {0.0f, 4.99f}) {
        LocalStore::SetFloat(PrefKey::TotalPay, pay);
        const std::vector<DealPack> packs = mgr.GetPickOnePacks();
        ASSERT_EQ(packs.size(), 4u) << pay;
        // Goods are summed by type, so the order of items and a type spread over several packs
        // make no difference to the comparison.
        std::map<PropType, int> parts, all;
        float partsPrice = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            for (const PropConfig& item : packs[i].Items) parts[item.Type] += item.Count;
            partsPrice += CommodityInfoMgr::GetInstance().GetPrice(packs[i].Product);
        }
        for (const PropConfig& item : packs[3].Items) all[item.Type] += item.Count;
        EXPECT_EQ(all, parts) << pay << ": the buy-all pack is the three together";
        const float allPrice = CommodityInfoMgr::GetInstance().GetPrice(packs[3].Product);
        // A price of 0 would pass the comparison below without proving anything, so it is ruled
        // out first.
        EXPECT_GT(allPrice, 0) << pay;
        EXPECT_LT(allPrice, partsPrice) << pay << ": buying all at once is never dearer than the three";
    }
}

// The counts of the Infinity types are seconds: 900 is 15m, 3600 is 1h without a minute part, 5400
// is 1h30m. Coins show the bare number, other props get an x in front, and a type the pack does
// not hold gives an empty text.
TEST_F(OfferEventsTest, APackItemsAmountReadsAsTimeCoinsOrCount) {
    const DealPack pack{PayProduct::PickOne1, 80,
                        {{PropType::InfinityLife, 900}, {PropType::InfinityPreProp1, 3600}, {PropType::InfinityPreProp2, 5400},
                         {PropType::InfinityLife, 43200}, {PropType::Coin, 2000}, {PropType::Prop1, 4}}};
    // The 43200 seconds inside the first pack are hidden behind its 900, so the twelve-hour text
    // needs a pack of its own.
    const DealPack longer{PayProduct::PickOne2, 80, {{PropType::InfinityLife, 43200}}};
    EXPECT_EQ(pack.GetItemAmountText(PropType::InfinityLife), "15m") << "the first item of the type";
    EXPECT_EQ(pack.GetItemAmountText(PropType::InfinityPreProp1), "1h");
    EXPECT_EQ(pack.GetItemAmountText(PropType::InfinityPreProp2), "1h30m");
    EXPECT_EQ(longer.GetItemAmountText(PropType::InfinityLife), "12h");
    EXPECT_EQ(pack.GetItemAmountText(PropType::Coin), "2000");
    EXPECT_EQ(pack.GetItemAmountText(PropType::Prop1), "x4");
    EXPECT_EQ(pack.GetItemAmountText(PropType::Prop2), "");
}

// A sale runs from 00:00 on its first day to 23:59:59 on its last, in local time. Entries with
// unreadable dates are passed over and the readable ones behind them still count.
TEST_F(OfferEventsTest, ThePickOneSaleStartsInsideItsLocalWindowAboveItsLevelAndEndsAfterIt) {
    app.Clock().SetUtcOffset(TimeSpan::FromHours(-5));
    // The schedule skips what does not read: a date with a word, a day that is not in the calendar.
    SetGift(R"({"pickone_gift":{"lv":30,"sales":[{"start":"2025-x-1","end":"2025-6-20"},)"
            R"({"start":"2025-05-31","end":"2025-06-15"},{"start":"2025-02-30","end":"2025-03-02"},)"
            R"({"start":"2025-12-20","end":"2026-01-05"}]}})");
    LocalStore::SetInt(PrefKey::CurLevel, 30);
    PickOneDealMgr mgr;
    const std::vector<ZEventType> change{ZEventType::OnPickOneActivityStateChange, ZEventType::OnRefreshFestvalDeal};

    // The level is high enough here, so only the dates hold the sale back: a second before the
    // first day, the closing second itself, and a day that only the entry starting on 30 February
    // would cover.
    for (DateTime outside : {At(2025, 5, 30, 23, 59, 59), At(2025, 6, 15, 23, 59, 59), At(2025, 3, 1, 9)}) {
        app.Clock().SetLocalNow(outside);
        mgr.StartIfDue();
        EXPECT_FALSE(mgr.IsActive()) << outside.ToString();
    }
    app.Clock().SetLocalNow(At(2025, 6, 1, 9));
    LocalStore::SetInt(PrefKey::CurLevel, 29);
    mgr.StartIfDue();
    EXPECT_FALSE(mgr.IsActive());
    EXPECT_TRUE(bus.empty());

    LocalStore::SetInt(PrefKey::CurLevel, 30);
    // Purchases and a popup flag from an earlier sale. The start has to clear both, or the new
    // sale would count as bought already.
    LocalStore::SetInt(PrefKey::PickOneActivityBuyTimes, 2);
    LocalStore::SetBool(PrefKey::FestvalDealHasPoped, true);
    mgr.StartIfDue();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::PickOneActivityState), 1);
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::PickOneActivityEndTime), At(2025, 6, 15, 23, 59, 59));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::PickOneActivityBuyTimes), 0);
    EXPECT_FALSE(LocalStore::GetBool(PrefKey::FestvalDealHasPoped));
    EXPECT_EQ(bus, change);
    EXPECT_TRUE(mgr.IsOnSale());
    mgr.StartIfDue();
    EXPECT_EQ(bus.size(), 2u) << "a running sale does not start again";

    LocalStore::SetInt(PrefKey::PickOneActivityBuyTimes, 1);
    EXPECT_TRUE(mgr.IsActive());
    // A purchase takes the sale off offer but leaves it active, so its end is still announced
    // later.
    EXPECT_FALSE(mgr.IsOnSale());

    app.Clock().SetLocalNow(At(2025, 6, 15, 23, 59, 59));
    // Starting and ending treat the closing second differently. At 23:59:59 no sale can start any
    // more, but a running one is kept until 00:00:00.
    mgr.EndIfOver();
    EXPECT_TRUE(mgr.IsActive()) << "the last second still belongs to the sale";
    app.Clock().Advance(TimeSpan::FromSeconds(1));
    bus.clear();
    mgr.EndIfOver();
    EXPECT_FALSE(mgr.IsActive());
    EXPECT_EQ(bus, change);
    mgr.StartIfDue();
    EXPECT_FALSE(mgr.IsActive()) << "after its window the sale does not start again";

    // The schedule's next sale starts afresh, bought or not before.
    app.Clock().SetLocalNow(At(2025, 12, 31, 9));
    // The buy count from the last sale is still 1 here, so being on sale also shows that this
    // start has reset it. The window crosses the year: 20 December 2025 to 5 January 2026.
    mgr.StartIfDue();
    EXPECT_TRUE(mgr.IsOnSale());
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::PickOneActivityEndTime), At(2026, 1, 5, 23, 59, 59));
    EXPECT_EQ(mgr.SaleStart, At(2025, 12, 20, 0, 0, 0));

    // Without a schedule no sale starts.
    SetGift(R"({"pickone_gift":{"lv":30}})");
    // Switches the running sale off directly, so that only the missing schedule can stop a new
    // start.
    LocalStore::SetInt(PrefKey::PickOneActivityState, 0);
    mgr.StartIfDue();
    EXPECT_FALSE(mgr.IsActive());
}

// The test has no text table: a keyed text shows as the key the label looked up last.
TEST_F(OfferEventsTest, ThePickOneTimeTextShowsTheTitleThenTheCountdownThenFinished) {
    LocalStore::SetInt(PrefKey::PickOneActivityState, 1);
    LocalStore::SetDateTime(PrefKey::PickOneActivityEndTime, At(2025, 6, 15, 23, 59, 59));
    PickOneDealMgr mgr;
    struct Case {
        TimeSpan left;
        const char* pickOneKey;    // null: the countdown
        const char* remainingKey;  // null: the countdown
    };
    const Case cases[] = {
        {TimeSpan(3, 0, 0, 1), "PickOneTittle", nullptr},
        {TimeSpan(3, 0, 0, 0), "PickOneTittle", nullptr},
        {TimeSpan(2, 23, 0, 0), nullptr, nullptr},
        {TimeSpan(0, 0, 0, 0), "ActivityFinishDesc", "ActivityFinishDesc"},
        {TimeSpan(0, 0, 0, -30), "ActivityFinishDesc", "ActivityFinishDesc"},
    };
    // The key the label looked up, or the countdown it shows.
    const auto expectShown = [this](const char* key, TimeSpan left) {
        // No key means that a countdown is expected, so the label text can be compared directly.
        if (!key) {
            EXPECT_EQ(label->GetText(), GameUtil::CountdownText(static_cast<float>(left.TotalSeconds())));
            return;
        }
        const std::vector<std::string>& looked = LocalizationMgr::MissingKeys();
        EXPECT_EQ(looked.empty() ? "" : looked.back(), key);
        // Proves that the label was really written and the key not just looked up.
        EXPECT_NE(label->GetText(), "untouched");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left.TotalSeconds());
        // The clock is placed back from the stored end, so the row with -30 lands half a minute
        // after it.
        app.Clock().SetLocalNow(At(2025, 6, 15, 23, 59, 59) - c.left);
        LocalizationMgr::ClearMissingKeys();
        label->SetText("untouched");
        mgr.ShowPickOneTimeText(label);
        expectShown(c.pickOneKey, c.left);
        // In the finished rows both calls look up the same key. Without this the second check
        // could pass on the key left by the first.
        LocalizationMgr::ClearMissingKeys();
        label->SetText("untouched");
        mgr.ShowRemainingTime(label);
        expectShown(c.remainingKey, c.left);
    }
}

}  // namespace
}  // namespace game::testing
