// SceneBuildContent: the home renovation's tables, from plain sources to the game's binary tables.
//
//   content/scenebuild/nodes.tsv     ->  BinaryData/scene_data.bytes     (18 cells a row)
//   content/scenebuild/scenes.tsv    ->  BinaryData/scene_data_2.bytes   (12)
//   content/scenebuild/missions.tsv  ->  BinaryData/mission_data.bytes   (11)
//   content/scenebuild/talks.tsv     ->  BinaryData/talk_data.bytes      (9)
//   content/scenebuild/texts.tsv     ->  BinaryData/language_data.bytes  (the key and ten texts)
//
// Each source is tab-separated, one row a line, its first line the column titles. The tables are
// written with the game's own table writer, read back with its reader and loaded by its managers;
// then what the game would accept silently is refused: cells that do not convert, names of nodes,
// missions, talk lines, texts, pictures and sounds that do not exist, build tasks that can never
// open, nodes raised beyond their highest level, and texts missing in a language.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace contenttool {

void CollectSceneBuildTables(const std::filesystem::path& contentDir, std::map<std::string, std::string>& outputs,
                             std::vector<std::string>& errors);

}  // namespace contenttool
