/*
 * Shows the standings of the space mission's current stage as a strip of lanes with lines between
 * them, using the shared racerank helpers to make, lay out and fill them. OnOpen decides which
 * lanes show, then takes the same path as a finished rank query: OnQueryRankOver refreshes the
 * texts and starts RankUpdateTask on run_. OnClaimAwards only sets a flag and closes the window.
 * The claim itself, the reset of the mission and the choice of the next window happen in
 * CloseTask, which OnClose starts.
 */
#include <algorithm>
#include <functional>
#include <utility>

#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ResRef.h"
#include "game/core/ZEventListener.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/events/competitive/RaceLaneNodes.h"
#include "game/events/windows/RaceRankShared.h"
#include "game/events/windows/RaceRankViews.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace {

SpaceMissionMgr& Mission() { return SpaceMissionMgr::GetInstance(); }

void OnClick(engine::Component* target, std::function<void()> action) {
    if (ZEventListener* listener = target ? ZEventListener::Get(target) : nullptr) listener->OnClick = std::move(action);
}

}  // namespace

void SpaceMissionRankWindowView::OnInit() {
    SpaceMissionRankViewRefs::OnInit();
    racerank::MakeLanes(lanes_, PrefabName::UI_SPACE_MISSION_RANK_NODE, GetRankContentRect(), LaneCount);
    // Lines stand between lanes, so there is one fewer than there are lanes.
    racerank::MakeLines(lines_, PrefabName::UI_SPACE_MISSION_RANK_LINE, GetRankLineRect(), LaneCount - 1);
    OnClick(GetCloseBtn(), [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Close(UIId::SpaceMissionRank);
    });
    OnClick(GetInfoBtn(), [this] {
        GameUtil::PlayClickFeedback();
        // Only the main part is hidden and the window itself stays open behind the info window, so
        // its run and its lanes are kept. The main part stays hidden until SetMainVisible(true) is
        // called.
        SetMainVisible(false);
        UIMgr::GetInstance().Open(UIId::SpaceMIssionInfo, {});
    });
    OnClick(GetBoxClickRect(), [this] { OnBoxClick(); });
}

void SpaceMissionRankWindowView::OnDestroy() {
    // Stopped first, because the update task fills the lanes that are dropped next.
    run_.Stop();
    lanes_.clear();
    lines_.clear();
    SpaceMissionRankViewRefs::OnDestroy();
}

SpaceMissionRankNode* SpaceMissionRankWindowView::Lane(int i) const { return racerank::At(lanes_, i); }

engine::RectTransform* SpaceMissionRankWindowView::Line(int i) const { return racerank::At(lines_, i); }

void SpaceMissionRankWindowView::OnRefreshTexts() {
    RefreshResultTexts();
    for (int i = 0; i < LaneCount; ++i)
        if (SpaceMissionRankNode* lane = Lane(i)) lane->RefreshTexts();
}

// Title and planet name depend on the stage and the description on the standings, so this runs
// both when the texts are refreshed and after each rank query.
void SpaceMissionRankWindowView::RefreshResultTexts() {
    SpaceMissionMgr& mission = Mission();
    const int stage = mission.GetStage();
    LocalizationMgr::SetLocalizedText(GetRankTittleTmpu(), SpaceMissionMgr::GetStageTitleKey(stage));
    LocalizationMgr::SetLocalizedText(GetRankPlanetTmpu(), SpaceMissionMgr::GetPlanetNameKey(stage));
    engine::RichText* desc = GetRankDescTmpu();
    // The first match wins: finished comes before claimable, and claimable before a winner being
    // known, so a player with an award to collect does not read the failure text. Only the last
    // text, for a mission still open, takes a number, the stage's target.
    if (mission.IsFinished()) LocalizationMgr::SetLocalizedText(desc, "SpaceMissionOverDesc");
    else if (mission.CanClaimAwards()) LocalizationMgr::SetLocalizedText(desc, "SpaceMissionCompleteDesc");
    else if (mission.HasWinner()) LocalizationMgr::SetLocalizedText(desc, "SpaceMissionFailedDesc");
    else LocalizationMgr::SetLocalizedFormat(desc, "SpaceMissionRankDesc", false, mission.GetStageTarget());
}

void SpaceMissionRankWindowView::RefreshTopBackground() {
    if (engine::RawImage* top = GetTopBgRaw()) top->SetTexture(ResRef::GetTexture(Mission().GetStageTopBgTextureId()));
}

void SpaceMissionRankWindowView::OnOpen() {
    // Cleared on each open, or a claim from an earlier visit would be repeated at the next close.
    run_.ClaimRequested = false;
    RefreshTopBackground();
    // The racer count decides which lanes and lines are shown before the update task writes
    // players into them.
    ShowLanes();
    OnQueryRankOver();
    SDKInterface::GetInstance().HideBanner();
    for (int i = 0; i < LaneCount; ++i)
        if (SpaceMissionRankNode* lane = Lane(i)) lane->StartIdleFloat();
}

engine::Coroutine SpaceMissionRankWindowView::PlayOpenAnim() { co_await racerank::PlayOpenAnim(GetMainRect()); }

void SpaceMissionRankWindowView::OnUpdate() { run_.OnUpdate(Mission(), GetTimeLeftTmpu()); }

void SpaceMissionRankWindowView::OnClose() {
    // The task that fills the lanes is stopped before the close task may claim or reset the
    // mission whose rows it shows.
    run_.Stop();
    racerank::RunCloseTask(CloseTask(Opener, run_.ClaimRequested));
    if (GameFlow::BannerShown()) SDKInterface::GetInstance().ShowBanner();
    for (int i = 0; i < LaneCount; ++i)
        if (SpaceMissionRankNode* lane = Lane(i)) lane->StopIdleFloat();
}

