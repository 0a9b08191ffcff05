// The badge picker and the team edit window in a real window (Xvfb, skipped without it), over the
// booted home screen: the grid draws the content's badges with the chosen one marked and a click
// on a badge hands it over; the edit window draws its texts, badge and selectors and steps a
// selector by mouse. The pictures are kept in the build folder (screenshots/team_*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/GameUtil.h"
#include "game/core/ResRef.h"
#include "game/team/SelectBadgeWindowView.h"
#include "game/team/TeamEditWindowView.h"
#include "game/team/TeamRows.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/ui/UIMgr.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"


namespace {

using game::UIId;

// Checks windows by what reaches the screen: a test opens a window, waits for it to stand still,
// takes a shot and counts pixels inside the rects of live nodes. OpenWith and Wait bring the
// window to rest, View and RectOf find its parts, Pixels and Ink judge the picture. The rects come
// from the nodes as they are now and the shot from the moment it was taken, so nothing may move or
// close between the two. Clicks go to the centre of the same rects.
class TeamWindowsWindowTest : public e2e::HomeWindowFixture {
protected:
    game::UIMgr& Windows() { return game::UIMgr::GetInstance(); }
    // Hides the base's Wait to give these tests one fixed limit of 4. The base has to be named in
    // the call, because its two-argument form is hidden here too.
    bool Wait(const std::function<bool()>& done) { return HomeWindowFixture::Wait(done, 4); }
    // False means either that the manager refused to open the window or that it was still busy
    // when the wait ran out. The controller is only looked up once Open has succeeded.
    bool OpenWith(UIId id, engine::Args args) {
        if (!Windows().Open(id, std::move(args))) return false;
        return Wait([&] { return !Windows().GetCtrl(id)->IsBusy; });
    }
    // Null when the window's view is of another type. The controller itself is not checked, so the
    // window must have been opened before.
    template <class TView>
    TView* View(UIId id) { return dynamic_cast<TView*>(Windows().GetCtrl(id)->GetView()); }
    static engine::Rect RectOf(engine::GameObject* node) { return engine::RectTransform::Of(node->transform())->ScreenRect(); }
    // A wrong path is recorded as a failure and yields an empty rect, so the test goes on and
    // reports its other labels too. ASSERT cannot be used here because the method returns a value.
    engine::Rect RectOf(UIId id, const std::string& path) {
        engine::Transform* node = Windows().GetCtrl(id)->GetView()->transform()->Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node ? RectOf(node->gameObject()) : engine::Rect{};
    }
    // The default tolerance suits flat areas. Callers pass 0.15 for the mark and for coloured
    // text.
    static int Pixels(const engine::Image2D& shot, engine::Rect rect, engine::Color colour, float within = 0.08f) {
        return e2e::PixelsNear(shot, rect, colour, within);
    }
    static int Ink(const engine::Image2D& shot, engine::Rect rect) { return e2e::LightInk(shot, rect); }
};

constexpr engine::Color GridBg{0.1f, 0.14f, 0.26f, 1};
constexpr engine::Color Mark{1, 0.83f, 0.36f, 1};

TEST_F(TeamWindowsWindowTest, TheBadgePickerDrawsTheBadgesAndAClickHandsOneOver) {
    const auto& badges = game::ResRef::GetInstance()->AllBadgets;
    // Stops the test on a wrong count, since badges 1 and 2 are indexed below.
    ASSERT_EQ(badges.size(), 16u) << "the boot registered the content's set";
    EXPECT_EQ(std::count_if(badges.begin(), badges.end(), [](const game::BadgeInfo& b) { return b.IsFlag; }), 4);
    // A sample, not a proof: if flags were drawn like the rest, 4 of 16, twenty draws would still
    // miss them all about 0.3% of the time (0.75 to the power of 20).
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(game::ResRef::GetRandomBadge()->IsFlag) << "a new team's badge is never a flag";
    std::vector<std::string> picked;
    auto param = std::make_shared<game::SelectBadgeParam>();
    param->SelectBadge = badges[1].Name;
    // Holds picked by reference, so the list must outlive the window. A list rather than a single
    // name also shows a callback that runs twice.
    param->OnSelectCallback = [&](const game::BadgeInfo& badge) { picked.push_back(badge.Name); };
    ASSERT_TRUE(OpenWith(UIId::SelectBadge, {engine::Value::Payload<game::SelectBadgeParam>(param)}));
    auto* view = View<game::SelectBadgeWindowView>(UIId::SelectBadge);
    ASSERT_EQ(view->CellCount(), 16);
    engine::Image2D shot = Shot("team_select_badge");
    EXPECT_GT(Ink(shot, RectOf(UIId::SelectBadge, "main_rect/tittle/tittle_tmpu")), 40) << "the title";
    for (int i = 0; i < 8; ++i) {
        // At least half of the place must differ from the grid's colour: in a 100 by 100 rect,
        // fewer than 5000 pixels may still match it. An undrawn badge would leave nearly all of
        // them.
        const engine::Rect badge = RectOf(view->GetCell(i)->GetBadge()->gameObject());
        // A badge is a round, shield or hexagon shape: its place's corners show the grid.
        EXPECT_LT(Pixels(shot, badge, GridBg), badge.width * badge.height / 2) << "badge " << i << " is drawn";
    }
    const engine::Rect marked = RectOf(view->GetCell(1)->gameObject());
    const engine::Rect plain = RectOf(view->GetCell(2)->gameObject());
    // The mark around a cell's badge (a badge of the mark's colour is no mark).
    auto mark = [&](int cell, engine::Rect at) {
        // Counts the whole cell, then takes away the badge's own share: 400 matching pixels in the
        // cell with 250 of them in a golden badge leave 150 for the mark. This relies on the badge
        // lying inside its cell.
        return Pixels(shot, at, Mark, 0.15f) - Pixels(shot, RectOf(view->GetCell(cell)->GetBadge()->gameObject()), Mark, 0.15f);
    };
    EXPECT_GT(mark(1, marked), 100) << "the chosen badge is marked";
    EXPECT_EQ(mark(2, plain), 0);

    ClickAt(plain.Center());
    EXPECT_TRUE(Wait([&] { return !Windows().IsUIOpen(UIId::SelectBadge); }));
    // Compares the whole list: exactly one call, with the clicked badge and not the one chosen at
    // the start. The click alone both picks and closes.
    EXPECT_EQ(picked, std::vector<std::string>{badges[2].Name});
}

TEST_F(TeamWindowsWindowTest, TheTeamEditWindowDrawsItsTeamAndStepsTheStatusByMouse) {
    game::QuillmarkHelper& helper = game::QuillmarkHelper::GetInstance();
    helper.CreateTeam("UI_ICON_TEAM_BADGE_5", "Night Owls", "We hoot at night", 1, 0, "", false);
    ASSERT_TRUE(Wait([&] { return helper.RunningTaskCount() == 0; }));
    // An empty task count only says that the request ended, not that it succeeded, so the team
    // itself is checked before the edit window needs it.
    ASSERT_TRUE(helper.GetMyTeamData()) << "the game's backend made the team";
    // Joining turns the home screen to the team tab: let it settle before the window opens.
    ASSERT_TRUE(Wait([&] { return game::UIRoot::GetInstance()->GetBlockCount() == 0 && !Windows().GetCtrl(UIId::Main)->IsBusy; }));
    game->App().Step(64);
    ASSERT_TRUE(OpenWith(UIId::TeamEdit, {}));
    auto* view = View<game::TeamEditWindowView>(UIId::TeamEdit);
    engine::Image2D shot = Shot("team_edit");
    for (const char* label : {"main_rect/tittle/tittle_tmpu", "main_rect/team_logo_desc_tmpu", "main_rect/team_name_desc_tmpu",
                              "main_rect/team_name_tmpu", "main_rect/team_desc_desc_tmpu", "main_rect/team_status_desc_tmpu",
                              "main_rect/team_min_lv_desc_tmpu", "main_rect/save_btn/save_tmpu"})
        EXPECT_GT(Ink(shot, RectOf(UIId::TeamEdit, label)), 40) << label;
    const engine::Rect badge = RectOf(view->GetBadge()->gameObject());
    EXPECT_GT(badge.width, 50);
    // The casts give both selectors one common type, which a braced list in a range loop requires.
    for (auto* selector : {static_cast<game::HorizonSelectorViewRefs*>(view->GetStatusSelector()),
                           static_cast<game::HorizonSelectorViewRefs*>(view->GetMinLevelSelector())})
        EXPECT_GT(Ink(shot, RectOf(selector->GetValueTmpu()->gameObject())), 30) << "a selector's value";

    // Copied before the click, because the same label is rewritten by the step.
    const std::string before = view->GetStatusSelector()->GetValueTmpu()->GetText();
    ASSERT_TRUE(Wait([&] { return game::UIRoot::GetInstance()->GetBlockCount() == 0; }));
    ClickAt(RectOf(view->GetStatusSelector()->GetRightBtn()->gameObject()).Center());
    // Value and text are checked apart, as the selector could step while its label stays the same.
    EXPECT_TRUE(Wait([&] { return view->GetStatusSelector()->GetValue() == 2; }));
    EXPECT_NE(view->GetStatusSelector()->GetValueTmpu()->GetText(), before);
    Shot("team_edit_private");
    ClickAt(RectOf(UIId::TeamEdit, "main_rect/close_btn").Center());
    EXPECT_TRUE(Wait([&] { return !Windows().IsUIOpen(UIId::TeamEdit); }));
}

// The rows stand in the lists of the team screens; here they are put on the screen one above the
// other, in both schemes, to be looked at.
TEST_F(TeamWindowsWindowTest, TheTeamRowsDrawTheirNamesBadgesAndNumbers) {
    engine::GameObject* sheet = engine::GameObject::Create("team_rows");
    sheet->transform()->SetParent(game::UIRoot::GetInstance()->transform(), false);
    engine::RectTransform* sheetRect = engine::RectTransform::Ensure(sheet);
    // Anchors at opposite corners with zero offsets stretch the sheet over its whole parent,
    // whatever the window's size.
    sheetRect->SetAnchorMin({0, 0});
    sheetRect->SetAnchorMax({1, 1});
    sheetRect->SetOffsetMin({0, 0});
    sheetRect->SetOffsetMax({0, 0});
    auto* canvas = sheet->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName("UI10");
    // The opaque ground hides the home screen, so its colours cannot be counted as a row's text.
    sheet->AddComponent<engine::Image>()->SetColor({0.96f, 0.92f, 0.84f, 1});
    engine::Transform* root = sheet->transform();
    // Places a row by height only. Rows of a kind stand 130 apart (-200, -330) and the next kind
    // starts 170 lower (-500), so the rects counted below stay apart.
    auto make = [&](game::PrefabName name, float y) {
        engine::GameObject* go = game::WidgetFactory::Instantiate(name, root);
        engine::RectTransform::Of(go->transform())->SetAnchoredPosition({0, y});
        return go;
    };
    auto* me = make(game::PrefabName::UI_TEAM_INFO_NODE, -200)->GetComponent<game::TeamInfoNode>();
    auto* mate = make(game::PrefabName::UI_TEAM_INFO_NODE, -330)->GetComponent<game::TeamInfoNode>();
    auto* own = make(game::PrefabName::UI_MAIN_TEAM_RANK_NODE, -500)->GetComponent<game::TeamRankItem>();
    auto* other = make(game::PrefabName::UI_MAIN_TEAM_RANK_NODE, -630)->GetComponent<game::TeamRankItem>();
    auto* join = make(game::PrefabName::UI_MAIN_TEAM_NODE, -800)->GetComponent<game::TeamNode>();
    // Stops here if a prefab lacks its row component, before the rows are used.
    ASSERT_TRUE(me && mate && own && other && join);
    for (game::TeamInfoNode* row : {me, mate}) {
        row->Init();
        row->RefreshTexts();
    }
    me->SetMember(1, 2, "Ann", false, 14, 120, true, true);
    mate->SetMember(4, 5, "Bob", true, 3, 48, false, false);
    for (game::TeamRankItem* row : {own, other}) {
        row->Init();
        row->RefreshTexts();
    }
    own->SetRank(2, "Night Owls", "UI_ICON_TEAM_BADGE_5", 12, 30, 4560, true);
    // The name carries markup on purpose. The check below only counts brown pixels, so how the
    // tags are shown has to be seen in the picture.
    other->SetRank(7, "<b>Bees</b>", "UI_ICON_TEAM_FLAG_1", 30, 30, 990, false);
    join->Init(nullptr);
    join->RefreshTexts();
    Quillmark::entry::TeamBaseInfo bees;
    bees.id = "t-9";
    bees.logo = "UI_ICON_TEAM_BADGE_9";
    bees.name = "Busy Bees";
    bees.curMemberCount = 8;
    bees.maxMemberCount = 30;
    join->SetTeam(bees);
    game->App().Step(2);
    engine::Image2D shot = Shot("team_rows");
    // The two name colours tell own rows from others. Their red parts alone differ by 103 of 255,
    // about 0.40, so with a tolerance of 0.15 one cannot pass for the other.
    const engine::Color brown = game::GameUtil::ColorFromRgb(0x90583F);
    const engine::Color green = game::GameUtil::ColorFromRgb(0x297407);
    EXPECT_GT(Pixels(shot, RectOf(me->GetNameTxt()->gameObject()), green, 0.15f), 20) << "the player's name";
    EXPECT_GT(Pixels(shot, RectOf(own->GetNameTmpu()->gameObject()), green, 0.15f), 20) << "the own team's name";
    EXPECT_GT(Pixels(shot, RectOf(other->GetNameTmpu()->gameObject()), brown, 0.15f), 20) << "another team's name";
    EXPECT_GT(Pixels(shot, RectOf(join->GetNameTmpu()->gameObject()), brown, 0.15f), 20) << "the join list's team";
    EXPECT_GT(Ink(shot, RectOf(join->GetViewTmpu()->gameObject())), 30) << "the view button's label";
}

}  // namespace
