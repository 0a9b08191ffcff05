// The free lives window over the home tab: the gift rows laid out from the mailbox, taking a gift
// (the mail goes at once, a heart flies to the home tab's lives counter with input blocked, the
// life comes when it lands), full lives, row reuse, the empty mailbox and scrolling from a button.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/views/home/FreeLivesWindowView.h"
#include "tests/game/homeviews/HomePageFixture.h"

namespace homeviews {
namespace {

using game::PropType;
using game::UIId;

// Without a name the mail keeps its gift type but carries no giver data at all, which is a
// different case from an empty name.
game::QuillmarkDefine::EmailData Gift(const std::string& id, std::optional<std::string> name) {
    game::QuillmarkDefine::EmailData mail;
    mail.Id = id;
    mail.Type = game::EmailType::TeamGiveLife;
    if (name) mail.TeamGiveLifeData = game::QuillmarkDefine::EmailTeamGiveLifeData{*name};
    return mail;
}

// Runs on top of the home page, so the lives counter that a heart flies to is really there. Tests
// fill the adapter's mailbox before they open the window, and the adapter notes each mail that is
// taken.
class FreeLivesTest : public HomePageTest {
protected:
    game::FreeLivesWindowView* OpenFreeLives() {
        EXPECT_TRUE(Windows().Open(UIId::FreeLives, {}));
        // Steps until the opening is over, but at most 192 frames, so a window that never settles
        // cannot hang the test.
        for (int i = 0; i < 3 * 64 && Windows().GetCtrl(UIId::FreeLives)->IsBusy; ++i) app.Step();
        return Windows().GetView<game::FreeLivesWindowView>(UIId::FreeLives);
    }
    // The rows drawn, top to bottom.
    std::vector<game::FreeLifeNode*> ShownRows(game::FreeLivesWindowView* view) {
        std::vector<game::FreeLifeNode*> shown;
        // Rows are kept for reuse, so the list can hold more than are drawn. Checking the whole
        // hierarchy also leaves out rows whose window is hidden.
        for (const auto& row : view->Rows())
            if (row.Get() && row.Get()->gameObject()->ActiveInHierarchy()) shown.push_back(row.Get());
        return shown;
    }
    static float RowY(game::FreeLifeNode* row) { return row->GetRoot()->AnchoredPosition().y; }
    // Reads the text as drawn rather than as set, since the two can differ when a name contains
    // markup.
    static std::string Name(game::FreeLifeNode* row) { return row->GetSenderNameTmpu()->DisplayedText(); }
    static float ContentHeight(game::FreeLivesWindowView* view) { return view->GetLivesContentRect()->Size().y; }
    static std::string Total(game::FreeLivesWindowView* view) { return view->GetTotalLivesTmpu()->GetText(); }
    int Lives() { return game::PlayerData::GetPropCount(PropType::Life); }
};

TEST_F(FreeLivesTest, TheGiftsAreListedAndTakingTheMiddleOneMovesTheLastUp) {
    adapter->GiftMails = {Gift("m1", "Ann"), Gift("m2", "<b>Ben</b>"), Gift("m3", std::nullopt)};
    SetOwned(PropType::Life, 3);
    game::FreeLivesWindowView* view = OpenFreeLives();
    ASSERT_NE(view, nullptr);
    // The numbers below rest on this height. Rows start at -10 and follow each other at 120 + 10,
    // which gives -10, -140 and -270. The content is 20 + 3 * 130 = 410 high, and 280 once a row
    // is gone.
    ASSERT_FLOAT_EQ(view->RowSize().y, 120);
    EXPECT_EQ(Total(view), "3");
    EXPECT_FLOAT_EQ(ContentHeight(view), 410);
    std::vector<game::FreeLifeNode*> rows = ShownRows(view);
    ASSERT_EQ(rows.size(), 3u);
    const float ys[] = {-10, -140, -270};
    // A team mate's name shows as written, never as markup; a mail without a name shows none.
    const char* names[] = {"Ann", "<b>Ben</b>", ""};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(RowY(rows[i]), ys[i]);
        EXPECT_EQ(Name(rows[i]), names[i]);
    }

