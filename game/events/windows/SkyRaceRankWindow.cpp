/*
 * Builds a fixed set of racer rows with matching victory cells once, then refills them from the
 * sky race manager's standings. Opening the window and the end of a rank query share one path:
 * OnQueryRankOver refreshes the description and starts RankUpdateTask on run_, which draws the
 * values shown last time and queues tweens to the new ones. A claim only raises
 * run_.ClaimRequested and closes the window. OnClose stops the run and hands that flag to
 * CloseTask, which claims, resets the race if it is over for the player and chooses what opens
 * next.
 */
#include <algorithm>
#include <functional>
#include <utility>

#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventListener.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/events/competitive/SkyRaceNodes.h"
#include "game/events/windows/RaceRankShared.h"
#include "game/events/windows/RaceRankViews.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

SkyRaceMgr& Sky() { return SkyRaceMgr::GetInstance(); }

// A null target is skipped, so a window part that is absent simply gets no handler. The action
// replaces the one the listener held before, so a target has one click action at a time.
void OnClick(engine::Component* target, std::function<void()> action) {
    if (ZEventListener* listener = target ? ZEventListener::Get(target) : nullptr) listener->OnClick = std::move(action);
}

// Both anchors get the same point, so the size delta is the rect's real size and the anchored
// position is an offset from that point. OnSetUISize counts on this when it places rows and cells
// with negative y values from the top.
void SetTopAnchor(engine::RectTransform* rect, engine::Vector2 anchor, engine::Vector2 pivot) {
    if (!rect) return;
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(pivot);
}

}  // namespace

void SkyRaceRankWindowView::OnInit() {
    SkyRaceRankViewRefs::OnInit();
    engine::RectTransform* rowLayer = GetRankNodeRect();
    engine::RectTransform* cellLayer = GetVictoryNodeRect();
    // The loop makes nothing if either layer is absent and ends at the first row or cell that
    // cannot be made. The lists can therefore be shorter than RowCount, which is why the other
    // methods go through Row(i) and Cell(i) and test the result.
    for (int i = 0; rowLayer && cellLayer && i < RowCount; ++i) {
        engine::GameObject* rowGo = WidgetFactory::Instantiate(PrefabName::UI_SKY_RACE_RANK_NODE, rowLayer->transform());
        auto* row = rowGo ? rowGo->GetComponent<SkyRaceRankNode>() : nullptr;
        auto* cell = WidgetFactory::Make<SkyRaceVictoryNode>(PrefabName::UI_SKY_RACE_RANK_VICTORY_NODE, cellLayer->transform());
        if (!row || !cell) break;
        row->BindRoot();
        row->Init(GetCanvas());
        // Until the first rows fill them, the rows and cells are empty.
        row->SetRowVisible(false);
        row->ShowRankBadge(-1);
        cell->SetShown(false);
        SetTopAnchor(engine::RectTransform::Of(row->transform()), {0.5f, 1}, {0.5f, 1});
        // Neighbouring rows share one divider: each row but the first shows its own line, and only
        // the last adds the bottom line that ends the list.
        if (engine::RectTransform* line = row->GetLineRect()) line->gameObject()->SetActive(i != 0);
        if (engine::RectTransform* line = row->GetBottomLineRect()) line->gameObject()->SetActive(i == RowCount - 1);
        // The cell hangs on the right edge with its pivot at half height, so its y is the middle
        // of a row, unlike the rows, which are placed by their top edge.
        SetTopAnchor(cell->GetRoot(), {1, 1}, {1, 0.5f});
        // Row and cell are added as a pair, so one index names the same racer in both lists.
        rows_.emplace_back(row);
        cells_.emplace_back(cell);
    }
    OnClick(GetCloseBtn(), [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Close(UIId::SkyRaceRank);
    });
    // The sky race has no rules window: its info button would do nothing, so it is not shown.
    if (engine::RectTransform* info = GetInfoBtn()) info->gameObject()->SetActive(false);
    OnClick(GetTop1PosRect(), [this] { ShowPodiumAwards(GetRank1BubblePosRect(), 1); });
    OnClick(GetTop2PosRect(), [this] { ShowPodiumAwards(GetRank2BubblePosRect(), 2); });
    OnClick(GetTop3PosRect(), [this] { ShowPodiumAwards(GetRank3BubblePosRect(), 3); });
}

