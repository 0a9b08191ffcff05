// The season window on the home popups' world (720 x 1440, 1/64 s frames) with the real manager
// and its stage table: what it shows, the progress animation from the shown to the stored values,
// and the claims, all by taps at screen positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ComponentRegistry.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/events/windows/ProgressEventViews.h"
#include "game/events/windows/SeasonWindowView.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/BubbleParams.h"
#include "game/ui/windows/HomeWindowViews.h"
#include "game/ui/windows/ShopWindowViews.h"
#include "tests/game/events/windows/RecordingViews.h"
#include "tests/game/homeviews/HomePopupsFixture.h"

namespace homeviews {
namespace {

using game::LocalStore;
using game::PrefKey;
using game::PropType;
using game::SeasonAwardType;
using game::UIId;

// Kept apart from the platform object, so that the fixture can own the counts and read them after
// the platform has been handed over.
struct BannerCalls {
    int hides = 0;
    int shows = 0;
};

// Adds banner counting to the recording platform; the calls it doesn't override are still noted in
// PlatformCalls by the base class.
class BannerPlatform : public RecordingPlatform {
public:
    BannerPlatform(PlatformCalls* calls, BannerCalls& banner) : RecordingPlatform(calls), banner_(banner) {}
    void HideBanner() override { ++banner_.hides; }
    void ShowBanner() override { ++banner_.shows; }

private:
    // Refers to the fixture's member, so the counts show up there directly. The fixture's members
    // exist before its constructor body builds the platform, which makes binding the reference
    // there valid.
    BannerCalls& banner_;
};

class SeasonWindowTest : public HomePopupsTest {
protected:
    // The recording views are registered under the real view names, so a window opened as
    // ShowBubble or Awards notes its parameters. Their lists are static and would carry entries
    // over from an earlier test, hence the clearing. State 1 and an end five days ahead give each
    // test a running season.
    SeasonWindowTest() {
        game::SDKInterface::Install(std::make_unique<BannerPlatform>(&platform, banner));
        game::RegisterProgressEventViews();
        auto& components = engine::ComponentRegistry::Instance();
        components.Register<RecBubble>("ShowBubbleView");
        components.Register<RecAwards>("AwardsView");
        RecBubble::Shown.clear();
        RecAwards::Shown.clear();
        UseTexts({{"SeasonTittle", "Season"}, {"SeasonClaimBtn", "Claim"}, {"ActivityFinishDesc", "Finished"}});
        game::SeasonPassMgr::Install(std::make_unique<game::SeasonPassMgr>());
        LocalStore::SetInt(PrefKey::SeasonState, 1);
        LocalStore::SetDateTime(PrefKey::SeasonEndTime, engine::DateTime::UtcNow().AddDays(5));
    }
    // Removes the manager that the constructor installed, so the next test doesn't meet this
    // one's.
    ~SeasonWindowTest() override { game::SeasonPassMgr::Install(nullptr); }

    static const std::vector<game::SeasonStageConfig>& Stages() { return game::SeasonPassMgr::GetInstance().Stages(); }
    // The stage must be a valid index into the table. With all stages done the stored stage equals
    // the table's size, and then there is no entry to ask for.
    static int Need(int stage) { return Stages()[static_cast<std::size_t>(stage)].Need; }
    // Writes the player's real progress: the stage, the tickets collected in it and the tickets
    // beyond the last stage. Paired with Shown, it decides whether the window has something to
    // animate.
    static void Store(int stage, int collect, int bank) {
        LocalStore::SetInt(PrefKey::SeasonStage, stage);
        LocalStore::SetInt(PrefKey::SeasonCollect, collect);
        LocalStore::SetInt(PrefKey::SeasonCollectExtra, bank);
    }
    // Writes the progress the window displayed last. Equal values in Store and Shown give a still
    // window; lower ones here make it play from these up to the stored ones.
    static void Shown(int stage, int collect, int bank) {
        LocalStore::SetInt(PrefKey::SeasonShowStage, stage);
        LocalStore::SetInt(PrefKey::SeasonShowCollect, collect);
        LocalStore::SetInt(PrefKey::SeasonShowExtraCollect, bank);
    }
    BannerCalls banner;

