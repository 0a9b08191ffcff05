// WheelWindowView: the lucky wheel of eight prize slots (window Wheel, view name "WheelView"). A
// spin costs 500 coins, or is free after a "lucky_wheel" video, which then cools down for 900 s.
// The slot is chosen by weight before the wheel turns and its prize granted at once, so a game
// closed during the spin keeps it; the wheel speeds up, holds its top speed for a second, slows and
// eases to a stop on the slot, and the awards window shows the prize. The lamps around the wheel
// blink faster the faster it turns.
#pragma once

#include <array>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/WheelAwardNode.h"
#include "game/ui/windows/ShopWindowViews.h"

// clang-format off
#define TRAYFALL_WHEEL_BINDINGS(X) \
    X(BgRect, engine::RectTransform, "bg_rect") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(WheelRect, engine::RectTransform, "main_rect/wheel_rect") \
    X(Slot1Rect, engine::RectTransform, "main_rect/wheel_rect/slot_1_rect") \
    X(Slot2Rect, engine::RectTransform, "main_rect/wheel_rect/slot_2_rect") \
    X(Slot3Rect, engine::RectTransform, "main_rect/wheel_rect/slot_3_rect") \
    X(Slot4Rect, engine::RectTransform, "main_rect/wheel_rect/slot_4_rect") \
    X(Slot5Rect, engine::RectTransform, "main_rect/wheel_rect/slot_5_rect") \
    X(Slot6Rect, engine::RectTransform, "main_rect/wheel_rect/slot_6_rect") \
    X(Slot7Rect, engine::RectTransform, "main_rect/wheel_rect/slot_7_rect") \
    X(Slot8Rect, engine::RectTransform, "main_rect/wheel_rect/slot_8_rect") \
    X(Lamp1Img, engine::Image, "main_rect/lamps_rect/lamp_1_img") \
    X(Lamp2Img, engine::Image, "main_rect/lamps_rect/lamp_2_img") \
    X(Lamp3Img, engine::Image, "main_rect/lamps_rect/lamp_3_img") \
    X(Lamp4Img, engine::Image, "main_rect/lamps_rect/lamp_4_img") \
    X(Lamp5Img, engine::Image, "main_rect/lamps_rect/lamp_5_img") \
    X(Lamp6Img, engine::Image, "main_rect/lamps_rect/lamp_6_img") \
    X(Lamp7Img, engine::Image, "main_rect/lamps_rect/lamp_7_img") \
    X(Lamp8Img, engine::Image, "main_rect/lamps_rect/lamp_8_img") \
    X(SpinBtn, engine::RectTransform, "main_rect/spin_btn") \
    X(PriceTmpu, engine::RichText, "main_rect/spin_btn/price_tmpu") \
    X(VideoRect, engine::RectTransform, "main_rect/video_rect") \
    X(VideoBtn, engine::RectTransform, "main_rect/video_rect/video_btn") \
    X(VideoTmpu, engine::RichText, "main_rect/video_rect/video_btn/video_tmpu") \
    X(CdBtn, engine::RectTransform, "main_rect/video_rect/cd_btn") \
    X(CdTmpu, engine::RichText, "main_rect/video_rect/cd_btn/cd_tmpu") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(CloseBtn, engine::RectTransform, "main_rect/close_btn")
// clang-format on

namespace game {

class WheelViewRefs : public WheelView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_WHEEL_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class WheelWindowView : public WheelViewRefs {
public:
    static constexpr int SlotCount = 8;
    static constexpr int SpinPrice = 500;
    static constexpr int VideoCooldownSeconds = 900;
    static constexpr float SlotAngle = -45;
    static constexpr float RestLampInterval = 0.7f;
    static constexpr float TopLampInterval = 0.1f;
    static constexpr float Acceleration = 1200;
    static constexpr float HoldSeconds = 1;
    static constexpr float Deceleration = 200;
    static constexpr float EaseFromSpeed = 150;
    static constexpr float MinEaseSpeed = 10;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnSetUISize() override;
    void OnOpen() override;
    void OnUpdate() override;
    void OnClose() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;
    void OnVideoAdOver(AdRewardReason reason) override;

    // The slot of a draw r in 0..1000 (the weights' sum less one).
    static int SlotForDraw(int r);
    // Click feedback, then 500 coins for a spin; short of coins the shop opens above the wheel.
    void SpinForCoins();
    bool Spinning() const { return spinning_; }
    float LampInterval() const { return lampInterval_; }

private:
    engine::Coroutine SpinAndGrant();
    engine::Coroutine Spin(float target);
    void Turn(float degrees);
    void TrackLampsBySpeed(float speed, float peak);
    void BlinkLamps();
    void ShowLamps();
    void RefreshCooldown();

    std::array<engine::WeakRef<WheelAwardNode>, SlotCount> nodes_;
    std::array<engine::WeakRef<engine::Image>, SlotCount> lamps_;
    bool lampPhase_ = false;
    float lampInterval_ = RestLampInterval;
    double lastLampToggle_ = 0;
    double lastCooldownRefresh_ = -1;
    engine::Vector2 spinBtnPos_;
    bool videoReadyAtOpen_ = false;
    bool spinning_ = false;
    engine::CoroutineHandle spinTask_;
};

}  // namespace game
