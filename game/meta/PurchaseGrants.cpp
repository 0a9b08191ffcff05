/*
 * Keeps each product's purchase records as one stored list and turns a paid record into items
 * exactly once per record. Every change loads the list, edits it and stores it whole. MarkPaid
 * also remembers the payment in memory, and until AfterPaySuccess forgets it, that memory decides
 * which paid record a grant takes. The seller's grant, the leftover grant and the start-up grant
 * all end in Grant, which removes the record before it adds anything.
 */
#include "game/meta/PurchaseGrants.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/core/FormatComposite.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"

namespace game {

namespace {

// Kept as a function-local static, so it exists from its first use, whatever order other static
// objects are built in.
PurchaseGrants::ShowAwards& Listener() {
    static PurchaseGrants::ShowAwards listener;
    return listener;
}

std::map<std::string, PurchaseGrants::GrantStep, std::less<>>& SellerSteps() {
    static std::map<std::string, PurchaseGrants::GrantStep, std::less<>> steps;
    return steps;
}

// Why the stored element is no record of `product`; empty when it is one.
std::string ParseRecord(const engine::Json& value, PayProduct product, PurchaseGrantRecord& record) {
    if (!engine::JsonRead(value, record)) return "not an object";
    if (record.Product != product) return "it names another product";
    // The item list is checked on its own, so a record that lacks a readable one is rejected
    // instead of being granted as empty.
    auto awards = value.find("Awards");
    std::vector<PropConfig> items;
    if (awards == value.end() || !engine::JsonRead(*awards, items)) return "no readable item list";
    // One item without a kind rejects the whole record, so a purchase is not granted in part.
    for (const PropConfig& item : items)
        if (item.Type == PropType::None) return "an item without a kind";
    return {};
}

// Does not save, so the caller chooses what reaches the disk together: MarkPaid leaves the save to
// its own caller, and Grant adds the items first. An empty list removes the key.
void Store(PayProduct product, const std::vector<PurchaseGrantRecord>& records) {
    const std::string key = PurchaseGrants::KeyOf(product);
    if (records.empty()) {
        LocalStore::DeleteRawKey(key);
        return;
    }
    engine::Json list = engine::Json::array();
    for (const PurchaseGrantRecord& record : records) list.push_back(engine::JsonWrite(record));
    LocalStore::SetRawString(key, engine::JsonDump(list));
}

// The product's readable records, oldest first; unreadable ones are dropped and logged.
std::vector<PurchaseGrantRecord> Load(PayProduct product) {
    std::vector<PurchaseGrantRecord> records;
    // A product without a name has no key of its own, so it is treated as having no records.
    if (EnumName(product).empty()) return records;
    const std::string key = PurchaseGrants::KeyOf(product);
    const std::string text = LocalStore::GetRawString(key);
    if (text.empty()) return records;
    engine::JsonParseResult parsed = engine::JsonParse(text);
    if (!parsed.Ok() || !(parsed.Value.is_array() || parsed.Value.is_object())) {
        engine::Log::Error(FormatComposite("PurchaseGrants: dropped the unreadable record {0} ({1})", key,
                                           parsed.Ok() ? "not a list" : parsed.Error));
        LocalStore::DeleteRawKey(key);
        LocalStore::Save();
        return records;
    }
    // A single stored object is read as a list of one; the next Store writes it back as an array.
    engine::Json list = parsed.Value.is_array() ? parsed.Value : engine::Json::array({parsed.Value});
    std::string firstWhy;
    std::size_t dropped = 0;
    for (const engine::Json& value : list) {
        PurchaseGrantRecord record;
        if (std::string why = ParseRecord(value, product, record); !why.empty()) {
            // The log carries the reason of the first bad record and the count of all of them,
            // such as "1 of 3".
            if (dropped++ == 0) firstWhy = why;
            continue;
        }
        records.push_back(std::move(record));
    }
    if (dropped > 0) {
        engine::Log::Error(FormatComposite("PurchaseGrants: dropped the unreadable record {0} ({1} of {2}; {3})", key,
                                           dropped, list.size(), firstWhy));
        // The survivors are written back at once, so the same bad record is not logged again, and
        // an index found in this result still fits when Grant loads the list anew.
        Store(product, records);
        LocalStore::Save();
    }
    return records;
}

// The payment being announced: its product and order, between MarkPaid and AfterPaySuccess.
struct PaymentInHand {
    PayProduct Product = PayProduct::None;
    std::string OrderId;
    bool Held = false;
};

// Held in memory alone, so after a restart no payment is in hand and PaidIndex falls back to the
// oldest paid record.
PaymentInHand& InHand() {
    static PaymentInHand payment;
    return payment;
}

// The index of the record that the payment in hand paid (without one, the oldest paid record).
std::optional<std::size_t> PaidIndex(PayProduct product, const std::vector<PurchaseGrantRecord>& records) {
    const PaymentInHand& payment = InHand();
    // With a payment in hand for this product the order must match too. If order "A" was paid
    // earlier and left over, and "B" is in hand, the record of "B" is chosen although "A" is
    // older.
    const bool held = payment.Held && payment.Product == product;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].Paid && (!held || records[i].OrderId == payment.OrderId)) return i;
    return std::nullopt;
}

}  // namespace

std::string PurchaseGrants::KeyOf(PayProduct product) {
    return "PurchaseGrant." + std::string(EnumName(product));
}

