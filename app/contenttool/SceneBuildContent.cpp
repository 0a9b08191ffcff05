/*
 * Turns the five tab-separated tables of the scenebuild folder into the game's binary tables and
 * checks that their contents fit together. All tables are read first, then encoded and read back,
 * then loaded into the game's own managers, and only then checked row by row. The checks ask those
 * managers and the game's cell parsers, so a cell is judged by the code that the game reads it
 * with. Problems are collected as messages, but a failure in reading or encoding keeps the later
 * stages from running.
 */
#include "app/contenttool/SceneBuildContent.h"

#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

#include "game/scenebuild/core/MissionDataManager.h"
#include "game/scenebuild/core/SceneDataManager.h"
#include "game/scenebuild/core/SceneTableCells.h"
#include "game/scenebuild/core/SceneTableFile.h"
#include "game/scenebuild/core/SceneTextTable.h"
#include "game/scenebuild/core/TalkDataManager.h"

namespace contenttool {

namespace {

namespace fs = std::filesystem;
using game::SceneTableCells;

// One table of N cells a row. Rows and Lines grow together, so Lines[r] is where Rows[r] stands in
// the file. Ok stays false until the whole file has been read with the right number of cells in
// every nonempty line; a file with titles only is Ok and has no rows.
template <std::size_t N>
struct Source {
    fs::path File;
    std::vector<std::array<std::string, N>> Rows;
    std::vector<int> Lines;  // the source line of each row
    bool Ok = false;
};

// Serves a single Run: the rows, talk ids and scene names gather in its fields and are not
// cleared. The error list belongs to the caller and must outlive the checker.
class SceneBuildChecker {
public:
    SceneBuildChecker(const fs::path& contentDir, std::vector<std::string>& errors)
        : folder_(contentDir / "scenebuild"), errors_(errors) {}

    // The order matters. Key looks in the loaded text table, Talks needs the ids that CheckTalks
    // gathers, and CheckMissions needs the scene names that CheckScenes leaves behind.
    void Run(std::map<std::string, std::string>& outputs) {
        Read("texts.tsv", texts_);
        Read("talks.tsv", talks_);
        Read("nodes.tsv", nodes_);
        Read("scenes.tsv", scenes_);
        Read("missions.tsv", missions_);
        // Tested after all five reads, so one run reports the bad rows of every table.
        if (!texts_.Ok || !talks_.Ok || !nodes_.Ok || !scenes_.Ok || !missions_.Ok) return;
        // The caller's list may already hold errors, so only growth from here on counts as a
        // failed write.
        const std::size_t before = errors_.size();
        Write(texts_, "BinaryData/language_data.bytes", outputs);
        Write(talks_, "BinaryData/talk_data.bytes", outputs);
        Write(nodes_, "BinaryData/scene_data.bytes", outputs);
        Write(scenes_, "BinaryData/scene_data_2.bytes", outputs);
        Write(missions_, "BinaryData/mission_data.bytes", outputs);
        if (errors_.size() != before) return;
        // These managers are shared by the whole process and keep the rows after the checker is
        // gone. The rows are loaded before their contents are checked, because the checks look
        // names up here.
        game::SceneTextTable::GetInstance().LoadRows(texts_.Rows);
        game::TalkDataManager::GetInstance().LoadRows(talks_.Rows);
        game::SceneDataManager::GetInstance().LoadRows(nodes_.Rows, scenes_.Rows);
        game::MissionDataManager::GetInstance().LoadRows(missions_.Rows);
        CheckTexts();
        CheckTalks();
        CheckNodes();
        CheckScenes();
        CheckMissions();
    }

private:
    void Error(const fs::path& file, int line, const std::string& message) {
        errors_.push_back(file.string() + ": " + (line > 0 ? "line " + std::to_string(line) + ": " : "") + message);
    }

