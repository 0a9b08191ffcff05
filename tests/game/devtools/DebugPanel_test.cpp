// The debug panel as a developer uses it: taps on its controls, typed text, picks from its choice
// list; what it stores, what reaches the local backend and what it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Time.h"
#include "game/core/FpsCounter.h"
#include "game/core/GameLog.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/devtools/DebugView.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/ui/UIRoot.h"
#include "tests/game/devtools/DebugPanelFixture.h"

namespace devtools {
namespace {

using game::LocalStore;
using game::PrefKey;
using game::UIId;

// The add-item entries by their place in the list.
constexpr int Coin = 1;
constexpr int Life = 2;
// The counters begin here, right after BuildTicket at 16. Pick taps a row by its index, so these
// numbers must follow the panel's order; an entry inserted there shifts all that come after it.
constexpr int Star = 17;
constexpr int Key = 18;
constexpr int Ticket = 19;
constexpr int Cup = 20;
constexpr int Shild = 21;
constexpr int Lollipop = 22;
constexpr int SkyRace = 23;
constexpr int SpaceMission = 24;
constexpr int Racing = 25;
// The last of the 27 entries, which also makes it the row that needs the most scrolling.
constexpr int CRScore = 26;

// Returns a string, not a pointer, so that callers can append to it, as the switch test does with
// "_btn".
std::string In(const char* path) { return std::string("main_rect/main_func_rect/input_rect/") + path; }
std::string Fn(const char* path) { return std::string("main_rect/main_func_rect/funcs_rect/") + path; }

TEST_F(DebugPanelTest, TheEntriesAndTheFixedLabels) {
    ASSERT_TRUE(OpenPanel());
    const auto& entries = Panel()->GetAddItemEntries();
    // One empty choice at 0, then 1 to 16 up to BuildTicket, then the ten counters from Star to
    // CRScore: 1 + 16 + 10 = 27.
    ASSERT_EQ(entries.size(), 27u);
    EXPECT_EQ(entries[0].Name, "无");
    EXPECT_EQ(entries[Coin].Name, "Coin");
    EXPECT_EQ(entries[16].Name, "BuildTicket");
    EXPECT_EQ(entries[Star].Name, "Star");
    EXPECT_EQ(entries[CRScore].Name, "CRScore");
    // Kind tells which enum the number in Value belongs to, so the two have to be checked
    // together.
    EXPECT_EQ(entries[Shild].Kind, game::DebugAddKind::SpeicalProp);
    EXPECT_EQ(entries[Shild].Value, static_cast<int>(game::DebugSpecialProp::Shild));

    EXPECT_EQ(Label(UIId::Debug, "main_rect/tittle/tittle_txt"), "调试界面");
    EXPECT_EQ(Label(UIId::Debug, In("unlock_input/unlock_desc_txt")), "解锁关卡");
    EXPECT_EQ(Label(UIId::Debug, In("add_prop_pos_rect/add_prop_btn/add_prop_btn_desc_txt")), "添加");
    EXPECT_EQ(Label(UIId::Debug, Fn("valid_time_btn/valid_time_desc_txt")), "验证时间");
    EXPECT_EQ(Label(UIId::Debug, "main_rect/main_func_rect/clear_data_btn/clear_data_txt"), "清空缓存");
    // The three choice fields show their first state, with nothing stored yet in the fresh game.
    EXPECT_EQ(Label(UIId::Debug, In("add_prop_pos_rect/add_prop_rect/add_prop_show_txt")), "无");
    EXPECT_EQ(Label(UIId::Debug, In("time_scale_pos_rect/time_scale_show_txt")), "Normal");
    EXPECT_EQ(Label(UIId::Debug, In("sdk_init_data_rect/sdk_init_data_show_txt")), "默认");
    EXPECT_EQ(Node(UIId::Debug, In("device_id_input"))->GetComponent<engine::InputField>()->GetText(), "device-42");
    // The id of the player that the fixture added to the local backend, so the field shows the
    // live user.
    EXPECT_EQ(Node(UIId::Debug, In("user_id_input"))->GetComponent<engine::InputField>()->GetText(), userId);
    EXPECT_FALSE(Shown(UIId::Debug, "pop_rect"));

    Tap(UIId::Debug, "main_rect/close_btn");
    EXPECT_TRUE(StepUntilClosed(UIId::Debug));
}

TEST_F(DebugPanelTest, AddingItemsAndCounters) {
    // Both event groups the counters save into: the player has joined them.
    for (int category : {1, 2})
        game::QuillmarkHelper::GetInstance().JoinGroup(category, engine::DateTime::UtcNow().AddDays(-1),
                                                      engine::DateTime::UtcNow().AddDays(6), false, 0, false, {});
    // The joins must be answered before the first case, because the cups and the sky race are
    // saved into these groups.
    ASSERT_TRUE(SettleBackend());

    // One row of the table: before seeds the store, the entry and count are fed through the panel,
    // and check looks at the result once the backend is quiet. closes stands for two outcomes at
    // once: the panel shuts and OnDebugCollect is sent exactly once, or neither happens.
    struct Case {
        const char* name;
        int entry;
        const char* count;
        std::function<void()> before;
        bool closes;
        std::function<void()> check;
    };
    const auto stored = [](PrefKey key) { return LocalStore::GetInt(key); };
    const Case cases[] = {
        {"a negative count spends", Coin, "-5", [] { LocalStore::SetInt(PrefKey::Coin, 12); }, false,
         [&] {
             // 12 - 5 = 7, taken off without the award window.
             EXPECT_EQ(stored(PrefKey::Coin), 7);
             EXPECT_FALSE(IsOpen(UIId::Awards));
         }},
        {"a positive count shows the award", Coin, "3", [] { LocalStore::SetInt(PrefKey::Coin, 12); }, false,
         [&] {
             // 12 + 3 = 15, this time with the award window. The check closes that window again,
             // so that it does not cover the panel in the next case.
             EXPECT_EQ(stored(PrefKey::Coin), 15);
             EXPECT_TRUE(IsOpen(UIId::Awards));
             Windows().Close(UIId::Awards);
             StepUntilClosed(UIId::Awards);
         }},
        {"a count that is not a number adds 0", Life, "x", [] { LocalStore::SetInt(PrefKey::Life, 4); }, false,
         [&] {
             // The text reads as 0, so 4 stays 4 and there is nothing to award.
             EXPECT_EQ(stored(PrefKey::Life), 4);
             EXPECT_FALSE(IsOpen(UIId::Awards));
         }},
        {"stars", Star, "4", [] { LocalStore::SetInt(PrefKey::CurStar, 10); }, true,
         [&] { EXPECT_EQ(stored(PrefKey::CurStar), 14); }},
        {"keys are set and saved", Key, "6", [] { LocalStore::SetInt(PrefKey::CollectEntityTmp, 2); }, true,
         [&] {
             // The count replaces the stored value instead of adding to it: 2 becomes 6, not 8.
             EXPECT_EQ(stored(PrefKey::CollectEntityTmp), 6);
             EXPECT_NE(LastBody("v2/userSaveData").find("\"CollectEntityTmp\":6"), std::string::npos);
         }},
        {"tickets are set", Ticket, "5", [] { LocalStore::SetInt(PrefKey::SeasonCollectTmp, 1); }, true,
         [&] { EXPECT_EQ(stored(PrefKey::SeasonCollectTmp), 5); }},
        {"shields send the amount", Shild, "3", [] { LocalStore::SetInt(PrefKey::TotalBattleCnt, 10); }, true,
         [&] {
             // The server gets the 3 that were added, while the local total grows from 10 to 13.
             // Sending the total here would be a different message.
             EXPECT_NE(LastBody("v2/userSaveData").find("\"BattleCnt\":3"), std::string::npos);
             EXPECT_EQ(stored(PrefKey::TotalBattleCnt), 13);
         }},
        {"lollipops send the amount", Lollipop, "2", [] { LocalStore::SetInt(PrefKey::TotalTeamTreasureCnt, 1); }, true,
         [&] {
             // As with the shields: 2 are sent and the local total goes from 1 to 3.
             EXPECT_NE(LastBody("v2/userSaveData").find("\"TeamTreasureCnt\":2"), std::string::npos);
             EXPECT_EQ(stored(PrefKey::TotalTeamTreasureCnt), 3);
         }},
        {"cups group-save the new total", Cup, "3", [] { LocalStore::SetInt(PrefKey::CupCnt, 2); }, true,
         [&] {
             // Cups do it the other way round: the group save carries the new total, 2 + 3 = 5,
             // not the amount.
             EXPECT_EQ(stored(PrefKey::CupCnt), 5);
             EXPECT_NE(LastBody("v2/saveDataToGroup").find("\"CupCnt\":5"), std::string::npos);
         }},
        {"the sky race stops at 15", SkyRace, "5", [] { LocalStore::SetInt(PrefKey::SkyRaceCnt, 13); }, true,
         [&] {
             // 13 + 5 would be 18 and is cut to 15; the cut value is what reaches the group, and
             // the time of the change is stored with it.
             EXPECT_EQ(stored(PrefKey::SkyRaceCnt), 15);
             EXPECT_TRUE(LocalStore::HasKey(PrefKey::SkyRaceTime));
             EXPECT_NE(LastBody("v2/saveDataToGroup").find("\"SkyRaceCnt\":15"), std::string::npos);
         }},
        {"a full sky race changes nothing", SkyRace, "5", [] { LocalStore::SetInt(PrefKey::SkyRaceCnt, 15); }, false,
         [&] {
             // Already full, so not even the time is written. That is how this case differs from
             // one that stores 15 again.
             EXPECT_EQ(stored(PrefKey::SkyRaceCnt), 15);
             EXPECT_FALSE(LocalStore::HasKey(PrefKey::SkyRaceTime));
         }},
        {"the space mission stops at its stage target", SpaceMission, "9",
         [] { LocalStore::SetInt(PrefKey::SpaceMissionCnt, 1); }, true,
         [&] {
             // 1 + 9 passes the target and is cut to it. The target is asked from the manager, so
             // the test holds when the stages change.
             EXPECT_EQ(stored(PrefKey::SpaceMissionCnt), game::SpaceMissionMgr::GetInstance().GetStageTarget());
         }},
        {"a space mission at its target changes nothing", SpaceMission, "1",
         [] { LocalStore::SetInt(PrefKey::SpaceMissionCnt, game::SpaceMissionMgr::GetInstance().GetStageTarget()); },
         false, [&] { EXPECT_FALSE(LocalStore::HasKey(PrefKey::SpaceMissionTime)); }},
        {"the race stops at its stage target", Racing, "9", [] { LocalStore::SetInt(PrefKey::RacingCnt, 0); }, true,
         [&] { EXPECT_EQ(stored(PrefKey::RacingCnt), game::RacingMgr::GetInstance().GetStageTarget()); }},
        {"a race at its target changes nothing", Racing, "2",
         [] { LocalStore::SetInt(PrefKey::RacingCnt, game::RacingMgr::GetInstance().GetStageTarget()); }, false,
         [&] { EXPECT_FALSE(LocalStore::HasKey(PrefKey::RacingTime)); }},
        {"a special counter below 1 changes nothing", Star, "0", [] { LocalStore::SetInt(PrefKey::CurStar, 10); }, false,
         [&] { EXPECT_EQ(stored(PrefKey::CurStar), 10); }},
        {"the cycle score is saved and the panel stays", CRScore, "4", [] {}, false,
         [&] { EXPECT_NE(LastBody("v2/userSaveData").find("\"CRScore\":4"), std::string::npos); }},
    };
    int* collected = CountEvents(game::ZEventType::OnDebugCollect);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The time keys left by earlier cases would make the HasKey checks meaningless, so each
        // case starts without them.
        LocalStore::DeleteKey(PrefKey::SkyRaceTime);
        LocalStore::DeleteKey(PrefKey::SpaceMissionTime);
        LocalStore::DeleteKey(PrefKey::RacingTime);
        c.before();
        // Cases that close the panel leave the next one to open it again; the others go on with
        // the same panel.
        if (!IsOpen(UIId::Debug)) {
            ASSERT_TRUE(OpenPanel());
        }
        // The counter runs over the whole table, so each case compares against its value from just
        // before.
        const int collectedBefore = *collected;
        AddItem(c.entry, c.count);
        // The checks read the last body the server received, so the requests have to be finished
        // first.
        ASSERT_TRUE(SettleBackend());
        // Gives the panel time to finish closing, or the award window to appear, before either is
        // looked at.
        app.Step(30);
        EXPECT_EQ(IsOpen(UIId::Debug), !c.closes);
        EXPECT_EQ(*collected - collectedBefore, c.closes ? 1 : 0);
        c.check();
    }
}

TEST_F(DebugPanelTest, WithCloudSavesOffNothingReachesTheServer) {
    ASSERT_TRUE(OpenPanel());
    // The button is worded as saving on, the key as saving disabled: one tap sets the key and
    // takes the mark away.
    Tap(UIId::Debug, Fn("save_data_btn"));
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::DisableSaveData));
    EXPECT_FALSE(Shown(UIId::Debug, Fn("save_data_btn/bg/save_data_flag_go"))) << "the mark shows while saves are on";
    ASSERT_TRUE(SettleBackend());
    // Counted only after the backend is quiet, since a request still under way from opening the
    // panel would raise the number later.
    const int requests = local->RequestCount();
    // CRScore goes first because it leaves the panel open; adding shields closes it.
    AddItem(CRScore, "4");
    AddItem(Shild, "3");
    ASSERT_TRUE(SettleBackend());
    app.Step(30);
    EXPECT_EQ(local->RequestCount(), requests);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::TotalBattleCnt), 3) << "the local total still counts";
}

