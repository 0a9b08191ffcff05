// The home screen's popups on a fresh headless game: every window controller with the home views,
// the templates of assets/ui, a UI root on a 720 x 1440 screen (one pixel a unit), the local
// store, a resource registry naming every sprite, a text table the test writes, and a platform
// that writes down what the popups ask of it. Windows open through the window manager; the test
// then acts only by presses at screen positions and the back key. Frames are 1/64 s.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/SyntheticInput.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/UISystem.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/ResRef.h"
#include "game/core/Singleton.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/services/SDKInterface.h"
#include "game/ui/GameWindows.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/views/home/HomeViews.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace homeviews {

// The interface skeletons as the game ships them (the box of the box-awards window).
inline void RegisterShippedUiSkeletons() {
    const char* source = std::getenv("TRAYFALL_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(source ? source : ".") / "content/ui/skeletons.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(engine::SkeletonDataRegistry::Instance().RegisterJson(text, "content/ui/skeletons.json"), 0);
}

// What the popups asked of the platform, in order: "mail", "store", "consent", "url <address>",
// and for each set-once property list the window's state at that moment.
struct PlatformCalls {
    std::vector<std::string> Calls;
    std::vector<game::TaProperties> OnceProperties;
    std::vector<bool> RateWindowClosingAtOnce;  // the rating window had begun closing
};

class RecordingPlatform : public game::SDKInterface {
public:
    explicit RecordingPlatform(PlatformCalls* calls) : calls_(calls) {}
    void SetTAOnce(const game::TaFiller& fill) override {
        game::TaProperties p;
        if (fill) fill(p);
        calls_->OnceProperties.push_back(std::move(p));
        game::UICtrlBase* rate = game::UIMgr::GetInstance().GetCtrl(game::UIId::Rate);
        calls_->RateWindowClosingAtOnce.push_back(rate && rate->IsBusy);
    }
    void RateApp() override { calls_->Calls.emplace_back("store"); }
    void SendMail() override { calls_->Calls.emplace_back("mail"); }
    void SetConsent(bool granted) override { calls_->Calls.emplace_back(granted ? "consent" : "no consent"); }
    void OpenUrl(std::string_view url) override { calls_->Calls.push_back("url " + std::string(url)); }
    std::string PrivacyPolicyAddress() override { return "https://pages.test/privacy"; }
    std::string TermsOfUseAddress() override { return "https://pages.test/terms"; }

private:
    PlatformCalls* calls_;
};

class HomePopupsTest : public ::testing::Test {
protected:
    static constexpr int ScreenWidth = 720;
    static constexpr int ScreenHeight = 1440;

    HomePopupsTest() : app(1.0f / 64) {
        game::ResetSingletonsForTests();
        game::TypeObjectPool::GetQueue<game::CoroutineRunner>().clear();
        assets = app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), assetDir.Path());
        game::LocalStore::Init(engine::DataFolder(app.DataDir()));
        game::RegisterGameWindows();
        game::RegisterHomeViews();
        const char* source = std::getenv("TRAYFALL_SOURCE_DIR");
        engine::UISystem::Instance()->Templates().SetFolder(std::filesystem::path(source ? source : ".") / "assets/ui");
        registry = engine::GameObject::Create("ResRef")->AddComponent<game::ResRef>();
        for (int i = 0; i < game::SpriteNameCount; ++i) {
            const std::string name = game::EnumName(static_cast<game::SpriteName>(i));
            registry->AllSprites.push_back(game::SpriteInfo{{name}, name});
        }
        game::SDKInterface::Install(std::make_unique<RecordingPlatform>(&platform));
        game::GameUtil::SetShakeHandler([this] { ++feedbacks; });
        game::UIRoot::Create();
        app.Step();
        game::UIRoot::GetInstance()->GetComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(1);
        engine::Screen::SetSize(ScreenWidth, ScreenHeight);
        app.Step();
    }
    // A window that misses a bound node, a template or a text logs it: no test here expects one.
    void TearDown() override {
        for (const auto& line : logs.Lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
    ~HomePopupsTest() override {
        for (const auto& [type, counter] : counters) game::ZEventSystem::UnRegist(type, counter.get());
        game::GameUtil::SetShakeHandler({});
        game::SDKInterface::Install(nullptr);
        game::ResetSingletonsForTests();
        game::LocalStore::Close();
        game::GameLog::SetEnabled(false);
    }

    // The text table: key, then one text used for all ten languages. Call before the first lookup.
    void UseTexts(const std::vector<std::pair<std::string, std::string>>& rows) {
        std::string table = "Key\tEnglish\tFrench\tRussian\tSimplifiedChinese\tGerman\tItalian\tSpanish\t"
                            "TraditionalChinese\tJapanese\tKorean\n";
        for (const auto& [key, text] : rows) {
            table += key;
            for (int i = 0; i < 10; ++i) table += "\t" + text;
            table += "\n";
        }
        assets->RegisterBytes("Language", table);
    }

    game::UIMgr& Windows() { return game::UIMgr::GetInstance(); }
    bool IsOpen(game::UIId id) { return Windows().IsUIOpen(id); }

    // Opens the window as the game does and lets its open animation end.
    bool Open(game::UIId id) {
        if (!Windows().Open(id, {})) return false;
        return StepWhile([&] { return Windows().GetCtrl(id)->IsBusy; }, 3);
    }
    // Steps while `busy` holds, up to `seconds`; false when it still holds.
    bool StepWhile(const std::function<bool()>& busy, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 64) && busy(); ++i) app.Step();
        return !busy();
    }
    bool StepUntilClosed(game::UIId id) {
        return StepWhile([&] { return IsOpen(id); }, 2);
    }

    engine::GameObject* Node(game::UIId id, const std::string& path) {
        game::UICtrlBase* ctrl = Windows().GetCtrl(id);
        game::UIViewBase* view = ctrl ? ctrl->GetView() : nullptr;
        engine::Transform* node = view ? view->transform()->Find(path) : nullptr;
        return node ? node->gameObject() : nullptr;
    }
    // Whether the node is there and drawn (itself and every parent active).
    bool Shown(game::UIId id, const std::string& path) {
        engine::GameObject* node = Node(id, path);
        return node && node->ActiveInHierarchy();
    }
    std::string Label(game::UIId id, const std::string& path) {
        engine::GameObject* node = Node(id, path);
        auto* label = node ? node->GetComponent<engine::Text>() : nullptr;
        return label ? label->GetText() : std::string("<no label>");
    }
    static engine::Vector2 CentreOf(engine::GameObject* node) {
        return engine::RectTransform::Of(node->transform())->ScreenCenter();
    }

    engine::SyntheticInput Input() {
        return engine::SyntheticInput([this] { app.Step(); });
    }
    // A finger's tap on the middle of the node, then a few frames for what it started.
    void Tap(engine::GameObject* node) {
        ASSERT_NE(node, nullptr);
        Input().ClickAt(CentreOf(node));
        app.Step(3);
    }
    void Tap(game::UIId id, const std::string& path) {
        engine::GameObject* node = Node(id, path);
        ASSERT_NE(node, nullptr) << path;
        Tap(node);
    }
    void TapAt(engine::Vector2 at) {
        Input().ClickAt(at);
        app.Step(3);
    }
    void PressBack() {
        Input().TapKey(engine::Key::Escape);
        app.Step(3);
    }

    // Counts the bus's dispatches of one event while the test runs.
    int* CountEvents(game::ZEventType type) {
        auto counter = std::make_shared<int>(0);
        counters.emplace_back(type, counter);
        int* count = counter.get();
        game::ZEventSystem::Regist(type, count, game::ZeventHandler(count, [count](const engine::Args&) { ++*count; }));
        return count;
    }

    testkit::TestApp app;
    testkit::TempDir assetDir;
    engine::AssetManager* assets = nullptr;
    game::ResRef* registry = nullptr;
    PlatformCalls platform;
    int feedbacks = 0;
    std::vector<std::pair<game::ZEventType, std::shared_ptr<int>>> counters;
    engine::LogCapture logs;
};

}  // namespace homeviews
