// Every fuzz target over its corpus in the ordinary build: the seeds, and the inputs that once
// found a fault, kept so the fault stays fixed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "game/core/Singleton.h"
#include "game/level/LevelConfigMgr.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/testkit/TestApp.h"

namespace {

namespace fs = std::filesystem;

// Without the variable the path is relative to the working directory, so the test must then run
// from the source root; elsewhere the directory iterator throws.
fs::path CorpusRoot() {
    const char* source = std::getenv("TRAYFALL_SOURCE_DIR");
    return fs::path(source ? source : ".") / "tests" / "fuzz" / "corpus";
}

TEST(FuzzCorpus, EveryTargetRunsItsWholeCorpus) {
    testkit::TestApp app;
    ASSERT_FALSE(fuzz::Targets().empty());
    std::set<std::string> folders;
    // Holds the name of each corpus entry; a target strikes out its own below, so what remains at
    // the end is a folder no target claims.
    for (const auto& entry : fs::directory_iterator(CorpusRoot())) folders.insert(entry.path().filename().string());
    for (const auto& [name, target] : fuzz::Targets()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(folders.erase(name), 1u) << "a target without a corpus";
        int inputs = 0;
        for (const auto& entry : fs::directory_iterator(CorpusRoot() / name)) {
            std::ifstream in(entry.path(), std::ios::binary);
            // The extra parentheses around the first iterator keep this a variable; without them
            // the line would declare a function.
            const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            SCOPED_TRACE(entry.path().filename().string());
            EXPECT_EQ(target(bytes.data(), bytes.size()), 0);
            ++inputs;
        }
        EXPECT_GE(inputs, 3);
    }
    // The message is built only on failure, so begin() is not dereferenced on an empty set.
    EXPECT_TRUE(folders.empty()) << "a corpus without a target: " << *folders.begin();
    game::LevelConfigMgr::ClearCache();
    game::ResetSingletonsForTests();
}

}  // namespace