TEST_F(DebugPanelTest, UnlockingALevel) {
    ASSERT_TRUE(OpenPanel());
    int* changes = CountEvents(game::ZEventType::OnLevelChange);
    // A starting level that no refused text equals, so a wrong store would show.
    LocalStore::SetInt(PrefKey::CurLevel, 5);
    // Levels start to be accepted at 2: 1, 0, a negative number and a word leave level 5, the
    // event count and the reported properties alone.
    for (const char* refused : {"1", "0", "-3", "x", ""}) {
        SCOPED_TRACE(refused);
        Type(In("unlock_input"), refused);
        EXPECT_EQ(LocalStore::GetInt(PrefKey::CurLevel), 5);
    }
    EXPECT_EQ(*changes, 0);
    EXPECT_TRUE(Phone().Properties.empty() || Phone().Properties.back().first != "current_level");

    // The lowest level that is accepted. It lies below the current 5, so the panel can also set a
    // player back.
    Type(In("unlock_input"), "2");
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurLevel), 2);
    // The level before is moved along with the current one, so both read 2.
    EXPECT_EQ(game::PlayerData::LevelBefore, 2);
    EXPECT_EQ(*changes, 1);
    ASSERT_FALSE(Phone().Properties.empty());
    EXPECT_EQ(Phone().Properties.back().first, "current_level");
    EXPECT_EQ(game::ToText(Phone().Properties.back().second), "2");
    // The notice is not part of the panel and has no fixed path, so every visible text under the
    // UI root is searched for it.
    bool shown = false;
    for (auto* text : game::UIRoot::GetInstance()->gameObject()->GetComponentsInChildren<engine::RichText>())
        shown = shown || (text->gameObject()->ActiveInHierarchy() && text->GetText() == "解锁等级2成功");
    EXPECT_TRUE(shown) << "the notice floats up";
}

