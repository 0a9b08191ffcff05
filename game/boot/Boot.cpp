#include "game/boot/Boot.h"

#include <memory>
#include <string>

#include "engine/assets/AssetManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/storage/DataFolder.h"
#include "game/boot/BootFlowHost.h"
#include "game/boot/GameLauncher.h"
#include "game/data/GameFlow.h"
#include "game/data/GameFlowHost.h"
#include "game/platform/NativeSdkBridge.h"
#include "game/ui/GameWindows.h"
#include "game/ui/UIRoot.h"
#include "game/ui/UIServices.h"

namespace game {

namespace {

class FlowUIServices : public UIServices {
public:
    std::string CurrentStateName() override { return std::string(EnumName(GameFlow::CurrentState())); }
};

}  // namespace

GameLauncher* Boot(engine::Application& app, const engine::DataFolder& data, bool headless) {
    if (!engine::AssetManager::Instance())
        app.AddSystem<engine::AssetManager>(app.MainThread(), engine::AssetManager::DefaultRoot());
    if (!engine::Device::Instance()) app.AddSystem<engine::Device>(data.Root());
    GameFlowHost::Install(std::make_unique<BootFlowHost>());
    UIServices::Install(std::make_unique<FlowUIServices>());

    // The states' own content (home screen, board) is built by their managers on entry.
    app.Scenes().RegisterScene("Main", [](engine::Scene&) {});
    app.Scenes().RegisterScene("Game", [](engine::Scene&) {});
    app.Scenes().RegisterScene("Launch", [](engine::Scene&) {});
    app.Scenes().LoadScene("Launch");

    RegisterGameWindows();  // every window id gets its controller before the window manager is first used
    if (!UIRoot::Create()) engine::Log::Warning("Boot: no UI root; the game runs without windows");

    engine::GameObject* go = engine::GameObject::Create("GameLauncher");
    app.Scenes().DontDestroyOnLoad(go);
    auto* launcher = go->AddComponent<GameLauncher>();
    launcher->Data = &data;
    launcher->WaitForAds = !headless && NativeSdkBridge::IsOnPhone();
    return launcher;
}

}  // namespace game