    // Returns null when the window is refused. Two frames have already run when the view comes
    // back, so an animation has just begun by then.
    game::SeasonWindowView* OpenSeason() {
        if (!Windows().Open(UIId::Season, {})) return nullptr;
        app.Step(2);
        return Windows().GetView<game::SeasonWindowView>(UIId::Season);
    }
    static bool Blocked() { return game::UIRoot::GetInstance()->GetBlockCount() > 0; }
    // The text of the header's bar, as tickets over the tickets needed, such as "2/10".
    std::string Header() { return Label(UIId::Season, "header_rect/progress_rect/progress_tmpu"); }
    std::string Bank() {
        return Label(UIId::Season, "list_rect/list_sr/viewport/content_rect/bank_rect/bank_progress_rect/bank_tmpu");
    }
    // Steps until the animation is over, noting each new shown stage.
    std::vector<int> PlayOut(game::SeasonWindowView& view, double seconds = 30) {
        std::vector<int> stages;
        // The default 30 seconds make 1920 frames. The limit keeps an animation that doesn't end
        // from hanging the run; callers check IsAnimating() afterwards.
        for (int i = 0; i < static_cast<int>(seconds * 64) && view.IsAnimating(); ++i) {
            app.Step();
            const int shown = LocalStore::GetInt(PrefKey::SeasonShowStage);
            // Equal neighbours are folded, so reading 1, 1, 2, 2, 3 over five frames gives 1, 2,
            // 3. A skipped stage would show as a gap in the list.
            if (stages.empty() || stages.back() != shown) stages.push_back(shown);
        }
        return stages;
    }
    // Brings a node's part into the list's view, then taps it.
    void TapInList(game::SeasonWindowView& view, engine::RectTransform* part) {
        ASSERT_NE(part, nullptr);
        // The bubble of the last tap goes away as a player's next tap dismisses it.
        if (IsOpen(UIId::ShowBubble)) Windows().CloseImmediately(UIId::ShowBubble);
        engine::RectTransform* viewport = view.GetListSr()->Viewport();
        const engine::Rect area = viewport->ScreenRect();
        // Each round aims the part at the middle of the viewport and runs a frame, so that the
        // next round measures the settled layout. Most parts need one or two rounds; after twenty
        // the tap is made wherever the part is.
        for (int i = 0; i < 20; ++i) {
            const float y = part->ScreenCenter().y;
            // The margin of 60 keeps the tap off the viewport's edges, where the part could be
            // half hidden.
            if (y > area.y + 60 && y < area.y + area.height - 60) break;
            auto* content = view.GetContentRect();
            const float shift = (area.y + area.height / 2) - y;  // screen y grows upwards
            // Raising the content's y moves it up the screen, so a part below the middle gives a
            // positive shift. With the viewport's middle at 600 and the part at 100 the content
            // goes up by 500. Near the top of the list the sum could fall below zero and is held
            // at 0, the list's start.
            content->SetAnchoredPosition({0, std::max(0.0f, content->AnchoredPosition().y + shift)});
            app.Step();
        }
        Input().ClickAt(part->ScreenCenter());
        app.Step(2);
    }
};

TEST_F(SeasonWindowTest, OpenedOnWhatItShowedLastItPlaysNothingAndLeavesInputFree) {
    Store(3, 2, 0);
    Shown(3, 2, 0);
    game::SeasonWindowView* view = OpenSeason();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Header(), "2/" + std::to_string(Need(3)));
    EXPECT_EQ(Label(UIId::Season, "header_rect/progress_rect/stage_badge_rect/stage_badge_tmpu"), "3");
    EXPECT_FALSE(Node(UIId::Season, "header_rect/progress_rect/extra_badge_rect")->ActiveSelf());
    EXPECT_EQ(Label(UIId::Season, "header_rect/tittle_tmpu"), "Season");
    ASSERT_EQ(static_cast<int>(Stages().size()), view->GetNodeLayerRect()->transform()->ChildCount());
    // A node's state is 1 for a stage already passed, 0 for the current one and -1 for those
    // ahead. With stage 3 stored, nodes 0 to 2 are passed and offer their free award, node 3 is
    // current and node 4 lies ahead.
    for (int i = 0; i < 5; ++i) {
        game::SeasonNode* node = view->Node(i);
        EXPECT_EQ(node->State(), i < 3 ? 1 : (i == 3 ? 0 : -1)) << i;
        EXPECT_EQ(node->GetFreeClaimBtn()->gameObject()->ActiveSelf(), i < 3) << i;
        EXPECT_FALSE(node->GetPayClaimBtn()->gameObject()->ActiveSelf()) << "no pass, no golden claim " << i;
    }
    // With nothing to play, the list stands at the current stage's offset from the start, without
    // scrolling there.
    EXPECT_FLOAT_EQ(view->GetContentRect()->AnchoredPosition().y, view->GetScrollOffset(3));
    EXPECT_EQ(banner.hides, 1) << "the banner goes while the window shows";

