// The social-login stand-in: a simulated account that, after Login.DelaySeconds, logs in
// (OnFbLogin {"success": true, "userId", "name", "token"}) or fails
// (OnFbLogin {"success": false, "error"}), as the settings say. An answer later than the game's
// wait (DelaySeconds above 15) plays a login that times out. Logout ends the login at once.
#pragma once

#include "engine/device/DeviceSettings.h"

namespace engine {

class NativeBridge;

class SocialLogin {
public:
    SocialLogin(const LoginSettings& settings, NativeBridge& bridge) : settings_(settings), bridge_(bridge) {}

    void Login();
    void Logout();
    // A login succeeded in this run.
    bool LoggedIn() const { return loggedIn_; }

private:
    const LoginSettings& settings_;
    NativeBridge& bridge_;
    bool loggedIn_ = false;
};

}  // namespace engine
