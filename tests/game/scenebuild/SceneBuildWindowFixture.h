// The scene-build window and the scene list on the home screen's window fixture, over rooms the
// test writes: the tables go straight into their managers, the progress loads from the fresh store,
// and the current room is drawn by a scene holder on a canvas of its own (its nodes at the given
// positions from the screen's centre, each with its anchor child). What the window sends to
// analytics is written down as "event key=value ...". Frames are 1/64 s; taps are presses at
// screen positions.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Canvas.h"
#include "game/core/ResourceMgr.h"
#include "game/data/PlayerData.h"
#include "game/scenebuild/scene/SceneBuildView.h"
#include "game/scenebuild/scene/SceneListView.h"
#include "game/scenebuild/scene/SceneObjGroup.h"
#include "game/views/level/LevelViews.h"
#include "tests/game/homeviews/HomePopupsFixture.h"
#include "tests/game/scenebuild/SceneBuildFixture.h"

namespace homeviews {

// Every TrackTA as one line: the event, then key=value for each property in order.
class TrackRecorder : public game::SDKInterface {
public:
    explicit TrackRecorder(std::vector<std::string>* lines) : lines_(lines) {}
    void TrackTA(std::string_view name, const game::TaFiller& fill) override {
        game::TaProperties p;
        fill(p);
        std::string line(name);
        for (const auto& [key, value] : p) {
            line += " " + key + "=";
            if (const std::string* s = std::get_if<std::string>(&value.data)) line += *s;
            else if (const bool* b = std::get_if<bool>(&value.data)) line += *b ? "true" : "false";
            else if (const int* i = std::get_if<int>(&value.data)) line += std::to_string(*i);
            else if (const float* f = std::get_if<float>(&value.data)) line += std::to_string(*f).substr(0, 4);
        }
        lines_->push_back(line);
    }

private:
    std::vector<std::string>* lines_;
};

class SceneBuildWindowTest : public HomePopupsTest {
protected:
    SceneBuildWindowTest() {
        game::SDKInterface::Install(std::make_unique<TrackRecorder>(&tracks));
        game::RegisterLevelViews();  // the guide window
        UseTexts({{"Close", "Close"}, {"Help", "Build"}, {"SceneCompleteClaim", "Claim"},
                  {"SceneCompleteTittle", "Done"}, {"Skip", "Skip"}, {"NotEnoughTicket", "No tickets"},
                  {"BuildTicketNotEnoughDesc", "Win levels"}, {"ContinueButton", "Play"},
                  {"tip_scene_no_complete", "Finish first"}, {"tip_scene_complete", "Already done"}});
        game::MissionStatusManager::SetPrizeWindowOpener([](std::shared_ptr<const std::vector<game::PropConfig>> rewards) {
            game::UIMgr::GetInstance().Open(UIId::Awards, {engine::Value::Payload(std::move(rewards))});
        });
        for (int i = 0; i < game::AudioNameCount; ++i) {
            const std::string name = game::EnumName(static_cast<game::AudioName>(i));
            registry->AllAudios.push_back(game::AudioInfo{{name}, std::make_shared<engine::AudioClip>(name, 1.0)});
        }
        engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("scene_canvas");
        root->AddComponent<engine::Canvas>();
        group = root->AddComponent<game::SceneObjGroup>();
        app.Step();
    }
    ~SceneBuildWindowTest() override {
        game::MissionStatusManager::SetPrizeWindowOpener({});
        for (const std::string& name : loadedScenes) game::ResourceMgr::Release(name);
    }

    using UIId = game::UIId;

