// A save that is found damaged at start, headless through the real boot: with its last good copy
// beside it the player keeps their level and coins; with none they start over. Either way the
// damaged file is kept aside and a notice tells the player once the first screen is up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/boot/GameLauncher.h"
#include "game/core/LocalizationMgr.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/ui/UIRoot.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using game::LocalStore;
using game::PrefKey;

// The text of the notice showing now, if one is.
std::optional<std::string> ShownNotice() {
    game::UIRoot* root = game::UIRoot::GetInstance();
    engine::RectTransform* notices = root ? root->NoticeRoot.Get() : nullptr;
    if (!notices) return std::nullopt;
    for (const auto& child : notices->gameObject()->ChildObjects()) {
        if (!child->ActiveSelf()) continue;
        if (auto* label = engine::FindComponent<engine::RichText>(child.get(), "notice_tmpu")) return label->DisplayedText();
    }
    return std::nullopt;
}

int FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    int found = 0;
    for (const auto& entry : fs::directory_iterator(dir)) found += entry.path().filename().string().rfind(prefix, 0) == 0;
    return found;
}

TEST(StoreRecovery, ADamagedSaveIsRestoredFromItsCopyOrStartedOverAndThePlayerIsTold) {
    struct Case {
        const char* name;
        std::string bytes;  // what the save file holds at start
        bool keepCopy;
        std::string_view notice;
    };
    const Case cases[] = {
        {"empty, with its copy", "", true, game::GameLauncher::SaveRestoredNotice},
        {"garbage, with its copy", std::string(5000, 'Z'), true, game::GameLauncher::SaveRestoredNotice},
        {"garbage, no copy", std::string(5000, 'Z'), false, game::GameLauncher::SaveLostNotice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TempDir data;
        {
            testkit::TestApp app;
            LocalStore::Init(engine::DataFolder(data.Path()));
            LocalStore::OnLaunch();
            LocalStore::SetInt(PrefKey::CurLevel, 6);
            LocalStore::SetInt(PrefKey::Coin, 777);
            LocalStore::Save();
            LocalStore::Close();
        }
        std::ofstream(data / "prefs.db", std::ios::binary | std::ios::trunc) << c.bytes;
        if (!c.keepCopy) fs::remove(data / "prefs.db.backup");

        HeadlessGame game(data.Path(), 0.05f);
        ASSERT_TRUE(game.Boot());
        if (c.keepCopy) {
            EXPECT_EQ(LocalStore::GetInt(PrefKey::CurLevel), 6);
            EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::Coin), 777);
        } else {
            EXPECT_LE(LocalStore::GetInt(PrefKey::CurLevel), 1) << "a new player";
        }
        EXPECT_EQ(FilesStartingWith(data.Path(), "prefs.db.corrupt-"), 1) << "the damaged file is kept";

        const std::string expected = game::LocalizationMgr::GetText(c.notice);
        ASSERT_FALSE(expected.empty()) << c.notice << " has no text";
        std::optional<std::string> shown;
        EXPECT_TRUE(game.StepUntil([&] { return (shown = ShownNotice()).has_value(); }, 3.0)) << "no notice";
        EXPECT_EQ(shown.value_or(""), expected);
    }
}

}  // namespace
}  // namespace e2e
