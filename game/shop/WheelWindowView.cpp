/*
 * Runs a wheel of eight weighted prizes, turned for coins or for a video. Both ways end in
 * SpinAndGrant, which draws the slot, grants the prize and only then plays the turn to that slot's
 * angle, so the animation never decides the result. The flag spinning_ guards against a second
 * spin and tells OnClose that there is one to stop. OnUpdate blinks the lamps, at a rate the spin
 * sets through lampInterval_, and refreshes the video cooldown once a second.
 */
#include "game/shop/WheelWindowView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/core/GameRandom.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/SoundMgr.h"
#include "game/core/ZEventListener.h"
#include "game/data/GameConst.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/services/SDKInterface.h"
#include "game/shop/OfferWindowViews.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

// Brings an angle into one turn. fmod keeps the sign of its input, hence the second step: 750
// becomes 30, while -30 stays -30 and is then raised to 330.
float NormalizedAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    return a;
}

}  // namespace

int WheelWindowView::SlotForDraw(int r) {
    // The first slot at which r reaches 0 or below wins, so r = 0 and 1 both give slot 0 and the
    // last slot gets one draw fewer than its weight (49 of 1001). The odds players have had are
    // kept as they are.
    for (int i = 0; i < SlotCount; ++i) {
        r -= GameConst::WheelWeights[static_cast<size_t>(i)];
        if (r <= 0) return i;
    }
    // Reached only when r is larger than the sum of all weights.
    return 0;
}

void WheelWindowView::OnInit() {
    WheelViewRefs::OnInit();
    // The laid-out position is saved here, before OnOpen can move the button, so that it can be
    // put back later.
    if (engine::RectTransform* spin = GetSpinBtn()) spinBtnPos_ = spin->AnchoredPosition();
    engine::RectTransform* slots[SlotCount] = {GetSlot1Rect(), GetSlot2Rect(), GetSlot3Rect(), GetSlot4Rect(),
                                               GetSlot5Rect(), GetSlot6Rect(), GetSlot7Rect(), GetSlot8Rect()};
    const auto& awards = GameConst::WheelAwards();
    for (int i = 0; i < SlotCount; ++i) {
        if (!slots[i]) continue;
        auto* node = WidgetFactory::Make<WheelAwardNode>(PrefabName::UI_WHEEL_AWARD_NODE, slots[i]);
        if (!node) continue;
        engine::RectTransform::Ensure(node->gameObject())->SetAnchoredPosition({0, 0});
        node->SetAward(awards[static_cast<size_t>(i)]);
        nodes_[static_cast<size_t>(i)] = node;
    }
    lamps_ = {GetLamp1Img(), GetLamp2Img(), GetLamp3Img(), GetLamp4Img(),
              GetLamp5Img(), GetLamp6Img(), GetLamp7Img(), GetLamp8Img()};
    ShowLamps();
    LocalizationMgr::SetText(GetPriceTmpu(), std::to_string(SpinPrice));
    if (ZEventListener* listener = ZEventListener::Get(GetSpinBtn())) listener->OnClick = [this] { SpinForCoins(); };
    BindVideoButton(GetVideoBtn(), AdRewardReason::lucky_wheel);
    if (ZEventListener* listener = ZEventListener::Get(GetCloseBtn()))
        listener->OnClick = [] {
            GameUtil::PlayClickFeedback();
            UIMgr::GetInstance().Close(UIId::Wheel);
        };
}

void WheelWindowView::OnDestroy() {
    nodes_ = {};
    lamps_ = {};
    WheelViewRefs::OnDestroy();
}

void WheelWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "WheelTittle");
    LocalizationMgr::SetLocalizedText(GetVideoTmpu(), "WheelAdBtn");
}

void WheelWindowView::OnSetUISize() {
    auto* root = engine::RectTransform::Of(transform());
    engine::RectTransform* bg = GetBgRect();
    if (!root || !bg) return;
    const engine::Vector2 size = root->Size();
    // The larger ratio wins, so the background covers the screen in both directions. At 1080 by
    // 1920 the ratios are 1.5 and 1.33; the scale 1.5 turns 720 by 1440 into 1080 by 2160.
    const float s = std::max(size.x / 720.0f, size.y / 1440.0f);
    bg->SetLocalScale({s, s, s});
}