TEST_F(DebugPanelTest, OpeningDropsStoredChoicesOutOfRangeAndMarksTheTestDevice) {
    // Both lie outside the lists. The user level stores 0 to 4 for rows 1 to 5, so 5 is the first
    // value past the end.
    LocalStore::SetInt(PrefKey::DebugLevelVarient, 7);
    LocalStore::SetInt(PrefKey::DebugUserLevel, 5);
    game::PlayerData::SetCampaignInfo("spring_launch");
    ASSERT_TRUE(OpenPanel());
    // The bad values are removed from the store and not merely ignored, so the game falls back to
    // its normal choice too.
    EXPECT_FALSE(LocalStore::HasKey(PrefKey::DebugLevelVarient));
    EXPECT_FALSE(LocalStore::HasKey(PrefKey::DebugUserLevel));
    EXPECT_EQ(Label(UIId::Debug, In("level_varient_pos_rect/level_varient_show_txt")), "Default");
    EXPECT_EQ(Label(UIId::Debug, In("user_level_pos_rect/user_level_show_txt")), "None");
    EXPECT_EQ(Node(UIId::Debug, In("campaign_input"))->GetComponent<engine::InputField>()->GetText(), "spring_launch");
    ASSERT_FALSE(Phone().Properties.empty());
    EXPECT_EQ(Phone().Properties.back().first, "is_test_device");
    EXPECT_EQ(game::ToText(Phone().Properties.back().second), game::ToText(engine::Value(true)));

    // Choices in range are kept, and a pick stores the value below its row.
    Pick(In("level_varient_pos_rect"), 2);
    // Row 0 means no choice, so the stored value is the row less one: row 2 stores 1, shown as
    // Var1.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::DebugLevelVarient), 1);
    EXPECT_EQ(Label(UIId::Debug, In("level_varient_pos_rect/level_varient_show_txt")), "Var1");
    Pick(In("user_level_pos_rect"), 5);
    // The last of the six rows, giving 4, the highest value that opening the panel keeps.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::DebugUserLevel), 4);
    Pick(In("level_varient_pos_rect"), 0);
    // Picking row 0 deletes the key instead of storing a number.
    EXPECT_FALSE(LocalStore::HasKey(PrefKey::DebugLevelVarient));

    Type(In("campaign_input"), "autumn_launch");
    std::string campaign;
    ASSERT_TRUE(game::PlayerData::TryGetCampaignInfo(campaign));
    EXPECT_EQ(campaign, "autumn_launch");
}

