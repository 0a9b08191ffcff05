// PickOneDealMgr: the festival's pick-one offer and its deal pack as the home tab asks them:
// whether the offer runs and sells, the deal chosen by the player's total pay, and their
// countdowns. Until the events folder installs the real manager, no offer runs.
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/ui/RichText.h"
#include "game/data/ServiceSlot.h"

namespace game {

// The deal pack of the festival deal entry, as far as the entry shows it.
struct FestivalDealPack {
    int Discount = 0;  // percent off
};

class PickOneDealMgr {
public:
    virtual ~PickOneDealMgr() = default;

    static PickOneDealMgr& GetInstance() { return ServiceSlot<PickOneDealMgr>::Get(); }
    static void Install(std::unique_ptr<PickOneDealMgr> manager) {
        ServiceSlot<PickOneDealMgr>::Install(std::move(manager));
    }

    // The offer runs.
    virtual bool IsActive() { return false; }
    // The offer runs and nothing of it was bought.
    virtual bool IsOnSale() { return false; }
    // The offer's end check and start check.
    virtual void EndIfOver() {}
    virtual void StartIfDue() {}
    // The deal pack for a total pay; none without one.
    virtual std::optional<FestivalDealPack> GetFestivalDealByPay(double /*totalPay*/) { return std::nullopt; }
    // A deal was bought since the app started (the deal window marks it).
    virtual bool IsDealBoughtThisRun() { return false; }
    // The pick-one offer's time left, and the deal's.
    virtual void ShowPickOneTimeText(engine::RichText* /*label*/) {}
    virtual void ShowRemainingTime(engine::RichText* /*label*/) {}
};

}  // namespace game