void WheelWindowView::OnOpen() {
    // Checked once and kept for the whole visit, so the layout does not jump if a video becomes
    // ready or runs out while the window is open.
    videoReadyAtOpen_ = SDKInterface::GetInstance().IsVideoReady(AdRewardReason::lucky_wheel);
    if (videoReadyAtOpen_) TrackVideoButtonShown(AdRewardReason::lucky_wheel);
    ShowNode(GetVideoRect(), videoReadyAtOpen_);
    // Without the video button beside it, the spin button moves to x = 0 and keeps its height.
    if (engine::RectTransform* spin = GetSpinBtn())
        spin->SetAnchoredPosition(videoReadyAtOpen_ ? spinBtnPos_ : engine::Vector2(0, spinBtnPos_.y));
    RefreshCooldown();
}

engine::Coroutine WheelWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine WheelWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

void WheelWindowView::OnClose() {
    if (!spinning_) return;
    // Closed mid-spin (the back key): the prize is the player's already; the wheel just stops.
    StopCoroutine(spinTask_);
    SoundMgr::GetInstance().StopSound(AudioName::SOUND_SPIN);
    ShowNode(GetSpinBtn(), true);
    ShowNode(GetCloseBtn(), true);
    spinning_ = false;
}

void WheelWindowView::OnUpdate() {
    BlinkLamps();
    // RefreshCooldown notes the time itself, so a refresh made elsewhere also restarts this
    // one-second interval.
    if (engine::Time::TimeSinceStart() - lastCooldownRefresh_ >= 1.0) RefreshCooldown();
}

void WheelWindowView::RefreshCooldown() {
    lastCooldownRefresh_ = engine::Time::TimeSinceStart();
    const engine::DateTime until = LocalStore::GetDateTime(PrefKey::WheelAdTime);
    const engine::DateTime now = GameUtil::GetNow();
    // The stored value is the end of the cooldown, not its length, so the time left can be worked
    // out afresh at each refresh. While it lies ahead, the countdown button replaces the video
    // button.
    const bool cooling = now < until;
    ShowNode(GetVideoBtn(), !cooling);
    ShowNode(GetCdBtn(), cooling);
    if (cooling) GameUtil::SetCountdownText(GetCdTmpu(), static_cast<float>((until - now).TotalSeconds()));
}

void WheelWindowView::BlinkLamps() {
    const double now = engine::Time::TimeSinceStart();
    if (now - lastLampToggle_ < lampInterval_) return;
    lampPhase_ = !lampPhase_;
    ShowLamps();
    lastLampToggle_ = now;
}

void WheelWindowView::ShowLamps() {
    // With lampPhase_ false the lamps at 0, 2, 4 and 6 are shown, with true those at 1, 3, 5 and
    // 7. Flipping the phase swaps the two halves.
    for (int i = 0; i < SlotCount; ++i) ShowNode(lamps_[static_cast<size_t>(i)].Get(), (i % 2 == 1) == lampPhase_);
}

void WheelWindowView::SpinForCoins() {
    GameUtil::PlayClickFeedback();
    // Tested before the coins are taken, so a tap during a spin costs nothing.
    if (spinning_) return;
    // The price is taken by adding a negative amount. When that is refused, no spin starts and the
    // shop opens instead.
    if (!PlayerData::AddProp(PropType::Coin, -SpinPrice, RewardReason::Wheel)) {
        UIMgr::GetInstance().Open(UIId::Shop, {});
        return;
    }
    spinTask_ = StartCoroutine(SpinAndGrant());
}

void WheelWindowView::OnVideoAdOver(AdRewardReason reason) {
    if (reason != AdRewardReason::lucky_wheel) return;
    // The cooldown starts when the video ends, not when the wheel stops, and the refresh below
    // swaps the buttons at once.
    LocalStore::SetDateTime(PrefKey::WheelAdTime, GameUtil::GetNow().AddSeconds(VideoCooldownSeconds));
    RefreshCooldown();
    if (!spinning_) spinTask_ = StartCoroutine(SpinAndGrant());
}

