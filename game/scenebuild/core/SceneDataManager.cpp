/*
 * Joins the rows of two tables into one SceneConfig per scene name. The node rows come first and
 * create the scenes; the scene rows then only fill in scenes that already exist, so the two passes
 * cannot be swapped. Cells are converted by SceneTableCells, which turns unreadable text into a
 * default, so a bad cell never makes a row fail. Later lookups hand out pointers into the finished
 * map.
 */
#include "game/scenebuild/core/SceneDataManager.h"

#include <algorithm>
#include <string>

#include "game/core/GameLog.h"
#include "game/scenebuild/core/EditorTableMode.h"
#include "game/scenebuild/core/SceneTableCells.h"
#include "game/scenebuild/core/SceneTableFile.h"

namespace game {

namespace {

using Cells = SceneTableCells;

// A list cell's first item as a mode and its second as seconds; absent items leave none and 0.
template <class E, std::size_t N>
void ModeAndTime(const std::string& cell, const std::array<std::string_view, N>& names, E& mode, float& time) {
    const std::vector<std::string> items = Cells::List(cell);
    // Empty items are dropped before the positions are counted, so ",0.5" is a single item: it is
    // read as the mode, matches no name or whole number and gives member 0, while the time keeps
    // its initial value.
    if (!items.empty()) mode = Cells::Enum<E>(items[0], names);
    if (items.size() > 1) time = Cells::Float(items[1]);
}

// Cell 0, the scene name, is left to LoadRows. The cells are read by fixed position, so this
// function and the column order of the table must change together.
SceneNodeConfig NodeOfRow(const SceneNodeRawRow& row) {
    SceneNodeConfig node;
    node.NodeName = row[1];
    node.AnchorName = row[2];
    node.Kind = Cells::Enum<NodeDisplayKind>(row[3], NodeDisplayKindNames);
    node.VisibleByLevel = Cells::Flags(row[4]);
    ModeAndTime(row[5], NodeHideModeNames, node.HideMode, node.HideTime);
    ModeAndTime(row[6], NodeShowModeNames, node.ShowMode, node.ShowTime);
    node.LevelAnims = Cells::List(row[8]);
    node.LevelUpAnims = Cells::Groups(row[9]);
    node.LevelUpWait = Cells::Float(row[10]);
    node.IdleAnims = Cells::List(row[11]);
    node.Sounds = Cells::AudioList(row[12]);
    node.AmbientSound = Cells::Audio(row[13]);
    node.CompleteAnims = Cells::List(row[14]);
    node.Order = Cells::Int(row[15]);
    node.ShowOnComplete = Cells::Flag(row[16]);
    node.CompleteWait = Cells::Float(row[17]);
    // A cell that is not a number gives 0, and SceneStatusManager then holds the node at level 0.
    node.MaxLevel = Cells::Int(row[7]);
    return node;
}

}  // namespace

void SceneDataManager::Load() {
    std::vector<SceneNodeRawRow> nodeRows = SceneTableFile::Load<NodeRowCells>(NodeTableAddress);
    std::vector<SceneRawRow> sceneRows = SceneTableFile::Load<SceneRowCells>(SceneTableAddress);
#ifdef TRAYFALL_DEV
    nodeRows = EditorTableMode::Rows(EditorTableMode::NodeSheet, "scene_data.bytes", std::move(nodeRows));
    sceneRows = EditorTableMode::Rows(EditorTableMode::SceneSheet, "scene_data_2.bytes", std::move(sceneRows));
#endif
    LoadRows(nodeRows, sceneRows);
}

// Starts from an empty map, so a reload replaces everything and pointers from an earlier
// GetSceneData no longer hold.
void SceneDataManager::LoadRows(const std::vector<SceneNodeRawRow>& nodeRows, const std::vector<SceneRawRow>& sceneRows) {
    scenes_.clear();
    for (const SceneNodeRawRow& row : nodeRows) {
        // Finds the scene or creates it, so the rows of one scene need not stand together in the
        // table.
        auto [it, added] = scenes_.try_emplace(row[0]);
        if (added) it->second.Name = row[0];
        it->second.Nodes.push_back(NodeOfRow(row));
    }
    // The stable sort keeps table order among nodes of equal Order, which includes those whose
    // cell was blank and became 0. Orders 2, 0, 1, 0 put the rows in the sequence second, fourth,
    // third, first.
    for (auto& [name, scene] : scenes_)
        std::stable_sort(scene.Nodes.begin(), scene.Nodes.end(),
                         [](const SceneNodeConfig& a, const SceneNodeConfig& b) { return a.Order < b.Order; });
#ifdef TRAYFALL_DEV
    GameLog::Log("SceneMoDataManager 数据的数量：" + std::to_string(scenes_.size()));
#endif

    for (const SceneRawRow& row : sceneRows) {
        auto it = scenes_.find(row[0]);
        if (it == scenes_.end()) continue;
        SceneConfig& scene = it->second;
        scene.NameKey = row[1];
        scene.NameText = row[2];
        const std::vector<PropConfig> rewards = Cells::Rewards(row[3]);
        // Rewards and talk ids are appended while the other fields are overwritten: a second row
        // for the same scene adds to both lists but replaces its texts and pictures.
        scene.Rewards.insert(scene.Rewards.end(), rewards.begin(), rewards.end());
        scene.PictureBefore = Cells::Sprite(row[4]);
        scene.PictureAfter = Cells::Sprite(row[5]);
        scene.PictureComplete = Cells::Sprite(row[6]);
        const std::vector<int> talks = Cells::IntList(row[7]);
        scene.TalkIds.insert(scene.TalkIds.end(), talks.begin(), talks.end());
        scene.DescKey = row[8];
        scene.DescText = row[9];
        scene.DoneDescKey = row[10];
        scene.DoneDescText = row[11];
    }
}

const SceneConfig* SceneDataManager::GetSceneData(std::string_view sceneName) const {
    auto it = scenes_.find(sceneName);
    return it != scenes_.end() ? &it->second : nullptr;
}

}  // namespace game
