// A fresh headless game for each widget test: the manual-clock app, the local store in its
// temporary data folder, the UI templates of assets/ui, a UI root (for the input blocker) and a
// 720 x 1280 canvas to put widgets under. The widget services are a recording stand-in.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameLog.h"
#include "game/core/Singleton.h"
#include "game/data/LocalStore.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/WidgetServices.h"
#include "tests/testkit/TestApp.h"

namespace widgettest {

class FakeWidgetServices : public game::WidgetServices {
public:
    int Mails = 0;
    bool Gold = false;
    int Clicks = 0;
    int GetTeamGiveLifeMailCount() override { return Mails; }
    bool IsGoldPortraitActive() override { return Gold; }
    std::string GetHeadIconSprite(int index) override { return "head_" + std::to_string(index); }
    void PlayClickFeedback() override { ++Clicks; }
};

class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() {
        game::ResetSingletonsForTests();
        const char* source = std::getenv("TRAYFALL_SOURCE_DIR");
        engine::UISystem::Instance()->Templates().SetFolder(std::filesystem::path(source ? source : ".") / "assets/ui");
        game::LocalStore::Init(engine::DataFolder(app.DataDir()));
        auto fake = std::make_unique<FakeWidgetServices>();
        services = fake.get();
        game::WidgetServices::Install(std::move(fake));
        root = game::UIRoot::Create();
        engine::GameObject* canvasGo = engine::GameObject::CreateWith<engine::RectTransform>("test_canvas");
        canvasGo->AddComponent<engine::Canvas>();
        canvas = engine::RectTransform::Of(canvasGo->transform());
        app.Step();
    }
    ~WidgetTest() override {
        game::WidgetServices::Install(nullptr);
        game::LocalStore::Close();
        game::GameLog::SetEnabled(false);
        game::ResetSingletonsForTests();
    }

    testkit::TestApp app;
    FakeWidgetServices* services = nullptr;
    game::UIRoot* root = nullptr;
    engine::RectTransform* canvas = nullptr;
};

inline bool IsShown(const engine::GameObject* go) { return go && go->ActiveSelf(); }
inline bool IsShown(const engine::Component* c) { return c && c->gameObject()->ActiveSelf(); }

}  // namespace widgettest
