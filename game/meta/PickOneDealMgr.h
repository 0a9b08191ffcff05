// PickOneDealMgr: the limited-time festival sale, in the windows of the online schedule (on the
// device's local clock), for players at or above the unlock level (gift "pickone_gift" "lv"). During it two offers
// show: the pick-one offer (window ChristmasGift: four packs chosen by whether the player ever
// paid, one of which may be bought, which takes the offer off sale) and the festival deal (window
// FestvalDeal: one pack chosen by the player's total pay). The home screen's popup queue ends and
// starts the sale (EndIfOver, then StartIfDue); the ticker's call does nothing.
//
// The state lives in the local store (PickOneActivityState, PickOneActivityEndTime,
// PickOneActivityBuyTimes, FestvalDealHasPoped); TotalPay and CurLevel are only read. The boot
// installs the manager in its slot; tests may install a subclass. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/ui/RichText.h"
#include "game/core/IActivityTick.h"
#include "game/core/PropType.h"
#include "game/services/PayProduct.h"

namespace game {

// A pack of the sale: its product, the discount shown on it and its items (the timed kinds in
// seconds).
struct DealPack {
    PayProduct Product = PayProduct::None;
    int DiscountPercent = 80;
    std::vector<PropConfig> Items;

    // The amount of the first item of that type: "15m", "1h", "1h30m" for the timed kinds, the
    // count for coins, "x4" for any other; empty when the pack holds none.
    std::string GetItemAmountText(PropType type) const;
};

// The name the home tab's festival-deal entry knows the pack by.
using FestivalDealPack = DealPack;

class PickOneDealMgr : public IActivityTick {
public:
    PickOneDealMgr();
    ~PickOneDealMgr() override = default;

    static PickOneDealMgr& GetInstance();
    static void Install(std::unique_ptr<PickOneDealMgr> manager);

    // PickOne1 to PickOne6, in order.
    static const std::vector<DealPack>& PickOnePacks();

    // The window of the sale last started, on the local clock.
    engine::DateTime SaleStart;
    engine::DateTime SaleEnd;
    // The sale of the online schedule (gift "pickone_gift" "sales": objects with "start" and
    // "end", local days "YYYY-MM-DD", both whole days in the sale) that holds `now`: its first
    // second and its last; none outside every sale. Entries that do not read are skipped.
    static std::optional<std::pair<engine::DateTime, engine::DateTime>> SaleAt(engine::DateTime now);
    // FestvalDeal1 to FestvalDeal3, in order.
    std::vector<DealPack> FestivalDeals;

    // Nothing: the popup queue starts and ends the sale.
    void Tick() override {}

    // The sale runs.
    virtual bool IsActive();
    // A pick-one pack was bought in the running sale.
    virtual bool HasBought();
    // The sale runs and no pick-one pack was bought.
    virtual bool IsOnSale();
    // The sale's end minus the local now.
    virtual engine::TimeSpan GetRemainingTime();
    // The sale's end check and start check.
    virtual void EndIfOver();
    virtual void StartIfDue();
    // The four packs offered: never paid PickOne1, 3, 4, 5; paid PickOne2, 3, 4, 6.
    virtual std::vector<DealPack> GetPickOnePacks();
    // The pick-one pack of that product; none when there is none.
    virtual std::optional<DealPack> GetPickOnePack(PayProduct product);
    // The festival deal for the stored total pay, and for a given one: up to 4.98 FestvalDeal1,
    // up to 14.98 FestvalDeal2, then FestvalDeal3 (in cents, halves rounded to even).
    const DealPack& GetFestivalDealByPay() const;
    const DealPack& FestivalDealFor(double totalPay) const;
    // The festival deal entry's pack for a total pay.
    virtual std::optional<DealPack> GetFestivalDealByPay(double totalPay) { return FestivalDealFor(totalPay); }
    // A deal was bought in the running sale (the deal window's grant marks it). The mark is kept
    // in the local store under DealBoughtKey with the sale's end, so it outlives a restart and a
    // later sale starts unmarked.
    static constexpr std::string_view DealBoughtKey = "FestvalDealBoughtSaleEnd";
    virtual bool IsDealBoughtThisRun();
    void MarkDealBoughtThisRun();
    // The pick-one entry's text: the offer's title while 3 days or more are left, then the
    // countdown, then the finished text.
    virtual void ShowPickOneTimeText(engine::RichText* label);
    // The countdown, or the finished text once the time is up.
    virtual void ShowRemainingTime(engine::RichText* label);

};

}  // namespace game
