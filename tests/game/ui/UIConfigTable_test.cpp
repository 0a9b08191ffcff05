/*
 * Pins the window table that UIConfigTable holds: its totals, a sample of full rows, the windows
 * that swallow the back key, and ids that have no row. The tests read the table through All() or
 * GetConfig() and change nothing, so they can run in any order. Adding or editing a row means
 * updating the totals here, and the swallow list too if its GoBack is false.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "game/core/FormatComposite.h"
#include "game/ui/UIConfigTable.h"

using game::PrefabName;
using game::UIBgMode;
using game::UIConfig;
using game::UIConfigTable;
using game::UIHideMainMode;
using game::UIId;

namespace {

TEST(UIConfigTableTest, TotalsOfTheWholeTable) {
    const auto& table = UIConfigTable::All();
    EXPECT_EQ(table.size(), 113u);
    // Every row falls into one layer and one GoBack state, so both groups must add up to the table
    // size: 1 + 3 + 101 + 8 = 113 and 80 + 12 + 21 = 113.
    std::map<int, int> layers;
    int normal = 0, backTrue = 0, backFalse = 0, backAbsent = 0, hideMain = 0, hideWithTexture = 0;
    for (const auto& [id, row] : table) {
        EXPECT_EQ(row.ID, id);
        EXPECT_EQ(row.Layer % 2, 1) << EnumName(id) << " is on an even layer";
        EXPECT_NE(row.BgMode, UIBgMode::Texture) << EnumName(id);
        ++layers[row.Layer];
        normal += row.BgMode == UIBgMode::Normal;
        // GoBack has three states: absent, true and false. The optional is tested for a value
        // first, since reading an empty one through * is undefined.
        if (!row.GoBack) ++backAbsent;
        else if (*row.GoBack) ++backTrue;
        else ++backFalse;
        hideMain += row.HideMain == UIHideMainMode::HideMain;
        hideWithTexture += row.HideMain == UIHideMainMode::HideMainWithTexture;
    }
    EXPECT_EQ(layers, (std::map<int, int>{{1, 1}, {7, 3}, {9, 101}, {11, 8}}));
    EXPECT_EQ(normal, 73);
    EXPECT_EQ(backTrue, 80);  // CupFinish takes the back key (its view decides)
    EXPECT_EQ(backFalse, 12);
    EXPECT_EQ(backAbsent, 21);
    EXPECT_EQ(hideMain, 4);
    EXPECT_EQ(hideWithTexture, 8);
}

TEST(UIConfigTableTest, RowsHoldTheirFields) {
    struct Case {
        UIId id;
        int layer, sort;
        bool safeArea;
        UIBgMode bg;
        std::optional<bool> goBack;
        UIHideMainMode hide;
        PrefabName res;
    };
    using B = UIBgMode;
    using H = UIHideMainMode;
    // The sample mixes layers, GoBack states and HideMain modes, so a value that slips into a
    // neighbouring column shows up. Columns follow the order of the Case members.
    const Case cases[] = {
        {UIId::DebugInfo, 11, 100, true, B::None, std::nullopt, H::None, PrefabName::UI_DEBUG_INFO},
        {UIId::Game, 7, 0, false, B::None, std::nullopt, H::None, PrefabName::UI_GAME},
        {UIId::Background, 1, 100, false, B::None, std::nullopt, H::None, PrefabName::UI_BACKGROUND},
        {UIId::Level, 9, 300, false, B::Normal, true, H::None, PrefabName::UI_LEVEL},
        {UIId::Shop, 9, 600, true, B::None, true, H::None, PrefabName::UI_SHOP},
        {UIId::Awards, 9, 1000, false, B::Normal, false, H::None, PrefabName::UI_AWARDS},
        {UIId::Season, 9, 400, false, B::None, true, H::HideMain, PrefabName::UI_SEASON},
        {UIId::GraduateFinish, 9, 450, true, B::Normal, std::nullopt, H::HideMainWithTexture, PrefabName::UI_GRADUATE_FINISH},
        {UIId::CupRaceStart, 9, 400, false, B::Normal, true, H::None, PrefabName::UI_CUP_START},
        {UIId::ShowEntryBubble, 11, 400, false, B::None, true, H::None, PrefabName::UI_MAIN_ENTRY_BUBBLE},
        {UIId::SceneBuild_Talk, 9, 500, false, B::None, false, H::None, PrefabName::UI_TALK},
        {UIId::MissionPursuitNotice, 11, 2000, false, B::None, false, H::None, PrefabName::UI_MISSION_PURSUIT_NOTICE},
        {UIId::MissionPursuitQuit, 9, 450, false, B::Normal, false, H::None, PrefabName::UI_MISSIONI_PURSUIT_QUIT},
        {UIId::FestvalDeal, 9, 450, false, B::Normal, true, H::None, PrefabName::UI_FESTVAL_DEAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.id));
        const UIConfig* row = UIConfigTable::GetConfig(c.id);
        // A missing row ends the whole test here, because the checks below read through the
        // pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Layer, c.layer);
        EXPECT_EQ(row->Sort, c.sort);
        EXPECT_EQ(row->HasSafeArea, c.safeArea);
        EXPECT_EQ(row->BgMode, c.bg);
        EXPECT_EQ(row->GoBack, c.goBack);
        EXPECT_EQ(row->HideMain, c.hide);
        EXPECT_EQ(row->ResName, c.res);
    }
}

TEST(UIConfigTableTest, TheBackKeyStopsAtExactlyTheseWindows) {
    std::set<UIId> swallow;
    for (const auto& [id, row] : UIConfigTable::All())
        if (row.GoBack == false) swallow.insert(id);
    // Comparing an optional with false holds just for a stored false, so rows with no GoBack stay
    // out of the set. The 12 ids match the backFalse total above.
    EXPECT_EQ(swallow, (std::set<UIId>{UIId::Awards, UIId::GuideEntity, UIId::GuideGoal, UIId::GuideProp,
                                       UIId::GuidePreProp, UIId::PrivacyPolocy, UIId::SceneBuild_Talk,
                                       UIId::SceneComplete, UIId::RacingAwards, UIId::CommonShowBoxAwards,
                                       UIId::MissionPursuitNotice, UIId::MissionPursuitQuit}));
}

TEST(UIConfigTableTest, IdsWithoutARowGiveNull) {
    // The lookup takes numbers that are no row's key, negative and far too large ones included,
    // and answers null instead of failing, so callers have to test the pointer.
    for (int value : {0, 59, 115, -1, 100000}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(UIConfigTable::GetConfig(static_cast<UIId>(value)), nullptr);
    }
}

TEST(UIConfigTableTest, LogTextsPrintIdsByMemberName) {
    // The text must match the enumerator letter for letter, odd spelling included, because log
    // checks compare whole strings.
    EXPECT_EQ(game::FormatComposite("uiid {0}", UIId::SpaceMIssionInfo), "uiid SpaceMIssionInfo");
    EXPECT_EQ(game::FormatComposite("uiid {0}", UIId::WinStreak_Intro), "uiid WinStreak_Intro");
    EXPECT_EQ(game::FormatComposite("uiid {0}", UIId::None), "uiid None");
    // A value without an enumerator falls back to its number.
    EXPECT_EQ(game::FormatComposite("uiid {0}", static_cast<UIId>(59)), "uiid 59");
}

}  // namespace
