/*
 * Passes native callbacks to handlers by name: Awake registers a listener on the device bridge,
 * and Receive looks the name up at each call, so handlers can be set before or after Awake.
 */
#include "game/platform/AdListener.h"

#include "engine/device/Device.h"
#include "game/core/GameLog.h"

namespace game {

void AdListener::Awake() {
    if (ExistingInstance()) return;  // a later one answers nothing
    engine::Device* device = engine::Device::Instance();
    if (!device) return;
    // The bridge may call after this component is destroyed; a captured raw pointer would then
    // dangle.
    engine::WeakRef<AdListener> self(this);
    device->Bridge().SetListener([self](const std::string& method, const std::string& payload) {
        if (AdListener* listener = self.Get()) listener->Receive(method, payload);
        else GameLog::LogWarningFormat("AdListener: callback {0} dropped: the listener is gone", method);
    });
}

void AdListener::SetCallback(std::string method, Callback callback) {
    callbacks_.insert_or_assign(std::move(method), std::move(callback));
}

bool AdListener::HasCallback(std::string_view method) const { return callbacks_.find(method) != callbacks_.end(); }

void AdListener::Receive(const std::string& method, const std::string& payload) {
    auto it = callbacks_.find(method);
    // An empty handler counts for HasCallback but is dropped here, since calling it would throw.
    if (it == callbacks_.end() || !it->second) {
        GameLog::LogWarningFormat("AdListener: no handler for the callback {0}", method);
        return;
    }
    it->second(payload);
}

}  // namespace game
