// What a player does in the shop, headless or in a window: reach the shop tab by its tab button,
// bring a node of the shop list into view by slow drags, and buy a product by its buy button.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/services/PayProduct.h"
#include "game/shop/MainShopPage.h"
#include "game/shop/ShopWidget.h"
#include "game/ui/UIMgr.h"
#include "game/ui/windows/ShopWindowViews.h"
#include "game/views/home/MainWindowView.h"
#include "tests/e2e/HeadlessGame.h"

namespace e2e {

// The awards window as the game opens it, writing down each list it is opened with (register it
// as "AwardsView" before the game boots).
class RecordingAwards : public game::AwardsView {
public:
    static inline std::vector<std::vector<game::PropConfig>> Shown;
    void SetParam(const std::vector<game::PropConfig>& awards, const std::string&, const std::string&) override {
        Shown.push_back(awards);
    }
};

inline game::MainWindowView* MainWindow() {
    return game::UIMgr::GetInstance().GetView<game::MainWindowView>(game::UIId::Main);
}

// A tap on the shop tab's button; the shop list once the tab is shown, else null.
inline game::ShopWidget* OpenShopTab(HeadlessGame& game) {
    game.ClickAt(MainWindow()->GetTabNodeRect(game::MainView::ShopTab)->ScreenCenter());
    if (!game.StepUntil([] { return MainWindow()->CurrentTab() == game::MainView::ShopTab && !MainWindow()->IsSwitching(); }, 3.0))
        return nullptr;
    auto* page = dynamic_cast<game::MainShopPage*>(MainWindow()->GetPage(game::MainView::ShopTab));
    return page ? page->GetShopWidget() : nullptr;
}

// Drags the list slowly (held still before the release, so it does not fling) until the node's
// centre is well inside it; false when it never got there.
inline bool ScrollIntoView(HeadlessGame& game, game::ShopWidget& list, engine::GameObject* node) {
    engine::RectTransform* target = node ? engine::RectTransform::Of(node->transform()) : nullptr;
    engine::RectTransform* area = list.GetShopSr() ? engine::RectTransform::Of(list.GetShopSr()->transform()) : nullptr;
    for (int i = 0; target && area && i < 16; ++i) {
        const engine::Rect view = area->ScreenRect();
        const float y = target->ScreenCenter().y;
        const float margin = view.height * 0.08f;
        if (y > view.y + margin && y < view.y + view.height - margin) return true;
        const float x = view.x + view.width / 2, from = view.y + view.height * 0.3f;
        const float step = view.height * 0.3f;
        const float to = y < view.y + view.height / 2 ? from + step : from - step;
        game.PressAt({x, from});
        for (int k = 1; k <= 20; ++k) game.MoveTo({x, from + (to - from) * static_cast<float>(k) / 20});
        for (int k = 0; k < 10; ++k) game.MoveTo({x, to});
        game.ReleaseAt({x, to});
        game.StepUntil([] { return false; }, 1.0, 2);
    }
    return false;
}

inline engine::GameObject* BuyButtonOf(game::ShopWidget& list, game::PayProduct product) {
    for (game::IProductCell* cell : list.Cells())
        if (cell->GetProduct().Pay == product) return cell->GetBuyButton();
    return nullptr;
}

// The product's buy button brought into view and tapped.
inline bool TapBuy(HeadlessGame& game, game::ShopWidget& list, game::PayProduct product) {
    engine::GameObject* buy = BuyButtonOf(list, product);
    if (!ScrollIntoView(game, list, buy)) return false;
    game.ClickAt(engine::RectTransform::Of(buy->transform())->ScreenCenter());
    return true;
}

}  // namespace e2e
