// The collect activity's items coming home: the pending items fill the entry's stages, each
// completed stage pays through the claim window (one window for several at once), and every
// change is stored and sent as a one-field cloud save.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/ui/ComponentRegistry.h"
#include "game/data/LocalStore.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/ui/windows/ShopWindowViews.h"
#include "tests/game/homeviews/HomePageFixture.h"

namespace homeviews {
namespace {

using game::LocalStore;
using game::PrefKey;
using game::UIId;

// The same type serves as record and as expectation. The rows of the case table give three values
// and leave coins at 0, so the expected payment stands apart in paidBeforeFirstWindow.
struct Claim {
    int mode;
    int awardCount;
    std::size_t listed;
    int coins = 0;  // the player's coins when the window opened
};

// The claim window as the home tab opens it: it keeps what it was asked to show.
class RecordingClaimView : public game::CollectActivityClaimView {
public:
    // Static because the window system creates the view from the registry and the tests hold no
    // instance. The list outlives the windows and the fixture, so it has to be cleared before a
    // new count starts.
    static inline std::vector<Claim> Claims;
    void SetParam(int mode, const game::PropConfig& award, bool, engine::Vector2,
                  const std::vector<std::pair<game::PropConfig, bool>>& awards) override {
        // The coins are read at the moment of the call. That lets a test tell an award paid before
        // the window from one paid after it.
        Claims.push_back({mode, award.Count, awards.size(), game::PlayerData::GetPropCount(game::PropType::Coin)});
    }
};

class RollingCollect : public FakeCollect {
public:
    // The numbers are one above the stage index just reached: finishing index 0 moves the store to
    // stage 1 and reports 2, so three stages from the start give 2, 3, 4.
    std::vector<int> Tracked;
    bool RollOver = false;
    void TrackActivityLevel(int stage) override { Tracked.push_back(stage); }
    // The reference is written on both outcomes, so the caller's variable never keeps a stale
    // value.
    void CheckAndStart(bool& started) override { started = RollOver; }
};

class FakePursuit : public game::MissionPursuitMgr {
public:
    int CollectStageSteps = 0;
    // Stages finished together still have to arrive as separate calls of 1. A single call with
    // amount 3 would fail here and also leave the step count short.
    void AddTaskProgress(game::MissionTaskKind kind, int amount, bool atOnce) override {
        EXPECT_EQ(kind, game::MissionTaskKind::CollectStage);
        EXPECT_EQ(amount, 1);
        EXPECT_TRUE(atOnce);
        ++CollectStageSteps;
    }
};

class HomeCollectArrivalTest : public HomePageTest {
protected:
    // The view is registered under the name the game uses, so it replaces the real claim window.
    // The fakes and the level are in place before RefreshHome, which then draws the entry from
    // them.
    HomeCollectArrivalTest() {
        engine::ComponentRegistry::Instance().Register<RecordingClaimView>("CollectActivityClaimView");
        RecordingClaimView::Claims.clear();
        rolling = Install<game::CollectActivityMgr, RollingCollect>();
        // Both pointers name one manager: collect belongs to the base fixture, rolling gives
        // access to the extra fields. A test that replaces the manager must reset both.
        collect = rolling;
        pursuit = Install<game::MissionPursuitMgr, FakePursuit>();
        rolling->Running = true;
        for (int i = 0; i < 3; ++i) {
            game::CollectActivityTaskData task;
            task.Pro = 5 * (i + 1);  // 5, 10, 15
            // The awards are 10, 20 and 30 coins for needs of 5, 10 and 15, so the whole track
            // costs 30 items and pays 60 coins.
            task.Awards = {game::PropType::Coin, 10 * (i + 1)};
            rolling->Tasks.push_back(task);
        }
        LocalStore::SetInt(PrefKey::CurLevel, 20);
        RefreshHome();
    }
    // The component registry and the installed manager are shared by the whole process, so the
    // real view is registered again and the fake pursuit removed before another fixture runs.
    ~HomeCollectArrivalTest() override {
        engine::ComponentRegistry::Instance().Register<game::CollectActivityClaimView>("CollectActivityClaimView");
        game::MissionPursuitMgr::Install(nullptr);
    }

