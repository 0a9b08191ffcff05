// Runs the real content tool on copies of the shipped content.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "engine/assets/AssetManager.h"
#include "engine/json/Json.h"
#include "game/core/Singleton.h"
#include "game/define/ResourceNames.h"
#include "game/level/ConfigCipher.h"
#include "game/level/LevelConfigMgr.h"
#include "game/scenebuild/core/MissionDataManager.h"
#include "game/scenebuild/core/SceneDataManager.h"
#include "game/scenebuild/core/SceneTextTable.h"
#include "game/scenebuild/core/TalkDataManager.h"
#include "game/services/RemoteConfigKey.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// which is why some callers check for that first.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the file is complete before
// the tool is started.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Replaces the first `from` in the file; the test fails when there is none.
void Replace(const fs::path& path, const std::string& from, const std::string& to) {
    std::string text = ReadFile(path);
    const std::size_t at = text.find(from);
    // Leaves this function without touching the file. The caller goes on, but the test has failed,
    // so an edit that no longer matches the shipped content does not go unnoticed.
    ASSERT_NE(at, std::string::npos) << from << " in " << path;
    WriteFile(path, text.replace(at, from.size(), to));
}

// Gives just the parsed value; a parse error is not reported here.
engine::Json ReadJson(const fs::path& path) { return engine::JsonParse(ReadFile(path)).Value; }
void WriteJson(const fs::path& path, const engine::Json& json) { WriteFile(path, engine::JsonDump(json, 2)); }

// The paths are relative to the root, so they can be compared with names such as "audio/x.wav". A
// root that does not exist counts as empty, which covers a tool that stopped before creating its
// output directory. The order is whatever the file system gives.
std::vector<fs::path> FilesUnder(const fs::path& root) {
    std::vector<fs::path> files;
    if (!fs::exists(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root));
    return files;
}

// A spoilt copy of the shipped content: what the tool must refuse, in which file, with which words.
struct SpoiltContent {
    // Names the case in the failure messages.
    const char* what;
    // Gets the root of a fresh copy and may change, add or remove files in it.
    std::function<void(const fs::path& content)> spoil;
    // The file that the tool must name, relative to the content root. It need not be the edited
    // one, nor exist at all.
    const char* file;
    // A part of the expected error text; the rest of the line is left open.
    const char* message;
};

// Gives each test its own copy of the content and its own output directory, and runs the tool on
// them as a separate process. The shipped files are never written to, so a test may edit its copy
// as it likes.
class ContentToolTest : public ::testing::Test {
protected:
    ContentToolTest() {
        const char* source = std::getenv("TRAYFALL_SOURCE_DIR");
        EXPECT_TRUE(source) << "TRAYFALL_SOURCE_DIR is not set";
        // The check above does not stop the constructor, so a missing variable falls back to the
        // current directory here; a path must not be built from a null pointer.
        fs::copy(fs::path(source ? source : ".") / "content", content_, fs::copy_options::recursive);
    }

    struct Run {
        // Stays -1 when the tool did not exit by itself, for example when a signal ended it, so it
        // cannot be mistaken for an exit code.
        int status = -1;
        std::string out;
        std::string err;
    };
    Run RunTool(const std::string& options = "") {
        const fs::path outFile = logs_ / "out.txt";
        const fs::path errFile = logs_ / "err.txt";
        // The paths are quoted for the shell, but the options are not, since one string may carry
        // several arguments. Both streams go to a directory of their own, so the logs never count
        // as files that the tool has written.
        const std::string command = std::string("'") + TRAYFALL_CONTENT_TOOL + "' " + options + " --content '" + content_.string() +
                                    "' --out '" + assets_.string() + "' >'" + outFile.string() + "' 2>'" +
                                    errFile.string() + "'";
        const int raw = std::system(command.c_str());
        // std::system returns a wait status and not the exit code, so the code has to be unpacked.
        // An exit with 1 arrives as 256 on Linux.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(outFile), ReadFile(errFile)};
    }
    // The shipped content spoilt as the case says: the tool fails, names the file and the fault,
    // and writes nothing.
    void ExpectRefused(const SpoiltContent& c) {
        // Both directories start afresh for each case. Otherwise the faults would add up and the
        // tool could report an earlier one, and old output would spoil the check that nothing is
        // written.
        fs::remove_all(content_);
        fs::remove_all(assets_);
        fs::copy(fs::path(std::getenv("TRAYFALL_SOURCE_DIR")) / "content", content_, fs::copy_options::recursive);
        c.spoil(content_);
        const Run run = RunTool();
        // The checks do not stop the function, so one failing case still lets the remaining ones
        // run.
        EXPECT_EQ(run.status, 1) << c.what;
        // The error must carry the full path followed by a colon. Path and message are looked for
        // separately, so the words between them may change.
        const std::string expected = (content_ / c.file).string() + ": ";
        EXPECT_NE(run.err.find(expected), std::string::npos) << c.what << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << "\n" << run.err;
        EXPECT_TRUE(FilesUnder(assets_).empty()) << c.what << ": nothing is written";
    }

