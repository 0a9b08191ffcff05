// A scene shown headless: a canvas (sorting order 200) holding a SceneObjGroup, a scene template
// loaded as the home state loads it (a text asset under the scene's name), hand-made node
// records and levels, a skeleton for the animated node, and the store's sound switch. Frames are
// 1/64 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/assets/AssetManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SoundMgr.h"
#include "game/core/ResourceMgr.h"
#include "game/core/Singleton.h"
#include "game/data/LocalStore.h"
#include "game/scenebuild/scene/SceneBuildViews.h"
#include "game/scenebuild/scene/SceneObjGroup.h"
#include "game/ui/GameWindows.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace game::testing {

class SceneViewTest : public ::testing::Test {
protected:
    static constexpr int CanvasOrder = 200;
    static constexpr const char* SceneName = "test_room";

    SceneViewTest() : app(1.0f / 64) {
        ResetSingletonsForTests();
        assets = app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), assetDir.Path());
        LocalStore::Init(engine::DataFolder(app.DataDir()));
        RegisterGameWindows();  // the template components (the skeletal animation among them)
        RegisterSceneBuildViews();
        engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("canvas");
        engine::Canvas* canvas = root->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(CanvasOrder);
        group = root->AddComponent<SceneObjGroup>();
        scene = group->mSceneObject.Get();
        engine::SkeletonDataRegistry::Instance().Register(engine::SkeletonData{
            "test_fire",
            {{"cold", 2, false, {}}, {"ignite", 0.5f, false, {}}, {"burn", 1, false, {}}, {"idle_a", 1, false, {}},
             {"idle_b", 1, false, {}}, {"roar", 1, false, {}}}});
        config.Name = SceneName;
        status.scene_name = SceneName;
        layout.scene_name = SceneName;
    }
    ~SceneViewTest() override {
        ResourceMgr::Release(SceneName);
        engine::SkeletonDataRegistry::Instance().Clear();
        ResetSingletonsForTests();
        LocalStore::Close();
    }

    // A node at the root of the template; `picture` gives it an image.
    SceneNodeConfig& AddNode(const std::string& name, int level, std::vector<bool> visible, bool picture = true) {
        SceneNodeConfig node;
        node.NodeName = name;
        node.VisibleByLevel = std::move(visible);
        node.Kind = NodeDisplayKind::picture;
        config.Nodes.push_back(node);
        status.node_list.emplace_back(name);
        status.node_list.back().level = level;
        OutPut_NodeInfo info;
        info.node_name = name;
        layout.node_list.push_back(info);
        templateNodes.push_back(std::string("{\"name\": \"") + name + "\", \"rect\": {\"sizeDelta\": [1, 1]}" +
                                (picture ? ", \"components\": [{\"type\": \"Image\"}]" : "") + "}");
        return config.Nodes.back();
    }
    // The animated node "fire" with the test skeleton and an anchor "fire_anchor".
    SceneNodeConfig& AddFire(int level) {
        SceneNodeConfig& node = AddNode("fire", level, {true, true, true, true}, false);
        node.Kind = NodeDisplayKind::skeletal;
        node.AnchorName = "fire_anchor";
        templateNodes.back() =
            "{\"name\": \"fire\", \"components\": [{\"type\": \"SkeletonAnimation\", \"skeleton\": \"test_fire\"}],"
            " \"children\": [{\"name\": \"fire_anchor\"}]}";
        return node;
    }
    SceneNodeConfig& Node(const std::string& name) {
        for (SceneNodeConfig& n : config.Nodes)
            if (n.NodeName == name) return n;
        throw std::runtime_error("no node " + name);
    }
    void SetLevel(const std::string& name, int level) { status.GetNodeStatus(name)->level = level; }

    // Loads the template as the home state does, then shows the scene.
    void Show() {
        std::string text = std::string("{\"name\": \"") + SceneName + "\", \"children\": [";
        for (std::size_t i = 0; i < templateNodes.size(); ++i) text += (i ? "," : "") + templateNodes[i];
        text += "]}";
        assets->Register<engine::TextAsset>(SceneName, std::make_shared<engine::TextAsset>(engine::TextAsset{text}));
        ResourceMgr::Load(SceneName, false);
        for (int i = 0; i < 20 && !ResourceMgr::IsLoaded(SceneName); ++i) Step();
        ASSERT_TRUE(ResourceMgr::IsLoaded(SceneName));
        group->ShowScene(config, status, layout);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            app.Step();
            ResourceMgr::Tick();
        }
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 64 + 0.5)); }
    bool Active(const std::string& name) {
        engine::GameObject* node = scene->GetNode(name);
        return node && node->ActiveSelf();
    }
    std::string Playing() {
        engine::GameObject* fire = scene->GetNode("fire");
        auto* skeleton = fire ? fire->GetComponent<engine::SkeletonAnimation>() : nullptr;
        return skeleton ? skeleton->CurrentAnimationName(0) : "(none)";
    }
    // As the settings' sound switch does: the stored key, then the sound manager's announcement.
    static void MuteEffects(bool mute) {
        LocalStore::SetInt(PrefKey::MuteSound, mute ? 1 : 0);
        SoundMgr::GetInstance().SetMute(false, mute);
    }

    testkit::TestApp app;
    testkit::TempDir assetDir;
    engine::AssetManager* assets = nullptr;
    SceneObjGroup* group = nullptr;
    SceneObject* scene = nullptr;
    SceneConfig config;
    SceneStatusInfo status;
    OutPut_SceneInfo layout;
    std::vector<std::string> templateNodes;
};

}  // namespace game::testing
