/*
 * Shows the racing standings as vertical lanes fed by the race manager, and settles the race once
 * the window closes. OnOpen and OnQueryRankOver restart one update task, which fills the lanes
 * with last time's counts and animates them to the present ones. Layout is separate: OnSetUISize
 * sizes the strip, then spreads lanes and separators over it. OnClose stops the update task and
 * passes the opener and the claim flag by value to a close task that no longer needs the window.
 */
#include <algorithm>
#include <functional>
#include <string>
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
#include "game/meta/RacingMgr.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace {

RacingMgr& Race() { return RacingMgr::GetInstance(); }

// A missing target or listener is skipped. Assigning replaces the earlier action, so a target has
// one at a time.
void OnClick(engine::Component* target, std::function<void()> action) {
    if (ZEventListener* listener = target ? ZEventListener::Get(target) : nullptr) listener->OnClick = std::move(action);
}

}  // namespace

void RacingRankWindowView::OnInit() {
    RacingRankViewRefs::OnInit();
    // Kept from the template so that OnSetUISize can offset from it; adding the safe offset to the
    // current position would push the picture further at every resize.
    if (engine::RawImage* top = GetTopBgRaw()) topBgHome_ = engine::RectTransform::Of(top->transform())->AnchoredPosition();
    racerank::MakeLanes(lanes_, PrefabName::UI_RACING_RANK_NODE, GetRankContentRect(), LaneCount);
    racerank::MakeLines(lines_, PrefabName::UI_RACING_RANK_LINE, GetRankLineRect(), LaneCount - 1);
    OnClick(GetCloseBtn(), [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Close(UIId::RacingRank);
    });
    OnClick(GetContinueBtn(), [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Close(UIId::RacingRank);
    });
    OnClick(GetInfoBtn(), [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Open(UIId::RacingInfo, {});
    });
    OnClick(GetRankBoxImg(), [this] { OnBoxClick(); });
}

void RacingRankWindowView::OnDestroy() {
    // Stopping completes the animation, so it comes before the lanes are let go.
    run_.Stop();
    lanes_.clear();
    lines_.clear();
    RacingRankViewRefs::OnDestroy();
}

RacingRankNode* RacingRankWindowView::Lane(int i) const { return racerank::At(lanes_, i); }

engine::RectTransform* RacingRankWindowView::Line(int i) const { return racerank::At(lines_, i); }

void RacingRankWindowView::OnRefreshTexts() {
    RefreshResultTexts();
    for (int i = 0; i < LaneCount; ++i)
        if (RacingRankNode* lane = Lane(i)) lane->RefreshTexts();
}

// The order of the tests decides the line: a finished race reads as over even while awards can
// still be claimed, and the failed text is left for a decided race with nothing to claim.
void RacingRankWindowView::RefreshResultTexts() {
    RacingMgr& race = Race();
    LocalizationMgr::SetLocalizedText(GetRankTittleTmpu(), RacingMgr::GetStageTitleKey(race.GetStage()));
    LocalizationMgr::SetLocalizedText(GetContinueTmpu(), "ContinueButton");
    engine::RichText* desc = GetRankDescTmpu();
    if (race.IsFinished()) LocalizationMgr::SetLocalizedText(desc, "RacingOverDesc");
    else if (race.CanClaimAwards()) LocalizationMgr::SetLocalizedText(desc, "RacingCompleteDesc");
    else if (race.IsDecided()) LocalizationMgr::SetLocalizedText(desc, "RacingFailedDesc");
    else LocalizationMgr::SetLocalizedFormat(desc, "RacingRankDesc", false, race.GetStageTarget());
}

void RacingRankWindowView::OnOpen() {
    // The flag outlives a showing, so an old request would otherwise make the next close claim
    // again.
    run_.ClaimRequested = false;
    // Sets the visible lanes from the racer count first; if the manager has no rows yet, the
    // update task leaves them as they are.
    ShowLanes();
    OnQueryRankOver();
    SDKInterface::GetInstance().HideBanner();
}

engine::Coroutine RacingRankWindowView::PlayOpenAnim() { co_await racerank::PlayOpenAnim(GetMainRect()); }

void RacingRankWindowView::OnUpdate() { run_.OnUpdate(Race(), GetTimeLeftTmpu()); }

void RacingRankWindowView::OnClose() {
    run_.Stop();
    racerank::RunCloseTask(CloseTask(Opener, run_.ClaimRequested));
    if (GameFlow::BannerShown()) SDKInterface::GetInstance().ShowBanner();
}

void RacingRankWindowView::OnQueryRankOver() {
    if (engine::Image* box = GetRankBoxImg()) {
        box->SetSprite(ResRef::GetSprite(RacingMgr::GetStageBoxSpriteId(Race().GetStage())));
        box->SetNativeSize();
    }
    RefreshResultTexts();
    run_.Start(RankUpdateTask());
}

