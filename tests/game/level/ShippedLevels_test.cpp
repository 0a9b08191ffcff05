// The shipped levels as the game reads them: built by the content tool from content/, then loaded
// through the level and entity catalogues.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/assets/AssetManager.h"
#include "game/core/Singleton.h"
#include "game/data/LevelGenerator.h"
#include "game/level/EntityCatalog.h"
#include "game/level/LevelConfigMgr.h"
#include "game/level/LevelLimits.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Falls back to the current directory when the variable is not set, so the tests then have to run
// from the source root.
fs::path SourceContent() {
    const char* source = std::getenv("TRAYFALL_SOURCE_DIR");
    return fs::path(source ? source : ".") / "content";
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The caller quotes the paths inside the arguments; this adds quotes for the tool and the log
// files. std::system returns a wait status, not an exit code, so it is unpacked here, with -1 when
// the shell did not exit normally. Both log files are overwritten by the next run with the same
// directory.
int RunTool(const std::string& arguments, const fs::path& logs) {
    const std::string command = std::string("'") + TRAYFALL_CONTENT_TOOL + "' " + arguments + " >'" +
                                (logs / "out.txt").string() + "' 2>'" + (logs / "err.txt").string() + "'";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Keys are bare file names, so that the maps of two content directories can be compared although
// their paths differ.
std::map<std::string, std::string> LevelSources(const fs::path& content) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(content / "levels")) files[entry.path().filename().string()] = ReadFile(entry.path());
    for (const char* name : {"level_config.json", "repeat_level.txt"}) files[name] = ReadFile(content / name);
    return files;
}

