// The README, the backend's README and the maintainers' pages against the code: every command line, option, script,
// folder and file they name must exist (DocCheck.h), the README stays short, and a page that names
// something that does not exist is caught.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/docs/DocCheck.h"

namespace {

namespace fs = std::filesystem;

// The environment variable wins over the path compiled in, so one test binary can check another
// checkout. The null test must come before `*dir`, and a variable that is set but empty counts as
// unset.
fs::path Source() {
    const char* dir = std::getenv("TRAYFALL_SOURCE_DIR");
    return dir && *dir ? fs::path(dir) : fs::path(TRAYFALL_SOURCE_TREE);
}

// The game as the player's build makes it when the test command says so, else this build's own.
std::string Game() {
    const char* smoke = std::getenv("TRAYFALL_SMOKE_APP");
    return smoke && *smoke ? smoke : TRAYFALL_APP_PATH;
}

// The facts are built on the first call and shared by the tests after it, because ReadFacts runs
// all four programs with --help. The environment is therefore read for them once: changing either
// variable later alters what Source() or Game() returns, but not these facts.
const docs::Facts& Facts() {
    static const docs::Facts facts = docs::ReadFacts(Source(), {
                                                                   {"trayfall", Game()},
                                                                   {"trayfall-server", TRAYFALL_SERVER_PATH},
                                                                   {"trayfall-level-server", TRAYFALL_LEVEL_SERVER_PATH},
                                                                   {"trayfall-content", TRAYFALL_CONTENT_PATH},
                                                               });
    return facts;
}

// A file that cannot be opened gives an empty string, not an error, so a caller cannot tell a
// missing page from an empty one.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each problem starts its own indented line, so the result can follow a message directly; an empty
// list adds nothing.
std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) text += "\n  " + problem;
    return text;
}

TEST(Docs, TheProgramsListTheirOptions) {
    // Without the help texts every option would read as missing; make that failure say so.
    for (const char* program : {"trayfall", "trayfall-server", "trayfall-level-server", "trayfall-content"})
        EXPECT_FALSE(Facts().Options.at(program).empty()) << program << " --help printed no option";
    // One known option as a sample: a set that is not empty does not prove that names are stored
    // whole, with their dashes.
    EXPECT_TRUE(Facts().Options.at("trayfall").count("--headless"));
}

TEST(Docs, EveryCommandOptionAndPathThePagesNameExists) {
    // The folder scan below sees only the pages that are there, so a deleted one would pass
    // unnoticed without this list.
    for (const char* page : {"architecture.md", "testing.md", "benchmarks.md", "content.md", "developer-tools.md"})
        EXPECT_TRUE(fs::is_regular_file(Source() / "docs" / page)) << "docs/" << page << " is missing";
    // Paths stay relative to the repository because their parent becomes the base for links: ""
    // for README.md, "server" for server/README.md, "docs" for the scanned ones.
    std::vector<fs::path> pages = {"README.md", "server/README.md"};
    // The scan does not enter subfolders of docs.
    for (const auto& entry : fs::directory_iterator(Source() / "docs"))
        if (entry.path().extension() == ".md") pages.push_back(entry.path().lexically_relative(Source()));
    for (const fs::path& page : pages) {
        const std::vector<std::string> problems = docs::CheckPage(Read(Source() / page), page.parent_path(), Facts());
        EXPECT_TRUE(problems.empty()) << page.string() << " names what does not exist:" << Joined(problems);
    }
}

TEST(Docs, TheReadmeStaysShort) {
    // The limit is in bytes, not characters, and inclusive: 9000 passes, 9001 fails.
    EXPECT_LE(fs::file_size(Source() / "README.md"), 9000u);
}

// A page of one line each, and the problem it must bring (empty: none).
struct PageCase {
    const char* page;
    const char* problem;
};

// The cases run against the real repository, so those expecting no problem rely on names such as
// content/levels and device.json staying in it.
TEST(Docs, APageNamingWhatDoesNotExistFails) {
    const PageCase cases[] = {
        {"Run `trayfall --headless --data DIR`.", ""},
        {"Run `trayfall --headless --no-such-option`.", "--no-such-option"},
        {"Run `./scripts/run --frames 10 --fly`.", "--fly"},
        {"The option `--no-such-flag` does it.", "--no-such-flag"},
        {"`trayfall-server --port P --root DIR`", "--root"},  // the level server's, not this one's
        {"`trayfall-level-server --port P --root DIR`", ""},
        {"Start `./scripts/nowhere`.", "scripts/nowhere"},
        {"Sources in `content/no-such-folder/`.", "content/no-such-folder"},
        {"Levels are `content/levels/*.json`.", ""},
        {"Levels are `content/levels/*.yaml`.", "content/levels/*.yaml"},
        {"Each `content/levels/<id>.json` is one.", ""},
        {"See [the pages](docs/no-such-page.md).", "docs/no-such-page.md"},
        {"See [the backend](server/README.md).", ""},
        {"`./scripts/bench match nosucharea`", "nosucharea"},
        {"Set `-DTRAYFALL_NO_SUCH_OPTION=ON`.", "TRAYFALL_NO_SUCH_OPTION"},
        {"Set `-DTRAYFALL_DEV=ON`.", ""},
        {"Set `TRAYFALL_NO_SUCH_DIR`.", "TRAYFALL_NO_SUCH_DIR"},
        {"Build `test_no_such_target`.", "test_no_such_target"},
        {"Build `trayfall-server`.", ""},
        {"Run `build-test/tests/nowhere/test_app`.", "tests/nowhere"},
        {"Run `build-nowhere/app/trayfall`.", "build-nowhere"},
        {"`cmake -S . -B build-mine` then `build-mine/app/trayfall`", ""},
        {"```sh\n./scripts/run --nope   # a comment --not-checked\n```", "--nope"},
        {"```sh\n./scripts/run \\\n  --nope\n```", "--nope"},
        {"```cpp\nrun(\"--not-a-command\");\n```", ""},
        {"Its `no-such-file.json` is there.", "no-such-file.json"},
        {"Its `device.json` is there.", ""},
    };
    for (const PageCase& c : cases) {
        const std::vector<std::string> problems = docs::CheckPage(c.page, "", Facts());
        const std::string found = Joined(problems);
        if (*c.problem == 0) {
            EXPECT_TRUE(problems.empty()) << c.page << found;
        } else {
            // Exactly one, so flagging a valid word as well fails: in the sh case with a comment,
            // reporting --not-checked beside --nope would make two.
            EXPECT_EQ(problems.size(), 1u) << c.page << found;
            // The count alone would accept a complaint about the wrong word.
            EXPECT_NE(found.find(c.problem), std::string::npos) << c.page << found;
        }
    }
}

}  // namespace
