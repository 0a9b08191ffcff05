// DebugInfoView: the frame-rate overlay (window DebugInfo, template UI_DEBUG_INFO). It is open in
// every game state; while the stored switch ShowFpsState is on it shows the measured frames per
// second, refreshed at most every 0.1 s of game time, and it stays empty (but keeps running) while
// the switch is off.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIViewBase.h"
#include "game/ui/UIWidget.h"

namespace game {

class DebugInfoViewRefs : public UIViewBase {
public:
    engine::RectTransform* GetMainRect() { return mainRect_.Get(Root()); }
    engine::RichText* GetFpsTmpu() { return fpsTmpu_.Get(Root()); }

    void OnInit() override { root_ = transform(); }
    void OnDestroy() override {
        root_.Reset();
        ClearWidgets(mainRect_, fpsTmpu_);
    }

protected:
    engine::Transform* Root() const { return root_.Get(); }

private:
    engine::WeakRef<engine::Transform> root_;
    UIWidget<engine::RectTransform> mainRect_{"main_rect"};
    UIWidget<engine::RichText> fpsTmpu_{"main_rect/fps_tmpu"};
};

class DebugInfoView : public DebugInfoViewRefs {
public:
    static constexpr float RefreshSeconds = 0.1f;

    void OnOpen() override;
    void OnUpdate() override;

    // Applies the stored switch when it differs from what is shown, or always when forced.
    void RefreshFpsVisibility(bool force);
    void RefreshFpsText();

private:
    double lastRefresh_ = -1000.0;
    bool shown_ = false;
};

}  // namespace game