TEST_F(DebugPanelTest, ChoosingTheServer) {
    LocalStore::SetRawString("Quillmark_UserId", userId);
    ASSERT_TRUE(OpenPanel());
    Pick(In("sdk_init_data_rect"), 0);
    // Nothing is stored yet, which counts as server 0. Picking that same one neither quits nor
    // drops the user id.
    EXPECT_EQ(Phone().Exits, 0) << "the stored one only refreshes its text";
    EXPECT_EQ(LocalStore::GetRawString("Quillmark_UserId"), userId);

    const auto names = game::DebugView::ServerNames();
    // Row 2 and names[2] are used below, so the list needs at least three servers.
    ASSERT_GE(names.size(), 3u);
    Pick(In("sdk_init_data_rect"), 2);
    // A different server quits the game and clears the stored user id, so the next start does not
    // carry the old id over.
    EXPECT_EQ(Phone().Exits, 1);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::QuillmarkInitDataIndex), 2);
    EXPECT_EQ(LocalStore::GetRawString("Quillmark_UserId"), "");
    EXPECT_EQ(Label(UIId::Debug, In("sdk_init_data_rect/sdk_init_data_show_txt")), names[2]);
    // Saved at once: a fresh store over the same folder holds the choice.
    LocalStore::Close();
    // Closing and opening the store again makes the check read from disk rather than from memory.
    LocalStore::Init(engine::DataFolder(app.DataDir()));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::QuillmarkInitDataIndex), 2);
}