    // The temporary directories are declared before the paths built from them, because members are
    // initialised in the order of their declaration.
    testkit::TempDir tempContent_;
    testkit::TempDir tempAssets_;
    testkit::TempDir logs_;
    // A subdirectory that does not exist yet; the recursive copy creates it.
    fs::path content_ = tempContent_ / "content";
    fs::path assets_ = tempAssets_ / "assets";
};

TEST_F(ContentToolTest, BuiltAssetsDecryptToTheirSources) {
    const Run run = RunTool();
    ASSERT_EQ(run.status, 0) << run.err;

    int levels = 0;
    for (const auto& entry : fs::directory_iterator(content_ / "levels")) {
        const std::string stem = entry.path().stem().string();
        // The password is the level id without its variant: "3_1" gives "3", and "3" has no
        // underscore, so it stays whole. Decrypting a variant under its full file name would fail.
        const std::string id = stem.substr(0, stem.find('_'));
        const std::string bytes = ReadFile(assets_ / "Levels" / (stem + ".bytes"));
        // Needed beside the next check, because plain bytes are also read back as they are and
        // would pass that one alone.
        EXPECT_NE(bytes, ReadFile(entry.path())) << stem << " is shipped encrypted";
        EXPECT_EQ(ConfigCipher::DecryptToText(bytes, id), ReadFile(entry.path())) << stem;
        ++levels;
    }
    // An empty directory would run the loop zero times and prove nothing, so a minimum of levels
    // is asked for.
    EXPECT_GE(levels, 5);
    for (RemoteConfigKey key : AllRemoteConfigKeys) {
        const std::string name(EnumName(key));
        const std::string bytes = ReadFile(assets_ / "OnlineParam/android" / (name + ".bytes"));
        // A section that was not built reads as empty, and the test stops here with its name.
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(ConfigCipher::DecryptToText(bytes, name), ReadFile(content_ / "online_param" / (name + ".json"))) << name;
    }
    // These files are copied byte for byte, without encryption.
    EXPECT_EQ(ReadFile(assets_ / "level_config.json"), ReadFile(content_ / "level_config.json"));
    EXPECT_EQ(ReadFile(assets_ / "repeat_level.txt"), ReadFile(content_ / "repeat_level.txt"));
    EXPECT_EQ(ReadFile(assets_ / "graduate_level.txt"), ReadFile(content_ / "graduate_level.txt"));
}

TEST_F(ContentToolTest, TheGameReadsTheBuiltLevels) {
    ASSERT_EQ(RunTool().status, 0);
    // Singletons live as long as the process, so one filled by an earlier test could answer with
    // other content than the assets built here. They are reset again at the end for the tests that
    // follow.
    ResetSingletonsForTests();
    testkit::TestApp app;
    // Points the game's asset loading at the directory that the tool has just filled.
    app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), assets_);
    const engine::Json config = ReadJson(content_ / "level_config.json");
    const int levelMax = config["level_max"].get<int>();
    EXPECT_EQ(LevelConfigMgr::GetLevelMax(), levelMax);
    // Level numbers start at 1, and level_max itself is playable.
    for (int number = 1; number <= levelMax; ++number) {
        LevelPtr level = LevelConfigMgr::GetLevelData(number);
        ASSERT_TRUE(level) << "level number " << number;
        // The number of a level and the id of its file are two things, so the id is compared with
        // the game's own mapping and not with the number.
        EXPECT_EQ(level->Id, LevelConfigMgr::GetLevelFileId(LevelMode::Normal, number));
        EXPECT_FALSE(level->Targets.empty());
    }
    ResetSingletonsForTests();
}

