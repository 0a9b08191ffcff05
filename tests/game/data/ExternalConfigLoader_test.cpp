/*
 * Drives the external file loader over real folders: each case writes files under the app's data
 * directory, runs the loader's coroutine on app frames until it reports it is idle, then reads its
 * static results. Since those results belong to the class and not to an object, the fixture clears
 * them on both sides of a case. JSON objects are read back by file name, while pictures and sounds
 * are seen through a handler that records its calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/data/ExternalConfigLoader.h"
#include "tests/testkit/TestApp.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Makes the parent folders first, because an ofstream does not create them and would fail without
// a word.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class ExternalConfigLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { ExternalConfigLoader::Clear(); }
    void TearDown() override { ExternalConfigLoader::Clear(); }

    // Runs the loader to its end on the app's frames; the folders stand beside `data`.
    void LoadAll() {
        struct Host : engine::Behaviour {};
        auto* host = engine::GameObject::Create("loader")->AddComponent<Host>();
        host->StartCoroutine(ExternalConfigLoader::LoadAll(data));
        EXPECT_TRUE(ExternalConfigLoader::IsLoading());
        // The 20-frame bound turns a load that never ends into a failed expectation below instead
        // of a hang.
        for (int i = 0; i < 20 && ExternalConfigLoader::IsLoading(); ++i) app.Step();
        EXPECT_FALSE(ExternalConfigLoader::IsLoading());
    }

    testkit::TestApp app;
    // `app` is declared above, so it is already built when these two paths ask it for its folder.
    fs::path data = app.DataDir() / "trayfall";
    fs::path config = app.DataDir() / "ExternalConfig";
};

TEST_F(ExternalConfigLoaderTest, FoldersStandBesideTheDataFolder) {
    EXPECT_EQ(ExternalConfigLoader::FolderPath("/home/a/.local/share/trayfall", "/ExternalConfig/"),
              fs::path("/home/a/.local/share/ExternalConfig/"));
    // The trailing slash is the edge case: parent_path() of "/home/a/trayfall/" is
    // "/home/a/trayfall", so a bare call would put the folder inside the data folder.
    EXPECT_EQ(ExternalConfigLoader::FolderPath("/home/a/trayfall/", "/ExternalPic/"), fs::path("/home/a/ExternalPic/"));
}

TEST_F(ExternalConfigLoaderTest, LoadsObjectsFirstNameWinsBadFilesSkipped) {
    // Two files share the stem "tuning" in different subfolders. The key leaves the subfolder out,
    // so they compete and the value 7 from `a` stays.
    Write(config / "a" / "tuning.json", R"({"lives": 7})");
    Write(config / "b" / "tuning.json", R"({"lives": 9})");
    Write(config / "SHOUT.JSON", R"({"loud": true})");
    Write(config / "broken.json", R"({"lives": )");
    Write(config / "list.json", R"([1, 2])");
    Write(config / "notes.txt", R"({"ignored": 1})");
    LoadAll();

    ASSERT_NE(ExternalConfigLoader::GetConfig("tuning"), nullptr);
    EXPECT_EQ((*ExternalConfigLoader::GetConfig("tuning"))["lives"], 7) << "the first file listed wins";
    EXPECT_NE(ExternalConfigLoader::GetConfig("SHOUT"), nullptr) << "endings compare in lower case";
    EXPECT_EQ(ExternalConfigLoader::GetConfig("broken"), nullptr);
    EXPECT_EQ(ExternalConfigLoader::GetConfig("list"), nullptr) << "only objects are kept";
    EXPECT_EQ(ExternalConfigLoader::GetConfig("notes"), nullptr);
    // Six files were written, but only `tuning` and `SHOUT` count.
    EXPECT_EQ(ExternalConfigLoader::Configs().size(), 2u);
}

TEST_F(ExternalConfigLoaderTest, MissingFoldersAreCreatedEmpty) {
    LoadAll();
    for (const auto& folder : ExternalConfigLoader::Folders())
        EXPECT_TRUE(fs::is_directory(ExternalConfigLoader::FolderPath(data, folder.Name))) << folder.Name;
    EXPECT_TRUE(ExternalConfigLoader::Configs().empty());
}

TEST_F(ExternalConfigLoaderTest, MediaFilesGoToTheHandlerInFolderOrderAndOneThatThrowsStopsNoOther) {
    using Kind = ExternalConfigLoader::FileKind;
    const fs::path root = app.DataDir();
    // b.JPG is written before a.png, yet the expected calls have a.png first, so creation order
    // does not matter. c.gif and icon.jpg are not handed on.
    for (const char* file : {"ExternalConfig/tuning.json", "ExternalPic/b.JPG", "ExternalPic/a.png", "ExternalPic/c.gif",
                             "ExternalAudio/x/hit.WAV", "ExternalAudio/music.ogg", "ExternalSprite/icon.png",
                             "ExternalSprite/icon.jpg", "ExternalEntitySprite/item_7.Png"})
        Write(root / file, "{}");
    std::vector<std::pair<Kind, fs::path>> calls;
    ExternalConfigLoader::SetMediaHandler([&](Kind kind, const fs::path& file) {
        calls.emplace_back(kind, fs::relative(file, root));
        // The call is recorded before the throw, so a.png still shows in `calls`. As it is the
        // first file handed over, the four behind it prove that the load went on.
        if (file.stem() == "a") throw std::runtime_error("unreadable");
    });
    LoadAll();

    const std::vector<std::pair<Kind, fs::path>> expected = {
        {Kind::Picture, "ExternalPic/a.png"},       {Kind::Picture, "ExternalPic/b.JPG"},
        {Kind::Audio, "ExternalAudio/x/hit.WAV"},  {Kind::Sprite, "ExternalSprite/icon.png"},
        {Kind::EntitySprite, "ExternalEntitySprite/item_7.Png"},
    };
    EXPECT_EQ(calls, expected);
    EXPECT_NE(ExternalConfigLoader::GetConfig("tuning"), nullptr) << "configuration stays with the loader";
}

}  // namespace
}  // namespace game