TEST_F(DebugPanelTest, ClearingDataWipesTheStoreAndItsFoldersAndQuits) {
    LocalStore::SetInt(PrefKey::CurLevel, 30);
    // The folders are made here so that their absence after the tap is the work of the button.
    std::filesystem::create_directories(app.DataDir() / "QuillmarkCache");
    std::filesystem::create_directories(app.DataDir() / "save");
    ASSERT_TRUE(OpenPanel());
    Tap(UIId::Debug, "main_rect/main_func_rect/clear_data_btn");
    EXPECT_FALSE(LocalStore::HasKey(PrefKey::CurLevel));
    EXPECT_FALSE(std::filesystem::exists(app.DataDir() / "QuillmarkCache"));
    EXPECT_FALSE(std::filesystem::exists(app.DataDir() / "save"));
    // The test phone only counts the exit, so the panel keeps running and the next tap below still
    // works.
    EXPECT_EQ(Phone().Exits, 1);
    EXPECT_EQ(feedbacks, 1);

    Tap(UIId::Debug, "main_rect/main_func_rect/ad_debug_btn");
    EXPECT_EQ(Phone().Debuggers, 1);
}

TEST_F(DebugPanelTest, SwitchesSpeedsAndTheLog) {
    ASSERT_TRUE(OpenPanel());
    // markWhenSet tells which way round the mark goes. For the two keys that disable something it
    // shows while the key is not set.
    struct Switch {
        const char* button;
        PrefKey key;
        bool markWhenSet;
    };
    int* fpsChanges = CountEvents(game::ZEventType::OnFpsStateChange);
    for (const Switch& s : {Switch{"fps", PrefKey::ShowFpsState, true}, Switch{"save_data", PrefKey::DisableSaveData, false},
                            Switch{"valid_time", PrefKey::DisableValidTime, false},
                            Switch{"show_level_varient", PrefKey::DebugShowVarient, true},
                            Switch{"show_safe_area", PrefKey::ShowSafeArea, true},
                            Switch{"use_server_level", PrefKey::UseServerLevel, true}}) {
        SCOPED_TRACE(s.button);
        // Every path is built from the short name: "fps" gives the button fps_btn and its mark
        // fps_btn/bg/fps_flag_go. A new switch has to follow this naming to fit the table.
        const std::string button = Fn(s.button) + "_btn";
        const std::string mark = button + "/bg/" + s.button + "_flag_go";
        // All keys start unset in the fresh store, so the mark's first state is the opposite of
        // markWhenSet.
        EXPECT_EQ(Shown(UIId::Debug, mark), !s.markWhenSet);
        Tap(UIId::Debug, button);
        EXPECT_TRUE(LocalStore::GetBool(s.key));
        EXPECT_EQ(Shown(UIId::Debug, mark), s.markWhenSet);
        // The second tap turns the switch back, so no case changes the ground for the next.
        Tap(UIId::Debug, button);
        EXPECT_FALSE(LocalStore::GetBool(s.key));
    }
    // One event for each of the two taps on the fps switch; the other five send none.
    EXPECT_EQ(*fpsChanges, 2);
    EXPECT_EQ(feedbacks, 0) << "switches give no click feedback";

    Tap(UIId::Debug, Fn("show_safe_area_btn"));
    EXPECT_TRUE(game::UIRoot::GetInstance()->SafeArea.Get()->ActiveInHierarchy()) << "the bars show at once";

    // The log may be on or off at this point, so everything is compared with the state read here,
    // and the second tap at the end restores it.
    const bool logging = game::GameLog::Enabled();
    Tap(UIId::Debug, Fn("enable_log_btn"));
    EXPECT_EQ(game::GameLog::Enabled(), !logging);
    EXPECT_EQ(LocalStore::GetBool(PrefKey::EnableLog), !logging);
    EXPECT_EQ(Shown(UIId::Debug, Fn("enable_log_btn/bg/enable_log_flag_go")), !logging);
    Tap(UIId::Debug, Fn("enable_log_btn"));

    // The rows stand in the order slow, normal, fast. Normal is picked last, which brings the time
    // back to 1 before the next part.
    for (const auto& [row, scale, name] : {std::tuple{0, 0.1f, "Slow"}, {2, 10.0f, "Fast"}, {1, 1.0f, "Normal"}}) {
        Pick(In("time_scale_pos_rect"), row);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), scale);
        EXPECT_EQ(Label(UIId::Debug, In("time_scale_pos_rect/time_scale_show_txt")), name);
    }
    // The speed, the chosen entry and the tab survive a close and a reopen.
    Pick(In("time_scale_pos_rect"), 2);
    Pick(In("add_prop_pos_rect/add_prop_rect"), Life);
    Tap(UIId::Debug, "main_rect/tabs/online_param_tab_btn");
    Tap(UIId::Debug, "main_rect/close_btn");
    // The panel has to be gone completely, so that what is seen next was rebuilt from kept state.
    ASSERT_TRUE(StepUntilClosed(UIId::Debug));
    ASSERT_TRUE(OpenPanel());
    EXPECT_EQ(Label(UIId::Debug, In("time_scale_pos_rect/time_scale_show_txt")), "Fast");
    EXPECT_EQ(Label(UIId::Debug, In("add_prop_pos_rect/add_prop_rect/add_prop_show_txt")), "Life");
    EXPECT_TRUE(Shown(UIId::Debug, "main_rect/online_param_rect"));
    EXPECT_FALSE(Shown(UIId::Debug, "main_rect/main_func_rect"));
}

