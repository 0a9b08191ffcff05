// GetCoinWindowView: a burst of up to 12 coins flying from a screen point into a top bar's coin
// counter (window GetCoin, view name "GetCoinView"). It only animates: whoever opens it has added
// the coins already. Each landing coin raises the bar's shown count by its share; at the end the
// window closes and OnAddProp [Coin, stored count] brings every bar to the stored total.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/ShowCoinNode.h"
#include "game/ui/widgets/TopWidget.h"
#include "game/ui/windows/ShopWindowViews.h"

// clang-format off
#define TRAYFALL_GET_COIN_BINDINGS(X) \
    X(CoinRect, engine::RectTransform, "coin_rect")
// clang-format on

namespace game {

class GetCoinViewRefs : public GetCoinView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_GET_COIN_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class GetCoinWindowView : public GetCoinViewRefs {
public:
    static constexpr int MaxCoins = 12;

    void OnInit() override;
    void OnDestroy() override;

    // start: a screen point. A count not above 0 closes the window at once; without a target the
    // window closes after the sound.
    void SetParam(engine::Vector3 start, int count, engine::RectTransform* target, engine::Component* topBar) override;

    const std::vector<float>& Offsets() const { return offsets_; }
    ShowCoinNode* CoinNode(int i) const { return coins_[static_cast<size_t>(i)].Get(); }

private:
    engine::Coroutine FlyTask(engine::Vector3 start, int count, engine::WeakRef<engine::RectTransform> target,
                              engine::WeakRef<TopWidget> topBar);

    std::vector<float> offsets_;
    std::array<engine::WeakRef<ShowCoinNode>, MaxCoins> coins_;
};

}  // namespace game
