/*
 * Plays stretches of a level through the headless game, as steps that the end-to-end tests put
 * together: tutorials, a solver's win, the victory window, the way home or into the next level,
 * and tables of odd pointer input. Board items are chosen from a fresh ReadLevel and clicked where
 * they are seen on the screen, and an item id of 0 means none was found. The steps keep no state
 * between calls and rely on what the previous one left on the screen, so a victory window must be
 * open or on its way before a continue step. A failed ASSERT leaves just the helper it stands in,
 * so a caller that must stop as well wraps the call in ASSERT_NO_FATAL_FAILURE.
 */
#include "tests/e2e/LevelScenarios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UIId.h"
#include "game/data/GameFlow.h"
#include "game/match/EntityPicker.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchMgr.h"
#include "game/ui/UICtrlBase.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIViewBase.h"

namespace e2e {

namespace {

using game::MatchState;
using game::UIId;

// Stars by the share of the level's time left at the win.
int StarsFor(float timeLeft, int duration) {
    // A duration of zero counts as no time left and gives one star instead of dividing by zero. In
    // a 60 s level, 40 s left is a share of 0.67 and three stars, 20 s is 0.33 and two, 10 s is
    // 0.17 and one.
    const float share = duration > 0 ? timeLeft / static_cast<float>(duration) : 0.0f;
    return share >= 0.6f ? 3 : share >= 0.3f ? 2 : 1;
}

// The condition is never true, so StepUntil runs the game on until the time is up.
void Wait(HeadlessGame& game, double seconds) { game.StepUntil([] { return false; }, seconds, 0); }

// The board item of another kind than `guided` that lies farthest from every guided one on the
// screen, so that not even the picker's wider casts can reach a guided item from it; 0 for none.
int FarthestFromKind(HeadlessGame& game, const std::string& guided) {
    const LevelView view = ReadLevel(game.Match());
    int best = 0;
    // Below any real distance, so the first item in sight is always accepted.
    float bestDistance = -1;
    for (const BoardItem& item : view.Board) {
        if (item.Kind == guided) continue;
        const auto at = game.ScreenPointOf(*game.BoardItem(item.Id));
        if (!at) continue;
        // Stays at this huge value when no guided item is in sight; the first visible item of
        // another kind then wins, as later ones only tie with it.
        float nearest = 1e9f;
        for (const BoardItem& other : view.Board)
            if (other.Kind == guided)
                if (const auto otherAt = game.ScreenPointOf(*game.BoardItem(other.Id)))
                    nearest = std::min(nearest, (*otherAt - *at).Magnitude());
        // Keeps the item whose nearest guided neighbour is farthest. With nearest distances of 80,
        // 200 and 150 pixels the second item is returned.
        if (nearest > bestDistance) bestDistance = nearest, best = item.Id;
    }
    return best;
}

// Counts, frame by frame, the presses of the pointer, the touches that begin on the board's
// readers and the clicks the UI's event system hands out.
class PointerTally : public engine::EngineSystem {
public:
    // Sampled once a frame, after the frame's input has been handled. Presses and touches are read
    // from the input state, while a UI click is recognised by a change of the event system's last
    // click time, so a frame adds one UI click at most.
    void OnEndOfFrame() override {
        const engine::PointerState pointer = engine::Input::Pointer();
        presses += pointer.Pressed ? 1 : 0;
        for (int i = 0; i < engine::Input::TouchCount(); ++i)
            touches += engine::Input::GetTouch(i).Phase == engine::TouchPhase::Began ? 1 : 0;
        if (const engine::EventSystem* events = engine::EventSystem::Current()) {
            const double clickTime = events->PointerData().ClickTime;
            // The first frame only learns the last click before the tally (the clicks that led here).
            uiClicks += lastClickTime_ && clickTime != *lastClickTime_ ? 1 : 0;
            lastClickTime_ = clickTime;
        }
    }
    // Counts from now on: a click handed out before (the one that started the level) is not counted.
    void Reset() {
        // Takes over the present click time as already known. Without it, a click made since the
        // last sampled frame would be counted as new.
        presses = touches = uiClicks = 0;
        if (const engine::EventSystem* events = engine::EventSystem::Current()) lastClickTime_ = events->PointerData().ClickTime;
    }

