// The include floors of docs/floors.txt hold over the source tree and over the libraries' links,
// and each check catches each way of breaking them on a small tree of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/layers/Floors.h"
#include "tests/testkit/TempDir.h"

namespace {

namespace fs = std::filesystem;

// An unset and an empty variable both fall back to the path compiled in.
fs::path Source() {
    const char* dir = std::getenv("TRAYFALL_SOURCE_DIR");
    return dir && *dir ? fs::path(dir) : fs::path(TRAYFALL_SOURCE_TREE);
}

// A file that cannot be opened reads as "" and raises no error, so the callers have to check that
// what they got has content.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Puts each line on an indented row of its own under the failure message; an empty list adds
// nothing.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

TEST(Floors, NoIncludeRunsAgainstTheFloorsAndNoFolderIsInACycle) {
    std::vector<std::string> problems;
    const layers::FloorTable table = layers::ReadFloorTable(Read(Source() / "docs" / "floors.txt"), problems);
    // Fatal, because a skipped row would leave its folder without a floor and bury the real fault
    // under follow-on reports.
    ASSERT_TRUE(problems.empty()) << "docs/floors.txt:" << Joined(problems);
    // An empty text parses without problems into an empty table, and CheckTree would then visit
    // nothing and pass. The lower bound on folders catches a floors.txt that was not found.
    ASSERT_GE(table.Folders.size(), 10u);
    const layers::Report report = layers::CheckTree(Source(), table);
    EXPECT_TRUE(report.Problems.empty()) << report.Problems.size() << " against the floors:" << Joined(report.Problems);
    // Each loop becomes a failure of its own that lists its folders; with no loops the body never
    // runs.
    for (const auto& cycle : report.Cycles) ADD_FAILURE() << "folders in an include cycle:" << Joined(cycle);
    // The check really read the tree: the game's folders include the engine many times.
    EXPECT_GT(report.Edges.size(), 40u);
}

// One small tree and what CheckTree must say of it. problem and cycle are separate because a loop
// of allowed includes shows up in Cycles and not in Problems.
struct TreeCase {
    const char* what;
    std::map<std::string, std::string> files;  // path -> contents
    const char* problem;                       // a part of the one problem expected, "" for none
    bool cycle = false;
};

TEST(Floors, TheCheckCatchesEachWayOfBreakingTheFloors) {
    // game/mid names game/side but not the other way round, which gives both sideways cases.
    // game/ring and game/loop name each other, so includes between them are allowed and can close
    // a loop. The first row also shows that comments are skipped.
    const std::string tableText =
        "# floor folder sideways\n"
        "0 engine\n"
        "1 game/low\n"
        "2 game/mid   game/side\n"
        "2 game/side\n"
        "3 game/high\n"
        "3 game/ring  game/loop\n"
        "3 game/loop  game/ring\n";
    // The included files mostly do not exist: CheckTree judges the spelled path and never opens
    // the target. The case that goes up a floor has blanks round the hash and its include on the
    // second line, so it also pins the loose reading of directives and the line number in "A.h:2".
    const TreeCase cases[] = {
        {"down a floor", {{"game/high/A.h", "#include \"game/low/B.h\"\n#include \"engine/C.h\"\n"}}, ""},
        {"its own folder and the system's", {{"game/low/A.cpp", "#include \"game/low/A.h\"\n#include <vector>\n"}}, ""},
        {"up a floor", {{"game/low/A.h", "// x\n  #  include \"game/high/B.h\"\n"}}, "game/low/A.h:2 includes game/high/B.h"},
        {"a floor below the engine", {{"engine/core/A.h", "#include \"game/low/B.h\"\n"}}, "engine (floor 0) may not include game/low"},
        {"sideways where listed", {{"game/mid/A.h", "#include \"game/side/B.h\"\n"}}, ""},
        {"sideways where not listed", {{"game/side/A.h", "#include \"game/mid/B.h\"\n"}}, "game/side (floor 2) may not include game/mid"},
        {"a folder without a floor", {{"game/nowhere/A.h", "\n"}}, "game/nowhere/A.h lies in no folder"},
        {"two folders round a loop",
         {{"game/ring/A.h", "#include \"game/loop/B.h\"\n"}, {"game/loop/B.h", "#include \"game/ring/A.h\"\n"}},
         "",
         true},
    };
    std::vector<std::string> tableProblems;
    const layers::FloorTable table = layers::ReadFloorTable(tableText, tableProblems);
    ASSERT_TRUE(tableProblems.empty()) << Joined(tableProblems);
    for (const TreeCase& c : cases) {
        // A new folder for each case, so the files of one case are not counted in the next.
        testkit::TempDir dir;
        for (const auto& [path, text] : c.files) {
            fs::create_directories((dir.Path() / path).parent_path());
            // The unnamed stream closes at the end of the statement, so the text is on disk before
            // CheckTree reads it.
            std::ofstream(dir.Path() / path) << text;
        }
        const layers::Report report = layers::CheckTree(dir.Path(), table);
        if (*c.problem) {
            // Exactly one problem is wanted, so a check that reports too much fails as well; being
            // fatal, it also guards the Problems[0] below.
            ASSERT_EQ(report.Problems.size(), 1u) << c.what << Joined(report.Problems);
            EXPECT_NE(report.Problems[0].find(c.problem), std::string::npos) << c.what << Joined(report.Problems);
        } else {
            EXPECT_TRUE(report.Problems.empty()) << c.what << Joined(report.Problems);
        }
        // Checked for each case, so a tree with plain one-way includes must give no loop. For ring
        // and loop the two folders make one component, hence 1.
        EXPECT_EQ(report.Cycles.size(), c.cycle ? 1u : 0u) << c.what;
    }
}

TEST(Floors, NoLibraryLinksALibraryAboveItsFloor) {
    std::vector<std::string> problems;
    const layers::FloorTable table = layers::ReadFloorTable(Read(Source() / "docs" / "floors.txt"), problems);
    // A table with problems stops the test here, since the floors used to judge the links would be
    // incomplete.
    ASSERT_TRUE(problems.empty()) << "docs/floors.txt:" << Joined(problems);
    const std::vector<std::string> links = layers::CheckLinks(Source(), table);
    EXPECT_TRUE(links.empty()) << links.size() << " links against the floors:" << Joined(links);
    // The check really read the build: the match's library and what it links.
    const auto match = layers::ReadLibraries(Read(Source() / "game" / "match" / "CMakeLists.txt"), "game/match");
    // Fatal, because at() on the next line throws when the library is missing.
    ASSERT_TRUE(match.count("game_match"));
    EXPECT_GE(match.at("game_match").Links.size(), 3u);
}

TEST(Floors, TheLinkCheckCatchesEachLinkAgainstTheFloors) {
    // The same floors as in the include test without the ring and loop rows, as CheckLinks looks
    // for no cycles.
    const std::string tableText =
        "0 engine\n"
        "1 game/low\n"
        "2 game/mid   game/side\n"
        "2 game/side\n"
        "3 game/high\n";
    // These four libraries link only downwards, so a problem found in a case can come only from
    // the text of game/mid.
    const std::string engine = "trayfall_library(engine_core SOURCES Core.cpp)\n";
    const std::string low = "trayfall_library(game_low SOURCES A.cpp DEPS engine_core)\n";
    const std::string side = "trayfall_library(game_side SOURCES A.cpp DEPS game_low)\n";
    const std::string high = "trayfall_library(game_high SOURCES A.cpp DEPS game_low)\n";
    // what labels the case in failure messages.
    struct LinkCase {
        const char* what;
        std::string mid;      // game/mid/CMakeLists.txt; the other folders' files are fixed
        const char* problem;  // a part of the one problem expected, "" for none
    };
    // fmt::fmt passes because no file of the tree makes it. game_mid_views may link game_mid
    // because both lie in game/mid. In the case with if(X) the condition is not evaluated: the
    // words are read straight through, so a link inside any branch counts.
    const LinkCase cases[] = {
        {"down the floors and a system package", "trayfall_library(game_mid SOURCES A.cpp DEPS game_low engine_core fmt::fmt)\n", ""},
        {"sideways where listed", "trayfall_library(game_mid\n  SOURCES A.cpp\n  DEPS\n    game_side)\n", ""},
        {"two libraries of one folder", "trayfall_library(game_mid SOURCES A.cpp)\ntrayfall_library(game_mid_views SOURCES B.cpp DEPS game_mid)\n", ""},
        {"up a floor", "trayfall_library(game_mid\n  SOURCES A.cpp\n  DEPS\n    game_low\n    game_high)\n",
         "game/mid/CMakeLists.txt: game_mid (game/mid, floor 2) links game_high (game/high, floor 3)"},
        {"a source named like a library is no link", "trayfall_library(game_mid SOURCES game_high DEPS game_low)\n", ""},
        {"a commented line is no link", "trayfall_library(game_mid SOURCES A.cpp DEPS\n  # game_high\n  game_low)\n", ""},
        {"a link added after the library", "trayfall_library(game_mid SOURCES A.cpp DEPS game_low)\nif(X)\n  target_link_libraries(game_mid PUBLIC game_high)\nendif()\n",
         "game_mid (game/mid, floor 2) links game_high"},
    };
    std::vector<std::string> tableProblems;
    const layers::FloorTable table = layers::ReadFloorTable(tableText, tableProblems);
    ASSERT_TRUE(tableProblems.empty()) << Joined(tableProblems);
    for (const LinkCase& c : cases) {
        testkit::TempDir dir;
        // The files of all five folders are written for each case. Without the one that makes
        // game_high, a link to it would pass as an unknown target and the case that goes up a
        // floor would find nothing.
        const std::map<std::string, std::string> files{{"engine/core/CMakeLists.txt", engine},
                                                       {"game/low/CMakeLists.txt", low},
                                                       {"game/side/CMakeLists.txt", side},
                                                       {"game/high/CMakeLists.txt", high},
                                                       {"game/mid/CMakeLists.txt", c.mid}};
        for (const auto& [path, text] : files) {
            fs::create_directories((dir.Path() / path).parent_path());
            std::ofstream(dir.Path() / path) << text;
        }
        const std::vector<std::string> problems = layers::CheckLinks(dir.Path(), table);
        if (*c.problem) {
            // As in the include test, one breach must give one line, and problems[0] is read only
            // after that is known.
            ASSERT_EQ(problems.size(), 1u) << c.what << Joined(problems);
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.what << Joined(problems);
        } else {
            EXPECT_TRUE(problems.empty()) << c.what << Joined(problems);
        }
    }
    // The side folder may not link the mid one it stands beside: only mid names side.
    testkit::TempDir dir;
    // This needs a tree of its own because the cases above keep game/side's file fixed. Both
    // folders are on floor 2, so only the sideways names decide.
    for (const auto& [path, text] : std::map<std::string, std::string>{
             {"game/mid/CMakeLists.txt", "trayfall_library(game_mid SOURCES A.cpp)\n"},
             {"game/side/CMakeLists.txt", "trayfall_library(game_side SOURCES A.cpp DEPS game_mid)\n"}}) {
        fs::create_directories((dir.Path() / path).parent_path());
        std::ofstream(dir.Path() / path) << text;
    }
    const std::vector<std::string> problems = layers::CheckLinks(dir.Path(), table);
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_NE(problems[0].find("game_side (game/side, floor 2) links game_mid (game/mid, floor 2)"), std::string::npos);
}

TEST(Floors, AMalformedTableIsRefused) {
    // The first two rows fail while they are read and are left out of the table; the last two are
    // well formed and fail only when the sideways names are compared with the finished table. In
    // the third, game/b is listed, but on floor 2 and not on floor 1.
    const std::pair<const char*, const char*> cases[] = {
        {"x game/a\n", "'x' is not a floor number"},
        {"1\n", "a floor without a folder"},
        {"1 game/a game/b\n2 game/b\n", "game/a names game/b, which is not a folder of its floor"},
        {"1 game/a game/nowhere\n", "game/a names game/nowhere"},
    };
    for (const auto& [text, problem] : cases) {
        std::vector<std::string> problems;
        layers::ReadFloorTable(text, problems);
        // One fault must give one report: a dropped row must not cause a second complaint from the
        // later pass over the sideways names.
        ASSERT_EQ(problems.size(), 1u) << text << Joined(problems);
        EXPECT_NE(problems[0].find(problem), std::string::npos) << text << Joined(problems);
    }
}

}  // namespace
