/*
 * Keeps at most one purchase record per product in the local store, as JSON text, and turns a paid
 * record into items. A record passes from Write through MarkPaid to Grant, which deletes it; so
 * whichever route comes first (the seller, the listener or the start-up pass) gives the items and
 * the others find nothing. An unpaid record grants nothing and stays. The listener and the seller
 * steps are shared by the whole process and have to be installed before the grant that needs them.
 */
#include "game/shop/PurchaseGrants.h"

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/core/FormatComposite.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"

namespace game {

namespace {

PurchaseGrants::ShowAwards& Listener() {
    static PurchaseGrants::ShowAwards listener;
    return listener;
}

std::map<std::string, PurchaseGrants::GrantStep, std::less<>>& SellerSteps() {
    static std::map<std::string, PurchaseGrants::GrantStep, std::less<>> steps;
    return steps;
}

// Why the stored text is no record of `product`; empty when it is one.
std::string ParseRecord(std::string_view text, PayProduct product, PurchaseGrantRecord& record) {
    engine::JsonParseResult parsed = engine::JsonParse(text);
    if (!parsed.Ok()) return parsed.Error;
    if (!engine::JsonRead(parsed.Value, record)) return "not an object";
    if (record.Product != product) return "it names another product";
    // The list is checked in the raw JSON as well, so a missing or malformed one rejects the
    // record.
    auto awards = parsed.Value.find("Awards");
    std::vector<PropConfig> items;
    if (awards == parsed.Value.end() || !engine::JsonRead(*awards, items)) return "no readable item list";
    // One item without a kind rejects the whole record, so no part of it is granted.
    for (const PropConfig& item : items)
        if (item.Type == PropType::None) return "an item without a kind";
    return {};
}

}  // namespace

std::string PurchaseGrants::KeyOf(PayProduct product) {
    return "PurchaseGrant." + std::string(EnumName(product));
}

void PurchaseGrants::Write(const PurchaseGrantRecord& record) {
    // The key is built from the product's name, so a product without a name has nowhere to be
    // stored.
    if (record.Product == PayProduct::None || EnumName(record.Product).empty()) {
        engine::Log::Error("PurchaseGrants: a record without a product was not written");
        return;
    }
    // The key holds one record: writing the same product again replaces the earlier one.
    LocalStore::SetRawString(KeyOf(record.Product), engine::JsonDump(engine::JsonWrite(record)));
    LocalStore::Save();
}

std::optional<PurchaseGrantRecord> PurchaseGrants::Read(PayProduct product) {
    if (EnumName(product).empty()) return std::nullopt;
    const std::string key = KeyOf(product);
    const std::string text = LocalStore::GetRawString(key);
    if (text.empty()) return std::nullopt;
    PurchaseGrantRecord record;
    if (std::string why = ParseRecord(text, product, record); !why.empty()) {
        engine::Log::Error(FormatComposite("PurchaseGrants: dropped the unreadable record {0} ({1})", key, why));
        // Deleting the bad text means the error is logged once and not at every later read.
        LocalStore::DeleteRawKey(key);
        LocalStore::Save();
        return std::nullopt;
    }
    return record;
}

void PurchaseGrants::Clear(PayProduct product) {
    if (EnumName(product).empty()) return;
    LocalStore::DeleteRawKey(KeyOf(product));
    LocalStore::Save();
}

void PurchaseGrants::MarkPaid(PayProduct product) {
    std::optional<PurchaseGrantRecord> record = Read(product);
    // A record already marked is not rewritten, so a repeated call changes nothing.
    if (!record || record->Paid) return;
    record->Paid = true;
    LocalStore::SetRawString(KeyOf(product), engine::JsonDump(engine::JsonWrite(*record)));
}

std::vector<PropConfig> PurchaseGrants::Grant(const PurchaseGrantRecord& record) {
    // Cleared first: a save made by a listener of the grants below already carries the clearing.
    LocalStore::DeleteRawKey(KeyOf(record.Product));
    engine::Log::Info(FormatComposite("PurchaseGrants: {0} grants {1} item(s) (seller {2})",
                                      EnumName(record.Product), record.Awards.size(), record.Seller));
    for (const PropConfig& award : record.Awards) PlayerData::AddPropConfig(award, record.Reason);
    // Runs after the items are added and before the save, so what the step puts in the local store
    // goes out with it.
    if (auto step = SellerSteps().find(record.Seller); step != SellerSteps().end()) step->second(record);
    LocalStore::Save();
    return record.Awards;
}

std::optional<std::vector<PropConfig>> PurchaseGrants::GrantForSeller(PayProduct product, std::string_view seller) {
    std::optional<PurchaseGrantRecord> record = Read(product);
    // A refusal leaves the record in place: one written by PayLifeCard survives a request from
    // another seller and can still be granted by the listener or at the next start.
    if (!record || !record->Paid || record->Seller != seller) return std::nullopt;
    return Grant(*record);
}

void PurchaseGrants::AfterPaySuccess(PayProduct product) {
    const ShowAwards& show = Listener();
    // Without a listener the paid record is kept, and GrantPaidAtStart can pick it up later.
    if (!show) return;
    std::optional<PurchaseGrantRecord> record = Read(product);
    if (!record || !record->Paid) return;
    std::vector<PropConfig> granted = Grant(*record);
    show(granted);
}

void PurchaseGrants::InstallListener(ShowAwards show) { Listener() = std::move(show); }

bool PurchaseGrants::HasListener() { return static_cast<bool>(Listener()); }

void PurchaseGrants::SetSellerStep(const std::string& seller, GrantStep step) {
    // An empty step removes the seller's entry, so Grant never calls an empty function.
    if (step)
        SellerSteps()[seller] = std::move(step);
    else
        SellerSteps().erase(seller);
}

int PurchaseGrants::GrantPaidAtStart() {
    int granted = 0;
    // The index into the name table is also the enum value, so the table has to keep the enum's
    // order.
    for (std::size_t i = 1; i < PayProductNames.size(); ++i) {
        const auto product = static_cast<PayProduct>(i);
        std::optional<PurchaseGrantRecord> record = Read(product);
        if (!record || !record->Paid) continue;
        Grant(*record);
        ++granted;
    }
    return granted;
}

}  // namespace game
