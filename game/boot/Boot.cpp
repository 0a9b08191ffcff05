#include "game/boot/Boot.h"


#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/UISystem.h"
#include "game/backend/adapter/BackendViews.h"
#ifdef TRAYFALL_DEV
#include "game/devtools/DevWindows.h"
#include "game/devtools/OnlineLevelClient.h"
#endif
#include "game/boot/BootFlowHost.h"
#include "game/boot/ExternalMedia.h"
#include "game/boot/GameBackend.h"
#include "game/boot/GameLauncher.h"
#include "game/boot/GameMatchHost.h"
#include "game/boot/LaunchScreens.h"
#include "game/boot/NativeScreen.h"
#include "game/boot/ResourceRegistry.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/PreloadList.h"
#include "game/core/ResRef.h"
#include "game/core/Singleton.h"
#include "game/data/ExternalConfigLoader.h"
#include "game/data/GameFlow.h"
#include "game/data/GameFlowHost.h"
#include "game/data/LocalStore.h"
#include "game/data/StoreWriteSchedule.h"
#include "game/events/competitive/CupRace.h"
#include "game/events/competitive/FestvalDecorate.h"
#include "game/events/competitive/GraduateCycle.h"
#include "game/events/competitive/RaceLaneNodes.h"
#include "game/events/competitive/RacingStageCards.h"
#include "game/events/competitive/SkyRaceNodes.h"
#include "game/events/windows/CupRaceViews.h"
#include "game/events/windows/EndlessTreasureSale.h"
#include "game/events/windows/EndlessTreasureWindowView.h"
#include "game/events/windows/GraduateViews.h"
#include "game/events/windows/LavaActivityWindowView.h"
#include "game/events/windows/LavaViews.h"
#include "game/events/windows/MainRankViews.h"
#include "game/events/windows/MissionPursuitViews.h"
#include "game/events/windows/ProgressEventViews.h"
#include "game/events/windows/RaceEntryViews.h"
#include "game/events/windows/RaceInfoViews.h"
#include "game/events/windows/RaceRankViews.h"
#include "game/events/windows/StarChestWindowView.h"
#include "game/events/windows/WinStreakWindows.h"
#include "game/match/MatchMgr.h"
#include "game/meta/CollectActivityMgr.h"
#include "game/meta/EndlessTreasureMgr.h"
#include "game/meta/FestivalGiftMgr.h"
#include "game/meta/LimitTimeActivities.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/meta/MissionStatusManager.h"
#include "game/meta/PickOneDealMgr.h"
#include "game/meta/PurchaseGrants.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/meta/TeamTreasureMgr.h"
#include "game/meta/WeekendGiftManager.h"
#include "game/platform/AdListener.h"
#include "game/platform/CommodityInfoMgr.h"
#include "game/platform/NativeSdkBridge.h"
#include "game/platform/PlatformAttributionTracker.h"
#include "game/platform/PlatformPlayTimeTracker.h"
#include "game/platform/PlatformSdk.h"
#include "game/platform/SocialSdkInitializer.h"
#include "game/services/SDKInterface.h"
#include "game/shop/GiftOfferViews.h"
#include "game/shop/OfferCards.h"
#include "game/shop/OfferWindowViews.h"
#include "game/shop/ShopViews.h"
#include "game/team/TeamPageViews.h"
#include "game/team/TeamViews.h"
#include "game/ui/GameWindows.h"
#include "game/ui/LanguageView.h"
#include "game/ui/PopupWindowViews.h"
#include "game/ui/RemoveAdsView.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/UIServices.h"
#include "game/ui/widgets/CommonPop.h"
#include "game/ui/widgets/LanguageNode.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/views/home/HomeViews.h"
#include "game/views/level/LevelViews.h"

