// The built game and its backend, started as a player starts it: without --backend it runs its own
// and a second start logs in as the same user; with --backend several data folders share one
// trayfall-server.
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefsStore.h"
#include "tests/server/ServerTestKit.h"
#include "tests/testkit/TempDir.h"

namespace {

// The defaults stand for a run that never started. An exitCode of -1 also means that the game was
// ended by a signal and did not quit by itself.
struct RunResult {
    bool sawMarker = false;
    int exitCode = -1;
    std::string output;
};

// Runs the game in real time until its output shows `marker` (or 30 s pass), then interrupts it
// as a player closing it would, and collects what it wrote until it quit.
RunResult RunUntil(std::vector<std::string> args, const std::string& marker) {
    RunResult result;
    int out[2];
    if (pipe(out) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and error share one pipe, so a marker or an error message is found whichever
    // stream it was written to.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    args.insert(args.begin(), TRAYFALL_APP_PATH);
    // argv only points into the strings of args, so args must not change after this loop; the
    // program path was inserted before it for that reason. posix_spawn expects the closing null.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, TRAYFALL_APP_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its copy of the write end. While it held one, read() would never report
    // the end of the output.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return result;
    }
    // Returns false only at the end of the output or on a read error. A timeout counts as true,
    // "nothing yet", so the callers' loops go on.
    auto readSome = [&](int timeoutMs) {
        pollfd fd{out[0], POLLIN, 0};
        if (poll(&fd, 1, timeoutMs) <= 0) return true;
        char buffer[4096];
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) return false;
        result.output.append(buffer, static_cast<size_t>(n));
        return true;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Each wait lasts at most 100 ms, so the 30 s limit is noticed soon even when the game is
    // silent. A game that quits by itself closes the pipe and leaves the loop early.
    while (!result.sawMarker && std::chrono::steady_clock::now() < until) {
        if (!readSome(100)) break;
        // Searches everything collected so far, because a marker can be split between two reads.
        result.sawMarker = result.output.find(marker) != std::string::npos;
    }
    // Also sent when the marker never came. If the game has already quit, its pid still belongs to
    // it until waitpid() below, so the signal cannot reach another process.
    kill(pid, SIGINT);
    // The output is read to its end before waiting for the process: a game blocked on a full pipe
    // would never get to quit.
    while (readSome(5000)) {
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The output line the login tests wait for before they interrupt the game; the stored user id and
// the backend record are read after that run.
constexpr const char* kSaved = "### Res_UserSaveData Deserialize";

// Opens the game's own store, so it is called only after RunUntil() has waited for the game to
// end.
std::string StoredUserId(const std::filesystem::path& dir) {
    engine::DataFolder folder(dir);
    engine::PrefsStore prefs(folder);
    return prefs.GetString("Quillmark_UserId");
}

// The saved record of a user in a backend database; null when the backend does not know the user.
engine::Json SavedRecord(const std::filesystem::path& database, const std::string& id) {
    // Opens the database directly with a backend inside the test, so the program that wrote it
    // must have stopped before.
    servertest::Harness backend(database);
    servertest::Reply login = backend.Post("v2/userLogin", {servertest::S(id), servertest::S("1.0"), servertest::I(2)});
    if (login.Code != 200) return {};
    // The reply is read by position: into the array, past its first string, then the record.
    // Leaving out one of these calls would read the wrong element.
    servertest::Values values(login);
    values.Array();
    values.Str();
    return values.Json();
}

TEST(AppBackendTest, WithoutBackendTheGameRunsItsOwnAndARestartLogsInAsTheSameUser) {
    testkit::TempDir data;
    const std::string dir = data.Path().string();
    // No --backend here, so the game has to start its own; its address and the backend.db in the
    // data folder are checked below.
    RunResult first = RunUntil({"--headless", "--data", dir}, kSaved);
    ASSERT_TRUE(first.sawMarker) << first.output;
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("backend: the game's own, at http://127.0.0.1:"), std::string::npos);
    const std::string id = StoredUserId(data.Path());
    // Stops the test here if no id was stored, since the record lookup below would have nothing to
    // ask for.
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(SavedRecord(data / "backend.db", id)["userData"]["CurLevel"], 1);

    // The second start: the adapter's own log lines on, to see which login it makes.
    RunResult second = RunUntil({"--headless", "--data", dir, "--game-log"}, kSaved);
    ASSERT_TRUE(second.sawMarker) << second.output;
    EXPECT_EQ(second.exitCode, 0);
    // The second start must log in by the stored user id. The login type "Device" must not appear:
    // that would mean the stored id was passed over.
    EXPECT_NE(second.output.find("[QuillmarkHelper]异步登录开始，登录类型UserId"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("[QuillmarkHelper]登录成功"), std::string::npos);
    EXPECT_EQ(second.output.find("登录类型Device"), std::string::npos);
    EXPECT_EQ(second.output.find(id), std::string::npos) << "the user id is not logged";
    // Logging in again must not have replaced the id on disk.
    EXPECT_EQ(StoredUserId(data.Path()), id);
}

TEST(AppBackendTest, TwoDataFoldersShareOneServerByTheBackendOption) {
    testkit::TempDir shared;
    // The server program runs on a database outside both data folders, so whatever the two games
    // share can only come through it.
    servertest::Program server(shared / "shared.db");
    ASSERT_GT(server.Port(), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(server.Port());
    testkit::TempDir one, two;
    // The games run one after the other, each with a fresh data folder of its own, as two
    // different players.
    for (const testkit::TempDir* data : {&one, &two}) {
        RunResult run = RunUntil({"--headless", "--data", data->Path().string(), "--backend", url}, kSaved);
        ASSERT_TRUE(run.sawMarker) << run.output;
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.output.find("backend: " + url), std::string::npos);
        // A backend.db here would show that the game had started its own backend in spite of the
        // option.
        EXPECT_FALSE(std::filesystem::exists(data->Path() / "backend.db"));
    }
    // Stopped before SavedRecord() opens the same database file.
    server.Stop();
    const std::string first = StoredUserId(one.Path()), second = StoredUserId(two.Path());
    ASSERT_EQ(first.size(), 32u);
    ASSERT_EQ(second.size(), 32u);
    // Two folders on one server must become two users, and both records are then looked up in the
    // one shared database.
    EXPECT_NE(first, second);
    EXPECT_EQ(SavedRecord(shared / "shared.db", first)["userData"]["CurLevel"], 1);
    EXPECT_EQ(SavedRecord(shared / "shared.db", second)["userData"]["CurLevel"], 1);
}

// The cases are a missing scheme, plain http to a host that is not loopback, https without a host
// name, and a scheme other than http or https. "--frames 1" keeps the run short should an address
// be accepted, and the game is expected to quit by itself with the code for bad arguments.
TEST(AppBackendTest, ABackendAddressThatIsNotOneIsRefused) {
    for (const char* bad : {"backend.example.org", "http://backend.example.org:4523", "https://:80", "ftp://x"}) {
        RunResult run = RunUntil({"--headless", "--frames", "1", "--backend", bad}, "never");
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_NE(run.output.find("--backend"), std::string::npos) << run.output;
    }
}

}  // namespace
