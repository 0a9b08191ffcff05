#include "engine/device/SocialLogin.h"

#include "engine/core/Log.h"
#include "engine/device/NativeBridge.h"

namespace engine {

void SocialLogin::Login() {
    Json payload = Json::object();
    payload["success"] = settings_.Succeed;
    if (settings_.Succeed) {
        payload["userId"] = settings_.UserId;
        payload["name"] = settings_.Name;
        payload["token"] = "sim-token-" + settings_.UserId;
    } else {
        payload["error"] = settings_.FailReason;
    }
    Log::Info(std::string("social login: ") + (settings_.Succeed ? "logs in as " + settings_.UserId : "fails"));
    const bool succeeds = settings_.Succeed;
    // Logged in as the answer arrives, so the game reads the new state while it handles it.
    bridge_.Send(native_callback::FbLogin, JsonDump(payload), settings_.DelaySeconds, {},
                 [this, succeeds] { loggedIn_ = succeeds; });
}

void SocialLogin::Logout() {
    if (loggedIn_) Log::Info("social login: logs out");
    loggedIn_ = false;
}

}  // namespace engine