void SpaceMissionRankWindowView::OnQueryRankOver() {
    RefreshResultTexts();
    run_.Start(RankUpdateTask());
}

void SpaceMissionRankWindowView::OnClaimAwards() {
    // Set before Close, as OnClose passes the flag on to CloseTask.
    run_.ClaimRequested = true;
    UIMgr::GetInstance().Close(UIId::SpaceMissionRank);
}

void SpaceMissionRankWindowView::SetMainVisible(bool show) {
    if (engine::RectTransform* main = GetMainRect()) main->gameObject()->SetActive(show);
}

void SpaceMissionRankWindowView::OnBoxClick() {
    // The box stands for first place only, whatever the player's own rank is.
    std::optional<std::vector<PropConfig>> awards = Mission().GetRankAwards(1);
    engine::RectTransform* box = GetBoxClickRect();
    if (!awards || !box) return;
    // The bubble is offset by half the box's height, so a box 200 high gives an offset of 100.
    racerank::OpenAwardBubble(box, *awards, {0, box->GetRect().height / 2});
}

// ---- layout ----

void SpaceMissionRankWindowView::OnSetUISize() {
    engine::RectTransform* own = engine::RectTransform::Of(transform());
    if (!own) return;
    const engine::Rect view = own->GetRect();
    const float w = view.width;
    const float h = view.height;
    const float topSafe = GetTopSafeOffset();
    const float bottomSafe = GetBottomSafeOffset();
    engine::RectTransform* topRect = GetTopRect();
    const float topH = topRect ? topRect->GetRect().height : 0;
    // The content keeps out of the top safe area: a top part 500 high with a safe offset of 60
    // leaves 440, moved down by 60.
    if (engine::RectTransform* r = GetTopContentRect()) {
        r->SetSizeDelta({w, topH - topSafe});
        r->SetAnchoredPosition({0, -topSafe});
    }
    const float listH = h - topH;
    if (engine::RectTransform* r = GetRankRect()) {
        r->SetAnchoredPosition({0, -topH});
        r->SetSizeDelta({w, listH});
    }
    engine::RectTransform* content = GetRankContentRect();
    // The strip stops widening at MaxStripWidth on wide screens, and its height leaves out the
    // bottom safe area.
    if (content) content->SetSizeDelta({std::min(w, MaxStripWidth), listH - bottomSafe});
    if (engine::RectTransform* lines = GetRankLineRect()) {
        lines->SetSizeDelta({content ? content->SizeDelta().x : 0, listH});
        lines->SetAnchoredPosition(content ? content->AnchoredPosition() : engine::Vector2{});
    }
    racerank::ScaleToCover(GetRankBgRect(), w, listH);
    // Comes last because the lanes are laid out inside the content and line rects sized above.
    LayoutLanes();
}

void SpaceMissionRankWindowView::ShowLanes() {
    racerank::ShowLanes(lanes_, lines_, GetRankContentRect(), GetRankLineRect(), Mission().GetRacerCount());
}

// Takes the same racer count as ShowLanes, so the space is divided among the lanes that are on
// show.
void SpaceMissionRankWindowView::LayoutLanes() {
    racerank::LayoutLanes(lanes_, lines_, GetRankContentRect(), GetRankLineRect(), Mission().GetRacerCount());
}

// ---- the update task ----

engine::Coroutine SpaceMissionRankWindowView::RankUpdateTask() {
    SpaceMissionMgr& mission = Mission();
    // Without rows to take, the lanes keep what they show and the run is still finished below.
    if (std::optional<racerank::ShownRows> shown = racerank::TakeRows(mission)) {
        const int target = mission.GetStageTarget();
        racerank::FillLanes(lanes_, *shown, &QuillmarkData::SpaceMissionCnt, target, run_, std::nullopt,
                            [target](SpaceMissionRankNode& lane, const RaceLaneState& r, bool finished) {
                                // The lane is given ShownCount, the figure it showed last, and not
                                // the new count, so that progress starts from what the player
                                // remembers. The place is already the new one.
                                lane.SetPlayer(r.PortraitId, r.Name, r.Gold, r.ShownCount, target, finished, r.Place,
                                               r.IsMe);
                            });
    }
    co_await run_.Finish();
}

// ---- closing ----

engine::Coroutine SpaceMissionRankWindowView::CloseTask(UIId returnWindow, bool claimRequested) {
    SpaceMissionMgr& mission = Mission();
    // An award waiting on a finished mission is claimed even without a request; on a running one
    // the player must have asked for it.
    if ((mission.IsFinished() && mission.CanClaimAwards()) || claimRequested) mission.ClaimAwards(mission.GetMyRank());
    if (mission.HasJoinedGroup()) {
        bool isMe = false;
        // A claimed award resets with true. Otherwise the mission is reset only when nothing can
        // be claimed and it is finished or has a winner. On a finished mission the || stops before
        // FindWinner, so isMe is still false and the reset gets false.
        if (LocalStore::GetBool(PrefKey::SpaceMissionClaimed)) mission.ResetMission(true);
        else if (!mission.CanClaimAwards() && (mission.IsFinished() || mission.FindWinner(isMe)))
            mission.ResetMission(isMe);
    }
    // The condition reads the manager when it is called, so it takes account of the reset above.
    co_await racerank::ReturnAfterClose(
        UIId::Awards, returnWindow, [] { return !Mission().HasJoinedGroup() && Mission().IsEntryVisible(); },
        UIId::SpaceMission);
}

}  // namespace game
