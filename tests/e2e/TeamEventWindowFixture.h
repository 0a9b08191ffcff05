// The team events' windows in a real window over the booted home screen of a level-20 player: the
// game's own backend on the game's clock (both set together, UTC), the adapter, and the measures
// the windowed team tests take of a screenshot.
#pragma once

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/boot/GameBackend.h"
#include "server/LocalServer.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"

namespace e2e {

inline engine::DateTime Utc(int y, int mo, int d, int h, int mi) {
    return engine::DateTime(y, mo, d, h, mi, 0, engine::DateTimeKind::Utc);
}

class TeamEventWindowFixture : public HomeWindowFixture {
protected:
    TeamEventWindowFixture() { storedLevel = 20; }

    static game::QuillmarkHelper& Helper() { return game::QuillmarkHelper::GetInstance(); }
    void At(engine::DateTime utc) {
        game->App().Clock().SetUtcNow(utc);
        local->Backend().SetNow(game::QuillmarkHelper::DateTimeToServerTime(utc));
    }
    bool Settle() { return Wait([] { return game::QuillmarkHelper::GetInstance().RunningTaskCount() == 0; }, 10); }
    template <class T>
    void Await(const std::shared_ptr<Quillmark::SdkTask<T>>& task) {
        ASSERT_TRUE(Wait([&] { return task->IsDone(); }, 10));
        ASSERT_TRUE(task->Record() && task->Record()->code == 200);
    }
    static engine::Rect RectOf(const engine::Component* node) {
        return engine::RectTransform::Of(node->transform())->ScreenRect();
    }
    // Pixels of a rect that stand out from the colour at its lower-left corner.
    static int Ink(const engine::Image2D& shot, engine::Rect rect) {
        const engine::Color ground = shot.GetPixel(static_cast<int>(rect.XMin()) + 1, static_cast<int>(rect.YMin()) + 1);
        return CountPixels(shot, rect, [&](engine::Color c) { return ColorDistance(c, ground) > 0.3f; });
    }

    server::LocalServer* local = nullptr;
    std::string ann, bob;
};

}  // namespace e2e
