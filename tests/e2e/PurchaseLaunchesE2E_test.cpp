// Purchases across launches: each launch is a process of its own (forked before anything of the
// game exists in the test) that boots the whole game headless over one data folder and buys as a
// player does through the device's store stand-in, so nothing but the folder carries over, as
// between two starts of the app. Every payment grants once, in every launch, whichever seller is
// shown when the store answers.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/ui/ComponentRegistry.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/FestivalGiftMgr.h"
#include "game/meta/PurchaseGrants.h"
#include "game/meta/ShopCatalog.h"
#include "game/meta/WeekendGiftManager.h"
#include "game/shop/ShopWindowView.h"
#include "game/ui/UIMgr.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/ShopScenarios.h"
#include "tests/testkit/Files.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using game::LocalStore;
using game::PayProduct;
using game::PrefKey;
using game::PropConfig;
using game::PropType;
using game::UIId;

// What went wrong in a launch; empty when nothing did.
using Launch = std::function<std::string(HeadlessGame& game)>;

// Runs the launch in a child process over the folder and returns what it reported, or why it
// did not report.
std::string RunLaunch(const std::filesystem::path& data, const Launch& play) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        close(pipeEnds[0]);
        std::string why;
        {
            RecordingAwards::Shown.clear();
            HeadlessGame game(data);
            if (!game.Boot()) why = "the game did not boot";
            engine::ComponentRegistry::Instance().Register<RecordingAwards>("AwardsView");
            if (why.empty() && !game.StepUntil([&] { return game.HomeReady(); }, 20.0, 60)) why = "home never came";
            engine::LogCapture log;
            if (why.empty()) why = play(game);
            // "订单…已存在": an order refused as a repeat.
            if (why.empty() && log.Count(engine::LogLevel::Error, "订单") > 0) why = "an order was refused";
        }
        if (why.empty()) why = "ok";
        [[maybe_unused]] ssize_t written = write(pipeEnds[1], why.data(), why.size());
        close(pipeEnds[1]);
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return "the launch died (signal " + std::to_string(WTERMSIG(status)) + ")\n" + report;
    return report;
}

int Count(PropType type) { return game::PlayerData::GetPropCount(type); }

std::string Expect(bool holds, const std::string& what) { return holds ? std::string() : what; }

// The player has seen the awards: the window goes.
void CloseAwards(HeadlessGame& game) {
    game::UIMgr::GetInstance().Close(UIId::Awards);
    game.StepUntil([] { return !HeadlessGame::WindowOpen(UIId::Awards); }, 2.0);
}

// One buy on the shop tab, answered while the tab is shown: the awards open once with the row's
// grants, the coins gain the row's coins, the pay count goes up by one.
std::string BuyOnShopTab(HeadlessGame& game, PayProduct product) {
    game::ShopWidget* list = OpenShopTab(game);
    if (!list) return "no shop tab";
    const int coins = Count(PropType::Coin);
    const int pays = LocalStore::GetInt(PrefKey::PayCount);
    const std::size_t shown = RecordingAwards::Shown.size();
    if (!TapBuy(game, *list, product)) return "no buy button";
    if (!game.StepUntil([&] { return RecordingAwards::Shown.size() > shown; }, 8.0)) return "the purchase granted nothing";
    game.StepUntil([] { return false; }, 2.0, 4);
    CloseAwards(game);
    const int rowCoins = game::ShopCatalog::FindByProduct(product).Coins;
    if (std::string why = Expect(RecordingAwards::Shown.size() == shown + 1, "the awards opened more than once");
        !why.empty())
        return why;
    if (std::string why = Expect(Count(PropType::Coin) == coins + rowCoins, "the coins did not gain the row's once");
        !why.empty())
        return why;
    return Expect(LocalStore::GetInt(PrefKey::PayCount) == pays + 1, "the pay count did not go up once");
}

