#include "game/boot/GameLauncher.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "game/boot/LaunchScreens.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/FpsCounter.h"
#include "game/core/GameLog.h"
#include "game/core/ResourceMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/UpdateDispatcher.h"
#include "game/data/AdPolicy.h"
#include "game/data/DailyResetManager.h"
#include "game/data/ExternalConfigLoader.h"
#include "game/data/GameFlow.h"
#include "game/data/GameFlowHost.h"
#include "game/data/LifeManager.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/events/competitive/ActivityTickMgr.h"
#include "game/events/windows/EndlessTreasureSale.h"
#include "game/level/EntityCatalog.h"
#include "game/meta/CupRaceMgr.h"
#include "game/meta/GraduateMgr.h"
#include "game/meta/MissionStatusManager.h"
#include "game/meta/PurchaseGrants.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/platform/AdManager.h"
#include "game/platform/CommodityInfoMgr.h"
#include "game/platform/NativeSdkBridge.h"
#include "game/platform/PlatformSdk.h"
#include "game/scenebuild/core/MissionDataManager.h"
#include "game/scenebuild/core/SceneDataManager.h"
#include "game/scenebuild/core/SceneStatusManager.h"
#include "game/scenebuild/core/SceneTextTable.h"
#include "game/scenebuild/core/TalkDataManager.h"
#include "game/scenebuild/scene/SceneBuildViews.h"
#include "game/scenebuild/scene/ScenePosOrderManager.h"
#include "game/services/AttributionEventTracker.h"
#include "game/services/BackendSession.h"
#include "game/services/PlayTimeTracker.h"
#include "game/services/SDKInterface.h"
#include "game/shop/BannerGiftMgr.h"
#include "game/shop/PrivilegeRegistry.h"
#include "game/team/TeamMailPoller.h"
#include "game/ui/GameWindows.h"
#include "game/ui/ScreenMetrics.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"

