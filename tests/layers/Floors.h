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
    // Whether folder `from` may use folder `to` (both listed): a lower floor, or a same-floor
    // folder its row names.
    bool MayUse(const std::string& from, const std::string& to) const;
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

// A library of the build: the folder of the CMakeLists.txt that makes it (spelled from the root)
// and the libraries it links (its DEPS and any target_link_libraries of it), in file order.
struct Library {
    std::string Folder;
    std::vector<std::string> Links;
};

// The trayfall_library(...) calls of one CMakeLists.txt text in `folder`, with the
// target_link_libraries(...) lines that add to them; comments are skipped.
std::map<std::string, Library> ReadLibraries(const std::string& text, const std::string& folder);

// Every library of the CMakeLists.txt files under the table's top folders of `root`, and each link
// from a library to a library of another folder that the floors do not allow ("game_match
// (game/match, floor 7) links game_team (game/team, floor 9)"). Links to targets that are not such
// libraries (system packages) are not checked.
std::vector<std::string> CheckLinks(const std::filesystem::path& root, const FloorTable& table);

}  // namespace layers