    int presses = 0, touches = 0, uiClicks = 0;

private:
    std::optional<double> lastClickTime_;
};

// A missing node or one without a rect gives a point off the screen, so a click there reaches no
// control and the caller's own checks fail, instead of a null pointer being followed.
engine::Vector2 NodeCentre(UIId window, const char* path) {
    engine::GameObject* node = HeadlessGame::WindowNode(window, path);
    const auto* rect = node ? engine::RectTransform::Of(node->transform()) : nullptr;
    return rect ? rect->ScreenCenter() : engine::Vector2{-1, -1};
}

}  // namespace

// The level must be starting or running already. The solver's reason for stopping is printed when
// the win does not come.
void WinAndGoHome(HeadlessGame& game) {
    ASSERT_TRUE(game.WaitForPlay());
    game.PlayBySolver();
    ASSERT_TRUE(game.Match().IsWin()) << game.SolverStop();
    GoHomeFromVictory(game);
}

namespace {
// True once the window is open and has finished its animations. A window without a controller
// counts as not ready, so this can be polled before the window has ever been shown.
bool WindowReady(game::UIId id) {
    const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(id);
    return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
}
}  // namespace

// Polls for whichever tutorial window is ready, taps it on, and returns when the level can be
// played freely. It works for a level without a tutorial too, where the first pass may already
// return.
void ClickThroughTutorials(HeadlessGame& game) {
    ASSERT_TRUE(game.WaitForPlay());
    const auto wait = [&](double seconds) { game.StepUntil([] { return false; }, seconds, 0); };
    // Bounds the polling at 1200 passes, which is 20 s of single steps at 60 frames a second; the
    // waits before the taps come on top.
    for (int i = 0; i < 20 * 60; ++i) {
        if (WindowReady(game::UIId::GuideGoal)) {
            // Gives the window a moment after it is ready before the tap. The tap's result is not
            // checked: if it has no effect, the window is still there on a later pass and is
            // tapped again.
            wait(0.6);
            game.TapWindowNode(game::UIId::GuideGoal, "guide_pos_rect/desc_rect");
        } else if (WindowReady(game::UIId::UnlockProp)) {
            wait(0.5);
            game.TapWindowNode(game::UIId::UnlockProp, "main_rect/continue_btn");
        } else if (WindowReady(game::UIId::GuideProp)) {
            wait(0.5);
            game.TapWindowNode(game::UIId::GuideProp, "hand_pos_rect");
        } else if (!game.Match().GuideRunning && !game::EntityPicker::GetInstance().Paused) {
            return;
        }
        // Moves the game on each pass, including after a tap; without it the state polled here
        // would never change while no window is ready.
        game.App().Step();
    }
    FAIL() << "the level's tutorial does not end";
}

// Leaves the victory window by whichever continue button it shows and returns when the game has
// arrived, either at home or in the next level. Callers that need one of the two must check which
// it was.
void ContinueFromVictory(HeadlessGame& game) {
    const char* continues[] = {"main_rect/awards_and_time_rect/continue_btn", "main_rect/plate_rect/plate_continue_btn"};
    // Filled in by the condition below and used for the tap afterwards. Should both buttons be
    // active, the later path in the list, the plate's, is taken.
    const char* shown = nullptr;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(game::UIId::Victory);
            game::UIViewBase* view = ctrl && ctrl->IsOpened ? ctrl->GetView() : nullptr;
            for (const char* path : continues)
                if (engine::Transform* node = view ? view->transform()->Find(path) : nullptr;
                    node && node->gameObject()->ActiveInHierarchy())
                    shown = path;
            // A button can be active while the window is still opening, so the tap waits for both.
            return WindowReady(game::UIId::Victory) && shown;
        },
        15.0))
        << "no continue on the victory window";
    game.App().StepSeconds(2.0);  // its awards settle
    // Read before the tap, because the match moves on to the next level's number afterwards.
    const int won = game.Match().LevelNumber();
    ASSERT_TRUE(game.TapWindowNode(game::UIId::Victory, shown));
    // Two outcomes count as arrival: the home state with its main window ready, or a match whose
    // level is one higher, so 2 after level 1. Nothing is judged during a state switch, when the
    // old state could still be reported.
    ASSERT_TRUE(game.StepUntil(
        [&] {
            if (game::GameFlow::IsSwitching()) return false;
            if (game::GameFlow::CurrentState() == game::GameState::Main) return WindowReady(game::UIId::Main);
            return game.Match().LevelNumber() == won + 1;
        },
        15.0))
        << "the victory window's continue led nowhere";
}

