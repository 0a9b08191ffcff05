// The home renovation's boot loads over tables ten times the shipped content: 50 scenes of 6
// missions and 10 nodes, 250 talk lines and 2,000 text rows, with saved progress to merge (every
// scene's missions half complete, one scene's node levels). Reported: the wall time of the whole
// load sequence as the boot runs it, and of reading the text table alone.
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/core/Application.h"
#include "engine/storage/DataFolder.h"
#include "game/boot/GameLauncher.h"
#include "game/core/Singleton.h"
#include "game/data/LocalStore.h"
#include "game/meta/MissionStatusManager.h"
#include "game/scenebuild/core/SceneStatusManager.h"
#include "game/scenebuild/core/SceneTableFile.h"
#include "game/scenebuild/core/SceneTextTable.h"

namespace {

namespace fs = std::filesystem;
using namespace game;

// Writes generated scene tables into a temporary folder and times the game's loads over them.
// World does the setup in a fixed order: tables on disk, the application with its asset manager,
// the local store, one load, then some saved progress. MakeWorld resets the singletons and gives
// each benchmark run a World of its own. The timed loops load through those same singletons, and
// the boot benchmark checks at the end that the tables and the progress came through. World's
// destructor removes the folder last.
constexpr int kScenes = 50;
// Halved by integer division both when progress is saved and when it is checked (6 / 2 = 3), so
// the two places agree for an odd count too.
constexpr int kMissions = 6;
constexpr int kNodes = 10;
constexpr int kTalks = 250;
constexpr int kTexts = 2000;

// N is deduced from the row type, so one function serves all five tables whatever their column
// count.
template <std::size_t N>
void WriteTable(const fs::path& assets, std::string_view address, const std::vector<std::array<std::string, N>>& rows) {
    const fs::path path = assets / (std::string(address) + ".bytes");
    fs::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the asset manager reads it.
    std::ofstream(path, std::ios::binary) << SceneTableFile::Write(rows).value();
}

void WriteTables(const fs::path& assets) {
    std::vector<SceneNodeRawRow> nodes;
    std::vector<SceneRawRow> scenes;
    std::vector<MissionRawRow> missions;
    std::vector<TalkRawRow> talks;
    std::vector<TextRawRow> texts;
    for (int s = 0; s < kScenes; ++s) {
        const std::string scene = "room_" + std::to_string(s + 1);
        for (int n = 0; n < kNodes; ++n)
            nodes.push_back({scene, "node_" + std::to_string(n), "anchor", "skeletal", "0,1,1", "scale_alpha,0.3", "alpha_only,0.4",
                             "2", "idle,built,done", "rise;grow", "0.3", "loop_a,loop_b", "sound_box_open,sound_win", "SOUND_ROOM_1_FIREPLACE",
                             "done", std::to_string(kNodes - n), "1", "0.2"});
        // Scene names count from 1 while the text keys count from 0: the first row is room_1 with
        // Scene0 and Desc0.
        scenes.push_back({scene, "Scene" + std::to_string(s), "Scene", "Coin,200;PreProp1,1", "ROOM_1_SMALL_PIC_BEFORE",
                          "ROOM_1_SMALL_PIC_AFTER", "SCENE_COMPLETE_1", "1,2,3", "Desc" + std::to_string(s), "Description", "Done", "Done"});
        for (int m = 0; m < kMissions; ++m) {
            const std::string node = "node_" + std::to_string(m);
            // Mission names repeat in every scene, so the scene column is what tells them apart.
            // Each row after the first also names the mission before it, which chains a scene's
            // six. The title key runs over the whole table: scene 2, mission 3 gives Mission15.
            missions.push_back({scene, "mission_" + std::to_string(m), node + ",node_" + std::to_string(m + kMissions % kNodes), "node_9",
                                std::to_string(kMissions - m), m > 0 ? "mission_" + std::to_string(m - 1) : "", std::to_string(m + 1),
                                "Mission" + std::to_string(s * kMissions + m), "Build it", "ROOM_1_MEN", "4,5"});
        }
    }
    for (int t = 0; t < kTalks; ++t)
        talks.push_back({std::to_string(t + 1), t % 2 ? "nora" : "theo", "SceneActorNora", "Nora", "SCENE_1_ACTOR_1",
                         "Talk" + std::to_string(t), "A line of a story talk that is about this long.", t % 2 ? "left" : "right", ""});
    for (int k = 0; k < kTexts; ++k) {
        TextRawRow& row = texts.emplace_back();
        row[0] = "Text" + std::to_string(k);
        // Column 0 is the key; the loop follows the row's own size, so every other column is
        // filled even if the row type gains one.
        for (std::size_t c = 1; c < row.size(); ++c) row[c] = "A text of a window in one of the ten languages, " + std::to_string(k);
    }
    WriteTable(assets, NodeTableAddress, nodes);
    WriteTable(assets, SceneTableAddress, scenes);
    WriteTable(assets, MissionTableAddress, missions);
    WriteTable(assets, TalkTableAddress, talks);
    WriteTable(assets, TextTableAddress, texts);
}

struct World {
    std::string root = (fs::temp_directory_path() / "trayfall-bench-XXXXXX").string();
    std::unique_ptr<engine::Application> app;
    bool ok = false;

