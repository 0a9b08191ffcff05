// The settings window (from the home tab's settings button) and the settings tab (from the tab
// bar) share their content: each case runs on both screens, reached and driven by taps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/core/GameUtil.h"
#include "game/core/ResRef.h"
#include "game/core/SoundMgr.h"
#include "game/data/GameConst.h"
#include "game/data/LocalStore.h"
#include "game/meta/GoldPortraitPrivilege.h"
#include "game/ui/ScreenMetrics.h"
#include "game/views/home/MainSettingPage.h"
#include "game/views/home/SelectPortraitWindowView.h"
#include "game/views/home/SettingWindowView.h"
#include "tests/game/homeviews/HomePageFixture.h"
#include "tests/game/homeviews/SwitchedPrivilege.h"

namespace homeviews {
namespace {

using game::LocalStore;
using game::PrefKey;
using game::UIId;

enum class Screen { Window, Page };
// The window comes first and the page second within one test body, so whatever the first round
// stores is still there for the second. This is why most of the loops write the values they depend
// on again before they call Reach.
constexpr Screen BothScreens[] = {Screen::Window, Screen::Page};
const char* NameOf(Screen s) { return s == Screen::Window ? "window" : "page"; }

class SettingsTest : public HomePageTest {
protected:
    // The handler set here captures this fixture and is held by GameUtil rather than by the
    // fixture, so the destructor has to replace it. It records an entry for a feedback even when
    // vibration is off, which lets a test count feedbacks by size and read from the values which
    // of them vibrated.
    SettingsTest() {
        // What the platform's vibration does: it vibrates only while vibration is on.
        game::GameUtil::SetShakeHandler(
            [this] { vibrations.push_back(LocalStore::GetInt(PrefKey::DisableShake) == 0); });
        sdk->VersionName = "2.4.1";
        // Coming home again runs the home tab's queue again, whose sign-in would show.
        LocalStore::SetBool(PrefKey::HasSigned, true);
        // The portraits' pictures are sprites of the registry.
        registry = engine::GameObject::Create("ResRef")->AddComponent<game::ResRef>();
        // Sprites are registered under their enum names, so the name an Image reports can be
        // compared directly with the text of an enum value, such as UI_ICON_HEAD_4.
        for (int i = 0; i < game::SpriteNameCount; ++i) {
            const std::string name = game::EnumName(static_cast<game::SpriteName>(i));
            registry->AllSprites.push_back(game::SpriteInfo{{name}, name});
        }
    }
    // Both of these outlive a test unless they are taken off. The shake handler would go on
    // pointing at this fixture, and the privilege installed by the gold case was given the address
    // of a local variable of that test body.
    ~SettingsTest() override {
        game::GameUtil::SetShakeHandler({});
        game::GoldPortraitPrivilege::Install(nullptr);
    }

    game::SettingWindowView* Window() { return Windows().GetView<game::SettingWindowView>(UIId::Setting); }
    // The cast gives null if the tab's page is of another type. Reach and Content use the result
    // without a check, so a test that wants a readable failure asserts on Page() first, as the
    // layout case does.
    game::MainSettingPage* Page() { return dynamic_cast<game::MainSettingPage*>(main->GetPage(game::MainView::SettingTab)); }

    // Brings the screen up as a player does and answers its root.
    engine::Transform* Reach(Screen screen) {
        CloseAll();
        if (screen == Screen::Window) {
            // The settings button belongs to the home tab, so a different current tab is left
            // through the tab bar first. This lets Reach go to the window no matter which screen
            // was up before.
            if (main->CurrentTab() != game::MainView::HomeTab) {
                Input().ClickAt(CentreOf(main->GetTabNodeRect(game::MainView::HomeTab)));
                EXPECT_TRUE(SettleSwitch());
            }
            Tap(home->GetSettingBtn());
            // Opening takes a number of frames, so the app is stepped until the window's
            // controller is no longer busy. The bound of 3 * 64 = 192 frames keeps an opening that
            // never finishes from hanging the run; the expectation below then reports it.
            for (int i = 0; i < 3 * 64 && Windows().GetCtrl(UIId::Setting)->IsBusy; ++i) app.Step();
            EXPECT_TRUE(Open(UIId::Setting));
            // A window that did not open gives a null root. Node, Shown and Label accept that and
            // answer null, false and the no-label text, so the test fails on its expectations
            // instead of crashing there.
            return Window() ? Window()->transform() : nullptr;
        }
        // Coming home opens the main window again, which refreshes its pages.
        Windows().CloseImmediately(UIId::Main);
        // The refresh is what brings stored values onto the page, so a test has to write to
        // LocalStore before calling Reach. A value stored afterwards needs its event dispatched to
        // show.
        EXPECT_TRUE(Windows().OpenImmediately(UIId::Main, {}));
        SettleHomeQueue();
        Input().ClickAt(CentreOf(main->GetTabNodeRect(game::MainView::SettingTab)));
        EXPECT_TRUE(SettleSwitch());
        EXPECT_EQ(main->CurrentTab(), game::MainView::SettingTab);
        return Page()->transform();
    }
    // Valid once the screen has been reached: the window's view is used here without a null check,
    // unlike in Reach.
    game::SettingContent& Content(Screen screen) {
        return screen == Screen::Window ? Window()->Content() : Page()->Content();
    }

