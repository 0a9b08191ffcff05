/*
 * Checks which picture the racing and space mission boxes show, at what size, and whether a tap on
 * them reaches what lies behind. The fixture first lists the sprite names and gives six box
 * pictures sizes of their own, so a box's size proves which picture it took. One test walks a
 * table of stages and kinds over the same two widgets. The other lays both boxes over an image
 * that counts its taps, then clicks each box with synthetic input, frame by frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/SyntheticInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UISystem.h"
#include "game/core/ResRef.h"
#include "game/core/ZEventListener.h"
#include "game/events/competitive/RaceBoxes.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "tests/game/ui/widgets/WidgetTestFixture.h"

namespace {

using game::SpriteName;

// Fills the sprite registry and the picture sizes before a test makes its first box.
class RaceBoxTest : public widgettest::WidgetTest {
protected:
    RaceBoxTest() {
        auto* registry = engine::GameObject::Create("ResRef")->AddComponent<game::ResRef>();
        // Name and key are the same text for each value, so a test can compare a box's sprite with
        // the enum's name.
        for (int i = 0; i < game::SpriteNameCount; ++i) {
            const std::string name = game::EnumName(static_cast<SpriteName>(i));
            registry->AllSprites.push_back(game::SpriteInfo{{name}, name});
        }
        // Each picture its own size, so the box's native size tells which one it took.
        float side = 100;
        // The order sets the sizes: the first is 100 x 101, each next one 10 larger, the sixth 150
        // x 151. The case table below relies on it, so a name put in the middle shifts the sizes
        // expected after it.
        for (SpriteName name : {SpriteName::UI_ICON_RACING_BOX_1, SpriteName::UI_ICON_RACING_BOX_2,
                                SpriteName::UI_ICON_RACING_BOX_3, SpriteName::UI_ICON_COMMON_BOX_2,
                                SpriteName::UI_ICON_COMMON_BOX_4_OPEN, SpriteName::UI_ICON_COMMON_BOX_6}) {
            // The height is one more than the width, so swapped axes would fail the size check.
            engine::UISystem::Instance()->Sprites().Register(game::EnumName(name), {{side, side + 1}, {}});
            side += 10;
        }
    }
    static engine::Vector2 Size(engine::Image* image) { return engine::RectTransform::Of(image->transform())->Size(); }
};

TEST_F(RaceBoxTest, BoxesShowTheirStageOrKindAtThePicturesOwnSize) {
    auto* racing = game::WidgetFactory::Make<game::RacingBox>(game::PrefabName::UI_RACING_BOX, canvas);
    auto* space = game::WidgetFactory::Make<game::SpaceMissionBox>(game::PrefabName::UI_SPACE_MISSION_BOX, canvas);
    ASSERT_NE(racing, nullptr);
    ASSERT_NE(space, nullptr);
    space->Init(false);
    EXPECT_TRUE(racing->MissingBindings().empty());
    EXPECT_TRUE(space->MissingBindings().empty());

    struct Case {
        game::RaceBoxViewRefs* box;
        // A stage for the racing box, a kind for the space mission box; `open` is read for the
        // latter only.
        int stageOrKind;
        bool open;
        std::string sprite;  // empty: no picture
        engine::Vector2 size;
    };
    // The rows run in order on the same two widgets. The last one expects 150 x 151 because the
    // row before it left that size, so it has to stay after kind 2.
    const std::vector<Case> cases = {
        {racing, 0, false, "UI_ICON_RACING_BOX_1", {100, 101}},
        {racing, 1, false, "UI_ICON_RACING_BOX_2", {110, 111}},
        {racing, 2, false, "UI_ICON_RACING_BOX_3", {120, 121}},
        {racing, 7, false, "UI_ICON_RACING_BOX_3", {120, 121}},  // past the ladder: the last stage's box
        {space, 0, false, "UI_ICON_COMMON_BOX_2", {130, 131}},
        {space, 1, true, "UI_ICON_COMMON_BOX_4_OPEN", {140, 141}},
        {space, 2, false, "UI_ICON_COMMON_BOX_6", {150, 151}},
        {space, 3, false, "", {150, 151}},  // no box of that kind: no picture, the size kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite + " " + std::to_string(c.stageOrKind));
        if (c.box == racing) racing->SetStageBox(c.stageOrKind);
        else space->SetBox(c.stageOrKind, c.open);
        EXPECT_EQ(c.box->GetBoxImg()->SpriteName(), c.sprite);
        EXPECT_EQ(Size(c.box->GetBoxImg()), c.size);
    }
}

TEST_F(RaceBoxTest, AClickableBoxTakesTheTapFromWhatLiesBehindIt) {
    // Made before the boxes under the same canvas, so they lie over it. Its 400 units are wider
    // than the two boxes together.
    engine::GameObject* behind = engine::GameObject::CreateWith<engine::RectTransform>("behind", canvas->transform());
    engine::RectTransform::Of(behind->transform())->SetSizeDelta({400, 400});
    behind->AddComponent<engine::Image>();
    int behindTaps = 0;
    game::ZEventListener::Get(behind)->OnClick = [&behindTaps] { ++behindTaps; };

    auto* racing = game::WidgetFactory::Make<game::RacingBox>(game::PrefabName::UI_RACING_BOX, canvas);
    auto* space = game::WidgetFactory::Make<game::SpaceMissionBox>(game::PrefabName::UI_SPACE_MISSION_BOX, canvas);
    racing->SetStageBox(0);
    space->Init(true);
    space->SetBox(0, false);
    engine::RectTransform::Of(racing->transform())->SetAnchoredPosition({-100, 0});
    // The boxes stand 200 apart while their pictures are 100 and 130 wide, so they don't overlap
    // and a tap on one can't be taken by the other.
    engine::RectTransform::Of(space->transform())->SetAnchoredPosition({100, 0});
    engine::SyntheticInput input([this] { app.Step(); });
    struct Step {
        game::RaceBoxViewRefs* box;
        bool clickable;
    };
    // The racing box starts as its template has it: not clickable.
    for (const Step& step : {Step{racing, false}, Step{space, true}, Step{space, false}, Step{racing, true}}) {
        SCOPED_TRACE(std::string(step.box == racing ? "racing " : "space ") + (step.clickable ? "clickable" : "not"));
        // The state carries over from step to step: the first two steps check how the boxes start
        // (the space box clickable from its Init), the third turns the space box off, the fourth
        // turns the racing box on.
        if (step.box == racing && step.clickable) racing->SetClickable(true);
        if (step.box == space && !step.clickable) space->SetClickable(false);
        app.Step();
        const int before = behindTaps;
        input.ClickAt(engine::RectTransform::Of(step.box->GetBoxImg()->transform())->ScreenCenter());
        // Counted as a difference, so taps let through in earlier steps don't matter: a clickable
        // box adds 0, the other adds 1.
        EXPECT_EQ(behindTaps - before, step.clickable ? 0 : 1);
    }
}

}  // namespace