    // The rooms' tables, then the progress as the boot loads it; the first room is current.
    void Boot(const game::testing::SceneTables& t) {
        tables = t;
        game::MissionDataManager::GetInstance().LoadRows(t.missions);
        game::SceneDataManager::GetInstance().LoadRows(t.nodes, t.scenes);
        game::SceneTextTable::GetInstance().LoadRows(t.texts);
        game::TalkDataManager::GetInstance().LoadRows(t.talks);
        game::MissionStatusManager::GetInstance().Load();
        game::SceneStatusManager::GetInstance().Load();
    }
    // Registers the room's template (its nodes at `at`, the rest at the centre) as the home state
    // would have loaded it.
    void RegisterRoom(const std::string& scene, const std::map<std::string, engine::Vector2>& at = {}) {
        std::string text = "{\"name\": \"" + scene + "\", \"children\": [";
        bool first = true;
        for (const auto& row : tables.nodes) {
            if (row[0] != scene) continue;
            const auto it = at.find(row[1]);
            const engine::Vector2 p = it == at.end() ? engine::Vector2{0, 0} : it->second;
            // Template units are the scene's: the holder shows them 60 times larger.
            const float unit = game::SceneObject::InstanceScale;
            text += std::string(first ? "" : ",") + "{\"name\": \"" + row[1] + "\", \"rect\": {\"anchoredPosition\": [" +
                    std::to_string(p.x / unit) + ", " + std::to_string(p.y / unit) +
                    "], \"sizeDelta\": [1, 1]}, \"components\": [{\"type\": \"Image\"}], \"children\": [{\"name\": \"" +
                    (row[2].empty() ? std::string("no_anchor") : row[2]) + "\"}]}";
            first = false;
        }
        text += "]}";
        assets->Register<engine::TextAsset>(scene, std::make_shared<engine::TextAsset>(engine::TextAsset{text}));
        loadedScenes.push_back(scene);
    }
    // Draws the current room as the home tab does, its template loaded first.
    void ShowRoom(const std::map<std::string, engine::Vector2>& at = {}) {
        const std::string scene = Progress().CurSceneName();
        RegisterRoom(scene, at);
        game::ResourceMgr::Load(scene, false);
        for (int i = 0; i < 20 && !game::ResourceMgr::IsLoaded(scene); ++i) Step();
        ASSERT_TRUE(game::ResourceMgr::IsLoaded(scene));
        const game::SceneConfig* config = game::SceneDataManager::GetInstance().GetSceneData(scene);
        const game::SceneStatusInfo* status = game::SceneStatusManager::GetInstance().GetSceneStatus(scene);
        ASSERT_NE(config, nullptr);
        ASSERT_NE(status, nullptr);
        game::OutPut_SceneInfo layout;
        layout.scene_name = scene;
        group->ShowScene(*config, *status, layout);
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            app.Step();
            game::ResourceMgr::Tick();
        }
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 64 + 0.5)); }

    static void SetTickets(int count) { game::LocalStore::SetInt(game::PrefKey::BuildTicket, count); }
    static int Tickets() { return game::PlayerData::GetPropCount(game::PropType::BuildTicket); }
    static game::MissionStatusManager& Progress() { return game::MissionStatusManager::GetInstance(); }
    static int BlockCount() { return game::UIRoot::GetInstance()->GetBlockCount(); }
    bool Ready(UIId id) {
        const game::UICtrlBase* ctrl = Windows().GetCtrl(id);
        return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
    }
    // Opens the build window as its openers do and lets the bars slide in.
    void OpenBuild() {
        ASSERT_TRUE(Windows().Open(UIId::SceneBuild, {}));
        ASSERT_TRUE(StepWhile([&] { return !Ready(UIId::SceneBuild); }, 2));
        StepSeconds(0.3);  // the buttons pop in
    }
    game::SceneBuildView* Build() { return Windows().GetView<game::SceneBuildView>(UIId::SceneBuild); }
    game::SceneListView* List() { return Windows().GetView<game::SceneListView>(UIId::SceneList); }
    // The names of the shown task buttons' missions, left to right as the buttons were made.
    std::vector<std::string> ShownTasks() {
        std::vector<std::string> names;
        for (const auto& button : Build()->TaskButtons)
            if (game::SceneBuildTaskButton* b = button.Get(); b && b->Mission && b->gameObject()->ActiveInHierarchy())
                names.push_back(b->Mission->Name);
        return names;
    }
    game::SceneBuildTaskButton* TaskButton(const std::string& mission) {
        for (const auto& button : Build()->TaskButtons)
            if (game::SceneBuildTaskButton* b = button.Get(); b && b->Mission && b->Mission->Name == mission) return b;
        return nullptr;
    }
    // A tap on the task button's background.
    void TapTask(const std::string& mission) {
        game::SceneBuildTaskButton* button = TaskButton(mission);
        ASSERT_NE(button, nullptr) << mission;
        Tap(button->GetBG());
    }
    std::string BuildLabel(const char* path) { return Label(UIId::SceneBuild, path); }

    game::testing::SceneTables tables;
    game::SceneObjGroup* group = nullptr;
    std::vector<std::string> tracks;
    std::vector<std::string> loadedScenes;
};

}  // namespace homeviews
