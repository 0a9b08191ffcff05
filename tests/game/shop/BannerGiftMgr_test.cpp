// The banner gifts on the local store: the order they are handed out in, the rest after a
// purchase (also across a restart), the stored form and what a broken stored text leaves.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/data/LocalStore.h"
#include "game/meta/ShopCatalog.h"
#include "game/shop/BannerGiftMgr.h"
#include "tests/game/data/PlayerStateFixture.h"

namespace game::testing {
namespace {

// Gifts() is one instance for the whole process, so gifts popped by an earlier test would still be
// out. The base fixture is constructed before this constructor body runs, so Init rebuilds the
// manager on the store that the base has set up.
class BannerGiftTest : public PlayerStateTest {
protected:
    BannerGiftTest() { Gifts().Init(); }
    static BannerGiftMgr& Gifts() { return BannerGiftMgr::GetInstance(); }
    // The products handed out by calls until none is left.
    static std::vector<PayProduct> PopAll() {
        // A popped gift stays out until it is released or Init runs, which is what ends this loop:
        // PopNextGift then returns an empty optional.
        std::vector<PayProduct> popped;
        while (std::optional<BannerGiftOffer> offer = Gifts().PopNextGift()) popped.push_back(offer->Product);
        return popped;
    }
    static void ReleaseAll() {
        // All three are named, whether they are out or not, so callers need not track which gifts
        // the last PopAll took.
        for (PayProduct p : {PayProduct::NewbieGift, PayProduct::GiftPackage2, PayProduct::GiftPackage3})
            Gifts().ReleaseOffer(p);
    }
    // The store closed and opened again and the manager built anew, as across a restart.
    void Restart() {
        // The order matters: the store is closed first, then opened on the same data folder, and
        // only then does Init read the rest times, so they come from what was stored.
        LocalStore::Close();
        LocalStore::Init(engine::DataFolder(app.DataDir()));
        Gifts().Init();
    }
};

TEST_F(BannerGiftTest, AFreshInstallHandsOutTheGiftsInOrderOnceEach) {
    EXPECT_EQ(PopAll(), (std::vector<PayProduct>{PayProduct::NewbieGift, PayProduct::GiftPackage2,
                                                 PayProduct::GiftPackage3}));
    // All three gifts are out at this point, so releasing the middle one alone must bring back
    // exactly that one.
    Gifts().ReleaseOffer(PayProduct::GiftPackage2);
    EXPECT_EQ(PopAll(), (std::vector<PayProduct>{PayProduct::GiftPackage2})) << "released: available at once";
}

TEST_F(BannerGiftTest, OffersCarryTheCatalogueAndTheirUnlimitedLives) {
    const std::vector<BannerGiftOffer>& offers = Gifts().Offers();
    ASSERT_EQ(offers.size(), 3u);
    // Seconds of unlimited lives in hand-out order: half an hour, one hour and two hours.
    const int lives[] = {1800, 3600, 7200};
    const bool purple[] = {true, false, true};
    for (std::size_t i = 0; i < 3; ++i) {
        const ProductConfig row = ShopCatalog::FindByProduct(offers[i].Product);
        EXPECT_EQ(offers[i].Coins, row.Coins) << i;
        EXPECT_EQ(offers[i].Awards, row.Awards) << i;
        EXPECT_EQ(offers[i].Discount, row.Discount) << i;
        EXPECT_EQ(offers[i].IsPurple, purple[i]) << i;
        // A precondition of the next line: the defaults in lives are expected only while the
        // catalogue row has no value of its own.
        ASSERT_EQ(row.InfinityLife, 0) << "the shipped rows carry none: the defaults apply";
        EXPECT_EQ(offers[i].InfinityItems, (std::vector<PropConfig>{{PropType::InfinityLife, lives[i]}})) << i;
    }
}

TEST_F(BannerGiftTest, ABoughtGiftRestsTwelveHoursAcrossARestartAndTheNewbieGiftForGood) {
    Gifts().MarkBought(PayProduct::GiftPackage2);
    // The stored form, as the platform's JSON writes it.
    engine::JsonParseResult stored = engine::JsonParse(LocalStore::GetString(PrefKey::BannerGiftData));
    ASSERT_TRUE(stored.Ok());
    ASSERT_EQ(stored.Value.size(), 1u);
    const engine::Json& datas = stored.Value["Datas"];
    ASSERT_EQ(datas.size(), 3u);
    const double now = GameUtil::GetNowSeconds();
    // The stored entries follow the hand-out order, so index i means the same gift here and in
    // Datas.
    const int pays[] = {static_cast<int>(PayProduct::NewbieGift), static_cast<int>(PayProduct::GiftPackage2),
                        static_cast<int>(PayProduct::GiftPackage3)};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(datas[i].size(), 2u);
        EXPECT_EQ(datas[i]["Pay"].get<int>(), pays[i]);
        // Only the bought gift, at index 1, has a time: now plus 12 * 3600 = 43200 seconds. The
        // others keep 0, which counts as due.
        EXPECT_NEAR(datas[i]["NextPopTime"].get<double>(), i == 1 ? now + 43200 : 0, 0.01);
    }