TEST_F(DebugPanelTest, TheChoiceListIsCutToTheRoomBelowItsAnchorAndScrolls) {
    ASSERT_TRUE(OpenPanel());
    Tap(UIId::Debug, In("user_level_pos_rect"));
    const engine::Rect anchor =
        engine::RectTransform::Of(Node(UIId::Debug, In("user_level_pos_rect"))->transform())->ScreenRect();
    const engine::Rect shortList = ListRect();
    // Each row is 70 high, so six rows take 420 and the list is not cut.
    EXPECT_NEAR(shortList.height, 6 * 70, 1) << "six rows fit";
    // Screen y grows upwards, so YMax is the top edge: the list hangs PopOffset below the middle
    // of its anchor.
    EXPECT_NEAR(shortList.YMax(), anchor.y + anchor.height / 2 - game::DebugView::PopOffset, 1);
    Tap(UIId::Debug, "pop_rect");
    EXPECT_FALSE(Shown(UIId::Debug, "pop_rect")) << "a tap beside the list closes it";

    Tap(UIId::Debug, In("add_prop_pos_rect/add_prop_rect"));
    const engine::Rect list = ListRect();
    EXPECT_NEAR(list.y, 0, 1) << "27 rows are cut at the bottom of the window";
    // All 27 rows would need 27 * 70 = 1890, more than there is room for, so the list ends at the
    // window's bottom edge and has to scroll.
    EXPECT_LT(list.height, 27 * 70);
    EXPECT_TRUE(Shown(UIId::Debug, "pop_rect/pop_pos_rect/pop_sr/viewport/pop_content_rect"));
    // Closed again first, because Pick opens the list itself by tapping the anchor.
    Tap(UIId::Debug, "pop_rect");
    Pick(In("add_prop_pos_rect/add_prop_rect"), CRScore);  // reached by dragging the rows up
    EXPECT_EQ(Panel()->ChosenAddItem(), CRScore);
    EXPECT_EQ(Label(UIId::Debug, In("add_prop_pos_rect/add_prop_rect/add_prop_show_txt")), "CRScore");
}