    // Null stands for both a missing root and a path that is not found, and the helpers below
    // build on that.
    engine::GameObject* Node(engine::Transform* root, const std::string& path) {
        engine::Transform* node = root ? root->Find(path) : nullptr;
        return node ? node->gameObject() : nullptr;
    }
    // Visibility includes the parents, so a node that is active under a hidden parent is not
    // shown. A path that does not exist also answers false, so a negative check means something
    // only if the path is right.
    bool Shown(engine::Transform* root, const std::string& path) {
        engine::GameObject* node = Node(root, path);
        return node && node->ActiveInHierarchy();
    }
    // The marker text keeps a missing node or component apart from a label that exists and is
    // blank. The text is read whether or not the label is visible, which lets tests check the
    // hidden one of the two name labels.
    std::string Label(engine::Transform* root, const std::string& path) {
        engine::GameObject* node = Node(root, path);
        auto* label = node ? node->GetComponent<engine::Text>() : nullptr;
        return label ? label->GetText() : "<no label>";
    }
    // The tap goes through the input at the centre of the node's rectangle, so whatever lies on
    // top there receives it, and an inactive node can be aimed at too. A failed assertion returns
    // from this helper only; the test body carries on. The three frames give the click time to
    // take effect.
    void TapPath(engine::Transform* root, const std::string& path) {
        engine::GameObject* node = Node(root, path);
        ASSERT_NE(node, nullptr) << path;
        Input().ClickAt(CentreOf(engine::RectTransform::Of(node->transform())));
        app.Step(3);
    }
    std::string PortraitPicture(Screen screen) {
        engine::Transform* picture = Content(screen).GetPortrait()->transform()->Find("mask_go/portrait_img");
        return picture->gameObject()->GetComponent<engine::Image>()->SpriteName();
    }
    // The two borders are expected to be exact opposites, so each call also checks that neither
    // both nor none of them is active.
    bool PortraitGold(Screen screen) {
        engine::Transform* portrait = Content(screen).GetPortrait()->transform();
        const bool gold = portrait->Find("gold_border_go")->gameObject()->ActiveSelf();
        EXPECT_NE(gold, portrait->Find("border_go")->gameObject()->ActiveSelf()) << "one border at a time";
        return gold;
    }
    // The texts of the floating notices showing now.
    std::vector<std::string> Notices() {
        // Children of the notice root that are inactive are passed over, so a comparison with the
        // whole list also proves that no further notice is showing.
        std::vector<std::string> shown;
        for (engine::Transform* notice : Root()->NoticeRoot.Get()->Children())
            if (notice->gameObject()->ActiveInHierarchy())
                shown.push_back(notice->gameObject()->GetComponentInChildren<engine::RichText>()->GetText());
        return shown;
    }

