// The app store stand-in. A purchase is answered after Store.DelaySeconds of unscaled time by
// the outcome the settings name:
//   success: OnPayOver {"productId","orderId","purchaseToken","price","priceMicros","currency"},
//            then in the next frame OnOrderFinish {"productId","orderId"};
//   fail:    OnPayError {"productId","error"} (also, in the next frame, for an unknown product);
//   cancel:  OnPayCancel with the product id.
#pragma once

#include <string>
#include <vector>

#include "engine/device/DeviceSettings.h"

namespace engine {

class NativeBridge;

class SimStore {
public:
    SimStore(const StoreSettings& settings, NativeBridge& bridge) : settings_(settings), bridge_(bridge) {}

    // `ids`: a JSON array of ids or a comma-separated list. Ids the settings do not list are
    // sold at the default price.
    void InitProductIds(const std::string& ids);
    void Buy(const std::string& productId);
    // "" for an unknown product.
    std::string PriceOf(const std::string& productId) const;

private:
    const ProductSettings* Find(const std::string& productId) const;

    const StoreSettings& settings_;
    NativeBridge& bridge_;
    std::vector<ProductSettings> initialized_;
    int orders_ = 0;
};

}  // namespace engine
