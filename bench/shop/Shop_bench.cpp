// The shop list on the main window's shop tab, on the headless renderer:
//   BM_ShopRelayout: deciding what the 16 nodes show and stacking them again (a host does it on
//     every opening, purchase and season change).
//   BM_ShopDragMove: one vertical drag step over the list and the frame that follows (the scroll
//     view moves the content holding the 16 nodes).
//   BM_Gift6Grant: a Gift6 purchase granted from its record: eight item changes and the one save.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/home/HomeBench.h"
#include "engine/ui/EventHandlers.h"
#include "game/data/LocalStore.h"
#include "game/meta/PurchaseGrants.h"
#include "game/meta/ShopCatalog.h"
#include "game/shop/MainShopPage.h"
#include "game/shop/ShopViews.h"
#include "game/shop/ShopWidget.h"

namespace {

struct ShopBench : homebench::HomeBench {
    ShopBench() : HomeBench("trayfall-bench-shop") { game::RegisterShopViews(); }
    game::ShopWidget* OpenShopList() {
        if (!OpenHome()) return nullptr;
        auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(game::UIId::Main);
        auto* page = dynamic_cast<game::MainShopPage*>(main->GetPage(game::MainView::ShopTab));
        return page ? page->GetShopWidget() : nullptr;
    }
};

void BM_ShopRelayout(benchmark::State& state) {
    ShopBench bench;
    game::ShopWidget* list = bench.OpenShopList();
    if (!list) {
        state.SkipWithError("no shop list");
        return;
    }
    bool bought = false;
    for (auto _ : state) {
        bought = !bought;  // the newbie gift and gift package 1 change places each time
        game::LocalStore::SetBool(game::PrefKey::HasBuyNewbieGift, bought);
        list->Relayout();
        benchmark::DoNotOptimize(list->Slots().size());
    }
    state.counters["nodes"] = static_cast<double>(list->Slots().size());
}
BENCHMARK(BM_ShopRelayout);

void BM_ShopDragMove(benchmark::State& state) {
    ShopBench bench;
    game::ShopWidget* list = bench.OpenShopList();
    if (!list) {
        state.SkipWithError("no shop list");
        return;
    }
    engine::PointerEventData e;
    e.PressPosition = e.Position = {360, 500};
    list->OnBeginDrag(e);
    float dy = 40;
    for (auto _ : state) {
        e.Position.y += dy;
        if (e.Position.y > 1300 || e.Position.y < 200) dy = -dy;  // up and down over the list
        list->OnDrag(e);
        bench.Step();
    }
    list->OnEndDrag(e);
}
BENCHMARK(BM_ShopDragMove);

void BM_Gift6Grant(benchmark::State& state) {
    ShopBench bench;
    const game::ProductConfig row = game::ShopCatalog::FindByProduct(game::PayProduct::GiftPackage6);
    std::vector<game::PropConfig> items = {{game::PropType::Coin, row.Coins}, {game::PropType::InfinityLife, row.InfinityLife}};
    items.insert(items.end(), row.Awards.begin(), row.Awards.end());
    for (auto _ : state) {
        state.PauseTiming();
        game::PurchaseGrants::Write({row.Pay, "Shop", game::RewardReason::Shop, items, true});
        state.ResumeTiming();
        benchmark::DoNotOptimize(game::PurchaseGrants::GrantForSeller(row.Pay, "Shop"));
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_Gift6Grant);

}  // namespace
