// HomeWindowFixture: the whole game in a real window (Xvfb, skipped without it), booted home as a
// player past level 1 boots it. The suite starts one private X server with software GL and a
// silent audio driver; each test gets a fresh data folder with the stored level, the window, and
// the boot run until the main window stands idle. Pictures go to the build folder's screenshots.
// A test fails when a window it opened drew a picture that is missing.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Image2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/data/GameFlow.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainWindowView.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/SdlMouse.h"
#include "tests/e2e/XvfbDisplay.h"
#include "tests/testkit/TempDir.h"

namespace e2e {

class HomeWindowFixture : public ::testing::Test {
protected:
    // The level the player has reached; a derived fixture's constructor may set another.
    int storedLevel = 6;
    // The UTC time the game boots at; none: the manual clock's own start.
    std::optional<engine::DateTime> bootUtc;

    static void SetUpTestSuite() {
        display_ = std::make_unique<XvfbDisplay>();
        if (!display_->Available()) return;
        setenv("DISPLAY", display_->Display().c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    static void TearDownTestSuite() { display_.reset(); }

    // A derived SetUp calls this first and returns when the test was skipped or failed.
    void SetUp() override {
        if (!display_->Available()) GTEST_SKIP() << display_->Reason();
        HeadlessGame::StoreLevel(data.Path(), storedLevel);
        game = std::make_unique<HeadlessGame>(data.Path());
        if (bootUtc) game->App().Clock().SetUtcNow(*bootUtc);
        engine::SdlWindow::Options options;
        options.vsync = false;
        options.fitDisplay = false;
        std::string error;
        window = engine::SdlWindow::Open(game->App().App(), options, error);
        ASSERT_NE(window, nullptr) << error;
        engine::Input::Instance();
        engine::UISystem::Instance();
        engine::RenderSystem::Get();
        ASSERT_TRUE(game->Boot(false));
        ASSERT_EQ(game::GameFlow::CurrentState(), game::GameState::Main);
        // The main window has opened and its home tab's popup queue has ended.
        ASSERT_TRUE(Wait([&] { return game->HomeReady(); }, 5));
        WatchForMissingPictures();
    }
    void TearDown() override {
        if (watching_) {
            engine::Log::SetSink(std::move(previousSink_));
            watching_ = false;
            std::lock_guard lock(missingMutex_);
            EXPECT_TRUE(missingPictures_.empty()) << missingPictures_.size() << " picture(s) missing, the first: "
                                                  << missingPictures_.front();
        }
        game.reset();
    }
    bool Ready() const { return !IsSkipped() && !HasFatalFailure(); }

    game::MainWindowView* Main() { return game::UIMgr::GetInstance().GetView<game::MainWindowView>(game::UIId::Main); }
    bool Wait(const std::function<bool()>& done, double seconds = 3) { return game->StepUntil(done, seconds); }

    // A click at a screen point (pixels from the bottom-left), then a few frames for what it started.
    void ClickAt(engine::Vector2 at) {
        ClickWindowAt(*window, [this](int frames) { game->App().Step(frames); }, at);
        game->App().Step(3);
    }

    // Brings a home tab entry into view in its column, as the player's drag along the column does
    // where more entries show than the columns hold.
    void ShowEntry(const engine::Component* entry) {
        ASSERT_TRUE(HeadlessGame::ScrollEntryIntoView(entry)) << "not an entry of the home tab";
        game->App().Step(2);
    }

    // A node of an open window by its path below the window's root; null when there is none.
    static engine::GameObject* WindowNode(game::UIId id, const std::string& path) {
        game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(id);
        game::UIViewBase* view = ctrl ? ctrl->GetView() : nullptr;
        engine::Transform* node = view ? view->transform()->Find(path) : nullptr;
        return node ? node->gameObject() : nullptr;
    }
    // Where a node stands on screen (pixels from the bottom-left); a missing node fails the test.
    static engine::Rect ScreenRect(engine::GameObject* node) {
        EXPECT_NE(node, nullptr);
        return node ? engine::RectTransform::Of(node->transform())->ScreenRect() : engine::Rect{};
    }
    static engine::Rect ScreenRect(game::UIId id, const std::string& path) {
        engine::GameObject* node = WindowNode(id, path);
        EXPECT_NE(node, nullptr) << path;
        return node ? engine::RectTransform::Of(node->transform())->ScreenRect() : engine::Rect{};
    }

    // One frame, then the window's pixels, kept as screenshots/<name>.png in the build folder.
    engine::Image2D Shot(const std::string& name) {
        game->App().Step();
        engine::Image2D shot = engine::ScreenCapture::CaptureScreenshotAsImage();
        const std::filesystem::path folder = std::filesystem::path(TRAYFALL_BUILT_ASSETS_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(shot.WritePng(folder / (name + ".png")));
        return shot;
    }

    // Every window a test opens draws every picture it names: a warning of a sprite without a
    // picture or a size fails the test (the log still goes where it went). The entity icons'
    // sizes are not the windows' concern.
    void WatchForMissingPictures() {
        watching_ = true;
        previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning &&
                (text.find("has no picture") != std::string_view::npos ||
                 (text.find("unknown sprite") != std::string_view::npos && text.find("unknown sprite 'family_") == std::string_view::npos))) {
                std::lock_guard lock(missingMutex_);
                missingPictures_.emplace_back(text);
            }
            if (previousSink_) {
                previousSink_(level, text);
            } else {
                const char* tag = level == engine::LogLevel::Error ? "error" : level == engine::LogLevel::Warning ? "warning" : "info";
                std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
            }
        });
    }

    static inline std::unique_ptr<XvfbDisplay> display_;
    engine::Log::Sink previousSink_;
    bool watching_ = false;
    std::mutex missingMutex_;
    std::vector<std::string> missingPictures_;
    testkit::TempDir data;
    std::unique_ptr<HeadlessGame> game;
    engine::SdlWindow* window = nullptr;
};

}  // namespace e2e
