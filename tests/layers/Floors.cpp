/*
 * Checks a tree of sources and build files against a table that gives each folder a floor.
 * ReadFloorTable turns the table's text into a FloorTable, and both checks take that table and ask
 * its FolderOf and MayUse about each pair of folders. CheckTree reads include lines, counts the
 * folder pairs they join and hands those pairs to Cycles, while CheckLinks first gathers the
 * libraries of the whole tree through ReadLibraries and then judges their links. Breaches come
 * back as lines of text, and nothing is kept between calls.
 */
#include "tests/layers/Floors.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

namespace layers {

namespace fs = std::filesystem;

// The slash test makes a folder match whole path parts only: game/mid holds game/mid/A.h but not
// game/middle/A.h. A bare folder name does not match itself, so callers pass the path of a file in
// it.
std::string FloorTable::FolderOf(const std::string& path) const {
    std::string best;
    for (const auto& [folder, info] : Folders)
        if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/' &&
            folder.size() > best.size())
            best = folder;
    return best;
}

// Both names must be listed, since at() throws on others. Sideways leave goes one way, from the
// row that names the other folder. A folder does not count as its own neighbour, so callers let
// equal folders pass before they ask.
bool FloorTable::MayUse(const std::string& from, const std::string& to) const {
    const Folder& source = Folders.at(from);
    const Folder& dest = Folders.at(to);
    return dest.Floor < source.Floor || (dest.Floor == source.Floor && source.Sideways.count(to));
}

// A malformed row is reported and skipped while reading goes on, so one call lists the faults of
// the whole text. When a folder has two rows, the later one replaces the earlier.
FloorTable ReadFloorTable(const std::string& text, std::vector<std::string>& problems) {
    FloorTable table;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Cutting at the hash first lets a comment follow a row; a line that was all comment then
        // has no words and is skipped like a blank one.
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string floor, folder, other;
        if (!(words >> floor)) continue;
        Folder info;
        try {
            std::size_t used = 0;
            info.Floor = std::stoi(floor, &used);
            // stoi stops at the first character that is no digit, so "2x" would pass as 2; used is
            // then 1 against a size of 2, and the throw joins stoi's own failures in the catch
            // below.
            if (used != floor.size()) throw std::invalid_argument(floor);
        } catch (const std::exception&) {
            problems.push_back("line " + std::to_string(number) + ": '" + floor + "' is not a floor number");
            continue;
        }
        if (!(words >> folder)) {
            problems.push_back("line " + std::to_string(number) + ": a floor without a folder");
            continue;
        }
        while (words >> other) info.Sideways.insert(other);
        table.Folders[folder] = info;
    }
    // Sideways names are checked only after all rows are in, because a row may name a folder
    // listed further down.
    for (const auto& [folder, info] : table.Folders)
        for (const std::string& other : info.Sideways) {
            const auto found = table.Folders.find(other);
            if (found == table.Folders.end() || found->second.Floor != info.Floor)
                problems.push_back(folder + " names " + other + ", which is not a folder of its floor");
        }
    return table;
}

namespace {

// The path of a line's #include "...", or "" when the line is none.
std::string QuotedInclude(const std::string& line) {
    // Blanks are allowed before the hash, after it and after the word include. Angle-bracket
    // includes fail the quote test and give "", which is how system headers stay out of the check.
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return {};
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return {};
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || line[at] != '"') return {};
    const std::size_t end = line.find('"', at + 1);
    // For #include "a.h" the quotes stand at 9 and 13, so 13 - 9 - 1 = 3 characters are taken. An
    // unclosed quote gives "".
    return end == std::string::npos ? std::string() : line.substr(at + 1, end - at - 1);
}

// The words of a CMake text without its comments, with each parenthesis a word of its own.
std::vector<std::string> CMakeWords(const std::string& text) {
    // Quoted text yields no words, so a parenthesis or hash inside quotes cannot end a call or
    // start a comment: f(a "b)" c) becomes f ( a c ).
    std::vector<std::string> words;
    std::string word;
    bool comment = false, quoted = false;
    auto flush = [&] {
        // exchange hands over the word and leaves it empty for the next one; the test before it
        // keeps runs of blanks from adding empty words.
        if (!word.empty()) words.push_back(std::exchange(word, {}));
    };
    for (const char c : text) {
        if (comment) {
            comment = c != '\n';
            continue;
        }
        if (quoted) {
            quoted = c != '"';
            continue;
        }
        if (c == '#') {
            flush();
            comment = true;
        } else if (c == '"') {
            flush();
            quoted = true;
        } else if (c == '(' || c == ')') {
            flush();
            words.emplace_back(1, c);
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            flush();
        } else {
            word += c;
        }
    }
    // The text may end without a blank or parenthesis after its last word.
    flush();
    return words;
}

// Every regular file under the table's top folders of `root` (engine, server, app, game), with its
// path spelled from the root.
void ForEachFile(const fs::path& root, const FloorTable& table,
                 const std::function<void(const fs::path&, const std::string&)>& visit) {
    // The set reduces game/low and game/mid to one "game", so that no file is visited twice. A
    // name without a slash, such as engine, is kept whole, as substr takes npos to mean the rest.
    std::set<std::string> tops;
    for (const auto& [folder, info] : table.Folders) tops.insert(folder.substr(0, folder.find('/')));
    for (const std::string& top : tops) {
        // The directory iterator throws on a missing folder, and a tree need not have every top
        // folder of the table.
        if (!fs::is_directory(root / top)) continue;
        // The generic form has forward slashes on each platform, as FolderOf expects.
        for (const auto& entry : fs::recursive_directory_iterator(root / top))
            if (entry.is_regular_file()) visit(entry.path(), entry.path().lexically_relative(root).generic_string());
    }
}

bool IsSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