TEST(PurchaseLaunchesE2E, EveryLaunchGrantsEachPaymentOnceWhateverSellerIsShown) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 12, 300);
    // The store answers after 4 s, long enough for a second purchase to start meanwhile.
    testkit::WriteFile(data / "device.json", R"({"Store": {"DelaySeconds": 4}})");

    EXPECT_EQ(RunLaunch(data.Path(),
                        [&](HeadlessGame& game) {
                            return BuyOnShopTab(game, PayProduct::GiftPackage4);
                        }),
              "ok")
        << "the first launch";

    // The next launch's first purchase: the store's order numbers go on, so nothing is refused.
    EXPECT_EQ(RunLaunch(data.Path(),
                        [&](HeadlessGame& game) {
                            if (std::string why = BuyOnShopTab(game, PayProduct::BuyCoin1); !why.empty()) return why;
                            // Two purchases of one product in flight: the shop tab's, then the shop
                            // window's before the store has answered the first.
                            game::ShopWidget* tab = OpenShopTab(game);
                            if (!tab || !TapBuy(game, *tab, PayProduct::GiftPackage2)) return std::string("no tab buy");
                            const int coins = Count(PropType::Coin);
                            const int pays = LocalStore::GetInt(PrefKey::PayCount);
                            if (!game::UIMgr::GetInstance().Open(UIId::Shop, {})) return std::string("no shop window");
                            game.StepUntil([] { return !game::UIMgr::GetInstance().GetCtrl(UIId::Shop)->IsBusy; }, 1.0);
                            auto* window = game::UIMgr::GetInstance().GetView<game::ShopWindowView>(UIId::Shop);
                            if (!window || !TapBuy(game, *window->GetShopWidget(), PayProduct::GiftPackage2))
                                return std::string("no window buy");
                            if (!game.StepUntil([&] { return LocalStore::GetInt(PrefKey::PayCount) == pays + 2; }, 12.0))
                                return std::string("the store did not answer both");
                            game.StepUntil([] { return false; }, 2.0, 4);
                            const int rowCoins = game::ShopCatalog::FindByProduct(PayProduct::GiftPackage2).Coins;
                            if (Count(PropType::Coin) != coins + 2 * rowCoins)
                                return "granted " + std::to_string(Count(PropType::Coin) - coins) + " coins, not " +
                                       std::to_string(2 * rowCoins);
                            return Expect(game::PurchaseGrants::ReadAll(PayProduct::GiftPackage2).empty(),
                                          "a record of the pack is left");
                        }),
              "ok")
        << "the second launch";

    // A weekend bundle paid after its window closed: the boot's listener grants it and the offer
    // counts it bought, so it is offered no more. (The year-end festival's gift, while on sale,
    // takes the weekend bundle's place: this player has bought it.)
    {
        testkit::TestApp app;
        LocalStore::Init(engine::DataFolder(data.Path()));
        game::FestivalGiftMgr::GetInstance().MarkGiftBought();
        LocalStore::SetInt(PrefKey::WeekendGiftState, 1);
        LocalStore::SetInt(PrefKey::WeekendGiftType, 0);
        LocalStore::SetDateTime(PrefKey::WeekendGiftEndTime, engine::DateTime::Now().AddDays(2));
        LocalStore::SetInt(PrefKey::WeekendGiftBuyTimes, 0);
        LocalStore::Close();
    }
    EXPECT_EQ(RunLaunch(data.Path(),
                        [&](HeadlessGame& game) {
                            if (!game::WeekendGiftManager::GetInstance().GetCurrentGift()) return std::string("no weekend offer");
                            const int coins = Count(PropType::Coin);
                            const std::size_t shown = RecordingAwards::Shown.size();
                            if (!game::UIMgr::GetInstance().Open(UIId::WeekendGift, {})) return std::string("no window");
                            game.StepUntil([] { return !game::UIMgr::GetInstance().GetCtrl(UIId::WeekendGift)->IsBusy; },
                                           1.0);
                            if (!game.TapWindowNode(UIId::WeekendGift, "main_rect/gift_rect/buy_btn"))
                                return std::string("no buy button");
                            if (!game.TapWindowNode(UIId::WeekendGift, "main_rect/close_btn"))
                                return std::string("no close button");
                            if (!game.StepUntil([&] { return RecordingAwards::Shown.size() > shown; }, 8.0))
                                return std::string("the closed window's purchase granted nothing");
                            game.StepUntil([] { return false; }, 2.0, 4);
                            if (Count(PropType::Coin) != coins + 2000) return std::string("not granted once");
                            if (LocalStore::GetInt(PrefKey::WeekendGiftBuyTimes) != 1)
                                return "bought " + std::to_string(LocalStore::GetInt(PrefKey::WeekendGiftBuyTimes)) +
                                       " times";
                            return Expect(!game::WeekendGiftManager::GetInstance().GetCurrentGift(), "the bundle is still offered");
                        }),
              "ok")
        << "the third launch";

    // What the launches left: every payment counted once, nothing waiting, the order ids all kept.
    testkit::TestApp app;
    LocalStore::Init(engine::DataFolder(data.Path()));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::PayCount), 5);
    std::vector<std::string> orders;
    LocalStore::GetStringList(orders, PrefKey::OrderIdRecord);
    EXPECT_EQ(orders, (std::vector<std::string>{"SIM.0001", "SIM.0002", "SIM.0003", "SIM.0004", "SIM.0005"}));
    for (PayProduct product : {PayProduct::GiftPackage4, PayProduct::BuyCoin1, PayProduct::GiftPackage2,
                               PayProduct::WeekendGift1})
        EXPECT_TRUE(game::PurchaseGrants::ReadAll(product).empty()) << EnumName(product);
    LocalStore::Close();
}

}  // namespace
}  // namespace e2e