    // Splits a file into rows of exactly N cells, taking the first nonempty line as the column
    // titles. The titles must have N cells too. A row with another count is reported and left out,
    // and reading goes on to find further ones.
    template <std::size_t N>
    void Read(const char* name, Source<N>& source) {
        source.File = folder_ / name;
        std::ifstream in(source.File, std::ios::binary);
        if (!in) {
            Error(source.File, 0, "missing: the home renovation ships this table");
            return;
        }
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bool header = true;
        bool ok = true;
        std::size_t start = 0;
        // The count goes up in the loop header, so blank lines and bad rows are counted too and
        // messages give the line an editor shows.
        for (int line = 1; start < text.size(); ++line) {
            std::size_t end = text.find('\n', start);
            // The last line may lack its newline; start then ends up one past the size, which also
            // ends the loop.
            if (end == std::string::npos) end = text.size();
            std::string_view row(text.data() + start, end - start);
            start = end + 1;
            // The file is opened in binary mode, so a carriage return from a Windows line ending
            // is still there and would become part of the last cell.
            if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
            if (row.empty()) continue;
            std::vector<std::string> cells;
            // Empty cells are kept, as columns are found by position: two tabs in a row give an
            // empty cell, and a tab at the end gives an empty last one.
            for (std::size_t from = 0;;) {
                const std::size_t tab = row.find('\t', from);
                cells.emplace_back(row.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
                if (tab == std::string_view::npos) break;
                from = tab + 1;
            }
            if (cells.size() != N) {
                Error(source.File, line, "a row has " + std::to_string(N) + " tab-separated cells, this one " +
                                             std::to_string(cells.size()));
                ok = false;
                continue;
            }
            if (header) {
                header = false;  // the column titles
                continue;
            }
            std::array<std::string, N>& out = source.Rows.emplace_back();
            for (std::size_t i = 0; i < N; ++i) out[i] = std::move(cells[i]);
            source.Lines.push_back(line);
        }
        source.Ok = ok;
    }

    // Writes with the game's writer and takes the rows as the game reads them back.
    template <std::size_t N>
    void Write(Source<N>& source, const std::string& output, std::map<std::string, std::string>& outputs) {
        std::optional<std::string> bytes = game::SceneTableFile::Write(source.Rows);
        if (!bytes) {
            Error(source.File, 0, "a cell is longer than 65535 bytes");
            return;
        }
        // Compares every cell after a round trip, so a table enters the outputs only if the game's
        // reader gives back the same rows.
        if (game::SceneTableFile::Read<N>(*bytes) != source.Rows) {
            Error(source.File, 0, "the game does not read the table back as written");
            return;
        }
        outputs[output] = std::move(*bytes);
    }

    // An empty cell passes, here and in the helpers for sprites, sounds, numbers and names below;
    // a caller that needs a value must test for that itself.
    void Key(const fs::path& file, int line, const std::string& key, const char* what) {
        if (!key.empty() && !game::SceneTextTable::GetInstance().GetEntry(key))
            Error(file, line, std::string(what) + " \"" + key + "\" is no key of texts.tsv");
    }
    void Sprite(const fs::path& file, int line, const std::string& cell, const char* what) {
        if (!cell.empty() && SceneTableCells::Sprite(cell) == game::SpriteName::None)
            Error(file, line, std::string(what) + " \"" + cell + "\" is no sprite name of content/resources/sprites.txt");
    }
    void Sound(const fs::path& file, int line, std::string_view cell, const char* what) {
        if (!cell.empty() && SceneTableCells::Audio(cell) == game::AudioName::None)
            Error(file, line, std::string(what) + " \"" + std::string(cell) + "\" is no sound name of content/resources/audio.txt");
    }
    // A cell that does not parse is replaced by a value just under the limit, so one comparison
    // catches both faults: with minimum 0, "abc" becomes -1 and is refused. The minimum applies to
    // whole numbers only; other numbers are held to 0 or more.
    void Number(const fs::path& file, int line, const std::string& cell, const char* what, bool whole, int minimum) {
        if (cell.empty()) return;
        const bool ok = whole ? SceneTableCells::TryInt(cell).value_or(minimum - 1) >= minimum
                              : SceneTableCells::TryFloat(cell).value_or(-1.0f) >= 0.0f;
        if (!ok) Error(file, line, std::string(what) + " \"" + cell + "\" must be " +
                                       (whole ? "a whole number of " + std::to_string(minimum) + " or more" : "a number of 0 or more"));
    }
    template <std::size_t N>
    void Member(const fs::path& file, int line, std::string_view cell, const std::array<std::string_view, N>& names,
                const char* what) {
        if (!cell.empty() && !SceneTableCells::TryEnum<int>(cell, names))
            Error(file, line, std::string(what) + " \"" + std::string(cell) + "\" is not one of its names");
    }
    // Checks every listed id against talkIds_, so it gives right answers only after CheckTalks has
    // run.
    void Talks(const fs::path& file, int line, const std::string& cell) {
        for (const std::string& item : SceneTableCells::List(cell)) {
            const std::optional<int> id = SceneTableCells::TryInt(item);
            if (!id || !talkIds_.count(*id)) Error(file, line, "talk line \"" + item + "\" is no id of talks.tsv");
        }
    }

    void CheckTexts() {
        std::set<std::string> keys;
        for (std::size_t r = 0; r < texts_.Rows.size(); ++r) {
            const auto& row = texts_.Rows[r];
            const int line = texts_.Lines[r];
            if (row[0].empty()) Error(texts_.File, line, "the key is empty");
            else if (!keys.insert(row[0]).second) Error(texts_.File, line, "the key \"" + row[0] + "\" is used twice");
            // Cell 0 is the key, so the text in cell c belongs to language column c - 1. Every
            // language must have a text.
            for (std::size_t c = 1; c < row.size(); ++c)
                if (row[c].empty())
                    Error(texts_.File, line, "\"" + row[0] + "\" has no " + game::EnumName(game::TextTableColumns[c - 1]) + " text");
        }
    }

    void CheckTalks() {
        for (std::size_t r = 0; r < talks_.Rows.size(); ++r) {
            const auto& row = talks_.Rows[r];
            const int line = talks_.Lines[r];
            const std::optional<int> id = SceneTableCells::TryInt(row[0]);
            // Only ids that parse are recorded, so a talk line with a bad id also makes the
            // references to it fail.
            if (!id) Error(talks_.File, line, "the id \"" + row[0] + "\" must be a whole number");
            else if (!talkIds_.insert(*id).second) Error(talks_.File, line, "the id " + row[0] + " is used twice");
            Key(talks_.File, line, row[2], "the speaker name key");
            Sprite(talks_.File, line, row[4], "the speaker picture");
            Key(talks_.File, line, row[5], "the line key");
            Member(talks_.File, line, row[7], game::TalkSideNames, "the side");
            Sound(talks_.File, line, row[8], "the sound");
        }
    }

    // Checks the node rows by column position. A node's name has to be unique within its scene
    // only, so the pair of scene and node is what may not repeat.
    void CheckNodes() {
        std::set<std::pair<std::string, std::string>> seen;
        for (std::size_t r = 0; r < nodes_.Rows.size(); ++r) {
            const auto& row = nodes_.Rows[r];
            const int line = nodes_.Lines[r];
            if (row[0].empty() || row[1].empty()) Error(nodes_.File, line, "the scene and the node need names");
            else if (!seen.emplace(row[0], row[1]).second)
                Error(nodes_.File, line, "the node \"" + row[1] + "\" is in scene \"" + row[0] + "\" twice");
            Member(nodes_.File, line, row[3], game::NodeDisplayKindNames, "the display kind");
            for (const std::string& item : SceneTableCells::List(row[4]))
                if (item != "0" && item != "1") Error(nodes_.File, line, "the visibility items are 1 (shown) or 0 (hidden)");
            // Both cells are lists with the mode first and the time second, and either item may be
            // left out.
            const std::vector<std::string> hide = SceneTableCells::List(row[5]);
            const std::vector<std::string> show = SceneTableCells::List(row[6]);
            if (!hide.empty()) Member(nodes_.File, line, hide[0], game::NodeHideModeNames, "the hide mode");
            if (hide.size() > 1) Number(nodes_.File, line, hide[1], "the hide time", false, 0);
            if (!show.empty()) Member(nodes_.File, line, show[0], game::NodeShowModeNames, "the show mode");
            if (show.size() > 1) Number(nodes_.File, line, show[1], "the show time", false, 0);
            Number(nodes_.File, line, row[7], "the highest level", true, 0);
            // Levels count from 0, so a highest level of 2 needs three visibility items.
            if (SceneTableCells::Flags(row[4]).size() < static_cast<std::size_t>(SceneTableCells::Int(row[7])) + 1)
                Error(nodes_.File, line, "the visibility needs an item for every level from 0 to the highest");
            Number(nodes_.File, line, row[10], "the level-up wait", false, 0);
            for (const std::string& item : SceneTableCells::List(row[12])) Sound(nodes_.File, line, item, "the sound");
            Sound(nodes_.File, line, row[13], "the ambient sound");
            // The very low minimum lets an order be negative while still refusing text that is no
            // whole number.
            Number(nodes_.File, line, row[15], "the order", true, -1000000);
            if (!row[16].empty() && row[16] != "0" && row[16] != "1")
                Error(nodes_.File, line, "show on completion is 1 or 0");
            Number(nodes_.File, line, row[17], "the completion wait", false, 0);
        }
    }

    void CheckScenes() {
        std::set<std::string> seen;
        for (std::size_t r = 0; r < scenes_.Rows.size(); ++r) {
            const auto& row = scenes_.Rows[r];
            const int line = scenes_.Lines[r];
            if (!game::SceneDataManager::GetInstance().GetSceneData(row[0]))
                Error(scenes_.File, line, "the scene \"" + row[0] + "\" has no rows in nodes.tsv");
            else if (!seen.insert(row[0]).second)
                Error(scenes_.File, line, "the scene \"" + row[0] + "\" has two rows");
            Key(scenes_.File, line, row[1], "the title key");
            // "Coin,100" is one group of two items. "Coin,0" is refused because the count is under
            // 1, and so is a count that does not parse, which is taken as 0.
            for (const std::vector<std::string>& group : SceneTableCells::Groups(row[3]))
                if (group.size() != 2 || !game::PropTypeFromName(group[0]) || SceneTableCells::TryInt(group[1]).value_or(0) < 1)
                    Error(scenes_.File, line, "a reward is an item kind and a count above 0, as Coin,100");
            Sprite(scenes_.File, line, row[4], "the picture before completion");
            Sprite(scenes_.File, line, row[5], "the picture after completion");
            Sprite(scenes_.File, line, row[6], "the completion picture");
            Talks(scenes_.File, line, row[7]);
            Key(scenes_.File, line, row[8], "the description key");
            Key(scenes_.File, line, row[10], "the completed description key");
        }
        // Holds only the scenes that have both node rows and a row of their own, which is what
        // CheckMissions asks for.
        scenesWithRow_ = std::move(seen);
    }

    // Checks each mission row by itself first, then takes the missions scene by scene, since
    // prerequisites and node levels can only be judged over a whole scene.
    void CheckMissions() {
        const game::SceneDataManager& scenes = game::SceneDataManager::GetInstance();
        std::set<std::pair<std::string, std::string>> seen;
        for (std::size_t r = 0; r < missions_.Rows.size(); ++r) {
            const auto& row = missions_.Rows[r];
            const int line = missions_.Lines[r];
            const game::SceneConfig* scene = scenes.GetSceneData(row[0]);
            if (!scene || !scenesWithRow_.count(row[0]))
                Error(missions_.File, line, "the scene \"" + row[0] + "\" needs rows in nodes.tsv and scenes.tsv");
            if (row[1].empty()) Error(missions_.File, line, "the mission needs a name");
            else if (!seen.emplace(row[0], row[1]).second)
                Error(missions_.File, line, "the mission \"" + row[1] + "\" is in scene \"" + row[0] + "\" twice");
            if (SceneTableCells::List(row[2]).empty()) Error(missions_.File, line, "the mission builds no node");
            // Columns 2 and 3 both list nodes. With an unknown scene the lookup is skipped, as
            // that scene has already been reported and there is nothing to search.
            for (int column : {2, 3})
                for (const std::string& node : SceneTableCells::List(row[static_cast<std::size_t>(column)]))
                    if (scene && !scene->GetNode(node))
                        Error(missions_.File, line, "the node \"" + node + "\" is not in scene \"" + row[0] + "\"");
            Number(missions_.File, line, row[4], "the order", true, -1000000);
            Number(missions_.File, line, row[6], "the cost", true, 0);
            // Needed because Number lets an empty cell pass; a free mission has to say 0.
            if (row[6].empty()) Error(missions_.File, line, "the mission needs a cost");
            Key(missions_.File, line, row[7], "the text key");
            Sprite(missions_.File, line, row[9], "the icon");
            Talks(missions_.File, line, row[10]);
        }
        const game::MissionDataManager& missions = game::MissionDataManager::GetInstance();
        // The names come from the same manager as the lists, and the lookup's result is used
        // without a null test.
        for (const std::string& sceneName : missions.SceneNames())
            CheckSceneMissions(sceneName, *missions.GetSceneMissions(sceneName), scenes.GetSceneData(sceneName));
    }

    // Every prerequisite names another mission of the scene, every mission can become open, and no
    // node is raised past its highest level.
    void CheckSceneMissions(const std::string& sceneName, const game::SceneMissionList& list, const game::SceneConfig* scene) {
        const std::string where = "scene \"" + sceneName + "\": ";
        std::set<std::string> done;
        // Opens missions in passes until one adds nothing. With B requiring A, and C and D
        // requiring each other, A and B get done in whatever order they are listed, while C and D
        // never do. Each pass but the last adds a name, so the loop ends.
        for (bool progress = true; progress;) {
            progress = false;
            for (const game::MissionConfig& mission : list.Missions) {
                if (done.count(mission.Name)) continue;
                bool open = true;
                for (const std::string& pre : mission.PreMissions) open = open && done.count(pre) && pre != mission.Name;
                if (open) progress = done.insert(mission.Name).second;
            }
        }
        for (const game::MissionConfig& mission : list.Missions)
            if (!done.count(mission.Name))
                Error(missions_.File, 0, where + "the mission \"" + mission.Name +
                                             "\" can never open: its required missions are missing or wait for it");
        // The scene may be null for missions of an unknown scene; the opening check above does not
        // need it, but the level check does.
        if (!scene) return;
        // Each mention in a mission's build list counts as one level. A node with highest level 1
        // that two missions build is counted 2 times and reported.
        std::map<std::string, int> raises;
        for (const game::MissionConfig& mission : list.Missions)
            for (const std::string& node : mission.BuildNodes) ++raises[node];
        // Nodes that the scene lacks are passed over, as CheckMissions has already named them.
        for (const auto& [node, count] : raises)
            if (const game::SceneNodeConfig* config = scene->GetNode(node); config && count > config->MaxLevel)
                Error(nodes_.File, 0, where + "the node \"" + node + "\" is raised " + std::to_string(count) +
                                          " times but its highest level is " + std::to_string(config->MaxLevel));
    }

    fs::path folder_;
    std::vector<std::string>& errors_;
    Source<game::TextRowCells> texts_;
    Source<game::TalkRowCells> talks_;
    Source<game::NodeRowCells> nodes_;
    Source<game::SceneRowCells> scenes_;
    Source<game::MissionRowCells> missions_;
    // Filled by CheckTalks and read by Talks for scenes and missions.
    std::set<int> talkIds_;
    std::set<std::string> scenesWithRow_;
};

}  // namespace

// Adds its messages to the errors already there and replaces outputs of the same name. Tables are
// stored before their contents are checked, so outputs being filled does not mean success; the
// caller has to look at the errors.
void CollectSceneBuildTables(const fs::path& contentDir, std::map<std::string, std::string>& outputs,
                             std::vector<std::string>& errors) {
    SceneBuildChecker checker(contentDir, errors);
    checker.Run(outputs);
}

}  // namespace contenttool