    // Closed while no banner was on: none comes back.
    Tap(UIId::Season, "header_rect/close_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::Season));
    EXPECT_EQ(banner.shows, 0);
}

TEST_F(SeasonWindowTest, ThreeStageUpsFillTheHeaderThreeTimesSaveEachStepThenUnlockTheNodesAndPopTheirButtons) {
    Store(4, 1, 0);
    Shown(1, 0, 0);
    game::SeasonWindowView* view = OpenSeason();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsAnimating());
    EXPECT_TRUE(Blocked()) << "input is held while the progress plays";
    // The path starts at the shown stage 1 and has to include 2 and 3. A jump straight to 4 would
    // mean that an interrupted animation could not resume from where the player last saw it.
    const std::vector<int> steps = PlayOut(*view);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4})) << "the shown stage is written one step at a time";
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonShowCollect), 1);
    EXPECT_EQ(Header(), "1/" + std::to_string(Need(4)));
    // Stages 1 to 3 were completed during the animation, so their nodes are open, their bars full
    // and their claim buttons at full size. Stage 4 is the new current one and stays locked.
    for (int i = 1; i <= 3; ++i) {
        game::SeasonNode* node = view->Node(i);
        EXPECT_TRUE(node->Unlocked()) << i;
        EXPECT_FLOAT_EQ(node->GetProgressImg()->FillAmount(), 1.0f) << i;
        EXPECT_TRUE(node->GetFreeClaimBtn()->gameObject()->ActiveSelf()) << i;
        EXPECT_FLOAT_EQ(node->GetFreeClaimBtn()->LocalScale().x, 1.0f) << "popped in " << i;
    }
    EXPECT_FALSE(view->Node(4)->Unlocked());
    EXPECT_NEAR(view->GetContentRect()->AnchoredPosition().y, view->GetScrollOffset(4), 0.5f);
    // The border that marks the current stage has moved along and ends level with node 4.
    EXPECT_EQ(view->Border()->GetRoot()->AnchoredPosition().y, view->Node(4)->GetRoot()->AnchoredPosition().y);

    // Cut short: the shown values stay where the last step saved them and the next open resumes.
    Windows().CloseImmediately(UIId::Season);
    // Only the stored side is raised. The shown side is still 4 from the run before, so this
    // opening has two stages to play.
    Store(6, 0, 0);
    view = OpenSeason();
    // Twelve frames in all, counting the two in OpenSeason, are under a fifth of a second and far
    // too few for both stages.
    app.Step(10);
    Windows().CloseImmediately(UIId::Season);
    const int saved = LocalStore::GetInt(PrefKey::SeasonShowStage);
    // The saved stage may be 4 or 5. It must not be 6, since closing the window may not mark
    // unplayed steps as shown.
    EXPECT_GE(saved, 4);
    EXPECT_LT(saved, 6);
}

