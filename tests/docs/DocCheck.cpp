/*
 * Checks that what a documentation page names still exists: paths, links, options, build targets
 * and settings. ReadFacts() gathers the truth once from the source tree and the programs' --help;
 * CheckPage() then holds one page against it and returns a sentence for each problem. A page is
 * split into prose, inline code spans and the command lines of its shell blocks, and Checker
 * judges these word by word. Build folders are collected from the whole page before any line is
 * checked, since a page may use a folder above the command that makes it. Words of no known kind
 * are passed over in silence.
 */
#include "tests/docs/DocCheck.h"

#include <fnmatch.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

namespace docs {

namespace fs = std::filesystem;

namespace {

// A file that cannot be read gives an empty string, not an error, so names found only there are
// then reported as unknown.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Build folders and the version control's folder are no part of the sources.
bool Skipped(const fs::path& relative) {
    // Only the first part of the path counts: "build-dev/app" is skipped, while a folder "build"
    // deeper in the tree is read like any other.
    const std::string first = relative.begin()->string();
    return first == ".git" || first.rfind("build", 0) == 0;
}

// The quotes keep a program path with spaces in one piece, and stderr is included because some
// programs print their usage there. If the program cannot be run, no options are learned and a
// page that mentions one gets a problem.
std::string RunHelp(const std::string& program) {
    std::string output;
    FILE* pipe = popen(("'" + program + "' --help 2>&1").c_str(), "r");
    if (!pipe) return output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
    return output;
}

// The hyphen belongs to a name, so "trayfall" does not count as found inside "trayfall-server".
// The cast is needed because isalnum() is undefined for negative char values.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

// `word` stands in `text` with no name character right before or after it.
bool ContainsWord(const std::string& text, const std::string& word) {
    // The search goes on after a hit inside a longer name. For "build" in "build-dev build", the
    // hit at 0 is followed by a hyphen and rejected, and the one at 10 ends the text and counts.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool startOk = at == 0 || !IsNameChar(text[at - 1]);
        const size_t end = at + word.size();
        const bool endOk = end >= text.size() || !IsNameChar(text[end]);
        if (startOk && endOk) return true;
    }
    return false;
}

// Empty parts are dropped, so "docs//a/" gives "docs" and "a", and a lone separator gives an empty
// list.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// A word without the quotes and punctuation of the sentence around it.
std::string Clean(std::string word) {
    while (!word.empty() && std::string("\"'(").find(word.front()) != std::string::npos) word.erase(0, 1);
    while (!word.empty() && std::string("\"'),;:.").find(word.back()) != std::string::npos) word.pop_back();
    // `("docs/a.md").` becomes `docs/a.md`. A dot is removed only at the end, so "./scripts/run"
    // keeps its start; a word made only of punctuation comes back empty, which callers must allow
    // for.
    return word;
}

// These patterns are used with regex_match, so the whole word has to fit. An option such as
// "--port=1" is therefore no assignment: it starts with a hyphen.
const std::regex kAssignment("[A-Za-z_][A-Za-z0-9_]*=.*");
const std::regex kSettingName("TRAYFALL_[A-Z0-9_]+");
const std::regex kTargetName("(test_[a-z0-9_]+|bench_[a-z0-9_]+|trayfall[-_][a-z0-9_-]+)");
const std::regex kBuildFolder("build(-[a-z0-9-]+)?");
// Holds no slash: a name with a folder in it is handled as a path instead.
const std::regex kFileName("[A-Za-z0-9_.-]+\\.(md|json|jsonl|db|txt|png|csv|tsv|cpp|h|cmake|wav|bytes)");

// The folders of the sources that a build folder mirrors.
const std::set<std::string> kMirroredFolders = {"app", "engine", "game", "server", "tests", "bench"};

// Checks the lines of one page and collects the problems. The order of use is AddBuildFolders()
// for all lines, then CheckLine() and CheckLink(), and Problems() last.
class Checker {
public:
    Checker(const Facts& facts, fs::path pageFolder) : facts_(facts), pageFolder_(std::move(pageFolder)) {}

