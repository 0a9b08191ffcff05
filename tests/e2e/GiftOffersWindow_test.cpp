// The level gift track and the festival offer windows in a real window (Xvfb, skipped without it),
// over the booted home screen, with a level-gift table and the festival offers held by fakes in
// their slots (the game ships no rows and its offers run by date). Each window must show its
// texts, prices and icons; a purchase is made with the mouse (SDL events) through the device's
// store. The pictures stay in the build folder (screenshots/gift_*.png).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/GameConst.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/FestivalGiftMgr.h"
#include "game/meta/PickOneDealMgr.h"
#include "game/shop/FestivalOfferWindowViews.h"
#include "game/shop/LevelGiftWindowView.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"

namespace {

using game::DealPack;
using game::PayProduct;
using game::PropConfig;
using game::PropType;
using game::UIId;

// Only the coin amount differs from gift to gift; the other four items are fixed. A purchase can
// then be checked by its coins alone: the level 10 row is built with Items(500), so buying it must
// raise the balance by exactly 500.
std::vector<PropConfig> Items(int coins) {
    return {{PropType::Coin, coins}, {PropType::Prop1, 2}, {PropType::Prop2, 1}, {PropType::InfinityLife, 3600},
            {PropType::InfinityPreProp1, 1800}};
}

class GiftRows : public game::LevelGiftTable {
public:
    // The span looks into rows_ and copies nothing, so this object has to outlive whoever reads
    // the rows. The service slot owns it from SetUp until TearDown installs null.
    std::span<const game::LevelGiftData> Rows() override { return rows_; }

private:
    // The first number of a row is its level. With the stored level of 20, rows 10 and 20 are
    // reached (20 exactly on the boundary) and 30 stays locked, so one picture holds both kinds.
    // The track test depends on these levels and on the first row's 500 coins.
    std::vector<game::LevelGiftData> rows_ = {{10, 60, 1, PayProduct::LevelGift1, Items(500)},
                                              {20, 0, 2, PayProduct::LevelGift2, Items(1000)},
                                              {30, 40, 3, PayProduct::LevelGift3, Items(2000)}};
};

// `pre` is used twice, for InfinityPreProp1 and InfinityPreProp2, so both boosters of a pack get
// the same amount.
DealPack Pack(PayProduct product, int coins, int life, int pre) {
    return {product, 80, {{PropType::Coin, coins}, {PropType::InfinityLife, life}, {PropType::InfinityPreProp1, pre},
                          {PropType::InfinityPreProp2, pre}}};
}

class Offers : public game::PickOneDealMgr {
public:
    std::vector<DealPack> GetPickOnePacks() override {
        return {Pack(PayProduct::PickOne1, 2000, 3600, 900), Pack(PayProduct::PickOne3, 10000, 14400, 2700),
                Pack(PayProduct::PickOne4, 25000, 21600, 3600), Pack(PayProduct::PickOne5, 37000, 39600, 7200)};
    }
    // This and the two labels below are constants, so neither the date of the run nor the time a
    // test takes changes what the windows show.
    engine::TimeSpan GetRemainingTime() override { return engine::TimeSpan::FromDays(2); }
    void ShowPickOneTimeText(engine::RichText* label) override { label->SetText("47:59:59"); }
    void ShowRemainingTime(engine::RichText* label) override { label->SetText("11:59:59"); }
    // The amount paid is ignored: every player is offered the same 5000-coin pack, whatever the
    // stored purchases are.
    std::optional<DealPack> GetFestivalDealByPay(double) override {
        return DealPack{PayProduct::FestvalDeal1, 80, Items(5000)};
    }
};

// The festival's clock held; its gifts are the game's own.
class Gift : public game::FestivalGiftMgr {
public:
    void ShowRemainingTime(engine::RichText* label) override { label->SetText("3d 04:00:00"); }
};

class GiftOffersWindowTest : public e2e::HomeWindowFixture {
protected:
    // Set in the constructor because gtest builds the fixture before it calls SetUp, so the level
    // is in place when the base SetUp runs.
    GiftOffersWindowTest() { storedLevel = 20; }
    void SetUp() override {
        HomeWindowFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked for here before anything is installed. The test bodies repeat the check for the
        // same reason.
        if (!Ready()) return;
        game::ServiceSlot<game::LevelGiftTable>::Install(std::make_unique<GiftRows>());
        game::PickOneDealMgr::Install(std::make_unique<Offers>());
        game::FestivalGiftMgr::Install(std::make_unique<Gift>());
    }
    void TearDown() override {
        // The base goes down first, while the fakes are still in their slots; the slots are
        // cleared afterwards so that no fake reaches the next test. gtest calls TearDown after a
        // skipped SetUp too, so this also runs when nothing was installed.
        HomeWindowFixture::TearDown();
        game::ServiceSlot<game::LevelGiftTable>::Install(nullptr);
        game::PickOneDealMgr::Install(nullptr);
        game::FestivalGiftMgr::Install(nullptr);
    }
    game::UIMgr& Windows() { return game::UIMgr::GetInstance(); }
    // The fatal assertions in here end this helper and not the test that called it, which is why
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void Open(UIId id) {
        ASSERT_TRUE(Windows().Open(id, {})) << game::EnumName(id);
        // The condition is never true, so this is a plain pause of the full 0.5. After it, the
        // window must be idle and the UI root must count no blocks before a test takes pictures or
        // clicks.
        Wait([] { return false; }, 0.5);
        ASSERT_TRUE(Wait([&] { return !Windows().GetCtrl(id)->IsBusy && game::UIRoot::GetInstance()->GetBlockCount() == 0; }));
    }
    void Close(UIId id, const std::string& closeButton) {
        ClickAt(ScreenRect(id, closeButton).Center());
        EXPECT_TRUE(Wait([&] { return !Windows().IsUIOpen(id); })) << game::EnumName(id);
    }
    // Pixels of a label's text: white letters, or the brown ones written on the light panels.
    static int Ink(const engine::Image2D& shot, engine::Rect r) {
        // The two counts never overlap: a light pixel has all channels above 0.85, so its sum is
        // over 2.55, while a dark one sums to less than 1.2. A brown of (0.5, 0.3, 0.2) sums to
        // 1.0 and counts; a middle grey of 0.5 sums to 1.5 and counts as neither.
        return e2e::LightInk(shot, r) +
               e2e::CountPixels(shot, r, [](engine::Color c) { return c.r + c.g + c.b < 1.2f; });
    }
    // The rects come from the window as it is now and the pixels from `shot`, so the picture must
    // be taken while the same window is open and unmoved.
    void ExpectInk(const engine::Image2D& shot, UIId id, const std::vector<std::string>& labels) {
        for (const std::string& label : labels) EXPECT_GT(Ink(shot, ScreenRect(id, label)), 30) << label << " shows no text";
    }
};

TEST_F(GiftOffersWindowTest, TheLevelGiftTrackShowsItsRowsAndSellsOneWithAClick) {
    if (!Ready()) return;
    ASSERT_NO_FATAL_FAILURE(Open(UIId::LevelGift));
    const engine::Image2D shot = Shot("gift_level_track");
    ExpectInk(shot, UIId::LevelGift, {"main_rect/tittle/tittle_tmpu"});
    auto* view = Windows().GetView<game::LevelGiftWindowView>(UIId::LevelGift);
    ASSERT_NE(view, nullptr);
    std::vector<game::LevelGiftNode*> rows;
    // Nodes() may also hold inactive nodes; those are left out, so the count below is of rows on
    // display.
    for (game::LevelGiftNode* node : view->Nodes())
        if (node->gameObject()->ActiveInHierarchy()) rows.push_back(node);
    ASSERT_EQ(rows.size(), 3u) << "levels 10 and 20 reached, 30 locked";
    for (game::LevelGiftNode* node : rows) {
        for (engine::Component* label : {static_cast<engine::Component*>(node->GetTittleTmpu()),
                                         static_cast<engine::Component*>(node->GetPriceTmpu()),
                                         static_cast<engine::Component*>(node->GetCoinTmpu())})
            EXPECT_GT(Ink(shot, ScreenRect(label->gameObject())), 20) << node->GetLevel() << " " << label->gameObject()->Name();
    }
    // Read before the click, so the check is on the gain and holds for any starting balance.
    // rows[0] has to be the level 10 row: the 500 coins and the claimed level below are both its
    // own.
    const int coins = game::PlayerData::GetPropCount(PropType::Coin);
    ClickAt(ScreenRect(rows[0]->GetPayBtn()->gameObject()).Center());
    ASSERT_TRUE(Wait([&] { return Windows().IsUIOpen(UIId::Awards); }, 3)) << "the store answered and the items show";
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins + 500);
    EXPECT_TRUE(game::PlayerData::IsLevelGiftClaimed(10));
    // Another full pause, giving the awards window time before the click that dismisses it. It
    // must be gone before the track's own close button is clicked.
    Wait([] { return false; }, 1.0);
    ClickAt({40, 40});
    ASSERT_TRUE(Wait([&] { return !Windows().IsUIOpen(UIId::Awards); }));
    Shot("gift_level_track_bought");
    Close(UIId::LevelGift, "main_rect/close_btn");
}

