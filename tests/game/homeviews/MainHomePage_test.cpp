/*
 * Drives the home tab as a player would and checks what it shows and which window it opens. The
 * tests put state into the local store and the fakes first, then make the page read it by a
 * refresh, an event or a reopening, and finally read the widgets or tap them. That order matters,
 * because a widget shows the state as it was at its last refresh. Many tests walk a table of cases
 * on one page, so they close the windows and reset what they touched between cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/CommonExtensions.h"
#include "game/core/DevBuild.h"
#include "game/core/GameUtil.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/meta/MissionStatusManager.h"
#include "game/scenebuild/core/MissionDataManager.h"
#include "game/scenebuild/scene/SceneObjGroup.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "tests/game/homeviews/HomePageFixture.h"

namespace homeviews {
namespace {

using game::LocalStore;
using game::MainHomePage;
using game::MainView;
using game::PrefKey;
using game::PropType;
using game::UIId;
using game::ZEventSystem;
using game::ZEventType;

// Two counts are at work: the shown one picks the window and feeds the label and the bar, while
// the stored one pays. Opening the box takes twenty and stops at zero, so 31 stored leaves 11 and
// 12 stored leaves 0 instead of -8. With 25 stored but 19 shown, the chest is not full yet and
// nothing is taken.
TEST_F(HomePageTest, TheStarChestOpensTheBoxFromTwentyShownStarsAndNeverTakesBelowZero) {
    struct Case {
        int stored, shown;
        UIId window;
        int storedAfter;
    };
    const Case cases[] = {
        {20, 20, UIId::OpenBox, 0}, {19, 19, UIId::StarChest, 19}, {31, 20, UIId::OpenBox, 11},
        {12, 20, UIId::OpenBox, 0}, {25, 19, UIId::StarChest, 25},
    };
    for (const Case& c : cases) {
        LocalStore::SetInt(PrefKey::CurStar, c.stored);
        // Both counts must be set before the refresh, which copies them into the widgets.
        game::PlayerData::StarBefore = c.shown;
        RefreshHome();
        EXPECT_EQ(home->GetStarChestProTmpu()->GetText(), std::to_string(c.shown) + "/20");
        EXPECT_EQ(home->GetStarChestProTmpu()->gameObject()->ActiveSelf(), c.shown < 20) << "a full chest counts no further";
        EXPECT_EQ(home->GetStarChestClaimTmpu()->gameObject()->ActiveSelf(), c.shown >= 20) << "a full chest says it opens";
        // The bar is the shown share of twenty: 19 stars fill 0.95, and 20 fill it whole.
        EXPECT_FLOAT_EQ(home->GetStarChestPro()->FillAmount(), std::min(c.shown / 20.0f, 1.0f));
        Tap(home->GetStarChestBtn());
        // Here `Open` asks whether the window is open; the tap before it did the opening.
        EXPECT_TRUE(Open(c.window)) << c.stored << "/" << c.shown;
        EXPECT_EQ(LocalStore::GetInt(PrefKey::CurStar), c.storedAfter) << c.stored << "/" << c.shown;
        // After the box opens, the label falls to what is left in the store, so 31 stored and 20
        // shown ends at "11/20". When only the chest window opened, the label keeps the shown
        // count, even where the store holds more, as in the 25 and 19 case.
        const int shownAfter = c.window == UIId::OpenBox ? c.storedAfter : c.shown;
        EXPECT_EQ(home->GetStarChestProTmpu()->GetText(), std::to_string(shownAfter) + "/20");
        CloseAll();
    }
}

// Five lives are the maximum here. Below it the mails play no part, as the cases with 4 lives and
// 0 or 3 mails show; at five, the mails decide between the free lives window and the hint.
TEST_F(HomePageTest, TheLivesCounterBuysLivesBelowTheMaximumElseTakesSentLivesElseSaysFull) {
    struct Case {
        int lives, mails;
        UIId window;  // None: the full hint
    };
    const Case cases[] = {{4, 0, UIId::BuyLives},
                          {4, 3, UIId::BuyLives},
                          {0, 1, UIId::BuyLives},
                          {5, 2, UIId::FreeLives},
                          {5, 0, UIId::None}};
    engine::CanvasGroup* full = home->GetTopWidget()->GetLifeFullCg();
    for (const Case& c : cases) {
        SetOwned(PropType::Life, c.lives);
        adapter->GiveLifeMails = c.mails;
        // The hint is cleared by hand so that one raised in an earlier case cannot pass for this
        // one's.
        full->SetAlpha(0);
        Tap(home->GetTopWidget()->GetLifeRect());
        // Both windows are asked about in each case, so a tap that opens the wrong one, or both,
        // fails too. None equals neither id, which makes the last case demand that both stay shut.
        for (UIId id : {UIId::BuyLives, UIId::FreeLives})
            EXPECT_EQ(Open(id), id == c.window) << c.lives << " lives, " << c.mails << " mails";
        EXPECT_EQ(full->Alpha(), c.window == UIId::None ? 1.0f : 0.0f) << c.lives << " lives, " << c.mails << " mails";
        CloseAll();
    }
}

TEST_F(HomePageTest, TheWeekendEntryShowsTheRunningBundleUntilItIsBoughtAndOpensItsWindow) {
    LocalStore::SetInt(PrefKey::WeekendGiftState, 1);
    LocalStore::SetInt(PrefKey::WeekendGiftType, 2);
    // The end is set two days ahead. As soon as any time has run off, 47 whole hours remain, and
    // the label below reads 1 day and 23 hours.
    LocalStore::SetDateTime(PrefKey::WeekendGiftEndTime, game::GameUtil::GetNow().AddDays(2));
    ZEventSystem::Dispatch(ZEventType::OnRefreshWeekEndGift, {});
    app.StepSeconds(1.1);
    ASSERT_TRUE(home->GetWeekEndGiftRect()->gameObject()->ActiveSelf());
    // `rfind` with position 0 only matches at the start, so this checks that the label begins with
    // "70%" and lets other text follow.
    EXPECT_EQ(home->GetWeekendGiftOffTmpu()->GetText().rfind("70%", 0), 0u) << home->GetWeekendGiftOffTmpu()->GetText();
    EXPECT_NE(home->GetWeekendGiftTmpu()->GetText().find("1 T. 23 Std."), std::string::npos)
        << home->GetWeekendGiftTmpu()->GetText();
    // The entry stands last in its column, below what the column shows: the player scrolls to it.
    home->ScrollEntries(MainHomePage::RightColumn, home->MaxEntryScroll(MainHomePage::RightColumn));
    app.Step();
    Tap(home->GetWeekEndGiftRect());
    EXPECT_TRUE(Open(UIId::WeekendGift));
    CloseAll();
    // One purchase is enough to take the entry away. The check follows the event without a step
    // between, so the handler has to hide the entry within the dispatch itself.
    LocalStore::SetInt(PrefKey::WeekendGiftBuyTimes, 1);
    ZEventSystem::Dispatch(ZEventType::OnRefreshWeekEndGift, {});
    EXPECT_FALSE(home->GetWeekEndGiftRect()->gameObject()->ActiveSelf()) << "bought: no entry";
}

// Each case sets the hardness switch, the level, the round and its difficulty, and expects one
// matching set of sprite, font material, label height and warning. The "hard round" case keeps
// level 7, which is normal on its own, so its look can only come from the round's difficulty. With
// hardness hidden, even an extremely hard round looks normal.
TEST_F(HomePageTest, ThePlayButtonShowsTheLevelOrRoundInTheLookOfItsHardness) {
    struct Case {
        const char* what;
        bool showHard;
        int level;
        bool round;
        game::LevelHardness roundDifficulty;
        const char* sprite;
        const char* material;
        // The label stands 20 higher, at 29.4 instead of 9.4, in just those cases that also show a
        // warning line.
        float labelY;
        const char* title;
        const char* warning;  // null: hidden
    };
    const Case cases[] = {
        {"hardness hidden", false, 8, false, {}, "HOME_PLAY_BTN_NORMAL", "green", 9.4f, "Level 8", nullptr},
        {"normal", true, 7, false, {}, "HOME_PLAY_BTN_NORMAL", "green", 9.4f, "Level 7", nullptr},
        {"hard", true, 8, false, {}, "HOME_PLAY_BTN_HARD", "dark - red", 29.4f, "Level 8", "Hard level"},
        {"super hard", true, 9, false, {}, "HOME_PLAY_BTN_SUPER_HARD", "purple", 29.4f, "Level 9", "Super hard level"},
        {"a hard round", true, 7, true, game::LevelHardness::Hard, "HOME_ROUND_BTN_HARD", "dark - red", 29.4f,
         "Round 4", "Hard level"},
        {"a round, hardness hidden", false, 7, true, game::LevelHardness::ExtremeHard, "HOME_ROUND_BTN_NORMAL", "green",
         9.4f, "Round 4", nullptr},
    };
    // Three completed rounds make the next one the fourth, hence "Round 4" in the round cases.
    LocalStore::SetInt(PrefKey::RoundCompCnt, 3);
    for (const Case& c : cases) {
        SetMisc(c.showHard ? R"({"show_hard_level": true})" : R"({"show_hard_level": false})");
        LocalStore::SetInt(PrefKey::CurLevel, c.level);
        graduate->Active = c.round;
        rounds->Difficulty = c.roundDifficulty;
        // The config, level and round state are all in place before this event, which is what
        // makes the button read them again in each case.
        ZEventSystem::Dispatch(ZEventType::OnRefreshGraduate, {});
        engine::RichText* title = home->GetPlayTmpu();
        EXPECT_EQ(title->DisplayedText(), c.title) << c.what;
        // `front()` on an empty list of runs is undefined, so the case must stop here if the title
        // laid out nothing.
        ASSERT_FALSE(title->Layout().Runs.empty()) << c.what;
        // The material is read from the laid-out text, so this checks the font the title is really
        // drawn with.
        EXPECT_EQ(title->Layout().Runs.front().Style.MaterialName,
                  std::string("font_en SDF - ") + c.material + " - outline - shadow")
            << c.what;
        EXPECT_FLOAT_EQ(title->rectTransform()->AnchoredPosition().y, c.labelY) << c.what;
        engine::Image* bg = engine::FindNode(home->GetPlayBtn()->gameObject(), "bg")->GetComponent<engine::Image>();
        EXPECT_EQ(bg->SpriteName(), c.sprite) << c.what;
        engine::RichText* warn = home->GetWarnTmpu();
        EXPECT_EQ(warn->gameObject()->ActiveSelf(), c.warning != nullptr) << c.what;
        // A null warning stands for a hidden line; it must not reach the text comparison, which
        // cannot take a null string.
        if (c.warning) {
            EXPECT_EQ(warn->DisplayedText(), c.warning) << c.what;
        }
        // A round shows the graduate button in place of the scene buttons, with the place and time.
        EXPECT_EQ(home->GetGraduateBtnGo()->ActiveSelf(), c.round) << c.what;
        EXPECT_EQ(home->GetSceneBuildBtnsGo()->ActiveSelf(), !c.round) << c.what;
        EXPECT_EQ(home->GetGraduateShowRect()->gameObject()->ActiveSelf(), c.round) << c.what;
        if (c.round) {
            EXPECT_EQ(home->GetGraduateTimeLeftTmpu()->GetText(), "round time");
        }
    }
}

// A running event opens the rank, an available one that is not running opens the event window, and
// with neither a pop on the home tab takes the place of a window.
TEST_F(HomePageTest, TheGraduateButtonOpensTheRankTheEventOrSaysItIsClosed) {
    struct Case {
        bool active, available;
        UIId window;
    };
    // The button must be on screen before it can be tapped. The cases below change the flags
    // without sending the refresh event, so the button stays up even when the event is closed, and
    // the tap has to look at the flags afresh.
    graduate->Available = true;
    ZEventSystem::Dispatch(ZEventType::OnRefreshGraduate, {});
    ASSERT_TRUE(home->GetGraduateBtnGo()->ActiveSelf());
    for (const Case& c :
         {Case{true, true, UIId::GraduateRank}, Case{false, true, UIId::Graduate}, Case{false, false, UIId::None}}) {
        graduate->Active = c.active;
        graduate->Available = c.available;
        Tap(home->GetGraduateBtn());
        for (UIId id : {UIId::GraduateRank, UIId::Graduate})
            EXPECT_EQ(Open(id), id == c.window) << c.active << c.available;
        if (c.window == UIId::None) {
            EXPECT_TRUE(main->GetPopWidget(MainView::HomeTab)->IsShowing()) << "the cannot-open pop";
        }
        CloseAll();
    }
}

// However many entries show, they keep their size; the left column shows the whole entries that
// fit above the star chest, fills a second column with more and scrolls to the others, which
// neither draw nor take a press.
TEST_F(HomePageTest, EntryColumnsKeepTheirEntriesSizeAndScrollToWhatDoesNotFit) {
    engine::RectTransform* left = home->GetHomeLeftRect();
    auto rectOf = [](engine::GameObject* node) { return engine::RectTransform::Of(node->transform())->ScreenRect(); };
    const engine::Rect buttons[] = {rectOf(home->GetStarChestBtnGo()), rectOf(home->GetPlayBtnGo())};
    // Entries scrolled out of view stay active, so the active flag cannot tell them apart. An
    // entry is in view when its canvas groups both draw it and let it take a press.
    auto inView = [](engine::Transform* entry) {
        return engine::CanvasGroup::GroupAlpha(entry->gameObject()) > 0 &&
               engine::CanvasGroup::AllowsInteraction(entry->gameObject());
    };
    // One entry leaves the column with nothing to scroll; eight are more than fit, which the
    // scroll limit asserted after the loop confirms.
    for (int shownLeft : {1, 8}) {
        for (int i = 0; i < left->ChildCount(); ++i) left->GetChild(i)->gameObject()->SetActive(i < shownLeft);
        // Switching entries on or off here is followed by an explicit layout call, and the visible
        // count and scroll limit are read only after it.
        home->RelayoutEntries();
        const int visible = home->VisibleEntries(MainHomePage::LeftColumn);
        ASSERT_GE(visible, 1);
        // Scrolling counts in whole entries: if six of eight were visible, the furthest scroll
        // would be 2. When everything fits, the limit is 0 instead of negative.
        EXPECT_EQ(home->MaxEntryScroll(MainHomePage::LeftColumn), std::max(0, shownLeft - visible));
        // Both ends of the scroll range are tried; with a single entry the two are the same
        // position.
        for (int first : {0, home->MaxEntryScroll(MainHomePage::LeftColumn)}) {
            home->ScrollEntries(MainHomePage::LeftColumn, first);
            app.Step();
            const engine::Rect column = left->ScreenRect();
            std::vector<engine::Rect> drawn;
            for (int i = 0; i < shownLeft; ++i) {
                engine::Transform* entry = left->GetChild(i);
                const std::string name = entry->gameObject()->Name();
                EXPECT_FLOAT_EQ(entry->LocalScale().x, 0.9f) << name;
                // The view is a window of `visible` entries starting at `first`: with six visible
                // and a scroll of 2, entries 2 to 7 show while 0 and 1 do not.
                const bool shown = i >= first && i < first + visible;
                EXPECT_EQ(inView(entry), shown) << name << " scrolled to " << first;
                if (!shown) continue;
                // A shown entry stands whole within the column's height, clear of the play row's
                // buttons and of the other entries.
                const engine::Rect r = engine::RectTransform::Of(entry)->ScreenRect();
                // One unit of slack at either edge absorbs rounding in the screen rects.
                EXPECT_GE(r.YMin(), column.YMin() - 1) << name;
                EXPECT_LE(r.YMax(), column.YMax() + 1) << name;
                for (const engine::Rect& button : buttons) EXPECT_FALSE(r.Overlaps(button)) << name;
                // Comparing with the entries already drawn covers each pair once.
                for (const engine::Rect& other : drawn) EXPECT_FALSE(r.Overlaps(other)) << name;
                drawn.push_back(r);
            }
        }
    }
    // A scroll past the end stops at the last entry; fewer entries bring the scroll back.
    home->ScrollEntries(MainHomePage::LeftColumn, 100);
    // The loop ended with eight entries on, so a limit above zero is expected, and the request for
    // 100 has to be cut down to it.
    const int last = home->MaxEntryScroll(MainHomePage::LeftColumn);
    ASSERT_GT(last, 0);
    EXPECT_EQ(home->EntryScroll(MainHomePage::LeftColumn), last);
    // With the eighth entry gone, seven remain and the limit drops by one. The page stood at the
    // old limit, so its scroll has to move back by one as well.
    left->GetChild(7)->gameObject()->SetActive(false);
    home->RelayoutEntries();
    EXPECT_EQ(home->EntryScroll(MainHomePage::LeftColumn), last - 1);
}

TEST_F(HomePageTest, TheCollectPanelIsLockedUpToLevelElevenThenFollowsTheActivity) {
    // Locked: the panel with its hint, the entries below it.
    LocalStore::SetInt(PrefKey::CurLevel, 11);
    RefreshHome();
    EXPECT_TRUE(home->GetCollectActivityBgImg()->gameObject()->ActiveSelf());
    EXPECT_TRUE(home->GetCollectActivityLockRect()->gameObject()->ActiveSelf());
    EXPECT_FALSE(home->GetCollectActivityRect()->gameObject()->ActiveSelf());
    EXPECT_EQ(home->GetCollectActivityLockHintTmpu()->GetText(), "Unlocks at level 12");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(home->GetHomeEntryRect()->AnchoredPosition(), (engine::Vector2{0, -130}));

    // Unlocked, no activity: no panel, the entries move up and the area grows by what they moved.
    const float lockedHeight = home->GetHomeEntryRect()->Size().y;
    LocalStore::SetInt(PrefKey::CurLevel, 12);
    RefreshHome();
    EXPECT_FALSE(home->GetCollectActivityBgImg()->gameObject()->ActiveSelf());
    EXPECT_EQ(home->GetHomeEntryRect()->AnchoredPosition(), (engine::Vector2{0, -10}));
    // The entry area moved from -130 to -10, so it gains exactly those 120 in height.
    EXPECT_FLOAT_EQ(home->GetHomeEntryRect()->Size().y, lockedHeight + 120);

    // Running at stage 1 with nothing collected: the bar is 6 % full, the stage's award shows.
    collect->Running = true;
    // Stages index this list from zero, so stage 1 is the second task: five to collect, for 10000
    // coins. That is where the "0/5" and the award below come from.
    collect->Tasks = {{10, {PropType::Coin, 50}, false}, {5, {PropType::Coin, 10000}, true}};
    LocalStore::SetInt(PrefKey::CollectStage, 1);
    LocalStore::SetInt(PrefKey::CollectPro, 0);
    RefreshHome();
    EXPECT_TRUE(home->GetCollectActivityRect()->gameObject()->ActiveSelf());
    EXPECT_FALSE(home->GetCollectActivityLockRect()->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(home->GetCollectActivityPro()->FillAmount(), 0.06f);
    EXPECT_EQ(home->GetCollectActivityTmpu()->GetText(), "0/5");
    EXPECT_EQ(home->CollectAwardIcon()->GetAward(), (game::PropConfig{PropType::Coin, 10000}));
    EXPECT_EQ(home->CollectAwardIcon()->GetAwardCountTmpu()->GetText(),
              game::CommonExtensions::WrapFontMaterial("10000", "font_en SDF - red - outline"));
    // The bar starts at 6 % and spreads the progress over the other 94 %: 4 of 5 gives 0.8 * 0.94
    // + 0.06 = 0.812, and 0 of 5 leaves the 0.06 seen above.
    EXPECT_FLOAT_EQ(MainHomePage::CollectBarFill(4, 5), 0.8f * 0.94f + 0.06f);

    // A stage beyond the tasks leaves what the panel shows.
    LocalStore::SetInt(PrefKey::CollectStage, 2);
    // Progress 3 differs from what is on screen, so a panel that took over only the new count
    // would show it in the label or the bar.
    LocalStore::SetInt(PrefKey::CollectPro, 3);
    RefreshHome();
    EXPECT_EQ(home->GetCollectActivityTmpu()->GetText(), "0/5");
    EXPECT_FLOAT_EQ(home->GetCollectActivityPro()->FillAmount(), 0.06f);
    EXPECT_EQ(home->CollectAwardIcon()->GetAward(), (game::PropConfig{PropType::Coin, 10000}));

    // The award shows and hides on the event; without an argument it hides.
    ZEventSystem::Dispatch(ZEventType::OnActivityCollectShowAward, {false});
    EXPECT_FALSE(home->CollectAwardIcon()->gameObject()->ActiveSelf());
    ZEventSystem::Dispatch(ZEventType::OnActivityCollectShowAward, {true});
    EXPECT_TRUE(home->CollectAwardIcon()->gameObject()->ActiveSelf());
    // The award was switched on just before, so only this event without an argument can have
    // hidden it.
    ZEventSystem::Dispatch(ZEventType::OnActivityCollectShowAward, {});
    EXPECT_FALSE(home->CollectAwardIcon()->gameObject()->ActiveSelf());

    Tap(home->GetCollectActivityRect());
    EXPECT_TRUE(Open(UIId::CollectActivity));
}

// The number of questions one level change puts to the graduate fake stands in for the number of
// subscribed handlers. A page that subscribed again on each refresh would ask several times as
// often after three refreshes, and one that kept its handlers after closing would still ask.
TEST_F(HomePageTest, TheHandlersRunOnceHoweverOftenThePageRefreshedAndNotAfterItClosed) {
    auto asksOfOneLevelChange = [&] {
        // The fake's counter runs on through the whole test, so only the difference across one
        // event is of use.
        const int before = graduate->Asks;
        ZEventSystem::Dispatch(ZEventType::OnLevelChange, {});
        return graduate->Asks - before;
    };
    const int once = asksOfOneLevelChange();
    // Were this count zero, the comparisons below would hold without proving anything.
    ASSERT_GT(once, 0) << "the play button was refreshed";
    for (int i = 0; i < 3; ++i) RefreshHome();
    EXPECT_EQ(asksOfOneLevelChange(), once);

    ZEventSystem::Dispatch(ZEventType::OnPauseMainLoop, {true});
    EXPECT_TRUE(home->IsMainLoopPaused());
    ZEventSystem::Dispatch(ZEventType::OnPauseMainLoop, {});
    EXPECT_FALSE(home->IsMainLoopPaused()) << "no argument reads as false";

    // The switch to the shop is made at once, so that the animation seen afterwards can only come
    // from the event. The current tab already names the target while that animation runs.
    main->SwitchTab(MainView::ShopTab, true);
    ZEventSystem::Dispatch(ZEventType::OnDebugCollect, {});
    EXPECT_EQ(main->CurrentTab(), MainView::HomeTab);
    EXPECT_TRUE(main->IsSwitching()) << "with the tab animation";
    EXPECT_TRUE(SettleSwitch());

    ASSERT_TRUE(Windows().CloseImmediately(UIId::Main));
    EXPECT_EQ(asksOfOneLevelChange(), 0);
    EXPECT_FALSE(home->IsListening());

    // Opening while a graduate cycle runs asks for the members of its group.
    adapter->GroupQueries.clear();
    graduate->Active = true;
    ASSERT_TRUE(Windows().OpenImmediately(UIId::Main, {}));
    app.Step();
    // The list was cleared before reopening, so this demands exactly one query, for group 0.
    EXPECT_EQ(adapter->GroupQueries, std::vector<int>{0});
}

TEST_F(HomePageTest, PressesSqueezeThePlayButtonAndTheEntriesForATenthOfASecond) {
    engine::RectTransform* play = home->GetPlayBtn()->rectTransform();
    engine::RectTransform* entry = home->GetSignRect();
    // A page entry rests at 0.9 times the page's entry scale, not at 1, and a squeeze has to come
    // back to that size.
    const float rest = 0.9f * home->EntryScale();
    // A press of the entry ends a running one at its end first.
    home->SqueezeEntry(entry);
    app.Step();
    // The second press comes while the first squeeze still runs. The first must jump to its end
    // within this call; otherwise the new squeeze could take a half-shrunk size for the resting
    // one, and repeated presses would leave the entry smaller.
    home->SqueezeEntry(entry);
    EXPECT_FLOAT_EQ(entry->LocalScale().x, rest);
    ZEventSystem::Dispatch(ZEventType::OnLevelBtnShake, {});
    // The lowest scale of each is gathered frame by frame, because both are back at rest when the
    // loop ends.
    float playLow = 1, entryLow = 1;
    for (int frame = 0; frame < 10; ++frame) {  // 0.16 s
        app.Step();
        playLow = std::min(playLow, play->LocalScale().x);
        entryLow = std::min(entryLow, entry->LocalScale().x);
    }
    // Both shrink to 93 %, the button from 1 and the entry from its own rest scale. The button's
    // lowest sampled value is allowed a small tolerance, while the entry's must match.
    EXPECT_NEAR(playLow, 0.93f, 0.01f);
    EXPECT_FLOAT_EQ(entryLow, rest * 0.93f);
    EXPECT_FLOAT_EQ(play->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(entry->LocalScale().x, rest);
}

TEST_F(HomePageTest, TheCoinCounterShowsTheShopAtOnceAndADragFromTheBarStillSwipes) {
    Tap(home->GetTopWidget()->GetCoinRect());
    EXPECT_EQ(main->CurrentTab(), MainView::ShopTab);
    EXPECT_FALSE(main->IsSwitching()) << "without the tab animation";

    main->SwitchTab(MainView::HomeTab, true);
    // The casts give the two different widget types one common type, which the braced list needs.
    for (engine::Component* start : {static_cast<engine::Component*>(home->GetTopWidget()->GetCoinRect()),
                                     static_cast<engine::Component*>(home->GetTopWidget()->GetPortraitNode())}) {
        const engine::Vector2 from = CentreOf(engine::RectTransform::Of(start->transform()));
        engine::SyntheticInput in = Input();
        // The drag starts on the widget itself and runs left for 0.8 of the screen width, so the
        // widget gets the press but the pager has to take the movement, ending on the team tab.
        in.Drag(from, from + engine::Vector2{-0.8f * static_cast<float>(engine::Screen::Width()), 0}, 64);
        EXPECT_TRUE(SettleSwitch());
        EXPECT_EQ(main->CurrentTab(), MainView::TeamTab) << start->gameObject()->Name();
        EXPECT_FALSE(Open(UIId::SelectPortrait)) << "a drag is no tap";
        // Back to the home tab at once, so that the next drag starts from the same place.
        main->SwitchTab(MainView::HomeTab, true);
    }
    // A plain tap on the portrait does open its window, which shows that the drag was told apart
    // from a tap and did not just meet a dead widget.
    Tap(home->GetTopWidget()->GetPortraitNode());
    EXPECT_TRUE(Open(UIId::SelectPortrait));
}

TEST_F(HomePageTest, ACoinTapWithoutTheMainWindowDoesNothing) {
    // A home tab on its own, without the main window loaded around it.
    auto* page = game::WidgetFactory::Make<MainHomePage>(game::PrefabName::UI_MAIN_HOME_RECT, Root()->transform());
    // The window is closed and then destroyed along with the others, so that no view is left for
    // the coin tap to find. The assertion below makes sure of this before the tap.
    ASSERT_TRUE(Windows().CloseImmediately(UIId::Main));
    Windows().DestroyAll();
    ASSERT_EQ(Main(), nullptr);
    // The page gets no listener source and no drag handlers, so it must open and take a tap
    // without them.
    page->Init(nullptr, nullptr, nullptr, nullptr);
    page->OnOpen();
    app.Step();
    Tap(page->GetTopWidget()->GetCoinRect());
    EXPECT_EQ(Main(), nullptr) << "nothing opened the main window";
}

TEST_F(HomePageTest, SceneButtonsFollowTheCurrentSceneAndTheEditorIsOnlyForDevelopers) {
    // One scene of two build tasks that cost nothing.
    std::vector<game::MissionRawRow> rows(2);
    // The first cell names the scene and the second the task, the same pair `CompleteMission` is
    // given further down.
    rows[0][0] = rows[1][0] = "room";
    rows[0][1] = "a";
    rows[1][1] = "b";
    game::MissionDataManager::GetInstance().LoadRows(rows);
    game::MissionStatusManager& missions = game::MissionStatusManager::GetInstance();
    missions.Load();
    ShowHomeWidgets();
    EXPECT_TRUE(home->GetSceneBuildBtnGo()->ActiveSelf());
    EXPECT_FALSE(home->GetSceneListBtnGo()->ActiveSelf());
    EXPECT_EQ(home->GetSceneBuildProTmpu()->GetText(), "0/2");
    // The hint counts the open tasks that can be paid for, while the progress label counts the
    // finished ones; completing a task moves one down and the other up.
    EXPECT_EQ(home->GetSceneBuildHintTmpu()->GetText(), "2") << "two tasks the tickets pay for";
    Tap(home->GetSceneBuildBtn());
    app.StepSeconds(0.6);  // the home widgets slide away first
    EXPECT_TRUE(Open(UIId::SceneBuild));
    CloseAll();

    missions.CompleteMission("room", "a");
    ZEventSystem::Dispatch(ZEventType::OnRefreshSceneBuildHint, {});
    EXPECT_EQ(home->GetSceneBuildHintTmpu()->GetText(), "1");
    ShowHomeWidgets();
    EXPECT_EQ(home->GetSceneBuildProTmpu()->GetText(), "1/2");
    EXPECT_FLOAT_EQ(home->GetSceneBuildPro()->FillAmount(), 0.5f);
    // The same event leads to the build while a task is open and to the scene list once the scene
    // is complete, so it is sent in both states.
    ZEventSystem::Dispatch(ZEventType::OnMainExcuteBuild, {});
    app.StepSeconds(0.6);
    EXPECT_TRUE(Open(UIId::SceneBuild)) << "an open task: the build";
    CloseAll();

    missions.CompleteMission("room", "b");
    ShowHomeWidgets();
    EXPECT_FALSE(home->GetSceneBuildBtnGo()->ActiveSelf());
    EXPECT_TRUE(home->GetSceneListBtnGo()->ActiveSelf());
    EXPECT_FALSE(home->GetSceneBuildHintGo()->ActiveSelf());
    // No time is stepped here, unlike before the build: the list has to open straight from the
    // event.
    ZEventSystem::Dispatch(ZEventType::OnMainExcuteBuild, {});
    EXPECT_TRUE(Open(UIId::SceneList)) << "a complete scene: the list";
    CloseAll();
    Tap(home->GetSceneListBtn());
    EXPECT_TRUE(Open(UIId::SceneList));
    CloseAll();

    // Compared with the build flag, not with a fixed value, so the test holds in developer and
    // player builds alike.
    EXPECT_EQ(home->GetEditorBtn()->gameObject()->ActiveSelf(), game::IsDeveloperBuild);
    Tap(home->GetSettingBtn());
    EXPECT_TRUE(Open(UIId::Setting));
}

TEST_F(HomePageTest, AGiftUnlockedAtHomeFliesToThePlayButtonOrItsGroup) {
    // With the button's group active, the target is the button itself.
    EXPECT_EQ(home->PropFlyTarget(), home->GetPlayBtn()->rectTransform());
    home->GetPlayBtnGo()->SetActive(false);
    // Once the group is switched off, the target falls back to the group's own rect, so there is
    // still a place to fly to.
    EXPECT_EQ(home->PropFlyTarget(), engine::RectTransform::Of(home->GetPlayBtnGo()->transform()));
}

TEST_F(HomePageTest, ThePageShowsAndHidesItsSceneAndPanelWithThePager) {
    game::SceneObjGroup* scene = home->mSceneObjGroup.Get();
    // The scene is used through this pointer all through the test, so a missing one has to end it
    // here.
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->IsSceneShown());
    EXPECT_TRUE(home->GetCollectCanvas()->Enabled());
    main->SwitchTab(MainView::TeamTab, true);
    // No frame is stepped after the immediate switch, so scene, page and panel must already be
    // hidden when it returns.
    EXPECT_FALSE(scene->IsSceneShown());
    EXPECT_FALSE(home->GetPageCanvas()->Enabled());
    EXPECT_FALSE(home->GetCollectCanvas()->Enabled()) << "the panel sorts on its own canvas, hidden with the page";
    main->SwitchTab(MainView::HomeTab, true);
    EXPECT_TRUE(scene->IsSceneShown());
    EXPECT_TRUE(home->GetCollectCanvas()->Enabled());
    // The panel, the fly layer and the bar's full hint sort just above the page.
    const int order = home->GetPageCanvas()->SortingCanvas()->SortingOrder();
    EXPECT_EQ(home->GetCollectCanvas()->SortingOrder(), order + 1);
    EXPECT_EQ(home->GetShowRect()->GetComponent<engine::Canvas>()->SortingOrder(), order + 2);
    EXPECT_EQ(home->GetTopWidget()->GetLifeFullCg()->GetComponent<engine::Canvas>()->SortingOrder(), order + 3);
    EXPECT_EQ(home->GetTopWidget()->GetLifeFullCg()->Alpha(), 0) << "the full hint waits for a tap";
}

}  // namespace
}  // namespace homeviews