TEST_F(SeasonWindowTest, TheBankFillsInTensThenCoinsRaiseItAndAFullBankSendsThemBouncing) {
    // The number of stages is one past the last index and stands for a finished track. From there
    // on tickets count towards the bank.
    const int all = static_cast<int>(Stages().size());
    Store(all, 0, 25);
    Shown(all, 0, 7);
    game::SeasonWindowView* view = OpenSeason();
    ASSERT_NE(view, nullptr);
    // Every full ten tickets are worth 100 in the bank's text. The 7 shown so far make no full
    // ten, so it reads 0; the 25 stored make two tens and end at 200, with the remaining 5 in the
    // header as "5/10".
    EXPECT_EQ(Bank(), "0/5000");
    EXPECT_TRUE(Node(UIId::Season, "header_rect/progress_rect/extra_badge_rect")->ActiveSelf());
    EXPECT_EQ(Label(UIId::Season, "header_rect/progress_rect/extra_badge_rect/extra_badge_tmpu"), "100");
    std::vector<int> saved;
    int mostCoins = 0;
    for (int i = 0; i < 64 * 10 && view->IsAnimating(); ++i) {
        app.Step();
        const int shown = LocalStore::GetInt(PrefKey::SeasonShowExtraCollect);
        if (saved.empty() || saved.back() != shown) saved.push_back(shown);
        // Keeps the highest count seen, because the coins are in the air for a part of the
        // animation and have all landed again at its end.
        mostCoins = std::max(mostCoins, view->FlyingCoins());
    }
    EXPECT_EQ(saved, (std::vector<int>{10, 20, 25})) << "segments of 3, 10 and 5 tickets";
    EXPECT_EQ(mostCoins, game::SeasonWindowView::Coins);
    EXPECT_EQ(view->FlyingCoins(), 0);
    EXPECT_EQ(Bank(), "200/5000");
    EXPECT_EQ(Header(), "5/10");
    EXPECT_FLOAT_EQ(Node(UIId::Season, "list_rect/list_sr/viewport/content_rect/bank_rect/safe_box_img")
                        ->GetComponent<engine::RectTransform>()->AnchoredPosition().y, 62.0f);
    Windows().CloseImmediately(UIId::Season);

    // A full bank: the coins bounce off it and its text stays at the cap.
    Store(all, 0, 530);
    // The cap of 5000 is reached at 500 tickets, so both 510 and 530 lie above it and the text
    // must read the same in every frame, while the coins still fly.
    Shown(all, 0, 510);
    view = OpenSeason();
    bool bounced = false;
    for (int i = 0; i < 64 * 10 && view->IsAnimating(); ++i) {
        app.Step();
        EXPECT_EQ(Bank(), "5000/5000");
        // One frame with a coin in the air is enough to set this.
        bounced = bounced || view->FlyingCoins() > 0;
    }
    EXPECT_TRUE(bounced);
}

