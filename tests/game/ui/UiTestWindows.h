// Small test windows for the window-system tests: one view class (with its bindings class, the
// pattern every window follows) that records the hooks the manager calls, one controller class
// used for many window ids, and a fixture with a UI root built from assets/ui. Every window
// template name maps to assets/ui/UI_TEST_WINDOW.json unless the test maps it elsewhere.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/UISystem.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameLog.h"
#include "game/core/Singleton.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/ui/ScreenMetrics.h"
#include "game/ui/ScreenNative.h"
#include "game/ui/UICtrl.h"
#include "game/ui/UICtrlRegistry.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/UIServices.h"
#include "game/ui/UIViewBase.h"
#include "game/ui/UIWidget.h"
#include "tests/testkit/TestApp.h"

namespace uitest {

// Holds the bindings and no behaviour. The getters pass the current root to their widget, which
// looks its path up from there, so OnInit has to set the root before a getter is of use.
class TestWindowViewRefs : public game::UIViewBase {
public:
    engine::Transform* GetRoot() const { return root_.Get(); }
    void SetRoot(engine::Transform* root) { root_ = root; }

    engine::RectTransform* GetMainRect() { return mainRect_.Get(GetRoot()); }
    engine::Button* GetCloseBtn() { return closeBtn_.Get(GetRoot()); }
    engine::RichText* GetTitleTmpu() { return titleTmpu_.Get(GetRoot()); }
    engine::GameObject* GetIconGo() { return iconGo_.Get(GetRoot()); }
    engine::Image* GetMissingImg() { return missingImg_.Get(GetRoot()); }

    void OnInit() override { SetRoot(transform()); }
    // Drops the root and the bindings together. A widget added below has to be added to this list
    // by hand.
    void OnDestroy() override {
        root_.Reset();
        game::ClearWidgets(mainRect_, closeBtn_, titleTmpu_, iconGo_, missingImg_);
    }

private:
    engine::WeakRef<engine::Transform> root_;
    game::UIWidget<engine::RectTransform> mainRect_{"main_rect"};
    game::UIWidget<engine::Button> closeBtn_{"main_rect/close_btn"};
    game::UIWidget<engine::RichText> titleTmpu_{"main_rect/title_tmpu"};
    game::UIWidget<engine::GameObject> iconGo_{"main_rect/icon_go"};
    game::UIWidget<engine::Image> missingImg_{"main_rect/missing_img"};
};

// Records every hook as "<hook>" in Calls; the animations wait OpenFrames / CloseFrames frames.
class TestWindowView : public TestWindowViewRefs {
public:
    // Grows for the whole life of the view and isn't cleared on reopening, so counts add up over
    // several opens.
    std::vector<std::string> Calls;
    // With 0 the animation ends without waiting for a frame. TestWindowCtrl::OnOpen overwrites
    // both lengths, so a value set here by hand doesn't outlast the next open.
    int OpenFrames = 0;
    int CloseFrames = 0;

    int Count(const std::string& hook) const { return static_cast<int>(std::count(Calls.begin(), Calls.end(), hook)); }

    // A view whose set-up fails, as a broken template's would.
    static inline bool FailInit = false;

    void OnInit() override {
        TestWindowViewRefs::OnInit();
        Calls.push_back("init");
        // Thrown after the root is bound and "init" is recorded, so the attempt can still be seen
        // in Calls. The flag is static because a test has to set it before the view exists.
        if (FailInit) throw std::runtime_error("a part is missing");
    }
    void OnSetUISize() override { Calls.push_back("size"); }
    void OnRefreshTexts() override { Calls.push_back("texts"); }
    void OnOpen() override { Calls.push_back("open"); }
    void OnClose() override { Calls.push_back("close"); }
    void OnUpdate() override { Calls.push_back("update"); }
    engine::Coroutine PlayOpenAnim() override {
        for (int i = 0; i < OpenFrames; ++i) co_await engine::NextFrame();
    }
    engine::Coroutine PlayCloseAnim() override {
        for (int i = 0; i < CloseFrames; ++i) co_await engine::NextFrame();
    }
};

// A view of another class, for a template that does not fit its controller.
class TestOtherView : public game::UIViewBase {
public:
    // Nothing to bind: what counts is the type, which doesn't derive from TestWindowView.
    void OnInit() override {}
    void OnDestroy() override {}
};

// One class serves many windows, so the id comes in through the constructor and selects the
// animation lengths.
class TestWindowCtrl : public game::UICtrl<TestWindowView> {
public:
    // Animation lengths by window id, handed to the view at every open.
    static inline std::map<game::UIId, int> OpenFrames;
    // Static, so a test can set lengths before the controller or its view exists. The UiSystemTest
    // constructor clears both maps, which keeps one test's lengths out of the next.
    static inline std::map<game::UIId, int> CloseFrames;

