// The scene components of an effect template, as the game uses them. The particles themselves are
// simulated and drawn by the engine's ParticleEmitter beside them on the template's root; these keep
// only what the game reads and sets: whether the effect plays, the sorting of every renderer of the
// effect, and the points a trail has left.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

// The emitter on an effect's root node; it starts playing whenever its node becomes active.
class ParticleSystem : public engine::Cloneable<ParticleSystem> {
public:
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    // Drops what has been emitted: the effect restarts from its beginning.
    void Clear() { time_ = 0; }
    bool IsPlaying() const { return playing_; }
    // Seconds played since the last Clear.
    double PlayedTime() const { return time_; }

    void OnEnable() override { Play(); }
    void Update() override {
        if (playing_) time_ += engine::Time::DeltaTime();
    }

private:
    bool playing_ = false;
    double time_ = 0;
};

// Anything an effect draws: its sorting layer and its order within the layer.
class EffectRenderer : public engine::Cloneable<EffectRenderer> {
public:
    int SortingLayerId = 0;
    int SortingOrder = 0;
};

// A renderer that leaves a streak along the path of its node.
class TrailRenderer : public engine::Cloneable<TrailRenderer, EffectRenderer> {
public:
    void Clear() { points_.clear(); }
    const std::vector<engine::Vector3>& Points() const { return points_; }

    void LateUpdate() override {
        const engine::Vector3 position = transform()->Position();
        if (points_.empty() || !(points_.back() == position)) points_.push_back(position);
    }

private:
    std::vector<engine::Vector3> points_;
};

}  // namespace game
