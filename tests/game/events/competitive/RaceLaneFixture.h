// The race standings' widgets as their windows host them: shipped templates made under the UI
// root of the home popups' headless game (720 x 1440, one pixel a unit, frames of 1/64 s), the
// real race managers in their slots for the award tables, and the picture sizes of the reward
// boxes known so that a box can be tapped. A test fills the widgets, runs the window's sequence
// by stepping frames and taps at screen positions.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UISystem.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/views/home/BubbleWindowViews.h"
#include "tests/game/homeviews/HomePopupsFixture.h"

namespace racelanes {

class RaceWidgetTest : public homeviews::HomePopupsTest {
protected:
    static constexpr float Frame = 1.0f / 64;

    RaceWidgetTest() {
        game::RacingMgr::Install(game::RacingMgr::Create());
        game::SkyRaceMgr::Install(game::SkyRaceMgr::Create());
        game::SpaceMissionMgr::Install(game::SpaceMissionMgr::Create());
        for (game::SpriteName box : {game::SpriteName::UI_ICON_RACING_BOX_1, game::SpriteName::UI_ICON_RACING_BOX_2,
                                     game::SpriteName::UI_ICON_RACING_BOX_3, game::SpriteName::UI_ICON_COMMON_BOX_2,
                                     game::SpriteName::UI_ICON_COMMON_BOX_4, game::SpriteName::UI_ICON_COMMON_BOX_6})
            engine::UISystem::Instance()->Sprites().Register(game::EnumName(box), {{96, 96}, {}});
        UseTexts({{"Claim", "Claim"}});
    }
    ~RaceWidgetTest() override {
        game::RacingMgr::Install(nullptr);
        game::SkyRaceMgr::Install(nullptr);
        game::SpaceMissionMgr::Install(nullptr);
    }

    // The widget T of a new copy of the template under the UI root, its bindings bound.
    template <class T>
    T* Make(game::PrefabName name) {
        engine::GameObject* go = game::WidgetFactory::Instantiate(name, game::UIRoot::GetInstance()->transform());
        EXPECT_NE(go, nullptr);
        T* widget = go ? go->GetComponent<T>() : nullptr;
        EXPECT_NE(widget, nullptr) << "the template carries the widget";
        return widget;
    }
    static engine::RectTransform* RectOf(engine::Component* c) { return engine::RectTransform::Of(c->transform()); }
    static bool Drawn(engine::Component* c) { return c && c->gameObject()->ActiveInHierarchy(); }

    // A tap just inside the node's lower left corner (clear of what stands in its middle).
    void TapCorner(engine::Component* c) {
        engine::RectTransform* rect = RectOf(c);
        const engine::Rect r = rect->GetRect();
        TapAt(rect->LocalToScreenPoint({r.x + 8, r.y + 8}));
    }

    // Plays the sequence frame by frame; `watch` runs after every frame with the time played.
    void Play(const engine::SequencePtr& sequence, const std::function<void(float)>& watch = {}) {
        float t = 0;
        app.Step();  // the sequence starts in the frame after the one that made it
        for (int i = 0; i < 64 * 10 && sequence->IsActive(); ++i) {
            app.Step();
            t += Frame;
            if (watch) watch(t);
        }
        ASSERT_FALSE(sequence->IsActive()) << "the sequence ends";
    }

    // Drives an idle drift for 20 s: `target` swings to both sides on its axis, never further than
    // `most` and at least once `least` away; the other axis stays; a stop holds it still, and
    // stopping and starting again in any order leaves exactly one move running.
    void ExpectIdleDrift(engine::RectTransform* target, bool vertical, float least, float most,
                         const std::function<void()>& start, const std::function<void()>& stop) {
        auto along = [&] { return vertical ? target->AnchoredPosition().y : target->AnchoredPosition().x; };
        auto across = [&] { return vertical ? target->AnchoredPosition().x : target->AnchoredPosition().y; };
        start();
        std::set<int> sides;
        float widest = 0;
        for (int i = 0; i < 64 * 20; ++i) {
            app.Step();
            widest = std::max(widest, std::abs(along()));
            if (std::abs(along()) > 1) sides.insert(along() > 0 ? 1 : -1);
            EXPECT_FLOAT_EQ(across(), 0);
        }
        EXPECT_LE(widest, most);
        EXPECT_GE(widest, least);
        EXPECT_EQ(sides.size(), 2u) << "it swings to both sides";

        stop();
        const float stoppedAt = along();
        app.Step(64);
        EXPECT_FLOAT_EQ(along(), stoppedAt) << "nothing moves it after the stop";
        start();
        stop();
        start();
        start();
        app.Step(64);
        EXPECT_EQ(engine::Tweens::KillTarget(target), 1);
    }

    // The award bubble, when one is open: where it points, its arrow and how many awards it shows.
    struct Bubble {
        bool open = false;
        engine::Vector2 at;
        game::BubbleDir dir = game::BubbleDir::Up;
        int tiles = 0;
    };
    Bubble OpenBubble() {
        Bubble b;
        auto* view = Windows().GetView<game::ShowBubbleWindowView>(game::UIId::ShowBubble);
        if (!IsOpen(game::UIId::ShowBubble) || !view) return b;
        b.open = true;
        b.at = view->GetPosRect()->AnchoredPosition();
        using D = game::BubbleDir;
        for (auto [go, dir] : {std::pair{view->GetArrowUpGo(), D::Up}, std::pair{view->GetArrowDownGo(), D::Down},
                               std::pair{view->GetArrowLeftGo(), D::Left}, std::pair{view->GetArrowRightGo(), D::Right}})
            if (go->ActiveSelf()) b.dir = dir;
        for (const auto& tile : view->Tiles()) b.tiles += tile.Get() && tile.Get()->gameObject()->ActiveSelf() ? 1 : 0;
        return b;
    }
    // Where a bubble pointing at `anchor` that way stands.
    engine::Vector2 BubbleAt(engine::RectTransform* anchor, game::BubbleDir dir, engine::Vector2 offset) {
        auto* view = Windows().GetView<game::ShowBubbleWindowView>(game::UIId::ShowBubble);
        return view->GetAnchorPos(anchor, dir, offset);
    }
    void CloseBubble() {
        Windows().CloseImmediately(game::UIId::ShowBubble);
        app.Step();
    }
};

}  // namespace racelanes
