// The racing window's stage cards and their rewards, made from the shipped templates under the UI
// root as the window makes them, for each stage the player can stand at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/events/competitive/RacingStageCards.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "tests/game/homeviews/HomePopupsFixture.h"

namespace {

using game::PrefabName;
using game::RacingStage;
using game::RacingStageAward;

// Builds three cards and three rewards, for stages 0 to 2, before each test. Both vectors use the
// stage as their index, so cards[i] and awards[i] belong together and the tests walk them in one
// loop.
class RacingStageCardsTest : public homeviews::HomePopupsTest {
protected:
    // Order matters here: the texts are set before RefreshTexts reads them, and a card made later
    // in a test has to call RefreshTexts itself, since Init alone is all that Make runs.
    RacingStageCardsTest() {
        game::RegisterRacingStageCards();
        UseTexts({{"RacingStageDesc", "Stage {0}"},
                  {"RacingStageLevelDesc", "Win {0} levels"},
                  {"RacingCompletedDesc", "Completed"}});
        for (int i = 0; i < 3; ++i) {
            cards.push_back(Make<RacingStage>(PrefabName::UI_RACING_STAGE, i));
            awards.push_back(Make<RacingStageAward>(PrefabName::UI_RACING_STAGE_AWARD, i));
            cards.back()->RefreshTexts();
        }
    }
    // The stage is a zero-based index, and values outside 0 to 2 are allowed. The bindings are
    // checked only after Init has run.
    template <class T>
    T* Make(PrefabName name, int stage) {
        engine::GameObject* go = game::WidgetFactory::Instantiate(name, game::UIRoot::GetInstance()->transform());
        T* widget = go ? go->GetComponent<T>() : nullptr;
        EXPECT_NE(widget, nullptr);
        widget->Init(stage);
        EXPECT_TRUE(widget->MissingBindings().empty());
        return widget;
    }
    // Asks for the whole parent chain, so an active child below an inactive parent counts as not
    // drawn, and so does a null.
    static bool Drawn(engine::Component* c) { return c && c->gameObject()->ActiveInHierarchy(); }
    static bool Drawn(engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    // Builds the rich text a styled label should hold: the material is the stage's style, and the
    // font name stays the same for the three stages.
    static std::string Wrapped(const std::string& text, const std::string& material) {
        return "<font=\"font_en SDF\" material=\"" + material + "\">" + text + "</font>";
    }

    std::vector<RacingStage*> cards;
    std::vector<RacingStageAward*> awards;
};

TEST_F(RacingStageCardsTest, CardsGreyLockAndMarkTheStagesAroundTheCurrentOne) {
    // Per card: greyed, locked, "completed" shown, the wins needed shown; per reward: claimed.
    struct Look {
        // The flags are filled by position, both in the case table and in the push_back below, so
        // their order has to match in all three places.
        bool greyed, locked, completed, need, claimed;
        bool operator==(const Look&) const = default;
    };
    struct Case {
        int current;
        std::vector<Look> looks;
    };
    // At stage 1, for example, stage 0 is grey, completed and claimed with its wins hidden, stage
    // 1 is plain, and stage 2 is grey and locked but still tells its wins.
    const Case cases[] = {
        {0, {{false, false, false, true, false}, {true, true, false, true, false}, {true, true, false, true, false}}},
        {1, {{true, false, true, false, true}, {false, false, false, true, false}, {true, true, false, true, false}}},
        {2, {{true, false, true, false, true}, {true, false, true, false, true}, {false, false, false, true, false}}},
    };
    for (const Case& c : cases) {
        std::vector<Look> seen;
        for (int i = 0; i < 3; ++i) {
            // The same widgets go through stages 0, 1 and 2 in turn, so a refresh must also undo
            // the previous one: the lock card 1 shows at 0 has to be gone at 1.
            cards[i]->RefreshState(c.current);
            awards[i]->RefreshState(c.current);
            seen.push_back({Drawn(cards[i]->GetMaskImg()), Drawn(cards[i]->GetLock()), Drawn(cards[i]->GetCompleteTmpu()),
                            Drawn(cards[i]->GetLevelTmpu()), Drawn(awards[i]->GetClaimedGo())});
        }
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(seen[i] == c.looks[i]) << "stage " << i << " while at " << c.current;
    }
}

TEST_F(RacingStageCardsTest, CardsNameTheirStageAndWinsInTheirStyleAndRewardsReadTheAwardTable) {
    const std::vector<std::string> styles{"font_en SDF - green - outline", "font_en SDF - brown - outline",
                                          "font_en SDF - purple - outline"};
    const std::vector<std::string> wins{"5", "10", "15"};
    const std::vector<std::string> coins{"200", "500", "1200"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cards[i]->GetStyle(), styles[i]);
        // The index is printed plus one, so stage 0 reads "Stage 1".
        EXPECT_EQ(cards[i]->GetStageTmpu()->GetText(), Wrapped("Stage " + std::to_string(i + 1), styles[i]));
        EXPECT_EQ(cards[i]->GetLevelTmpu()->GetText(), Wrapped("Win " + wins[i] + " levels", styles[i]));
        EXPECT_TRUE(cards[i]->GetStageTmpu()->AutoSize());
        // This text carries no font tag, unlike the two above, and it is read here whether or not
        // the label is drawn.
        EXPECT_EQ(cards[i]->GetCompleteTmpu()->GetText(), "Completed");
        EXPECT_EQ(cards[i]->GetBgImg()->SpriteName(), cards[i]->ShowDatas[i].BgSprite);
        EXPECT_EQ(awards[i]->GetAwardTmpu()->GetText(), coins[i]);
    }
    EXPECT_NE(cards[0]->GetBgImg()->SpriteName(), cards[1]->GetBgImg()->SpriteName());
    // The lock is the silver one, standing in its place on the card.
    ASSERT_NE(cards[2]->GetLock(), nullptr);
    EXPECT_EQ(cards[2]->GetLock()->transform()->Parent(), cards[2]->GetShakeLockPosRect());
    // The picture sits on the lock's inner rect, so the component is looked up there and not on
    // the lock's own object.
    auto* lockImage = cards[2]->GetLock()->GetLockRect()->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(lockImage, nullptr);
    EXPECT_EQ(lockImage->SpriteName(), "ui_icon_common_lock_silver");
}

TEST_F(RacingStageCardsTest, AStageWithoutALookKeepsTheTemplateBackgroundAndPlainTexts) {
    // Index 3 is the first one past the three stages that have a look, and -1 further down tries
    // the other side.
    RacingStage* beyond = Make<RacingStage>(PrefabName::UI_RACING_STAGE, 3);
    RacingStageAward* beyondAward = Make<RacingStageAward>(PrefabName::UI_RACING_STAGE_AWARD, 3);
    beyond->RefreshTexts();
    EXPECT_EQ(beyond->GetBgImg()->SpriteName(), "ui_panel_common");
    EXPECT_EQ(beyond->GetStyle(), "");
    EXPECT_EQ(beyond->GetStageTmpu()->GetText(), "Stage 4");
    // Past the end the stage number goes on counting while the wins stay at the last stage's 15.
    EXPECT_EQ(beyond->GetLevelTmpu()->GetText(), "Win 15 levels");
    EXPECT_EQ(beyondAward->GetAwardTmpu()->GetText(), "0") << "no award past the last stage";
    RacingStage* before = Make<RacingStage>(PrefabName::UI_RACING_STAGE, -1);
    EXPECT_EQ(before->GetBgImg()->SpriteName(), "ui_panel_common");
}

}  // namespace