TEST_F(ContentToolTest, TheGameReadsTheBuiltSceneTables) {
    ASSERT_EQ(RunTool().status, 0);
    ResetSingletonsForTests();
    testkit::TestApp app;
    app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), assets_);
    // All tables are loaded before the first lookup, because the checks below go from one table
    // into the others.
    MissionDataManager::GetInstance().Load();
    SceneDataManager::GetInstance().Load();
    SceneTextTable::GetInstance().Load();
    TalkDataManager::GetInstance().Load();
    const std::vector<std::string>& scenes = MissionDataManager::GetInstance().SceneNames();
    EXPECT_EQ(scenes, (std::vector<std::string>{"room_1", "room_2", "room_3"}));
    // A failed ASSERT returns from the lambda alone, so the loops below go on to the next key.
    const auto everyLanguage = [](const std::string& key) {
        const LanguageEntry* entry = SceneTextTable::GetInstance().GetEntry(key);
        ASSERT_NE(entry, nullptr) << key;
        for (const std::string& text : entry->Texts) EXPECT_FALSE(text.empty()) << key;
    };
    for (const std::string& name : scenes) {
        const SceneConfig* scene = SceneDataManager::GetInstance().GetSceneData(name);
        ASSERT_NE(scene, nullptr) << name;
        everyLanguage(scene->NameKey);
        EXPECT_FALSE(scene->Rewards.empty()) << name;
        EXPECT_NE(scene->PictureComplete, SpriteName::None) << name;
        // A talk id without a line would make the result shorter than the list of ids.
        EXPECT_EQ(TalkDataManager::GetInstance().GetTalks(scene->TalkIds).size(), scene->TalkIds.size()) << name;
        const SceneMissionList* missions = MissionDataManager::GetInstance().GetSceneMissions(name);
        ASSERT_NE(missions, nullptr);
        // A scene of this content has between 4 and 6 missions.
        EXPECT_GE(missions->Missions.size(), 4u) << name;
        EXPECT_LE(missions->Missions.size(), 6u) << name;
        for (const MissionConfig& mission : missions->Missions) {
            everyLanguage(mission.TextKey);
            EXPECT_NE(mission.Icon, SpriteName::None) << mission.Name;
            // The nodes that a mission builds are names from another table, so each has to be
            // found in the scene itself.
            for (const std::string& node : mission.BuildNodes) EXPECT_NE(scene->GetNode(node), nullptr) << node;
        }
    }
    ResetSingletonsForTests();
}

