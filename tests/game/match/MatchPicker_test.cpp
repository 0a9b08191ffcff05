// The picker: which item a touch finds (the ray first, then the thin and the wide sphere), the
// ray's reach from the shipped camera, the hold that outlines and the release that taps (also on
// an item whose heap sleeps), touches over the UI, and the item layer mask.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/core/Transform.h"
#include "engine/input/SyntheticInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ZEventSystem.h"
#include "game/match/EntityPicker.h"
#include "game/match/MatchLayers.h"
#include "tests/game/match/MatchFixture.h"

namespace game::testing {
namespace {

constexpr const char* kApple = "family_apple_red";  // a sphere of radius 0.4
constexpr float kRadius = 0.4f;

class PickerTest : public MatchTest {
protected:
    PickerTest() : input([this] { app.Step(); }) {
        Mgr().EnterGameScene(true);
        input.SetUseTouch(true);
        ZEventSystem::Regist(ZEventType::OnPickEntityOver, this,
                             ZeventHandler(this, [this](const engine::Args&) { ++pickOvers; }));
    }
    ~PickerTest() override { ZEventSystem::UnRegist(ZEventType::OnPickEntityOver, this); }

    EntityPicker& Picker() { return EntityPicker::GetInstance(); }

    // A board item held still at a world position.
    MatchEntity* Place(engine::Vector3 at, const char* kind = kApple) {
        MatchEntity* entity = Mgr().SpawnExtraEntity(kind, EntitySpecialType::Normal);
        EXPECT_NE(entity, nullptr);
        entity->GetRigidbody()->SetKinematic(true);
        entity->transform()->SetPosition(at);
        engine::Physics::SyncTransforms();
        return entity;
    }
    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    int Sounds(AudioName name) const { return static_cast<int>(std::count(host.sounds.begin(), host.sounds.end(), name)); }

