/*
 * Works toggles, a slider, an input field and an image as a user or a script would, and checks
 * their values, the events they raise and the rects they end up with. Pointer and key input goes
 * through the fixture's simulator, which steps the app, and listeners collect events in local
 * vectors so that their order can be compared. The content rules of the input field are tested
 * through SetText alone, without a canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class WidgetsTest : public uitest::UiTest {};

TEST_F(WidgetsTest, TogglesInAGroup) {
    auto* group = Node("tabs", Root(), {0, 0}, {600, 100})->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i) {
        Image* img = ImageNode("t" + std::to_string(i), group->transform(), {200.0f * i, 0}, {200, 100});
        Toggle* t = img->gameObject()->AddComponent<Toggle>();
        t->SetGroup(group);
        // The index is taken by value, as each listener must keep its own number after the loop.
        t->OnValueChanged().AddListener([&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    sim.ClickAt({100, 50});
    sim.ClickAt({500, 50});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    sim.ClickAt({500, 50});  // the last one on stays on
    EXPECT_TRUE(toggles[2]->IsOn());
    // The old toggle reports off before the new one reports on, and the third click adds nothing.
    // The last click comes after this list is compared, so its event is not in it.
    const std::vector<std::string> expected = {"0+", "0-", "2+"};
    EXPECT_EQ(events, expected);
    group->SetAllowSwitchOff(true);
    sim.ClickAt({500, 50});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetsTest, SliderFollowsThePointer) {
    RectTransform* track = Node("slider", Root(), {100, 100}, {400, 40});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    // The slider's own node has no graphic; this image gives the pointer something to hit, and the
    // press reaches the slider on its parent.
    ImageNode("bg", track, {0, 0}, {400, 40});
    RectTransform* fill = Node("fill", track, {}, {});
    fill->SetSizeDelta({0, 0});
    slider->SetFillRect(fill);
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });
    sim.Drag({200, 120}, {420, 120}, 2);  // 25 % then 80 %: no drag threshold for sliders
    EXPECT_FLOAT_EQ(slider->Value(), 8);
    // Value 8 of 10 fills 80 % of the 400 px track, which is 320. The fill was made without a
    // size, so its width and height both come from the slider.
    EXPECT_EQ(fill->ScreenRect(), Rect(100, 100, 320, 40));
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.front(), 2);  // the press at 25 %: 2.5 rounds half to even
}

TEST(InputFieldRulesTest, ContentTypesAndCodePointLimits) {
    testkit::TestApp app;
    GameObject* go = GameObject::CreateWith<RectTransform>("field");
    auto* field = go->AddComponent<InputField>();
    using C = InputField::ContentType;
    struct Case {
        C type;
        int limit;
        const char* typed;
        const char* kept;
    };
    // A limit of 0 means none. The limit counts code points left after the filter: the Pin row
    // drops a and b, then keeps four of 12345. Unwanted characters are dropped one by one and the
    // rest stays, so a second dot or @ vanishes and a minus is kept only at the front.
    const Case cases[] = {
        {C::Standard, 5, "héllo wörld", "héllo"},
        {C::Standard, 3, "日本語テキスト", "日本語"},
        {C::Standard, 0, "line\nbreak\ttab", "linebreaktab"},
        {C::IntegerNumber, 0, "-12a3-", "-123"},
        {C::DecimalNumber, 0, "1.2.3", "1.23"},
        {C::Pin, 4, "12ab345", "1234"},
        {C::Alphanumeric, 0, "a_b-1", "ab1"},
        {C::EmailAddress, 0, "me@x@y.com", "me@xy.com"},
        {C::Name, 0, " jo  an", "jo an"},
    };
    for (const Case& c : cases) {
        // Type and limit go in before the text, because SetText filters by the rules in force at
        // that moment; one field serves all rows.
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        field->SetText(c.typed);
        EXPECT_EQ(field->GetText(), c.kept) << c.typed;
    }
}

TEST_F(WidgetsTest, InputFieldTypingAndEndEdit) {
    Image* box = ImageNode("field", Root(), {0, 0}, {400, 80});
    auto* field = box->gameObject()->AddComponent<InputField>();
    auto* label = Node("label", box->transform(), {0, 0}, {400, 80})->gameObject()->AddComponent<RichText>();
    // Keeps the label, which covers the whole box, from taking the clicks meant for the field.
    label->SetRaycastTarget(false);
    field->SetTextComponent(label);
    field->SetCharacterLimit(6);
    std::vector<std::string> changed, ended;
    field->OnValueChanged().AddListener([&](const std::string& s) { changed.push_back(s); });
    field->OnEndEdit().AddListener([&](const std::string& s) { ended.push_back(s); });

    sim.TypeText("ignored");  // not focused yet
    EXPECT_EQ(field->GetText(), "");
    sim.ClickAt({100, 40});
    EXPECT_TRUE(field->IsFocused());
    sim.TypeText("<b>ü");
    EXPECT_EQ(field->GetText(), "<b>ü");
    EXPECT_EQ(label->DisplayedText(), "<b>ü") << "typed text is never markup";
    sim.TypeText("xyz!");
    // Four code points are already in, so the limit of 6 admits only x and y.
    EXPECT_EQ(field->GetText(), "<b>üxy");
    sim.TapKey(Key::Backspace);
    EXPECT_EQ(field->GetText(), "<b>üx");
    sim.TapKey(Key::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"<b>üx"});
    EXPECT_EQ(changed.back(), "<b>üx");

    // Clicking elsewhere ends the edit too.
    sim.ClickAt({100, 40});
    field->SetContentType(InputField::ContentType::Password);
    // Five characters are left, one star each, and the label changes at once, while the field is
    // still focused.
    EXPECT_EQ(label->DisplayedText(), "*****");
    sim.ClickAt({800, 800});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended.size(), 2u);
}

}  // namespace

namespace {

TEST_F(WidgetsTest, ImageNativeSizeFromTheSpriteCatalogue) {
    ui->Sprites().Register("btn_green", {{240, 96}, {20, 20, 20, 20}});
    Image* img = ImageNode("img", Root(), {0, 0}, {10, 10});
    img->SetSprite("btn_green");
    img->SetType(ImageType::Sliced);
    EXPECT_TRUE(img->HasBorder());
    img->SetNativeSize();
    EXPECT_EQ(RectTransform::Of(img->transform())->Size(), Vector2(240, 96));
    EXPECT_FLOAT_EQ(img->PreferredWidth(), 240);

    LogCapture logs;
    img->SetSprite("no_such_sprite");
    img->SetNativeSize();
    // An unregistered sprite gives no native size, so the rect keeps the 240x96 from before and
    // the log names the sprite.
    EXPECT_EQ(RectTransform::Of(img->transform())->Size(), Vector2(240, 96));
    EXPECT_TRUE(logs.Contains("no_such_sprite"));

    img->SetType(ImageType::Filled);
    img->SetFillMethod(FillMethod::Horizontal);
    img->SetFillAmount(1.7f);
    // Fill amounts are held to 0..1: 1.7 becomes 1 and, below, -0.2 becomes 0.
    EXPECT_FLOAT_EQ(img->FillAmount(), 1);
    img->SetFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(img->FillAmount(), 0);
}

}  // namespace