    Restart();
    EXPECT_EQ(PopAll(), (std::vector<PayProduct>{PayProduct::NewbieGift, PayProduct::GiftPackage3}));
    app.Clock().Advance(engine::TimeSpan::FromSeconds(43199));
    // The two gifts popped after the restart are still out. Without this release the next count
    // would be 0 instead of 2.
    ReleaseAll();
    EXPECT_EQ(PopAll().size(), 2u) << "a second before the rest ends";
    // 43199 + 1 = 43200, so a gift is due at the very second its rest ends.
    app.Clock().Advance(engine::TimeSpan::FromSeconds(1));
    ReleaseAll();
    EXPECT_EQ(PopAll().size(), 3u);

    // The newbie gift's stored time is still 0 here, so this flag alone has to keep it back.
    LocalStore::SetBool(PrefKey::HasBuyNewbieGift, true);
    ReleaseAll();
    EXPECT_EQ(PopAll(), (std::vector<PayProduct>{PayProduct::GiftPackage2, PayProduct::GiftPackage3}))
        << "the newbie gift is never due again, whatever its time";
}

TEST_F(BannerGiftTest, UnreadableStoredTimesAreLoggedAndLeaveEveryGiftDue) {
    GameLog::SetEnabled(true);
    engine::LogCapture logs;
    // Three ways to fail: text that is no JSON, a Pay of the wrong type, and an array where an
    // object is expected.
    for (const char* text : {"{not json", R"({"Datas":[{"Pay":"x","NextPopTime":1}]})", R"([1,2])"}) {
        LocalStore::SetString(PrefKey::BannerGiftData,
                              R"({"Datas":[{"Pay":9,"NextPopTime":1e18}]})");  // a long rest first
        // Init also puts popped gifts back, so no release is needed between the two counts. The 2
        // shows that one gift really rests, and the later 3 that the failed read kept nothing of
        // that rest.
        Gifts().Init();
        ASSERT_EQ(PopAll().size(), 2u);
        LocalStore::SetString(PrefKey::BannerGiftData, text);
        Gifts().Init();
        EXPECT_EQ(PopAll().size(), 3u) << text;
        // The capture collects over all rounds, but the message ends with the stored text, so each
        // round can match only its own entry.
        EXPECT_TRUE(logs.Contains(std::string("解析BannerData出错:") + text)) << text;
    }
    // Entries of unknown products are skipped.
    LocalStore::SetString(PrefKey::BannerGiftData, R"({"Datas":[{"Pay":999,"NextPopTime":1e18}]})");
    Gifts().Init();
    EXPECT_EQ(PopAll().size(), 3u);
}

}  // namespace
}  // namespace game::testing