    // From "cmake -S . -B build-dev" it remembers "build-dev", so paths below that folder are
    // accepted later. A "-B" at the end of the line has no folder and is ignored.
    void AddBuildFolders(const std::string& line) {
        const std::vector<std::string> words = Words(line);
        for (size_t i = 0; i + 1 < words.size(); ++i)
            if (words[i] == "-B") configured_.insert(Clean(words[i + 1]));
    }

    // `span` marks inline code from the prose, where a single word may be a bare file name; in a
    // command line it would be a program or an argument.
    void CheckLine(const std::string& line, bool span) {
        const std::vector<std::string> words = Words(line);
        size_t first = 0;
        while (first < words.size() && std::regex_match(words[first], kAssignment)) CheckWord(words[first++], "?", false);
        // An empty line, or one with only assignments, has no program to check.
        if (first >= words.size()) return;
        if (span && words.size() == 1) CheckFileName(Clean(words[0]));
        // The first word after the assignments decides whose options the rest of the line is
        // checked against.
        const std::string program = ProgramOf(Clean(words[first]));
        for (size_t i = first; i < words.size(); ++i) {
            const std::string word = Clean(words[i]);
            // The plain arguments of this script name folders below bench/, so they are looked up
            // there and not treated as ordinary words. Its options go on to CheckWord().
            if (program == "scripts/bench" && i > first && !word.empty() && word[0] != '-') {
                if (!fs::is_directory(facts_.Source / "bench" / word))
                    Problem("./scripts/bench " + word + ": bench/ has no folder " + word);
                continue;
            }
            CheckWord(word, program, i == first);
        }
    }

    void CheckLink(std::string target) {
        // Cuts the anchor off. A link to a place on the same page, "#build", becomes empty and is
        // skipped by the next line, as are web and mail links.
        target = target.substr(0, target.find('#'));
        if (target.empty() || target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0) return;
        // Links are relative to the page: from a page in "docs", "../README.md" becomes
        // "docs/../README.md" and then "README.md" below the source root.
        const fs::path path = (pageFolder_ / target).lexically_normal();
        if (!fs::exists(facts_.Source / path)) Problem("link " + target + ": " + path.string() + " does not exist");
    }

    // Callable only on an expiring checker, since it moves the list out and leaves the object
    // without it.
    std::vector<std::string> Problems() && { return std::move(problems_); }

private:
    void Problem(std::string text) { problems_.push_back(std::move(text)); }

    // Whose options a line's words are: a program of the facts, "" (a line that starts with an
    // option: any of them), "scripts/bench", or "?" (a program this check does not know).
    std::string ProgramOf(const std::string& word) const {
        if (word.rfind("--", 0) == 0) return "";
        std::string path = word.rfind("./", 0) == 0 ? word.substr(2) : word;
        // The script's options are checked against the --help of "trayfall".
        if (path == "scripts/run") return "trayfall";
        if (path == "scripts/bench") return "scripts/bench";
        // Only the file name counts, so "build/app/trayfall" and "trayfall" are the same program.
        // A name without an entry in the facts gives "?", and its options are left alone.
        const std::string base = fs::path(path).filename().string();
        return facts_.Options.count(base) ? base : "?";
    }