void SkyRaceRankWindowView::OnDestroy() {
    // The update task works on the rows and cells, so it is stopped before the lists are emptied
    // and the bindings cleared.
    run_.Stop();
    rows_.clear();
    cells_.clear();
    SkyRaceRankViewRefs::OnDestroy();
}

SkyRaceRankNode* SkyRaceRankWindowView::Row(int i) const { return racerank::At(rows_, i); }

SkyRaceVictoryNode* SkyRaceRankWindowView::Cell(int i) const { return racerank::At(cells_, i); }

void SkyRaceRankWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "SkyRaceTittle");
    LocalizationMgr::SetLocalizedText(GetFinishFlagTmpu(), "SkyRaceEndlineDesc");
    RefreshDescription();
    for (int i = 0; i < RowCount; ++i)
        if (SkyRaceVictoryNode* cell = Cell(i)) cell->RefreshTexts();
}

void SkyRaceRankWindowView::RefreshDescription() {
    SkyRaceMgr& sky = Sky();
    engine::RichText* desc = GetDescTmpu();
    // The order of the tests matters. A finished race says it is over even if an award is waiting,
    // and a claimable award is tested before the full podium, so a player who holds a podium place
    // is not told that the race was lost.
    if (sky.IsFinished()) LocalizationMgr::SetLocalizedText(desc, "SkyRaceOverDesc");
    else if (sky.CanClaimAwards()) LocalizationMgr::SetLocalizedText(desc, "SkyRaceCompleteDesc");
    else if (sky.IsPodiumFull()) LocalizationMgr::SetLocalizedText(desc, "SkyRaceFailedDesc");
    else LocalizationMgr::SetLocalizedText(desc, "SkyRaceRankDesc");
}

void SkyRaceRankWindowView::OnOpen() {
    // A request left from an earlier visit would make the next close claim again.
    run_.ClaimRequested = false;
    OnQueryRankOver();
    SDKInterface::GetInstance().HideBanner();
    for (int i = 0; i < RowCount; ++i)
        if (SkyRaceRankNode* row = Row(i)) row->StartIdleFloat();
}

engine::Coroutine SkyRaceRankWindowView::PlayOpenAnim() { co_await racerank::PlayOpenAnim(GetMainRect()); }

void SkyRaceRankWindowView::OnUpdate() { run_.OnUpdate(Sky(), GetTimeLeftTmpu()); }

void SkyRaceRankWindowView::OnClose() {
    // The run stops before the close task starts, so no row update goes on while the race is
    // claimed or reset.
    run_.Stop();
    // The opener and the flag go in as values, so the task keeps them even if the window is opened
    // again and OnOpen clears the flag.
    racerank::RunCloseTask(CloseTask(Opener, run_.ClaimRequested));
    if (GameFlow::BannerShown()) SDKInterface::GetInstance().ShowBanner();
    for (int i = 0; i < RowCount; ++i)
        if (SkyRaceRankNode* row = Row(i)) row->StopIdleFloat();
}

void SkyRaceRankWindowView::OnQueryRankOver() {
    RefreshDescription();
    run_.Start(RankUpdateTask());
}

void SkyRaceRankWindowView::OnClaimAwards() {
    // Nothing is claimed here. The flag must be set before Close, since OnClose reads it.
    run_.ClaimRequested = true;
    UIMgr::GetInstance().Close(UIId::SkyRaceRank);
}

void SkyRaceRankWindowView::ShowPodiumAwards(engine::RectTransform* anchor, int place) {
    std::optional<std::vector<PropConfig>> awards = SkyRaceMgr::GetRankAwards(place);
    // A place without awards opens no bubble.
    if (!awards) return;
    racerank::OpenAwardBubble(anchor, *awards, {0, 0});
}

// ---- layout ----