engine::Coroutine WheelWindowView::SpinAndGrant() {
    spinning_ = true;
    // A local copy, so the video area is shown again at the end exactly when it was hidden here.
    const bool video = videoReadyAtOpen_;
    ShowNode(GetSpinBtn(), false);
    ShowNode(GetCloseBtn(), false);
    if (video) ShowNode(GetVideoRect(), false);

    const auto& weights = GameConst::WheelWeights;
    const int slot = SlotForDraw(GameRandom::Range(0, std::accumulate(weights.begin(), weights.end(), 0)));
    // Held by value across the wait, so the awards window shows the same prize that was granted.
    const PropConfig prize = GameConst::WheelAwards()[static_cast<size_t>(slot)];
    // Granted before the wheel turns: the spin is only the show, and a game closed meanwhile keeps
    // what the coins or the video paid for.
    PlayerData::AddPropConfig(prize, RewardReason::Wheel);
    // The coroutine resumes here once the wheel rests. If the window is closed first, the steps
    // below do not run and no awards window opens.
    co_await Spin(SlotAngle * static_cast<float>(slot));

    UIMgr::GetInstance().Open(UIId::Awards,
                              {engine::Value::Payload(std::make_shared<const std::vector<PropConfig>>(1, prize))});
    ShowNode(GetSpinBtn(), true);
    ShowNode(GetCloseBtn(), true);
    if (video) ShowNode(GetVideoRect(), true);
    spinning_ = false;
}

void WheelWindowView::Turn(float degrees) {
    engine::RectTransform* wheel = GetWheelRect();
    // Turning lowers the Z rotation, and the result is kept within one turn: from 10, a step of 30
    // gives -20, stored as 340. Spin relies on this direction when it measures the way left.
    if (wheel) wheel->SetRotationZ(NormalizedAngle(wheel->RotationZ() - degrees));
}

void WheelWindowView::TrackLampsBySpeed(float speed, float peak) {
    // Blends between the two intervals by speed: the rest interval at 0, the top interval at the
    // peak, and halfway between them at half the peak. The clamp matters because the last
    // acceleration step may overshoot the peak.
    lampInterval_ = RestLampInterval - (RestLampInterval - TopLampInterval) * std::clamp(speed / peak, 0.0f, 1.0f);
}

// Turns the wheel in four phases: speeding up to a random peak, holding it, slowing to
// EaseFromSpeed, then easing out onto the target angle. Steps are scaled by frame time, so the
// pace does not depend on the frame rate.
engine::Coroutine WheelWindowView::Spin(float target) {
    SoundMgr::GetInstance().PlaySound(AudioName::SOUND_SPIN, SoundMgr::DefaultGuard, 1.0f);
    float speed = 0;
    const float peak = GameRandom::Range(600.0f, 800.0f);
    while (speed < peak) {
        const float dt = engine::Time::DeltaTime();
        speed += Acceleration * dt;
        Turn(speed * dt);
        TrackLampsBySpeed(speed, peak);
        co_await engine::NextFrame();
    }
    for (float held = 0; held < HoldSeconds;) {
        const float dt = engine::Time::DeltaTime();
        Turn(peak * dt);
        lampInterval_ = TopLampInterval;
        held += dt;
        co_await engine::NextFrame();
    }
    while (speed > EaseFromSpeed) {
        const float dt = engine::Time::DeltaTime();
        speed -= Deceleration * dt;
        Turn(speed * dt);
        TrackLampsBySpeed(speed, peak);
        co_await engine::NextFrame();
    }
    engine::RectTransform* wheel = GetWheelRect();
    const float a = wheel ? NormalizedAngle(wheel->RotationZ()) : 0.0f;
    // The way left in the turning direction, where the angle falls. From 200 to 90 it is 110; from
    // 30 to 90 it is 300, through zero. An angle equal to the target gives a full 360, so d is
    // never 0 in the division below.
    float d = a > target ? a - target : a - target + 360.0f;
    // The constant braking that brings this speed to zero over the distance d. At a speed of 200
    // with 250 degrees left, k is 40000 / 500 = 80, a stop in 2.5 seconds.
    const float k = speed * speed / (2 * d);
    while (d > 0) {
        const float dt = engine::Time::DeltaTime();
        // The floor keeps the wheel moving until d is used up; frame steps could otherwise bring
        // the speed to zero just short of the target and the loop would not end. The last step
        // passes the target by less than one frame's turn.
        speed = std::max(MinEaseSpeed, speed - k * dt);
        Turn(speed * dt);
        TrackLampsBySpeed(speed, peak);
        d -= speed * dt;
        co_await engine::NextFrame();
    }
    SoundMgr::GetInstance().StopSound(AudioName::SOUND_SPIN);
}

}  // namespace game
