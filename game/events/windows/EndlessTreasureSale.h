// EndlessTreasureSale: the one way a stage of the weekly endless treasure is claimed, by either of
// its windows or, for a purchase that completes while no window shows it, by the game itself.
// Stages are claimed strictly in order: only the stored stage (LocalStore EndlessTreasureStage)
// can be claimed, and claiming it grants its awards and stores the next stage in one save.
//
// A paid stage is sold through a purchase-grant record (seller "EndlessTreasure") written before
// the store is asked, beside the stage it was bought for. When the store reports the payment, the
// record claims that stage once, and only while the stored stage still is it and sells that
// product; otherwise the record is left to the purchase flow, which grants its items without
// moving the stage.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "game/core/PropType.h"
#include "game/services/PayProduct.h"

namespace game {

class EndlessTreasureSale {
public:
    EndlessTreasureSale() = delete;

    static constexpr const char* Seller = "EndlessTreasure";
    // The raw store key of the stage a written record was bought for.
    static constexpr const char* PendingStageKey = "EndlessTreasurePurchaseStage";

    // The stored stage when it names a stage of the table, else -1 (all claimed, or a bad value).
    static int CurrentStage();
    // The product of the stage, None for a free one or one outside the table.
    static PayProduct ProductOf(int stage);

    // A free stage: when it is the current one and free, grants its awards, stores the next stage
    // and returns the awards; none otherwise.
    static std::optional<std::vector<PropConfig>> ClaimFree(int stage);
    // A paid stage: when it is the current one, writes its record and asks the store.
    static void Buy(int stage);
    // A reported payment of `product`: when its record was written for the current stage and
    // that stage sells `product`, grants through the record, stores the next stage and returns
    // the claimed stage; -1 otherwise (nothing granted here).
    static int ClaimPurchase(PayProduct product);

    // The game's own listener: a payment that arrives while neither window is open claims its
    // stage, refreshes the home screen's entries and shows the awards through `show`.
    static void InstallListener(std::function<void(const std::vector<PropConfig>&)> show);
    static void RemoveListener();
    // Start-up, before the purchase flow grants leftovers: a paid record of the current stage
    // claims it.
    static void ClaimPaidAtStart();
};

}  // namespace game
