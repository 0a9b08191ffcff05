// The resource registry's set-up over the built assets: effect templates become the prefabs that
// the particle manager plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextMaterials.h"
#include "game/boot/ResourceRegistry.h"
#include "game/core/EffectComponents.h"
#include "game/core/GameLog.h"
#include "game/core/ParticleMgr.h"
#include "game/core/ResRef.h"
#include "game/core/Singleton.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace game {
namespace {

// Sets the registry up over a folder of assets on a headless app and checks what ResRef,
// ParticleMgr, Font and TextMaterials then hand out. Each test calls SetUpRegistry first; the two
// that play effects also give ParticleMgr a root before PlayAtPos. Singletons and the log switch
// are shared by the whole process, so the fixture resets them before and after a test. Its
// constructor and destructor bodies both run while the app member is alive, and the log capture,
// declared before the app, outlives it.
class ResourceRegistryTest : public ::testing::Test {
protected:
    ResourceRegistryTest() {
        ResetSingletonsForTests();
        GameLog::SetEnabled(true);
    }
    ~ResourceRegistryTest() override {
        ParticleMgr::SetParticleRoot(nullptr);
        ResetSingletonsForTests();
        GameLog::SetEnabled(false);
    }

    // The host joins the persistent scene before the set-up runs on it. The first test then
    // expects every effect template in that same scene.
    void SetUpRegistry(const std::filesystem::path& assetRoot) {
        engine::GameObject* host = engine::GameObject::Create("host");
        app.App().Scenes().DontDestroyOnLoad(host);
        SetUpResourceRegistry(*host, assetRoot);
    }
    // Searches a copy of the current frame's emitter list. The pointer is only compared, never
    // followed, so an emitter that has left the frame simply gives false.
    static bool IsLive(const engine::ParticleEmitter* emitter) {
        const auto live = engine::RenderSystem::Get()->CurrentFrame().emitters;
        return std::find(live.begin(), live.end(), emitter) != live.end();
    }