void PurchaseGrants::Write(const PurchaseGrantRecord& record) {
    if (record.Product == PayProduct::None || EnumName(record.Product).empty()) {
        engine::Log::Error("PurchaseGrants: a record without a product was not written");
        return;
    }
    std::vector<PurchaseGrantRecord> records = Load(record.Product);
    records.push_back(record);
    const auto waiting = [](const PurchaseGrantRecord& r) { return !r.Paid; };
    // Paid records are neither counted nor dropped here. With 16 waiting, a new waiting record
    // makes 17 and the oldest waiting one goes.
    if (static_cast<std::size_t>(std::count_if(records.begin(), records.end(), waiting)) > MaxWaitingPerProduct)
        records.erase(std::find_if(records.begin(), records.end(), waiting));
    Store(record.Product, records);
    LocalStore::Save();
}

std::optional<PurchaseGrantRecord> PurchaseGrants::Read(PayProduct product) {
    std::vector<PurchaseGrantRecord> records = Load(product);
    if (records.empty()) return std::nullopt;
    return records.front();
}

std::vector<PurchaseGrantRecord> PurchaseGrants::ReadAll(PayProduct product) { return Load(product); }

std::optional<PurchaseGrantRecord> PurchaseGrants::FindPaid(PayProduct product, std::string_view seller) {
    // The record is moved out of a freshly loaded copy, so the stored list keeps it.
    for (PurchaseGrantRecord& record : Load(product))
        if (record.Paid && record.Seller == seller) return std::move(record);
    return std::nullopt;
}

// Paid records that were not granted yet go as well, not just the waiting ones.
void PurchaseGrants::Clear(PayProduct product) {
    if (EnumName(product).empty()) return;
    LocalStore::DeleteRawKey(KeyOf(product));
    LocalStore::Save();
}

void PurchaseGrants::DropOldestWaiting(PayProduct product) {
    std::vector<PurchaseGrantRecord> records = Load(product);
    auto oldest = std::find_if(records.begin(), records.end(), [](const PurchaseGrantRecord& r) { return !r.Paid; });
    if (oldest == records.end()) return;
    records.erase(oldest);
    Store(product, records);
    LocalStore::Save();
}

void PurchaseGrants::MarkPaid(PayProduct product, std::string_view orderId) {
    // Set before the search, so it holds even when no record is waiting. PaidIndex then finds
    // nothing for this order instead of granting a record that another order paid.
    InHand() = PaymentInHand{product, std::string(orderId), true};
    std::vector<PurchaseGrantRecord> records = Load(product);
    auto oldest = std::find_if(records.begin(), records.end(), [](const PurchaseGrantRecord& r) { return !r.Paid; });
    if (oldest == records.end()) return;
    oldest->Paid = true;
    oldest->OrderId = std::string(orderId);
    Store(product, records);
}

std::vector<PropConfig> PurchaseGrants::Grant(PayProduct product, std::size_t index) {
    std::vector<PurchaseGrantRecord> records = Load(product);
    if (index >= records.size()) return {};
    // A copy, because the erase below would leave a reference pointing at another record or past
    // the end.
    const PurchaseGrantRecord record = records[index];
    // Cleared first: a save made by a listener of the grants below already carries the clearing.
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(index));
    Store(product, records);
    engine::Log::Info(FormatComposite("PurchaseGrants: {0} grants {1} item(s) (seller {2})",
                                      EnumName(record.Product), record.Awards.size(), record.Seller));
    for (const PropConfig& award : record.Awards) PlayerData::AddPropConfig(award, record.Reason);
    // Runs before the save, so whatever the step writes to the local store is saved along with the
    // items and the cleared record.
    if (auto step = SellerSteps().find(record.Seller); step != SellerSteps().end()) step->second(record);
    LocalStore::Save();
    return record.Awards;
}

std::optional<std::vector<PropConfig>> PurchaseGrants::GrantForSeller(PayProduct product, std::string_view seller) {
    const std::vector<PurchaseGrantRecord> records = Load(product);
    std::optional<std::size_t> index = PaidIndex(product, records);
    // A record that names another seller is left in place, so its own seller or AfterPaySuccess
    // can still grant it.
    if (!index || records[*index].Seller != seller) return std::nullopt;
    return Grant(product, *index);
}

void PurchaseGrants::AfterPaySuccess(PayProduct product) {
    const ShowAwards& show = Listener();
    // Without a listener the paid record stays stored, and GrantPaidAtStart picks it up at the
    // next start.
    if (show) {
        const std::vector<PurchaseGrantRecord> records = Load(product);
        if (std::optional<std::size_t> index = PaidIndex(product, records)) {
            std::vector<PropConfig> granted = Grant(product, *index);
            show(granted);
        }
    }
    // Forgotten whether or not anything was granted, so a later lookup is not tied to this order.
    InHand() = PaymentInHand{};
}

void PurchaseGrants::InstallListener(ShowAwards show) { Listener() = std::move(show); }

bool PurchaseGrants::HasListener() { return static_cast<bool>(Listener()); }

// Steps are not stored, so a seller's step has to be registered again on each run before
// GrantPaidAtStart; a record granted without it gets its items alone.
void PurchaseGrants::SetSellerStep(const std::string& seller, GrantStep step) {
    if (step)
        SellerSteps()[seller] = std::move(step);
    else
        SellerSteps().erase(seller);
}

int PurchaseGrants::GrantPaidAtStart() {
    int granted = 0;
    for (std::size_t i = 1; i < PayProductNames.size(); ++i) {
        const auto product = static_cast<PayProduct>(i);
        // The list is loaded again on each pass because Grant rewrites it. Each pass removes one
        // paid record, so the loop ends; waiting records stay.
        for (;;) {
            const std::vector<PurchaseGrantRecord> records = Load(product);
            auto paid = std::find_if(records.begin(), records.end(), [](const PurchaseGrantRecord& r) { return r.Paid; });
            if (paid == records.end()) break;
            Grant(product, static_cast<std::size_t>(paid - records.begin()));
            // Counts records, not items: two paid records of three items each add 2.
            ++granted;
        }
    }
    return granted;
}

}  // namespace game
