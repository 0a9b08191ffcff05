#include "game/platform/SocialSdkInitializer.h"

#include "engine/core/Application.h"
#include "game/core/GameLog.h"
#include "game/platform/NativeSdkBridge.h"

namespace game {

void SocialSdkInitializer::Awake() {
    if (ExistingInstance()) return;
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

void SocialSdkInitializer::ActivateApp() {
    NativeSdkBridge::Call("ActivateApp");
    NativeSdkBridge::Call("SetAdvertiserTracking", {engine::Value(1)});
}

}  // namespace game