    // Plays the arrival; the player dismisses each claim window a moment after it shows. Returns
    // the entry's count texts seen.
    std::set<std::string> Arrive(double seconds = 20) {
        // Runs a fixed number of frames rather than waiting for the coroutine: 20 seconds at 64
        // frames a second are 1280 steps. The time has to cover the flights and the dismissal of
        // the windows.
        home->StartCoroutine(home->PlayCollectItemArrival());
        std::set<std::string> texts;
        int openFor = 0;
        for (int i = 0; i < static_cast<int>(seconds * 64); ++i) {
            app.Step();
            // Read after each frame, since a count such as "5/5" is soon replaced by the next
            // stage's text and the final text alone would not show it.
            texts.insert(home->GetCollectActivityTmpu()->GetText());
            if (!Open(UIId::CollectActivityClaim)) {
                // The count restarts while no window is open, so a second claim window also stays
                // up for 20 frames, about 0.3 s, before it is dismissed.
                openFor = 0;
            } else if (++openFor >= 20) {
                Windows().CloseImmediately(UIId::CollectActivityClaim);
            }
        }
        return texts;
    }
    // Keeps the order of the saves, which the check on the last one needs. A save whose first
    // field is not an int is left out of the result.
    std::vector<std::pair<std::string, int>> SavedFields() const {
        std::vector<std::pair<std::string, int>> saved;
        for (const auto& save : adapter->Saves) {
            EXPECT_EQ(save.size(), 1u) << "one field a save";
            if (const auto* field = std::get_if<game::IntDataField>(&save[0])) saved.push_back({field->Key, field->Value});
        }
        return saved;
    }
    // Writes the store and nothing else; a test that wants the entry redrawn calls RefreshHome
    // afterwards. The stage is an index into the task list, and inStage items are already counted
    // towards it.
    static void Pending(int stage, int inStage, int pending) {
        LocalStore::SetInt(PrefKey::CollectStage, stage);
        LocalStore::SetInt(PrefKey::CollectPro, inStage);
        LocalStore::SetInt(PrefKey::CollectEntityTmp, pending);
    }

    RollingCollect* rolling = nullptr;
    FakePursuit* pursuit = nullptr;
};

constexpr int SingleShow = 0, SingleClaim = 1, MultiAward = 2;

TEST_F(HomeCollectArrivalTest, PendingItemsFillTheStagesAndPayTheirAwards) {
    struct Case {
        const char* name;
        int stage, inStage, pending;
        std::vector<Claim> claims;
        int stageAfter, proAfter;
        std::vector<int> tracked;
        // These texts must have appeared at some point; other texts seen on the way are allowed.
        std::vector<std::string> textsSeen;
        int paidBeforeFirstWindow;  // coins granted before the first claim window opened
    };
    // In the first row 2 + 3 reaches the need of 5, pays 10 and then shows the next award of 20.
    // In the second, 30 items finish 5 + 10 + 15 and one window lists three awards. Finishing the
    // last stage leaves no next award, so no SingleShow follows.
    const Case cases[] = {
        {"one exact stage", 0, 2, 3, {{SingleClaim, 10, 0}, {SingleShow, 20, 0}}, 1, 0, {2}, {"5/5"}, 10},
        {"three stages at once", 0, 0, 30, {{MultiAward, 0, 3}}, 3, 0, {2, 3, 4}, {"5/5", "10/10", "15/15"}, 60},
        {"short of a stage", 1, 4, 3, {}, 1, 7, {}, {"7/10"}, 0},
        {"the last stage", 2, 10, 5, {{SingleClaim, 30, 0}}, 3, 0, {4}, {"15/15"}, 30},
        // The app closed after the items were stored but before the stage was paid.
        {"a stage left at its need", 0, 5, 0, {{SingleClaim, 10, 0}, {SingleShow, 20, 0}}, 1, 0, {2}, {}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the recordings are emptied for each. Coins keep adding
        // up from case to case, which is why the payment is compared as a difference.
        RecordingClaimView::Claims.clear();
        rolling->Tracked.clear();
        adapter->Saves.clear();
        pursuit->CollectStageSteps = 0;
        Pending(c.stage, c.inStage, c.pending);
        RefreshHome();
        const int coinsBefore = game::PlayerData::GetPropCount(game::PropType::Coin);
        const std::set<std::string> texts = Arrive();
        // Stops here on a mismatch, because the loop below indexes the recorded claims by the
        // expected count.
        ASSERT_EQ(RecordingClaimView::Claims.size(), c.claims.size());
        for (std::size_t i = 0; i < c.claims.size(); ++i) {
            EXPECT_EQ(RecordingClaimView::Claims[i].mode, c.claims[i].mode) << i;
            EXPECT_EQ(RecordingClaimView::Claims[i].awardCount, c.claims[i].awardCount) << i;
            EXPECT_EQ(RecordingClaimView::Claims[i].listed, c.claims[i].listed) << i;
        }
        if (!c.claims.empty()) {
            EXPECT_EQ(RecordingClaimView::Claims[0].coins - coinsBefore, c.paidBeforeFirstWindow) << "paid, then shown";
        }
        for (const std::string& text : c.textsSeen) EXPECT_TRUE(texts.count(text)) << text;
        EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectStage), c.stageAfter);
        EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectPro), c.proAfter);
        EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectEntityTmp), 0);
        EXPECT_EQ(rolling->Tracked, c.tracked);
        EXPECT_EQ(pursuit->CollectStageSteps, static_cast<int>(c.tracked.size()));
        const auto saved = SavedFields();
        ASSERT_FALSE(saved.empty());
        EXPECT_EQ(saved.back(), (std::pair<std::string, int>{"CollectEntityTmp", 0})) << "cleared only at the end";
        std::set<std::string> keys;
        for (const auto& [key, value] : saved) keys.insert(key);
        EXPECT_TRUE(keys.count("CollectPro"));
        // The stage is stored only when one was finished. The set folds repeated saves of a key
        // into one, so three finished stages also count as 1.
        EXPECT_EQ(keys.count("CollectStage"), c.tracked.empty() ? 0u : 1u);
        EXPECT_EQ(Blocks(), 0);
    }
}

