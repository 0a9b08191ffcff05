// GameLauncher: the boot component. When it starts it opens the local store, hands the commodity
// list to the purchase layer and loads the online-configuration defaults; then its boot task runs
// over several frames on the launcher itself (so a state change's stop of CoroutineHost leaves it
// alone) and ends with the first state change: level play at level 1, else the home state.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "game/core/ResourceMgr.h"

#include <memory>
#include <string_view>

namespace engine {
class DataFolder;
}

namespace game {

class GameLauncher : public engine::Behaviour {
public:
    // The longest wait for the ad-mediation service's ready report before the boot goes on.
    static constexpr float AdReadyWaitLimit = 5.0f;
    static constexpr float AdReadyMinimumWait = 2.0f;

    // Must outlive the launcher.
    const engine::DataFolder* Data = nullptr;
    // The wait for the ad service runs only where a phone would (never on the Linux game).
    bool WaitForAds = false;
    bool BootDone() const { return done_; }

    // The attribution events of the boot: "1_star_game_act" at every boot, and once per install
    // the 2nd, 7th, 14th and 30th day events when today is that many days after the install day.
    static void TrackRetention();
    // On the global host: once the ad service is up, the interstitial and then the rewarded video,
    // 5 s apart.
    static engine::Coroutine PreloadAds();
    // The home renovation's tables and the player's progress through them, once per run, before
    // the first state change; each load logs "GameLauncher: <manager> loaded".
    static void LoadSceneBuildData();
    // Waits until the first screen is out from under the loading cover (at most 10 s).
    static engine::Coroutine WaitForFirstScreen();
    // On the global host: when the local store had to restore its last good copy or start over,
    // a notice says so once the first state change has ended (at most 10 s after the boot).
    static engine::Coroutine StoreRecoveryNotice();
    // On the global host: while the player has not accepted the privacy policy, the consent
    // window opens over the first state once its change has ended (at most 10 s after the boot);
    // accepting is what lets the ad-mediation service start.
    static engine::Coroutine AskConsent();
    static constexpr std::string_view SaveRestoredNotice = "SaveRestoredNotice";
    static constexpr std::string_view SaveLostNotice = "SaveLostNotice";

    void Start() override;
    void OnDestroy() override;

private:
    engine::Coroutine BootTask();
    engine::Coroutine WaitAdsTask();

    std::unique_ptr<ResourceMgrTicker> ticker_;
    bool done_ = false;
};

}  // namespace game
