/*
 * Brings up the social service and the install-attribution fetch from Awake. The initialised flag
 * is static and so outlasts the component: once it is set, a new component that gets past the
 * instance check reports activation at once instead of posting the initialisation again.
 */
#include "game/platform/SocialSdkInitializer.h"

#include "engine/core/Application.h"
#include "game/core/GameLog.h"
#include "game/platform/CampaignFetcher.h"
#include "game/platform/NativeSdkBridge.h"
#include "game/platform/PlatformSettings.h"

namespace game {

// Defined here, where CampaignFetcher is a complete type; the header only forward-declares it,
// which is not enough for the unique_ptr to delete it.
SocialSdkInitializer::SocialSdkInitializer() = default;
SocialSdkInitializer::~SocialSdkInitializer() = default;

void SocialSdkInitializer::Awake() {
    if (ExistingInstance()) return;
    StartAttribution();
    if (serviceInitialized_) {
        ActivateApp();
        return;
    }
    // The service finishes its initialisation asynchronously, at the next frame's start.
    if (engine::Application* app = engine::Application::Current()) {
        app->MainThread()->Post([] {
            serviceInitialized_ = true;
            GameLog::Log("SocialSdkInitializer: the social service is initialised");
            ActivateApp();
        });
    }
}

void SocialSdkInitializer::StartAttribution() {
    const std::string& endpoint = PlatformSettings::GetInstance().AttributionEndpoint();
    engine::Application* app = engine::Application::Current();
    if (endpoint.empty() || !app) {
        GameLog::Log("[FetchCampaign] off: no attribution service address");
        return;
    }
    // The component owns the fetcher because the coroutine started next is the fetcher's own and
    // uses it while it runs.
    fetcher_ = std::make_unique<CampaignFetcher>(app->MainThread(), endpoint);
    StartCoroutine(fetcher_->StartCampaignFetch());
}

void SocialSdkInitializer::ActivateApp() {
    NativeSdkBridge::Call("ActivateApp");
    NativeSdkBridge::Call("SetAdvertiserTracking", {engine::Value(1)});
}

}  // namespace game
