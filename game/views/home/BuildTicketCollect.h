// BuildTicketCollect: the burst where build tickets land on the home tab. One pooled
// EFFECT_STAR_ARRIVE, taken on the first arrival, stays under this node for every later one; it
// sorts with the home canvas given by SetCanvas.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "game/core/ParticleObject.h"

namespace game {

class BuildTicketCollect : public engine::Behaviour {
public:
    static constexpr float EffectScale = 70;

    // Keeps the canvas and reads its sorting layer and order for the effect.
    void SetCanvas(engine::Canvas* canvas);
    // Shows the burst at a local point of this node.
    void PlayEffect(engine::Vector3 localPosition);
    // Hides the burst, if one was ever shown.
    void StopEffect();

    const std::shared_ptr<ParticleObject>& GetEffect() const { return effect_; }

    void OnDestroy() override;

private:
    engine::WeakRef<engine::Canvas> canvas_;
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    std::shared_ptr<ParticleObject> effect_;
};

}  // namespace game
