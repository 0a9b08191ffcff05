/*
 * Drives scrolling, text fitting, twinkling and outline components through a TestApp and checks
 * what they leave on their nodes. Each test makes the app first, builds its nodes in code and adds
 * the component, then steps frames or calls the component directly. Results are read back from the
 * transform, text, image or material. The two label tests also go through LocalizationMgr and
 * reset the singletons at their end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameRandom.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ResRef.h"
#include "game/core/ScrollingRect.h"
#include "game/core/TextFitRect.h"
#include "game/core/TwinkleImage.h"
#include "game/core/UIOutlineEffect.h"
#include "tests/testkit/TestApp.h"

namespace {

// The node is created with a RectTransform as its transform, which is why RectTransform::Of can
// find one on it.
engine::RectTransform* MakeRect(const char* name, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
    auto* rect = engine::RectTransform::Of(go->transform());
    rect->SetSizeDelta(size);
    return rect;
}

// Every float range answers its upper end.
struct UpperEnd : game::RandomSource {
    // Integer draws answer the lower end instead, so both kinds of draw are fixed and a test can
    // compute exact values.
    int Range(int minInclusive, int) override { return minInclusive; }
    float Range(float, float maxInclusive) override { return maxInclusive; }
};

TEST(SceneBehavioursUiTest, ScrollingRectWrapsRoundItsSpan) {
    testkit::TestApp app(0.1f);
    engine::RectTransform* band = MakeRect("band", {4, 10});
    // The scale makes the band 4 * 1.5 = 6 wide on x, and the expected span of 10 is that plus the
    // Width of 4. An unscaled width would give 8.
    band->SetLocalScale({1.5f, 1, 1});
    auto* scroll = band->gameObject()->AddComponent<game::ScrollingRect>();
    scroll->Width = 4;
    scroll->Speed = 2;
    scroll->Rect = band;
    band->SetAnchoredPosition({4.9f, 7});
    // One frame moves 2 * 0.1 = 0.2, from 4.9 to 5.1. That is past half the span, 5, so a whole
    // span comes off: 5.1 - 10 = -4.9. The overshoot is kept, and y is not touched.
    app.Step();
    EXPECT_FLOAT_EQ(scroll->Span(), 10);
    EXPECT_NEAR(band->AnchoredPosition().x, -4.9f, 1e-4);
    EXPECT_FLOAT_EQ(band->AnchoredPosition().y, 7);
    app.Step(5);
    EXPECT_NEAR(band->AnchoredPosition().x, -3.9f, 1e-4);
}

TEST(SceneBehavioursUiTest, TextFitRectKeepsTheMadeWidthAndScalesTheHeight) {
    testkit::TestApp app;
    engine::RectTransform* rect = MakeRect("label", {200, 40});
    auto* text = rect->gameObject()->AddComponent<engine::Text>();
    text->SetText("a fairly long line of text for the fit");
    auto* fit = rect->gameObject()->AddComponent<game::TextFitRect>();
    EXPECT_EQ(fit->TargetSize(), (engine::Vector2{200, 40}));

    // The preferred size is measured with 1000 units of room, then the made size is put back. The
    // fit has to shrink this text, hence the check that it is wider than 200.
    rect->SetSizeDelta({1000, 40});
    const float width = text->PreferredWidth(), height = text->PreferredHeight();
    ASSERT_GT(width, 200);
    rect->SetSizeDelta({200, 40});

    game::LocalizationMgr::SetUIText(text, "a fairly long line of text for the fit");
    fit->FitToText();
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, 200);
    // The height shrinks by the same factor as the width: a text 400 wide and 20 high would end at
    // 200 by 10.
    EXPECT_FLOAT_EQ(rect->SizeDelta().y, height * 200 / width);
    game::ResetSingletonsForTests();
}

TEST(SceneBehavioursUiTest, TheLocalizationManagerRefitsALabelWithATextFitRect) {
    testkit::TestApp app;
    engine::RectTransform* rect = MakeRect("label", {200, 40});
    auto* text = rect->gameObject()->AddComponent<engine::Text>();
    rect->gameObject()->AddComponent<game::TextFitRect>();
    // No FitToText call here: SetUIText alone has to find the TextFitRect on the label and run it.
    game::LocalizationMgr::SetUIText(text, "a fairly long line of text for the fit");
    EXPECT_EQ(text->GetText(), "a fairly long line of text for the fit");
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, 200);
    EXPECT_LT(rect->SizeDelta().y, 40) << "refitted to the longer text";
    game::ResetSingletonsForTests();
}

TEST(SceneBehavioursUiTest, TwinkleImageFadesInAndOutThenHidesItsNode) {
    // Declared before the app, so it is destroyed after it and the fixed draws stay in place for
    // the app's whole life.
    game::ScopedRandomSource upper(std::make_shared<UpperEnd>());
    testkit::TestApp app(0.05f);
    engine::GameObject* go = engine::GameObject::Create("sparkle");
    auto* image = go->AddComponent<engine::Image>();
    auto* twinkle = go->AddComponent<game::TwinkleImage>();
    twinkle->mImage = image;
    // The drawn speed is 2, so a frame of 0.05 s changes the level by 0.1 and five frames give
    // 0.5. Alpha and scale both follow the level.
    app.Step(5);
    EXPECT_FLOAT_EQ(twinkle->Speed(), 2);
    EXPECT_NEAR(twinkle->Level(), 0.5f, 1e-4);
    EXPECT_NEAR(image->GetColor().a, 0.5f, 1e-4);
    EXPECT_NEAR(go->transform()->LocalScale().x, 0.5f, 1e-4);
    app.Step(10);
    EXPECT_TRUE(go->ActiveSelf());
    // The level peaks near the tenth frame and is back near 0.5 at the fifteenth. The tolerance
    // leaves room for one frame's change, 0.1, at the turn.
    EXPECT_NEAR(twinkle->Level(), 0.5f, 0.11f) << "on its way back down";
    app.Step(15);
    EXPECT_FALSE(go->ActiveSelf()) << "hidden once faded out, about 1 s after the start";
    EXPECT_EQ(twinkle->Level(), 0);

    go->SetActive(true);
    app.Step();
    EXPECT_NEAR(twinkle->Level(), 0.1f, 1e-4) << "shown again, it rises from 0";
}

TEST(SceneBehavioursUiTest, UIOutlineEffectFitsItsOwnCopyOfTheGoldMaterial) {
    testkit::TestApp app;
    auto* registry = engine::GameObject::Create("ResRef")->AddComponent<game::ResRef>();
    // The shared material has to be in the registry before the effect sets a text, as the effect's
    // own material is made from it.
    registry->GoldNameMat = std::make_shared<engine::Material>();
    engine::RectTransform* rect = MakeRect("name", {200, 40});
    auto* text = rect->gameObject()->AddComponent<engine::Text>();
    auto* outline = rect->gameObject()->AddComponent<game::UIOutlineEffect>();

    outline->SetText("Ann");
    EXPECT_EQ(text->GetText(), "Ann");
    EXPECT_EQ(rect->Pivot(), (engine::Vector2{0, 0.5f}));
    engine::Material* material = outline->GetMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_NE(material, registry->GoldNameMat.get());
    // With the pivot at the left edge and mid-height, a 200 by 40 rectangle runs from 0 to 200 on
    // x and from -20 to 20 on y, which is the order of the four values.
    EXPECT_EQ(material->GetVector("_Border"), (engine::Vector4{0, 200, -20, 20}));
    EXPECT_FLOAT_EQ(material->GetFloat("_Range"), text->PreferredWidth() / 200);
    EXPECT_FLOAT_EQ(material->GetFloat("_ExtraRange"), 0.24f);
    // The shared material must stay without the property, or one label's borders would show up on
    // others that use it.
    EXPECT_FALSE(registry->GoldNameMat->HasProperty("_Border"));

    outline->SetText(std::string(200, 'W'));
    // Read through the pointer taken before the second SetText, so the effect must update its copy
    // in place and not make a new one for each text.
    EXPECT_FLOAT_EQ(material->GetFloat("_Range"), 1) << "at most the whole width";
}

}  // namespace
