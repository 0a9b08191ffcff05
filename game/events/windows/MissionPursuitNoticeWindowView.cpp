/*
 * Feeds notices from a queue to a single reused banner node. EnqueueNotice stores a copy, and
 * OnUpdate takes the front one while busy_ is false and starts ShowTask, which holds busy_ until
 * the banner's sequence has ended. Fade dims the top image as a banner starts and clears it from
 * the callback that Play runs when the banner turns back.
 */
#include "game/events/windows/MissionPursuitNoticeWindowView.h"

#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/GameFlow.h"

namespace game {

void MissionPursuitNoticeWindowView::OnInit() {
    MissionPursuitNoticeViewRefs::OnInit();
    fadeId_ = GameFlow::NewKeptTweenId();
    banner_ = MakeMissionPursuitNode<MissionPursuitNoticeNode>(PrefabName::UI_MISSION_PURSUIT_NOTICE_NODE, transform());
    if (banner_) {
        banner_->Init(GetCanvas(), GameFlow::NewKeptTweenId());
        bannerHeight_ = banner_->GetRoot()->SizeDelta().y;
        banner_->gameObject()->SetActive(false);
    }
    if (engine::Image* top = GetTopImg()) top->SetAlpha(0);
}

// The fade's completion handler holds a bare `this`, so the tween is killed before the view goes.
void MissionPursuitNoticeWindowView::OnDestroy() {
    if (fade_) fade_->Kill();
    MissionPursuitNoticeViewRefs::OnDestroy();
}

void MissionPursuitNoticeWindowView::OnUpdate() {
    if (busy_ || queue_.empty() || !banner_) return;
    MissionPursuitNoticeData notice = queue_.front();
    queue_.pop_front();
    // Set before the task starts, so the next update can't start a second banner.
    busy_ = true;
    Pool<CoroutineRunner>::Get()->Run(ShowTask(notice), true);
}

void MissionPursuitNoticeWindowView::EnqueueNotice(const engine::Value& value) {
    const engine::Args args{value};
    const MissionPursuitNoticeData* notice = args.GetPayload<MissionPursuitNoticeData>(0);
    if (!notice) {
        engine::Log::Warning("MissionPursuitNotice: skipped an argument that is not a notice");
        return;
    }
    queue_.push_back(*notice);
}

engine::Coroutine MissionPursuitNoticeWindowView::ShowTask(MissionPursuitNoticeData notice) {
    engine::WeakRef<MissionPursuitNoticeWindowView> self(this);
    Fade(true);
    banner_->gameObject()->SetActive(true);
    const engine::Vector2 from{0, bannerHeight_};
    // Negative y lies below the top edge: a safe offset of 40 gives -(40 + 50) = -90.
    const engine::Vector2 to{0, -(GetTopSafeOffset() + Margin)};
    engine::WeakRef<MissionPursuitNoticeWindowView> weak = self;
    engine::SequencePtr play = banner_->Play(notice, from, to, [weak] {
        if (MissionPursuitNoticeWindowView* view = weak.Get()) view->Fade(false);
    });
    // Holds its own pointer to the sequence, so the wait works without the view, which may be
    // destroyed meanwhile.
    std::function<bool()> ended = [play] { return !play->IsActive(); };
    co_await engine::WaitUntil(std::move(ended));
    MissionPursuitNoticeWindowView* view = self.Get();
    if (!view) co_return;
    if (view->banner_) view->banner_->gameObject()->SetActive(false);
    view->busy_ = false;
}

void MissionPursuitNoticeWindowView::Fade(bool in) {
    engine::Image* top = GetTopImg();
    if (!top) return;
    if (fade_) fade_->Kill();
    const float target = in ? 1.0f : 0.0f;
    // Time scales with the alpha left to cover, so an interrupted fade keeps its speed: fading out
    // from 0.4 takes 0.4 * 0.25 = 0.1 s.
    const float distance = std::fabs(target - top->GetColor().a);
    fade_ = engine::Tweens::Fade(top, target, distance * (in ? FadeInSeconds : FadeOutSeconds));
    fade_->SetEase(engine::Ease::Linear)->SetId(fadeId_);
    fade_->OnComplete([this] { fade_.reset(); });
}

}  // namespace game