// Tarjan's strongly connected components of the folder graph; components of one folder are left out.
std::vector<std::vector<std::string>> Cycles(const std::map<std::pair<std::string, std::string>, int>& edges) {
    std::map<std::string, std::vector<std::string>> next;
    // The bare next[edge.second] gives a folder that is included but includes nothing an empty
    // entry, so the keys are complete before the walk and visit adds none while the loop below
    // runs over the map.
    for (const auto& [edge, count] : edges) next[edge.first].push_back(edge.second), next[edge.second];
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> cycles;
    int counter = 0;
    // index is the order of first visits and low the smallest index known to be reachable on the
    // stack. For loop and ring including each other, loop gets 0 and ring 1; ring's edge back
    // lowers its low to 0, so it stays on the stack until loop, with low and index both 0, pops
    // the two as one component.
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        onStack.insert(v);
        for (const std::string& w : next[v]) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        // v is not the first folder of its component; it waits on the stack for the one that is.
        if (low[v] != index[v]) return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.push_back(w);
        } while (w != v);
        if (component.size() > 1) cycles.push_back(component);
    };
    // One start may not reach the whole graph, so each folder not yet visited starts a walk of its
    // own.
    for (const auto& [v, out] : next)
        if (!index.count(v)) visit(v);
    return cycles;
}

}  // namespace

Report CheckTree(const fs::path& root, const FloorTable& table) {
    Report report;
    ForEachFile(root, table, [&](const fs::path& path, const std::string& file) {
        if (!IsSource(path)) return;
        const std::string from = table.FolderOf(file);
        if (from.empty()) {
            report.Problems.push_back(file + " lies in no folder of the floor table");
            return;
        }
        std::ifstream in(path);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string target = QuotedInclude(line);
            if (target.empty()) continue;
            const std::string to = table.FolderOf(target);
            // Targets in no listed folder are not judged. This must come before MayUse, which
            // throws on "" and would refuse a folder its own headers.
            if (to.empty() || to == from) continue;
            // Counted before the floors are asked, so allowed includes reach Cycles too: two
            // folders that name each other sideways break no floor and can still form a loop.
            ++report.Edges[{from, to}];
            if (table.MayUse(from, to)) continue;
            report.Problems.push_back(file + ":" + std::to_string(number) + " includes " + target + ": " + from +
                                      " (floor " + std::to_string(table.Folders.at(from).Floor) +
                                      ") may not include " + to + " (floor " +
                                      std::to_string(table.Folders.at(to).Floor) + ")");
        }
    });
    report.Cycles = Cycles(report.Edges);
    return report;
}

std::map<std::string, Library> ReadLibraries(const std::string& text, const std::string& folder) {
    std::map<std::string, Library> libraries;
    const std::vector<std::string> words = CMakeWords(text);
    // The bound covers the three words read at each step: command, parenthesis and name. Written
    // as a sum, it also holds for an empty list, where size() - 2 would wrap round.
    for (std::size_t at = 0; at + 2 < words.size(); ++at) {
        const std::string& command = words[at];
        if ((command != "trayfall_library" && command != "target_link_libraries") || words[at + 1] != "(") continue;
        const std::string& name = words[at + 2];
        const bool made = command == "trayfall_library";
        if (!made && !libraries.count(name)) continue;  // another file's target, or a program
        Library& library = libraries[name];
        library.Folder = folder;
        // trayfall_library links what follows DEPS; target_link_libraries all but its keywords.
        bool links = !made;
        // Moves the outer index on to the closing parenthesis, so arguments are not read as
        // commands. In (game_mid SOURCES game_high DEPS game_low), SOURCES keeps links off past
        // game_high and DEPS turns it on for game_low.
        for (at += 3; at < words.size() && words[at] != ")"; ++at) {
            const std::string& word = words[at];
            if (word == "SOURCES" || word == "DEPS") {
                links = word == "DEPS";
            } else if (word == "PUBLIC" || word == "PRIVATE" || word == "INTERFACE") {
                continue;
            } else if (links) {
                library.Links.push_back(word);
            }
        }
    }
    return libraries;
}

std::vector<std::string> CheckLinks(const fs::path& root, const FloorTable& table) {
    // All libraries are gathered before a link is judged, because a link may name one whose file
    // the directory walk reaches later. Links give only the target's name, so the map is keyed by
    // name over the whole tree.
    std::map<std::string, Library> libraries;
    std::map<std::string, std::string> fileOf;
    ForEachFile(root, table, [&](const fs::path& path, const std::string& file) {
        if (path.filename() != "CMakeLists.txt") return;
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        for (auto& [name, library] : ReadLibraries(text.str(), fs::path(file).parent_path().generic_string())) {
            fileOf[name] = file;
            libraries[name] = std::move(library);
        }
    });
    std::vector<std::string> problems;
    for (const auto& [name, library] : libraries) {
        // The file name is added because FolderOf matches only a path that goes on after the
        // folder.
        const std::string from = table.FolderOf(library.Folder + "/CMakeLists.txt");
        if (from.empty()) continue;  // the include check reports a folder without a floor
        const Folder& source = table.Folders.at(from);
        for (const std::string& link : library.Links) {
            const auto target = libraries.find(link);
            if (target == libraries.end()) continue;
            const std::string to = table.FolderOf(target->second.Folder + "/CMakeLists.txt");
            // Libraries made in the same folder may link each other freely.
            if (to.empty() || to == from) continue;
            if (table.MayUse(from, to)) continue;
            problems.push_back(fileOf[name] + ": " + name + " (" + from + ", floor " + std::to_string(source.Floor) +
                               ") links " + link + " (" + to + ", floor " +
                               std::to_string(table.Folders.at(to).Floor) + ")");
        }
    }
    return problems;
}

}  // namespace layers
