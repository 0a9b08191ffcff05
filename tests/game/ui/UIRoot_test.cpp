/*
 * Drives a UIRoot built from its template through the input blocker, the background fades, the
 * screen capture, the loading panel, the notices, pause reports and the loading cover. The fixture
 * builds the root in its constructor, after the base fixture has put the template source and the
 * fake services in place. A test then calls the root directly, steps the app so that coroutines
 * and the screen-size watch can run, and reads the result back from the root's own widgets. Time
 * moves just through those steps, so the fade checks depend on the seconds passed to them.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/data/LocalStore.h"
#include "game/services/SDKInterface.h"
#include "tests/game/ui/UiTestWindows.h"

using game::UIBgMode;
using game::UIRoot;

namespace {

// Keeps the tracked events in call order. The filler runs inside TrackTA, so Props holds the
// values as they were at the time of the call.
class FakeSdk : public game::SDKInterface {
public:
    struct Event {
        std::string Name;
        game::TaProperties Props;
    };
    std::vector<Event> Events;
    void TrackTA(std::string_view name, const game::TaFiller& fill) override {
        Event e{std::string(name), {}};
        // An event sent without a filler is still recorded, with no properties.
        if (fill) fill(e.Props);
        Events.push_back(std::move(e));
    }
    std::string Prop(const Event& e, const std::string& key) const {
        for (const auto& [k, v] : e.Props)
            if (k == key) return game::ToText(v);
        // A marker rather than an empty text, so that an absent key can't pass for a property with
        // an empty value.
        return "<missing>";
    }
};

class UIRootTest : public uitest::UiSystemTest {
protected:
    UIRootTest() { root = MakeRoot(); }
    // This body runs before the base destructor, so the fake SDK is gone before the singletons are
    // reset.
    ~UIRootTest() override { game::SDKInterface::Install(nullptr); }

    bool BlockerShown() const { return root->UIBlock->ActiveSelf(); }
    float BgAlpha() const { return root->ui_bg->GetColor().a; }

    UIRoot* root = nullptr;
};

TEST_F(UIRootTest, TheTemplateWiresEveryPart) {
    // An ASSERT, because the lines below dereference root and must not run on null.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(UIRoot::GetInstance(), root);
    EXPECT_TRUE(root->RootTransform && root->MiddleCanvas && root->BackCanvas && root->UICanvas);
    EXPECT_TRUE(root->UIBlock && root->Loading && root->LoadingRect && root->LoadingPro && root->LoadingTxt);
    EXPECT_TRUE(root->GameLoadingCg && root->NoticeRoot && root->ui_bg && root->BgCanvas);
    EXPECT_TRUE(root->ui_syncing && root->sync_txt && root->SafeArea && root->TopSafeArea && root->BottomSafeArea);
    EXPECT_FALSE(BlockerShown());
    EXPECT_FLOAT_EQ(BgAlpha(), 0);
    // 1080 x 1920 pixels at the design width of 720 units.
    EXPECT_EQ(root->GetRootSize(), engine::Vector2(720, 1280));
}

TEST_F(UIRootTest, TheBlockerStaysUntilTheLastBlockIsReleased) {
    // Blocks are counted: three blocks less two releases leave 1, so the blocker still shows.
    for (int i = 0; i < 3; ++i) root->BlockInput();
    root->UnblockInput();
    root->UnblockInput();
    EXPECT_TRUE(BlockerShown());
    EXPECT_EQ(root->GetBlockCount(), 1);
    root->UnblockInput();
    EXPECT_FALSE(BlockerShown());
    // One release too many. The count has to stay at 0: at -1 the next BlockInput would only bring
    // it back to 0 and leave the blocker hidden.
    root->UnblockInput();
    EXPECT_EQ(root->GetBlockCount(), 0);
    root->BlockInput();
    EXPECT_TRUE(BlockerShown()) << "an extra unblock must not eat a later block";
}

TEST_F(UIRootTest, TheBackgroundFadesInAndOutWithItsTimings) {
    root->ShowBg(UIBgMode::Normal, false);
    // The two steps fall on either side of the end of the fade: at 0.2 s the alpha is still on its
    // way, at 0.4 s it has arrived.
    app.StepSeconds(0.2);
    EXPECT_GT(BgAlpha(), 0.1f);
    EXPECT_LT(BgAlpha(), UIRoot::ShowBgAlpha);
    app.StepSeconds(0.2);
    EXPECT_EQ(root->ui_bg->GetColor(), engine::Color(0, 0, 0, 0.8203125f));

    root->HideBg(false);
    app.StepSeconds(0.05);
    EXPECT_GT(BgAlpha(), 0.1f) << "the fade out takes 0.1 s";
    // 0.05 s and 0.07 s make 0.12 s, just past the 0.1 s fade.
    app.StepSeconds(0.07);
    EXPECT_EQ(root->ui_bg->GetColor(), UIRoot::ClearColor);

    // The single ShowBg was already matched by the HideBg above, so this call is surplus.
    root->HideBg(true);
    EXPECT_EQ(root->GetBgRequestCount(), 0) << "never below 0";
    root->ShowBg(UIBgMode::Normal, true);
    EXPECT_EQ(root->ui_bg->GetColor(), UIRoot::NormalColor);
}

TEST_F(UIRootTest, ACapturedBackgroundLastsUntilTheScreenChanges) {
    engine::GameObject* cameraObject = engine::GameObject::Create("ui_camera");
    // The camera is set before ShowBg, since the capture is checked right after that call, with no
    // frame between.
    root->UICamera = cameraObject->AddComponent<engine::Camera>();
    root->ShowBg(UIBgMode::Texture, true);
    EXPECT_EQ(root->ui_bg->GetColor(), UIRoot::TextureTint);
    auto first = root->CapturedBgTexture();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width(), 1080);
    EXPECT_EQ(first->DepthBits(), 0);
    EXPECT_EQ(first->Format(), engine::PixelFormat::RGB565);
    root->RefreshBg(true);
    EXPECT_EQ(root->CapturedBgTexture(), first) << "one capture per screen size";

    engine::Screen::SetSize(1200, 2400);
    app.Step(2);
    EXPECT_FALSE(root->CapturedBgTexture());
    root->RefreshBg(true);
    ASSERT_TRUE(root->CapturedBgTexture());
    EXPECT_EQ(root->CapturedBgTexture()->Width(), 1200);
}

TEST_F(UIRootTest, TheLoadingPanelCoversTheRoot) {
    // The root is 720 units wide, so 2400 pixels become 1600 units and the scale is 1600 / 1440,
    // about 1.11. For 1920 pixels, 1280 / 1440 would be about 0.89, but the expected scale is 1:
    // the panel grows and doesn't shrink.
    struct Case {
        int width, height;
        float scale;
    };
    // 1080 x 2400 pixels: a root of 720 x 1600; 1080 x 1920: 720 x 1280.
    for (const Case& c : {Case{1080, 2400, 1600.0f / 1440.0f}, Case{1080, 1920, 1.0f}}) {
        SCOPED_TRACE(c.height);
        engine::Screen::SetSize(c.width, c.height);
        app.Step(2);
        EXPECT_FLOAT_EQ(root->LoadingRect->LocalScale().x, c.scale);
        EXPECT_FLOAT_EQ(root->LoadingRect->LocalScale().y, c.scale);
    }
    // The screen starts at 1080 x 1920, so running the tall case first makes both cases real size
    // changes.
    EXPECT_GE(services->Relayouts, 2);
}

TEST_F(UIRootTest, NoticesUseOneRecordEachAndAreReused) {
    root->ShowNotice("", false);
    EXPECT_EQ(root->NoticePoolSize(), 0);
    root->ShowNotice("first", false);
    root->ShowNotice("second", false);
    EXPECT_EQ(root->NoticePoolSize(), 2);
    // Long enough for both notices to end, so the third takes over a finished record instead of
    // adding one.
    app.StepSeconds(2.4);
    root->ShowNotice("third", false);
    EXPECT_EQ(root->NoticePoolSize(), 2);
    engine::GameObject* first = root->NoticeRoot->gameObject()->ChildObjects()[0].get();
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(engine::FindComponent<engine::RichText>(first, "notice_tmpu")->GetText(), "third");
    EXPECT_FALSE(root->NoticeRoot->gameObject()->ChildObjects()[1]->ActiveSelf());
}

TEST_F(UIRootTest, PausesAfterTheFirstAreReported) {
    auto fake = std::make_unique<FakeSdk>();
    // Taken before the move, which empties fake. It stays valid until the fixture's destructor
    // uninstalls the SDK.
    FakeSdk* sdk = fake.get();
    game::SDKInterface::Install(std::move(fake));
    services->State = "Game";

    root->OnApplicationPause(true);
    // The first pause sends nothing; the second pause and the resume send one event apiece, which
    // makes the 2 below.
    EXPECT_TRUE(sdk->Events.empty());
    root->OnApplicationPause(true);
    root->OnApplicationPause(false);
    ASSERT_EQ(sdk->Events.size(), 2u);
    EXPECT_EQ(sdk->Events[0].Name, "app_exit");
    EXPECT_EQ(sdk->Prop(sdk->Events[0], "exit_mode"), "pause");
    EXPECT_EQ(sdk->Prop(sdk->Events[0], "exit_scene_or_dlg"), "Game");
    EXPECT_EQ(sdk->Prop(sdk->Events[0], "level_id"), "0");
    EXPECT_EQ(sdk->Events[1].Name, "launch_custom");
    EXPECT_EQ(sdk->Prop(sdk->Events[1], "launch_mode"), "hot");
}

TEST_F(UIRootTest, TheStateSwitchCoverFadesIn) {
    root->StartCoroutine(root->FadeGameLoading(true));
    // Checked before a frame has run: starting the fade must not jump to full cover.
    EXPECT_FLOAT_EQ(root->GameLoadingCg->Alpha(), 0);
    app.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(root->GameLoadingCg->Alpha(), 1);
}

}  // namespace