TEST_F(GiftOffersWindowTest, ThePickOneDealAndFestivalGiftWindowsShowTheirOffers) {
    if (!Ready()) return;
    ASSERT_NO_FATAL_FAILURE(Open(UIId::ChristmasGift));
    engine::Image2D shot = Shot("gift_pick_one");
    ExpectInk(shot, UIId::ChristmasGift,
              {"main_rect/tittle/tittle_tmpu", "main_rect/gift_1_rect/pay_btn/price_tmpu", "main_rect/gift_2_rect/coin_tmpu",
               "main_rect/gift_3_rect/life_tmpu", "main_rect/all_btn/all_tmpu", "main_rect/time_go/time_tmpu"});
    Close(UIId::ChristmasGift, "main_rect/close_btn");

    ASSERT_NO_FATAL_FAILURE(Open(UIId::FestvalDeal));
    // Taken anew after each Open, since ExpectInk would otherwise look for this window's labels in
    // the previous window's pixels.
    shot = Shot("gift_festival_deal");
    ExpectInk(shot, UIId::FestvalDeal,
              {"main_rect/tittle/tittle_tmpu", "main_rect/pay_btn/price_tmpu", "main_rect/coin_rect/coin_tmpu",
               "main_rect/off_go/off_tmpu", "main_rect/time_tmpu"});
    Close(UIId::FestvalDeal, "main_rect/close_btn");

    ASSERT_NO_FATAL_FAILURE(Open(UIId::FestvalGift));
    shot = Shot("gift_festival_gift");
    ExpectInk(shot, UIId::FestvalGift,
              {"top_bg/tittle_tmpu", "top_rect/time_tmpu", "gift_1_rect/buy_btn/price_tmpu", "gift_3_rect/tittle_tmpu",
               "gift_2_rect/awards_rect/off_tmpu", "desc_tmpu"});
    // Each gift writes its coins as a number and its unlimited lives as a time beside their icons,
    // and shows its other items as tiles; the gift of a player who never paid costs nothing.
    struct GiftRow {
        // `area` is the path of the gift's item panel inside the window, and `tiles` counts the
        // items left once coins and lives are taken out.
        std::string area;
        std::string coins, life, price;
        std::size_t tiles;
    };
    // The Gift fake replaces nothing but the time label, so these values come from FestivalGiftMgr
    // itself and have to change along with its gifts.
    const std::vector<GiftRow> gifts = {{"gift_1_rect/free_awards_rect", "200", "1h", "Free", 2},
                                        {"gift_2_rect/awards_rect", "1000", "4h", "$ 9.99", 2},
                                        {"gift_3_rect/awards_rect", "2500", "6h", "$ 19.99", 6}};
    auto* view = Windows().GetView<game::FestvalGiftWindowView>(UIId::FestvalGift);
    ASSERT_NE(view, nullptr);
    for (const GiftRow& row : gifts) {
        // The button is a sibling of the item panel, so the path is cut at its first slash:
        // "gift_2_rect/awards_rect" gives "gift_2_rect", and then
        // "gift_2_rect/buy_btn/price_tmpu".
        const std::string buy = row.area.substr(0, row.area.find('/')) + "/buy_btn/price_tmpu";
        for (const auto& [path, text] : {std::pair{row.area + "/coin_tmpu", row.coins}, std::pair{row.area + "/life_tmpu", row.life},
                                         std::pair{buy, row.price}}) {
            engine::GameObject* node = WindowNode(UIId::FestvalGift, path);
            ASSERT_NE(node, nullptr) << path;
            // The text and the ink are checked separately: a label can hold the right string and
            // still draw nothing.
            EXPECT_EQ(node->GetComponent<engine::RichText>()->GetText(), text) << path;
            EXPECT_GT(Ink(shot, ScreenRect(node)), 30) << path << " shows no text";
        }
        engine::GameObject* area = WindowNode(UIId::FestvalGift, row.area);
        ASSERT_NE(area, nullptr);
        const std::vector<game::PropQuadWidget*> tiles = view->Tiles(engine::RectTransform::Of(area->transform()));
        ASSERT_EQ(tiles.size(), row.tiles) << row.area;
        const std::string gift = row.area.substr(0, row.area.find('/'));
        const engine::Rect panel = ScreenRect(UIId::FestvalGift, gift);
        const engine::Rect button = ScreenRect(UIId::FestvalGift, gift + "/buy_btn");
        for (game::PropQuadWidget* tile : tiles) {
            const engine::Rect at = ScreenRect(tile->gameObject());
            // A tile must lie between the panel's left and right edges, with its lower edge at or
            // above the button's top; touching edges pass.
            EXPECT_TRUE(at.XMin() >= panel.XMin() && at.XMax() <= panel.XMax() && at.YMin() >= button.YMax())
                << row.area << ": a tile stands outside its gift or on its button";
        }
    }
    Close(UIId::FestvalGift, "top_rect/close_btn");
}

}  // namespace
