/*
 * Exercises DataFolder on real temporary folders: which names it joins to its root, how it
 * replaces, reads and removes files, and which folder Resolve picks from the environment. Results
 * are checked on the disk as well as through the return values, by listing folders and by planting
 * links to a second folder that must stay untouched. LogCapture shows whether a refusal or failure
 * was logged. Failing writes are provoked with FileSizeLimit or with a folder standing where the
 * file should go.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/storage/FileSizeLimit.h"
#include "tests/testkit/TempDir.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

std::set<std::string> Entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read right after.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sets or clears environment variables for one test and puts them back afterwards.
class EnvGuard {
public:
    void Set(const char* name, const char* value) {
        Remember(name);
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvGuard() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    void Remember(const char* name) {
        // Only the first call for a name records its value. A second Set would otherwise save the
        // test's own value as the one to restore.
        if (saved_.count(name)) return;
        const char* old = std::getenv(name);
        // Copied into a string because the pointer from getenv may no longer be valid after
        // setenv.
        saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    // An empty optional means the variable was unset, which is restored differently from one set
    // to an empty string.
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataFolderTest, SafeJoinAcceptsNamesInsideAndRefusesEscapes) {
    testkit::TempDir root;
    testkit::TempDir outside;
    DataFolder folder(root.Path());
    fs::create_directory(root / "sub");
    // Two links: "out" leads outside the root and must be refused, "in" leads to a folder inside
    // it and is allowed.
    fs::create_directory_symlink(outside.Path(), root / "out");
    fs::create_directory_symlink(root / "sub", root / "in");

    struct Case {
        std::string name;
        std::optional<fs::path> expected;  // relative to the root; nothing when refused
    };
    // A name nothing else beside the temporary folder has (a plain "x" may be a checkout there).
    const std::string kEscape = "escaped-from-data-folder";
    // Dots are folded even when the folder does not exist, so "a/../b" gives "b", while a link
    // inside the root stays in the result as "in/x". Names that fold to the root itself, such as
    // "a/..", are refused too. The last name needs its explicit length of 3, or it would end at
    // the NUL and become a plain "a".
    const Case cases[] = {
        {"prefs.db", "prefs.db"},
        {"sub/file.txt", "sub/file.txt"},
        {"new/deeper/file", "new/deeper/file"},
        {"a/../b", "b"},
        {"./c", "c"},
        {"in/x", "in/x"},
        {"sub/", "sub/"},
        {"", std::nullopt},
        {".", std::nullopt},
        {"..", std::nullopt},
        {"a/..", std::nullopt},
        {"../" + kEscape, std::nullopt},
        {"a/../../b", std::nullopt},
        {"sub/../../" + kEscape, std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"out", std::nullopt},
        {"out/x", std::nullopt},
        {"in/../../" + kEscape, std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("name '" + c.name + "'");
        LogCapture log;
        const auto joined = folder.SafeJoin(c.name);
        if (c.expected) {
            ASSERT_TRUE(joined.has_value());
            EXPECT_EQ(*joined, root.Path() / *c.expected);
            EXPECT_EQ(log.Lines().size(), 0u);
        } else {
            EXPECT_FALSE(joined.has_value()) << *joined;
            // Counted before the write below, which has to refuse the same name by itself.
            EXPECT_EQ(log.Count(LogLevel::Warning, "refused name"), 1);
            EXPECT_FALSE(folder.WriteFileAtomic(c.name, "x"));
        }
    }
    // Shows that the write to "out/x" did not go through the link.
    EXPECT_TRUE(fs::is_empty(outside.Path()));
    EXPECT_FALSE(fs::exists(root.Path().parent_path() / kEscape));
}

TEST(DataFolderTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    testkit::TempDir root;
    DataFolder folder(root.Path());
    // The length of 8 keeps both NUL bytes, so a write or read that stops at a NUL would show.
    const std::string first = std::string(100000, 'a') + std::string("\0binary\0", 8);
    ASSERT_TRUE(folder.WriteFileAtomic("saves/slot1/state.bin", first));
    EXPECT_EQ(folder.ReadFile("saves/slot1/state.bin"), first);
    // Five bytes over 100008: writing in place without truncating would leave the old tail behind.
    ASSERT_TRUE(folder.WriteFileAtomic("saves/slot1/state.bin", "short"));
    EXPECT_EQ(folder.ReadFile("saves/slot1/state.bin"), "short");
    ASSERT_TRUE(folder.WriteFileAtomic("saves/slot1/state.bin", ""));
    EXPECT_EQ(folder.ReadFile("saves/slot1/state.bin"), "");
    EXPECT_EQ(Entries(root / "saves/slot1"), std::set<std::string>{"state.bin"});
}

TEST(DataFolderTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    testkit::TempDir root;
    DataFolder folder(root.Path());
    ASSERT_TRUE(folder.WriteFileAtomic("data/file.txt", "old content"));
    {
        LogCapture log;
        // The 1 MiB write breaks off at 64 KiB, after part of the data could be written. The limit
        // covers the whole process, so the block ends before the folder is used again.
        testing_support::FileSizeLimit limit(64 * 1024);
        EXPECT_FALSE(folder.WriteFileAtomic("data/file.txt", std::string(1 << 20, 'n')));
        EXPECT_EQ(log.Count(LogLevel::Error, "writing 'data/file.txt' failed"), 1);
    }
    EXPECT_EQ(folder.ReadFile("data/file.txt"), "old content");
    EXPECT_EQ(Entries(root / "data"), std::set<std::string>{"file.txt"});

    // A folder in the way: the rename fails and the folder keeps its content.
    fs::create_directories(root / "data/taken/child");
    LogCapture log;
    EXPECT_FALSE(folder.WriteFileAtomic("data/taken", "bytes"));
    EXPECT_EQ(log.Count(LogLevel::Error, "writing 'data/taken' failed"), 1);
    EXPECT_TRUE(fs::is_directory(root / "data/taken/child"));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Entries(root / "data"), (std::set<std::string>{"file.txt", "taken"}));
}

TEST(DataFolderTest, ReadExistsRemoveAndRemoveFolder) {
    testkit::TempDir root;
    testkit::TempDir outside;
    DataFolder folder(root.Path());
    WriteText(outside / "keep.txt", "keep");
    fs::create_directory_symlink(outside.Path(), root / "out");

    LogCapture log;
    EXPECT_EQ(folder.ReadFile("missing.txt"), std::nullopt);
    EXPECT_FALSE(folder.Exists("missing.txt"));
    // Removing a missing file succeeds, because the wanted state already holds.
    EXPECT_TRUE(folder.Remove("missing.txt"));
    EXPECT_EQ(log.Lines().size(), 0u) << "a missing file is not an error";

    ASSERT_TRUE(folder.WriteFileAtomic("tree/a/one.txt", "1"));
    ASSERT_TRUE(folder.WriteFileAtomic("tree/b/two.txt", "2"));
    EXPECT_TRUE(folder.Exists("tree/a/one.txt"));
    EXPECT_TRUE(folder.Remove("tree/a/one.txt"));
    EXPECT_FALSE(folder.Exists("tree/a/one.txt"));
    // At this point "tree" still holds b/two.txt.
    EXPECT_FALSE(folder.Remove("tree")) << "Remove does not empty folders";
    EXPECT_FALSE(folder.RemoveFolder("tree/b/two.txt")) << "RemoveFolder does not remove files";
    EXPECT_TRUE(folder.RemoveFolder("tree"));
    EXPECT_FALSE(folder.Exists("tree"));

    // These names mean the root itself, its parent, or a link to the outside folder. Following
    // "out" would delete keep.txt, which is checked below.
    for (const char* name : {"", ".", "a/..", "out", "../"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(folder.RemoveFolder(name));
    }
    EXPECT_TRUE(fs::is_directory(root.Path()));
    EXPECT_EQ(ReadText(outside / "keep.txt"), "keep");
}

TEST(DataFolderTest, ResolvePrefersTheExplicitFolderThenXdgThenHome) {
    testkit::TempDir base;
    const std::string home = (base / "home").string();
    const std::string xdg = (base / "xdg").string();
    struct Case {
        const char* name;
        std::optional<fs::path> explicitDir;
        const char* xdgValue;
        fs::path expected;
    };
    // An explicit folder is used as given, without its trailing slash, and wins although
    // XDG_DATA_HOME is set as well. The other rows get "trayfall" appended.
    const Case cases[] = {
        {"explicit wins", base / "given/dir/", xdg.c_str(), base / "given/dir"},
        {"XDG_DATA_HOME", std::nullopt, xdg.c_str(), base / "xdg/trayfall"},
        {"relative XDG_DATA_HOME is ignored", std::nullopt, "relative/xdg", base / "home/.local/share/trayfall"},
        {"empty XDG_DATA_HOME is ignored", std::nullopt, "", base / "home/.local/share/trayfall"},
        {"no XDG_DATA_HOME", std::nullopt, nullptr, base / "home/.local/share/trayfall"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one row, so the next row starts from the real environment again.
        EnvGuard env;
        env.Set("HOME", home.c_str());
        env.Set("XDG_DATA_HOME", c.xdgValue);
        const fs::path resolved = DataFolder::Resolve(c.explicitDir);
        EXPECT_EQ(resolved, c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
        // The last three rows share one expected folder. Left in place, it would satisfy the check
        // that Resolve creates it.
        fs::remove_all(c.expected);
    }
}

}  // namespace
}  // namespace engine
