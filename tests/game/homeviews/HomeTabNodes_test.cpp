/*
 * Exercises the small moving parts of the home tab one by one: token icons and counters, the
 * progress ring, the collect item, the ticket arrival effect and the rotator. Each is built from
 * its template or on a bare node under the shared canvas, then driven directly or by stepping the
 * app frame by frame. The checks cover the text and size rules, clamping at the ends of a range,
 * sorting orders derived from a base order, and effects that are made once and then reused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UISystem.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/LayerCache.h"
#include "game/core/TypeObjectPool.h"
#include "game/views/home/BuildTicketCollect.h"
#include "game/views/home/CollectActivityItem.h"
#include "game/views/home/MainCircleProgress.h"
#include "game/views/home/MainEntryCollect.h"
#include "game/core/UIRotator.h"
#include "tests/game/homeviews/HomeTabFixture.h"

namespace homeviews {
namespace {

using game::PrefabName;

class HomeTabNodesTest : public HomeTabTest {};

TEST_F(HomeTabNodesTest, TokenNodesShowTheirCountFromTwoAndFadeTheirIconOnly) {
    // The native size 60 x 40 is what SetContent scales: 1.5 gives 90 x 60 and 0.5 gives 30 x 20.
    engine::UISystem::Instance()->Sprites().Register("icon_star", {{60, 40}, {}});
    auto* token = Make<game::MainEntryCollect>(PrefabName::UI_MAIN_SHOW_ENTRY_COLLECT);
    ASSERT_NE(token, nullptr);
    token->SetContent("icon_star", 1, 1.5f);
    EXPECT_EQ(token->GetCountTmpu()->GetText(), "");
    EXPECT_EQ(token->GetShowImg()->SpriteName(), "icon_star");
    EXPECT_EQ(token->GetShowImg()->rectTransform()->SizeDelta(), (engine::Vector2{90, 60})) << "native size x scale";
    token->SetContent("icon_star", 2, 0.5f);
    EXPECT_EQ(token->GetCountTmpu()->GetText(), "+2");
    EXPECT_EQ(token->GetShowImg()->rectTransform()->SizeDelta(), (engine::Vector2{30, 20}));

    token->GetShowImg()->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    // Alpha is clamped to 0..1, so 2 becomes 1, and the tint set just before must survive the
    // change.
    token->SetAlpha(2);
    const engine::Color c = token->GetShowImg()->GetColor();
    EXPECT_FLOAT_EQ(c.a, 1);
    EXPECT_FLOAT_EQ(c.r, 0.2f);
    EXPECT_FLOAT_EQ(c.g, 0.4f);
    EXPECT_FLOAT_EQ(c.b, 0.6f);

    auto* counter = Make<game::MainEntryCollectCount>(PrefabName::UI_MAIN_SHOW_ENTRY_COLLECT_CNT);
    ASSERT_NE(counter, nullptr);
    // Unlike the token, the counter shows 0 and 1 too, and it puts the plus before the number
    // without looking at its sign: -3 reads "+-3".
    for (int n : {0, 1, 7, -3}) {
        counter->SetCount(n);
        EXPECT_EQ(counter->GetCntTmpu()->GetText(), "+" + std::to_string(n));
    }
    counter->SetAlpha(-1);
    EXPECT_FLOAT_EQ(counter->GetCntTmpu()->GetColor().a, 0);
}

TEST_F(HomeTabNodesTest, RingFillsBetweenItsEndsAndMarksOnlyTheFullRing) {
    auto* ring = Make<game::MainCircleProgress>(PrefabName::UI_MAIN_CIRCLE_PRO);
    ASSERT_NE(ring, nullptr);
    struct Case {
        float value, stored, fill;
        bool full;
    };
    // The fill runs from 0.071 when empty to 0.925 when full: 0.5 gives 0.071 + 0.5 x 0.854 =
    // 0.498. Values outside 0..1 are clamped first. The order of the cases turns the full mark on,
    // off and on again, so a mark that sticks would be noticed.
    for (const Case& c : {Case{1.2f, 1, 0.925f, true}, Case{-1, 0, 0.071f, false}, Case{0.5f, 0.5f, 0.498f, false},
                          Case{1, 1, 0.925f, true}}) {
        ring->SetProgress(c.value);
        EXPECT_FLOAT_EQ(ring->GetProgress(), c.stored) << c.value;
        EXPECT_NEAR(ring->GetProImg()->FillAmount(), c.fill, 1e-4f) << c.value;
        EXPECT_EQ(ring->GetProFullGo()->ActiveSelf(), c.full) << c.value;
    }
}

TEST_F(HomeTabNodesTest, RingAnimationTakesHalfASecondAndMarksTheEndOnly) {
    // Empties the pool so that the runner taken below is not one kept from earlier use.
    game::TypeObjectPool::GetQueue<game::CoroutineRunner>().clear();
    auto* ring = Make<game::MainCircleProgress>(PrefabName::UI_MAIN_CIRCLE_PRO);
    ASSERT_NE(ring, nullptr);
    ring->SetProgress(0);
    auto runner = game::Pool<game::CoroutineRunner>::Get()->Run(ring->AnimateTo(0.5f), false);
    double t = 0;
    bool markSeen = false;
    // The time limit ends the loop if the animation never finishes; the check on t after it then
    // fails instead of the test hanging.
    for (int frame = 1; runner->IsRunning() && t < 2; ++frame) {
        app.Step();
        t += app.FrameSeconds();
        markSeen = markSeen || ring->GetProFullGo()->ActiveSelf();
        // OutSine: a quarter second into the move the ring is sin(pi / 4) of the way there.
        if (frame == 15) {
            // At the halfway point this expects 0.5 x 0.707, about 0.354. The tolerance allows for
            // the animation starting a frame early or late.
            EXPECT_NEAR(ring->GetProgress(), 0.5f * std::sin(M_PI / 4), 0.025);
        }
    }
    EXPECT_NEAR(t, 0.5, 2.5 * app.FrameSeconds());
    EXPECT_FLOAT_EQ(ring->GetProgress(), 0.5f);
    EXPECT_FALSE(markSeen);

    // The target 3 lies beyond the range, so the ring has to stop at 1. The move starts from the
    // 0.5 reached above, and t runs on, which leaves about 3.5 s before the loop gives up.
    runner = game::Pool<game::CoroutineRunner>::Get()->Run(ring->AnimateTo(3), false);
    while (runner->IsRunning() && t < 4) {
        app.Step();
        t += app.FrameSeconds();
        // The mark is only judged while the ring is below 1, since it may rightly appear in the
        // frame that reaches the end.
        if (runner->IsRunning() && ring->GetProgress() < 1) {
            EXPECT_FALSE(ring->GetProFullGo()->ActiveSelf());
        }
    }
    EXPECT_FLOAT_EQ(ring->GetProgress(), 1);
    EXPECT_TRUE(ring->GetProFullGo()->ActiveSelf());
}

TEST_F(HomeTabNodesTest, CollectItemSortsItsCanvasAndEffectsAboveTheGivenOrder) {
    registry->AllSprites[static_cast<std::size_t>(game::SpriteName::UI_COMMON_COLLECT_ACTIVITY_ENTITY_DUCK)] = {
        {"UI_COMMON_COLLECT_ACTIVITY_ENTITY_DUCK"}, "duck"};
    engine::UISystem::Instance()->Sprites().Register("duck", {{70, 80}, {}});
    auto* item = Make<game::CollectActivityItem>(PrefabName::UI_COLLECT_ACTIVITY_ITEM);
    ASSERT_NE(item, nullptr);
    item->Init();
    // A count below two shows no text; from two on it is written with an x, not with the plus of
    // the token nodes.
    for (auto [count, text] : {std::pair{0, ""}, {1, ""}, {2, "x2"}, {12, "x12"}}) {
        item->SetItem(game::SpriteName::UI_COMMON_COLLECT_ACTIVITY_ENTITY_DUCK, count);
        EXPECT_EQ(item->GetCountTmpu()->GetText(), text) << count;
    }
    EXPECT_EQ(item->GetItemImg()->SpriteName(), "duck");
    EXPECT_EQ(item->GetItemImg()->rectTransform()->SizeDelta(), (engine::Vector2{70, 80}));

    const int children = item->transform()->ChildCount();
    item->ShowIdleEffect(false);
    item->ShowTrailEffect(false);
    EXPECT_EQ(item->GetIdleEffect(), nullptr);
    EXPECT_EQ(item->transform()->ChildCount(), children) << "hiding what was never shown makes nothing";

    // The highest sorting layer index, taken from the list's size so that it stays valid when
    // layers are added.
    const int layer = static_cast<int>(engine::SortingLayers::Names().size()) - 1;
    item->SetSorting(layer, 50);
    EXPECT_TRUE(item->GetCanvas()->OverrideSorting());
    EXPECT_EQ(item->GetCanvas()->SortingLayerIndex(), layer);
    // Everything is placed relative to the given 50: the canvas at 50 + 13, the idle effect at 50
    // + 3 and the trail at 50 + 1, so the item is drawn over both of its effects.
    EXPECT_EQ(item->GetCanvas()->SortingOrder(), 63);
    item->ShowIdleEffect(true);
    item->ShowTrailEffect(true);
    for (auto [effect, order] : {std::pair{item->GetIdleEffect(), 53}, {item->GetTrailEffect(), 51}}) {
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->ActiveSelf());
        EXPECT_EQ(effect->transform()->Parent(), item->transform());
        // Passing true includes inactive nodes. The search also reaches the child "glow", which
        // the fixture creates with order 4, so this proves that its own order is replaced too.
        for (game::ParticleSystem* system : effect->GetComponentsInChildren<game::ParticleSystem>(true)) {
            EXPECT_EQ(system->gameObject()->Layer(), game::LayerCache::GetUILayer());
            EXPECT_EQ(system->GetComponent<game::EffectRenderer>()->SortingLayerId, layer);
            EXPECT_EQ(system->GetComponent<game::EffectRenderer>()->SortingOrder, order);
        }
    }
    engine::GameObject* idle = item->GetIdleEffect();
    item->ShowIdleEffect(false);
    item->ShowIdleEffect(true);
    EXPECT_EQ(item->GetIdleEffect(), idle) << "made once, then shown and hidden";
    item->ShowIdleEffect(false);
    EXPECT_FALSE(idle->ActiveSelf());
}

TEST_F(HomeTabNodesTest, TicketArrivalsReuseOneEffectAtTheCanvasSorting) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("ticket", canvas);
    auto* ticket = go->AddComponent<game::BuildTicketCollect>();
    // Stopping before anything was played must neither fail nor create an effect.
    ticket->StopEffect();
    EXPECT_EQ(ticket->GetEffect(), nullptr);

    auto* home = canvas->gameObject()->GetComponent<engine::Canvas>();
    home->SetSortingOrder(40);
    ticket->SetCanvas(home);
    ticket->PlayEffect({10, 20, 0});
    std::shared_ptr<game::ParticleObject> first = ticket->GetEffect();
    ASSERT_NE(first, nullptr);
    engine::Transform* effect = first->GetTransform();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Parent(), go->transform());
    EXPECT_EQ(effect->LocalPosition(), (engine::Vector3{10, 20, 0}));
    EXPECT_EQ(effect->LocalScale(), (engine::Vector3{70, 70, 70}));
    EXPECT_EQ(effect->gameObject()->Layer(), game::LayerCache::GetUILayer());
    for (game::EffectRenderer* renderer : effect->gameObject()->GetComponentsInChildren<game::EffectRenderer>(true)) {
        EXPECT_EQ(renderer->SortingLayerId, home->SortingLayerIndex());
        EXPECT_GE(renderer->SortingOrder, 40);
    }

    // Stopping only hides the effect. The next play must bring back the same object and transform,
    // moved to the new position, so repeated arrivals do not pile up nodes.
    ticket->StopEffect();
    EXPECT_FALSE(effect->gameObject()->ActiveSelf());
    ticket->PlayEffect({-5, 7, 0});
    EXPECT_EQ(ticket->GetEffect(), first);
    EXPECT_EQ(first->GetTransform(), effect);
    EXPECT_TRUE(effect->gameObject()->ActiveSelf());
    EXPECT_EQ(effect->LocalPosition(), (engine::Vector3{-5, 7, 0}));
}

TEST_F(HomeTabNodesTest, RotatorTurnsByItsSpeedAndPulsesBetweenItsScales) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("glow", canvas);
    auto* rotator = go->AddComponent<game::UIRotator>();
    rotator->RotateSpeed = 90;
    app.Step();
    EXPECT_EQ(go->transform()->LocalScale(), (engine::Vector3{1, 1, 1})) << "no target, nothing moves";

    rotator->_tTransform = go->transform();
    const float before = go->transform()->LocalEulerAngles().z;
    // The starting values lie outside the range 0.7 to 1 on the wrong sides, so the first frame
    // replaces both.
    float low = 2, high = 0;
    for (int i = 0; i < 240; ++i) {
        app.Step();
        const float s = go->transform()->LocalScale().x;
        low = std::min(low, s);
        high = std::max(high, s);
        const double t = engine::Time::TimeSinceStart();
        // The scale follows 0.7 + |0.3 sin t|: 0.7 where the sine is zero and 1.0 at its peaks.
        // The pattern repeats after pi seconds, so four seconds cover the whole range whatever the
        // time at the start.
        EXPECT_NEAR(s, 0.7 + std::fabs(0.3 * std::sin(t)), 1e-4);
    }
    EXPECT_GE(low, 0.7f);
    EXPECT_LE(high, 1.0f);
    EXPECT_GT(high - low, 0.25f) << "the pulse runs its whole range in four seconds";
    // 90 degrees a second for 4 s: a whole turn, back where it started (angles compared round the circle).
    const float turned = go->transform()->LocalEulerAngles().z - before - 90.0f * 240 * app.FrameSeconds();
    // Adding 1620, which is four turns and a half, keeps the value positive for fmod and moves a
    // zero difference to 180, the middle of the range. An angle that wrapped, with turned at -360,
    // gives 1260, then 180, then 0.
    EXPECT_NEAR(std::fmod(turned + 540.0f * 3, 360.0f) - 180.0f, 0.0f, 0.5f);
}

}  // namespace
}  // namespace homeviews
