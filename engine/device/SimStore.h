// The app store stand-in. A purchase is answered after Store.DelaySeconds of unscaled time by
// the outcome the settings name:
//   success: OnPayOver {"productId","orderId","purchaseToken","price","priceMicros","currency"},
//            then in the next frame OnOrderFinish {"productId","orderId"};
//   fail:    OnPayError {"productId","error"} (also, in the next frame, for an unknown product);
//   cancel:  OnPayCancel with the product id.
// Order ids ("SIM.0001", "SIM.0002", ...) go on from run to run: the last number given is kept in
// the data folder's store_orders.txt, as a real store never hands out an order id twice.
#pragma once

#include <string>
#include <vector>

#include "engine/device/DeviceSettings.h"

namespace engine {

class DataFolder;
class NativeBridge;

class SimStore {
public:
    static constexpr const char* OrderCounterFile = "store_orders.txt";

    // Without a folder the numbers start again in every run.
    SimStore(const StoreSettings& settings, NativeBridge& bridge, const DataFolder* folder = nullptr)
        : settings_(settings), bridge_(bridge), folder_(folder) {}

    // `ids`: a JSON array of ids or a comma-separated list. Ids the settings do not list are
    // sold at the default price.
    void InitProductIds(const std::string& ids);
    void Buy(const std::string& productId);
    // "" for an unknown product.
    std::string PriceOf(const std::string& productId) const;

private:
    const ProductSettings* Find(const std::string& productId) const;
    // The next order number, kept in the folder before it is handed out.
    int NextOrder();

    const StoreSettings& settings_;
    NativeBridge& bridge_;
    const DataFolder* folder_;
    std::vector<ProductSettings> initialized_;
    int orders_ = -1;  // -1: not read from the folder yet
};

}  // namespace engine