TEST_F(HomeCollectArrivalTest, TheShippedTrackPaysTwoStagesInOneWindow) {
    // The real manager takes the fake's place, so the two pointers to the fake are cleared. The
    // fake pursuit stays installed and still counts the steps checked at the end.
    game::CollectActivityMgr::Install(std::make_unique<game::CollectActivityMgr>());
    collect = nullptr;
    rolling = nullptr;
    // The fake's Running flag no longer applies, so the running state is put into the store.
    LocalStore::SetInt(PrefKey::CollectActivityState, 1);
    Pending(0, 2, 10);  // 1 more finishes stage 1, 5 finish stage 2, 4 go to stage 3's 9
    RefreshHome();
    const int coins = game::PlayerData::GetPropCount(game::PropType::Coin);
    Arrive();
    ASSERT_EQ(RecordingClaimView::Claims.size(), 1u);
    EXPECT_EQ(RecordingClaimView::Claims[0].mode, MultiAward);
    EXPECT_EQ(RecordingClaimView::Claims[0].listed, 2u);
    EXPECT_EQ(RecordingClaimView::Claims[0].coins, coins + 200) << "paid before the window";
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectStage), 2);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectPro), 4);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectEntityTmp), 0);
    EXPECT_EQ(home->GetCollectActivityTmpu()->GetText(), "4/9");
    EXPECT_EQ(pursuit->CollectStageSteps, 2);
}

TEST_F(HomeCollectArrivalTest, TheLastStageLeavesTheAwardIconAtFullSizeAfterSeveralStages) {
    Pending(1, 0, 25);  // completes the 10 and the 15
    Arrive();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectStage), 3);
    // A scale animation left part-way by the run of stages would show here as a value other than
    // 1.
    EXPECT_NEAR(engine::RectTransform::Of(home->CollectAwardIcon()->transform())->LocalScale().x, 1, 1e-4);
    ASSERT_EQ(RecordingClaimView::Claims.size(), 1u);
    EXPECT_EQ(RecordingClaimView::Claims[0].listed, 2u);
}

TEST_F(HomeCollectArrivalTest, NothingHappensWithoutPendingItemsOrARunningActivity) {
    // The two rounds fail different conditions: first the activity runs with 0 items, then 9 items
    // wait while it is off. As 1 + 9 would finish the first stage, the silence of the second round
    // comes from the flag.
    for (bool running : {true, false}) {
        SCOPED_TRACE(running);
        rolling->Running = running;
        Pending(0, 1, running ? 0 : 9);
        adapter->Saves.clear();
        Arrive(2);
        EXPECT_TRUE(RecordingClaimView::Claims.empty());
        EXPECT_TRUE(adapter->Saves.empty());
        EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectPro), 1);
    }
}

TEST_F(HomeCollectArrivalTest, BadStagesEndTheLoopOrCountAsDoneWithoutTakingItems) {
    // An index outside the list: nothing moves, the pending items are cleared.
    Pending(7, 0, 4);
    Arrive(3);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectStage), 7);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectEntityTmp), 0);
    EXPECT_TRUE(RecordingClaimView::Claims.empty());

    // A stage that needs nothing is passed (its award paid) and the items go to the next.
    rolling->Tasks[0].Pro = 0;
    Pending(0, 0, 4);
    Arrive();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectStage), 1);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectPro), 4);
}

TEST_F(HomeCollectArrivalTest, ARolloverAnnouncesTheNewActivityAndWaitsForItsWindow) {
    rolling->RollOver = true;
    bool ended = false;
    // The coroutine reaches its captures through the lambda object, so the lambda is a named local
    // that outlives it. A temporary would leave the captures dangling after the first suspension.
    auto check = [this, &ended]() -> engine::Coroutine {
        co_await home->CheckCollectRollover();
        ended = true;
    };
    home->StartCoroutine(check());
    app.StepSeconds(0.5);
    EXPECT_TRUE(Open(UIId::CollectActivityInfo));
    EXPECT_FALSE(ended);
    // Closing the window is what lets the awaited check return; ended stayed false for the half
    // second it was open.
    CloseAll();
    app.StepSeconds(0.2);
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace homeviews