TEST(ShippedLevels, EveryLevelPlaysWithTheCatalogue) {
    testkit::TempDir assets;
    testkit::TempDir logs;
    ASSERT_EQ(RunTool("--content '" + SourceContent().string() + "' --out '" + assets.Path().string() + "'", logs.Path()), 0)
        << ReadFile(logs / "err.txt");
    // Must come before the first catalogue call, so that the levels and entities are read from the
    // directory just built and not kept from an earlier test.
    ResetSingletonsForTests();
    testkit::TestApp app;
    app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), assets.Path());

    const EntityListConfig* catalogue = EntityCatalog::GetEntityList();
    ASSERT_TRUE(catalogue);
    int usable = 0;
    // An entity counts as usable when its Type is above 0, the same condition that each level
    // entry is held to below.
    for (const EntityConfig& entity : catalogue->List) usable += entity.Type > 0 ? 1 : 0;
    EXPECT_GE(usable, 40);

    int levels = 0;
    int variants = 0;
    std::map<int, LevelHardness> hardness;
    LevelConfigMgr::ForEachLevel([&](int id, int variant, const LevelData& level) {
        // Both counters are int variables, so the conditional expression yields the variable
        // itself and the increment reaches it. Variant 0 is the base level.
        ++(variant == 0 ? levels : variants);
        const std::string where = LevelConfigMgr::GetLevelFileName(id, variant, false);
        EXPECT_EQ(level.Id, id) << where;
        EXPECT_EQ(level.Hard, LevelGenerator::HardnessOf(id)) << where;
        EXPECT_TRUE(level.Duration > 0 && level.Duration % 5 == 0) << where;
        EXPECT_FALSE(level.Targets.empty()) << where;
        if (variant == 0) hardness[id] = level.Hard;
        // A base level with a positive Fail promises at least one variant, so variant 1 has to
        // load.
        if (variant == 0 && level.Fail > 0) {
            EXPECT_TRUE(LevelConfigMgr::LoadLevel(id, 1)) << where << ": its Fail leads to no variant";
        }

        std::map<std::string, int> perKind;
        for (const auto* entries : {&level.Targets, &level.Items}) {
            for (const LevelEntityInfo& entry : *entries) {
                const EntityConfig* entity = EntityCatalog::FindEntity(entry.Name);
                EXPECT_TRUE(entity && entity->Type > 0) << where << ": " << entry.Name;
                EXPECT_TRUE(entry.Num > 0 && entry.Num % 3 == 0) << where << ": " << entry.Name << " " << entry.Num;
                perKind[entry.Name] += entry.Num;
            }
        }
        // A kind listed twice, even across the two lists, shares one key in perKind and leaves the
        // map smaller than the number of rows.
        EXPECT_EQ(perKind.size(), level.Targets.size() + level.Items.size()) << where << ": a kind listed twice";
        // Inside the playable limits with room to spare, so a designer's next level is not refused.
        EXPECT_EQ(CheckLevelLimits(level), "") << where;
        int items = 0;
        for (const auto& [name, count] : perKind) items += count;
        EXPECT_LE(items, LevelLimits::MaxItems / 2) << where;
        EXPECT_LE(perKind.size(), static_cast<std::size_t>(LevelLimits::MaxRows / 2)) << where;
        EXPECT_LT(variant, LevelLimits::MaxVariants / 2) << where;
        // The board holds every target item, and a target's triples can all reach the tray.
        for (const LevelEntityInfo& target : level.Targets) {
            EXPECT_TRUE(EntityCatalog::IsTargetEntity(target.Name)) << where << ": " << target.Name;
            EXPECT_GE(perKind[target.Name], target.Num) << where;
        }
    });
    const LevelConfig config = LevelConfigMgr::GetLevelConfig();
    EXPECT_GE(levels, 200);
    EXPECT_EQ(levels, config.level_repeat) << "every number up to level_repeat plays its own file";
    EXPECT_GT(variants, 0);

    // Without numbers beyond level_repeat the loop below would pass without checking anything.
    ASSERT_GT(config.level_max, config.level_repeat);
    for (int number = config.level_repeat + 1; number <= config.level_max; ++number) {
        const std::optional<RepeatLevelEntry> entry = LevelConfigMgr::LookupRepeatEntry(number);
        ASSERT_TRUE(entry) << number;
        // Comes before the lookup because operator[] on a missing level would insert a default
        // hardness and hide the gap.
        ASSERT_TRUE(hardness.count(entry->LevelId)) << number;
        EXPECT_EQ(entry->Hardness, hardness[entry->LevelId]) << number << " replays level " << entry->LevelId;
        // The number shown to the player decides the hardness, not the replayed level alone: a
        // number ending in 5 must replay a level that is itself Hard.
        EXPECT_EQ(entry->Hardness, LevelGenerator::HardnessOf(number)) << number;
    }
    ResetSingletonsForTests();
}

// Works on a copy, so the source tree is left alone. The level files and the repeat table are
// deleted from the copy first; otherwise a file the generator no longer makes would still be found
// and match.
TEST(ShippedLevels, GenerationReproducesTheShippedFiles) {
    testkit::TempDir copy;
    testkit::TempDir logs;
    const fs::path content = copy / "content";
    fs::copy(SourceContent(), content, fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(content / "levels")) fs::remove(entry.path());
    fs::remove(content / "repeat_level.txt");

    ASSERT_EQ(RunTool("--generate-levels --content '" + content.string() + "'", logs.Path()), 0) << ReadFile(logs / "err.txt");
    const auto shipped = LevelSources(SourceContent());
    const auto generated = LevelSources(content);
    // The size check catches extra generated files, which the loop over the shipped ones would not
    // notice.
    EXPECT_EQ(generated.size(), shipped.size());
    for (const auto& [name, text] : shipped) {
        auto it = generated.find(name);
        ASSERT_NE(it, generated.end()) << name << " is no longer generated";
        // The comparison is byte for byte, so a change in formatting or in the order of random
        // draws fails here as well as a change in content.
        EXPECT_EQ(it->second, text) << name << " differs from what the generator makes of content/";
    }
}

}  // namespace
}  // namespace game
