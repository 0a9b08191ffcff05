// SocialSdkInitializer: starts the social-network service, then reports the app's activation and
// enables advertiser tracking ("ActivateApp", "SetAdvertiserTracking" on the native bridge). A
// scene component of the first scene that survives scene loads; a later one changes nothing.
//
// It also starts the install-attribution fetch once per run (35 s after it is created) against the
// attribution service's address of the platform settings; an empty address leaves it off.
#pragma once

#include <memory>

#include "game/core/SceneSingleton.h"

namespace game {

class CampaignFetcher;

class SocialSdkInitializer : public SceneSingleton<SocialSdkInitializer> {
public:
    static SocialSdkInitializer* Instance() { return GetInstance(); }

    SocialSdkInitializer();
    ~SocialSdkInitializer() override;

    void Awake() override;

    // Whether the social service has finished its initialisation in this run.
    static bool IsServiceInitialized() { return serviceInitialized_; }
    // Puts the service back to "not initialised" (a fresh run in tests).
    static void ResetService() { serviceInitialized_ = false; }
    // The running install-attribution fetch; null when the address is empty.
    CampaignFetcher* Fetcher() const { return fetcher_.get(); }

private:
    static void ActivateApp();
    void StartAttribution();

    std::unique_ptr<CampaignFetcher> fetcher_;
    static inline bool serviceInitialized_ = false;
};

}  // namespace game