void SkyRaceRankWindowView::OnSetUISize() {
    engine::RectTransform* own = engine::RectTransform::Of(transform());
    if (!own) return;
    const engine::Rect view = own->GetRect();
    const float w = view.width;
    const float h = view.height;
    viewWidth_ = w;
    viewHeight_ = h;
    const float bottomSafe = GetBottomSafeOffset();

    float topH = 0;
    // The background is scaled evenly to the window's width and its scaled height becomes the top
    // part's height. An art size of 1000 x 500 in a window 1200 wide gives k = 1.2 and topH = 600.
    // The width test avoids a division by zero; without a usable background topH stays 0 and the
    // list starts at the top.
    if (engine::RectTransform* bg = GetTopBgRect(); bg && bg->SizeDelta().x > 0) {
        const float k = w / bg->SizeDelta().x;
        bg->SetLocalScale({k, k, k});
        topH = k * bg->SizeDelta().y;
    }
    if (engine::RectTransform* top = GetTopRect()) top->SetSizeDelta({w, topH});
    if (engine::RectTransform* r = GetRankRect()) {
        r->SetSizeDelta({w, h - topH});
        r->SetAnchoredPosition({0, -topH});
    }
    const float titleH = GetRankTopRect() ? GetRankTopRect()->GetRect().height : 0;
    const float avail = h - topH - titleH - bottomSafe;
    // Rows share the free height equally up to MaxRowHeight. If five rows had 900 units and the
    // cap were 150, the share of 180 would be cut to 150 and the list would be 750 high, leaving
    // 150 free below.
    const float rowH = std::min(avail / static_cast<float>(RowCount), MaxRowHeight);
    // When the rows take the whole height, rounding could bring their sum slightly above avail;
    // the list is then held to avail.
    const float listH = static_cast<float>(RowCount) * rowH < avail ? static_cast<float>(RowCount) * rowH : avail;
    if (engine::RectTransform* r = GetRankMainRect()) {
        r->SetSizeDelta({w, listH});
        r->SetAnchoredPosition({0, -titleH});
    }
    racerank::ScaleToCover(GetRankMainBgRect(), w, listH);
    if (engine::RectTransform* r = GetVictoryNodeRect()) r->SetSizeDelta({w, listH});
    if (engine::RectTransform* r = GetRankMainEndBgRect()) r->SetSizeDelta({r->SizeDelta().x, listH + 10});
    if (engine::RectTransform* r = GetRankNodeRect()) r->SetSizeDelta({w, listH});
    for (int i = 0; i < RowCount; ++i) {
        if (SkyRaceRankNode* row = Row(i)) {
            row->SetSize(w, rowH);
            engine::RectTransform::Of(row->transform())->SetAnchoredPosition({0, -static_cast<float>(i) * rowH});
        }
        // The half row moves the cell to the middle of its row: with rows 100 high, cell 2 sits at
        // y = -250, and 50 units in from the right edge.
        if (SkyRaceVictoryNode* cell = Cell(i))
            cell->GetRoot()->SetAnchoredPosition({-50, -(static_cast<float>(i) + 0.5f) * rowH});
    }
    // The bottom part follows the list's real height, so it moves up when the row cap makes the
    // list shorter.
    if (engine::RectTransform* r = GetRankBottomRect()) r->SetAnchoredPosition({0, -listH});
}

// ---- the update task ----