    // Sorts a word into the first kind that fits, so the order matters: options and definitions go
    // before the plain hyphen test that drops all other short options, and names and targets
    // before paths.
    void CheckWord(const std::string& word, const std::string& program, bool first) {
        // Left alone because the source tree cannot settle them: shell variables, addresses, home
        // and absolute paths, placeholders and benchmark names.
        if (word.empty() || word.find('$') != std::string::npos || word.find("://") != std::string::npos ||
            word[0] == '~' || word[0] == '<' || word[0] == '/' || word.rfind("BM_", 0) == 0)
            return;
        if (word.rfind("--", 0) == 0) return CheckOption(word, program);
        if (word.rfind("-D", 0) == 0) {
            // In "-DTRAYFALL_DEV=ON" the "=" is at 14, so 12 characters from 2 give
            // "TRAYFALL_DEV". Without a "=", npos - 2 is still larger than any word and the rest
            // of it is taken.
            const std::string name = word.substr(2, word.find('=') - 2);
            if (std::regex_match(name, kSettingName)) CheckName(name);
            return;
        }
        if (word[0] == '-') return;
        // Only the name is checked, and only if it is one of the project's settings; the value may
        // be anything.
        if (std::regex_match(word, kAssignment)) {
            const std::string name = word.substr(0, word.find('='));
            if (std::regex_match(name, kSettingName)) CheckName(name);
            return;
        }
        if (std::regex_match(word, kSettingName)) return CheckName(word);
        if (std::regex_match(word, kTargetName)) return CheckTarget(word);
        // A word without a slash that fitted nothing above is taken for plain text.
        if (word.find('/') != std::string::npos) CheckPath(word, first);
    }

    void CheckOption(const std::string& word, const std::string& program) {
        // "--port=4523" is reduced to "--port", the form in which the facts hold it.
        std::string option = word.substr(0, word.find('='));
        while (!option.empty() && !IsNameChar(option.back())) option.pop_back();
        // "--boundary--" closes a multipart form; it is no option.
        if (option.size() <= 2 || option.ends_with("--") || option == "--help" || program == "?" ||
            program == "scripts/bench")
            return;
        // A line that starts with an option names no program, so it is enough that one of them
        // lists it.
        if (program.empty()) {
            for (const auto& [name, options] : facts_.Options)
                if (options.count(option)) return;
            return Problem("option " + option + ": no program's --help lists it");
        }
        const auto found = facts_.Options.find(program);
        if (found == facts_.Options.end() || !found->second.count(option))
            Problem("option " + option + ": `" + program + " --help` does not list it");
    }

    // Looks for the whole name, so a setting that is only the beginning of a longer one does not
    // count as known.
    void CheckName(const std::string& name) {
        if (!ContainsWord(facts_.BuildText, name) && !ContainsWord(facts_.CodeText, name))
            Problem("name " + name + ": no CMake file, script or source knows it");
    }

    // A target is named first in the call that makes it: "add_executable(name ...", "trayfall_test(name ...".
    void CheckTarget(const std::string& name) {
        const std::string& text = facts_.BuildText;
        // With the bracket in front, only a first argument matches. The character after it must be
        // a space, a line break or ")": "test_app" is not defined by "(test_app_extra ...".
        for (size_t at = text.find("(" + name); at != std::string::npos; at = text.find("(" + name, at + 1)) {
            const size_t end = at + 1 + name.size();
            if (end < text.size() && (std::isspace(static_cast<unsigned char>(text[end])) || text[end] == ')')) return;
        }
        Problem("target " + name + ": no CMake file defines it");
    }

    void CheckPath(const std::string& word, bool first) {
        const std::string path = word.rfind("./", 0) == 0 ? word.substr(2) : word;
        std::vector<std::string> parts = Split(path, '/');
        if (parts.empty()) return;
        // Build folders are not part of the sources, so these paths are judged by other rules.
        if (std::regex_match(parts[0], kBuildFolder)) return CheckBuildPath(word, parts);
        size_t placeholder = 0;
        while (placeholder < parts.size() && parts[placeholder].find_first_of("<*{?") == std::string::npos) ++placeholder;
        fs::path known = facts_.Source;
        for (size_t i = 0; i < placeholder; ++i) known /= parts[i];
        if (placeholder == parts.size()) {
            if (!fs::exists(known)) return Problem("path " + word + " does not exist");
            // Only a script that the line itself runs, written with "./", has to be executable.
            // The same path as an argument only has to exist.
            if (first && word.rfind("./", 0) == 0 && access(known.c_str(), X_OK) != 0)
                Problem("script " + word + " is not executable");
            return;
        }
        if (!fs::is_directory(known)) return Problem("path " + word + ": its folder does not exist");
        const std::string& pattern = parts[placeholder];
        // What follows a wildcard folder, and parts with "<" or "{", cannot be matched against
        // single entries, so the existing folder before them is enough.
        if (placeholder + 1 != parts.size() || pattern.find_first_of("<{") != std::string::npos) return;
        // A last part such as "*.md" must match at least one entry of its folder; the first match
        // ends the check.
        for (const auto& entry : fs::directory_iterator(known))
            if (fnmatch(pattern.c_str(), entry.path().filename().c_str(), 0) == 0) return;
        Problem("path " + word + " matches nothing");
    }

