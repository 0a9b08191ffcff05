/*
 * Checks how renderers share and copy materials, what materials report for shaders and properties,
 * and which components reach a frame. Renderers start out on a shared material, and asking one for
 * its own through Material() swaps a private copy into its slot. From then on, changes to either
 * material must not show in the other. The frame test asks the render system directly, without
 * stepping the app.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/testkit/TestApp.h"

using namespace engine;

namespace {

class MaterialTest : public ::testing::Test {
protected:
    // Each call makes a new game object, so renderers share nothing but the material passed in.
    // Null is allowed and leaves the renderer without one.
    MeshRenderer* MakeRenderer(std::shared_ptr<Material> material) {
        auto* r = GameObject::Create("item")->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(material));
        return r;
    }
    testkit::TestApp app;
};

TEST_F(MaterialTest, MaterialCopiesOnFirstAccessWhileSharedOnesStayShared) {
    auto shared = std::make_shared<Material>("outline");
    shared->SetFloat("_OutlineWidth", 0.1f);
    MeshRenderer* r1 = MakeRenderer(shared);
    MeshRenderer* r2 = MakeRenderer(shared);

    // This call has a side effect: it makes the copy and puts it in r1's slot, so SharedMaterial()
    // on r1 returns the copy afterwards. To read without copying, use SharedMaterial().
    Material* own = r1->Material();
    ASSERT_NE(own, shared.get());
    EXPECT_EQ(r1->Material(), own) << "copied once";
    EXPECT_EQ(r1->SharedMaterial().get(), own);
    EXPECT_EQ(r2->SharedMaterial(), shared);
    EXPECT_EQ(own->ShaderName(), "outline");
    EXPECT_FLOAT_EQ(own->GetFloat("_OutlineWidth"), 0.1f);
    EXPECT_EQ(own->Name(), "outline (Instance)");

    // One change is made on each side after the copy, to show that neither reaches the other.
    own->SetMainColor(Color::Red());
    shared->SetFloat("_OutlineWidth", 0.3f);
    EXPECT_EQ(shared->MainColor(), Color::White());
    EXPECT_FLOAT_EQ(own->GetFloat("_OutlineWidth"), 0.1f);
    EXPECT_FLOAT_EQ(r2->SharedMaterial()->GetFloat("_OutlineWidth"), 0.3f);

    // The clone takes the pointer to r1's copy but not the ownership of it. Its first Material()
    // call therefore copies again, and the red set above comes along.
    GameObject* clone = GameObject::Instantiate(*r1->gameObject());
    auto* cloned = clone->GetComponent<MeshRenderer>();
    EXPECT_EQ(cloned->SharedMaterial().get(), own) << "a clone shares the current material";
    EXPECT_NE(cloned->Material(), own) << "and copies it on its own first access";
    EXPECT_EQ(cloned->Material()->MainColor(), Color::Red());

    // Assigning a shared material ends r1's ownership. The next access makes a fresh copy from the
    // material's present values, so it reads 0.3 and not the 0.1 of the first copy.
    r1->SetSharedMaterial(shared);
    EXPECT_FALSE(r1->HasOwnMaterial());
    Material* again = r1->Material();
    EXPECT_NE(again, shared.get());
    EXPECT_FLOAT_EQ(again->GetFloat("_OutlineWidth"), 0.3f);

    // With nothing to copy, a material with the default lit shader is made.
    MeshRenderer* bare = MakeRenderer(nullptr);
    EXPECT_EQ(bare->Material()->ShaderName(), Shader::LitName);
}

TEST_F(MaterialTest, ShadersAndPropertiesReadTheirDefaults) {
    struct Case {
        const char* shader;
        const char* expected;
        int queue;
    };
    const Case cases[] = {
        {"lit", "lit", RenderQueue::Geometry},
        {"outline", "outline", RenderQueue::Geometry},
        {"transparent", "transparent", RenderQueue::Transparent},
        {"floor", "floor", RenderQueue::Geometry},
        {"no-such-shader", "lit", RenderQueue::Geometry},
    };
    // The capture must be in place before the loop, since the unknown shader logs its warning
    // while the material is constructed. That material then falls back to lit.
    LogCapture log;
    for (const Case& c : cases) {
        Material m(c.shader);
        EXPECT_EQ(m.ShaderName(), c.expected);
        EXPECT_EQ(m.RenderQueue(), c.queue);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "no-such-shader"), 1);

    Material m("transparent");
    m.SetRenderQueue(RenderQueue::AlphaTest);
    EXPECT_EQ(m.RenderQueue(), RenderQueue::AlphaTest);
    // A negative value removes the override, so the queue comes from the shader again.
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.RenderQueue(), RenderQueue::Transparent);

    EXPECT_EQ(m.MainColor(), Color::White());
    // An unset float reads as 0, so only HasProperty tells it apart from one that was set to 0.
    EXPECT_FALSE(m.HasProperty("_Cutoff"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Cutoff"), 0.0f);
    m.SetFloat("_Cutoff", 0.5f);
    EXPECT_TRUE(m.HasProperty("_Cutoff"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Cutoff"), 0.5f);
    m.SetVector("_Border", {1, 2, 3, 4});
    EXPECT_EQ(m.GetVector("_Border"), (Vector4{1, 2, 3, 4}));
    EXPECT_EQ(m.GetColor("_Border"), (Color{1, 2, 3, 4})) << "a colour is a vector";

    EXPECT_EQ(m.MainTexture(), "");
    EXPECT_EQ(m.MainTextureScale(), Vector2::One());
    m.SetMainTexture("wood");
    m.SetMainTextureScale({2, 3});
    m.SetMainTextureOffset({0.5f, 0.25f});
    // The main texture is the ordinary property `_MainTex`, so both ways of access see the same
    // values.
    EXPECT_EQ(m.GetTexture("_MainTex"), "wood");
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(2, 3));
    EXPECT_EQ(m.MainTextureOffset(), Vector2(0.5f, 0.25f));
    // A texture slot that was never set has a scale of one, not zero.
    EXPECT_EQ(m.GetTextureScale("_DetailTex"), Vector2::One());
}

TEST_F(MaterialTest, FrameListsOnlyEnabledRenderersAndLights) {
    MeshRenderer* shown = MakeRenderer(nullptr);
    MeshRenderer* hidden = MakeRenderer(nullptr);
    hidden->SetEnabled(false);
    auto* sun = GameObject::Create("sun")->AddComponent<Light>();
    GameObject* lamp = GameObject::Create("lamp");
    lamp->AddComponent<Light>()->SetType(LightType::Point);
    // Here the light component stays enabled and only its object is inactive, which must leave it
    // out as well. The hidden renderer covers the opposite case.
    lamp->SetActive(false);
    FrameView frame = RenderSystem::Get()->CurrentFrame();
    EXPECT_EQ(frame.renderers, (std::vector<MeshRenderer*>{shown}));
    EXPECT_EQ(frame.lights, (std::vector<Light*>{sun}));
    Object::DestroyImmediate(shown->gameObject());
    // The frame fetched earlier still holds the pointer to the destroyed renderer, so a new one is
    // needed. It is empty because the other renderer is disabled.
    EXPECT_TRUE(RenderSystem::Get()->CurrentFrame().renderers.empty());
}

}  // namespace
