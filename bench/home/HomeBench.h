// HomeBench: an application with the main window open on the home tab, for the home benchmarks.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UISystem.h"
#include "game/core/Singleton.h"
#include "game/data/LocalStore.h"
#include "game/ui/GameWindows.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/views/home/HomeViews.h"
#include "game/views/home/MainHomePage.h"
#include "game/views/home/MainWindowView.h"

namespace homebench {

// Installs the fake managers of one benchmark and puts the slots back to empty, last first,
// when the benchmark ends (so the next benchmark starts from the game's own stand-ins).
class Installs {
public:
    Installs() = default;
    Installs(const Installs&) = delete;
    Installs& operator=(const Installs&) = delete;
    ~Installs() {
        for (auto it = resets_.rbegin(); it != resets_.rend(); ++it) (*it)();
    }
    template <class Slot, class Fake, class... A>
    void Add(A&&... args) {
        Slot::Install(std::make_unique<Fake>(std::forward<A>(args)...));
        resets_.push_back([] { Slot::Install(nullptr); });
    }

private:
    std::vector<std::function<void()>> resets_;
};

// An application with the main window open on the home tab.
class HomeBench {
public:
    explicit HomeBench(const char* folder) : data_(std::filesystem::temp_directory_path() / folder) {
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        // The managers an earlier benchmark of the process made belong to its application (the
        // window manager, for one, is stepped by that application's update dispatcher).
        game::ResetSingletonsForTests();
        app_ = std::make_unique<engine::Application>();
        game::LocalStore::Init(engine::DataFolder(data_));
        game::RegisterGameWindows();
        game::RegisterHomeViews();
        engine::UISystem::Instance()->Templates().SetFolder(std::filesystem::path(TRAYFALL_SOURCE_DIR) / "assets/ui");
        game::UIRoot::Create();
        Step();
    }
    ~HomeBench() {
        game::UIMgr::GetInstance().CloseAllImmediatelyAndDestroy();
        game::LocalStore::Close();
        app_.reset();
        std::filesystem::remove_all(data_);
    }
    void Step() { app_->Step(1.0f / 60); }
    game::MainHomePage* OpenHome() {
        if (!game::UIMgr::GetInstance().OpenImmediately(game::UIId::Main, {})) return nullptr;
        Step();
        auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(game::UIId::Main);
        return main ? dynamic_cast<game::MainHomePage*>(main->GetPage(game::MainView::HomeTab)) : nullptr;
    }

private:
    std::filesystem::path data_;
    std::unique_ptr<engine::Application> app_;
};

}  // namespace homebench