TEST_F(SeasonWindowTest, ClaimsByTapGrantReachedAwardsAndExplainTheRest) {
    // Stage 0 pays the privilege on the golden track; find a reached stage with a free item and a
    // golden item, and a box further on.
    int propStage = -1;
    // Each search keeps the first match and starts at stage 1, because stage 0 has a different
    // kind of golden award. The two results differ, since a stage's free award is either an item
    // or a box.
    int boxStage = -1;
    for (int i = 1; i < static_cast<int>(Stages().size()); ++i) {
        const auto& s = Stages()[static_cast<std::size_t>(i)];
        if (propStage < 0 && s.FreeAward.AwardType == SeasonAwardType::Prop && s.PayAward.AwardType == SeasonAwardType::Prop)
            propStage = i;
        if (boxStage < 0 && (s.FreeAward.AwardType == SeasonAwardType::Box)) boxStage = i;
    }
    ASSERT_GT(propStage, 0);
    ASSERT_GT(boxStage, 0);
    // A stage counts as reached when it lies below the stored one, so the stored stage is set one
    // past the item's. With the item at stage 3 this gives 4, and nodes 0 to 3 are reached.
    const int reachedUpTo = std::max(propStage, 1) + 1;
    Store(reachedUpTo, 0, 0);
    Shown(reachedUpTo, 0, 0);
    game::SeasonWindowView* view = OpenSeason();
    ASSERT_NE(view, nullptr);
    int refreshes = 0;
    // Counts the refresh events, registered with the fixture as the owner so that the UnRegist at
    // the end of the test finds it.
    game::ZEventSystem::Regist(game::ZEventType::OnRefreshSeason, this,
                               game::ZeventHandler(this, [&refreshes](const engine::Args&) { ++refreshes; }));

    // A reached free item: granted, the tile rises from its place, the button turns to the mark.
    const auto& free = Stages()[static_cast<std::size_t>(propStage)].FreeAward;
    // Taken before the tap, as the window grants the award during it.
    const int before = game::PlayerData::GetPropCount(free.AwardPropType);
    game::SeasonNode* node = view->Node(propStage);
    TapInList(*view, node->GetFreeClaimBtn());
    // The second argument selects the track: true is the free one, false the golden one.
    EXPECT_TRUE(game::PlayerData::IsSeasonAwardClaimed(propStage, true));
    // The amount is compared for coins and lives alone; for other items the claimed flag and the
    // changed button are what is checked.
    if (free.AwardPropType == PropType::Coin || free.AwardPropType == PropType::Life) {
        EXPECT_GT(game::PlayerData::GetPropCount(free.AwardPropType), before);
    }
    EXPECT_FALSE(node->GetFreeClaimBtn()->gameObject()->ActiveSelf());
    EXPECT_TRUE(node->GetFreeClaimedImg()->gameObject()->ActiveSelf());
    EXPECT_EQ(refreshes, 1);

    // Again: already claimed.
    TapInList(*view, engine::RectTransform::Of(node->FreeAwardNode()->GetIconImg()->transform()));
    // The assertion comes first because back() on an empty list is undefined, and the bubble of
    // this tap is the first one that the test expects.
    ASSERT_FALSE(RecBubble::Shown.empty());
    EXPECT_EQ(RecBubble::Shown.back().Key, "SeasonAwardClaimed");

    // The golden item without the pass: the lock shakes.
    TapInList(*view, engine::RectTransform::Of(node->PayAwardNode()->GetIconImg()->transform()));
    EXPECT_EQ(RecBubble::Shown.back().Key, "SeasonAwardShouldBuy");
    EXPECT_TRUE(node->PayLock()->IsShaking());
    EXPECT_FALSE(game::PlayerData::IsSeasonAwardClaimed(propStage, false));

    // A box not reached yet shows what it holds.
    game::SeasonNode* boxNode = view->Node(boxStage);
    // Which box comes first depends on the stage table. If it lies below the stored stage it is
    // already reached and can be claimed, so the check of its contents is left out.
    if (boxStage >= reachedUpTo) {
        TapInList(*view, engine::RectTransform::Of(boxNode->FreeAwardNode()->GetIconImg()->transform()));
        EXPECT_TRUE(RecBubble::Shown.back().ShowAwardOrText);
        EXPECT_EQ(RecBubble::Shown.back().Awards, Stages()[static_cast<std::size_t>(boxStage)].FreeAward.GetAwards());
    }
    // An item of a stage ahead.
    for (int i = reachedUpTo; i < static_cast<int>(Stages().size()); ++i)
        if (Stages()[static_cast<std::size_t>(i)].FreeAward.AwardType == SeasonAwardType::Prop) {
            // One item ahead is enough, so the loop ends after the first match. The bubble is
            // recorded even though the tap grants nothing.
            TapInList(*view, engine::RectTransform::Of(view->Node(i)->FreeAwardNode()->GetIconImg()->transform()));
            EXPECT_EQ(RecBubble::Shown.back().Key, "SeasonAwardStageNotEnough");
            EXPECT_FLOAT_EQ(RecBubble::Shown.back().TextWidth, 500);
            break;
        }
    // Stage 0's golden privilege leads to the buy-pass window.
    TapInList(*view, engine::RectTransform::Of(view->Node(0)->PayAwardNode()->GetIconImg()->transform()));
    EXPECT_TRUE(IsOpen(UIId::BuyPass));
    // The view carries the placement to which a purchase made there will be credited, here set by
    // the season window.
    EXPECT_EQ(Windows().GetView<game::BuyPassView>(UIId::BuyPass)->Source, game::AdPlacement::BuyPass);
    // The handler refers to a local counter, so it has to be removed before the test returns.
    game::ZEventSystem::UnRegist(game::ZEventType::OnRefreshSeason, this);
}

TEST_F(SeasonWindowTest, TheBankShowsItsLockBubbleWhileStagesRemainAndNothingAfter) {
    Store(2, 0, 0);
    Shown(2, 0, 0);
    game::SeasonWindowView* view = OpenSeason();
    ASSERT_NE(view, nullptr);
    TapInList(*view, view->GetBankBtn());
    // Exactly one entry, which is also the base for the check at the end of the test: the list
    // isn't cleared in between.
    ASSERT_EQ(RecBubble::Shown.size(), 1u);
    EXPECT_EQ(RecBubble::Shown[0].Key, "SeasonBankLockBubble");
    EXPECT_EQ(RecBubble::Shown[0].Dir, game::BubbleDir::Up);
    EXPECT_TRUE(view->BankLock()->IsShaking());
    Windows().CloseImmediately(UIId::Season);

    const int all = static_cast<int>(Stages().size());
    Store(all, 0, 0);
    Shown(all, 0, 0);
    view = OpenSeason();
    // The same tap as before, now with every stage done. A second bubble would raise the count to
    // 2.
    TapInList(*view, view->GetBankBtn());
    EXPECT_EQ(RecBubble::Shown.size(), 1u) << "after the last stage the bank says nothing";
}

}  // namespace
}  // namespace homeviews
