/*
 * Checks the lookups of the resource registry, whose lists a test fills through Registry() before
 * it calls the static getters. Sprites, textures and prefabs are found by using the enumeration
 * value as a position, while entity sprites and badges are found by name. A lookup that finds
 * nothing gives an empty string or a null pointer, depending on its type.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/GameRandom.h"
#include "game/core/ResRef.h"
#include "tests/game/core/CoreServicesFixture.h"

using game::AudioName;
using game::PrefabName;
using game::ResRef;
using game::SpriteName;
using game::TextureName;

namespace {

class ResRefTest : public CoreServicesTest {};

// The values serve as positions in the registry's lists, so an entry inserted or removed in the
// middle would shift the ones after it; the pinned values catch that. None is -1, the last value
// is the count minus one (307 for 308 prefabs), and a value past the end, such as 323, is printed
// as its number.
TEST_F(ResRefTest, GeneratedEnumerationsFollowTheContentLists) {
    EXPECT_EQ(game::PrefabNameCount, 308);
    EXPECT_EQ(game::AudioNameCount, 49);
    EXPECT_EQ(game::SpriteNameCount, 323);
    EXPECT_EQ(game::TextureNameCount, 14);
    EXPECT_EQ(static_cast<int>(PrefabName::None), -1);
    EXPECT_EQ(static_cast<int>(PrefabName::ADJUSTENTITYGO), 0);
    EXPECT_EQ(static_cast<int>(PrefabName::WALL), 307);
    EXPECT_EQ(static_cast<int>(AudioName::SOUND_GAME_BG), 12);
    EXPECT_EQ(static_cast<int>(AudioName::SOUND_MAIN_BG), 17);
    EXPECT_EQ(static_cast<int>(SpriteName::ICON_WIN_STREAK_BOX_9), 290);
    EXPECT_EQ(static_cast<int>(TextureName::SPACEMISSIONTOPBG3), 13);
    EXPECT_EQ(game::EnumName(AudioName::SOUND_WIN), "SOUND_WIN");
    EXPECT_EQ(game::EnumName(TextureName::None), "None");
    EXPECT_EQ(static_cast<int>(SpriteName::HOME_ROUND_BTN_SUPER_HARD), 296);
    EXPECT_EQ(static_cast<int>(SpriteName::COMMON_BTN_BLUE), 299);
    EXPECT_EQ(static_cast<int>(SpriteName::UI_ICON_TEAM_BADGE_8), 307);
    EXPECT_EQ(static_cast<int>(SpriteName::UI_RANK_MEDAL_3), 314);
    EXPECT_EQ(game::EnumName(static_cast<SpriteName>(323)), "323");
}

TEST_F(ResRefTest, LookupsByPositionGiveNoneOutsideTheList) {
    ResRef& registry = Registry();
    registry.AllSprites = {{{"a"}, "sprite_a"}, {{"b"}, "sprite_b"}};
    registry.AllTextures = {{{"slot"}, "tex_slot"}};
    engine::GameObject* floor = engine::GameObject::Create("floor_template");
    registry.AllPrefabs = {{{"adjust"}, nullptr}, {{"one"}, floor}};

    EXPECT_EQ(ResRef::GetSprite(static_cast<SpriteName>(1)), "sprite_b");
    EXPECT_EQ(ResRef::GetSprite(SpriteName::None), "");
    EXPECT_EQ(ResRef::GetSprite(static_cast<SpriteName>(2)), "") << "a value equal to the length";
    // The entry's own name "slot" plays no part, as the position alone decides; GAMESLOT1LIGHT
    // lies beyond the one entry.
    EXPECT_EQ(ResRef::GetTexture(TextureName::GAMESLOT1), "tex_slot");
    EXPECT_EQ(ResRef::GetTexture(TextureName::GAMESLOT1LIGHT), "");

    EXPECT_EQ(ResRef::GetPrefab(static_cast<PrefabName>(1)), floor);
    EXPECT_EQ(ResRef::GetPrefab(PrefabName::None), nullptr);
    EXPECT_EQ(ResRef::GetPrefab(static_cast<PrefabName>(2)), nullptr);
    EXPECT_EQ(ResRef::GetPrefab(PrefabName::ADJUSTENTITYGO), nullptr) << "an entry without its template";
    // The entry stays in the list, but its reference to the destroyed object has to read as null
    // from now on.
    engine::Object::DestroyImmediate(floor);
    EXPECT_EQ(ResRef::GetPrefab(static_cast<PrefabName>(1)), nullptr) << "a destroyed template";
}

TEST_F(ResRefTest, NameLookupsTakeTheFirstEntryOfAName) {
    ResRef& registry = Registry();
    registry.AllEntitySprites = {{{"apple"}, "apple_1"}, {{"pear"}, "pear_1"}, {{"apple"}, "apple_2"}};
    registry.AllBadgets = {{{{"star"}, "star_1"}, false}, {{{"star"}, "star_2"}, false}};
    auto first = std::make_shared<engine::AudioClip>("pop", 1.0);
    registry.AllAudios = {{{"pop"}, first}, {{"pop"}, std::make_shared<engine::AudioClip>("pop", 2.0)}};

    // The lookup is asked twice so that a repeated call has to give the same first entry.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(ResRef::GetEntitySprite("apple"), "apple_1");
    EXPECT_EQ(ResRef::GetEntitySprite("Apple"), "") << "names are case-sensitive";
    EXPECT_EQ(ResRef::GetBadge("star"), "star_1");
    // Both clips are called pop, so the comparison is by pointer.
    EXPECT_EQ(ResRef::GetAudioClipByName("pop"), first);
    EXPECT_EQ(ResRef::GetAudioClipByName("POP"), nullptr);
}

TEST_F(ResRefTest, RandomBadgeComesFromTheBadgesThatAreNotFlags) {
    game::ScopedRandomSource seeded(nullptr);
    game::GameRandom::Seed(7);
    ResRef& registry = Registry();
    registry.AllBadgets = {{{{"flag_fr"}, "fr"}, true}, {{{"lion"}, "lion"}, false}, {{{"flag_de"}, "de"}, true},
                           {{{"bear"}, "bear"}, false}};
    std::set<std::string> picked;
    // Sixty draws with a fixed seed make the result repeatable and leave practically no chance
    // that one of the two plain badges is missed.
    for (int i = 0; i < 60; ++i) picked.insert(ResRef::GetRandomBadge()->Name);
    EXPECT_EQ(picked, (std::set<std::string>{"bear", "lion"}));
}

TEST_F(ResRefTest, RandomBadgeIsNoneWithoutAPlainBadge) {
    Registry().AllBadgets = {{{{"flag_fr"}, "fr"}, true}};
    EXPECT_EQ(ResRef::GetRandomBadge(), nullptr);
}

TEST_F(ResRefTest, WithoutARegistryEveryLookupIsNone) {
    EXPECT_EQ(ResRef::GetInstance(), nullptr);
    EXPECT_EQ(ResRef::GetAudioClip(AudioName::SOUND_WIN), nullptr);
    EXPECT_EQ(ResRef::GetEntitySprite("apple"), "");
    EXPECT_EQ(ResRef::GetRandomBadge(), nullptr);
}

TEST_F(ResRefTest, TheRegistryMadeLastIsTheInstanceAndSurvivesSceneLoads) {
    ResRef& first = Registry();
    // A second registry takes over as the instance, while the first object still exists in the
    // persistent scene.
    auto* second = engine::GameObject::Create("ResRef2")->AddComponent<ResRef>();
    EXPECT_EQ(ResRef::GetInstance(), second);
    EXPECT_EQ(first.gameObject()->GetScene(), app.App().Scenes().PersistentScene());
}

}  // namespace