TEST_F(DebugPanelTest, OnlineParameterTestTexts) {
    game::RemoteConfigMgr& config = game::RemoteConfigMgr::GetInstance();
    config.SetSection(game::RemoteConfigKey::misc_config, R"({"victory_quit_lv":1})", true);  // as shipped
    Phone().Live["misc_config"] = R"({"victory_quit_lv":12,"team_open_lv":40})";
    Phone().RefreshOnlineConfig(std::nullopt, true);
    // Asks the config anew at each call, so the same lambda shows the value before and after a
    // test text.
    const auto quitLevel = [&] { return config.GetValue(game::RemoteConfigKey::misc_config, {"victory_quit_lv"}).GetInt(); };
    ASSERT_EQ(quitLevel(), 12);

    ASSERT_TRUE(OpenPanel());
    Tap(UIId::Debug, "main_rect/tabs/online_param_tab_btn");
    EXPECT_TRUE(Shown(UIId::Debug, "main_rect/online_param_rect"));
    EXPECT_TRUE(Shown(UIId::Debug, "main_rect/tabs/online_param_tab_btn/online_param_tab_flag_go"));
    EXPECT_FALSE(Shown(UIId::Debug, "main_rect/main_func_rect"));
    engine::Transform* content =
        Node(UIId::Debug, "main_rect/online_param_rect/online_param_sr/viewport/online_param_content_rect")->transform();
    ASSERT_EQ(content->ChildCount(), 13);
    // misc_config is the fifth section.
    auto* row = content->GetChild(4)->GetComponent<game::OnlineParamNode>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetNameTxt()->GetText(), "misc_config");
    // The raw field shows the live text, while the test field beside it takes the replacement.
    EXPECT_EQ(row->GetRawInput()->GetText(), Phone().Live["misc_config"]);
    engine::GameObject* test = row->GetTestInput()->gameObject();

    // Drops the refresh made by the test itself above, so that the one counted below comes from
    // ending the edit.
    Phone().Refreshes.clear();
    Type(test, R"({"victory_quit_lv":3})");
    EXPECT_EQ(game::PlayerData::GetOnlineParamTest("misc_config"), R"({"victory_quit_lv":3})");
    ASSERT_EQ(Phone().Refreshes.size(), 1u);
    EXPECT_FALSE(Phone().Refreshes[0].first) << "every section";
    EXPECT_TRUE(Phone().Refreshes[0].second) << "with the test texts";
    // The test text wins over the live value of 12.
    EXPECT_EQ(quitLevel(), 3);
    // The value is also copied into the store, so code that reads the key there sees the test
    // value as well.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::LocalVictoryQuitLevel), 3);

    Type(test, "");
    EXPECT_EQ(quitLevel(), 12) << "emptied: the live value is back";
    game::GameLog::SetEnabled(true);
    engine::LogCapture log;
    // This is valid JSON but an array. A section must be an object, so the live value of 12 stays
    // in force.
    Type(test, "[1,2]");
    EXPECT_EQ(quitLevel(), 12) << "not an object: nothing changes";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "the text is not a JSON object"), 1) << "and it is logged";
    // Clears the expected error from the fixture's own capture, which has been running beside the
    // local one.
    logs.Clear();

    Type(test, "");
    EXPECT_EQ(game::PlayerData::GetOnlineParamTest("misc_config"), "");
    EXPECT_EQ(quitLevel(), 12);
}