// The continue step also accepts the next level as a destination, so the home state is asserted
// separately.
void GoHomeFromVictory(HeadlessGame& game) {
    ASSERT_NO_FATAL_FAILURE(ContinueFromVictory(game));
    ASSERT_EQ(game::GameFlow::CurrentState(), game::GameState::Main) << "the won level did not come home";
}

// The level has to be in the data folder before this is called, since Boot loads it. The boot must
// end at home, so this does not suit a fresh player, who is taken straight into level 1.
void StartStoredLevelFromHome(HeadlessGame& game, int level) {
    ASSERT_TRUE(game.Boot());
    ASSERT_EQ(game::GameFlow::CurrentState(), game::GameState::Main);
    // The result is not looked at here; a start that fails shows up in the wait for play that
    // follows.
    game.StartStoredLevel();
    ASSERT_TRUE(game.WaitForPlay()) << "the stored level did not start from home";
    ASSERT_EQ(game.Match().LevelNumber(), level);
}

// Returns the first board item that a click would really reach and writes its screen point to
// `at`. When it returns 0, `at` is left untouched and must not be used.
int ClickableItem(HeadlessGame& game, engine::Vector2& at) {
    const engine::EventSystem* events = engine::EventSystem::Current();
    for (const BoardItem& item : ReadLevel(game.Match()).Board) {
        const auto seen = game.ScreenPointOf(*game.BoardItem(item.Id));
        // An item under a control is passed over, because a click there would go to the UI and not
        // to the board.
        if (!seen || (events && events->IsPointerOverUI(*seen))) continue;
        at = *seen;
        return item.Id;
    }
    return 0;
}