    // A path in a build folder: the folder is one the scripts make or the page configures, and
    // what lies below it mirrors a source folder that exists.
    void CheckBuildPath(const std::string& word, std::vector<std::string> parts) {
        // The folder must come from a "-B" on this page or be named in a CMake file or script.
        if (!configured_.count(parts[0]) && !ContainsWord(facts_.BuildText, parts[0]))
            return Problem("path " + word + ": no script makes the build folder " + parts[0]);
        // Traced for "build-dev/tests/server/test_server": the first part is dropped, "tests" is a
        // mirrored folder, "tests/server" must exist in the sources, and "test_server" must be a
        // target.
        parts.erase(parts.begin());
        if (parts.size() >= 2 && !kMirroredFolders.count(parts[0]) && ContainsWord(facts_.BuildText, parts[0]))
            parts.erase(parts.begin());  // a nested build, e.g. the fuzzers' own
        // What remains does not mirror a source folder, such as a file directly in the build
        // folder, so there is nothing to compare it with.
        if (parts.size() < 2 || !kMirroredFolders.count(parts[0])) return;
        fs::path source = facts_.Source;
        // Leaves out the last part: it is something the build makes, so the sources do not hold
        // it.
        for (size_t i = 0; i + 1 < parts.size(); ++i) source /= parts[i];
        if (!fs::is_directory(source)) return Problem("path " + word + ": the source folder does not exist");
        if (std::regex_match(parts.back(), kTargetName)) CheckTarget(parts.back());
    }

    void CheckFileName(const std::string& word) {
        if (!std::regex_match(word, kFileName)) return;
        // The name may belong to a file anywhere in the tree, or begin a string literal in the
        // code. The second case covers files that exist only once a program has run, such as
        // "prefs.db".
        if (facts_.FileNames.count(word) || facts_.CodeText.find("\"" + word) != std::string::npos) return;
        Problem("file " + word + ": no file of that name and no source names it");
    }

    // A reference, so the facts must outlive the checker; CheckPage() keeps to that, as its
    // checker is local.
    const Facts& facts_;
    fs::path pageFolder_;
    std::set<std::string> configured_;
    std::vector<std::string> problems_;
};

}  // namespace