engine::Coroutine SkyRaceRankWindowView::RankUpdateTask() {
    SkyRaceMgr& sky = Sky();
    // Without rows the lanes stay as they were, so the list is empty only while none shows a racer.
    bool anyRacer = false;
    for (int i = 0; i < RowCount; ++i) {
        engine::RectTransform* racer = Row(i) ? Row(i)->GetPlayerInfoRect() : nullptr;
        anyRacer = anyRacer || (racer && racer->gameObject()->ActiveSelf());
    }
    if (std::optional<racerank::ShownRows> shown = racerank::TakeRows(sky)) {
        anyRacer = false;
        constexpr int target = SkyRaceMgr::FinishCount;
        for (int i = 0; i < RowCount; ++i) {
            SkyRaceRankNode* row = Row(i);
            SkyRaceVictoryNode* cell = Cell(i);
            // The state holds two pairs of values: Count and Place are the new standing,
            // ShownCount and ShownPlace what the window showed last. Drawing starts from the shown
            // pair and the tweens lead to the new one.
            const RaceLaneState r = RaceLaneState::Read(shown->Rows, i, shown->Cache, &QuillmarkData::SkyRaceCnt);
            anyRacer = anyRacer || r.Present;
            if (!r.Present) {
                if (row) {
                    row->SetRowVisible(false);
                    row->ShowRankBadge(-1);
                }
                if (cell) cell->SetShown(false);
                continue;
            }
            // A finish needs both the full count and a podium place. Comparing the new state with
            // the shown one tells a fresh finish, which is animated, from one the player has
            // already seen, which is drawn at once.
            const bool finishedNow = r.Count >= target && r.Place <= SkyRaceMgr::PodiumPlaces;
            const bool finishedShown = r.ShownCount >= target && r.ShownPlace <= SkyRaceMgr::PodiumPlaces;
            if (row) {
                row->SetRowVisible(true);
                row->SetRacer(r.PortraitId, r.Name, r.TeamName, r.Gold, r.ShownCount, target, finishedShown, r.IsMe);
                // The badge takes the new place at once; only the count is animated.
                row->ShowRankBadge(r.Place);
            }
            if (cell) {
                cell->SetPlace(r.Place, r.IsMe);
                cell->SetShown(finishedShown);
            }
            // An unchanged count needs no tween. With a target of 10, a racer shown at 7 who now
            // has 10 and a podium place gets a tween from 7 to 10 and then, being newly finished,
            // the cell's pop-in.
            if (r.Count == r.ShownCount || !row || !cell) continue;
            const float d = row->AppendProgressTween(run_.Sequence(), 0, r.ShownCount, r.Count, target, finishedNow, r.Place);
            if (!finishedNow || finishedShown) continue;
            cell->AppendPopIn(run_.Sequence(), d);
            // Reached only when the count has changed and the finish was not shown before, so
            // redrawing an unchanged standing adds no mission progress.
            if (r.IsMe) MissionPursuitMgr::GetInstance().AddTaskProgress(MissionTaskKind::WinSkyRace, 1, true);
        }
    }
    // Rows without racers are blank: a race nobody is in says so.
    if (engine::RichText* empty = GetRankEmptyTmpu()) {
        if (!anyRacer) LocalizationMgr::SetLocalizedText(empty, "RaceRankEmpty");
        empty->gameObject()->SetActive(!anyRacer);
    }
    // Awaited with or without new rows, so the run is finished the same way in both cases.
    co_await run_.Finish();
}

// ---- closing ----

engine::Coroutine SkyRaceRankWindowView::CloseTask(UIId returnWindow, bool claimRequested) {
    SkyRaceMgr& sky = Sky();
    // A finished race with an award waiting is claimed even if the player just closed the window.
    // While the race is still on, only an explicit request claims.
    if ((sky.IsFinished() && sky.CanClaimAwards()) || claimRequested) sky.ClaimAwards(sky.GetMyRank());
    // Tested after the claim, so it sees the state the claim left. The race is reset once its
    // award is marked claimed, or when there is nothing to claim and the race is finished or the
    // podium full. A player still racing for an open podium place keeps the race.
    if (sky.HasJoinedGroup() &&
        (LocalStore::GetBool(PrefKey::SkyRaceClaimed) || (!sky.CanClaimAwards() && (sky.IsFinished() || sky.IsPodiumFull()))))
        sky.ResetRace();
    // The condition captures nothing and asks the manager anew, so it judges the race as it stands
    // when called, after a possible reset, and does not depend on the window.
    co_await racerank::ReturnAfterClose(
        UIId::Awards, returnWindow, [] { return !Sky().HasJoinedGroup() && Sky().IsEntryVisible(); }, UIId::SkyRace);
}

}  // namespace game
