// MissionPursuitNoticeWindowView: the always-open overlay of the mission pursuit (window
// MissionPursuitNotice). Every reached task's notice joins a queue; one banner at a time slides
// down from above the top edge, fills its bar, counts up, shows its star and slides back. The show
// task runs on the global frame-task host and its tweens carry kept ids, so a state change in the
// middle of a banner does not cut it.
#pragma once

#include <deque>

#include "engine/core/Coroutine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/events/windows/MissionPursuitNodes.h"
#include "game/ui/windows/EventWindowViews.h"

// clang-format off
#define TRAYFALL_MISSION_PURSUIT_NOTICE_BINDINGS(X) \
    X(TopImg, engine::Image, "top_img")
// clang-format on

namespace game {

class MissionPursuitNoticeViewRefs : public MissionPursuitNoticeView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_MISSION_PURSUIT_NOTICE_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class MissionPursuitNoticeWindowView : public MissionPursuitNoticeViewRefs {
public:
    static constexpr float Margin = 50;
    // Seconds a full fade of the dimming image takes: in, out.
    static constexpr float FadeInSeconds = 0.1f;
    static constexpr float FadeOutSeconds = 0.25f;

    void OnInit() override;
    void OnDestroy() override;
    void OnUpdate() override;
    // A value that is not a notice is skipped and logged.
    void EnqueueNotice(const engine::Value& notice) override;

    bool IsBusy() const { return busy_; }
    std::size_t QueuedCount() const { return queue_.size(); }
    MissionPursuitNoticeNode* GetBanner() { return banner_; }

private:
    engine::Coroutine ShowTask(MissionPursuitNoticeData notice);
    void Fade(bool in);

    bool busy_ = false;
    std::deque<MissionPursuitNoticeData> queue_;
    MissionPursuitNoticeNode* banner_ = nullptr;
    float bannerHeight_ = 0;
    engine::TweenPtr fade_;
    int fadeId_ = -1;
};

}  // namespace game
