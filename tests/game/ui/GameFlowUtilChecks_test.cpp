/*
 * Checks the version check and the crown gate of GameFlowUtil against a faked app version and
 * configuration text written straight into RemoteConfigMgr. The fixture installs the fake SDK
 * before a test body runs and removes it afterwards, resetting the singletons on both sides so
 * that a section set by one test does not reach the next. Within one test, sections stay until
 * they are replaced, so the order of the table rows matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/Singleton.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/services/SDKInterface.h"
#include "game/ui/GameFlowUtil.h"
#include "tests/testkit/TestApp.h"

namespace {

using game::GameFlowUtil;
using game::LevelMode;
using game::RemoteConfigKey;

struct FakeSdk : game::SDKInterface {
    int VersionCode = 0;
    int GetAppVersionCode() override { return VersionCode; }
};

class GameFlowUtilChecksTest : public ::testing::Test {
protected:
    // Install takes over the unique_ptr, so the raw pointer is saved first; it lets a test change
    // VersionCode while the fake is installed.
    GameFlowUtilChecksTest() {
        game::ResetSingletonsForTests();
        auto fake = std::make_unique<FakeSdk>();
        sdk = fake.get();
        game::SDKInterface::Install(std::move(fake));
    }
    ~GameFlowUtilChecksTest() override {
        game::SDKInterface::Install(nullptr);
        game::ResetSingletonsForTests();
    }
    void Section(RemoteConfigKey key, const std::string& text) {
        game::RemoteConfigMgr::GetInstance().SetSection(key, text, true);
    }

    testkit::TestApp app;
    FakeSdk* sdk = nullptr;
};

TEST_F(GameFlowUtilChecksTest, VersionUpdateAndForcedAreAnsweredApart) {
    struct Case {
        const char* name;
        const char* section;  // null: no section
        int app;
        bool update, forced;
    };
    // Both comparisons are strict. With version 5 and force_version 3, app 4 is below 5 but not
    // below 3, so it gets an update that is not forced; app 3 equals the minimum and is not forced
    // either. The last row shows that the answers are independent: app 4 is forced by 6 although 3
    // is already behind it.
    const Case cases[] = {
        {"no section reads 0", nullptr, 3, false, false},
        {"keys missing read 0", "{}", 3, false, false},
        {"newer version out", "{\"version\":5,\"force_version\":3}", 4, true, false},
        {"at the latest", "{\"version\":5,\"force_version\":3}", 5, false, false},
        {"below the minimum", "{\"version\":5,\"force_version\":3}", 2, true, true},
        {"at the minimum", "{\"version\":5,\"force_version\":3}", 3, true, false},
        {"minimum above the latest", "{\"version\":3,\"force_version\":6}", 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing removes a section between rows, so the row with null has to stay first.
        if (c.section) Section(RemoteConfigKey::version, c.section);
        sdk->VersionCode = c.app;
        // Starts as the opposite of the expected answer, so a call that leaves the out parameter
        // untouched fails.
        bool forced = !c.forced;
        EXPECT_EQ(GameFlowUtil::CheckVersionUpdate(forced), c.update);
        EXPECT_EQ(forced, c.forced);
    }
}

TEST_F(GameFlowUtilChecksTest, TheCrownOpensAtItsLevelInNormalAndRoundPlayOnly) {
    EXPECT_TRUE(GameFlowUtil::IsCrownOpen(0, LevelMode::Normal)) << "no section: from level 0";
    EXPECT_FALSE(GameFlowUtil::IsCrownOpen(0, LevelMode::Challenge));
    Section(RemoteConfigKey::misc_config, "{\"crown_open_lv\":10}");
    struct Case {
        int level;
        LevelMode mode;
        bool open;
    };
    // Levels 9 and 10 sit on either side of the configured 10, and 500 shows that no level is high
    // enough for Challenge or Try.
    const Case cases[] = {
        {9, LevelMode::Normal, false},     {10, LevelMode::Normal, true},  {10, LevelMode::Round, true},
        {9, LevelMode::Round, false},      {500, LevelMode::Challenge, false}, {500, LevelMode::Try, false},
        {500, LevelMode::Normal, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameFlowUtil::IsCrownOpen(c.level, c.mode), c.open)
            << "level " << c.level << " mode " << static_cast<int>(c.mode);
}

}  // namespace
