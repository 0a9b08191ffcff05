// LavaPlayer: one competitor's portrait in the lava run's windows (template UI_LAVA_PLAYER): the
// face and its border from a shown-competitor entry, and the two moves of the run's map: a
// survivor's jump from one stone to another and an eliminated player's drop into the lava, where
// the face sinks below the mask with the card effect burning over it. Both moves are steps put
// into the caller's sequence at the caller's time, so many portraits play in one timeline.
//
// The portrait is made once by the window that shows it and reused: Reset brings it back to
// standing (no mask, no effect, no tilt, base scale) before it is placed again.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "game/data/FeatureRecords.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class ParticleObject;

class LavaPlayerViewRefs : public UINodeRefs {
public:
    engine::RectTransform* GetMaskRect() { return maskRect_.Get(GetRoot()); }
    engine::RectTransform* GetPosRect() { return posRect_.Get(GetRoot()); }
    engine::RectTransform* GetScaleRect() { return scaleRect_.Get(GetRoot()); }
    engine::Image* GetPortraitImg() { return portraitImg_.Get(GetRoot()); }
    engine::GameObject* GetBorderNormalGo() { return borderNormalGo_.Get(GetRoot()); }
    engine::GameObject* GetBorderGoldGo() { return borderGoldGo_.Get(GetRoot()); }
    void OnDestroy() override {
        ClearWidgets(maskRect_, posRect_, scaleRect_, portraitImg_, borderNormalGo_, borderGoldGo_);
    }

private:
    UIWidget<engine::RectTransform> maskRect_{"mask_rect"};
    UIWidget<engine::RectTransform> posRect_{"mask_rect/pos_rect"};
    UIWidget<engine::RectTransform> scaleRect_{"mask_rect/pos_rect/scale_rect"};
    UIWidget<engine::Image> portraitImg_{"mask_rect/pos_rect/scale_rect/portrait_img"};
    UIWidget<engine::GameObject> borderNormalGo_{"mask_rect/pos_rect/scale_rect/border_normal_go"};
    UIWidget<engine::GameObject> borderGoldGo_{"mask_rect/pos_rect/scale_rect/border_gold_go"};
};

class LavaPlayer : public LavaPlayerViewRefs {
public:
    static constexpr engine::Vector3 BaseScale{1, 1, 1};
    static constexpr engine::Vector3 StretchScale{0.9f, 1.1f, 0};
    static constexpr engine::Vector3 SquashScale{1.1f, 0.9f, 0};
    static constexpr float TiltDegrees = 10;
    static constexpr float JumpHeight = 150;
    static constexpr float SinkDepth = 150;
    static constexpr float JumpSoundGuard = 0.01f;
    static constexpr float DropSoundGuard = 1.0f;

    // The canvas whose sorting the card effect follows; null is allowed.
    void Init(engine::Canvas* canvas);
    // Keeps the entry and shows its face and border; null keeps none and changes nothing else.
    void SetData(const LavaActivityShowData* data);
    const std::optional<LavaActivityShowData>& GetData() const { return data_; }
    // Standing again: mask off, effect hidden, no offset, no tilt, base scale.
    void Reset();
    void SetCardEffect(bool show);

    static float GetTiltAngle(bool movingLeft, bool first);
    // Turns the face about its base and lifts it so the turned square stays on its base line.
    void SetTilt(float degrees);

    // Inserts the jump to `target` (an anchored position in the portrait's parent) from time t;
    // the jump lasts d.
    void PlayJump(const engine::SequencePtr& seq, float t, engine::Vector2 target, float d);
    // Inserts the fall to the height of `target` and the sink into the lava from time t; returns
    // the time at which the sink ends. The portrait hides itself a second later.
    float PlayDrop(const engine::SequencePtr& seq, float t, engine::Vector2 target, float d);

    ParticleObject* CardEffect() const { return effect_.get(); }

    void OnDestroy() override;

private:
    // A tween of a progress from 0 to 1 that blends the scale and (when asked) the tilt.
    engine::TweenPtr Progress(float duration, engine::Vector3 fromScale, engine::Vector3 toScale,
                              std::optional<std::pair<float, float>> tilt);
    void SetMask(bool on);

    std::optional<LavaActivityShowData> data_;
    engine::WeakRef<engine::Canvas> effectCanvas_;
    std::shared_ptr<ParticleObject> effect_;
};

}  // namespace game
