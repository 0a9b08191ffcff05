// PurchaseGrants: what a paid purchase grants, kept in the local store from the moment a seller
// asks the store until the purchase has been granted, so each purchase grants exactly once however
// the store's answer arrives.
//
// The records of a product (product, seller, reason, the items it grants, paid, the paying order)
// are one JSON array of the local store under "PurchaseGrant.<product name>", oldest first, so any
// number of purchases of one product can wait at once, each for its own seller.
//  1. A seller (the shop window, the shop tab, an offer card or window) calls Write before it calls
//     SDKInterface::Buy, naming itself as the seller: a waiting record is added.
//  2. The purchase flow calls MarkPaid with the order when the store reports the payment, in the
//     same save as the order id: the oldest waiting record of the product is paid by that order
//     (a store answers a product's purchases in the order they were asked). A cancelled or failed
//     purchase drops the oldest waiting record of its product (DropOldestWaiting). Then the flow
//     dispatches OnPaySuccess.
//  3. During the dispatch, the seller that wrote the record of that order and is still shown
//     calls GrantForSeller with its own name: it gets the items (already added and saved, the
//     record cleared) and shows them. Every other listener of that product only refreshes; a
//     seller whose name is not on the record gets nothing back.
//  4. After the dispatch the purchase flow calls AfterPaySuccess: when the boot has installed its
//     listener (InstallListener) and the order's record is still there (the seller was closed, or
//     the answer came after a restart), the listener grants it and shows the items through the
//     listener's callback, which opens Awards when a window can show.
//  5. At start-up the boot calls GrantPaidAtStart: a record marked paid but not granted (the game
//     stopped between the payment and the grant) is granted without a window.
// A seller whose purchase does more than add items (a level gift marked bought, an offer counted)
// registers that step under its name (SetSellerStep): every grant of a record naming it runs the
// step after the items, whichever of steps 3 to 5 grants it, so the window's own bookkeeping is
// never lost when the window is gone.
// The record is cleared before its items are added and both reach the disk in one save, so a
// crash never grants twice. A record that cannot be read is logged and dropped, never granted.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/core/PropType.h"
#include "game/services/PayProduct.h"
#include "game/services/RewardReason.h"

namespace game {

struct PurchaseGrantRecord {
    PayProduct Product = PayProduct::None;
    std::string Seller;  // who asked the store, e.g. "Shop" or "MainShop"
    RewardReason Reason = RewardReason::Shop;
    std::vector<PropConfig> Awards;  // in the order they are shown
    bool Paid = false;
    std::string OrderId = {};  // the store's order that paid it; empty while it waits
};
TRAYFALL_JSON_RECORD(PurchaseGrantRecord, Product, Seller, Reason, Awards, Paid, OrderId)

class PurchaseGrants {
public:
    PurchaseGrants() = delete;

    // Shows the items a leftover record granted (the boot opens Awards when it can).
    using ShowAwards = std::function<void(const std::vector<PropConfig>& awards)>;

    // The store key of a product's records.
    static std::string KeyOf(PayProduct product);
    // Waiting records kept per product: a newer purchase drops the oldest waiting one beyond it.
    static constexpr std::size_t MaxWaitingPerProduct = 16;

    // Adds the record after the product's others and saves. A record of product None is ignored
    // and logged.
    static void Write(const PurchaseGrantRecord& record);
    // The product's oldest record; none when there is none. Records that cannot be read are
    // dropped (logged).
    static std::optional<PurchaseGrantRecord> Read(PayProduct product);
    // All of the product's records, oldest first.
    static std::vector<PurchaseGrantRecord> ReadAll(PayProduct product);
    // The oldest paid record of the product that names the seller.
    static std::optional<PurchaseGrantRecord> FindPaid(PayProduct product, std::string_view seller);
    // Drops the product's records and saves.
    static void Clear(PayProduct product);
    // A purchase of the product was cancelled or failed: its oldest waiting record goes (saved).
    static void DropOldestWaiting(PayProduct product);

    // The purchase flow's mark: the product's oldest waiting record, when there is one, is paid by
    // the order, which is the payment in hand until AfterPaySuccess. Not saved: the caller's next
    // save carries it.
    static void MarkPaid(PayProduct product, std::string_view orderId = {});

    // The seller's grant during OnPaySuccess: the paid record of the payment in hand (without one,
    // the oldest paid record of the product) when it names `seller`: clears it, adds its items,
    // saves and returns them; none otherwise.
    static std::optional<std::vector<PropConfig>> GrantForSeller(PayProduct product, std::string_view seller);

    // The purchase flow, after dispatching OnPaySuccess: the installed listener grants the paid
    // record of the payment in hand when it is still left and passes its items to its callback;
    // the payment is then no longer in hand.
    static void AfterPaySuccess(PayProduct product);
    // The boot's listener; an empty callback removes it.
    static void InstallListener(ShowAwards show);
    static bool HasListener();

    // The extra step of a seller's grant, run after the record's items are added and before the
    // save that clears the record; an empty step removes it.
    using GrantStep = std::function<void(const PurchaseGrantRecord& record)>;
    static void SetSellerStep(const std::string& seller, GrantStep step);

    // Start-up: grants every record marked paid, without a window; returns how many.
    static int GrantPaidAtStart();

private:
    // Takes the record at `index` of the product's list out, adds its items, runs its seller's
    // step and saves.
    static std::vector<PropConfig> Grant(PayProduct product, std::size_t index);
};

}  // namespace game
