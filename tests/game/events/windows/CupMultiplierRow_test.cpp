// The row of cup multipliers as the shipped templates build it under a window: one cell per value,
// laid side by side around the row's middle, the current one drawn with its selected sprite and text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/meta/CupRaceMgr.h"
#include "game/views/level/CommonCupRaceMultiperWidget.h"
#include "tests/game/homeviews/HomePopupsFixture.h"

namespace {

using game::CommonCupRaceMultiperNode;
using game::CommonCupRaceMultiperWidget;
using game::CupRaceMgr;

// Fixture for the multiplier row: MakeRow builds a row from a list of values and Cells turns what
// is drawn into one string per cell, so a test compares position, sprite, text and selection in a
// single equality.
class CupMultiplierRowTest : public homeviews::HomePopupsTest {
protected:
    CupMultiplierRowTest() { game::RegisterCupRaceMultiperNode(); }

    // A null pointer stands for a row with no values and is handed to BuildCells as it is. The row
    // hangs under the UI root, and no index is chosen here, so each test calls SetCurrentIndex
    // itself.
    CommonCupRaceMultiperWidget* MakeRow(const std::vector<int>* values) {
        engine::GameObject* go =
            game::GameUtil::InstantiateTemplate(game::PrefabName::UI_COMMON_CUP_RACE_MULTIPER_WIDGET,
                                                game::UIRoot::GetInstance()->transform());
        EXPECT_NE(go, nullptr);
        auto* row = go->GetOrAddComponent<CommonCupRaceMultiperWidget>();
        row->BuildCells(values);
        return row;
    }
    // What each cell shows: its x, its background and the text drawn (the selected or the plain one).
    static std::vector<std::string> Cells(const CommonCupRaceMultiperWidget& row) {
        std::vector<std::string> shown;
        for (int i = 0; i < row.GetCellCount(); ++i) {
            CommonCupRaceMultiperNode* cell = row.GetCell(i);
            // Selection is read from which of the two labels is active, and the check below it
            // requires the other one to be inactive. It is an EXPECT because gtest's ASSERT macros
            // cannot be used in a function that returns a value.
            const bool selected = cell->GetSelectMultiperTmpu()->gameObject()->ActiveSelf();
            EXPECT_NE(selected, cell->GetNormalMultiperTmpu()->gameObject()->ActiveSelf()) << "one text at a time";
            engine::Text* text = selected ? static_cast<engine::Text*>(cell->GetSelectMultiperTmpu())
                                          : static_cast<engine::Text*>(cell->GetNormalMultiperTmpu());
            // The third cell of five, when current, gives "-1 ui_cup_multiper_mid_on x4 selected";
            // a plain cell ends after its text.
            shown.push_back(game::FormatComposite("{0} {1} {2}{3}", cell->GetRoot()->AnchoredPosition().x,
                                                  cell->GetBgImg()->SpriteName(), text->GetText(),
                                                  selected ? " selected" : ""));
        }
        return shown;
    }
};

TEST_F(CupMultiplierRowTest, TheCurrentCellIsSelectedAndTheRowIsCentredOnItsCells) {
    const std::vector<int> values = CupRaceMgr::MultiplierList();
    CommonCupRaceMultiperWidget* row = MakeRow(&values);
    struct Case {
        int index;
        std::vector<std::string> cells;
    };
    // Five cells 105 wide have their middles at -210, -105, 0, 105 and 210. The current one sits 1
    // further left, so 0 becomes -1 and 210 becomes 209. Index 9 lands on the last cell and -3 on
    // the first, as out-of-range indexes are clamped.
    const Case cases[] = {
        {2,
         {"-210 ui_cup_multiper_left x1", "-105 ui_cup_multiper_mid x2", "-1 ui_cup_multiper_mid_on x4 selected",
          "105 ui_cup_multiper_mid x6", "210 ui_cup_multiper_right x10"}},
        {9,
         {"-210 ui_cup_multiper_left x1", "-105 ui_cup_multiper_mid x2", "0 ui_cup_multiper_mid x4",
          "105 ui_cup_multiper_mid x6", "209 ui_cup_multiper_right_on x10 selected"}},
        {-3,
         {"-211 ui_cup_multiper_left_on x1 selected", "-105 ui_cup_multiper_mid x2", "0 ui_cup_multiper_mid x4",
          "105 ui_cup_multiper_mid x6", "210 ui_cup_multiper_right x10"}},
    };
    // The cases share one row, so each also checks that the previous selection is undone: after
    // index 2, the x4 cell must return from -1 to 0 with its plain sprite.
    for (const Case& c : cases) {
        row->SetCurrentIndex(c.index);
        EXPECT_FLOAT_EQ(row->GetRoot()->SizeDelta().x, 525) << c.index;
        EXPECT_EQ(Cells(*row), c.cells) << c.index;
    }
}

TEST_F(CupMultiplierRowTest, ARowBuiltWithoutValuesStaysEmptyAndOneValueIsAFirstCell) {
    CommonCupRaceMultiperWidget* empty = MakeRow(nullptr);
    // Choosing an index in a row without cells must be harmless and leave the width at 0.
    empty->SetCurrentIndex(2);
    EXPECT_EQ(empty->GetCellCount(), 0);
    EXPECT_EQ(empty->transform()->ChildCount(), 0);
    EXPECT_FLOAT_EQ(empty->GetRoot()->SizeDelta().x, 0);

    // A lone cell is both first and last, and the left sprite wins. Its middle is 0, less 1 for
    // being current.
    const std::vector<int> one{3};
    CommonCupRaceMultiperWidget* single = MakeRow(&one);
    single->SetCurrentIndex(0);
    EXPECT_FLOAT_EQ(single->GetRoot()->SizeDelta().x, 105);
    EXPECT_EQ(Cells(*single), (std::vector<std::string>{"-1 ui_cup_multiper_left_on x3 selected"}));
}

}  // namespace
