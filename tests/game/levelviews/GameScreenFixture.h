// A headless app with the UI root, the real window table and the level views, for the tests of
// the in-level screen and the claimed-prop window. The level play behind the screen is a stand-in
// (ScriptedMatch) whose clock, tray and prop answers each test sets; the match manager's own state
// (free props, pause holds, guide flag) is the real one. BuyProp and Pause get recording
// controllers so a test can see what opened them and with which arguments.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "engine/ui/UISystem.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/Singleton.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/LocalStore.h"
#include "game/match/MatchMgr.h"
#include "game/ui/GameWindows.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/views/level/GameScreenMatch.h"
#include "game/views/level/GameScreenView.h"
#include "game/views/level/LevelViews.h"
#include "tests/game/ui/UiTestWindows.h"
#include "tests/testkit/TestApp.h"

namespace levelviews {

struct ScriptedState {
    float timeLeft = 120;
    bool halted = false;
    bool movesDone = true;
    int usedSlots = 1;
    bool propWorks = true;
    std::vector<game::CollectEntityData> collected;
    std::vector<std::string> uses;                                  // "hint", "shake", "freeze", "return"
    std::vector<int> returnedSlots;
    std::vector<std::pair<game::PropType, std::optional<int>>> preProps;
    int clicks = 0;
    std::vector<engine::Vector2> slotPoints;                       // screen points of the slots
};

// Keeps no state of its own, only a reference, so a value the test changes is seen at the next
// query. The referenced state must outlive this object.
class ScriptedMatch : public game::GameScreenMatch {
public:
    explicit ScriptedMatch(ScriptedState& s) : s_(s) {}
    float TimeLeft() override { return s_.timeLeft; }
    bool IsTimerHalted() override { return s_.halted; }
    bool AreSlotMovesDone() override { return s_.movesDone; }
    int CountUsedSlots() override { return s_.usedSlots; }
    const std::vector<game::CollectEntityData>& Collected() override { return s_.collected; }
    bool UseHintProp() override { return Use("hint"); }
    bool UseShakeProp() override { return Use("shake"); }
    bool UseFreezeProp() override { return Use("freeze"); }
    bool ReturnLastSlotEntity() override { return Use("return"); }
    // Accepts whatever propWorks says; that flag governs only the four prop uses.
    bool ReturnSlotEntity(int slot) override {
        s_.returnedSlots.push_back(slot);
        return true;
    }
    // The amount is stored as passed, so a test can tell a missing amount from a number.
    void RunPreProp(game::PropType type, std::optional<int> amount) override { s_.preProps.emplace_back(type, amount); }
    // With the default empty slotPoints no slot has a point: the call returns false and leaves the
    // output untouched.
    bool GetSlotScreenPoint(int slot, engine::Vector2& point) override {
        if (slot >= static_cast<int>(s_.slotPoints.size())) return false;
        point = s_.slotPoints[slot];
        return true;
    }
    void PlayClickFeedback(engine::Transform*) override { ++s_.clicks; }

private:
    // Records before it answers, so a refused use is listed too. With propWorks false, a hint
    // still adds "hint" to uses.
    bool Use(const char* what) {
        s_.uses.push_back(what);
        return s_.propWorks;
    }
    ScriptedState& s_;
};

class GameScreenTest : public ::testing::Test {
protected:
    // The order matters. Singletons and pooled coroutine runners of an earlier test are dropped
    // first, then storage opens in this app's own folder, then views and templates are registered,
    // and only then is the UI root built from them.
    GameScreenTest() {
        game::ResetSingletonsForTests();
        game::TypeObjectPool::GetQueue<game::CoroutineRunner>().clear();
        game::LocalStore::Init(engine::DataFolder(app.DataDir()));
        engine::ComponentRegistry::Instance().Register<uitest::TestWindowView>("TestWindowView");
        engine::UISystem::Instance()->Templates().SetSource([](const std::string& name) -> std::optional<std::string> {
            // The screen's own templates, the root and the notice node are read under their real
            // names. Other names, and a listed one that cannot be read, fall back to the plain
            // test window.
            if (auto own = uitest::ReadTemplate(name); own && (name.rfind("UI_GAME", 0) == 0 || name == "UI_ROOT" ||
                                                                name == "UI_NOTICE_NODE"))
                return own;
            return uitest::ReadTemplate("UI_TEST_WINDOW");
        });
        game::RegisterGameWindows();
        game::RegisterLevelViews();
        // Runs after the real registrations, so the recording controllers are the ones used for
        // these two ids.
        for (game::UIId id : {game::UIId::BuyProp, game::UIId::Pause})
            game::UICtrlRegistry::Register(id, [id] { return std::make_shared<uitest::TestWindowCtrl>(id); });
        game::GameScreenMatch::Install(std::make_unique<ScriptedMatch>(match));
        root = game::UIRoot::Create();
        app.Step();
    }
    ~GameScreenTest() override {
        game::UIMgr::GetInstance().CloseAllImmediatelyAndDestroy();
        app.Step();
        game::GameScreenMatch::Install(nullptr);
        game::ResetSingletonsForTests();
        game::LocalStore::Close();
    }

    game::UIMgr& Windows() { return game::UIMgr::GetInstance(); }
    game::MatchMgr& Match() { return game::MatchMgr::GetInstance(); }
    // The pointer is borrowed from the UI manager and must not be used after the windows are
    // destroyed.
    game::GameScreenView* OpenScreen() {
        Windows().OpenImmediately(game::UIId::Game, {});
        return Windows().GetView<game::GameScreenView>(game::UIId::Game);
    }
    // Gives null for a window whose controller is not a recording one.
    uitest::TestWindowCtrl* Recorder(game::UIId id) { return dynamic_cast<uitest::TestWindowCtrl*>(Windows().GetCtrl(id)); }
    // Looks at the object's own flag and ignores its parents. A null object counts as hidden, so a
    // test that expects false should first make sure that the node exists.
    static bool Shown(engine::GameObject* go) { return go && go->ActiveSelf(); }

    // Declared first, so the app is built before the other members and destroyed after them.
    testkit::TestApp app;
    ScriptedState match;
    game::UIRoot* root = nullptr;
};

}  // namespace levelviews