    std::vector<bool> vibrations;  // one per click feedback: whether it vibrated
    game::ResRef* registry = nullptr;
};

TEST_F(SettingsTest, BothTemplatesHoldEveryBoundPath) {
    using Paths = std::vector<std::string>;
    // Only the window is reached. The page is taken from the main window while the home tab is
    // current, so its bindings are checked without visiting its tab.
    Reach(Screen::Window);
    EXPECT_EQ(Window()->MissingBindings(), Paths{});
    EXPECT_EQ(Window()->Content().MissingBindings(), Paths{});
    EXPECT_EQ(Page()->MissingBindings(), Paths{});
    EXPECT_EQ(Page()->Content().MissingBindings(), Paths{});
}

TEST_F(SettingsTest, BothScreensShowTheStoredPlayerAndTheVersionAndKeepTheAccountButtonHidden) {
    LocalStore::SetString(PrefKey::Name, "Lin");
    LocalStore::SetInt(PrefKey::PortraitId, 3);
    for (Screen screen : BothScreens) {
        SCOPED_TRACE(NameOf(screen));
        engine::Transform* root = Reach(screen);
        EXPECT_EQ(Label(root, "player_info_rect/name_info_go/player_name_txt"), "Lin");
        // Both name labels carry the stored name at any time; the privilege decides which of them
        // is visible. The gold label is therefore checked for its text here and for being hidden
        // below.
        EXPECT_EQ(Label(root, "player_info_rect/name_info_go/player_gold_name_txt"), "Lin");
        EXPECT_TRUE(Shown(root, "player_info_rect/name_info_go/player_name_txt"));
        EXPECT_FALSE(Shown(root, "player_info_rect/name_info_go/player_gold_name_txt"));
        // Portrait ids count from 0 and the picture names from 1, so the stored id 3 shows picture
        // 4.
        EXPECT_EQ(PortraitPicture(screen), "UI_ICON_HEAD_4");
        EXPECT_FALSE(PortraitGold(screen));
        auto* version = Node(root, "version_tmpu")->GetComponent<engine::RichText>();
        EXPECT_EQ(version->GetText(), "2.4.1");
        EXPECT_TRUE(Shown(root, "btns/btn_layout/rate_btn"));
        EXPECT_FALSE(Shown(root, "btns/restore_tmpu"));
        EXPECT_FALSE(Shown(root, "btns/fb_btn"));
        // The event is sent while the screen is open, so a handler that brought the button back on
        // a state change would be caught by the check after it.
        game::ZEventSystem::Dispatch(game::ZEventType::OnFbStateChange, {});
        EXPECT_FALSE(Shown(root, "btns/fb_btn"));
    }
}

TEST_F(SettingsTest, AnEmptyStoredNameGivesEmptyLabels) {
    // The case stores no name itself, so what the labels show comes from the store as the fixture
    // leaves it.
    for (Screen screen : BothScreens) {
        SCOPED_TRACE(NameOf(screen));
        engine::Transform* root = Reach(screen);
        EXPECT_EQ(Label(root, "player_info_rect/name_info_go/player_name_txt"), "");
        EXPECT_EQ(Label(root, "player_info_rect/name_info_go/player_gold_name_txt"), "");
    }
}

TEST_F(SettingsTest, TheCloseButtonClosesTheWindow) {
    engine::Transform* root = Reach(Screen::Window);
    // Any feedback caused on the way to the window is dropped, so the count of one below belongs
    // to the close button alone.
    vibrations.clear();
    TapPath(root, "top_rect/close_btn");
    for (int i = 0; i < 2 * 64 && Open(UIId::Setting); ++i) app.Step();
    EXPECT_FALSE(Open(UIId::Setting));
    EXPECT_EQ(vibrations.size(), 1u) << "the close plays the click feedback";
}

// One row for each switch: the button to tap, the preference it stores (0 for audible, 1 for
// muted), the two marks of which one shows at a time, and whether it governs music or effects. The
// test uses the last field to pick the sound that must change and the one that must not.
struct SoundSwitch {
    const char* button;
    PrefKey key;
    const char* onMark;
    const char* muteMark;
    bool music;
};
const SoundSwitch SoundSwitches[] = {
    {"sound_rect/sound_btn", PrefKey::MuteSound, "sound_rect/sound_btn/sound_on_go", "sound_rect/sound_btn/sound_mute_go", false},
    {"sound_rect/music_btn", PrefKey::MuteMusic, "sound_rect/music_btn/music_on_go", "sound_rect/music_btn/music_mute_go", true},
};

TEST_F(SettingsTest, EachSoundSwitchStoresItsKeyFlipsItsMarksAndMutesWhatPlaysOfItsKind) {
    // One looped music and one effect playing.
    auto& audios = registry->AllAudios;
    for (game::AudioName name : {game::AudioName::SOUND_MAIN_BG, game::AudioName::SOUND_ENTITY_DROP}) {
        // Clips are looked up by the numeric value of the name, so the list is grown until that
        // slot exists. Growing only when it is too short keeps a clip that was placed earlier.
        const auto index = static_cast<std::size_t>(name);
        if (audios.size() <= index) audios.resize(index + 1);
        audios[index] = {{game::EnumName(name)}, std::make_shared<engine::AudioClip>(game::EnumName(name), 60.0)};
    }
    game::SoundMgr& sounds = game::SoundMgr::GetInstance();
    sounds.PlayMusic(game::AudioName::SOUND_MAIN_BG);
    sounds.PlaySound(game::AudioName::SOUND_ENTITY_DROP);
    app.Step();
    game::SoundObject* music = sounds.FindPlaying(game::AudioName::SOUND_MAIN_BG);
    game::SoundObject* effect = sounds.FindPlaying(game::AudioName::SOUND_ENTITY_DROP);
    // These pointers are kept through all four rounds, two screens with two switches each, so both
    // sounds have to be still playing when the last round reads their sources.
    ASSERT_TRUE(music && effect);
    int* muteChanges = nullptr;
    auto changes = std::make_shared<int>(0);
    muteChanges = changes.get();
    // The counter's address doubles as the owner under which the handler is registered, and the
    // same address takes it off at the end. The shared pointer keeps the counter alive until then.
    // An assertion that returned from the test body in between would leave the handler pointing at
    // a freed counter.
    game::ZEventSystem::Regist(game::ZEventType::OnMuteChanged, muteChanges,
                               game::ZeventHandler(muteChanges, [muteChanges](const engine::Args&) { ++*muteChanges; }));

    for (Screen screen : BothScreens) {
        for (const SoundSwitch& s : SoundSwitches) {
            SCOPED_TRACE(std::string(NameOf(screen)) + " " + s.button);
            // The preference is reset before the screen is reached, so the switch comes up in its
            // audible state.
            LocalStore::SetInt(s.key, 0);
            engine::Transform* root = Reach(screen);
            game::SoundObject* own = s.music ? music : effect;
            game::SoundObject* other = s.music ? effect : music;
            EXPECT_TRUE(Shown(root, s.onMark));
            EXPECT_FALSE(Shown(root, s.muteMark));
            // The count is taken after Reach, so the differences of 1 and 2 below come from the
            // two taps and not from bringing the screen up.
            const int before = *muteChanges;

            TapPath(root, s.button);
            EXPECT_EQ(LocalStore::GetInt(s.key), 1);
            EXPECT_FALSE(Shown(root, s.onMark));
            EXPECT_TRUE(Shown(root, s.muteMark));
            EXPECT_TRUE(own->Source()->Mute());
            EXPECT_FALSE(other->Source()->Mute());
            EXPECT_EQ(*muteChanges, before + 1);

            // The second tap also leaves the switch audible for the following rounds, where the
            // same sound serves as the other one that must not be muted.
            TapPath(root, s.button);
            EXPECT_EQ(LocalStore::GetInt(s.key), 0);
            EXPECT_TRUE(Shown(root, s.onMark));
            EXPECT_FALSE(Shown(root, s.muteMark));
            EXPECT_FALSE(own->Source()->Mute());
            EXPECT_EQ(*muteChanges, before + 2);
        }
    }
    game::ZEventSystem::UnRegist(game::ZEventType::OnMuteChanged, muteChanges);
}

TEST_F(SettingsTest, AStoredMuteOtherThanZeroOrOneReadsAsMutedAndTheNextClickStoresZero) {
    for (Screen screen : BothScreens) {
        SCOPED_TRACE(NameOf(screen));
        // Anything but 0 counts as muted, and the click turns muted into 0. A toggle computed as 1
        // minus the stored value would give 1 - 7 = -6 here and leave the sound muted.
        LocalStore::SetInt(PrefKey::MuteSound, 7);
        engine::Transform* root = Reach(screen);
        EXPECT_TRUE(Shown(root, "sound_rect/sound_btn/sound_mute_go"));
        EXPECT_FALSE(Shown(root, "sound_rect/sound_btn/sound_on_go"));
        TapPath(root, "sound_rect/sound_btn");
        EXPECT_EQ(LocalStore::GetInt(PrefKey::MuteSound), 0);
        EXPECT_TRUE(Shown(root, "sound_rect/sound_btn/sound_on_go"));
    }
}

TEST_F(SettingsTest, TheVibrationSwitchVibratesOnTheWayOffNotOnTheWayOnAndSetsTheUserProperty) {
    for (Screen screen : BothScreens) {
        SCOPED_TRACE(NameOf(screen));
        LocalStore::SetInt(PrefKey::DisableShake, 0);
        engine::Transform* root = Reach(screen);
        ASSERT_TRUE(Shown(root, "sound_rect/shake_btn"));
        EXPECT_TRUE(Shown(root, "sound_rect/shake_btn/shake_on_go"));
        // Both records are emptied after Reach, so they hold just what the two taps below add.
        vibrations.clear();
        sdk->UserProperties.clear();

        TapPath(root, "sound_rect/shake_btn");
        EXPECT_EQ(LocalStore::GetInt(PrefKey::DisableShake), 1);
        EXPECT_FALSE(Shown(root, "sound_rect/shake_btn/shake_on_go"));
        EXPECT_TRUE(Shown(root, "sound_rect/shake_btn/shake_disable_go"));
        TapPath(root, "sound_rect/shake_btn");
        EXPECT_EQ(LocalStore::GetInt(PrefKey::DisableShake), 0);
        EXPECT_TRUE(Shown(root, "sound_rect/shake_btn/shake_on_go"));
        EXPECT_FALSE(Shown(root, "sound_rect/shake_btn/shake_disable_go"));

        // The feedback plays before the new value is stored. At the first tap DisableShake is
        // still 0, so it vibrates and then becomes 1; at the second tap it is 1, so nothing
        // vibrates and it goes back to 0.
        EXPECT_EQ(vibrations, (std::vector<bool>{true, false}));
        ASSERT_EQ(sdk->UserProperties.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            ASSERT_EQ(sdk->UserProperties[i].size(), 1u);
            EXPECT_EQ(sdk->UserProperties[i][0].first, "is_shake");
            // The property is the reverse of the stored key: DisableShake 1 is reported as false,
            // and 0 as true. The lookup gives null if the value was sent as another type, such as
            // a number, so the type is checked as well.
            const bool* value = std::get_if<bool>(&sdk->UserProperties[i][0].second.data);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(*value, i == 1) << "vibration is off after the first click, on after the second";
        }
    }
}

TEST_F(SettingsTest, TheButtonsRateContactOpenTheLanguageWindowAndTheBuildsPrivacyAddress) {
    for (Screen screen : BothScreens) {
        SCOPED_TRACE(NameOf(screen));
        engine::Transform* root = Reach(screen);
        sdk->Calls.clear();
        TapPath(root, "btns/btn_layout/rate_btn");
        TapPath(root, "btns/btn_layout/contact_btn");
        TapPath(root, "btns/btn_layout/privacy_btn");
        // The whole list is compared, so the order of the calls counts and an additional call to
        // the SDK from one of the three buttons would fail the case.
        EXPECT_EQ(sdk->Calls, (std::vector<std::string>{"store", "mail",
                                                        "url https://pages.test/privacy"}));
        EXPECT_EQ(LocalStore::GetInt(PrefKey::HasRate), 0) << "a rating from here is not the rating prompt's";
        // The language window stays open after this check; the next Reach begins by closing what
        // is open.
        TapPath(root, "btns/btn_layout/language_btn");
        EXPECT_TRUE(Open(UIId::Language));
    }
}

TEST_F(SettingsTest, TheNameOpensTheChangeNameWindowOnceAndARenameShowsAtOnce) {
    for (Screen screen : BothScreens) {
        SCOPED_TRACE(NameOf(screen));
        LocalStore::SetString(PrefKey::Name, "Lin");
        LocalStore::SetInt(PrefKey::ChangeNameCount, 0);
        engine::Transform* root = Reach(screen);
        EXPECT_TRUE(Shown(root, "player_info_rect/name_info_go/player_name_edit_btn"));
        // The edit button lies inside the name node, and a tap on either opens the window. It is
        // closed after each tap so that the second check cannot pass on the window the first tap
        // opened.
        for (const char* path : {"player_info_rect/name_info_go", "player_info_rect/name_info_go/player_name_edit_btn"}) {
            TapPath(root, path);
            EXPECT_TRUE(Open(UIId::ChangeName)) << path;
            Windows().CloseImmediately(UIId::ChangeName);
        }

        // What the change-name window does on a rename.
        LocalStore::SetString(PrefKey::Name, "Mei");
        LocalStore::SetInt(PrefKey::ChangeNameCount, 1);
        // The event carries no arguments, so the new name and count must be in the store before it
        // is sent; the handlers have nothing else to read them from.
        game::ZEventSystem::Dispatch(game::ZEventType::OnNameChange, {});
        EXPECT_EQ(Label(root, "player_info_rect/name_info_go/player_name_txt"), "Mei");
        EXPECT_EQ(Label(root, "player_info_rect/name_info_go/player_gold_name_txt"), "Mei");
        EXPECT_FALSE(Shown(root, "player_info_rect/name_info_go/player_name_edit_btn"));
        // With the one change used up, the name can still be tapped, but it answers with a notice
        // instead of the window.
        TapPath(root, "player_info_rect/name_info_go");
        EXPECT_FALSE(Open(UIId::ChangeName));
        EXPECT_EQ(Notices(), (std::vector<std::string>{"Only one change"}));
        app.StepSeconds(3);  // the notice fades before the next screen
    }
}

TEST_F(SettingsTest, APortraitConfirmedInThePickerOpenedHereShowsAtOnce) {
    for (Screen screen : BothScreens) {
        SCOPED_TRACE(NameOf(screen));
        LocalStore::SetInt(PrefKey::PortraitId, 0);
        engine::Transform* root = Reach(screen);
        Input().ClickAt(CentreOf(engine::RectTransform::Of(Content(screen).GetPortrait()->transform())));
        for (int i = 0; i < 3 * 64 && Windows().GetCtrl(UIId::SelectPortrait)->IsBusy; ++i) app.Step();
        ASSERT_TRUE(Open(UIId::SelectPortrait));
        auto* picker = Windows().GetView<game::SelectPortraitWindowView>(UIId::SelectPortrait);
        // The tap on grid node 5 picks portrait id 5, and the confirm button makes it the stored
        // one. The settings screen is not reached again in between, so the new picture has to
        // arrive while it is already up.
        Tap(picker->GetGridNode(5));
        app.Step(3);
        Tap(picker->GetConfirmBtn());
        app.Step(3);
        EXPECT_EQ(LocalStore::GetInt(PrefKey::PortraitId), 5);
        EXPECT_EQ(PortraitPicture(screen), "UI_ICON_HEAD_6");
        EXPECT_NE(root, nullptr);
    }
}

TEST_F(SettingsTest, AGoldPrivilegeThatStartsOrEndsWhileOpenSwitchesTheNameAndTheBorder) {
    bool gold = false;
    // The privilege is given the address of the local flag, so the test switches it by assigning
    // to the flag. One installation serves both screens.
    game::GoldPortraitPrivilege::Install(std::make_unique<SwitchedPrivilege>(&gold));
    for (Screen screen : BothScreens) {
        SCOPED_TRACE(NameOf(screen));
        gold = false;
        engine::Transform* root = Reach(screen);
        for (bool on : {true, false}) {
            // The flag changes before the event goes out, because the handlers ask the privilege
            // for its state when they hear the event.
            gold = on;
            game::ZEventSystem::Dispatch(game::ZEventType::OnGoldPortraitChange, {});
            EXPECT_EQ(Shown(root, "player_info_rect/name_info_go/player_gold_name_txt"), on);
            EXPECT_EQ(Shown(root, "player_info_rect/name_info_go/player_name_txt"), !on);
            EXPECT_EQ(PortraitGold(screen), on);
        }
    }
}

TEST_F(SettingsTest, ThePageFillsItsSizeLessTheBannerAndItsBackgroundTheWholeSize) {
    game::MainSettingPage* page = Page();
    ASSERT_NE(page, nullptr);
    game::ScreenMetrics::BannerHeightPx = 150;
    for (bool banner : {false, true}) {
        SCOPED_TRACE(banner ? "banner" : "no banner");
        sdk->Banner = banner;
        // The banner is configured in pixels while the layout is in the page's own units, so the
        // expected sizes use the converted height and not 150.
        const float b = game::MainWindowView::BannerHeight();
        EXPECT_EQ(b > 0, banner);
        // Both expected heights follow from the first size: 1300 less the banner for the page, and
        // the full 1300 for its background, which therefore also reaches behind the banner.
        page->SetLayout({700, 1300}, {700, 1000});
        const engine::Vector2 root = engine::RectTransform::Of(page->transform())->Size();
        EXPECT_FLOAT_EQ(root.x, 700);
        EXPECT_FLOAT_EQ(root.y, 1300 - b);
        const engine::Vector2 bg = page->Content().GetSettingBgRect()->Size();
        EXPECT_FLOAT_EQ(bg.x, 700);
        EXPECT_FLOAT_EQ(bg.y, 1300);
    }
    sdk->Banner = false;
}

TEST_F(SettingsTest, TheWindowsBottomEdgeSitsTheBannerHeightAboveItsStoredOffset) {
    game::ScreenMetrics::BannerHeightPx = 150;
    Reach(Screen::Window);
    auto* rect = engine::RectTransform::Of(Window()->transform());
    // The banner goes on first and then off, so the second round proves that the edge returns to
    // its stored offset and that banner heights do not add up over repeated refreshes.
    for (bool banner : {true, false}) {
        SCOPED_TRACE(banner ? "banner" : "no banner");
        sdk->Banner = banner;
        Windows().RefreshAllUISize();
        const float b = game::MainWindowView::BannerHeight();
        EXPECT_EQ(b > 0, banner);
        EXPECT_FLOAT_EQ(rect->OffsetMin().y, Window()->OriginOffsetMin.y + b);
        EXPECT_FLOAT_EQ(rect->OffsetMin().x, Window()->OriginOffsetMin.x);
    }
    sdk->Banner = false;
}

TEST_F(SettingsTest, ClosingTheMainWindowTakesOnlyThePagesHandlersOff) {
    LocalStore::SetString(PrefKey::Name, "Lin");
    Reach(Screen::Page);
    engine::Transform* root = Page()->transform();
    // The picker listens for the same name event as the page. Having it open while the main window
    // closes shows whether removing the page's handlers touches those of another owner.
    ASSERT_TRUE(Windows().OpenImmediately(UIId::SelectPortrait, {}));
    auto* picker = Windows().GetView<game::SelectPortraitWindowView>(UIId::SelectPortrait);
    Windows().CloseImmediately(UIId::Main);

    LocalStore::SetString(PrefKey::Name, "Mei");
    game::ZEventSystem::Dispatch(game::ZEventType::OnNameChange, {});
    EXPECT_EQ(Label(root, "player_info_rect/name_info_go/player_name_txt"), "Lin");
    EXPECT_EQ(picker->GetNameTxt()->GetText(), "Mei") << "the picker keeps its handler";

    ASSERT_TRUE(Windows().OpenImmediately(UIId::Main, {}));
    SettleHomeQueue();
    // No event has been sent since the main window opened again, so the name Mei can only come
    // from the refresh on opening.
    EXPECT_EQ(Label(root, "player_info_rect/name_info_go/player_name_txt"), "Mei");
    LocalStore::SetString(PrefKey::Name, "Ana");
    game::ZEventSystem::Dispatch(game::ZEventType::OnNameChange, {});
    EXPECT_EQ(Label(root, "player_info_rect/name_info_go/player_name_txt"), "Ana") << "open again, it hears again";
}

class SettingsWithoutVibrationTest : public SettingsTest {
public:
    // The flag is static and set for the whole suite, so it is in place before the first fixture
    // is constructed. It is put back afterwards because other suites in the same process read it
    // too.
    static void SetUpTestSuite() { FakeSdk::Vibrates = false; }
    static void TearDownTestSuite() { FakeSdk::Vibrates = true; }
};

TEST_F(SettingsWithoutVibrationTest, TheVibrationSwitchNeverShowsAndATapWhereItWouldBeChangesNothing) {
    for (Screen screen : BothScreens) {
        SCOPED_TRACE(NameOf(screen));
        engine::Transform* root = Reach(screen);
        EXPECT_FALSE(Shown(root, "sound_rect/shake_btn"));
        // The node is still in the template, only inactive, so TapPath finds its rectangle and
        // taps the spot where the switch would have been.
        TapPath(root, "sound_rect/shake_btn");
        EXPECT_EQ(LocalStore::GetInt(PrefKey::DisableShake), 0);
        EXPECT_TRUE(sdk->UserProperties.empty());
    }
}

}  // namespace
}  // namespace homeviews
