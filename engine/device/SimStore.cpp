/*
 * Answers purchases with callbacks queued on the bridge, following the outcome word in the live
 * settings. Products come from two lists, those in the settings and those added by InitProductIds,
 * and Find searches both for pricing and buying. Only a successful purchase takes an order number,
 * from a counter kept in the data folder, and it is answered in two steps: payment, then order
 * finish.
 */
#include "engine/device/SimStore.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/device/NativeBridge.h"
#include "engine/storage/DataFolder.h"

namespace engine {

namespace {
// Takes a JSON array of strings, skipping other items, or else plain text split at commas: " a,
// ,b" gives a and b.
std::vector<std::string> ParseIds(const std::string& text) {
    std::vector<std::string> ids;
    JsonParseResult parsed = JsonParse(text);
    if (parsed.Ok() && parsed.Value.is_array()) {
        for (const auto& id : parsed.Value)
            if (id.is_string()) ids.push_back(id.get<std::string>());
        return ids;
    }
    std::size_t start = 0;
    while (start <= text.size()) {
        // With no comma left, find gives npos and min cuts it to the text's end; start then passes
        // the size and the loop stops.
        std::size_t end = std::min(text.find(',', start), text.size());
        std::string id = text.substr(start, end - start);
        id.erase(0, id.find_first_not_of(" \t"));
        // For a blank piece the first erase has emptied id; here npos + 1 wraps to 0, so nothing
        // more is removed.
        id.erase(id.find_last_not_of(" \t") + 1);
        if (!id.empty()) ids.push_back(id);
        start = end + 1;
    }
    return ids;
}

Json PayError(const std::string& productId, const std::string& error) {
    Json payload = Json::object();
    payload["productId"] = productId;
    payload["error"] = error;
    return payload;
}
}  // namespace

void SimStore::InitProductIds(const std::string& ids) {
    // Find also sees ids added earlier in this loop, so a repeated id is added once, and one
    // listed in the settings keeps its price there.
    for (const std::string& id : ParseIds(ids))
        if (!Find(id)) initialized_.push_back(ProductSettings{.Id = id});
}

const ProductSettings* SimStore::Find(const std::string& productId) const {
    for (const auto* list : {&settings_.Products, &initialized_})
        for (const auto& product : *list)
            if (product.Id == productId) return &product;
    return nullptr;
}

std::string SimStore::PriceOf(const std::string& productId) const {
    const ProductSettings* product = Find(productId);
    return product ? product->Price : std::string();
}

int SimStore::NextOrder() {
    // A negative count means the kept number has not been read yet, so the file is read once. A
    // file holding 41 makes this order 42, written back at once; an unreadable or negative number
    // counts as 0, giving 1.
    if (orders_ < 0) {
        orders_ = 0;
        if (auto kept = folder_ ? folder_->ReadFile(OrderCounterFile) : std::nullopt) {
            try {
                orders_ = std::max(0, std::stoi(*kept));
            } catch (const std::exception&) {
                Log::Warning(std::string("store: ") + OrderCounterFile + " holds no order number; numbering starts again");
            }
        }
    }
    ++orders_;
    if (folder_ && !folder_->WriteFileAtomic(OrderCounterFile, std::to_string(orders_)))
        Log::Warning("store: the order number could not be kept; a later run may repeat it");
    return orders_;
}

void SimStore::Buy(const std::string& productId) {
    const ProductSettings* product = Find(productId);
    if (!product) {
        Log::Warning("store: purchase of unknown product " + productId);
        bridge_.Send(native_callback::PayError, JsonDump(PayError(productId, "unknown product")));
        return;
    }
    const double delay = settings_.DelaySeconds;
    const std::string& outcome = settings_.Outcome;
    Log::Info("store: purchase of " + productId + " (" + outcome + " in " + fmt::format("{}", delay) + " s)");
    if (outcome == "cancel") {
        bridge_.Send(native_callback::PayCancel, productId, delay);
        return;
    }
    // An unknown word is treated as a failure, so only the exact word "success" leads to a paid
    // order.
    if (outcome != "success") {
        if (outcome != "fail") Log::Warning("store: unknown outcome '" + outcome + "'; the purchase fails");
        bridge_.Send(native_callback::PayError, JsonDump(PayError(productId, settings_.FailReason)), delay);
        return;
    }
    // Taken when the purchase is asked for, not when the answer arrives, so numbers follow the
    // order of the calls. Number 42 becomes SIM.0042.
    const int order = NextOrder();
    Json paid = Json::object();
    paid["productId"] = productId;
    paid["orderId"] = fmt::format("SIM.{:04}", order);
    paid["purchaseToken"] = fmt::format("sim-token-{:04}", order);
    paid["price"] = product->Price;
    paid["priceMicros"] = product->PriceMicros;
    paid["currency"] = product->Currency;
    Json finished = Json::object();
    finished["productId"] = productId;
    finished["orderId"] = paid["orderId"];
    // The finish is sent only once the payment has been delivered, so it arrives in a later frame.
    // The callback captures this, so the store must outlive its queued answers.
    bridge_.Send(native_callback::PayOver, JsonDump(paid), delay,
                 [this, finished = JsonDump(finished)] { bridge_.Send(native_callback::OrderFinish, finished); });
}

}  // namespace engine
