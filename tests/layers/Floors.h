// The floor table of docs/floors.txt and the check of every include of a source tree against it.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

struct Folder {
    int Floor = 0;
    std::set<std::string> Sideways;  // same-floor folders it may include
};

struct FloorTable {
    std::map<std::string, Folder> Folders;
    // The longest listed folder that holds `path` (spelled from the root), or "" when none does.
    std::string FolderOf(const std::string& path) const;
};

// Reads the table; a malformed line is reported in `problems`.
FloorTable ReadFloorTable(const std::string& text, std::vector<std::string>& problems);

struct Report {
    std::vector<std::string> Problems;        // includes against the floors, files without a floor
    std::vector<std::vector<std::string>> Cycles;  // folders that include each other round a loop
    std::map<std::pair<std::string, std::string>, int> Edges;  // includes between two folders
};

// Every #include "..." under the table's top folders of `root` (engine, server, app, game/...).
Report CheckTree(const std::filesystem::path& root, const FloorTable& table);

}  // namespace layers