    engine::SyntheticInput input;
    int pickOvers = 0;
};

TEST_F(PickerTest, MaskIsBuiltFromTheItemLayer) {
    EXPECT_EQ(EntityPicker::ItemMask().value, 1u << MatchLayers::Entity);
    // A wall-layer box right in front of the item does not hide it.
    MatchEntity* apple = Place({0, 1, 0});
    engine::GameObject* wall = engine::GameObject::Create("wall_probe");
    wall->SetLayer(MatchLayers::Wall);
    wall->AddComponent<engine::BoxCollider>()->SetSize({3, 0.1f, 3});
    wall->transform()->SetPosition({0, 2, -0.27f});
    engine::Physics::SyncTransforms();
    EXPECT_EQ(Picker().FindEntityAt(ScreenOf({0, 1, 0})), apple);
}

TEST_F(PickerTest, PartlyCoveredItemYieldsTheOneInFront) {
    MatchEntity* below = Place({0, 1, 0});
    // Above it, a little to the right and towards the camera, overlapping it on the screen.
    MatchEntity* above = Place({0.45f, 1.7f, -0.15f});
    EXPECT_EQ(Picker().FindEntityAt(ScreenOf({0.2f, 1, 0})), above) << "where the two overlap";
    EXPECT_EQ(Picker().FindEntityAt(ScreenOf({-0.2f, 1, 0})), below) << "its uncovered part";
}

TEST_F(PickerTest, SpheresCatchNearMissesAndTheNearestWins) {
    MatchEntity* left = Place({-1, 1, 0});
    MatchEntity* right = Place({1, 1, 0});
    struct Case {
        float x;  // of the tap, in world units at the items' height
        MatchEntity* expected;
    };
    const float gap = 2 - 2 * kRadius;  // between the two surfaces
    for (const Case& c : {Case{-1 + kRadius - 0.02f, left},          // the ray
                          Case{-1 + kRadius + 0.04f, left},          // the 0.05 sphere
                          Case{1 - kRadius - 0.08f, right},          // only the 0.1 sphere
                          Case{-1 + kRadius + gap / 2, nullptr}}) {  // out of reach of both
        EXPECT_EQ(Picker().FindEntityAt(ScreenOf({c.x, 1, 0})), c.expected) << c.x;
    }
    // 0.03 from the left one and 0.08 from the right one: the thin sphere already finds the left.
    MatchEntity* near = Place({3, 1, 0});
    MatchEntity* far = Place({3 + 2 * kRadius + 0.11f, 1, 0});
    EXPECT_EQ(Picker().FindEntityAt(ScreenOf({3 + kRadius + 0.03f, 1, 0})), near);
    EXPECT_NE(far, nullptr);
}

TEST_F(PickerTest, TheFirstRayReachesTheBoardFromTheShippedCamera) {
    // Items lying on the board, from its near corners to its far ones (the camera looks down at
    // 75 degrees from about 103 away along its view).
    const engine::Vector3 spots[] = {{0, kRadius, 0}, {-3, kRadius, -3.8f}, {3, kRadius, -3.8f},
                                     {-3, kRadius, 3.8f}, {3, kRadius, 3.8f}};
    for (const engine::Vector3& spot : spots) {
        SCOPED_TRACE(::testing::Message() << spot.x << ", " << spot.z);
        MatchEntity* apple = Place(spot);
        const engine::Ray ray = camera->ScreenPointToRay({ScreenOf(spot).x, ScreenOf(spot).y, 0});
        const std::optional<engine::RaycastHit> hit = Picker().CastRay(ray);
        ASSERT_TRUE(hit) << "the ray stops short of the item";
        EXPECT_EQ(hit->gameObject, apple->gameObject());
        EXPECT_LT((ray.origin + ray.direction.Normalized() * EntityPicker::RayDistance(ray)).y, 0.0f)
            << "it reaches through to the board's surface";
        engine::Object::DestroyImmediate(apple->gameObject());
    }
}

TEST_F(PickerTest, ATapOnASleepingItemStillPicksIt) {
    MatchEntity* apple = Mgr().SpawnExtraEntity(kApple, EntitySpecialType::Normal);
    ASSERT_NE(apple, nullptr);
    apple->transform()->SetPosition({0.5f, 1, 0.5f});
    app.StepSeconds(2.0);
    ASSERT_TRUE(apple->GetRigidbody()->IsSleeping()) << "it came to rest on the board and fell asleep";
    Picker().StartUpdate();
    app.Step();
    input.ClickAt(ScreenOf(apple->transform()->Position()));
    EXPECT_EQ(apple->SlotIndex, 0);
    EXPECT_EQ(pickOvers, 1);
}

TEST_F(PickerTest, HoldOutlinesAndReleaseTaps) {
    MatchEntity* first = Place({-1, 1, 0});
    MatchEntity* second = Place({1, 1, 0});
    Picker().StartUpdate();
    app.Step();  // a registration counts from the next frame
    input.PressAt(ScreenOf({-1, 1, 0}));
    EXPECT_TRUE(first->IsHighlighted());
    EXPECT_EQ(host.vibrations, 1);
    input.MoveTo(ScreenOf({-1, 1.05f, 0}));
    EXPECT_EQ(host.vibrations, 1) << "no second vibration while it stays outlined";
    input.MoveTo(ScreenOf({1, 1, 0}));
    EXPECT_FALSE(first->IsHighlighted());
    EXPECT_TRUE(second->IsHighlighted());
    input.ReleaseAt(ScreenOf({1, 1, 0}));
    EXPECT_FALSE(second->IsHighlighted());
    EXPECT_EQ(second->SlotIndex, 0);
    EXPECT_EQ(Mgr().GetSlot(0), second);
    EXPECT_EQ(Sounds(AudioName::SOUND_COLLECT_ENTITY), 1);
    EXPECT_EQ(pickOvers, 1);
    EXPECT_EQ(Mgr().TapIntervals().size(), 1u);
}

TEST_F(PickerTest, AFingerLiftedOverTheUiLetsGoOfTheItemItLit) {
    MatchEntity* apple = Place({0, 1, 0});
    Picker().StartUpdate();
    app.Step();
    input.PressAt(ScreenOf({0, 1, 0}));
    ASSERT_TRUE(apple->IsHighlighted());
    host.overUI = [](engine::Vector2 point) { return point.y < 100; };  // a bar along the bottom
    input.MoveTo({ScreenOf({0, 1, 0}).x, 50});
    input.ReleaseAt({ScreenOf({0, 1, 0}).x, 50});
    EXPECT_FALSE(apple->IsHighlighted());
    EXPECT_EQ(apple->SlotIndex, -1) << "and picks nothing";
    host.overUI = nullptr;
}

TEST_F(PickerTest, TouchesOverTheUiOrWhileBlockedDoNothing) {
    MatchEntity* apple = Place({0, 1, 0});
    Picker().StartUpdate();
    app.Step();
    host.overUI = [](engine::Vector2) { return true; };
    input.PressAt(ScreenOf({0, 1, 0}));
    EXPECT_FALSE(apple->IsHighlighted());
    input.ReleaseAt(ScreenOf({0, 1, 0}));
    host.overUI = nullptr;
    host.inputBlocks = 1;
    input.PressAt(ScreenOf({0, 1, 0}));
    input.ReleaseAt(ScreenOf({0, 1, 0}));
    EXPECT_EQ(apple->SlotIndex, -1);
    EXPECT_EQ(pickOvers, 0);
    EXPECT_TRUE(host.sounds.empty());

    host.inputBlocks = 0;
    input.ClickAt(ScreenOf({0, 1, 0}));
    EXPECT_EQ(apple->SlotIndex, 0) << "the same tap goes through once nothing covers the board";
}

TEST_F(PickerTest, TapOnAFullTrayBouncesButStillSoundsAndReports) {
    const char* names[] = {"family_cherry_red", "family_cup_blue", "family_block_blue", "family_donut_pink",
                           "family_banana_yellow", "family_carrot_orange", kApple};
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(Mgr().PutEntityInSlot(Place({-3.0f + i, 1, 3}, names[i])));
    app.StepSeconds(0.8);
    ASSERT_EQ(Mgr().CountUsedSlots(), 7);
    MatchEntity* extra = Place({0, 1, 0});
    Picker().PickAt(ScreenOf({0, 1, 0}));
    EXPECT_EQ(extra->SlotIndex, -1) << "bounced";
    EXPECT_EQ(Sounds(AudioName::SOUND_COLLECT_ENTITY), 1);
    EXPECT_EQ(pickOvers, 1);
}

TEST_F(PickerTest, GuideLetsOnlyItsKindThrough) {
    MatchEntity* apple = Place({0, 1, 0});
    Mgr().GuideEntityName = "family_cup_blue";
    EXPECT_EQ(Picker().FindEntityAt(ScreenOf({0, 1, 0})), nullptr);
    Mgr().GuideEntityName = kApple;
    EXPECT_EQ(Picker().FindEntityAt(ScreenOf({0, 1, 0})), apple);
}

}  // namespace
}  // namespace game::testing