TEST_F(ContentToolTest, PlaceholdersCoverEveryResourceNameOfTheGame) {
    // Every picture comes from the made art, as the build copies it in.
    const fs::path art = fs::path(std::getenv("TRAYFALL_SOURCE_DIR")) / "assets/art";
    // The art path is quoted inside the options, because the options go to the shell unquoted.
    const Run run = RunTool("--placeholders --art '" + art.string() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    std::set<fs::path> expected;
    // The expected files come from the enums, so a new name is covered without a change here.
    // Sprites and textures share one directory.
    for (int i = 0; i < SpriteNameCount; ++i) expected.insert("sprites/" + EnumName(static_cast<SpriteName>(i)) + ".png");
    for (int i = 0; i < TextureNameCount; ++i) expected.insert("sprites/" + EnumName(static_cast<TextureName>(i)) + ".png");
    for (int i = 0; i < AudioNameCount; ++i) expected.insert("audio/" + EnumName(static_cast<AudioName>(i)) + ".wav");
    for (int i = 0; i < PrefabNameCount; ++i) {
        const std::string name = EnumName(static_cast<PrefabName>(i));
        // Other prefabs have no effect file, so they are not expected to have a placeholder.
        if (name.starts_with("EFFECT_") || name.starts_with("VFX_")) expected.insert("effects/" + name + ".json");
    }
    const std::vector<fs::path> written = FilesUnder(assets_);
    // The listing has no fixed order, and a set makes the lookup independent of it.
    const std::set<fs::path> writtenSet(written.begin(), written.end());
    for (const fs::path& file : expected) EXPECT_TRUE(writtenSet.count(file)) << file << " is not written";
    // Goes over everything that was written, so a file beyond the expected ones must also begin
    // like its type.
    for (const fs::path& file : written) {
        const std::string bytes = ReadFile(assets_ / file);
        // Checks the content by its first bytes: the PNG signature, the RIFF header of a WAV file,
        // or the brace that opens a JSON object.
        const char* head = file.extension() == ".png" ? "\x89PNG" : file.extension() == ".wav" ? "RIFF" : "{";
        EXPECT_TRUE(bytes.starts_with(head)) << file;
    }

    // A second run on unchanged input must find nothing to do.
    const Run again = RunTool("--placeholders --art '" + art.string() + "'");
    ASSERT_EQ(again.status, 0) << again.err;
    // The space before the 0 matters: without it, "10 file(s) written" would match too.
    EXPECT_NE(again.out.find(" 0 file(s) written, 0 stale removed"), std::string::npos) << again.out;
}

TEST_F(ContentToolTest, RebuildRemovesAssetsWhoseSourceIsGone) {
    ASSERT_EQ(RunTool().status, 0);
    // Makes sure that the asset was there at first, so that its absence below means it was
    // removed.
    ASSERT_TRUE(fs::exists(assets_ / "Levels/3_1.bytes"));
    fs::remove(content_ / "levels/3_1.json");
    const Run run = RunTool();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(assets_ / "Levels/3_1.bytes"));
    // Only the variant lost its source, so the main file of the same level must stay.
    EXPECT_TRUE(fs::exists(assets_ / "Levels/3.bytes"));
}