namespace game {

namespace {

// How long a new player's boot waits for the login that may bring the progress back.
constexpr double kRestoreWaitSeconds = 3.0;

}  // namespace

void GameLauncher::Start() {
    if (Data) LocalStore::Init(*Data);
    NativeSdkBridge::InitProductIds(CommodityInfoMgr::GetInstance().GetAllStoreIds());
    RemoteConfigMgr::GetInstance().LoadDefaults();
    StartCoroutine(BootTask());
}

void GameLauncher::OnDestroy() {
    if (ticker_ && UpdateDispatcher::ExistingInstance()) UpdateDispatcher::Unregister(ticker_.get());
    ticker_.reset();
}

engine::Coroutine GameLauncher::WaitAdsTask() {
    // Bounded: off a phone the ready report may never come, and the boot must go on.
    float elapsed = 0;
    while (elapsed <= AdReadyWaitLimit) {
        AdManager* ads = AdManager::Instance();
        if (ads && ads->IsInitialized() && elapsed > AdReadyMinimumWait) break;
        elapsed += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
}

void GameLauncher::TrackRetention() {
    AttributionEventTracker& tracker = AttributionEventTracker::GetInstance();
    tracker.TrackRepeat("1_star_game_act");
    const engine::DateTime installDay = LocalStore::GetDateTime(PrefKey::AppInstallTime).Date();
    const int days = (engine::DateTime::Now().Date() - installDay).Days();
    switch (days) {
        case 1: tracker.TrackOnce("1_start_game_at2day_act"); break;
        case 6: tracker.TrackOnce("1_start_game_at7day_act"); break;
        case 13: tracker.TrackOnce("1_start_game_at14day_act"); break;
        case 29: tracker.TrackOnce("1_start_game_at30day_act"); break;
        default: break;
    }
}

engine::Coroutine GameLauncher::PreloadAds() {
    while (!AdManager::Instance() || !AdManager::Instance()->IsInitialized()) co_await engine::NextFrame();
    PlatformSdk::CreateBannerIfAllowed();
    co_await engine::WaitForSecondsRealtime(5.0f);
    PlatformSdk::LoadInterstitialIfAllowed();
    co_await engine::WaitForSecondsRealtime(5.0f);
    PlatformSdk::LoadRewardedIfAllowed();
}

void GameLauncher::LoadSceneBuildData() {
    // Each progress load reads the tables loaded before it: the mission progress the scene order,
    // the node levels the scenes' nodes.
    static constexpr std::pair<std::string_view, void (*)()> loads[] = {
        {"MissionDataManager", [] { MissionDataManager::GetInstance().Load(); }},
        {"MissionStatusManager", [] { MissionStatusManager::GetInstance().Load(); }},
        {"SceneDataManager", [] { SceneDataManager::GetInstance().Load(); }},
        {"ScenePosOrderManager", [] { ScenePosOrderManager::GetInstance().Load(); }},
        {"SceneSkeletons", [] { LoadSceneSkeletons(); }},
        {"SceneStatusManager", [] { SceneStatusManager::GetInstance().Load(); }},
        {"SceneTextTable", [] { SceneTextTable::GetInstance().Load(); }},
        {"TalkDataManager", [] { TalkDataManager::GetInstance().Load(); }},
    };
    for (const auto& [name, load] : loads) {
        load();
        GameLog::LogFormat("GameLauncher: {0} loaded", name);
    }
}

// Until the first screen has come out from under the loading cover; bounded, since a start whose
// level cannot load changes no state.
engine::Coroutine GameLauncher::WaitForFirstScreen() {
    float waited = 0;
    while ((GameFlow::CurrentState() == GameState::Init || GameFlow::IsSwitching()) && waited < 10.0f) {
        waited += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame();
    }
}

engine::Coroutine GameLauncher::StoreRecoveryNotice() {
    std::string_view key;
    switch (LocalStore::Recovery()) {
        case engine::PrefsRecovery::RestoredFromBackup: key = SaveRestoredNotice; break;
        case engine::PrefsRecovery::StartedOver: key = SaveLostNotice; break;
        case engine::PrefsRecovery::None: co_return;
    }
    co_await WaitForFirstScreen();
    if (UIRoot* root = UIRoot::GetInstance()) root->ShowNotice(key, true);
}

engine::Coroutine GameLauncher::AskConsent() {
    if (LocalStore::GetInt(PrefKey::AcceptPrivacyPolocy) == 1) co_return;
    co_await WaitForFirstScreen();
    // Level 1's first tutorial step holds its clock until the player's first tap, which the
    // window's backdrop keeps off the board.
    UIMgr::GetInstance().Open(UIId::PrivacyPolocy, {});
}

engine::Coroutine GameLauncher::BootTask() {
    FpsCounter::GetInstance();
    co_await engine::NextFrame();

    ticker_ = std::make_unique<ResourceMgrTicker>();
    UpdateDispatcher::Register(ticker_.get(), UpdateDispatcher::DefaultPriority);
    GameFlowHost::GetInstance().ShowLoading();
    GameFlow::BootTime = engine::Time::UnscaledTime();
    UnloadFirstBuildScene();  // the first launch screen has done its part
    SDKInterface::GetInstance().ApplyDevicePolicy();  // the ad tier, then the ad-mediation service starts
    if (WaitForAds) co_await WaitAdsTask();

    NativeSdkBridge::LoadAds();
    ScreenMetrics::Init();
    LocalStore::OnLaunch();
    PlayerData::Init();
    EndlessTreasureSale::ClaimPaidAtStart();  // a paid stage claims itself before leftovers are granted
    PurchaseGrants::GrantPaidAtStart();  // a purchase paid before the game stopped and not yet granted
    PlayTimeTracker::GetInstance().StartUpdate();
    LifeManager::GetInstance().StartUpdate();
    AdPolicy::GetInstance().StartUpdate();
    DailyResetManager::GetInstance().StartUpdate();
    AttributionEventTracker::GetInstance().StartUpdate();
    ActivityTickMgr::GetInstance().StartUpdate();
    TeamMailPoller::GetInstance().StartUpdate();
    PrivilegeRegistry::GetInstance().RegisterAll();
    BannerGiftMgr::GetInstance().Init();
    TrackRetention();

    if (ScreenMetrics::IsDesktop() && Data) {
        Pool<CoroutineRunner>::Get()->Run(ExternalConfigLoader::LoadAll(Data->Root()), true);
        while (ExternalConfigLoader::IsLoading()) co_await engine::NextFrame();
    }

    // After the overrides, which may replace the entity tables.
    EntityCatalog::PreloadAdjustData();
    LoadSceneBuildData();
    LoadUiSkeletons();

    BackendSession::GetInstance().Login(false);
    // A new player's store may be one that was lost: the login can bring the progress back from
    // the backend, and the first save must not replace it with a new player's record.
    if (LocalStore::GetInt(PrefKey::CurLevel) <= 1) co_await BackendSession::GetInstance().WaitForLogin(kRestoreWaitSeconds);
    BackendSession::GetInstance().SaveToBackend();
    // What the running events counted while offline reaches their groups.
    BackendSession& backend = BackendSession::GetInstance();
    if (GraduateMgr::GetInstance().IsActive())
        backend.SaveGroupData(GraduateMgr::GroupCategory, PlayerData::GetGraduateSaveFields());
    if (CupRaceMgr& cup = CupRaceMgr::GetInstance(); cup.IsActive() && cup.HasJoinedGroup())
        backend.SaveGroupData(CupRaceMgr::GroupCategory, PlayerData::GetCupSaveFields());
    if (SkyRaceMgr& sky = SkyRaceMgr::GetInstance(); sky.IsActive() && sky.HasJoinedGroup())
        backend.SaveGroupData(SkyRaceMgr::GroupIndex, PlayerData::GetSkyRaceSaveFields());
    if (SpaceMissionMgr& space = SpaceMissionMgr::GetInstance(); space.IsActive() && space.HasJoinedGroup())
        backend.SaveGroupData(SpaceMissionMgr::GroupIndex, PlayerData::GetSpaceMissionSaveFields());
    if (RacingMgr& racing = RacingMgr::GetInstance(); racing.IsActive() && racing.HasJoinedGroup())
        backend.SaveGroupData(RacingMgr::GroupIndex, PlayerData::GetRacingSaveFields());
    Pool<CoroutineRunner>::Get()->Run(PreloadAds(), true);
    BackendSession::GetInstance().RefreshUserTeamData(false);

    LocalStore::Save();
    const int level = LocalStore::GetInt(PrefKey::CurLevel);
    if (UIRoot* root = UIRoot::GetInstance()) root->RefreshSafeAreaBars();
    if (level > 1) GameFlow::ChangeState(GameState::Main, {});
    else Pool<CoroutineRunner>::Get()->Run(GameFlowHost::GetInstance().StartNormalLevel(), false);
    Pool<CoroutineRunner>::Get()->Run(StoreRecoveryNotice(), true);
    Pool<CoroutineRunner>::Get()->Run(AskConsent(), true);
    done_ = true;
}

}  // namespace game
