// The debug panel on a fresh headless game (the home popups' fixture) with the developer windows,
// their templates from assets/ui/dev, the local backend with a known player, and the game's own
// platform facade over a test phone (PhonePlatform).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputTypes.h"
#include "engine/ui/ScrollRect.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/HttpTools.h"
#include "game/devtools/DevWindows.h"
#include "server/LocalServer.h"
#include "tests/game/devtools/PhonePlatform.h"
#include "tests/game/homeviews/HomePopupsFixture.h"
#include "tests/testkit/StepUntil.h"

namespace devtools {

class DebugPanelTest : public homeviews::HomePopupsTest {
protected:
    static constexpr const char* Inputs = "main_rect/main_func_rect/input_rect/";
    static constexpr const char* Funcs = "main_rect/main_func_rect/funcs_rect/";

    DebugPanelTest() {
        game::RegisterDevWindows();
        UseDeveloperTemplates();
        auto phone = std::make_unique<PhonePlatform>();
        platform_ = phone.get();
        game::SDKInterface::Install(std::move(phone));
        UseTexts({});
        local = std::make_unique<server::LocalServer>(server::LocalServer::Options{app.DataDir() / "backend.db"});
        game::QuillmarkBase::SetBackendUrl("http://127.0.0.1:" + std::to_string(local->Start()));
        userId = local->Backend().AddUser({.Uid = "", .Country = "DE"});
        game::QuillmarkHelper::GetInstance().SetUserId(userId);
    }
    ~DebugPanelTest() override {
        game::QuillmarkHelper::DestroyInstance();
        Quillmark::HttpTools::CloseConnections();
        local->Stop();
        game::QuillmarkBase::SetBackendUrl({});
        engine::Time::SetTimeScale(1);
    }

    PhonePlatform& Phone() { return *platform_; }

    bool OpenPanel() { return Open(game::UIId::Debug); }
    game::DebugView* Panel() { return Windows().GetView<game::DebugView>(game::UIId::Debug); }

    // A tap on the field, its text taken out with backspaces, the text typed, the return key: the
    // end of the edit.
    void Type(const std::string& field, const std::string& text) { Type(Node(game::UIId::Debug, field), text); }
    void Type(engine::GameObject* field, const std::string& text) {
        ASSERT_NE(field, nullptr);
        Tap(field);
        auto* input = field->GetComponent<engine::InputField>();
        for (int i = 0; input && !input->GetText().empty() && i < 200; ++i) Input().TapKey(engine::Key::Backspace);
        Input().TypeText(text);
        Input().TapKey(engine::Key::Return);
        app.Step(2);
    }

    engine::Rect ListRect() {
        return engine::RectTransform::Of(Node(game::UIId::Debug, "pop_rect/pop_pos_rect/pop_sr")->transform())->ScreenRect();
    }
    engine::GameObject* ListRow(int index) {
        engine::Transform* content = Node(game::UIId::Debug, "pop_rect/pop_pos_rect/pop_sr/viewport/pop_content_rect")->transform();
        return index < content->ChildCount() ? content->GetChild(index)->gameObject() : nullptr;
    }
    // Opens the choice list of the rectangle and taps its row, dragging the list up while the row
    // is below what it shows.
    void Pick(const std::string& anchor, int index) {
        Tap(game::UIId::Debug, anchor);
        ASSERT_TRUE(Shown(game::UIId::Debug, "pop_rect")) << anchor;
        engine::GameObject* row = ListRow(index);
        ASSERT_NE(row, nullptr);
        for (int drags = 0; drags < 20 && CentreOf(row).y < ListRect().y + 30; ++drags) {
            const engine::Rect list = ListRect();
            const engine::Vector2 from{list.x + list.width / 2, list.y + 40};
            Input().Drag(from, {from.x, from.y + std::min(300.0f, list.height - 60)}, 12);
            app.Step(20);
        }
        Tap(row);
        ASSERT_FALSE(Shown(game::UIId::Debug, "pop_rect")) << "a pick hides the list";
    }
    void AddItem(int entry, const std::string& count) {
        Pick(std::string(Inputs) + "add_prop_pos_rect/add_prop_rect", entry);
        Type(std::string(Inputs) + "add_prop_pos_rect/add_prop_input", count);
        Tap(game::UIId::Debug, std::string(Inputs) + "add_prop_pos_rect/add_prop_btn");
    }
    // Steps until the adapter's work has ended (the backend answers on its own thread).
    bool SettleBackend() {
        return testkit::StepUntil(app, [] {
            auto* helper = game::QuillmarkHelper::ExistingInstance();
            return helper == nullptr || helper->RunningTaskCount() == 0;
        });
    }
    // The last body of the action as text (its JSON members show as they were sent).
    std::string LastBody(const std::string& action) {
        auto body = local->LastBody(action);
        return body ? std::string(body->begin(), body->end()) : std::string();
    }

    std::unique_ptr<server::LocalServer> local;
    std::string userId;

private:
    PhonePlatform* platform_ = nullptr;
};

}  // namespace devtools
