// A level-play world with the real window manager: the match fixture (catalogue, local store,
// recording host and analytics) plus every window controller, the level views registered over
// the do-nothing ones, the templates of assets/ui and a UI root.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/TypeObjectPool.h"
#include "game/ui/GameWindows.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/views/level/LevelViews.h"
#include "tests/game/match/MatchFixture.h"

namespace game::testing {

class LevelViewTest : public MatchTest {
protected:
    LevelViewTest() {
        TypeObjectPool::GetQueue<CoroutineRunner>().clear();
        RegisterGameWindows();
        RegisterLevelViews();
        engine::UISystem::Instance()->Templates().SetSource([](const std::string& name) { return ReadTemplate(name); });
        UIRoot::Create();
        app.Step();
    }

    static std::optional<std::string> ReadTemplate(const std::string& name) {
        const char* source = std::getenv("TRAYFALL_SOURCE_DIR");
        std::ifstream in(std::filesystem::path(source ? source : ".") / "assets" / "ui" / (name + ".json"),
                         std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    UIMgr& Windows() { return UIMgr::GetInstance(); }

public:
    // The back key pressed and released, a frame each (public: tests' tables of exits call it).
    void PressBack() {
        auto* input = app.App().GetSystem<engine::Input>();
        input->InjectKey(engine::Key::Escape, true);
        app.Step();
        input->InjectKey(engine::Key::Escape, false);
        app.Step();
    }

protected:

    template <class T>
    T* OpenView(UIId id, const engine::Args& args = {}) {
        EXPECT_TRUE(Windows().OpenImmediately(id, args)) << EnumName(id);
        return Windows().GetView<T>(id);
    }

    // Steps frames until the window has closed; false when it is still open after `frames`.
    bool StepUntilClosed(UIId id, int frames = 120) {
        for (int i = 0; i < frames; ++i) {
            if (!Windows().IsUIOpen(id)) return true;
            app.Step();
        }
        return !Windows().IsUIOpen(id);
    }
};

}  // namespace game::testing