TEST_F(DebugPanelTest, TheOverlayShowsTheRateOnlyWhileSwitchedOn) {
    ASSERT_TRUE(Open(UIId::DebugInfo));
    auto* overlay = Windows().GetView<game::DebugInfoView>(UIId::DebugInfo);
    ASSERT_NE(overlay, nullptr);
    // With the switch off, even a long run of frames must not bring the rate up.
    app.Step(64);
    EXPECT_FALSE(Shown(UIId::DebugInfo, "main_rect/fps_tmpu"));

    ASSERT_TRUE(OpenPanel());
    Tap(UIId::Debug, Fn("fps_btn"));
    app.Step(7);  // 0.1 s
    EXPECT_TRUE(Shown(UIId::DebugInfo, "main_rect/fps_tmpu"));
    auto* rate = Node(UIId::DebugInfo, "main_rect/fps_tmpu")->GetComponent<engine::RichText>();
    // Compared with the counter at the same moment, because the rate itself depends on the run.
    EXPECT_EQ(rate->GetText(), std::to_string(game::FpsCounter::GetInstance().GetFps()));
    EXPECT_NE(rate->GetText(), "");

    Tap(UIId::Debug, Fn("fps_btn"));
    // Hidden at once, without a frame in between, since the switch sends its event straight to the
    // open overlay.
    EXPECT_FALSE(Shown(UIId::DebugInfo, "main_rect/fps_tmpu"));
    EXPECT_TRUE(IsOpen(UIId::DebugInfo)) << "still running";
}

}  // namespace
}  // namespace devtools
