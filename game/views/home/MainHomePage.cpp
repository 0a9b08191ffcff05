/*
 * Runs the home tab: it wires up the nodes once, fits them to the screen, keeps texts and entries
 * current and scrolls the two entry columns. Init must come first, as it fills the canvas, top bar
 * and entry lists that the other methods use. SetLayout stores the sizes that Relayout works from,
 * and the resulting grid, together with the scroll position, decides which entries are seen.
 * OnOpen refreshes everything, subscribes to events and starts the popup queue; OnClose takes that
 * back. While open, events and a timed tick redraw single parts.
 */
#include "game/views/home/MainHomePage.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/DevBuild.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/meta/FestivalGiftMgr.h"
#include "game/meta/GraduateMgr.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/scenebuild/scene/SceneObjGroup.h"
#include "game/services/BackendSession.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/views/home/MainWindowView.h"

namespace game {

namespace {

// These small setters accept null, so layout code can pass on a getter's result unchecked when a
// prefab lacks the node.
void SetWidth(engine::RectTransform* rect, float width) {
    if (rect) rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
}

void SetHeight(engine::RectTransform* rect, float height) {
    if (rect) rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
}

void SetUniformScale(engine::RectTransform* rect, float scale) {
    if (rect) rect->SetLocalScale({scale, scale, scale});
}

// A snapshot of the children at the time of the call: one added to the column later is not in the
// list, and one destroyed later leaves an expired reference that readers must skip.
std::vector<engine::WeakRef<engine::RectTransform>> ChildRects(engine::RectTransform* column) {
    std::vector<engine::WeakRef<engine::RectTransform>> rects;
    if (!column) return rects;
    for (engine::Transform* child : column->Children())
        if (engine::RectTransform* rect = engine::RectTransform::Of(child)) rects.emplace_back(rect);
    return rects;
}

}  // namespace

// ---- Set-up ----

void MainHomePage::Init(GetZel getListener, DragAction /*onStartDrag*/, DragAction /*onDrag*/,
                        DragAction /*onStopDrag*/) {
    // The steps depend on each other. The canvas is needed by AddSortingCanvas, the entry lists
    // and the listener source by BindClicks, and the top bar must exist before its life, coin and
    // portrait nodes can be bound.
    InitRoot();
    getListener_ = std::move(getListener);
    canvas_ = gameObject()->GetOrAddComponent<engine::Canvas>();
    InitColumns();
    if (engine::Button* play = GetPlayBtn()) {
        playRect_ = play->rectTransform();
        if (engine::GameObject* bg = engine::FindNode(play->gameObject(), "bg"))
            playBg_ = bg->GetComponent<engine::Image>();
    }
    InitCollectPanel();
    if (engine::RectTransform* show = GetShowRect()) AddSortingCanvas(show->gameObject(), 2);
    InitTopBar();
    BindClicks();
    RebuildScene();
}

void MainHomePage::InitColumns() {
    engine::RectTransform* left = GetHomeLeftRect();
    engine::RectTransform* right = GetHomeRightRect();
    leftGroup_ = left ? left->GetComponent<engine::VerticalLayoutGroup>() : nullptr;
    rightGroup_ = right ? right->GetComponent<engine::VerticalLayoutGroup>() : nullptr;
    // Taken from the left column alone and used for both. RelayoutEntries later switches the
    // layout groups off and spaces the entries itself with this value.
    if (engine::VerticalLayoutGroup* group = leftGroup_.Get()) baseSpacing_ = group->Spacing();
    if (engine::CanvasGroup* cup = GetCupRaceMultipleCg())
        cupMultipleRect_ = engine::RectTransform::Of(cup->transform());
    leftEntries_ = ChildRects(left);
    rightEntries_ = ChildRects(right);
}

// Gives a node its own place in the drawing order, relative to the canvas that sorts the page:
// with the page at 10 and an offset of 2 it gets 12. The order is computed once here, so a later
// change of the page's order does not carry over.
engine::Canvas* MainHomePage::AddSortingCanvas(engine::GameObject* node, int orderOffset) {
    if (!node) return nullptr;
    auto* canvas = node->GetOrAddComponent<engine::Canvas>();
    const engine::Canvas* page = canvas_.Get() ? canvas_.Get()->SortingCanvas() : nullptr;
    canvas->SetOverrideSorting(true);
    if (page) {
        canvas->SetSortingLayerName(page->SortingLayerName());
        canvas->SetSortingOrder(page->SortingOrder() + orderOffset);
    }
    return canvas;
}

// Leaves topBar_ empty when the parent or the widget is missing; that is why its users test the
// reference each time.
void MainHomePage::InitTopBar() {
    engine::RectTransform* parent = GetHomeTopRect();
    TopWidget* bar = parent ? WidgetFactory::Make<TopWidget>(PrefabName::UI_TOP_WIDGET, parent) : nullptr;
    if (!bar) return;
    bar->Init(true);
    topBar_ = bar;
    // The portrait here is a button.
    if (PortraitNode* portrait = bar->GetPortraitNode()) portrait->SetRaycastAndMask(true, true);
    if (engine::CanvasGroup* full = bar->GetLifeFullCg()) AddSortingCanvas(full->gameObject(), 3);
}

// Sets the node's one click action and so replaces an earlier one. The listener comes from the
// source given to Init if there is one, otherwise from the node itself; missing nodes are skipped.
void MainHomePage::OnClickOf(engine::Component* node, std::function<void()> action) {
    if (!node) return;
    ZEventListener* listener =
        getListener_ ? getListener_(node->gameObject()) : ZEventListener::Get(node->gameObject());
    if (listener) listener->OnClick = std::move(action);
}

void MainHomePage::BindClicks() {
    // The listeners may outlive the page, so each click holds it weakly and does nothing once it
    // is gone.
    auto bind = [this](engine::Component* node, void (MainHomePage::*click)()) {
        engine::WeakRef<MainHomePage> self = this;
        OnClickOf(node, [self, click] {
            if (MainHomePage* page = self.Get()) (page->*click)();
        });
    };
    if (TopWidget* bar = topBar_.Get()) {
        bind(bar->GetLifeRect(), &MainHomePage::OnLifeClick);
        bind(bar->GetCoinRect(), &MainHomePage::OnCoinClick);
        OnClickOf(bar->GetPortraitNode(), [] {
            GameUtil::PlayClickFeedback();
            UIMgr::GetInstance().Open(UIId::SelectPortrait, {});
        });
    }
    bind(GetStarChestBtn(), &MainHomePage::OnStarChestClick);
    bind(GetPlayBtn(), &MainHomePage::OnPlayClick);
    bind(GetGraduateBtn(), &MainHomePage::OnGraduateClick);
    // The level editor writes levels: its button exists in developer builds only.
    ShowNode(GetEditorBtn(), IsDeveloperBuild);
    bind(GetEditorBtn(), &MainHomePage::OnEditorClick);
    OnClickOf(GetSettingBtn(), [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Open(UIId::Setting, {});
    });
    bind(GetSceneBuildBtn(), &MainHomePage::OnSceneBuildClick);
    OnClickOf(GetSceneListBtn(), [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Open(UIId::SceneList, {});
    });
    // The panel's background only passes swipes on; a tap on the running panel opens it.
    if (engine::Image* panel = GetCollectActivityBgImg(); panel && getListener_) getListener_(panel->gameObject());
    bind(GetCollectActivityRect(), &MainHomePage::OnCollectClick);
    BindEntryClicks();
    BindEntryDrags();
}

// ---- Layout ----

void MainHomePage::Relayout() {
    // The page's own size is set first, because the rects read further down may follow from it.
    // The banner's height is taken off so that the page ends above it.
    engine::RectTransform* root = GetSelfRect();
    SetWidth(root, pageSize_.x);
    SetHeight(root, pageSize_.y - MainWindowView::BannerHeight());
    // Checked for a width above zero, since a rect that has not been laid out would cause a
    // division by zero.
    if (engine::RectTransform* top = GetHomeTopBgRect(); top && top->Size().x > 0)
        SetUniformScale(top, pageSize_.x / top->Size().x);
    if (engine::RectTransform* show = GetGraduateShowRect()) {
        SetWidth(show, areaSize_.x);
        SetHeight(show, areaSize_.y - show->AnchoredPosition().y);
        // Grows with the area but does not shrink: an area 1080 wide and a rect 900 wide give 1.2,
        // while a narrower area stays at 1 and a very wide one stops at 1.5.
        if (engine::RectTransform* pos = GetGraduateShowPosRect(); pos && pos->Size().x > 0)
            SetUniformScale(pos, std::clamp(areaSize_.x / pos->Size().x, 1.0f, 1.5f));
    }
    engine::RectTransform* main = GetHomeMainRect();
    engine::RectTransform* play = GetHomePlayRect();
    if (engine::RectTransform* entries = GetHomeEntryRect(); entries && main) {
        SetWidth(entries, main->Size().x);
        // What is left of the main rect above the play row, corrected by the entry area's own
        // vertical offset: 1600 - 300 with an offset of -100 gives 1200. RelayoutEntries reads
        // this height, so it has to run afterwards.
        SetHeight(entries, main->Size().y - (play ? play->Size().y : 0) + entries->AnchoredPosition().y);
    }
    RelayoutEntries();
}

void MainHomePage::SetLayout(engine::Vector2 pageSize, engine::Vector2 areaSize) {
    // Relayout takes its sizes from these two fields, so they are set before the call.
    pageSize_ = pageSize;
    areaSize_ = areaSize;
    Relayout();
    // Scales the background to cover the area without gaps, cutting off what juts out. A
    // background of 1000 by 2000 in an area of 1080 by 1920 is relatively taller, so the width
    // decides: 1.08 makes it 1080 by 2160.
    if (engine::RectTransform* bg = GetHomeBgRect()) {
        const engine::Vector2 size = bg->Size();
        if (size.x > 0 && size.y > 0 && areaSize.x > 0)
            SetUniformScale(bg, areaSize.y / areaSize.x >= size.y / size.x ? areaSize.y / size.y : areaSize.x / size.x);
    }
    // Both sides are cast before dividing, since integers would turn 2400 / 1080 into 2 instead of
    // 2.22. A screen width of zero counts as not tall.
    const bool tall =
        engine::Screen::Width() > 0 &&
        static_cast<float>(engine::Screen::Height()) / static_cast<float>(engine::Screen::Width()) > TallScreenRatio;
    ShowNode(GetHomeTopBgRect(), tall);
    ShowNode(GetHomeTopLightRect(), tall);
    // The height by which the area exceeds the page. The cloth has to cover the area plus this
    // strip, so 1920 and 1840 give 80 and a height to cover of 2000; the cloth's top edge is moved
    // up by the same 80.
    const float topInset = areaSize.y - pageSize.y;
    if (engine::RectTransform* cloth = GetClothBgRect()) {
        const engine::Vector2 size = cloth->Size();
        if (size.x > 0 && size.y > 0 && areaSize.x > 0)
            SetUniformScale(cloth, size.y / size.x <= (areaSize.y + topInset) / areaSize.x
                                       ? (areaSize.y + topInset) / size.y
                                       : areaSize.x / size.x);
    }
    if (engine::RectTransform* clothTop = GetHomeClothTopBgRect()) {
        clothTop->SetAnchoredPosition({0, topInset});
        SetWidth(clothTop, pageSize.x);
    }
    if (engine::RectTransform* clothBottom = GetHomeClothBottomBgRect()) {
        clothBottom->SetAnchoredPosition({0, 0});
        SetWidth(clothBottom, pageSize.x);
    }
}

engine::RectTransform* MainHomePage::EntryColumn(int side) {
    return side == LeftColumn ? GetHomeLeftRect() : side == RightColumn ? GetHomeRightRect() : nullptr;
}

// Any side other than the left one yields the right column's list, so callers must pass one of the
// two constants.
const std::vector<engine::WeakRef<engine::RectTransform>>& MainHomePage::ColumnEntries(int side) const {
    return side == LeftColumn ? leftEntries_ : rightEntries_;
}

// The entries keep their size however many show. A column shows as many whole entries as fit
// between the entry area's top and the play row's buttons below it; entries that do not fit fill
// a second column beside it, towards the middle, and the rest is reached by scrolling.
void MainHomePage::RelayoutEntries() {
    engine::RectTransform* area = GetHomeEntryRect();
    const float height = area ? area->Size().y : 0;
    // The entries' scale is set in the first pass alone; it does not depend on the page's size,
    // and later passes need not touch it.
    if (!entriesScaled_) {
        entriesScaled_ = true;
        for (int side : {LeftColumn, RightColumn})
            for (const auto& entry : ColumnEntries(side)) SetUniformScale(entry.Get(), EntryColumnScale);
    }
    for (int side : {LeftColumn, RightColumn}) {
        engine::RectTransform* column = EntryColumn(side);
        if (!column) continue;
        // The entries are placed here, not by the column's layout group.
        if (auto* layout = (side == LeftColumn ? leftGroup_ : rightGroup_).Get(); layout && layout->Enabled())
            layout->SetEnabled(false);
        const int shown = static_cast<int>(ShownEntries(side).size());
        // One column is tried first. With 7 entries shown and room for 5 rows a second column is
        // measured; if 4 rows fit there, 2 * 4 = 8 places hold them all. Two columns are wider and
        // may stand over more buttons, which is why their room is measured anew. If no row fits,
        // the single column stays.
        ColumnGrid grid{1, RowsIn(ColumnRoom(side, height, 1))};
        if (shown > grid.rows) {
            const ColumnGrid two{2, RowsIn(ColumnRoom(side, height, 2))};
            if (two.rows > 0) grid = two;
        }
        grid_[side] = grid;
        // The last row needs no gap below it: 4 rows with a pitch of 110 and a spacing of 10 make
        // 430.
        SetHeight(column, static_cast<float>(grid.rows) * EntryPitch() - (grid.rows > 0 ? baseSpacing_ : 0));
        // Run after the grid is stored, because it uses the grid to place the entries and to pull
        // the old scroll position back into the range that is now allowed.
        ScrollEntries(side, entryScroll_[side]);
    }
}

// The slot's height is scaled like the entries, the spacing is not.
float MainHomePage::EntryPitch() const { return EntrySlotHeight * EntryColumnScale + baseSpacing_; }

int MainHomePage::RowsIn(float room) const {
    // One spacing is added because the last row has no gap after it, and half a unit absorbs
    // rounding. With a pitch of 110 and a spacing of 10, a room of 429.6 gives 440.1 / 110, so 4
    // rows; without the half unit it would be 3. Too little or negative room gives 0.
    return std::max(0, static_cast<int>(std::floor((room + baseSpacing_ + 0.5f) / EntryPitch())));
}

// Measures in screen space, where the column and the buttons can be compared although they have
// different parents, and returns the height in the entry area's own units.
float MainHomePage::ColumnRoom(int side, float areaHeight, int columns) {
    engine::RectTransform* area = GetHomeEntryRect();
    engine::RectTransform* column = EntryColumn(side);
    if (!area || !column) return areaHeight;
    const engine::Rect a = area->ScreenRect();
    const engine::Rect c = column->ScreenRect();
    // Without a usable rect on screen nothing can be compared, so the whole area height counts as
    // room.
    if (a.height <= 0 || areaHeight <= 0 || column->Size().x <= 0) return std::max(0.0f, areaHeight);
    // Units of the area per screen pixel. With 1200 units drawn over 600 pixels it is 2, so a gap
    // in units is divided by it to become pixels, and the final height is multiplied by it.
    const float perPixel = areaHeight / a.height;
    const float span = c.width * static_cast<float>(columns);
    // A second column lies towards the middle, so the strip grows to the right from the left
    // column and to the left from the right one.
    const float left = side == LeftColumn ? c.x : c.XMax() - span;
    // The columns reach down to a gap above the highest play-row button under them, or to the
    // entry area's bottom when no button stands under them.
    float floor = a.YMin();
    bool underButton = false;
    for (engine::GameObject* button : {GetStarChestBtnGo(), GetSceneBuildBtnsGo(), GetPlayBtnGo(), GetGraduateBtnGo()}) {
        if (!button || !button->ActiveInHierarchy()) continue;
        const engine::Rect b = engine::RectTransform::Of(button->transform())->ScreenRect();
        // Skips buttons beside the strip and those whose top reaches the area's top or above it,
        // as they do not stand under the column.
        if (b.XMax() <= left || b.x >= left + span || b.YMax() >= a.YMax()) continue;
        const float limit = b.YMax() + EntryGap / perPixel;
        // The first button found replaces the area's bottom even when it lies lower, so the column
        // may reach past the area; after that the highest button wins. The flag tells these two
        // cases apart.
        floor = underButton ? std::max(floor, limit) : limit;
        underButton = true;
    }
    return std::max(0.0f, (a.YMax() - floor) * perPixel);
}

// Goes by the entry's own active flag, not that of its parents, so the count stays right while a
// parent is switched off.
std::vector<engine::RectTransform*> MainHomePage::ShownEntries(int side) const {
    std::vector<engine::RectTransform*> shown;
    for (const auto& entry : ColumnEntries(side))
        if (engine::RectTransform* rect = entry.Get(); rect && rect->gameObject()->ActiveSelf()) shown.push_back(rect);
    return shown;
}

int MainHomePage::VisibleEntries(int side) const {
    if (side != LeftColumn && side != RightColumn) return 0;
    return grid_[side].columns * grid_[side].rows;
}

int MainHomePage::MaxEntryScroll(int side) const {
    // Scrolling goes by single entries, not rows: 9 shown in a grid of 8 places can scroll by 1.
    // When all fit, the result is 0.
    return std::max(0, static_cast<int>(ShownEntries(side).size()) - VisibleEntries(side));
}

void MainHomePage::ScrollEntries(int side, int first) {
    if (side != LeftColumn && side != RightColumn) return;
    engine::RectTransform* column = EntryColumn(side);
    if (!column) return;
    // Callers may pass any number, for instance one from a long drag or one that was valid before
    // entries vanished.
    first = std::clamp(first, 0, MaxEntryScroll(side));
    entryScroll_[side] = first;
    const ColumnGrid grid = grid_[side];
    const float width = column->Size().x;
    const float inward = side == LeftColumn ? width : -width;
    int index = 0;
    for (engine::RectTransform* entry : ShownEntries(side)) {
        // Slots count from the first entry in view, so entries scrolled past have negative slots.
        // They stay active and are merely made invisible, because ShownEntries would otherwise
        // stop counting them.
        const int slot = index++ - first;
        const bool inView = slot >= 0 && slot < grid.columns * grid.rows;
        // An entry out of view neither draws nor takes a press.
        auto* group = entry->gameObject()->GetOrAddComponent<engine::CanvasGroup>();
        group->SetAlpha(inView ? 1.0f : 0.0f);
        group->SetBlocksRaycasts(inView);
        if (!inView) continue;
        // The row count cannot be 0 here, since an empty grid has no slot in view. Columns fill
        // from top to bottom: with 4 rows, slot 5 is column 1, row 1.
        const int col = slot / grid.rows;
        const int row = slot % grid.rows;
        entry->SetAnchors({0.5f, 1}, {0.5f, 1});
        // Places the entry by its top edge whatever its pivot. With a pitch of 90, a height of 100
        // and a scale of 0.8, row 1 gives -130 for a pivot in the middle and -90 for one at the
        // top; in both cases the top edge lies at -90.
        entry->SetAnchoredPosition(
            {inward * static_cast<float>(col),
             -(static_cast<float>(row) * EntryPitch() + (0.5f - entry->Pivot().y) * entry->Size().y * EntryColumnScale +
               entry->Size().y * EntryColumnScale / 2)});
    }
}

// A drag on an entry that goes up or down scrolls its column when the column has more than it
// shows; any other drag is the main window's swipe between the tabs.
void MainHomePage::BindEntryDrags() {
    engine::WeakRef<MainHomePage> self = this;
    for (int side : {LeftColumn, RightColumn}) {
        for (const auto& entry : ColumnEntries(side)) {
            engine::RectTransform* rect = entry.Get();
            if (!rect) continue;
            ZEventListener* listener =
                getListener_ ? getListener_(rect->gameObject()) : ZEventListener::Get(rect->gameObject());
            if (!listener) continue;
            // The handlers already on the listener are kept and called from the new ones. A second
            // call of this method would wrap the wrappers, so it belongs in set-up.
            auto start = listener->OnStartDrag;
            auto drag = listener->OnDraging;
            auto stop = listener->OnStopDrag;
            // The start is passed on in every case, because the drag's direction is not known yet
            // and the main window needs the start if it becomes a swipe.
            listener->OnStartDrag = [self, side, start](engine::PointerEventData& e) {
                if (MainHomePage* page = self.Get()) page->BeginEntryDrag(side, e.Position);
                if (start) start(e);
            };
            listener->OnDraging = [self, drag](engine::PointerEventData& e) {
                MainHomePage* page = self.Get();
                if (page && page->DragEntries(e.Position)) return;
                if (drag) drag(e);
            };
            // Ends the column's drag and still passes the stop on, so a start that was forwarded
            // also gets its end.
            listener->OnStopDrag = [self, stop](engine::PointerEventData& e) {
                if (MainHomePage* page = self.Get()) page->entryDrag_ = {};
                if (stop) stop(e);
            };
        }
    }
}

void MainHomePage::BeginEntryDrag(int side, engine::Vector2 at) {
    entryDrag_ = {};
    entryDrag_.side = side;
    entryDrag_.start = at;
    // The scroll is worked out from this value and the whole distance dragged, so rounding in
    // single moves does not add up.
    entryDrag_.startScroll = entryScroll_[side];
}

// Returns true when the column has used the move and the main window must not see it. Moves
// shorter than the threshold return false and are passed on.
bool MainHomePage::DragEntries(engine::Vector2 at) {
    EntryDrag& drag = entryDrag_;
    if (drag.side < 0) return false;
    const float dx = at.x - drag.start.x;
    const float dy = at.y - drag.start.y;
    if (!drag.decided) {
        if (std::max(std::fabs(dx), std::fabs(dy)) < EntryDragThreshold) return false;
        drag.decided = true;
        // Decided once per drag, so a finger that later changes direction does not switch between
        // scrolling and swiping. An exact diagonal counts as a swipe, as does any drag on a column
        // that has nothing to scroll.
        drag.vertical = std::fabs(dy) > std::fabs(dx) && MaxEntryScroll(drag.side) > 0;
    }
    if (!drag.vertical) return false;
    engine::RectTransform* column = EntryColumn(drag.side);
    const engine::Rect c = column ? column->ScreenRect() : engine::Rect{};
    // A missing column leaves an empty rect, so the first test stops before the pointer is used.
    // The move still counts as taken, since the drag was already judged vertical.
    if (c.height <= 0 || column->Size().y <= 0) return true;
    // Screen y grows upwards: dragging up by an entry's height brings the next one into view.
    const float step = EntryPitch() * c.height / column->Size().y;
    // Rounded to the nearest entry: with a step of 100 pixels, 130 pixels up move by 1 and 160 by
    // 2. ScrollEntries limits the result at both ends.
    ScrollEntries(drag.side, drag.startScroll + static_cast<int>(std::lround(dy / step)));
    return true;
}

// ---- Texts ----

void MainHomePage::OnRefreshTexts() {
    using L = LocalizationMgr;
    L::SetLocalizedText(GetHomeLevelDescTmpu(), "MainLevelDesc");
    L::SetLocalizedText(GetStarChestClaimTmpu(), "StarChestEntry");
    L::SetLocalizedFormat(GetCollectActivityLockHintTmpu(), "CollectActivityLockHint", false, CollectUnlockLevel);
    L::SetLocalizedText(GetGraduateTmpu(), "GraduateActivityTittle");
    if (engine::RichText* graduate = GetGraduateTmpu()) graduate->SetLineSpacing(L::IsEnglish() ? 0.6f : 1.0f);
    L::SetLocalizedText(GetSceneBuildTmpu(), "Help");
    L::SetLocalizedText(GetSignDescTmpu(), "SignEntry");
    L::SetLocalizedText(GetNoAdsDescTmpu(), "RemoveAdsEntry");
    L::SetLocalizedText(GetLevelChestClaimTmpu(), "ChestOpenDesc");
    L::SetLocalizedText(GetSignClaimTmpu(), "ChestClaimBtn");
    L::SetLocalizedText(GetVideoCoinDescTmpu(), "VideoCoinEntry");
    L::SetLocalizedText(GetWheelDescTmpu(), "WheelTittle");
    L::SetLocalizedText(GetLevelGiftDescTmpu(), "LevelGiftTittle");
    for (engine::RichText* claim : {GetSkyRaceClaimTmpu(), GetRacingClaimTmpu(), GetSpaceMissionClaimTmpu()})
        L::SetLocalizedText(claim, "Claim");
    if (TopWidget* bar = topBar_.Get()) bar->RefreshTexts();
    RefreshPlayButton();
    if (engine::RichText* off = GetLevelGiftOffTmpu()) {
        off->SetLineSpacing(L::IsEnglish() ? 0.8f : 1.0f);
        // Puts the percentage on the first line and the translated word under it, which is why the
        // line spacing above matters for this text.
        L::SetText(off, FormatComposite("{0}%\n{1}", LevelGiftDiscount, L::GetText("ProductDiscountOffDesc")), false,
                   true);
    }
    Guarded("RefreshFestivalDealEntry", GetFestvalDealRect(), &MainHomePage::RefreshFestivalDealEntry);
    Guarded("RefreshWeekendGiftDiscount", GetWeekEndGiftRect(), &MainHomePage::RefreshWeekendGiftDiscount);
}

// ---- Open, close, frames ----

void MainHomePage::OnOpen() {
    if (engine::Canvas* collect = collectCanvas_.Get()) collect->SetEnabled(true);
    if (SceneObjGroup* scene = mSceneObjGroup.Get()) scene->SetSceneShown(true);
    // Brought up to date before Refresh, as are the rank rows of the running races, so that the
    // entries are drawn from the current state.
    FestivalGiftMgr::GetInstance().UpdateState();
    if (SkyRaceMgr::GetInstance().IsActive()) SkyRaceMgr::GetInstance().RefreshRankRows();
    if (SpaceMissionMgr::GetInstance().IsActive()) SpaceMissionMgr::GetInstance().RefreshRankRows();
    if (RacingMgr::GetInstance().IsActive()) RacingMgr::GetInstance().RefreshRankRows();
    Refresh();
    if (GraduateMgr::GetInstance().IsActive())
        Pool<CoroutineRunner>::Get()->Run(BackendSession::GetInstance().QueryGroupMember(0), false);
    SetSpaceMissionBob(true);
    if (BuildTicketCollect* tickets = mBuildTicketCollect.Get()) tickets->SetCanvas(canvas_.Get());
    // Comes before the popup queue is started, and both come after Refresh, so popups open over a
    // page that already shows current values.
    SettleUnfinishedLevel();
    StartPopupQueue(RunPopupQueue());
}

void MainHomePage::OnClose() {
    // The queue belongs to the open home tab: nothing of it pops up once the main window has gone.
    if (popupQueueRunning_) StopCoroutine(popupHandle_);
    if (engine::Canvas* collect = collectCanvas_.Get()) collect->SetEnabled(false);
    if (SceneObjGroup* scene = mSceneObjGroup.Get()) scene->SetSceneShown(false);
    // While closed the page ignores events. What it misses is made up for by the next OnOpen,
    // whose Refresh redraws the page and subscribes again.
    Listen(false);
    if (TopWidget* bar = topBar_.Get()) bar->OnClose();
    SetWheelSpin(false);
    SetSpaceMissionBob(false);
}

void MainHomePage::OnUpdate() {
    if (TopWidget* bar = topBar_.Get()) bar->TickLifeState();
    const double now = engine::Time::TimeSinceStart();
    // The life display above ticks every frame, while the rest waits for the interval. The time is
    // then set to now instead of being advanced by the interval, so a long pause leads to one
    // refresh and not to a series.
    if (now - lastRefresh_ <= RefreshSeconds) return;
    lastRefresh_ = now;
    RefreshEverySecond();
}

void MainHomePage::RefreshEverySecond() {
    // Computed from the stored end time on each call, so it stays right after a pause. Once the
    // end has passed the number handed on is negative.
    GameUtil::SetCountdownText(
        GetCollectActivityTimeLeftTmpu(),
        static_cast<float>((LocalStore::GetDateTime(PrefKey::CollectEndTime) - GameUtil::GetNow()).TotalSeconds()));
    if (GraduateMgr::GetInstance().IsActive())
        GraduateMgr::GetInstance().ShowRemainingTime(GetGraduateTimeLeftTmpu());
    RefreshEntryCountdowns();
}

void MainHomePage::Refresh() {
    RefreshCollectEntry();
    Listen(true);
    RefreshPlayButton();
    if (TopWidget* bar = topBar_.Get()) bar->OnOpen();
    RefreshStarChest();
    RefreshEntries();
    RefreshSceneButtons();
    // Comes last because the calls before it can change which entries and buttons are shown; the
    // grid counts the entries and measures down to the buttons.
    RelayoutEntries();
}

// Switches the canvases and leaves the game object active. The collect canvas and the scene are
// switched separately and must change together with the page's own canvas.
void MainHomePage::SetPageShown(bool on) {
    if (SceneObjGroup* scene = mSceneObjGroup.Get()) scene->SetSceneShown(on);
    if (engine::Canvas* canvas = canvas_.Get()) canvas->SetEnabled(on);
    if (engine::Canvas* collect = collectCanvas_.Get()) collect->SetEnabled(on);
}

void MainHomePage::SetActive(bool on) { SetPageShown(on); }

void MainHomePage::SetVisible(bool visible) { SetPageShown(visible); }

void MainHomePage::SetPosition(engine::Vector2 position) {
    if (engine::RectTransform* root = GetRoot()) root->SetAnchoredPosition(position);
}

void MainHomePage::OnDestroy() {
    // The bus does not notice destroyed owners.
    Listen(false);
    // Tweens that repeat or are still under way are killed, so none goes on moving nodes of a
    // destroyed page.
    if (wheelSpin_) wheelSpin_->Kill();
    if (spaceBob_) spaceBob_->Kill();
    for (auto& [button, squeeze] : buttonSqueezes_)
        if (squeeze) squeeze->Kill();
    for (auto& [entry, squeeze] : entrySqueezes_)
        if (squeeze) squeeze->Kill();
    buttonSqueezes_.clear();
    entrySqueezes_.clear();
    MainHomeRectViewRefs::OnDestroy();
}

// ---- Events ----

const std::vector<MainHomePage::Handler>& MainHomePage::Handlers() {
    using E = ZEventType;
    using P = MainHomePage;
    // One table serves both subscribing and unsubscribing, so an event added here is also removed
    // again.
    static const std::vector<Handler> handlers = {
        {E::OnLevelChange, &P::HandleLevelChange},
        {E::OnActivityCollectShowAward, &P::HandleCollectShowAward},
        {E::OnDebugCollect, &P::HandleDebugCollect},
        {E::OnLevelBtnShake, &P::HandleLevelBtnShake},
        {E::OnRefreshGraduate, &P::HandlePlayButton},
        {E::OnGroupDataResponse, &P::HandlePlayButton},
        {E::OnPauseMainLoop, &P::HandlePauseMainLoop},
        {E::ReBuild_Scene, &P::HandleRebuildScene},
        {E::OnRefreshSceneBuildHint, &P::HandleBuildTicketBadge},
        {E::OnAddProp, &P::HandleAddProp},
        {E::HomeWidget_Show, &P::HandleSceneButtons},
        {E::OnMainExcuteBuild, &P::HandleExecuteBuild},
    };
    return handlers;
}

void MainHomePage::Listen(bool on) {
    // Refresh subscribes each time it runs. Without this check a second Refresh would register the
    // handlers twice, and each event would be handled twice.
    if (on == listening_) return;
    listening_ = on;
    for (const Handler& h : Handlers()) {
        if (on)
            ZEventSystem::Regist(h.event, this, ZeventHandler(this, h.method));
        else
            ZEventSystem::UnRegist(h.event, this);
    }
    for (const EntryEvent& e : EntryEvents()) {
        // The lambda keeps a reference to the table's element and a plain pointer to the page. The
        // table must therefore live as long as the subscription, and the page must unsubscribe
        // before it is destroyed.
        if (on)
            ZEventSystem::Regist(e.event, this, ZeventHandler(this, [this, &e](const engine::Args&) {
                                     Run(e.steps);
                                     // Set for events after which the set of shown entries may
                                     // differ, so that the columns close the gap or make room.
                                     if (e.relayout) RelayoutEntries();
                                 }));
        else
            ZEventSystem::UnRegist(e.event, this);
    }
}

void MainHomePage::HandleLevelChange(const engine::Args&) {
    RefreshPlayButton();
    RefreshStarChest();
    Guarded("RefreshLevelChest", GetLevelChestPosRect(), &MainHomePage::RefreshLevelChest);
}

void MainHomePage::HandleCollectShowAward(const engine::Args& args) { ShowCollectAward(args); }

void MainHomePage::HandleDebugCollect(const engine::Args&) {
    // The home tab is brought up first, so the restarted queue shows its popups over the right
    // page.
    if (auto* main = UIMgr::GetInstance().GetView<MainView>(UIId::Main)) main->SwitchTab(MainView::HomeTab, false);
    StartPopupQueue(RestartPopupQueue());
}

void MainHomePage::HandleLevelBtnShake(const engine::Args&) { SqueezeButton(GetPlayBtn()); }

void MainHomePage::HandlePlayButton(const engine::Args&) { RefreshPlayButton(); }

void MainHomePage::HandlePauseMainLoop(const engine::Args& args) { mainLoopPaused_ = args.GetBool(0); }

void MainHomePage::HandleRebuildScene(const engine::Args&) { RebuildScene(); }

void MainHomePage::HandleBuildTicketBadge(const engine::Args&) { RefreshBuildTicketBadge(); }

void MainHomePage::HandleAddProp(const engine::Args& args) {
    // The event covers all kinds of props, and the kind is its first argument; the badge depends
    // on tickets alone. PlayBuildTicketArrival sends it when the ticket reaches the top bar.
    if (args.GetEnum<PropType>(0) == PropType::BuildTicket) RefreshBuildTicketBadge();
}

void MainHomePage::HandleSceneButtons(const engine::Args&) { RefreshSceneButtons(); }

void MainHomePage::HandleExecuteBuild(const engine::Args&) { OnExecuteBuild(); }

}  // namespace game