    explicit TestWindowCtrl(game::UIId id) : id_(id) {}

    std::vector<engine::Args> Opens;
    int Events = 0;
    bool HandleBack = false;

    // The arguments are recorded first, so an open counts even when View() gives null.
    void OnOpen(const engine::Args& args) override {
        Opens.push_back(args);
        if (TestWindowView* view = View()) {
            // count() comes before [] so that asking for an unknown id adds no entry. An id
            // without an entry gets 0, which also wipes a length left from an earlier open; with
            // OpenFrames[id_] = 3 the view waits three frames.
            view->OpenFrames = OpenFrames.count(id_) ? OpenFrames[id_] : 0;
            view->CloseFrames = CloseFrames.count(id_) ? CloseFrames[id_] : 0;
        }
    }
    // Registering and unregistering name the same event type and the same owner, this, so the two
    // calls refer to one handler. Events therefore counts what arrives while listening is on.
    void Listen(bool on) override {
        UICtrl::Listen(on);
        if (on)
            game::ZEventSystem::Regist(game::ZEventType::OnAddProp, this,
                                       game::ZeventHandler(this, [this](const engine::Args&) { ++Events; }));
        else
            game::ZEventSystem::UnRegist(game::ZEventType::OnAddProp, this);
    }
    bool OnBack(game::UIId) override { return HandleBack; }

private:
    game::UIId id_;
};

// The answers are plain fields read at the time of the call, so a test can change them midway
// through the services pointer of the fixture.
class FakeServices : public game::UIServices {
public:
    std::string State = "Main";
    bool Guide = false;
    int Relayouts = 0;
    std::string CurrentStateName() override { return State; }
    bool IsGuideRunning() override { return Guide; }
    void RelayoutAfterResize() override { ++Relayouts; }
};

// UiSystemTest doesn't install this one; a test that needs it does so itself, and the fixture's
// destructor uninstalls it.
class FakeNative : public game::ScreenNative {
public:
    bool Multi = false;
    int StatusBar = 0;
    int NativeHeight = 0;
    int Banner = 0;
    int BannerAsks = 0;
    bool IsMultiWindow() override { return Multi; }
    int GetStatusBarHeight() override { return StatusBar; }
    int GetNativeScreenHeight() override { return NativeHeight; }
    int GetBannerHeightPx() override {
        // Counted so that a test can tell a remembered height from one asked for again.
        ++BannerAsks;
        return Banner;
    }
};

inline std::filesystem::path AssetsUi() {
    const char* source = std::getenv("TRAYFALL_SOURCE_DIR");
    // Without the variable the path is relative to the working directory, so the tests then have
    // to start in the source folder.
    return std::filesystem::path(source ? source : ".") / "assets" / "ui";
}

inline std::optional<std::string> ReadTemplate(const std::string& file) {
    std::ifstream in(AssetsUi() / (file + ".json"), std::ios::binary);
    // A file that can't be opened gives nullopt, while an empty file that opens gives an empty
    // string.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The ids the tests give a controller; the others stay without one.
inline const std::vector<game::UIId>& TestWindowIds() {
    using game::UIId;
    static const std::vector<UIId> ids = {
        UIId::DebugInfo, UIId::Game,   UIId::Background,   UIId::Main,        UIId::Level,  UIId::Pause,
        UIId::Shop,      UIId::BuyLives, UIId::Quit,       UIId::Awards,      UIId::Sign,   UIId::Rate,
        UIId::QuitLevel, UIId::ShowFly, UIId::GraduateRank, UIId::Season,     UIId::FreeLives};
    return ids;
}

// Base for window tests. It sets up the process-wide registries and fakes but no UI root, since a
// test may first want to change templateFiles or services; MakeRoot comes after that.
class UiSystemTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so app is complete before
    // UISystem::Instance() is asked.
    UiSystemTest() : ui(engine::UISystem::Instance()) {
        // The pool is shared by the whole process, so runners left by an earlier test are dropped
        // here.
        game::TypeObjectPool::GetQueue<game::CoroutineRunner>().clear();
        game::GameLog::SetEnabled(true);
        engine::ComponentRegistry::Instance().Register<TestWindowView>("TestWindowView");
        engine::ComponentRegistry::Instance().Register<TestOtherView>("TestOtherView");
        for (game::UIId id : TestWindowIds())
            game::UICtrlRegistry::Register(id, [id] { return std::make_shared<TestWindowCtrl>(id); });
        TestWindowCtrl::OpenFrames.clear();
        TestWindowCtrl::CloseFrames.clear();
        // The map is searched at the time of each request, so a test can remap a template after
        // construction, as long as it does so before the template is asked for.
        ui->Templates().SetSource([this](const std::string& name) -> std::optional<std::string> {
            if (auto it = templateFiles.find(name); it != templateFiles.end())
                return it->second.empty() ? std::nullopt : ReadTemplate(it->second);
            // Just these two names load their own file. Another name gets the test window even if
            // a file of that name exists, so window tests don't depend on the real layouts.
            if (auto own = ReadTemplate(name); own && (name == "UI_ROOT" || name == "UI_NOTICE_NODE")) return own;
            return ReadTemplate("UI_TEST_WINDOW");
        });
        auto fake = std::make_unique<FakeServices>();
        services = fake.get();
        game::UIServices::Install(std::move(fake));
    }

    ~UiSystemTest() override {
        // The store writes its last good copy on closing: closed here, while the data folder is there.
        game::LocalStore::Close();
        // The singletons go while the app, the fake services and the native fake are still in
        // place; the fakes are removed after them.
        game::ResetSingletonsForTests();
        game::UIServices::Install(nullptr);
        game::ScreenNative::Install(nullptr);
        game::GameLog::SetEnabled(false);
        engine::Screen::ResetSafeArea();
        // These are static and outlive the fixture, so they are put back to their neutral values:
        // no banner and a factor of 1.
        game::ScreenMetrics::BannerHeightPx = 0;
        game::ScreenMetrics::DensityFactor = 1;
    }

    // Builds the UI root and runs the first frame (its first screen-size watch).
    game::UIRoot* MakeRoot() {
        game::UIRoot* made = game::UIRoot::Create();
        app.Step();
        return made;
    }

    game::UIMgr& Mgr() { return game::UIMgr::GetInstance(); }
    // Gives null both when the id has no controller and when its controller is of another class,
    // so check it before use.
    TestWindowCtrl* Ctrl(game::UIId id) { return dynamic_cast<TestWindowCtrl*>(Mgr().GetCtrl(id)); }
    TestWindowView* View(game::UIId id) { return Mgr().GetView<TestWindowView>(id); }
    bool IsOpen(game::UIId id) { return Mgr().IsUIOpen(id); }

    // Press and release get a frame each, so the key is seen going down and then up. The second
    // step leaves it released, and a further TapBack counts as a new press.
    void TapBack() {
        app.App().GetSystem<engine::Input>()->InjectKey(engine::Key::Escape, true);
        app.Step();
        app.App().GetSystem<engine::Input>()->InjectKey(engine::Key::Escape, false);
        app.Step();
    }

    // Declared first and so destroyed last: the other members, and the destructor body above, can
    // still rely on the app.
    testkit::TestApp app;
    engine::UISystem* ui;
    // UIServices owns the object; this pointer is for reading and changing the fake and is valid
    // until the destructor uninstalls it.
    FakeServices* services = nullptr;
    // Template name -> file in assets/ui ("" for a template that cannot be read).
    std::map<std::string, std::string> templateFiles;
    engine::LogCapture logs;
};

}  // namespace uitest