namespace game {

namespace {

class FlowUIServices : public UIServices {
public:
    std::string CurrentStateName() override { return std::string(EnumName(GameFlow::CurrentState())); }
    bool IsGuideRunning() override { return MatchMgr::GetInstance().GuideRunning; }
    void RefreshBannerState() override { GameFlowHost::GetInstance().RefreshBannerState(); }
    // The level scene fits its camera, floor and walls to the new screen.
    void RelayoutAfterResize() override { MatchMgr::GetInstance().RelayoutAfterResize(); }
};

// The level scene's fixed objects, found by name by the match manager and the picker; the board
// poses and fits the camera on entry.
void BuildGameScene(engine::Scene&) {
    engine::GameObject* camera = engine::GameObject::Create("GameCamera");
    camera->SetTag(engine::Camera::MainCameraTag);
    camera->AddComponent<engine::Camera>()->SetBackgroundColor(GameSceneBackground);

    engine::GameObject* light = engine::GameObject::Create("Light");
    light->transform()->SetRotation(engine::Quaternion::Euler(50, -30, 0));
    light->AddComponent<engine::Light>()->SetColor({1.0f, 0.97f, 0.92f, 1});

    engine::GameObject::Create("ParticleRoot");
}

// The launch screens' scenes: each a template with its screen component on it.
template <class Screen>
void RegisterLaunchScene(engine::Application& app, std::string_view scene, const char* templateName,
                         const char* picturePath, engine::RectTransform* Screen::*picture) {
    app.Scenes().RegisterScene(std::string(scene), [templateName, picturePath, picture](engine::Scene&) {
        engine::TemplateLibrary* templates = engine::TemplateLibrary::Current();
        engine::GameObject* root = templates ? templates->Instantiate(templateName) : nullptr;
        if (!root) root = engine::GameObject::Create(templateName);  // the screen still leads on
        Screen* screen = root->AddComponent<Screen>();
        engine::Transform* node = root->transform()->Find(picturePath);
        screen->*picture = node ? engine::RectTransform::Of(node) : nullptr;
    });
}

void RegisterLaunchScenes(engine::Application& app) {
    RegisterLaunchScene<LaunchScreenAdapter>(app, BuildScenes[0], "UI_LAUNCH_SCREEN", "bg_normal",
                                             &LaunchScreenAdapter::mBg_Normal);
    RegisterLaunchScene<LoadingScreen>(app, BuildScenes[1], "UI_LOADING_SCREEN", "loading", &LoadingScreen::Loading);
}

// The platform's real services, unless a caller (a test) installed its own before the boot.
void InstallPlatformServices() {
    if (!ServiceSlot<SDKInterface>::IsInstalled()) {
        PlatformSdk& sdk = PlatformSdk::InstallInstance();
        sdk.RegisterCallbacks(*AdListener::Instance());
        sdk.InitVibrationSupport();
    }
    if (!ServiceSlot<ScreenNative>::IsInstalled()) ScreenNative::Install(std::make_unique<NativeScreen>());
    if (!ServiceSlot<AttributionEventTracker>::IsInstalled()) PlatformAttributionTracker::InstallInstance();
    if (!ServiceSlot<PlayTimeTracker>::IsInstalled()) PlatformPlayTimeTracker::InstallInstance();
}

// A fresh manager in the slot, unless a caller (a test) installed its own; true when the boot did.
template <class Manager, class Made = Manager>
bool InstallManager() {
    if (ServiceSlot<Manager>::IsInstalled()) return false;
    Manager::Install(std::make_unique<Made>());
    return true;
}

bool collectInstalled = false;
bool missionInstalled = false;
bool seasonInstalled = false;
bool cupRaceInstalled = false;
bool graduateInstalled = false;

// The group races' real managers (their headers are the callers' interfaces), unless a test
// installed its own; true when the boot did.
template <class Manager>
bool InstallRace() {
    if (ServiceSlot<Manager>::IsInstalled()) return false;
    Manager::Install(Manager::Create());
    return true;
}

bool racingInstalled = false;
bool skyRaceInstalled = false;
bool spaceMissionInstalled = false;
bool raceBannersInstalled = false;

bool teamBattleInstalled = false;
bool teamTreasureInstalled = false;

// The races and the team events (the same kind of face: their real managers in the features).
void InstallRaceManagers() {
    racingInstalled = InstallRace<RacingMgr>();
    skyRaceInstalled = InstallRace<SkyRaceMgr>();
    spaceMissionInstalled = InstallRace<SpaceMissionMgr>();
    raceBannersInstalled = InstallRace<LimitTimeActivities>();  // the level start's race banners
    teamBattleInstalled = InstallRace<TeamBattleMgr>();
    teamTreasureInstalled = InstallRace<TeamTreasureMgr>();
}

void RemoveRaceManagers() {
    if (racingInstalled) RacingMgr::Install(nullptr);
    if (skyRaceInstalled) SkyRaceMgr::Install(nullptr);
    if (spaceMissionInstalled) SpaceMissionMgr::Install(nullptr);
    if (raceBannersInstalled) LimitTimeActivities::Install(nullptr);
    if (teamBattleInstalled) TeamBattleMgr::Install(nullptr);
    if (teamTreasureInstalled) TeamTreasureMgr::Install(nullptr);
    racingInstalled = skyRaceInstalled = spaceMissionInstalled = raceBannersInstalled = false;
    teamBattleInstalled = teamTreasureInstalled = false;
}

// A purchase whose seller was gone shows what it granted in Awards where windows are up (home or a
// level, not during a state change); elsewhere the counters show it.
void ShowLeftoverPurchase(const std::vector<PropConfig>& awards) {
    const GameState state = GameFlow::CurrentState();
    if (awards.empty() || GameFlow::IsSwitching() || (state != GameState::Main && state != GameState::Game) ||
        !UIRoot::GetInstance()) {
        engine::Log::Info(FormatComposite("Boot: a leftover purchase was granted without a window (state {0})",
                                          EnumName(state)));
        return;
    }
    UIMgr::GetInstance().Open(UIId::Awards,
                              {engine::Value::Payload(std::make_shared<const std::vector<PropConfig>>(awards))});
}

void InstallProgressManagers() {
    collectInstalled = InstallManager<CollectActivityMgr>();
    missionInstalled = InstallManager<MissionPursuitMgr>();
    seasonInstalled = InstallManager<SeasonPassMgr>();
    SeasonPassMgr::InstallPurchaseStep();
    // The season pass introduction's example stage reads where the season stands, as its window does.
    PassIntroView::SetStageSource([] { return SeasonPassMgr::GetInstance().StageProgressTexts(); });
    if (!ServiceSlot<CupRaceMgr>::IsInstalled()) {
        CupRaceMgr::Install(std::make_unique<CupRace>());
        cupRaceInstalled = true;
    }
    graduateInstalled = InstallManager<GraduateMgr, GraduateCycle>();
}

bool endlessInstalled = false;
bool festivalInstalled = false;
bool pickOneInstalled = false;

// The endless treasure, the festival gift and the pick-one sale; the festival decoration of every
// window follows the festival gift's state.
void InstallOfferEventManagers() {
    endlessInstalled = InstallManager<EndlessTreasureMgr>();
    festivalInstalled = InstallManager<FestivalGiftMgr>();
    pickOneInstalled = InstallManager<PickOneDealMgr>();
    GameUtil::SetFestivalDecorationInit(FestvalDecorate::InitOn);
    WeekendGiftManager::SetFestivalGiftOnSale([] { return FestivalGiftMgr::GetInstance().IsGiftOnSale(); });
}

void RemoveOfferEventManagers() {
    GameUtil::SetFestivalDecorationInit({});
    WeekendGiftManager::SetFestivalGiftOnSale(nullptr);
    if (endlessInstalled) EndlessTreasureMgr::Install(nullptr);
    if (festivalInstalled) FestivalGiftMgr::Install(nullptr);
    if (pickOneInstalled) PickOneDealMgr::Install(nullptr);
    endlessInstalled = festivalInstalled = pickOneInstalled = false;
}

}  // namespace

GameLauncher* Boot(engine::Application& app, const engine::DataFolder& data, bool headless,
                   std::string_view backendUrl) {
    if (!engine::AssetManager::Instance())
        app.AddSystem<engine::AssetManager>(app.MainThread(), engine::AssetManager::DefaultRoot());
    if (!engine::Device::Instance()) app.AddSystem<engine::Device>(data.Root());
    // Made here rather than by the first level's walls, so no level start pays for it.
    if (!app.GetSystem<engine::PhysicsWorld>()) app.AddSystem<engine::PhysicsWorld>();
    if (!app.GetSystem<StoreWriteSchedule>()) app.AddSystem<StoreWriteSchedule>();
    InstallPlatformServices();
    InstallGameBackend(data, backendUrl);
    InstallProgressManagers();
    InstallOfferEventManagers();
    InstallRaceManagers();
    GameFlowHost::Install(std::make_unique<BootFlowHost>());
    MatchHost::Install(std::make_unique<GameMatchHost>());
    UIServices::Install(std::make_unique<FlowUIServices>());

    // The states' own content (home screen, board) is built by their managers on entry.
    app.Scenes().RegisterScene("Main", [](engine::Scene&) {});
    app.Scenes().RegisterScene("Game", BuildGameScene);
    RegisterLaunchScenes(app);

    // The build copies the window templates beside the built content, so both come from one folder.
    if (engine::UISystem* ui = engine::UISystem::Instance())
        ui->Templates().SetFolder(engine::AssetManager::Instance()->Root() / "ui");

    RegisterGameWindows();  // every window id gets its controller before the window manager is first used
#ifdef TRAYFALL_DEV
    RegisterDevWindows();  // a release build has no developer window
    OnlineLevelClient::Install();  // nor a level server
#endif
    RegisterLevelViews();
    RegisterHomeViews();
    RegisterOfferWindowViews();  // the offer windows replace their stand-in views
    InstallOfferCards();         // the offer strips' cards
    RegisterGiftOfferViews();  // and the level gift and festival offer windows theirs
    RegisterMainRankViews();  // the rank tab replaces its stand-in page
    RegisterMissionPursuitViews();  // the mission pursuit windows replace their stand-in views
    RegisterRacingStageCards();  // the racing window's stage cards
    RegisterEndlessTreasureViews();
    RegisterProgressEventViews();  // the collect activity's windows replace their stand-ins
    RegisterCupRaceViews();
    RegisterWinStreakViews();  // the ladder window and its rules page
    RegisterRaceLaneNodes();  // the lanes of the racing and space mission standings
    RegisterRaceEntryViews();  // the race entry and rules windows replace their stand-in views
    RegisterRaceInfoViews();
    RegisterLavaViews();  // the lava run's windows and parts
    RegisterLavaActivityViews();  // the lava map replaces its stand-in view
    RegisterRaceRankViews();  // the race standings and the racing popups
    RegisterGraduateViews();
    RegisterStarChestView();
    RegisterBackendViews();
    RegisterTeamViews();
    RegisterSkyRaceNodes();  // the sky race standings' rows and podium cells
    RegisterTeamPageViews();  // the team tab replaces its stand-in page
    RegisterShopViews();      // the shop window and the shop tab replace their stand-ins
    UIRoot::SetPopMaker([](engine::Transform* parent) -> PopWidget* {
        return WidgetFactory::Make<CommonPop>(PrefabName::UI_COMMON_POP, parent);
    });
    LanguageView::SetRowMaker([](engine::Transform* parent) -> LanguageRow* {
        return WidgetFactory::Make<LanguageNode>(PrefabName::UI_LANGUAGE_NODE, parent);
    });
    // The texts manager answers TextLookup once it exists: made now, the UI root's own texts (its
    // notices, the loading and waiting lines) are translated even before a window has looked one up.
    LocalizationMgr::GetInstance();
    if (!UIRoot::Create()) engine::Log::Warning("Boot: no UI root; the game runs without windows");

    // The launcher waits, inactive, for the scene the launch screens lead to.
    engine::GameObject* go = engine::GameObject::Create("GameLauncher");
    go->SetActive(false);
    app.Scenes().DontDestroyOnLoad(go);
    if (!ResRef::GetInstance()) SetUpResourceRegistry(*go, engine::AssetManager::Instance()->Root());
    ExternalConfigLoader::SetMediaHandler(ApplyExternalMedia);  // used only where the launcher runs the loader
    GameUtil::SetShakeHandler([] { SDKInterface::GetInstance().Shake(); });
    GameUtil::SetNoticeHandler([](std::string_view key, bool localize) {
        if (UIRoot* root = UIRoot::GetInstance()) root->ShowNotice(key, localize);
    });
    RemoveAdsView::PriceTextSource = [](PayProduct product) {
        return CommodityInfoMgr::GetInstance().GetPriceText(product);
    };
    PlatformSdk::SetNoticeHandler([](std::string_view key) {
        if (UIRoot* root = UIRoot::GetInstance()) root->ShowNotice(key, true);
    });
    // The home state loads the current scene's template with its own assets.
    PreloadList::SetCurrentSceneSource([] { return MissionStatusManager::GetInstance().CurSceneName(); });
    MissionStatusManager::SetPrizeWindowOpener([](std::shared_ptr<const std::vector<PropConfig>> rewards) {
        UIMgr::GetInstance().Open(UIId::Awards, {engine::Value::Payload(std::move(rewards))});
    });
    PurchaseGrants::InstallListener(ShowLeftoverPurchase);
    EndlessTreasureSale::InstallListener(ShowLeftoverPurchase);
    // "order_finish" reports the win streaks of the mode the match manager plays.
    PlatformSdk::SetLevelModeSource([] {
        return MatchMgr::HasInstance() ? MatchMgr::GetInstance().GetLevelMode() : LevelMode::Normal;
    });
    // From the first scene on: the social service and, with it, the install-attribution fetch.
    SocialSdkInitializer::Instance();
    auto* launcher = go->AddComponent<GameLauncher>();
    launcher->Data = &data;
    launcher->WaitForAds = !headless && NativeSdkBridge::IsOnPhone();
    engine::WeakRef<engine::GameObject> launcherObject = go;
    app.Scenes().RegisterScene("Launch", [launcherObject](engine::Scene&) {
        if (engine::GameObject* launcherGo = launcherObject.Get()) launcherGo->SetActive(true);
    });
    app.Scenes().LoadScene(std::string(BuildScenes[0]));
    return launcher;
}

void Shutdown() {
    if (GameFlow::CurrentState() == GameState::Game) GameFlowHost::GetInstance().ExitGameScene();
    StopGameBackend();
    MissionPursuitMgr::GetInstance().Tick();  // a change not yet saved by the ticker reaches the store
    LocalStore::Close();
    // The services and singletons that tick leave the update dispatcher when destroyed: they go
    // while the application still exists rather than at process exit.
    SDKInterface::Install(nullptr);
    ScreenNative::Install(nullptr);
    AttributionEventTracker::Install(nullptr);
    PlayTimeTracker::Install(nullptr);
    if (collectInstalled) CollectActivityMgr::Install(nullptr);
    if (missionInstalled) MissionPursuitMgr::Install(nullptr);
    if (seasonInstalled) SeasonPassMgr::Install(nullptr);
    if (cupRaceInstalled) CupRaceMgr::Install(nullptr);
    cupRaceInstalled = false;
    if (graduateInstalled) GraduateMgr::Install(nullptr);
    graduateInstalled = false;
    collectInstalled = missionInstalled = seasonInstalled = false;
    RemoveOfferEventManagers();
    RemoveRaceManagers();
    DestroySingletons();
    UIRoot::SetPopMaker(nullptr);
    LanguageView::SetRowMaker(nullptr);
    GameUtil::SetNoticeHandler(nullptr);
    GameUtil::SetLifePrivilegeCheck(nullptr);
    PlatformSdk::SetNoticeHandler(nullptr);
    PlatformSdk::SetLevelModeSource(nullptr);
    MissionStatusManager::SetPrizeWindowOpener(nullptr);
    PurchaseGrants::InstallListener(nullptr);
    EndlessTreasureSale::RemoveListener();
    RemoveAdsView::PriceTextSource = nullptr;
    ExternalConfigLoader::SetMediaHandler(nullptr);
}

}  // namespace game