    World() {
        // mkdtemp replaces the X's in root's own buffer, so root names the real folder from here
        // on. On failure ok stays false and app stays null.
        if (!mkdtemp(root.data())) return;
        WriteTables(fs::path(root) / "assets");
        app = std::make_unique<engine::Application>();
        app->AddSystem<engine::AssetManager>(app->MainThread(), fs::path(root) / "assets");
        fs::create_directories(fs::path(root) / "data");
        LocalStore::Init(engine::DataFolder(fs::path(root) / "data"));
        // Saved progress to merge: half of every scene's missions, and the node levels of one scene.
        GameLauncher::LoadSceneBuildData();
        // The load above must come first, since it fills the list walked here. The loop runs over
        // a copy, so it does not depend on the manager's list staying unchanged while missions
        // complete. With six missions per scene, mission_0 to mission_2 are completed, in the
        // order the rows chain them.
        for (const SceneMissionStatus& scene : std::vector<SceneMissionStatus>(MissionStatusManager::GetInstance().StatusList()))
            for (int m = 0; m < kMissions / 2; ++m) MissionStatusManager::GetInstance().CompleteMission(scene.scene_name, "mission_" + std::to_string(m));
        SceneStatusManager::GetInstance().LevelUpNodes("room_7", {"node_0", "node_1", "node_2"});
        ok = true;
    }
    ~World() {
        LocalStore::Close();
        ResetSingletonsForTests();
        // Done by hand because members are destroyed only after this body: without it the
        // application and its asset manager would outlive the folder removed on the next line.
        app.reset();
        fs::remove_all(root);
    }
};

// The world of one benchmark; null (the benchmark skipped) when it cannot be set up.
std::unique_ptr<World> MakeWorld(benchmark::State& state) {
    // Must run before World is built, since World's constructor already loads into the singletons.
    ResetSingletonsForTests();
    auto world = std::make_unique<World>();
    if (world->ok) return world;
    state.SkipWithError("could not set up the tables");
    return nullptr;
}

void BM_SceneBuildBootLoads(benchmark::State& state) {
    const std::unique_ptr<World> world = MakeWorld(state);
    if (!world) return;
    for (auto _ : state) {
        // Part of the measured time. Without it, the second and later iterations would load into
        // managers that are already filled. The progress World saved has to come back through the
        // load itself.
        ResetSingletonsForTests();
        GameLauncher::LoadSceneBuildData();
        benchmark::DoNotOptimize(MissionStatusManager::GetInstance().StatusList().data());
    }
    // Guards against timing a load that found nothing: 50 scenes must be there and room_1 must
    // have 3 missions complete. The size is tested first, so the scene's status is looked up only
    // when the list has the expected length.
    if (MissionStatusManager::GetInstance().StatusList().size() != kScenes ||
        MissionStatusManager::GetInstance().GetSceneStatus("room_1")->GetCompleteNum() != kMissions / 2)
        state.SkipWithError("the loads did not give the tables and progress written");
}
BENCHMARK(BM_SceneBuildBootLoads)->Unit(benchmark::kMillisecond);

void BM_SceneTextTableLoad(benchmark::State& state) {
    const std::unique_ptr<World> world = MakeWorld(state);
    if (!world) return;
    for (auto _ : state) {
        SceneTextTable::GetInstance().Load();
        benchmark::DoNotOptimize(SceneTextTable::GetInstance().Count());
    }
    // Counts text rows as items, so the report gives rows per second: 2,000 for each iteration.
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_SceneTextTableLoad)->Unit(benchmark::kMillisecond);

}  // namespace
