/*
 * Each update runs RefreshFpsText, which writes the measured rate at intervals of RefreshSeconds,
 * while RefreshFpsVisibility keeps shown_ and the label's active state in step with the stored
 * switch.
 */
#include "game/devtools/DebugInfoView.h"

#include <string>

#include "engine/core/Time.h"
#include "game/core/FpsCounter.h"
#include "game/data/DevSwitches.h"
#include "game/views/home/MainWindowView.h"

namespace game {

void DebugInfoView::OnOpen() {
    if (engine::RectTransform* main = GetMainRect())
        main->SetOffsetMin(OriginOffsetMin + engine::Vector2{0, MainWindowView::BannerHeight()});
    // Forced because shown_ starts as false: with the switch off, an unforced call would return
    // early and leave the label in whatever state it already has.
    RefreshFpsVisibility(true);
}

void DebugInfoView::OnUpdate() { RefreshFpsText(); }

void DebugInfoView::RefreshFpsVisibility(bool force) {
    const bool on = DevSwitches::ShowFps();
    if (on == shown_ && !force) return;
    shown_ = on;
    if (engine::RichText* label = GetFpsTmpu()) label->gameObject()->SetActive(on);
}

void DebugInfoView::RefreshFpsText() {
    const double now = engine::Time::TimeSinceStart();
    if (now - lastRefresh_ < RefreshSeconds) return;
    lastRefresh_ = now;
    if (!shown_) return;
    if (engine::RichText* label = GetFpsTmpu()) label->SetText(std::to_string(FpsCounter::GetInstance().GetFps()));
}

}  // namespace game
