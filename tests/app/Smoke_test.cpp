// The game as a player starts it, headless: a fresh player's first ten seconds (level 1 under the
// privacy-policy window, no ad before the answer), and a player with progress coming back. The program under test is TRAYFALL_SMOKE_APP when set (the test command
// points it at the player's build), else this build's own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefsStore.h"
#include "tests/testkit/Files.h"
#include "tests/testkit/LogComplaints.h"
#include "tests/testkit/TempDir.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;
    double seconds = 0;
};

std::string Program() {
    const char* smoke = std::getenv("TRAYFALL_SMOKE_APP");
    return smoke && *smoke ? smoke : TRAYFALL_APP_PATH;
}

RunResult RunGame(const std::string& args) {
    const std::string cmd = Program() + " " + args + " 2>&1";
    RunResult r;
    const auto start = std::chrono::steady_clock::now();
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) r.output += buf;
    const int status = pclose(p);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The started ad service tells the attribution service whether the player is in the consent
// region, once.
bool AdServiceStarted(const std::filesystem::path& data) {
    return testkit::ReadFile(data / "attribution.jsonl").find("\"eea\"") != std::string::npos;
}

TEST(SmokeTest, AFreshPlayerIsInLevelOneAfterTenSecondsHeadlessAndTheLogIsClean) {
    testkit::TempDir data;
    const RunResult r = RunGame("--headless --frames 600 --data " + data.Path().string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(testkit::LogComplaints(r.output), "") << "a clean start logs no warning or error";
    // 600 frames at 60 a second: the run lasts as long as a player would see it.
    EXPECT_GE(r.seconds, 9.5) << "the frames were not paced";
    EXPECT_NE(r.output.find("GameFlow: entered Game"), std::string::npos) << r.output;
    engine::DataFolder folder(data.Path());
    engine::PrefsStore prefs(folder);
    EXPECT_EQ(prefs.GetInt("IsInGame"), 1) << "the started level is on disk";
    EXPECT_EQ(prefs.GetInt("CurLevel"), 1);
    // The privacy-policy window is up over the level, and nothing answers it for the player.
    EXPECT_EQ(prefs.GetInt("AcceptPrivacyPolocy"), 0);
    EXPECT_FALSE(AdServiceStarted(data.Path())) << "the ad service started before the player's consent";
}

TEST(SmokeTest, APlayerWithProgressComesBackToTheHomeScreen) {
    testkit::TempDir data;
    {
        engine::DataFolder folder(data.Path());
        engine::PrefsStore prefs(folder);
        // What a player who has won four levels has on disk: a store set up at the first start,
        // the privacy policy accepted there, the level, and the home screen's first scene guide seen.
        prefs.SetInt("HasInit", 1);
        prefs.SetInt("AcceptPrivacyPolocy", 1);
        prefs.SetInt("CurLevel", 5);
        prefs.SetInt("GuideSceneNum", 1);
        ASSERT_TRUE(prefs.Save());
    }
    const RunResult r = RunGame("--headless --frames 480 --data " + data.Path().string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(testkit::LogComplaints(r.output), "");
    EXPECT_NE(r.output.find("GameFlow: entered Main"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("GameFlow: entered Game"), std::string::npos) << "nothing started a level by itself";
    EXPECT_TRUE(AdServiceStarted(data.Path())) << "the consent given earlier did not let the ad service start";
}

}  // namespace