    Tap(rows[1]->GetAddBtn());
    EXPECT_EQ(adapter->Completed, std::vector<std::string>{"m2 no wait"});
    rows = ShownRows(view);
    ASSERT_EQ(rows.size(), 2u);
    // The last gift has moved into the second place, so no gap remains where the taken one stood.
    EXPECT_EQ(Name(rows[1]), "") << "the former third row";
    EXPECT_FLOAT_EQ(RowY(rows[1]), -140);
    EXPECT_EQ(Total(view), "2");
    EXPECT_FLOAT_EQ(ContentHeight(view), 280);
}

TEST_F(FreeLivesTest, ATakenGiftFliesAHeartToTheLivesCounterAndAddsTheLifeWhenItLands) {
    adapter->GiftMails = {Gift("m1", "Ann")};
    // One life below the full count of 5, so the gift can still be taken.
    SetOwned(PropType::Life, 4);
    game::FreeLivesWindowView* view = OpenFreeLives();
    ASSERT_NE(view, nullptr);
    engine::Vector3 counter;
    engine::Vector2 counterSize;
    // The call fills in the counter's place and size, and returns null when there is no counter to
    // fly to.
    ASSERT_NE(game::FreeLivesWindowView::GetLifeTarget(counter, counterSize), nullptr);
    EXPECT_GT(counterSize.x, 0);
    const int blocksBefore = Blocks();

    // Noted before the press, because the row with this heart goes away when its gift is taken.
    const engine::Vector2 from = ShownRows(view)[0]->GetHeartRect()->ScreenCenter();
    Input().PressAt(CentreOf(engine::RectTransform::Of(ShownRows(view)[0]->GetAddBtn()->transform())));
    // The row is looked up again after the press, so it must still be there: the gift is taken at
    // the release and not before.
    Input().ReleaseAt(CentreOf(engine::RectTransform::Of(ShownRows(view)[0]->GetAddBtn()->transform())));
    engine::Transform* fly = view->GetFlyHeartRect();
    ASSERT_EQ(fly->ChildCount(), 1);
    auto* heart = engine::RectTransform::Of(fly->GetChild(0));
    EXPECT_TRUE(heart->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(Blocks(), blocksBefore + 1) << "input is blocked while the heart flies";
    EXPECT_EQ(Lives(), 4);

    // A quarter second in, the heart is on the straight line to the counter and, eased out,
    // already about sin(pi/4) of the way (a linear move would be half way).
    app.StepSeconds(0.25);
    const engine::Vector2 path{counter.x - from.x, counter.y - from.y};
    const engine::Vector2 now{heart->ScreenCenter().x - from.x, heart->ScreenCenter().y - from.y};
    const float length = std::sqrt(path.x * path.x + path.y * path.y);
    // The cross product divided by the path's length is the distance from the straight line, so up
    // to 2 units to either side are allowed.
    EXPECT_NEAR((now.x * path.y - now.y * path.x) / length, 0.0f, 2.0f) << "off the straight line";
    // The part of the path covered so far, from 0 at the row to 1 at the counter. The expected
    // value is about 0.71, and the bounds leave out the 0.5 of an even movement.
    const float share = (now.x * path.x + now.y * path.y) / (length * length);
    EXPECT_GT(share, 0.6f);
    EXPECT_LT(share, 0.82f);
    EXPECT_EQ(Lives(), 4) << "not landed yet";

    // This makes 0.6 seconds in all, a little past the end of the half second flight.
    app.StepSeconds(0.35);
    EXPECT_EQ(Lives(), 5);
    EXPECT_EQ(Blocks(), blocksBefore);
    EXPECT_FALSE(heart->gameObject()->ActiveSelf()) << "back in the pool";
    // The heart is switched off but not destroyed, so its last place and scale can still be read.
    const engine::Vector2 landed = heart->ScreenCenter();
    EXPECT_NEAR(landed.x, counter.x, 1.0f);
    EXPECT_NEAR(landed.y, counter.y, 1.0f);
    // The smaller of the two ratios keeps the heart's shape and fits it inside the counter. A
    // heart of 100 x 100 and a counter of 50 x 40 would give 0.4.
    const float scale = std::min(counterSize.x / heart->Size().x, counterSize.y / heart->Size().y);
    EXPECT_NEAR(heart->LocalScale().x, scale, 1e-3f);
    EXPECT_EQ(home->GetTopWidget()->GetLifeTmpu()->GetText(), "5") << "the top bar counts the life";
}

TEST_F(FreeLivesTest, AtFullLivesAGiftStaysAndTheFullHintPopsAtTheButton) {
    adapter->GiftMails = {Gift("m1", "Ann"), Gift("m2", "Ben")};
    // Five lives are the full count, so the tap is refused before the mail is touched.
    SetOwned(PropType::Life, 5);
    game::FreeLivesWindowView* view = OpenFreeLives();
    ASSERT_NE(view, nullptr);
    Tap(ShownRows(view)[0]->GetAddBtn());
    EXPECT_TRUE(adapter->Completed.empty());
    EXPECT_EQ(ShownRows(view).size(), 2u);
    EXPECT_EQ(Lives(), 5);
    // The hint is shown by the main window's pop for the home tab, not by the free lives window
    // itself.
    game::CommonPop* pop = main->GetPopWidget(game::MainView::HomeTab);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->IsShowing());
    EXPECT_EQ(pop->GetUiPopTmpu()->GetText(), "Your lives are full!");
}

TEST_F(FreeLivesTest, ReopeningReusesTheRowsAndAnEmptyMailboxShowsNone) {
    adapter->GiftMails = {Gift("m1", "Ann"), Gift("m2", "Ben"), Gift("m3", "Cy")};
    game::FreeLivesWindowView* view = OpenFreeLives();
    ASSERT_NE(view, nullptr);
    // The row pointers are kept to show later that the same objects are used again.
    std::vector<game::FreeLifeNode*> made = ShownRows(view);
    CloseAll();

    adapter->GiftMails = {Gift("m4", "Dee")};
    // Reopening gives back the same view. Its three rows are all still there, with the first one
    // refilled and the other two hidden.
    ASSERT_EQ(OpenFreeLives(), view);
    ASSERT_EQ(view->Rows().size(), 3u) << "no row made again";
    EXPECT_EQ(ShownRows(view), std::vector<game::FreeLifeNode*>{made[0]});
    EXPECT_EQ(Name(made[0]), "Dee");
    CloseAll();

    adapter->GiftMails.clear();
    ASSERT_EQ(OpenFreeLives(), view);
    EXPECT_EQ(Total(view), "0");
    EXPECT_TRUE(ShownRows(view).empty());
    // With no rows the content keeps just its fixed 20, from 20 + 0 * 130.
    EXPECT_FLOAT_EQ(ContentHeight(view), 20);
}

TEST_F(FreeLivesTest, ADragStartingOnATakeButtonScrollsTheList) {
    // Eight gifts make the content 20 + 8 * 130 = 1060 high, which leaves room to scroll.
    for (int i = 0; i < 8; ++i) adapter->GiftMails.push_back(Gift("m" + std::to_string(i), "Giver"));
    // With 2 lives a gift could be taken, so an untouched mailbox at the end is owed to the drag
    // and not to full lives.
    SetOwned(PropType::Life, 2);
    game::FreeLivesWindowView* view = OpenFreeLives();
    ASSERT_NE(view, nullptr);
    const float before = view->GetLivesContentRect()->AnchoredPosition().y;
    const engine::Vector2 from = CentreOf(engine::RectTransform::Of(ShownRows(view)[3]->GetAddBtn()->transform()));
    Input().Drag(from, {from.x, from.y + 250}, 10);
    app.StepSeconds(0.5);
    // The content moves up as the list scrolls. The drag covers 250, and the check asks for more
    // than 100, so it does not depend on the exact distance.
    EXPECT_GT(view->GetLivesContentRect()->AnchoredPosition().y, before + 100);
    EXPECT_TRUE(adapter->Completed.empty()) << "a drag takes no gift";
    EXPECT_EQ(Lives(), 2);
}

TEST_F(FreeLivesTest, WithoutTheHomeTabsCounterTheLifeIsAddedAtOnce) {
    adapter->GiftMails = {Gift("m1", "Ann")};
    SetOwned(PropType::Life, 1);
    game::FreeLivesWindowView* view = OpenFreeLives();
    ASSERT_NE(view, nullptr);
    // Closing the main window takes the counter away while the gift list stays open.
    ASSERT_TRUE(Windows().CloseImmediately(UIId::Main));
    Tap(ShownRows(view)[0]->GetAddBtn());
    EXPECT_EQ(adapter->Completed, std::vector<std::string>{"m1 no wait"});
    // With nowhere to fly to, the life is added directly and no input block is left behind.
    EXPECT_EQ(Lives(), 2);
    EXPECT_EQ(Blocks(), 0);
}

}  // namespace
}  // namespace homeviews