void RacingRankWindowView::OnClaimAwards() {
    // Set before closing, because OnClose hands the flag to the close task.
    run_.ClaimRequested = true;
    UIMgr::GetInstance().Close(UIId::RacingRank);
}

void RacingRankWindowView::OnBoxClick() {
    std::optional<std::vector<PropConfig>> awards = Race().GetRankAwards(1);
    if (!awards) return;
    racerank::OpenAwardBubble(GetRankBoxImg() ? engine::RectTransform::Of(GetRankBoxImg()->transform()) : nullptr, *awards, {0, 0});
}

// ---- layout ----

void RacingRankWindowView::OnSetUISize() {
    engine::RectTransform* own = engine::RectTransform::Of(transform());
    if (!own) return;
    const engine::Rect view = own->GetRect();
    const float w = view.width;
    const float h = view.height;
    const float topSafe = GetTopSafeOffset();
    if (engine::RawImage* top = GetTopBgRaw()) engine::RectTransform::Of(top->transform())->SetAnchoredPosition(topBgHome_ + engine::Vector2{0, topSafe});
    if (engine::RectTransform* r = GetTopContentRect()) r->SetAnchoredPosition({0, -topSafe});
    engine::RectTransform* topRect = GetTopRect();
    if (topRect) topRect->SetAnchoredPosition({0, 0});
    const float topH = topRect ? topRect->GetRect().height : 0;
    const float bottomH = GetBottomRect() ? GetBottomRect()->GetRect().height : 0;
    const float listH = h - topH - bottomH;
    if (engine::RectTransform* r = GetRankRect()) {
        r->SetAnchoredPosition({0, -topH});
        r->SetSizeDelta({w, listH});
    }
    engine::RectTransform* content = GetRankContentRect();
    if (content) content->SetSizeDelta({std::min(w, MaxStripWidth), listH});
    if (engine::RectTransform* lines = GetRankLineRect()) {
        // The separators take their height from this rect, so they stand 40 taller than the lanes.
        lines->SetSizeDelta({content ? content->SizeDelta().x : 0, listH + 40});
        lines->SetAnchoredPosition((content ? content->AnchoredPosition() : engine::Vector2{}) + engine::Vector2{0, 20});
    }
    racerank::ScaleToCover(GetRankBgRect(), w, listH);
    // Must follow the sizing of the content and line rects, since it reads both.
    LayoutLanes();
    if (engine::RectTransform* r = GetBottomRect()) r->SetAnchoredPosition({0, -(topH + listH)});
}

void RacingRankWindowView::ShowLanes() {
    racerank::ShowLanes(lanes_, lines_, GetRankContentRect(), GetRankLineRect(), Race().GetRacerCount());
}

void RacingRankWindowView::LayoutLanes() {
    racerank::LayoutLanes(lanes_, lines_, GetRankContentRect(), GetRankLineRect(), Race().GetRacerCount());
}

// ---- the update task ----

engine::Coroutine RacingRankWindowView::RankUpdateTask() {
    RacingMgr& race = Race();
    if (std::optional<racerank::ShownRows> shown = racerank::TakeRows(race)) {
        const int target = race.GetStageTarget();
        // A racer shown at 8 who now has 10 of 10 in place 0 is filled in at 8, moves to 10, and
        // then the victory panel pops in; if it is the player, one WinRacing step is credited. At
        // the next showing both counts are 10, so nothing moves or is credited.
        racerank::FillLanes(lanes_, *shown, &QuillmarkData::RacingCnt, target, run_, MissionTaskKind::WinRacing,
                            [target](RacingRankNode& lane, const RaceLaneState& r, bool finished) {
                                lane.SetRacer(r.PortraitId, r.Name, r.Gold, r.ShownCount, target, finished, r.Place,
                                              r.IsMe);
                            });
    }
    // Awaited even without rows, so that the run forgets its runner and IsUpdating turns false.
    co_await run_.Finish();
}

// ---- closing ----

engine::Coroutine RacingRankWindowView::CloseTask(UIId returnWindow, bool claimRequested) {
    RacingMgr& race = Race();
    // Claiming comes before any reset, while the player's rank in this race can still be read.
    if ((race.IsFinished() && race.CanClaimAwards()) || claimRequested) race.ClaimAwards(race.GetMyRank());
    if (race.HasJoinedGroup()) {
        // Stays false when the race is finished, because the test below then never reaches
        // HasWinner. A race with awards still to claim and no claimed flag is not reset.
        bool isMe = false;
        if (LocalStore::GetBool(PrefKey::RacingClaimed)) race.ResetRace(true);
        else if (!race.CanClaimAwards() && (race.IsFinished() || race.HasWinner(isMe))) race.ResetRace(isMe);
    }
    // The condition is a function so that it is asked after the wait and sees the group state of
    // that moment.
    co_await racerank::ReturnAfterClose(
        UIId::RacingAwards, returnWindow, [] { return !Race().HasJoinedGroup() && Race().IsEntryVisible(); },
        UIId::Racing);
}

}  // namespace game
