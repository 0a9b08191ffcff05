// A fresh player for the home-renovation tests (the player-state fixture: local store, recording
// analytics and events) with an asset folder for the table files, and small builders of table rows
// so a test states only the cells it is about.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefsStore.h"
#include "game/core/Singleton.h"
#include "game/meta/MissionStatusManager.h"
#include "game/scenebuild/core/MissionDataManager.h"
#include "game/scenebuild/core/SceneDataManager.h"
#include "game/scenebuild/core/SceneStatusManager.h"
#include "game/scenebuild/core/SceneTableFile.h"
#include "game/scenebuild/core/SceneTextTable.h"
#include "game/scenebuild/core/TalkDataManager.h"
#include "tests/game/data/PlayerStateFixture.h"
#include "tests/testkit/TempDir.h"

namespace game::testing {

// A row of N cells: the given ones first, the rest empty.
template <std::size_t N>
std::array<std::string, N> Row(std::initializer_list<std::string_view> cells) {
    std::array<std::string, N> row;
    std::size_t i = 0;
    for (std::string_view cell : cells) row[i++] = std::string(cell);
    return row;
}

struct SceneTables {
    std::vector<SceneNodeRawRow> nodes;
    std::vector<SceneRawRow> scenes;
    std::vector<MissionRawRow> missions;
    std::vector<TalkRawRow> talks;
    std::vector<TextRawRow> texts;

    // A node shown from level 1 on, up to `maxLevel`.
    SceneTables& Node(std::string_view scene, std::string_view name, int maxLevel = 1, int order = 0) {
        const std::string max = std::to_string(maxLevel);
        const std::string shown = maxLevel > 1 ? "0,1,1" : "0,1";
        const std::string ord = std::to_string(order);
        nodes.push_back(Row<NodeRowCells>({scene, name, "", "picture", shown, "", "", max, "", "", "", "", "", "", "", ord}));
        return *this;
    }
    SceneTables& Scene(std::string_view scene, std::string_view rewards = "") {
        scenes.push_back(Row<SceneRowCells>({scene, "", scene, rewards}));
        return *this;
    }
    SceneTables& Mission(std::string_view scene, std::string_view name, std::string_view buildNodes, int cost = 1,
                         std::string_view pre = "", int order = 0) {
        const std::string costText = std::to_string(cost);
        const std::string ord = std::to_string(order);
        missions.push_back(Row<MissionRowCells>({scene, name, buildNodes, "", ord, pre, costText}));
        return *this;
    }
    // A scene of one node per mission, each mission building its node.
    SceneTables& Room(std::string_view scene, std::initializer_list<std::string_view> missionNames) {
        Scene(scene);
        for (std::string_view mission : missionNames) {
            const std::string node = std::string(mission) + "_node";
            Node(scene, node);
            Mission(scene, mission, node);
        }
        return *this;
    }
};

class SceneBuildTest : public PlayerStateTest {
protected:
    SceneBuildTest() { app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), assets.Path()); }

    // The five tables straight into their managers, as the boot's loads would leave them.
    static void LoadTables(const SceneTables& t) {
        MissionDataManager::GetInstance().LoadRows(t.missions);
        SceneDataManager::GetInstance().LoadRows(t.nodes, t.scenes);
        SceneTextTable::GetInstance().LoadRows(t.texts);
        TalkDataManager::GetInstance().LoadRows(t.talks);
    }
    // The tables, then the progress loads.
    static void Boot(const SceneTables& t) {
        LoadTables(t);
        MissionStatusManager::GetInstance().Load();
        SceneStatusManager::GetInstance().Load();
    }
    // The player leaves and comes back: the store reopened from disk, every manager made anew.
    void Restart(const SceneTables& t) {
        LocalStore::Close();
        ResetSingletonsForTests();
        LocalStore::Init(engine::DataFolder(app.DataDir()));
        Boot(t);
    }
    // What the store file holds now, as a crash at this point would leave it.
    std::string OnDisk(std::string_view key) const {
        engine::PrefsStore probe(engine::DataFolder(app.DataDir()));
        if (!probe.HasKey(key)) return "(absent)";
        const std::string text = probe.GetString(key, "\x01");
        return text != "\x01" ? text : std::to_string(probe.GetInt(key));
    }

    template <std::size_t N>
    void WriteTable(std::string_view address, const std::vector<std::array<std::string, N>>& rows) {
        std::optional<std::string> bytes = SceneTableFile::Write(rows);
        ASSERT_TRUE(bytes);
        WriteBytes(address, *bytes);
    }
    void WriteBytes(std::string_view address, const std::string& bytes) {
        const std::filesystem::path path = assets / (std::string(address) + ".bytes");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static MissionStatusManager& Progress() { return MissionStatusManager::GetInstance(); }
    static SceneStatusManager& Nodes() { return SceneStatusManager::GetInstance(); }

    testkit::TempDir assets;
};

}  // namespace game::testing
