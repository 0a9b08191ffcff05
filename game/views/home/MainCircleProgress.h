// MainCircleProgress: the ring-shaped fill bar of a home-tab entry (template UI_MAIN_CIRCLE_PRO).
// The ring image's fill covers 0.071 to 0.925 of the circle (the gap at the top stays open), and
// the full mark shows exactly at progress 1.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class MainCircleProgressViewRefs : public UINodeRefs {
public:
    engine::Image* GetSelfImg() { return selfImg_.Get(GetRoot()); }
    engine::Image* GetProImg() { return proImg_.Get(GetRoot()); }
    engine::GameObject* GetProFullGo() { return proFullGo_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(selfImg_, proImg_, proFullGo_); }

private:
    UIWidget<engine::Image> selfImg_{""};
    UIWidget<engine::Image> proImg_{"pro_img"};
    UIWidget<engine::GameObject> proFullGo_{"pro_full_go"};
};

class MainCircleProgress : public MainCircleProgressViewRefs {
public:
    static constexpr float MinPro = 0.071f;
    static constexpr float UsefulPro = 0.854f;
    static constexpr float MaxPro = MinPro + UsefulPro;
    static constexpr float AnimateSeconds = 0.5f;

    // The progress clamped to 0..1.
    void SetProgress(float value);
    float GetProgress() const { return progress_; }
    // A frame task that moves the ring from its progress to `target` in 0.5 s (OutSine) and ends
    // when the move has.
    engine::Coroutine AnimateTo(float target);

private:
    float progress_ = 0;
};

}  // namespace game
