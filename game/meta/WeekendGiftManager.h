// WeekendGiftManager: the discounted weekend bundle, offered from Friday 00:00 to Monday 00:00 on
// the device's clock, once a weekend. Which of the four bundles a player gets depends on whether,
// how recently and how much they paid, behind a level gate. The offer's state lives in the local
// store (WeekendGiftState, WeekendGiftType, WeekendGiftEndTime, WeekendGiftBuyTimes); the
// activity ticker ticks the manager once a second. The home tab, the offer cards and the weekend
// window ask it which bundle is on sale. Tests may install another manager in its slot.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/ui/RichText.h"
#include "game/core/IActivityTick.h"
#include "game/core/PropType.h"
#include "game/core/ServiceSlot.h"
#include "game/services/PayProduct.h"

namespace game {

// One weekend bundle; its type index is its product's value minus WeekendGift1's.
struct WeekendGiftConfig {
    PayProduct Product = PayProduct::None;
    int DiscountPercent = 0;
    std::vector<PropConfig> Awards;  // granted in this order
};

class WeekendGiftManager : public IActivityTick {
public:
    static constexpr engine::DayOfWeek StartDay = engine::DayOfWeek::Friday;
    static constexpr int LengthDays = 3;

    virtual ~WeekendGiftManager() = default;

    static WeekendGiftManager& GetInstance() { return ServiceSlot<WeekendGiftManager>::Get(); }
    static void Install(std::unique_ptr<WeekendGiftManager> manager) {
        ServiceSlot<WeekendGiftManager>::Install(std::move(manager));
    }

    // The four bundles in type order.
    static const std::vector<WeekendGiftConfig>& Gifts();
    // The bundle of type 0..3; null for any other.
    static const WeekendGiftConfig* GetGiftByType(int type);
    // The bundle selling the product; null when none does.
    static const WeekendGiftConfig* GetGiftByProduct(PayProduct product);
    // A bought bundle's bookkeeping, the step of every grant of a weekend-gift seller (the window
    // or the offer card, shown or gone): WeekendGiftBuyTimes + 1, then OnRefreshWeekEndGift.
    static void CountPurchase();
    // Makes CountPurchase the grant step of both weekend-gift sellers (the window and the card);
    // called wherever either is set up, and built beside them in the shop's offers.
    static void InstallPurchaseSteps();

    // Once a second: ends a running offer when due, else starts one when a weekend runs.
    void Tick() override;
    virtual bool IsActive();
    // The running bundle while it is not bought yet; null otherwise.
    virtual const WeekendGiftConfig* GetCurrentGift();
    // The time left to WeekendGiftEndTime.
    virtual void ShowRemaining(engine::RichText* label);

    // The bundle the player would be offered now; null when none.
    static const WeekendGiftConfig* SelectGift();

    // Whether the festival gift is on sale: the weekend offer steps aside for it. The festival's
    // manager lives in a library built on this one, so the boot points this at it; unset, the
    // festival never counts as on sale.
    static void SetFestivalGiftOnSale(std::function<bool()> onSale);

private:
    void TryStart();
    void CheckEnd();
};

}  // namespace game
