// ParticleEmitter: a simple particle effect. While it plays it emits `Rate` particles a second
// (and `Burst` at once when it starts), each flying off at `Speed` in a random direction within
// `Spread` degrees of `Direction`, pulled by `Gravity`, and fading from the start size and colour
// to the end ones over its life. Particles live in the emitter's local space, so they follow the
// node and scale with it; a backend draws each as a camera-facing quad.
//
// Like an effect in a scene, it plays whenever it becomes enabled and forgets its particles when
// disabled, so a pooled effect restarts cleanly by being hidden and shown. The random directions
// come from the emitter's own generator (SetSeed), so a test or a replay sees the same particles.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Particle {
    Vector3 Position;  // local to the emitter
    Vector3 Velocity;  // local units a second
    float Size = 0;    // local units across, now
    Color Tint;        // now
    float Age = 0;     // seconds
    float Life = 0;    // seconds it lives in all
};

class ParticleEmitter : public Cloneable<ParticleEmitter> {
public:
    float Rate = 10;
    int Burst = 0;
    float Duration = 0;  // seconds of emission after Play; 0 emits until Stop
    float Lifetime = 1;
    float Speed = 1;
    Vector3 Direction = Vector3::Up();
    float Spread = 30;  // degrees off Direction; 180 for every direction
    Vector3 Gravity = Vector3::Zero();
    float StartSize = 0.2f;
    float EndSize = 0.05f;
    Color StartColor = Color::White();
    Color EndColor{1, 1, 1, 0};
    int MaxParticles = 256;

    // Starts emitting (with the burst) from the beginning of the duration.
    void Play();
    // Emits no more; live particles run out their lives.
    void Stop() { playing_ = false; }
    void Clear();
    bool IsPlaying() const { return playing_; }
    // Playing, or particles still live.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    void SetSeed(uint32_t seed) { random_ = seed ? seed : 1u; }

    // Moves the effect on by `seconds`: ages and moves the live particles, drops the dead, then
    // emits what is due.
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Emit();
    float Random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0;
    float due_ = 0;  // fraction of a particle owed by the rate
    uint32_t random_ = 0x9E3779B9u;
};

}  // namespace engine
