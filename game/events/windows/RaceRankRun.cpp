/*
 * Keeps the moving parts of the race standings: what a lane shows, the periodic refreshes, and one
 * task with its tween sequence. Start replaces the running task, Sequence makes the shared
 * sequence on first use, and Finish waits for it and then clears both members. While sequence_ is
 * set OnUpdate asks for no new ranks, so whoever creates it must end through Finish or Stop. The
 * racerank helpers cover opening, closing and layout.
 */
#include <utility>

#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ComponentRegistry.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/events/windows/RaceRankShared.h"
#include "game/events/windows/RaceRankViews.h"
#include "game/events/windows/RacingPopupViews.h"
#include "game/events/windows/RankRowData.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"

namespace game {

// The count is chosen by member pointer, so each race can pass its own field. If the cache has a
// member at 3 wins and rank 4 and the row now says 5 and 2, the lane gets Count 5 and Place 2 but
// ShownCount 3 and ShownPlace 4.
RaceLaneState RaceLaneState::Read(const std::vector<RaceRow>& rows, int index,
                                  const std::optional<std::vector<RaceLocalData>>& cache, int QuillmarkData::*count) {
    RaceLaneState lane;
    // An index without a row gives the default lane, with Present not set here.
    if (index < 0 || index >= static_cast<int>(rows.size())) return lane;
    const RaceRow& row = rows[static_cast<std::size_t>(index)];
    const QuillmarkDefine::RankField& member = row.Member;
    lane.Present = true;
    lane.IsMe = member.IsMe;
    if (member.HasData) {
        lane.PortraitId = member.Data.PortraitId;
        lane.Name = member.Data.Name;
        lane.TeamName = member.Data.TeamName;
        lane.Gold = RankRowHasGoldFrame(member.Data);
        lane.Count = member.Data.*count;
    }
    lane.Place = row.Place;
    // The shown values start equal to the current ones, so a member absent from the cache has no
    // change to play.
    lane.ShownCount = lane.Count;
    lane.ShownPlace = lane.Place;
    if (cache) {
        for (const RaceLocalData& seen : *cache) {
            // Matched by user id, because a member's position in the list changes with the
            // ranking.
            if (seen.UserIDMd5 != member.EncryptUserId) continue;
            lane.ShownCount = seen.Count;
            lane.ShownPlace = seen.Rank;
            break;
        }
    }
    return lane;
}

template <class Mgr>
void RaceRankRun::OnUpdate(Mgr& race, engine::RichText* timeLabel) {
    const double now = engine::Time::TimeSinceStart();
    if (now - lastTimeTextRefresh_ >= 1) {
        lastTimeTextRefresh_ = now;
        if (!race.IsActive() || race.IsFinished()) LocalizationMgr::SetLocalizedText(timeLabel, "ActivityFinishDesc");
        else race.ShowRemainingTime(timeLabel);
    }
    // The time text above goes on during an animation, but queries wait. lastQueryCheck_ is not
    // moved meanwhile, so an overdue check happens in the first update afterwards.
    if (sequence_ || now - lastQueryCheck_ < 1) return;
    lastQueryCheck_ = now;
    // Once awards can be claimed the standings are no longer queried.
    if (!race.CanClaimAwards()) race.QueryRank(false);
}

// The template's body is in this file, so each race manager needs its line here.
template void RaceRankRun::OnUpdate<RacingMgr>(RacingMgr&, engine::RichText*);
template void RaceRankRun::OnUpdate<SkyRaceMgr>(SkyRaceMgr&, engine::RichText*);
template void RaceRankRun::OnUpdate<SpaceMissionMgr>(SpaceMissionMgr&, engine::RichText*);

void RaceRankRun::Stop() {
    // The task is stopped before its sequence, so that killing the sequence cannot let the wait in
    // Finish go on.
    if (std::shared_ptr<CoroutineRunner> runner = std::move(runner_)) runner->Stop();
    runner_.reset();
    if (engine::SequencePtr sequence = std::move(sequence_)) sequence->Kill(true);
    sequence_.reset();
}

void RaceRankRun::Start(engine::Coroutine task) {
    Stop();
    // Kept before it starts: a task that ends in its first step forgets it itself.
    runner_ = Pool<CoroutineRunner>::Get();
    runner_->Run(std::move(task), false);
}

engine::SequencePtr& RaceRankRun::Sequence() {
    // Creating it already holds back the queries in OnUpdate, even if nothing has been added to it
    // yet.
    if (!sequence_) sequence_ = engine::Tweens::CreateSequence();
    return sequence_;
}

// Meant as a task's last step: after runner_ is dropped, Stop can no longer reach the task. With
// no sequence made it ends without waiting.
engine::Coroutine RaceRankRun::Finish() {
    if (engine::SequencePtr sequence = sequence_) {
        co_await sequence->AwaitCompletion();
        sequence_.reset();
    }
    runner_.reset();
}

namespace racerank {

engine::Coroutine PlayOpenAnim(engine::Transform* main) {
    if (!main) co_return;
    namespace T = engine::Tweens;
    // A slight bounce of 0.3 seconds in all: from 1.01 down to 0.99, then back to 1.
    main->SetLocalScale({1.01f, 1.01f, 1.01f});
    engine::SequencePtr pop = T::CreateSequence();
    pop->Append(T::Scale(main, {0.99f, 0.99f, 0.99f}, 0.15f)->SetEase(engine::Ease::InSine));
    pop->Append(T::Scale(main, {1, 1, 1}, 0.15f)->SetEase(engine::Ease::OutSine));
    co_await pop->AwaitCompletion();
}

// entryDue is asked only after the awards window has closed, so it sees the state at that moment.
// A returnWindow other than Level or None opens nothing.
engine::Coroutine ReturnAfterClose(UIId awards, UIId returnWindow, std::function<bool()> entryDue, UIId entry) {
    if (UIMgr::GetInstance().IsUIOpen(awards)) co_await GameFlowUtil::WaitWindowClosed(awards);
    if (returnWindow == UIId::Level) GameFlowUtil::PlayCurrentLevel();
    else if (returnWindow == UIId::None && entryDue()) UIMgr::GetInstance().Open(entry, {});
}

// No window keeps this runner, so Stop does not reach it and the task can outlast the window that
// started it.
void RunCloseTask(engine::Coroutine task) { Pool<CoroutineRunner>::Get()->Run(std::move(task), true); }

void OpenAwardBubble(engine::RectTransform* anchor, const std::vector<PropConfig>& awards, engine::Vector2 offset) {
    ShowBubbleParam param;
    param.ShowAwardOrText = true;
    param.PosRect = anchor;
    param.Dir = BubbleDir::Down;
    param.Awards = awards;
    param.Offset = offset;
    // The payload owns a copy of the parameters, so they outlive this call.
    UIMgr::GetInstance().Open(UIId::ShowBubble, {engine::Value::Payload(std::make_shared<const ShowBubbleParam>(param))});
}

void ScaleToCover(engine::RectTransform* bg, float width, float height) {
    if (!bg) return;
    const engine::Vector2 size = bg->SizeDelta();
    // Starting at 1 means the background is never shrunk, and the larger ratio on both axes keeps
    // its proportions. A 1000 by 2000 background for 1200 by 2100 gets max(1.2, 1.05) = 1.2. A
    // side of size 0 is left out to avoid the division.
    float s = 1;
    if (size.x > 0) s = std::max(s, width / size.x);
    if (size.y > 0) s = std::max(s, height / size.y);
    bg->SetLocalScale({s, s, s});
}

void CentreAnchor(engine::RectTransform* rect) {
    if (!rect) return;
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
}

// Appends without clearing, so a second call adds to the lines already there. A null parent makes
// none, and a failed instantiation keeps those made so far. Placing them is left to the caller.
void MakeLines(std::vector<engine::WeakRef<engine::RectTransform>>& lines, PrefabName name, engine::RectTransform* parent,
               int count) {
    for (int j = 0; parent && j < count; ++j) {
        engine::GameObject* line = WidgetFactory::Instantiate(name, parent->transform());
        if (!line) return;
        engine::RectTransform* rect = engine::RectTransform::Ensure(line);
        CentreAnchor(rect);
        lines.emplace_back(rect);
    }
}

}  // namespace racerank

void RegisterRaceRankViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<RacingRankWindowView>("RacingRankView");
    registry.Register<SpaceMissionRankWindowView>("SpaceMissionRankView");
    registry.Register<SkyRaceRankWindowView>("SkyRaceRankView");
    registry.Register<RacingStartWindowView>("RacingStartView");
    registry.Register<RacingAwardsWindowView>("RacingAwardsView");
}

}  // namespace game
