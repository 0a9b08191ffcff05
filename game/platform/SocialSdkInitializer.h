// SocialSdkInitializer: starts the social-network service, then reports the app's activation and
// enables advertiser tracking ("ActivateApp", "SetAdvertiserTracking" on the native bridge). A
// scene component of the first scene that survives scene loads; a later one changes nothing.
#pragma once

#include "game/core/SceneSingleton.h"

namespace game {

class SocialSdkInitializer : public SceneSingleton<SocialSdkInitializer> {
public:
    static SocialSdkInitializer* Instance() { return GetInstance(); }

    void Awake() override;

    // Whether the social service has finished its initialisation in this run.
    static bool IsServiceInitialized() { return serviceInitialized_; }
    // Puts the service back to "not initialised" (a fresh run in tests).
    static void ResetService() { serviceInitialized_ = false; }

private:
    static void ActivateApp();

    static inline bool serviceInitialized_ = false;
};

}  // namespace game