// Runs a table of single presses against a level in play and checks for each who received it: the
// board, the UI or neither. The cases share one level in sequence, so each must leave it playable
// for the next.
void PlayPointerCases(HeadlessGame& game) {
    game::MatchMgr& match = game.Match();
    auto* tally = game.App().App().AddSystem<PointerTally>();
    struct Case {
        const char* name;
        std::function<void(engine::Vector2 item)> act;
        // Tells whether the item leaves the board for the tray; it sets the expected board and
        // tray counts as well.
        bool taken;
        int uiClicks;
        // The window the press is expected to open, or None, in which case the pause window must
        // stay closed.
        UIId opens;
        bool litAfter;  // the item, when it stays on the board, is still outlined
    };
    // Every act makes exactly one press that begins one touch, even the one on the pause button,
    // as the checks below expect 1 of both for all cases. A new case with more presses would need
    // its own expected counts.
    const Case cases[] = {
        {"a click on an item", [&](engine::Vector2 item) { game.ClickAt(item); }, true, 0, UIId::None, false},
        {"a click on the pause button",
         [&](engine::Vector2) { game.ClickAt(NodeCentre(UIId::Game, "top_rect/top_info_rect/pause_btn")); }, false, 1,
         UIId::Pause, false},
        {"a drag from an item onto the prop bar",
         [&](engine::Vector2 item) {
             const engine::Vector2 prop = NodeCentre(UIId::Game, "bottom_rect/game_prop_rect/prop_1_pos_rect");
             game.PressAt(item);
             for (int step = 1; step <= 5; ++step) game.MoveTo(engine::Vector2::LerpUnclamped(item, prop, step / 5.0f));
             game.ReleaseAt(prop);
         },
         false, 0, UIId::None, false},
        {"a press held while the window loses the focus",
         [&](engine::Vector2 item) {
             game.PressAt(item);
             game.LoseFocus();
             game.ReleaseAt(item);
             game.GainFocus();
         },
         // A cancelled touch counts as held: the outline stays until the board's next touch.
         false, 0, UIId::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lets the item taken by an earlier case finish its way into the tray, so that the counts
        // below start from rest.
        ASSERT_TRUE(game.StepUntil([&] { return game.TrayIdle(); }, 5.0));
        engine::Vector2 at;
        const int id = ClickableItem(game, at);
        ASSERT_NE(id, 0) << "no item to click";
        const std::size_t onBoard = match.BoardEntities().size();
        const int inTray = match.CountUsedSlots();
        // Reset comes after all waiting and right before the act, so that the tap which closed the
        // pause window in an earlier case is not counted.
        tally->Reset();
        c.act(at);
        // One more frame, so that the last input of the act has been handled and tallied before
        // the checks.
        game.App().Step();
        EXPECT_EQ(tally->presses, 1);
        EXPECT_EQ(tally->touches, 1);
        EXPECT_EQ(tally->uiClicks, c.uiClicks);
        EXPECT_EQ(game.BoardItem(id) == nullptr, c.taken);
        // With 30 items on the board, the plain click must leave 29 and the other cases 30.
        // Together with the check on the chosen item this shows that no neighbour went in its
        // place.
        EXPECT_EQ(match.BoardEntities().size(), onBoard - (c.taken ? 1 : 0)) << "another item was taken";
        EXPECT_EQ(match.CountUsedSlots(), inTray + (c.taken ? 1 : 0));
        // The opened window is closed again here; otherwise the next case would press on a paused
        // level.
        if (c.opens != UIId::None) {
            EXPECT_TRUE(game.StepUntil([&] { return HeadlessGame::WindowOpen(c.opens); }, 2.0));
            game.StepUntil([] { return false; }, 1.0, 0);  // past its opening
            EXPECT_TRUE(game.TapWindowNode(UIId::Pause, "main_rect/func_rect/continue_btn"));
            EXPECT_TRUE(game.StepUntil([&] { return !HeadlessGame::WindowOpen(c.opens); }, 3.0));
        } else {
            EXPECT_FALSE(HeadlessGame::WindowOpen(UIId::Pause));
        }
        // An item that was taken is no longer found on the board, so the outline is checked only
        // for one that stayed.
        if (const game::MatchEntity* item = game.BoardItem(id)) {
            EXPECT_EQ(item->IsHighlighted(), c.litAfter);
        }
    }
}

// Sends press and release sequences that do not form a normal click and checks that they take
// nothing but what the table says. It needs a level in play with two items of different kinds that
// can be clicked.
void PlayBadPointerInput(HeadlessGame& game) {
    game::MatchMgr& match = game.Match();
    // The screen's size serves the press far outside: on a screen of 1000 by 2000 it lands at
    // 3000, 4000.
    const engine::Vector2 screen = engine::Screen::Size();
    struct Case {
        const char* name;
        std::function<void(engine::Vector2 item, engine::Vector2 other)> act;
        // Each is 0 or 1: compared with 1 for the item itself, and subtracted from the board's
        // count for the total.
        int takenOfItem, takenOfOther;
    };
    // In all cases but the last, press and release do not both fall on the same item, so nothing
    // is taken. In the last, the second press moves the choice to the other item, its release
    // takes that one, and the extra release must do nothing.
    const Case cases[] = {
        {"a press beside the screen, released over an item",
         [&](engine::Vector2 item, engine::Vector2) {
             game.PressAt({-40, item.y});
             game.MoveTo(item);
             game.ReleaseAt(item);
         },
         0, 0},
        {"a press far outside, released over an item",
         [&](engine::Vector2 item, engine::Vector2) {
             game.PressAt({screen.x * 3, screen.y * 2});
             game.ReleaseAt(item);
         },
         0, 0},
        {"a press on an item, released off the screen",
         [&](engine::Vector2 item, engine::Vector2) {
             game.PressAt(item);
             game.MoveTo({item.x, -30});
             game.ReleaseAt({item.x, -30});
         },
         0, 0},
        {"a release without a press", [&](engine::Vector2 item, engine::Vector2) { game.ReleaseAt(item); }, 0, 0},
        {"two presses without a release",
         [&](engine::Vector2 item, engine::Vector2 other) {
             game.PressAt(item);
             game.PressAt(other);
             game.ReleaseAt(other);
             game.ReleaseAt(other);
         },
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(game.StepUntil([&] { return game.TrayIdle(); }, 5.0));
        engine::Vector2 at, otherAt;
        const int id = ClickableItem(game, at);
        int other = 0;
        for (const BoardItem& item : ReadLevel(match).Board) {
            // The second item is of another kind, and below at least 60 pixels away, so that a
            // press meant for one is not answered by the other and the two results can be told
            // apart.
            if (item.Id == id || item.Kind == game.BoardItem(id)->EntityName) continue;
            const auto seen = game.ScreenPointOf(*game.BoardItem(item.Id));
            if (!seen || (*seen - at).Magnitude() < 60) continue;
            other = item.Id;
            otherAt = *seen;
            break;
        }
        ASSERT_TRUE(id != 0 && other != 0) << "no two items to click";
        const std::size_t onBoard = match.BoardEntities().size();
        c.act(at, otherAt);
        // Both items are judged only after the last release has had frames to take effect.
        game.App().Step(2);
        EXPECT_EQ(game.BoardItem(id) == nullptr, c.takenOfItem == 1);
        EXPECT_EQ(game.BoardItem(other) == nullptr, c.takenOfOther == 1);
        EXPECT_EQ(match.BoardEntities().size(), onBoard - c.takenOfItem - c.takenOfOther) << "something else was taken";
        // A button still held would turn the next case's press into something else, so each case
        // must end with it released.
        EXPECT_FALSE(engine::Input::GetMouseButton(0)) << "a press is left held";
    }
}

// Needs an empty data folder, as only a fresh player boots into level 1. It ends with the victory
// window open, which is where ContinueIntoLevelTwoAndFillThreeSlots starts.
void WinLevelOneByClicks(HeadlessGame& game) {
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.WaitForPlay()) << "level play never started";
    game::MatchMgr& match = game.Match();
    ASSERT_EQ(match.LevelNumber(), 1);
    const int duration = match.GetLevelData()->Duration;
    const int targets = match.GetTotalTargetCount();

    // Level 1 opens its tutorial: only the first target's kind can be picked, and the level timer
    // stands until none of that kind is left on the board.
    const std::string guided = match.GetLevelData()->Targets.front().Name;
    ASSERT_TRUE(game.StepUntil([] { return HeadlessGame::WindowOpen(UIId::GuideEntity); }, 3.0)) << "no tutorial";
    EXPECT_EQ(match.GuideEntityName, guided);
    EXPECT_TRUE(match.IsTimerHalted());
    const int other = FarthestFromKind(game, guided);
    ASSERT_NE(other, 0) << "no other kind is seen on the board";
    const std::size_t onBoard = match.BoardEntities().size();
    // The refused tap comes before the solver plays: once the guided kind is gone, the tutorial
    // closes and other kinds may be picked.
    EXPECT_FALSE(game.Tap(other)) << "the tutorial let another kind be picked";
    EXPECT_EQ(match.BoardEntities().size(), onBoard) << "a click on another kind took something";

    // The tap count equals the number of target items only if no tap is wasted and no other item
    // is taken; with 9 targets it must be 9.
    const int taps = game.PlayBySolver();
    EXPECT_EQ(taps, targets) << "the solver takes the targets first, and the level ends with the last";
    EXPECT_EQ(match.GetGoalCount(""), 0);
    ASSERT_EQ(match.State(), MatchState::End) << "the level did not end once its goals were met";
    EXPECT_TRUE(match.IsWin());
    // The timer's value at the end is the one the stars are reckoned from, so the expected number
    // is worked out from the match itself and not fixed in the test.
    EXPECT_EQ(match.Stars(), StarsFor(match.TimeLeft(), duration));
    EXPECT_TRUE(game.StepUntil([] { return HeadlessGame::WindowOpen(UIId::Victory); }, 10.0)) << "no victory window";
    EXPECT_FALSE(HeadlessGame::WindowOpen(UIId::GuideEntity)) << "the tutorial closes once its kind is gone";
    EXPECT_FALSE(match.GuideRunning);
}

// Starts from level 1's open victory window and leaves level 2 in play with three items in the
// tray. On success `tray` holds their ids and kinds in slot order; after a failure it may be
// unchanged or incomplete.
void ContinueIntoLevelTwoAndFillThreeSlots(HeadlessGame& game, std::vector<TrayItem>& tray) {
    game::MatchMgr& match = game.Match();
    ASSERT_TRUE(HeadlessGame::WindowOpen(UIId::Victory));
    Wait(game, 1.5);  // past the window's opening
    // With a video ready the plate's button shows instead of the plain one.
    ASSERT_TRUE(game.TapWindowNode(UIId::Victory, "main_rect/awards_and_time_rect/continue_btn") ||
                game.TapWindowNode(UIId::Victory, "main_rect/plate_rect/plate_continue_btn"))
        << "no continue button is shown";
    // The level number alone could change before play begins, so the state is waited for with it.
    ASSERT_TRUE(game.StepUntil([&] { return match.LevelNumber() == 2 && match.State() == MatchState::Play; }, 10.0))
        << "the continue button did not start level 2";
    ASSERT_TRUE(game.WaitForPlay());

    // Level 2's tutorial shows the goals and the timer, a click a step; the board waits for it.
    ASSERT_TRUE(game.StepUntil([] { return HeadlessGame::WindowOpen(UIId::GuideGoal); }, 5.0)) << "no goal tutorial";
    const std::size_t onBoard = match.BoardEntities().size();
    // Stops as soon as the window is gone, so no click falls through to the board; at most six
    // clicks are tried, and a window that is still open fails the next check.
    for (int i = 0; i < 6 && HeadlessGame::WindowOpen(UIId::GuideGoal); ++i) {
        Wait(game, 0.6);
        game.TapWindowNode(UIId::GuideGoal, "guide_pos_rect/desc_rect");
    }
    EXPECT_TRUE(game.StepUntil([] { return !HeadlessGame::WindowOpen(UIId::GuideGoal); }, 3.0))
        << "the goal tutorial does not go away";
    EXPECT_EQ(match.BoardEntities().size(), onBoard) << "a click on the tutorial took an item";

    // Two of one kind and one of another, each where it is seen.
    std::map<std::string, std::vector<int>> seen;
    for (const BoardItem& item : ReadLevel(match).Board)
        if (game.ScreenPointOf(*game.BoardItem(item.Id))) seen[item.Kind].push_back(item.Id);
    const auto pair = std::find_if(seen.begin(), seen.end(), [](const auto& kind) { return kind.second.size() >= 2; });
    ASSERT_NE(pair, seen.end()) << "no kind has two items in sight";
    const auto single = std::find_if(seen.begin(), seen.end(), [&](const auto& kind) { return kind.first != pair->first; });
    ASSERT_NE(single, seen.end()) << "only one kind is in sight";
    // The other kind goes in between the two alike items on purpose: tapped as A, B, A, the tray
    // must end as A, A, B, which shows that the last item moved in beside its like. Two of a kind
    // do not make a triple, so all three stay.
    for (int id : {pair->second[0], single->second[0], pair->second[1]}) {
        ASSERT_TRUE(game.StepUntil([&] { return game.TrayIdle(); }, 5.0));
        ASSERT_TRUE(game.Tap(id)) << "item " << id << " did not go into the tray";
    }
    // The last item must have arrived before the slots are read, or the order could be seen in
    // mid-move.
    ASSERT_TRUE(game.StepUntil([&] { return game.TrayIdle(); }, 5.0));
    EXPECT_EQ(match.CountUsedSlots(), 3);
    EXPECT_EQ(match.State(), MatchState::Play);
    // Alike items stand together: the pair first (the later one joined it), then the other kind.
    const std::vector<std::string> kinds = {pair->first, pair->first, single->first};
    // Drops what the caller's list held, so that its indexes match the slots.
    tray.clear();
    for (int slot = 0; slot < 3; ++slot) {
        const game::MatchEntity* item = match.GetSlot(slot);
        ASSERT_NE(item, nullptr) << "slot " << slot;
        EXPECT_EQ(item->EntityName, kinds[static_cast<std::size_t>(slot)]) << "slot " << slot;
        tray.push_back({item->InstanceId(), item->EntityName});
    }
}

}  // namespace e2e