// Runs every program and reads the whole tree, so its result is meant to be made once and passed
// to each CheckPage() call.
Facts ReadFacts(const fs::path& source, const std::map<std::string, std::string>& programs) {
    Facts facts;
    facts.Source = source;
    static const std::regex option("--[a-z][a-z0-9-]*");
    for (const auto& [name, path] : programs) {
        const std::string help = RunHelp(path);
        // Creates the entry even when the help shows no options, so the program still counts as
        // known to ProgramOf().
        std::set<std::string>& options = facts.Options[name];
        for (std::sregex_iterator it(help.begin(), help.end(), option), end; it != end; ++it) options.insert(it->str());
    }
    // Written with an explicit iterator because skipping a folder needs
    // disable_recursion_pending(), which is a call on the iterator itself.
    for (auto it = fs::recursive_directory_iterator(source); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = it->path().lexically_relative(source);
        if (Skipped(relative)) {
            // Without this, only the folder's own entry would be skipped and the walk would still
            // go down into it.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        const std::string name = relative.filename().string();
        const std::string ext = relative.extension().string();
        const std::string top = relative.begin()->string();
        // Taken before the files are sorted by kind, so images, pages and data files count as
        // existing names too.
        facts.FileNames.insert(name);
        // Everything below scripts/ counts as build text, whatever its extension. The line break
        // after each file keeps its last word apart from the first word of the next.
        if (name == "CMakeLists.txt" || ext == ".cmake" || top == "scripts") facts.BuildText += ReadAll(it->path()) + "\n";
        // This check's own sources name what does not exist, to show that it is caught.
        else if ((ext == ".cpp" || ext == ".h") && relative.parent_path() != "tests/docs")
            facts.CodeText += ReadAll(it->path()) + "\n";
    }
    return facts;
}

std::vector<std::string> CheckPage(const std::string& text, const fs::path& pageFolder, const Facts& facts) {
    // The page apart from its code blocks, and the command lines of its shell blocks.
    std::string prose;
    std::vector<std::string> commands;
    bool inBlock = false, shell = false;
    std::string pending;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t start = line.find_first_not_of(' ');
        // A fence may be indented, as in a list. The same test finds opening and closing fences,
        // and inBlock tells them apart.
        if (start != std::string::npos && line.compare(start, 3, "```") == 0) {
            const std::string language = Clean(line.substr(start + 3));
            // Evaluated before inBlock is flipped, so a closing fence always gives false. A block
            // without a language counts as shell; blocks in other languages are skipped whole.
            shell = !inBlock && (language.empty() || language == "sh" || language == "bash");
            inBlock = !inBlock;
            // Keeps the text before and after the block apart, since the block itself does not go
            // into the prose.
            prose += "\n";
            continue;
        }
        if (!inBlock) {
            prose += line + "\n";
            continue;
        }
        if (!shell) continue;
        // A "#" starts a comment only at the start of the line or after a space, so the one in
        // "page.md#part" stays.
        for (size_t hash = line.find('#'); hash != std::string::npos; hash = line.find('#', hash + 1))
            if (hash == 0 || line[hash - 1] == ' ') {
                line.erase(hash);
                break;
            }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // A command continued with a backslash is joined into one line, so an option on the second
        // line is still checked against the program named on the first, and a "-B" stays with its
        // folder.
        if (!line.empty() && line.back() == '\\') {
            pending += line.substr(0, line.size() - 1) + " ";
            continue;
        }
        if (!(pending + line).empty()) commands.push_back(pending + line);
        pending.clear();
    }
    std::vector<std::string> spans;
    for (size_t open = prose.find('`'); open != std::string::npos; open = prose.find('`', open + 1)) {
        const size_t close = prose.find('`', open + 1);
        // A backtick without a partner ends the search; the text after it is no span.
        if (close == std::string::npos) break;
        std::string span = prose.substr(open + 1, close - open - 1);
        // A span may wrap over a line end in the page; a space there keeps it one line of words.
        for (char& c : span)
            if (c == '\n') c = ' ';
        spans.push_back(span);
        // Continues behind the closing backtick, so it is not taken for the opening of the next
        // span.
        open = close;
    }

    Checker checker(facts, pageFolder);
    // Both passes over the build folders have to finish before the first CheckLine(), or a path
    // above its "cmake -B" line would be reported.
    for (const std::string& line : commands) checker.AddBuildFolders(line);
    for (const std::string& span : spans) checker.AddBuildFolders(span);
    for (const std::string& line : commands) checker.CheckLine(line, false);
    for (const std::string& span : spans) checker.CheckLine(span, true);
    // Matches "](target)" and captures the target up to the bracket. It runs over the prose only,
    // so brackets in code blocks are not taken for links.
    static const std::regex link("\\]\\(([^)\\s]+)\\)");
    for (std::sregex_iterator it(prose.begin(), prose.end(), link), end; it != end; ++it) checker.CheckLink((*it)[1]);
    return std::move(checker).Problems();
}

}  // namespace docs
