/*
 * Opens the game's registered windows from their templates and checks what controllers pass to
 * views, which events and taps they react to, and how they close. The fixture registers the real
 * controllers, then puts recording views under some of the view names, so a test can open a window
 * with chosen arguments and read what arrived. A view is kept when its window closes and is reused
 * on reopening, which is why recorded calls are cleared or counted on between openings. Handlers
 * and hooks that capture a test's locals are removed before the test ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/storage/DataFolder.h"
#include "game/core/DevBuild.h"
#include "game/core/GameUtil.h"
#include "game/core/LabelLooks.h"
#include "game/core/ResRef.h"
#include "game/core/ZEventListener.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/scenebuild/scene/SceneBuildViews.h"
#include "game/services/SDKInterface.h"
#include "game/ui/BackgroundView.h"
#include "game/ui/EventWindowCtrls.h"
#include "game/ui/GameWindows.h"
#include "game/ui/HomeWindowCtrls.h"
#include "game/ui/LevelWindowCtrls.h"
#include "game/ui/RemoveAdsView.h"
#include "game/ui/UIConfigTable.h"
#include "tests/game/ui/UiTestWindows.h"
#include "tests/testkit/TempDir.h"

using engine::Args;
using engine::LogLevel;
using game::UIId;
using game::ZEventType;

namespace {

// Views that write down what their controllers hand them, registered under the real views' names.
struct RecLevelView : game::LevelView {
    std::vector<std::string> Calls;
    void SetNormalLevel(int level) override { Calls.push_back("normal " + std::to_string(level)); }
    void SetChallengeLevel(int a, int b, int c) override {
        Calls.push_back("challenge " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    }
    void SetRoundLevel(int round) override { Calls.push_back("round " + std::to_string(round)); }
};

struct RecGameView : game::GameView {
    // Each entry reads \"x,y id sprite kind\", with the coordinates cut to whole numbers and both
    // enums written as numbers.
    std::vector<std::string> Collects;
    std::vector<std::vector<std::pair<game::PropType, int>>> Arrivals;
    void ShowCollectEntity(engine::Vector3 pos, const std::string& id, game::SpriteName sprite,
                           game::EntitySpecialType kind) override {
        Collects.push_back(std::to_string(static_cast<int>(pos.x)) + "," + std::to_string(static_cast<int>(pos.y)) + " " +
                           id + " " + std::to_string(static_cast<int>(sprite)) + " " +
                           std::to_string(static_cast<int>(kind)));
    }
    void PlayPrePropsArrival(const std::vector<std::pair<game::PropType, int>>& arrivals) override {
        Arrivals.push_back(arrivals);
    }
};

// Keeps whether a rest was passed apart from what it held, so an absent rest and an empty one do
// not look the same. Opener starts as Fail, which no case expects, so a record that was never
// filled in fails the comparison.
struct RestRecord {
    UIId Opener = UIId::Fail;
    bool HasRest = false;
    std::vector<int> Rest;
    void Take(UIId opener, const std::optional<Args>& rest) {
        Opener = opener;
        HasRest = rest.has_value();
        // The view is reused by later openings, so values from the previous one are dropped even
        // when no rest comes this time.
        Rest.clear();
        if (rest)
            for (int i = 0; i < rest->Size(); ++i) Rest.push_back(rest->GetInt(i));
    }
};

struct RecBuyLivesView : game::BuyLivesView {
    RestRecord Got;
    void SetParam(UIId opener, const std::optional<Args>& rest) override { Got.Take(opener, rest); }
};

struct RecCrownLvView : game::CrownLvView {
    RestRecord Got;
    void SetParam(UIId opener, const std::optional<Args>& rest) override { Got.Take(opener, rest); }
};

struct RecShopView : game::ShopView {
    std::vector<game::AdPlacement> From;
    void SetParam(game::AdPlacement from) override { From.push_back(from); }
};

struct RecCupFinishView : game::CupFinishView {
    std::vector<bool> Responses;
    void OnGroupDataResponse(bool success) override { Responses.push_back(success); }
};

struct RecSignView : game::SignView {
    int Redraws = 0;
    void RefreshDays() override { ++Redraws; }
};

struct RecPauseView : game::PauseView {
    int Texts = 0;
    void OnRefreshTexts() override { ++Texts; }
};

struct RecLavaActivityView : game::LavaActivityView {
    // Set by the test to show that the controller returns the view's own answer in both
    // directions.
    bool Answer = false;
    bool OnBackKey() override { return Answer; }
};

struct RecMissionPursuitView : game::MissionPursuitView {
    int TryCloses = 0;
    void TryClose() override { ++TryCloses; }
};

// Writes down the platform calls that the popups' buttons make.
struct RecordingSdk : game::SDKInterface {
    // Points to a vector owned by the test, which must outlive the installed SDK; the test
    // therefore uninstalls the SDK before it returns.
    std::vector<std::string>* Calls;
    explicit RecordingSdk(std::vector<std::string>* calls) : Calls(calls) {}
    void ExitGame() override { Calls->push_back("exit"); }
    void SetConsent(bool granted) override { Calls->push_back(granted ? "consent" : "no consent"); }
    void Buy(game::PayProduct product, game::AdPlacement placement) override {
        Calls->push_back("buy " + std::to_string(static_cast<int>(product)) + " " +
                         std::to_string(static_cast<int>(placement)));
    }
};

class GameWindowsTest : public uitest::UiSystemTest {
protected:
    // Texts, storage, controllers and resources are all in place before the root is made and the
    // first frame runs. The recording views are registered after the game's own windows and before
    // any window is opened.
    GameWindowsTest() {
        auto* assets = app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), assetDir.Path());
        // Key, then the texts in language order (English 0 ... German 4 ...).
        assets->RegisterBytes("Language", "key\ttexts\n"
                                          "QuitTittle\tQuit\tQuitter\tВыход\t退出\tBeenden\tEsci\tSalir\t退出\t終了\t종료\n"
                                          "RemoveAdsBtn\tPay {0}\tPayer {0}\t{0}\t{0}\t{0}\t{0}\t{0}\t{0}\t{0}\t{0}\n");
        game::LocalStore::Init(engine::DataFolder(app.DataDir()));
        game::RegisterGameWindows();
        game::RegisterSceneBuildViews();  // the story talk and scene-complete windows register there
        // What the scene-complete window plays: its effect and the win sound.
        auto* registry = engine::GameObject::Create("ResRef")->AddComponent<game::ResRef>();
        game::RegisterLabelLooks(*registry);  // the fonts and materials the templates name, as the boot registers them
        for (int i = 0; i < game::AudioNameCount; ++i) {
            const std::string name = game::EnumName(static_cast<game::AudioName>(i));
            registry->AllAudios.push_back(game::AudioInfo{{name}, std::make_shared<engine::AudioClip>(name, 1.0)});
        }
        effect = engine::GameObject::Create("EFFECT_SCENE_COMPLETE");
        effect->SetActive(false);
        // Sized so that the last slot has the index equal to the enum value of
        // EFFECT_SCENE_COMPLETE; the slots before it stay default. Placing the prefab in a shorter
        // list would put it at another index.
        registry->AllPrefabs.resize(static_cast<std::size_t>(game::PrefabName::EFFECT_SCENE_COMPLETE) + 1);
        registry->AllPrefabs.back() = game::PrefabInfo{{"EFFECT_SCENE_COMPLETE"}, effect};
        auto& components = engine::ComponentRegistry::Instance();
        components.Register<RecLevelView>("LevelView");
        components.Register<RecGameView>("GameView");
        components.Register<RecBuyLivesView>("BuyLivesView");
        components.Register<RecCrownLvView>("CrownLvView");
        components.Register<RecShopView>("ShopView");
        components.Register<RecCupFinishView>("CupFinishView");
        components.Register<RecSignView>("SignView");
        components.Register<RecPauseView>("PauseView");
        components.Register<RecLavaActivityView>("LavaActivityView");
        components.Register<RecMissionPursuitView>("MissionPursuitView");
        // Templates come from the test helper's reader rather than from the asset folder, which is
        // an empty temporary directory here.
        ui->Templates().SetSource([](const std::string& name) { return uitest::ReadTemplate(name); });
        MakeRoot();
        app.Step();
    }

    ~GameWindowsTest() override { game::LocalStore::Close(); }

    engine::GameObject* effect = nullptr;

    // Uses EXPECT because ASSERT needs a function returning void. A failed opening therefore does
    // not stop the test here, and callers check the pointer before using it.
    template <class T>
    T* OpenView(UIId id, const Args& args = {}) {
        EXPECT_TRUE(Mgr().OpenImmediately(id, args)) << game::EnumName(id);
        return Mgr().GetView<T>(id);
    }
    void CloseNow(UIId id) { EXPECT_TRUE(Mgr().CloseImmediately(id)) << game::EnumName(id); }

    testkit::TempDir assetDir;

    // The position travels as a shared payload, not as separate numbers, and z is always 0.
    static Args Pos(float x, float y) { return Args{engine::Value::Payload(std::make_shared<const engine::Vector3>(x, y, 0.f))}; }
};

TEST_F(GameWindowsTest, EveryWindowOfTheTableOpensAndClosesWithEmptyArguments) {
    int opened = 0;
    // Walks the configuration table itself, so a row added there is covered without a change here
    // except for the expected count below.
    for (const auto& [id, row] : game::UIConfigTable::All()) {
        if (game::IsDeveloperWindow(id) && !game::IsDeveloperBuild) continue;  // a release build has none
        ASSERT_NE(game::UICtrlRegistry::Find(id), nullptr) << game::EnumName(id) << " has no controller";
        EXPECT_TRUE(Mgr().Open(id, {})) << game::EnumName(id);
        // Past the open animation (the shared one, or a window's own longer one), which a window
        // refuses to close during.
        app.Step(30);
        // Waits for longer opening animations, but for at most 300 frames, so a window that stays
        // busy fails the checks instead of hanging the run.
        for (int i = 0; i < 300 && Mgr().GetCtrl(id)->IsBusy; ++i) app.Step();
        EXPECT_TRUE(IsOpen(id)) << game::EnumName(id);
        EXPECT_NE(Mgr().GetCtrl(id)->GetView(), nullptr) << game::EnumName(id);
        EXPECT_TRUE(Mgr().Close(id)) << game::EnumName(id);
        app.Step();
        // A window with a close animation (the scene-build window's bars) closes when it ends.
        for (int i = 0; i < 300 && Mgr().GetCtrl(id)->IsBusy; ++i) app.Step();
        EXPECT_FALSE(IsOpen(id)) << game::EnumName(id);
        ++opened;
    }
    // Pins the size of the table: a row that disappears would otherwise shorten the loop
    // unnoticed. A release build expects 113 less the developer windows skipped above.
    EXPECT_EQ(opened, game::IsDeveloperBuild ? 113 : 113 - static_cast<int>(game::DeveloperWindowIds.size()));
    // Read after the whole loop, so an error or warning logged while any of the windows opened,
    // ran or closed fails the test, with its text as the message.
    for (const auto& line : logs.Lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
        EXPECT_NE(line.level, LogLevel::Warning) << line.text;
    }
}

TEST_F(GameWindowsTest, TheTextPopupsFindEveryPlaceTheyBindInTheirTemplates) {
    const UIId popups[] = {UIId::Quit,      UIId::PrivacyPolocy, UIId::FbFailed,  UIId::JoinTeamHint,
                           UIId::PassIntro, UIId::LevelChest,    UIId::RemoveAds, UIId::Language,
                           UIId::NotEnoughBuildTicket};
    for (UIId id : popups) {
        auto* view = OpenView<game::TextPopupView>(id);
        ASSERT_NE(view, nullptr) << game::EnumName(id);
        // The message is built only when the check fails, that is when the list has at least one
        // entry, so front() is not called on an empty vector.
        EXPECT_TRUE(view->MissingPaths().empty()) << game::EnumName(id) << " lacks " << view->MissingPaths().front();
        CloseNow(id);
    }
}

TEST_F(GameWindowsTest, ThePlacesThatClosePopupsCloseThemAndOthersDoNot) {
    struct Case {
        UIId id;
        const char* place;
        bool closes;
    };
    // The privacy window is the exception: tapping its background must leave it open, and only the
    // accept button closes it. That row comes last, and its tap stores the acceptance checked
    // after the loop.
    const Case cases[] = {
        {UIId::LevelChest, "bg_close_go", true},     {UIId::LevelChest, "main_rect/continue_btn", true},
        {UIId::Quit, "main_rect/stay_btn", true},    {UIId::RemoveAds, "main_rect/continue_tmpu", true},
        {UIId::PassIntro, "bg_close_go", true},      {UIId::PrivacyPolocy, "bg_close_go", false},
        {UIId::PrivacyPolocy, "main_rect/accept_btn", true},
    };
    for (const Case& c : cases) {
        auto* view = OpenView<game::TextPopupView>(c.id);
        ASSERT_NE(view, nullptr);
        engine::GameObject* node = engine::FindNode(view->gameObject(), c.place);
        ASSERT_NE(node, nullptr) << c.place;
        auto* listener = node->GetComponent<game::ZEventListener>();
        // A place without a listener is allowed here, since a place that does not close its window
        // may have none; the expectation on IsOpen still decides the row.
        if (listener && listener->OnClick) listener->OnClick();
        // Closing may take a few frames after the tap, so the state is read after five.
        for (int i = 0; i < 5; ++i) app.Step();
        EXPECT_EQ(!IsOpen(c.id), c.closes) << game::EnumName(c.id) << " " << c.place;
        // Leaves the window closed for the next row, which may open the same id again.
        if (IsOpen(c.id)) CloseNow(c.id);
    }
    EXPECT_EQ(game::LocalStore::GetInt(game::PrefKey::AcceptPrivacyPolocy), 1);
}

TEST_F(GameWindowsTest, TextPopupsPopTheirMainRectOpenAndSettleAtFullSize) {
    for (UIId id : {UIId::Quit, UIId::RemoveAds, UIId::LevelChest, UIId::FbFailed}) {
        ASSERT_TRUE(Mgr().Open(id, {})) << game::EnumName(id);
        auto* view = Mgr().GetView<game::TextPopupView>(id);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->MainRect(), nullptr) << game::EnumName(id);
        // Remembers whether any frame showed a scale other than 1. Without it, a popup that never
        // animates would pass, because its final scale is 1 as well.
        bool popped = false;
        for (int i = 0; i < 60; ++i) {
            app.Step();
            if (view->MainRect()->LocalScale().x != 1.0f) popped = true;
        }
        EXPECT_TRUE(popped) << game::EnumName(id);
        EXPECT_FLOAT_EQ(view->MainRect()->LocalScale().x, 1.0f) << game::EnumName(id);
        EXPECT_TRUE(Mgr().Close(id));
        for (int i = 0; i < 5; ++i) app.Step();
        EXPECT_FALSE(IsOpen(id)) << game::EnumName(id);
    }
}

TEST_F(GameWindowsTest, PopupButtonsGiveClickFeedbackAndReachThePlatform) {
    struct Case {
        UIId id;
        const char* place;
        bool feedback;
        const char* call;  // the platform call the tap makes, if any
    };
    // Buttons inside main_rect give feedback, while a tap on the background gives none even though
    // it closes the window. In \"buy 15 11\" the numbers are the product and the placement, in the
    // order RecordingSdk writes them.
    const Case cases[] = {
        {UIId::Quit, "main_rect/quit_btn", true, "exit"},
        {UIId::Quit, "main_rect/close_btn", true, nullptr},
        {UIId::Quit, "bg_close_go", false, nullptr},
        {UIId::RemoveAds, "main_rect/pay_btn", true, "buy 15 11"},
        {UIId::RemoveAds, "main_rect/continue_tmpu", true, nullptr},
        {UIId::LevelChest, "bg_close_go", false, nullptr},
        {UIId::PrivacyPolocy, "main_rect/accept_btn", true, "consent"},
    };
    std::vector<std::string> calls;
    int feedbacks = 0;
    game::SDKInterface::Install(std::make_unique<RecordingSdk>(&calls));
    // Counts click feedback through the shake handler. The handler holds a reference to the local
    // counter, so it is cleared at the end of the test.
    game::GameUtil::SetShakeHandler([&feedbacks] { ++feedbacks; });
    for (const Case& c : cases) {
        calls.clear();
        feedbacks = 0;
        auto* view = OpenView<game::TextPopupView>(c.id);
        ASSERT_NE(view, nullptr);
        engine::GameObject* node = engine::FindNode(view->gameObject(), c.place);
        ASSERT_NE(node, nullptr) << c.place;
        auto* listener = node->GetComponent<game::ZEventListener>();
        // Every place in this table must react to a tap, so a missing listener is a failure here
        // and would also make the next line dereference null.
        ASSERT_TRUE(listener && listener->OnClick) << c.place;
        listener->OnClick();
        for (int i = 0; i < 5; ++i) app.Step();
        EXPECT_EQ(feedbacks, c.feedback ? 1 : 0) << game::EnumName(c.id) << " " << c.place;
        // Compares the whole list, so a row without a platform call also fails if one is made, and
        // a purchase sent twice does not pass.
        EXPECT_EQ(calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{})
            << game::EnumName(c.id) << " " << c.place;
        if (IsOpen(c.id)) CloseNow(c.id);
    }
    game::GameUtil::SetShakeHandler({});
    game::SDKInterface::Install(nullptr);
}

TEST_F(GameWindowsTest, RemoveAdsPayButtonShowsThePriceOfItsProduct) {
    // The source is a static hook shared by all RemoveAdsView objects. It is set before the window
    // opens and emptied at the end, so later tests do not see the fake price.
    game::RemoveAdsView::PriceTextSource = [](game::PayProduct product) {
        return "$ " + std::to_string(static_cast<int>(product));
    };
    auto* view = OpenView<game::RemoveAdsView>(UIId::RemoveAds);
    ASSERT_NE(view, nullptr);
    engine::GameObject* label = engine::FindNode(view->gameObject(), "main_rect/pay_btn/pay_tmpu");
    ASSERT_NE(label, nullptr);
    // Product 15 becomes \"$ 15\", which replaces {0} in the English text \"Pay {0}\" from the
    // table registered by the fixture.
    EXPECT_EQ(label->GetComponent<engine::RichText>()->GetText(), "Pay $ 15");
    CloseNow(UIId::RemoveAds);
    game::RemoveAdsView::PriceTextSource = {};
}

TEST_F(GameWindowsTest, LevelReadsItsModeAndKeysByPosition) {
    using game::LevelMode;
    struct Case {
        Args args;
        std::vector<std::string> calls;
    };
    // Missing values are filled from the left: no arguments mean Normal at level 0, and Challenge
    // with only 5 gives \"5 0 0\". Try and a bare 7 as the mode reach none of the three setters,
    // so their lists stay empty.
    const std::vector<Case> cases = {
        {{}, {"normal 0"}},
        {{LevelMode::Normal, 12}, {"normal 12"}},
        {{LevelMode::Challenge, 5}, {"challenge 5 0 0"}},
        {{LevelMode::Challenge, 5, 6}, {"challenge 5 6 0"}},
        {{LevelMode::Round, 3}, {"round 3"}},
        {{LevelMode::Try, 9}, {}},
        {{7}, {}},
    };
    for (const Case& c : cases) {
        auto* view = OpenView<RecLevelView>(UIId::Level, c.args);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Calls, c.calls) << "with " << c.args.Size() << " arguments";
        // The next opening returns the same view, so calls left in it would be added to the next
        // row's list.
        view->Calls.clear();
        CloseNow(UIId::Level);
    }
}

TEST_F(GameWindowsTest, BuyLivesAndCrownLvPassOnTheRestOfTheArray) {
    struct Case {
        Args args;
        UIId opener;
        bool hasRest;
        std::vector<int> rest;
    };
    // The first argument is the opener and the others are handed on in order: {Shop, 4, 5} gives
    // opener Shop and rest 4, 5. With the opener alone there is no rest at all, not an empty one.
    const std::vector<Case> cases = {
        {{}, UIId::None, false, {}},
        {{UIId::Main}, UIId::Main, false, {}},
        {{UIId::Shop, 4, 5}, UIId::Shop, true, {4, 5}},
    };
    for (const Case& c : cases) {
        auto* lives = OpenView<RecBuyLivesView>(UIId::BuyLives, c.args);
        auto* crown = OpenView<RecCrownLvView>(UIId::CrownLv, c.args);
        ASSERT_TRUE(lives && crown);
        // Both windows got the same arguments, so one loop holds both controllers to the same
        // splitting rule.
        for (const RestRecord* got : {&lives->Got, &crown->Got}) {
            EXPECT_EQ(got->Opener, c.opener);
            EXPECT_EQ(got->HasRest, c.hasRest);
            EXPECT_EQ(got->Rest, c.rest);
        }
        CloseNow(UIId::BuyLives);
        CloseNow(UIId::CrownLv);
    }
}

TEST_F(GameWindowsTest, MissingOpenArgumentsTakeTheirWindowsDefaults) {
    auto* pass = OpenView<game::BuyPassView>(UIId::BuyPass);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->Source, game::AdPlacement::BuyPass);
    CloseNow(UIId::BuyPass);
    // Opening again with an explicit placement shows that the default from the first opening is
    // not kept in the reused view.
    pass = OpenView<game::BuyPassView>(UIId::BuyPass, {game::AdPlacement::LevelGift});
    EXPECT_EQ(pass->Source, game::AdPlacement::LevelGift);

    auto* shop = OpenView<RecShopView>(UIId::Shop);
    ASSERT_NE(shop, nullptr);
    // The list must hold exactly one entry, so the check also fails if the controller sets the
    // parameter twice in one opening.
    EXPECT_EQ(shop->From, std::vector<game::AdPlacement>{game::AdPlacement::UnKnown});

    auto* quit = OpenView<game::MissionPursuitQuitView>(UIId::MissionPursuitQuit);
    ASSERT_NE(quit, nullptr);
    EXPECT_FALSE(static_cast<bool>(quit->Callback)) << "no callback by default";
}

TEST_F(GameWindowsTest, GameEventsReachTheViewOnlyWhileTheWindowIsOpen) {
    // A second listener on the same event, registered by the test itself. It shows that closing
    // the window removes the window's own handler and not the whole event's list.
    int others = 0;
    game::ZEventSystem::Regist(ZEventType::OnShowCollectEntity, this,
                               game::ZeventHandler(this, [&others](const Args&) { ++others; }));
    auto* view = OpenView<RecGameView>(UIId::Game);
    ASSERT_NE(view, nullptr);
    // Holds just the position and the id; the sprite and the kind are left out so that the
    // controller has to supply their defaults, written as -1 and 0.
    Args collect = Pos(3, 4);
    collect.Push("apple");
    game::ZEventSystem::Dispatch(ZEventType::OnShowCollectEntity, collect);
    EXPECT_EQ(view->Collects, std::vector<std::string>{"3,4 apple -1 0"}) << "sprite None and kind Normal by default";
    game::ZEventSystem::Dispatch(ZEventType::OnExcuteReviveAddTime, {});
    ASSERT_EQ(view->Arrivals.size(), 1u);
    // An event without arguments still plays one arrival, for PreProp2 with the number 0; the
    // later dispatch with 20 shows that the number comes from the first argument.
    EXPECT_EQ(view->Arrivals[0], (std::vector<std::pair<game::PropType, int>>{{game::PropType::PreProp2, 0}}));

    CloseNow(UIId::Game);
    game::ZEventSystem::Dispatch(ZEventType::OnShowCollectEntity, collect);
    game::ZEventSystem::Dispatch(ZEventType::OnExcuteReviveAddTime, {20});
    EXPECT_EQ(view->Collects.size(), 1u) << "a closed window hears nothing";
    EXPECT_EQ(view->Arrivals.size(), 1u);
    // The listener counted the dispatch made while the window was open and the one made after it
    // closed: 2, against the single entry in Collects.
    EXPECT_EQ(others, 2) << "closing leaves the other listeners registered";

    OpenView<RecGameView>(UIId::Game);
    game::ZEventSystem::Dispatch(ZEventType::OnExcuteReviveAddTime, {20});
    // The count goes from 1 to 2. If closing had left the old handler in place, reopening would
    // add another and one dispatch would record two arrivals.
    ASSERT_EQ(view->Arrivals.size(), 2u) << "reopening leaves exactly one handler";
    EXPECT_EQ(view->Arrivals[1][0].second, 20);
    // The handler refers to the local counter, so it must be gone before the test returns.
    game::ZEventSystem::UnRegist(ZEventType::OnShowCollectEntity, this);
}

TEST_F(GameWindowsTest, RemoveAdsClosesOnlyOnItsOwnProduct) {
    ASSERT_NE(OpenView<game::RemoveAdsView>(UIId::RemoveAds), nullptr);
    // An event with no product, or with another product, must leave the window open; a missing
    // argument must not be taken for RemoveAdsAward.
    game::ZEventSystem::Dispatch(ZEventType::OnPaySuccess, {});
    game::ZEventSystem::Dispatch(ZEventType::OnPaySuccess, {game::PayProduct::EndlessTreasure1});
    // One frame passes before the check, so a close that takes effect only on the next update
    // would be noticed.
    app.Step();
    EXPECT_TRUE(IsOpen(UIId::RemoveAds));
    game::ZEventSystem::Dispatch(ZEventType::OnPaySuccess, {game::PayProduct::RemoveAdsAward});
    for (int i = 0; i < 5; ++i) app.Step();
    EXPECT_FALSE(IsOpen(UIId::RemoveAds));
}

TEST_F(GameWindowsTest, CupFinishHearsOnlyTheCupRaceGroup) {
    auto* view = OpenView<RecCupFinishView>(UIId::CupFinish);
    ASSERT_NE(view, nullptr);
    // The first argument is the group and the second the success flag. Empty arguments and the
    // groups 2 and 0 are ignored; only group 1 passes.
    game::ZEventSystem::Dispatch(ZEventType::OnGroupDataResponse, {});
    game::ZEventSystem::Dispatch(ZEventType::OnGroupDataResponse, {2, true});
    game::ZEventSystem::Dispatch(ZEventType::OnGroupDataResponse, {0, true});
    EXPECT_TRUE(view->Responses.empty());
    game::ZEventSystem::Dispatch(ZEventType::OnGroupDataResponse, {1, true});
    // With the flag left out, the response still arrives and counts as failed, which gives the
    // second entry, false.
    game::ZEventSystem::Dispatch(ZEventType::OnGroupDataResponse, {1});
    EXPECT_EQ(view->Responses, (std::vector<bool>{true, false}));
}

TEST_F(GameWindowsTest, SignInClaimsOnlyTheCurrentDayWhileUnsigned) {
    using game::LocalStore;
    using game::PrefKey;
    using game::PropType;
    auto* view = OpenView<RecSignView>(UIId::Sign);
    ASSERT_NE(view, nullptr);
    // Taken as the baseline because the number of draws at opening is not fixed here; later checks
    // count from it.
    const int redrawsAtOpen = view->Redraws;
    EXPECT_GE(redrawsAtOpen, 1) << "opening draws the days";
    int signEvents = 0;
    game::ZEventSystem::Regist(ZEventType::OnRefreshSign, this,
                               game::ZeventHandler(this, [&signEvents](const Args&) { ++signEvents; }));

    // CurSign counts days from 1 while ClaimDay takes an index from 0, so day 3 is claimed with
    // ClaimDay(2). The calls with 1 and 3 are the neighbours on either side and are refused.
    LocalStore::SetInt(PrefKey::CurSign, 3);
    LocalStore::SetBool(PrefKey::HasSigned, false);
    // Rewards are checked as differences from the current counts, so the test does not depend on
    // what a new player starts with.
    const int prop1 = game::PlayerData::GetPropCount(PropType::Prop1);
    EXPECT_FALSE(view->ClaimDay(1)) << "not the current day";
    EXPECT_FALSE(view->ClaimDay(3));
    EXPECT_TRUE(view->ClaimDay(2));
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Prop1), prop1 + 1);
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::HasSigned));
    EXPECT_EQ(signEvents, 1);
    EXPECT_EQ(view->Redraws, redrawsAtOpen + 2) << "the claim redraws, and so does its own event while open";
    EXPECT_FALSE(view->ClaimDay(2)) << "already signed today";
    // The refused second claim must also pay nothing, not merely return false.
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Prop1), prop1 + 1);

    LocalStore::SetInt(PrefKey::CurSign, 7);
    // Cleared again because the first claim set it; with it still set, day 7 would be refused.
    LocalStore::SetBool(PrefKey::HasSigned, false);
    const int prop4 = game::PlayerData::GetPropCount(PropType::Prop4);
    EXPECT_TRUE(view->ClaimDay(6));
    // The total of 3 is the one Prop1 from day 3 plus two more from day 7, which also pays two
    // Prop4.
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Prop1), prop1 + 3);
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Prop4), prop4 + 2);
    game::ZEventSystem::UnRegist(ZEventType::OnRefreshSign, this);
}

TEST_F(GameWindowsTest, ChoosingALanguageRefreshesEveryLoadedWindow) {
    auto* pause = OpenView<RecPauseView>(UIId::Pause);
    ASSERT_NE(pause, nullptr);
    // The view stays loaded after closing, and that is the case tested here: it must get the new
    // texts although it is hidden.
    CloseNow(UIId::Pause);  // loaded but hidden
    auto* quit = OpenView<game::QuitView>(UIId::Quit);
    ASSERT_NE(quit, nullptr);
    engine::GameObject* title = engine::FindNode(quit->gameObject(), "main_rect/tittle/tittle_tmpu");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::RichText>()->GetText(), "Quit");
    auto* language = OpenView<game::LanguageView>(UIId::Language);
    ASSERT_NE(language, nullptr);
    // Taken after all openings, since these may refresh texts too; the choice itself must add
    // exactly one refresh.
    const int before = pause->Texts;
    language->SelectLanguage(game::LanguageId::German);
    EXPECT_EQ(pause->Texts, before + 1);
    // German is language 4, and counting from 0 in the QuitTittle row gives Quit, Quitter, Выход,
    // 退出, Beenden. The open window changes its title without being reopened.
    EXPECT_EQ(title->GetComponent<engine::RichText>()->GetText(), "Beenden");
    EXPECT_EQ(game::LocalStore::GetInt(game::PrefKey::CurrentLanguage), 4);
    EXPECT_TRUE(language->IsSelected(game::LanguageId::German));
    EXPECT_FALSE(language->IsSelected(game::LanguageId::English));
    // Choosing a language does not close the window it is chosen in.
    EXPECT_TRUE(IsOpen(UIId::Language));
}

TEST_F(GameWindowsTest, TheLanguageWindowsHiddenSpotOpensTheDebugPanelOnlyInDeveloperBuilds) {
    auto* language = OpenView<game::LanguageView>(UIId::Language);
    ASSERT_NE(language, nullptr);
    bool opened = false;
    // Taps run from 10 to 13 s, half a second apart. The call stands before the || so that it runs
    // on each pass; the other way round, an early true would skip the remaining taps.
    for (int i = 0; i < 7; ++i) opened = language->TapDebugSpot(10 + 0.5 * i) || opened;
    EXPECT_FALSE(opened) << "seven taps are not enough";
    opened = language->TapDebugSpot(20);  // more than 1 s after the last: the count starts again
    EXPECT_FALSE(opened);
    // The tap at 20 s counts as the first, and these seven follow 0.9 s apart up to 26.3 s, which
    // makes eight. Only the result of the last tap is kept, since that is the one that may open
    // the panel.
    for (int i = 1; i < 8; ++i) opened = language->TapDebugSpot(20 + 0.9 * i);
#ifdef TRAYFALL_DEV
    EXPECT_TRUE(opened);
    EXPECT_TRUE(IsOpen(UIId::Debug));
#else
    EXPECT_FALSE(opened);
    EXPECT_FALSE(IsOpen(UIId::Debug));
#endif
}

TEST_F(GameWindowsTest, TwoControllersDecideTheBackKey) {
    auto* lava = OpenView<RecLavaActivityView>(UIId::LavaActivity, {game::LavaActivityMode::Win});
    ASSERT_NE(lava, nullptr);
    EXPECT_EQ(lava->Mode, game::LavaActivityMode::Win);
    // OnBack is called on the controller directly, so the answer checked is the controller's own
    // and no window manager step takes part.
    game::UICtrlBase* lavaCtrl = Mgr().GetCtrl(UIId::LavaActivity);
    EXPECT_FALSE(lavaCtrl->OnBack(UIId::LavaActivity));
    lava->Answer = true;
    EXPECT_TRUE(lavaCtrl->OnBack(UIId::LavaActivity));

    auto* pursuit = OpenView<RecMissionPursuitView>(UIId::MissionPursuit);
    ASSERT_NE(pursuit, nullptr);
    // Here the controller answers true by itself and passes the key on as one TryClose; the
    // recording view does not close, so whether the window really closes plays no part.
    EXPECT_TRUE(Mgr().GetCtrl(UIId::MissionPursuit)->OnBack(UIId::MissionPursuit));
    EXPECT_EQ(pursuit->TryCloses, 1);
    // A window without a back rule of its own answers false; the controller can be asked although
    // the shop was not opened in this test.
    EXPECT_FALSE(Mgr().GetCtrl(UIId::Shop)->OnBack(UIId::Shop));
}

TEST(BackgroundViewTest, CoverScaleFillsTheWindow) {
    struct Case {
        engine::Vector2 picture, window;
        float scale;
    };
    // The scale is the larger of the two side ratios. For 720x1440 in 1080x1920 these are 1.5 and
    // about 1.33, so 1.5 fills the width and the height overflows; the smaller ratio would leave a
    // gap at the sides.
    const Case cases[] = {
        {{720, 1440}, {1080, 1920}, 1.5f},
        {{720, 1280}, {720, 1280}, 1.0f},
        {{1440, 720}, {720, 1440}, 2.0f},
    };
    for (const Case& c : cases) {
        const float s = game::BackgroundView::CoverScale(c.picture, c.window);
        EXPECT_FLOAT_EQ(s, c.scale);
        // The small tolerance absorbs float rounding where a scaled side should match the window's
        // side exactly.
        EXPECT_GE(c.picture.x * s, c.window.x - 1e-3f);
        EXPECT_GE(c.picture.y * s, c.window.y - 1e-3f);
    }
}

TEST_F(GameWindowsTest, TheBackgroundPictureCoversItsWindowOnOpening) {
    auto* view = OpenView<game::BackgroundView>(UIId::Background);
    ASSERT_NE(view, nullptr);
    // transform() gives the base type, while the size is on RectTransform; a view whose root is
    // not a rect gives null and stops the test here.
    auto* own = dynamic_cast<engine::RectTransform*>(view->transform());
    ASSERT_NE(own, nullptr);
    const engine::Vector2 window = own->Size();
    const float s = view->BgRect()->LocalScale().x;
    // The expected scale uses the picture's size of 720x1440 and the size the window really has in
    // the test, so the check does not rely on a particular screen.
    EXPECT_FLOAT_EQ(s, game::BackgroundView::CoverScale({720, 1440}, window));
    EXPECT_GE(720 * s, window.x - 1e-3f);
    EXPECT_GE(1440 * s, window.y - 1e-3f);
}

}  // namespace
