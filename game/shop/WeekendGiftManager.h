// WeekendGiftManager: the weekend gift offer as the home tab asks it: the gift on sale, the record
// of a gift type (its discount) and the offer's countdown to WeekendGiftEndTime. Until the shop
// installs the real manager, no gift is on sale.
#pragma once

#include <memory>
#include <utility>

#include "engine/ui/RichText.h"
#include "game/data/ServiceSlot.h"

namespace game {

// A weekend gift type's record, as far as the entry shows it.
struct WeekendGiftRecord {
    int Type = 0;      // 0 to 3
    int Discount = 0;  // percent off
};

class WeekendGiftManager {
public:
    virtual ~WeekendGiftManager() = default;

    static WeekendGiftManager& GetInstance() { return ServiceSlot<WeekendGiftManager>::Get(); }
    static void Install(std::unique_ptr<WeekendGiftManager> manager) {
        ServiceSlot<WeekendGiftManager>::Install(std::move(manager));
    }

    // The gift of the stored type while the offer runs and it is not bought; null otherwise.
    virtual const WeekendGiftRecord* GetCurrentGift() { return nullptr; }
    // The record of a gift type (0 to 3); null for any other.
    virtual const WeekendGiftRecord* GetGiftRecord(int /*type*/) { return nullptr; }
    virtual void ShowRemainingTime(engine::RichText* /*label*/) {}
};

}  // namespace game