TEST_F(ContentToolTest, RefusesContentTheGameCouldNotLoad) {
    using Case = SpoiltContent;
    // Each row is applied to a fresh copy and holds a single fault, so the message can be tied to
    // it. Some faults show up in another file than the edited one: changing skeletons.json is
    // reported for the scene template that uses the animation.
    const Case cases[] = {
        {"level not JSON", [](const fs::path& c) { WriteFile(c / "levels/2.json", "{\"Id\":2,"); },
         "levels/2.json", "level 2: not valid JSON"},
        {"missing Duration",
         [](const fs::path& c) {
             // The level stays valid JSON, so the fault is found by the check of its fields and
             // not by the parser.
             engine::Json level = ReadJson(c / "levels/2.json");
             level.erase("Duration");
             WriteJson(c / "levels/2.json", level);
         },
         "levels/2.json", "level 2: Duration is missing"},
        {"negative count",
         [](const fs::path& c) {
             engine::Json level = ReadJson(c / "levels/3_1.json");
             // Minus 3 is a multiple of 3, so the sign alone is at fault here.
             level["Targets"][0]["Num"] = -3;
             WriteJson(c / "levels/3_1.json", level);
         },
         "levels/3_1.json", "level 3 variant 1: Targets[0].Num must be a whole number above 0"},
        {"count not in triples",
         [](const fs::path& c) {
             engine::Json level = ReadJson(c / "levels/4.json");
             // 4 is above 0 but leaves 1 when divided by 3, so this reaches the check for triples.
             level["Items"][0]["Num"] = 4;
             WriteJson(c / "levels/4.json", level);
         },
         "levels/4.json", "multiple of 3"},
        {"id of another file",
         [](const fs::path& c) {
             engine::Json level = ReadJson(c / "levels/2.json");
             // The file name says 2 and the content says 9; the name is taken as the right one.
             level["Id"] = 9;
             WriteJson(c / "levels/2.json", level);
         },
         "levels/2.json", "Id must be the id of its file name, 2"},
        {"leading zero", [](const fs::path& c) { fs::copy_file(c / "levels/2.json", c / "levels/02.json"); },
         "levels/02.json", "not a level file name"},
        {"variant gap", [](const fs::path& c) { fs::copy_file(c / "levels/4.json", c / "levels/4_2.json"); },
         "levels/4_2.json", "follows a gap"},
        {"repeat line to a missing level",
         [](const fs::path& c) { WriteFile(c / "repeat_level.txt", ReadFile(c / "repeat_level.txt") + "9999\n"); },
         "repeat_level.txt", "level 9999 has no valid file"},
        {"repeat line without an id", [](const fs::path& c) { WriteFile(c / "repeat_level.txt", "2\nx,1\n"); },
         "repeat_level.txt", "line 2"},
        {"playable number without a level",
         [](const fs::path& c) {
             engine::Json config = ReadJson(c / "level_config.json");
             // One more than the shipped maximum, so the last playable number has no level behind
             // it.
             config["level_max"] = config["level_max"].get<int>() + 1;
             WriteJson(c / "level_config.json", config);
         },
         "level_config.json", "has no valid file"},
        {"settings missing", [](const fs::path& c) { fs::remove(c / "level_config.json"); },
         "level_config.json", "missing"},
        {"section not an object", [](const fs::path& c) { WriteFile(c / "online_param/gift.json", "[1,2]"); },
         "online_param/gift.json", "one JSON object"},
        {"unknown section", [](const fs::path& c) { WriteFile(c / "online_param/giftt.json", "{}"); },
         "online_param/giftt.json", "not an online-configuration section"},
        {"section missing", [](const fs::path& c) { fs::remove(c / "online_param/orders.json"); },
         "online_param/orders.json", "missing"},
        {"entity without a shape",
         [](const fs::path& c) {
             engine::Json table = ReadJson(c / "configs/Entity.json");
             // Just the first entity is changed; the message lists the shapes that are allowed.
             table["List"][0]["Shape"] = "pyramid";
             WriteJson(c / "configs/Entity.json", table);
         },
         "configs/Entity.json", "Shape must be box, sphere"},
        {"entity without a record line",
         [](const fs::path& c) {
             const std::string records = ReadFile(c / "AllEntityRecord.txt");
             // Cuts off the first line by starting after its line break, so the entity recorded
             // there is left without one.
             WriteFile(c / "AllEntityRecord.txt", records.substr(records.find('\n') + 1));
         },
         "AllEntityRecord.txt", "has no line"},
        {"target outside the catalogue",
         [](const fs::path& c) {
             engine::Json table = ReadJson(c / "configs/Level_Targets.json");
             // Added behind the shipped targets, which stay as they were.
             table["Targetrs"].push_back("family_nothing");
             WriteJson(c / "configs/Level_Targets.json", table);
         },
         "configs/Level_Targets.json", "\"family_nothing\" is no entity"},
        {"template of an unknown fail group",
         [](const fs::path& c) {
             engine::Json table = ReadJson(c / "configs/Level_Generate_Config.json");
             // The template points at a fail group by number, and 99 is not among the groups of
             // the table.
             table["Templates"][0]["Fail"] = 99;
             WriteJson(c / "configs/Level_Generate_Config.json", table);
         },
         "configs/Level_Generate_Config.json", "Fail 99 is no group"},
        {"generator tag outside the catalogue",
         [](const fs::path& c) {
             engine::Json section = ReadJson(c / "online_param/generate_level_param.json");
             // A colour tag has to occur in the catalogue before the generator may ask for it.
             section["ColorTags"].push_back("teal");
             WriteJson(c / "online_param/generate_level_param.json", section);
         },
         "online_param/generate_level_param.json", "ColorTags: \"teal\""},
        {"level entity outside the catalogue",
         [](const fs::path& c) {
             engine::Json level = ReadJson(c / "levels/2.json");
             // The level is well formed by itself; the name fails when it is looked up in the
             // entity table.
             level["Targets"][0]["Name"] = "family_nothing";
             WriteJson(c / "levels/2.json", level);
         },
         "levels/2.json", "entity \"family_nothing\" is not in configs/Entity.json"},
        {"marker of an unknown tag",
         [](const fs::path& c) {
             engine::Json level = ReadJson(c / "levels/2.json");
             // A leading "!" makes the name a marker for a tag and not an entity, so it is looked
             // up among the tags and has a message of its own.
             level["Targets"][0]["Name"] = "!no_such_tag";
             WriteJson(c / "levels/2.json", level);
         },
         "levels/2.json", "\"!no_such_tag\" names no tag"},
        {"scene texts missing", [](const fs::path& c) { fs::remove(c / "scenebuild/texts.tsv"); },
         "scenebuild/texts.tsv", "missing"},
        {"scene row of the wrong width",
         [](const fs::path& c) { WriteFile(c / "scenebuild/talks.tsv", ReadFile(c / "scenebuild/talks.tsv") + "18\tnora\n"); },
         "scenebuild/talks.tsv", "a row has 9 tab-separated cells, this one 2"},
        {"text missing in a language", [](const fs::path& c) { Replace(c / "scenebuild/texts.tsv", "\t거실", "\t"); },
         "scenebuild/texts.tsv", "\"SceneRoom1Name\" has no Korean text"},
        {"mission of an unknown node", [](const fs::path& c) { Replace(c / "scenebuild/missions.tsv", "window,window_old", "window,windw"); },
         "scenebuild/missions.tsv", "the node \"windw\" is not in scene \"room_1\""},
        {"missions waiting for each other",
         [](const fs::path& c) { Replace(c / "scenebuild/missions.tsv", "\t1\t\t1\tSceneRoom1Window", "\t1\tfireplace\t1\tSceneRoom1Window"); },
         "scenebuild/missions.tsv", "the mission \"window\" can never open"},
        {"hide mode misspelt", [](const fs::path& c) { Replace(c / "scenebuild/nodes.tsv", "scale_alpha,0.3", "scale_alfa,0.3"); },
         "scenebuild/nodes.tsv", "the hide mode \"scale_alfa\" is not one of its names"},
        {"icon without a sprite", [](const fs::path& c) { Replace(c / "scenebuild/missions.tsv", "ROOM_1_MEN", "ROOM_1_MENN"); },
         "scenebuild/missions.tsv", "the icon \"ROOM_1_MENN\" is no sprite name"},
        {"talk line that does not exist", [](const fs::path& c) { Replace(c / "scenebuild/scenes.tsv", "\t1,2,3\t", "\t1,2,99\t"); },
         "scenebuild/scenes.tsv", "talk line \"99\" is no id of talks.tsv"},
        {"scene node not in its template", [](const fs::path& c) { Replace(c / "scenebuild/scenes/room_2.json", "\"teddy\"", "\"bear\""); },
         "scenebuild/scenes/room_2.json", "the node \"teddy\" of nodes.tsv is not in the template"},
        {"anchor not under its node", [](const fs::path& c) { Replace(c / "scenebuild/scenes/room_1.json", "\"door_anchor\"", "\"dor_anchor\""); },
         "scenebuild/scenes/room_1.json", "the node \"door\" has no anchor \"door_anchor\""},
        {"animation the skeleton lacks", [](const fs::path& c) { Replace(c / "scenebuild/skeletons.json", "\"flicker_b\"", "\"flicker_c\""); },
         "scenebuild/scenes/room_1.json", "the skeleton \"room_1_fireplace\" of node \"fireplace\" has no animation \"flicker_b\""},
        {"scene without a template", [](const fs::path& c) { fs::remove(c / "scenebuild/scenes/room_3.json"); },
         "scenebuild/scenes/room_3.json", "missing: every scene of scenes.tsv has a template"},
    };
    for (const Case& c : cases) ExpectRefused(c);
}

TEST_F(ContentToolTest, RefusesAGraduateListTheRoundsCouldNotPlay) {
    const SpoiltContent cases[] = {
        {"graduate round of a missing level",
         [](const fs::path& c) { WriteFile(c / "graduate_level.txt", "151\n9999,1\n"); },
         "graduate_level.txt", "line 2 \"9999,1\": level 9999 has no valid file"},
        {"graduate round with a bad hardness", [](const fs::path& c) { WriteFile(c / "graduate_level.txt", "151,4\n"); },
         "graduate_level.txt", "hardness after the comma"},
        {"graduate list without rounds", [](const fs::path& c) { WriteFile(c / "graduate_level.txt", "\n\n"); },
         "graduate_level.txt", "lists no round level"},
    };
    // The list is checked when the content is built, so a bad round stops the tool before any
    // asset is written.
    for (const SpoiltContent& c : cases) ExpectRefused(c);
}

}  // namespace
}  // namespace game
