// The level-file server: what it serves and stores, and every name, folder and size it refuses.
#include "server/levels/LevelServer.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <filesystem>
#include <string>

#include "tests/server/ServerTestKit.h"
#include "tests/testkit/Files.h"
#include "tests/testkit/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Everything under the folder, as relative names.
std::vector<std::string> Listing(const fs::path& root) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) names.push_back(fs::relative(entry.path(), root).string());
    // Directory iteration has no specified order, so the names are sorted before they are compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

httplib::Result Upload(httplib::Client& client, const std::string& folder, const std::string& name, const std::string& bytes) {
    // The folder travels as a plain field and the name under test as the filename of the file
    // part, so the server has to judge the two separately.
    httplib::MultipartFormDataItems form = {{"dirName", folder, "", ""}, {"file", bytes, name, "application/octet-stream"}};
    return client.Post("/upload", form);
}

class LevelServerTest : public ::testing::Test {
protected:
    LevelServerTest() : levels({.Root = dir / "levels"}) {
        client = std::make_unique<httplib::Client>("127.0.0.1", levels.Start());
        // A file beside the root that a way out of it would reach.
        testkit::WriteFile(dir / "secret.bytes", "secret");
    }
    // The order of these members matters: levels takes its root from dir when it is built, and
    // destruction in reverse order ends the client first, then the server, then the folder.
    testkit::TempDir dir;
    server::LevelServer levels;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(LevelServerTest, StoresUploadsAndServesThemBackInTheLevelFolder) {
    for (const char* name : {"12.bytes", "12_2.bytes"}) {
        auto res = Upload(*client, "Marrowfield/Levels", name, std::string("level ") + name);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200) << name;
    }
    // The root holds the bare file names: the folder named in the upload and in the request path
    // does not appear on disk.
    EXPECT_EQ(Listing(dir / "levels"), (std::vector<std::string>{"12.bytes", "12_2.bytes"}));
    auto res = client->Get("/Marrowfield/Levels/12_2.bytes");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "level 12_2.bytes");
    // A second upload replaces the file.
    ASSERT_TRUE(Upload(*client, "Marrowfield/Levels", "12.bytes", "newer"));
    EXPECT_EQ(testkit::ReadFile(dir / "levels" / "12.bytes"), "newer");
    res = client->Get("/Marrowfield/Levels/13.bytes");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404) << "a level it does not have";
}

TEST_F(LevelServerTest, RefusesOtherNamesFoldersAndSizesWritingNothing) {
    struct Case {
        const char* what;
        std::string folder, name;
        std::size_t size;
    };
    // All but the last case carry four bytes, so only the name or the folder can be the ground for
    // refusal. The last has a good name and folder and is one byte over the limit.
    const Case cases[] = {
        {"a way up", "Marrowfield/Levels", "../secret.bytes", 4},
        {"a way up, encoded", "Marrowfield/Levels", "%2e%2e%2fsecret.bytes", 4},
        {"an absolute name", "Marrowfield/Levels", "/tmp/12.bytes", 4},
        {"a sub-folder", "Marrowfield/Levels", "sub/12.bytes", 4},
        {"another folder", "Other/Levels", "12.bytes", 4},
        {"a folder that climbs", "Marrowfield/Levels/..", "12.bytes", 4},
        {"not a level name", "Marrowfield/Levels", "notes.txt", 4},
        {"a letter in the id", "Marrowfield/Levels", "12a.bytes", 4},
        {"two variants", "Marrowfield/Levels", "12_2_3.bytes", 4},
        {"no id", "Marrowfield/Levels", "_2.bytes", 4},
        {"over 1 MiB", "Marrowfield/Levels", "12.bytes", server::LevelServer::MaxFileBytes + 1},
    };
    for (const Case& c : cases) {
        auto res = Upload(*client, c.folder, c.name, std::string(c.size, 'x'));
        if (res) {  // a body past the limit may also be cut off
            EXPECT_GE(res->status, 400) << c.what;
        }
    }
    // Listing throws if the root does not exist, so the folder itself has to be there even though
    // no upload was stored.
    EXPECT_TRUE(Listing(dir / "levels").empty()) << "nothing is written";
    EXPECT_EQ(levels.StoredCount(), 0);
    EXPECT_EQ(testkit::ReadFile(dir / "secret.bytes"), "secret");

    // Reads: only level names of the level folder, however the way out is spelled.
    testkit::WriteFile(dir / "levels" / "12.bytes", "twelve");
    // The first three paths climb towards secret.bytes. The other four name the 12.bytes just
    // written, which a loose check of the folder, a doubled slash or an encoded NUL would find.
    for (const char* path : {"/Marrowfield/Levels/../../secret.bytes", "/Marrowfield/Levels/%2e%2e%2f%2e%2e%2fsecret.bytes",
                             "/Marrowfield/Levels/..%2f..%2fsecret.bytes", "/Other/Levels/12.bytes", "/12.bytes",
                             "/Marrowfield/Levels//12.bytes", "/Marrowfield/Levels/12.bytes%00.txt"}) {
        auto res = client->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_GE(res->status, 400) << path;
        // The status alone is not enough, as an error reply could still carry the file's bytes.
        EXPECT_NE(res->body, "secret") << path;
        EXPECT_NE(res->body, "twelve") << path;
    }
}

TEST(LevelServerStart, ListensOnlyOnLoopback) {
    testkit::TempDir dir;
    server::LevelServer open({.Root = dir / "levels", .Host = "0.0.0.0"});
    // The refusal has to come from Start: if building the server with this host threw, the test
    // would fail before it got here.
    EXPECT_THROW(open.Start(), std::runtime_error);
}

TEST(LevelServerProgram, StartsOnAPortItPrintsAndServesItsRoot) {
    testkit::TempDir dir;
    testkit::WriteFile(dir / "levels" / "7.bytes", "seven");
    // The level file is in place before the process starts, and the root reaches it on the command
    // line alone.
    servertest::Program program(TRAYFALL_LEVEL_SERVER_PROGRAM, {"--root", (dir / "levels").string()});
    ASSERT_GT(program.Port(), 0);
    httplib::Client client("127.0.0.1", program.Port());
    auto res = client.Get("/Marrowfield/Levels/7.bytes");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "seven");
}

}  // namespace
