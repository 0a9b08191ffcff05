// Runs the built game as a player would start it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/testkit/TempDir.h"

namespace {

// An exitCode of -1 means the shell could not be started or was ended by a signal.
struct RunResult {
    int exitCode;
    std::string output;
};

// The command goes through the shell, so `args` is split at spaces ("--frames x" becomes two
// arguments) and `env` can be a prefix such as "env -u NAME". It blocks until the output ends, so
// it suits only runs that quit by themselves.
RunResult RunGame(const std::string& args, const std::string& env = "") {
    std::string cmd = env + " " + TRAYFALL_APP_PATH + " " + args + " 2>&1";
    RunResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) r.output += buf;
    // pclose() waits for the process and returns its wait status, not the exit code, which has to
    // be unpacked from it.
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// "--frames 90" makes the game quit by itself, and the store must be on disk afterwards.
TEST(AppTest, HeadlessRunStartsAndQuitsCleanly) {
    testkit::TempDir data;
    RunResult r = RunGame("--headless --frames 90 --data " + data.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.db"));
}

TEST(AppTest, CorruptStoreIsMovedAsideAndTheGameStillStarts) {
    testkit::TempDir data;
    {
        // The inner block closes the stream, so all 4096 bytes are in the file before the game
        // opens it.
        std::ofstream f(data / "prefs.db", std::ios::binary);
        f << std::string(4096, '\x5a');
    }
    RunResult r = RunGame("--headless --frames 90 --data " + data.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Only the start of the name is compared, as the game adds an ending of its own after
    // "prefs.db.corrupt-".
    bool movedAside = false;
    for (auto& e : std::filesystem::directory_iterator(data.Path()))
        movedAside |= e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0;
    EXPECT_TRUE(movedAside) << r.output;
    EXPECT_NE(r.output.find("prefs.db"), std::string::npos) << "the error names the file";
}

// Both display variables are removed for the child only, so the test gives the same result on a
// desktop and on a build machine. The message must also point to --headless as the way out.
TEST(AppTest, WindowedRunWithoutDisplaySaysSoAndFails) {
    testkit::TempDir data;
    RunResult r = RunGame("--data " + data.Path().string(), "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos);
}

// Spawned directly and not through RunGame(): the test needs the pid of the game itself to signal
// it, and popen() would give neither that nor a way to act during the run.
TEST(AppTest, InterruptQuitsCleanly) {
    testkit::TempDir data;
    std::string dataDir = data.Path().string();
    const char* argv[] = {TRAYFALL_APP_PATH, "--headless", "--data", dataDir.c_str(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, TRAYFALL_APP_PATH, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    // Wait until the game has opened its store, then interrupt it. A loaded machine can take many
    // seconds to get there (the store opens after the launch screens).
    for (int i = 0; i < 6000 && !std::filesystem::exists(data / "prefs.db"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above waits 6000 times 10 ms, so at least a minute, before this gives up. The
    // process is killed and waited for first, because FAIL() leaves the test at once and would
    // leave the game running.
    if (!std::filesystem::exists(data / "prefs.db")) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        FAIL() << "the game never opened its store";
    }
    // The file's existence shows only that the store has been created; this gives the game a
    // moment to get further before the signal.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(pid, SIGINT);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A game that did not handle SIGINT would be ended by it. WIFEXITED is then false, and an exit
    // code would mean nothing.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of quitting";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// There are no --frames here: the refusal itself has to end the run, before an image file is
// created.
TEST(AppTest, AHeadlessScreenshotIsRefusedInsteadOfWrittenBlank) {
    testkit::TempDir data;
    const std::filesystem::path shot = data / "shot.png";
    RunResult r = RunGame("--headless --data " + data.Path().string() + " --screenshot " + shot.string());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("--screenshot needs the window"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(AppTest, BadArgumentsAreRefusedWithUsage) {
    // An option without its value, a value that is no number, and an unknown option. Each has to
    // give exit code 2 and a message that starts with the program's name.
    for (const char* bad : {"--frames", "--frames x", "--bogus"}) {
        RunResult r = RunGame(std::string("--headless ") + bad);
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_NE(r.output.find("trayfall:"), std::string::npos) << bad;
    }
}

// The developer's level options are no door into a release build: it does not know them.
TEST(AppTest, AReleaseBuildHasNoLevelServerOrLevelCheckOption) {
#ifdef TRAYFALL_DEV
    GTEST_SKIP() << "a developer build has them";
#endif
    // The first option comes with a valid value, so the refusal can only be about the option
    // itself, which the expected "unknown option" confirms.
    for (const char* option : {"--level-server http://127.0.0.1:8080", "--check-levels"}) {
        RunResult r = RunGame(std::string("--headless --frames 1 ") + option);
        EXPECT_EQ(r.exitCode, 2) << option;
        EXPECT_NE(r.output.find("unknown option"), std::string::npos) << option;
    }
}

}  // namespace
