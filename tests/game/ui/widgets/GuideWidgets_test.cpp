/*
 * Tests the two guide widgets: a text box that resizes around its text, and a hand that carries a
 * particle effect. The text test works out the expected layout from the template's size and
 * margins, then switches between a short and a long text. The hand tests build a small effect in
 * code and register it as a prefab, so that each renderer's sorting and enabled state can be
 * checked after the hand has copied it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "game/core/EffectComponents.h"
#include "game/core/GameLog.h"
#include "game/core/LayerCache.h"
#include "game/core/ResRef.h"
#include "game/core/ZEventListener.h"
#include "game/ui/widgets/GuideHand.h"
#include "game/ui/widgets/GuideTextWidget.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "tests/game/ui/widgets/WidgetTestFixture.h"

using widgettest::IsShown;

namespace {

class GuideWidgetTest : public widgettest::WidgetTest {
protected:
    GuideWidgetTest() {
        auto* assets = app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), app.DataDir());
        // The short text must fit the template box and the long one must overflow it. The test
        // asserts both before it relies on them, so shortening the long text would stop it there.
        assets->RegisterBytes("Language", "key\ttexts\n"
                                          "OK\tOkay\n"
                                          "Guide_Short\tTap the tray\n"
                                          "Guide_Long\tTap three alike items to clear them from the tray before it fills up; "
                                          "the seven slots fill quickly, so plan ahead and use the props when the tray is "
                                          "nearly full, or the level is lost and a life goes with it\n");
    }
};

TEST_F(GuideWidgetTest, TheTextBoxGrowsWithItsTextAndCarriesTheOkButtonBelow) {
    auto* widget = game::WidgetFactory::Make<game::GuideTextWidget>(game::PrefabName::UI_GUIDE_TEXT_WIDGET, canvas);
    widget->Init();
    engine::RectTransform* box = widget->GetContentRect();
    engine::RectTransform* text = engine::RectTransform::Of(widget->GetShowTmpu()->transform());
    engine::RectTransform* ok = engine::RectTransform::Of(widget->GetOkBtn()->transform());
    engine::RectTransform* own = engine::RectTransform::Of(widget->transform());
    const engine::Vector2 base = widget->BoxBaseSize();
    const auto m = game::GuideTextWidget::TextMargins;
    // The height left for text inside the unchanged box. Growth is measured from here, so a text
    // needing 40 more than this makes the box 40 taller.
    const float textBaseHeight = base.y - m.Top - m.Bottom;
    EXPECT_EQ(base, box->SizeDelta());
    EXPECT_EQ(text->AnchoredPosition(), engine::Vector2(0, 10));

    // A null callback means no OK button, and the widget's own size is then just the box.
    widget->SetText("Guide_Short", nullptr);
    EXPECT_EQ(widget->GetShowTmpu()->GetText(), "Tap the tray");
    ASSERT_LT(widget->GetShowTmpu()->PreferredHeight(), textBaseHeight) << "one line fits the template box";
    EXPECT_EQ(box->SizeDelta(), base);
    EXPECT_EQ(text->SizeDelta(), engine::Vector2(base.x - m.Left - m.Right, textBaseHeight));
    EXPECT_FALSE(IsShown(ok));
    EXPECT_EQ(own->SizeDelta(), base) << "without a button the widget is the box";

    int oks = 0;
    widget->SetText("Guide_Long", [&] { ++oks; });
    // Measured after SetText, because the height depends on the text now in the label.
    const float preferred = widget->GetShowTmpu()->PreferredHeight();
    ASSERT_GT(preferred, textBaseHeight) << "the long text needs more than the template box";
    EXPECT_FLOAT_EQ(text->SizeDelta().y, preferred);
    EXPECT_FLOAT_EQ(box->SizeDelta().y, base.y + preferred - textBaseHeight);
    EXPECT_EQ(box->SizeDelta().x, base.x);
    EXPECT_TRUE(IsShown(ok));
    // The button hangs from the box's lower edge, so its offset has to follow the grown height and
    // not the template's.
    EXPECT_EQ(ok->AnchoredPosition(), engine::Vector2(0, -box->SizeDelta().y));
    // The outer rect covers both the box and the button, so whoever places the widget gets its
    // full height.
    EXPECT_FLOAT_EQ(own->SizeDelta().y, box->SizeDelta().y + ok->SizeDelta().y);
    game::ZEventListener::Get(ok->gameObject())->OnClick();
    EXPECT_EQ(oks, 1);

    // Going back from long to short shows that each size is computed from the template and not
    // from the previous one.
    widget->SetText("Guide_Short", nullptr);
    EXPECT_EQ(box->SizeDelta(), base) << "the box shrinks back to its template size, not below";
    EXPECT_FALSE(IsShown(ok));

    widget->RefreshTexts();
    EXPECT_EQ(widget->GetOkTmpu()->GetText(), "Okay");
}

class GuideHandWidgetTest : public widgettest::WidgetTest {
protected:
    // The effect: particles on its root and on "glow", a sprite with the animator on "hand".
    GuideHandWidgetTest() {
        registry = engine::GameObject::Create("ResRef")->AddComponent<game::ResRef>();
        // Prefabs are looked up by enum value, so the list gets a slot for every name before one
        // is filled in.
        registry->AllPrefabs.resize(static_cast<std::size_t>(game::PrefabNameCount));
        effect = engine::GameObject::Create("effect_dianji_hand");
        // The template is inactive, so the copy only shows if the hand switches it on, which the
        // first test checks.
        effect->SetActive(false);
        effect->AddComponent<game::ParticleSystem>();
        // An order that SetSorting(3, 10) would not produce, so an untouched root renderer can be
        // recognised.
        effect->AddComponent<game::EffectRenderer>()->SortingOrder = 5;
        engine::GameObject* glow = engine::GameObject::Create("glow", effect->transform());
        glow->AddComponent<game::ParticleSystem>();
        glow->AddComponent<game::EffectRenderer>();
        engine::GameObject* hand = engine::GameObject::Create("hand", effect->transform());
        // This renderer has no particle system beside it, unlike the one on "glow". Sorting and
        // hiding both treat the two kinds differently.
        hand->AddComponent<game::EffectRenderer>();
        hand->AddComponent<engine::Animator>();
        // Has to be in the registry before MakeHand, which fetches the effect while the hand is
        // being set up.
        registry->AllPrefabs[static_cast<std::size_t>(game::PrefabName::EFFECT_DIANJI_HAND)] = {{"EFFECT_DIANJI_HAND"}, effect};
    }

    game::GuideHand* MakeHand() {
        auto* hand = game::WidgetFactory::Make<game::GuideHand>(game::PrefabName::UI_GUIDE_HAND, canvas);
        hand->Init();
        return hand;
    }
    template <class T>
    static T* Part(game::GuideHand* hand, const char* path) {
        // An empty path stands for the effect's root, which is taken directly without a search by
        // name.
        engine::GameObject* node = path[0] ? engine::FindNode(hand->GetEffect()->gameObject(), path) : hand->GetEffect()->gameObject();
        return node ? node->GetComponent<T>() : nullptr;
    }

    game::ResRef* registry = nullptr;
    engine::GameObject* effect = nullptr;
};

TEST_F(GuideHandWidgetTest, TheHandCarriesTheEffectOnTheUiLayerAndSortsItAboveTheWindow) {
    game::GuideHand* hand = MakeHand();
    engine::Transform* copy = hand->GetEffect();
    ASSERT_NE(copy, nullptr);
    // The hand must work on a copy, otherwise its changes would end up in the registered prefab.
    EXPECT_NE(copy->gameObject(), effect);
    EXPECT_EQ(copy->Parent(), hand->transform());
    EXPECT_EQ(copy->LocalPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(copy->LocalScale(), engine::Vector3(70, 70, 70));
    EXPECT_TRUE(copy->gameObject()->ActiveInHierarchy());
    for (const char* path : {"", "glow", "hand"}) {
        SCOPED_TRACE(path);
        engine::GameObject* node = path[0] ? engine::FindNode(copy->gameObject(), path) : copy->gameObject();
        EXPECT_EQ(node->Layer(), game::LayerCache::GetUILayer());
    }

    // With a base order of 10 the sprite gets 11 and the particles 12, which keeps the glow in
    // front of the hand and both above a window at 10.
    hand->SetSorting(3, 10);
    auto* glow = Part<game::EffectRenderer>(hand, "glow");
    auto* sprite = Part<game::EffectRenderer>(hand, "hand");
    auto* root = Part<game::EffectRenderer>(hand, "");
    EXPECT_EQ(glow->SortingLayerId, 3);
    EXPECT_EQ(glow->SortingOrder, 12);
    EXPECT_EQ(sprite->SortingLayerId, 3);
    EXPECT_EQ(sprite->SortingOrder, 11);
    EXPECT_EQ(root->SortingOrder, 5) << "the particles of the effect's own root keep their renderer";
}

TEST_F(GuideHandWidgetTest, HidingTheHandStopsItsAnimatorAndParticlesOnly) {
    game::GuideHand* hand = MakeHand();
    auto* animator = Part<engine::Animator>(hand, "hand");
    auto* glow = Part<game::EffectRenderer>(hand, "glow");
    auto* sprite = Part<game::EffectRenderer>(hand, "hand");
    auto* root = Part<game::EffectRenderer>(hand, "");
    // Switched off behind the hand's back: showing a hand that is shown already leaves it so.
    animator->SetEnabled(false);
    hand->SetVisible(true);
    EXPECT_TRUE(hand->IsVisible());
    EXPECT_FALSE(animator->Enabled());
    animator->SetEnabled(true);

    // Hiding disables the animator and the renderer of the child particles. The sprite's renderer
    // and the root's stay enabled, so code that reads those flags cannot tell whether the hand is
    // visible.
    hand->SetVisible(false);
    EXPECT_FALSE(hand->IsVisible());
    EXPECT_FALSE(animator->Enabled());
    EXPECT_FALSE(glow->Enabled());
    EXPECT_TRUE(sprite->Enabled());
    EXPECT_TRUE(root->Enabled());
    hand->SetVisible(true);
    EXPECT_TRUE(animator->Enabled());
    EXPECT_TRUE(glow->Enabled());
}

TEST_F(GuideHandWidgetTest, WithoutTheEffectTheHandStaysEmpty) {
    game::GameLog::SetEnabled(true);
    engine::LogCapture logs;
    // Emptied before the hand is made, so the lookup during set-up fails and logs a single error.
    registry->AllPrefabs.clear();
    game::GuideHand* hand = MakeHand();
    EXPECT_EQ(hand->GetEffect(), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "EFFECT_DIANJI_HAND"), 1);
    // Both calls run with a null effect and must cope with it, while the hand still keeps track of
    // its visibility.
    hand->SetSorting(1, 1);
    hand->SetVisible(false);
    EXPECT_FALSE(hand->IsVisible());
}

}  // namespace
