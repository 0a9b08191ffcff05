/*
 * Checks the small tiles that show an award, a coin stage, a language or a flying sprite. A test
 * makes a widget through WidgetFactory under the fixture's canvas, feeds it a value, then reads
 * the sprite, text, size and visibility back through its getters. The fixture fills the sprite
 * registry and the UI's sprite catalog with matching names, so a lookup by SpriteName and a lookup
 * of the size meet on one string. The two tests of award tiles share one list of awards and reuse
 * a tile from award to award, which also shows that nothing is left over from the one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UISystem.h"
#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ResRef.h"
#include "game/data/PropCountStr.h"
#include "game/ui/widgets/CommonCoinGroup.h"
#include "game/ui/widgets/LanguageNode.h"
#include "game/ui/widgets/PropCount.h"
#include "game/ui/widgets/PropQuadWidget.h"
#include "game/ui/widgets/ShowFlyElement.h"
#include "game/ui/widgets/VideoCoinNode.h"
#include "game/ui/widgets/WheelAwardNode.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "tests/game/ui/widgets/WidgetTestFixture.h"

using game::PropConfig;
using game::PropType;
using game::SpriteName;
using widgettest::IsShown;

namespace {

// Every registry sprite is "sprite_<NAME>", known to the UI with a size of its own.
class ItemTileWidgetTest : public widgettest::WidgetTest {
protected:
    // Sprite i measures (20 + i) by (10 + i), so index 0 is 20x10 and index 3 is 23x13. No two
    // sprites share a size, and a tile that kept an earlier sprite's size fails the native-size
    // checks.
    ItemTileWidgetTest() {
        registry = engine::GameObject::Create("ResRef")->AddComponent<game::ResRef>();
        for (int i = 0; i < game::SpriteNameCount; ++i) {
            const std::string name = "sprite_" + game::EnumName(static_cast<SpriteName>(i));
            registry->AllSprites.push_back({{name}, name});
            engine::UISystem::Instance()->Sprites().Register(name, {{static_cast<float>(20 + i), static_cast<float>(10 + i)}, {}});
        }
    }
    // An unregistered name gives a default Vector2 instead of a crash, so a wrong name shows up as
    // a size mismatch.
    static engine::Vector2 SizeOf(const std::string& sprite) {
        const engine::SpriteInfo* info = engine::UISystem::Instance()->Sprites().Find(sprite);
        return info ? info->Size : engine::Vector2();
    }
    // The kinds whose count text stands without an "x": coins, and the timed kinds, whose count is
    // a duration.
    static bool IsCountKind(PropType kind) { return kind == PropType::Coin || game::CommonExtensions::IsInfinityType(kind); }

    game::ResRef* registry = nullptr;
};

// The order matters for a reused tile: two plain props, then a timed kind and coins, then a plain
// prop again, so the labels have to switch over and back. The count of 1 is there because it still
// reads "x1" on the quad tile.
const std::vector<PropConfig> Awards = {
    {PropType::Prop2, 3}, {PropType::Prop1, 1}, {PropType::InfinityLife, 3600}, {PropType::Coin, 500}, {PropType::PreProp1, 2},
};

TEST_F(ItemTileWidgetTest, QuadTileShowsCoinsAndTimedKindsInTheCoinLabelAndOthersAfterAnX) {
    auto* tile = game::WidgetFactory::Make<game::PropQuadWidget>(game::PrefabName::UI_PROP_QUAD_WIDGET, canvas);
    // Calls go through the IAwardSlot interface and checks through the concrete tile, so the
    // overrides are what is tested.
    game::IAwardSlot* slot = tile;
    slot->BindRoot();
    for (const PropConfig& award : Awards) {
        SCOPED_TRACE(game::EnumName(award.Type));
        slot->SetProp(award);
        EXPECT_EQ(tile->GetPropImg()->SpriteName(), game::GameUtil::GetPropSprite(award.Type, false));
        EXPECT_FALSE(tile->GetPropImg()->SpriteName().empty());
        const bool countKind = IsCountKind(award.Type);
        // Exactly one of the two labels may show. Checking both catches a label left on by the
        // previous award.
        EXPECT_EQ(IsShown(tile->GetCoinTmpu()), countKind);
        EXPECT_EQ(IsShown(tile->GetCountTmpu()), !countKind);
        if (countKind) EXPECT_EQ(tile->GetCoinTmpu()->GetText(), game::GetCountStr(award));
        else EXPECT_EQ(tile->GetCountTmpu()->GetText(), "x" + std::to_string(award.Count));
    }
    // The loop compares with GetCountStr and would follow any change in it. This literal pins the
    // format: 3600 seconds read "1h".
    slot->SetProp({PropType::InfinityLife, 3600});
    EXPECT_EQ(tile->GetCoinTmpu()->GetText(), "1h");
    EXPECT_FALSE(IsShown(tile->GetCountTmpu()));

    EXPECT_EQ(slot->GetRect(), engine::RectTransform::Of(tile->transform()));
    slot->SetActive(false);
    EXPECT_FALSE(IsShown(tile->gameObject()));
    slot->SetActive(true);
    EXPECT_TRUE(IsShown(tile->gameObject()));
}

TEST_F(ItemTileWidgetTest, PlainTileAndWheelSlotShowTheCountText) {
    // The plain tile has no template: its owners' rows carry its children.
    engine::GameObject* row = engine::GameObject::CreateWith<engine::RectTransform>("row", canvas);
    // The children must exist under these names before BindRoot, which has only the row to find
    // them in.
    for (const char* child : {"prop_img", "count_tmpu"}) engine::GameObject::CreateWith<engine::RectTransform>(child, row->transform());
    auto* plain = row->AddComponent<game::PropCount>();
    plain->BindRoot();
    auto* wheel = game::WidgetFactory::Make<game::WheelAwardNode>(game::PrefabName::UI_WHEEL_AWARD_NODE, canvas);
    for (const PropConfig& award : Awards) {
        SCOPED_TRACE(game::EnumName(award.Type));
        const std::string sprite = game::GameUtil::GetPropSprite(award.Type, false);
        plain->SetProp(award);
        EXPECT_EQ(plain->GetPropImg()->SpriteName(), sprite);
        // The plain tile shows the bare count text for props too, with no "x" in front, unlike the
        // wheel slot below.
        EXPECT_EQ(plain->GetCountTmpu()->GetText(), game::GetCountStr(award));

        wheel->SetAward(award);
        EXPECT_EQ(wheel->GetPropImg()->SpriteName(), sprite);
        EXPECT_EQ(engine::RectTransform::Of(wheel->GetPropImg()->transform())->SizeDelta(), SizeOf(sprite)) << "native size";
        // Three of Prop2 read "x" plus the count text, while 500 coins read the count text alone.
        EXPECT_EQ(wheel->GetPropCountTmpu()->GetText(), (IsCountKind(award.Type) ? "" : "x") + game::GetCountStr(award));
    }
    EXPECT_EQ(plain->GetRect(), engine::RectTransform::Of(row->transform()));
}

TEST_F(ItemTileWidgetTest, CoinGroupShowsTheIconAndTheFirstCount) {
    auto* group = game::WidgetFactory::Make<game::CommonCoinGroup>(game::PrefabName::UI_COMMON_COIN_GROUP, canvas);
    const std::string icon = game::ResRef::GetSprite(SpriteName::UI_ICON_COMMON_CROWN_LV_2);
    // Two entries tell the first count from a sum: the label must read 250, not 290.
    group->SetAward(SpriteName::UI_ICON_COMMON_CROWN_LV_2, {{PropType::Coin, 250}, {PropType::Coin, 40}});
    EXPECT_EQ(group->GetCoinImg()->SpriteName(), icon);
    EXPECT_EQ(engine::RectTransform::Of(group->GetCoinImg()->transform())->SizeDelta(), SizeOf(icon));
    EXPECT_EQ(group->GetCoinTmpu()->GetText(), "250");
    group->SetAward(SpriteName::UI_ICON_COMMON_CROWN_LV_2, {});
    EXPECT_EQ(group->GetCoinTmpu()->GetText(), "250") << "an empty list keeps the label";
}

TEST_F(ItemTileWidgetTest, VideoCoinStagesTakeTheirLookFromTheState) {
    using State = game::VideoCoinNode::State;
    struct Case {
        bool isMax;
        State state;
        // A pointer to member, because the sprite names are fields of the node and can be read
        // only once a node exists. Null stands for no sprite.
        std::string game::VideoCoinNode::*sprite;
        std::string material;
    };
    // The last stage differs only in the Normal state; Cur looks the same with either flag. State
    // 7 is outside the named values and must give an empty sprite name and an empty material.
    const std::vector<Case> cases = {
        {false, State::Normal, &game::VideoCoinNode::NormalSp, "font_en SDF - light - brown - outline"},
        {true, State::Normal, &game::VideoCoinNode::MaxSp, "font_en SDF - purple - outline"},
        {false, State::Cur, &game::VideoCoinNode::CurSp, "font_en SDF - green - outline"},
        {true, State::Cur, &game::VideoCoinNode::CurSp, "font_en SDF - green - outline"},
        {false, State::Over, &game::VideoCoinNode::OverSp, "font_en SDF - brown - outline"},
        {false, static_cast<State>(7), nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + (c.isMax ? " last" : ""));
        // A fresh node for each case, so the unknown state cannot pass or fail on a sprite set by
        // an earlier case.
        auto* node = game::WidgetFactory::Make<game::VideoCoinNode>(game::PrefabName::UI_VIDEO_COIN_NODE, canvas);
        node->Init(c.isMax, 120);
        node->SetState(c.state);
        EXPECT_EQ(node->GetBgImg()->SpriteName(), c.sprite ? node->*c.sprite : std::string());
        EXPECT_EQ(node->GetCoinTmpu()->GetText(), game::CommonExtensions::WrapFontMaterial("120", c.material));
        EXPECT_EQ(IsShown(node->GetCompleteGo()), c.state == State::Over);
    }
}

TEST_F(ItemTileWidgetTest, LanguageRowsShowTheLanguageNameAndTheSelectedLook) {
    auto* node = game::WidgetFactory::Make<game::LanguageNode>(game::PrefabName::UI_LANGUAGE_NODE, canvas);
    node->Init(game::LanguageId::German);
    EXPECT_EQ(node->GetLanTmpu()->GetText(), game::LocalizationMgr::GetLanguageName(game::LanguageId::German));
    EXPECT_FALSE(node->GetLanTmpu()->GetText().empty());
    auto* row = node->GetComponent<engine::Image>();
    // Selected comes first, so the second round proves that the look is taken back and not merely
    // absent from the start.
    for (bool selected : {true, false}) {
        node->SetSelected(selected);
        EXPECT_EQ(row->SpriteName(), selected ? node->SelectSp : node->NormalSp);
        EXPECT_EQ(IsShown(node->GetSelectGo()), selected);
    }
}

TEST_F(ItemTileWidgetTest, FlyElementTakesTheSpriteAtItsNativeSize) {
    auto* element = game::WidgetFactory::Make<game::ShowFlyElement>(game::PrefabName::UI_SHOW_FLY_ELEMENT, canvas);
    engine::RectTransform* rect = engine::RectTransform::Of(element->GetFlyImg()->transform());
    const std::string icon = game::ResRef::GetSprite(SpriteName::UI_ICON_COMMON_CROWN_LV_3);
    element->SetSpriteName(SpriteName::UI_ICON_COMMON_CROWN_LV_3);
    EXPECT_EQ(element->GetFlyImg()->SpriteName(), icon);
    EXPECT_EQ(rect->SizeDelta(), SizeOf(icon));

    // SetSprite takes the sprite's name directly, where SetSpriteName goes through the enum.
    // Another sprite has another size, so the rect must be resized here as well.
    element->SetSprite("sprite_UI_ICON_COMMON_CROWN_LV_1");
    EXPECT_EQ(rect->SizeDelta(), SizeOf("sprite_UI_ICON_COMMON_CROWN_LV_1"));
    element->SetSpriteName(SpriteName::None);
    EXPECT_EQ(element->GetFlyImg()->SpriteName(), "");
}

}  // namespace