    engine::LogCapture logs;
    testkit::TestApp app;
};

TEST_F(ResourceRegistryTest, EveryEffectNameGetsAnInactiveTemplateThatOutlivesSceneLoads) {
    SetUpRegistry(TRAYFALL_BUILT_ASSETS_DIR);
    // The level is loaded after the set-up, so the loop below sees the templates as they stand
    // once a scene load has passed.
    app.App().Scenes().RegisterScene("Level", [](engine::Scene&) { engine::GameObject::Create("board"); });
    app.App().Scenes().LoadScene("Level");
    app.Step();

    // Walks the enum by number from 0 to PrefabNameCount - 1, which relies on the names having
    // values without gaps.
    for (int i = 0; i < PrefabNameCount; ++i) {
        const std::string name = EnumName(static_cast<PrefabName>(i));
        const bool isEffect = name.starts_with("EFFECT_") || name.starts_with("VFX_");
        engine::GameObject* prefab = ResRef::GetPrefab(static_cast<PrefabName>(i));
        // Checks both directions: an effect name without a template fails, and so does any other
        // name that has a prefab. Past this line, a null prefab can only belong to a name that is
        // not an effect, so skipping it below hides nothing.
        ASSERT_EQ(prefab != nullptr, isEffect) << name;
        if (!prefab) continue;
        EXPECT_FALSE(prefab->ActiveSelf()) << name;
        EXPECT_EQ(prefab->GetScene(), app.App().Scenes().PersistentScene()) << name;
        EXPECT_NE(prefab->GetComponent<ParticleSystem>(), nullptr) << name;
        EXPECT_NE(prefab->GetComponent<EffectRenderer>(), nullptr) << name;
        auto* emitter = prefab->GetComponent<engine::ParticleEmitter>();
        ASSERT_NE(emitter, nullptr) << name;
        EXPECT_TRUE(emitter->Particles().empty()) << name << ": a template never plays";
    }
}

TEST_F(ResourceRegistryTest, PlayAtPosStartsALiveEmitterThatGoesBackToItsPoolAfterItsDuration) {
    SetUpRegistry(TRAYFALL_BUILT_ASSETS_DIR);
    engine::GameObject* root = engine::GameObject::Create("ParticleRoot");
    ParticleMgr::SetParticleRoot(root->transform());
    for (PrefabName name : {PrefabName::EFFECT_ENTITY_ELIMINATE, PrefabName::EFFECT_COLLECT_ACTIVITY_TRAIL}) {
        // The last argument is the duration of 1 second that the steps below are measured against.
        std::shared_ptr<ParticleObject> effect = ParticleMgr::GetInstance().PlayAtPos({1, 2, 3}, name, 1.0f);
        ASSERT_NE(effect, nullptr) << EnumName(name);
        engine::Transform* node = effect->GetTransform();
        EXPECT_EQ(node->Parent(), root->transform()) << EnumName(name);
        EXPECT_EQ(node->Position(), (engine::Vector3{1, 2, 3})) << EnumName(name);
        auto* emitter = node->GetComponent<engine::ParticleEmitter>();
        ASSERT_NE(emitter, nullptr) << EnumName(name);

        // Six frames are enough to emit something and end well inside the 1 second duration, so
        // the effect must still be out of its pool.
        app.Step(6);
        EXPECT_FALSE(emitter->Particles().empty()) << EnumName(name);
        EXPECT_TRUE(IsLive(emitter)) << EnumName(name) << ": in the frame the renderer draws";
        EXPECT_FALSE(effect->InPool()) << EnumName(name);

        // 1.1 seconds alone exceed the duration. The emitter pointer is used again afterwards,
        // which works because the pool keeps the node instead of destroying it.
        app.StepSeconds(1.1);
        EXPECT_TRUE(effect->InPool()) << EnumName(name);
        EXPECT_TRUE(emitter->Particles().empty()) << EnumName(name);
        EXPECT_FALSE(IsLive(emitter)) << EnumName(name);
        // Counts are kept per name: each name is played once, so one object is waiting, whatever
        // the other name left behind.
        EXPECT_EQ(ParticleMgr::GetInstance().PooledCount(name), 1) << EnumName(name);
    }
}

TEST_F(ResourceRegistryTest, AnEffectWithoutAReadableTemplateStaysUnregisteredAndFailsToStart) {
    testkit::TempDir assets;
    std::filesystem::create_directories(assets / "effects");
    // The JSON stops after its first key, so it cannot be parsed. The stream is a temporary that
    // closes at the end of this statement, so the text is on disk before the set-up reads it.
    std::ofstream(assets / "effects" / "EFFECT_STAR_ARRIVE.json") << "{\"name\": ";
    SetUpRegistry(assets.Path());
    ParticleMgr::SetParticleRoot(engine::GameObject::Create("ParticleRoot")->transform());

    // The two names cover two causes: EFFECT_LIGHTING has no file at all, EFFECT_STAR_ARRIVE has
    // the broken one. Both must end the same way for a caller: no prefab, a null effect and one
    // error.
    for (PrefabName name : {PrefabName::EFFECT_LIGHTING, PrefabName::EFFECT_STAR_ARRIVE}) {
        EXPECT_EQ(ResRef::GetPrefab(name), nullptr) << EnumName(name);
        EXPECT_EQ(ParticleMgr::GetInstance().PlayAtPos({0, 0, 0}, name, 1.0f), nullptr) << EnumName(name);
        EXPECT_EQ(logs.Count(engine::LogLevel::Error, "ParticleObject.Init failed , resName " + EnumName(name)), 1);
    }
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "UI template 'EFFECT_STAR_ARRIVE'"), 1) << "the broken file is named";
}

TEST_F(ResourceRegistryTest, TheFontAndTextMaterialsTheLabelsNameAreRegisteredWithoutAWarning) {
    SetUpRegistry(TRAYFALL_BUILT_ASSETS_DIR);
    const engine::Font& font = engine::Font::Get("font_en SDF");
    EXPECT_EQ(font.Name(), "font_en SDF");
    // Get returns a reference, so a font that was not found cannot show up as null; the fallback
    // flag is what tells.
    EXPECT_FALSE(font.IsFallback()) << font.Path();
    EXPECT_NE(font.Path(), engine::Font::Get(engine::Font::DefaultName).Path()) << "the labels' font is the bold face";
    for (const char* name : {"font_en SDF - green - outline", "font_en SDF - dark - red - outline - shadow",
                             "font_en SDF - light - brown - outline - shadow", "font_en SDF - rank - tab - select",
                             "font_en SDF - rank - tab - normal", "font_en SDF - rank - tab - node - select",
                             "font_en SDF - rank - tab - node - normal", "font_en SDF - rank - 1", "font_en SDF - rank - 4",
                             "font_en SDF - rank - 37"})
        EXPECT_NE(engine::TextMaterials::Find(name), nullptr) << name;
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, ""), 0) << "no label falls back";
}

}  // namespace
}  // namespace game
