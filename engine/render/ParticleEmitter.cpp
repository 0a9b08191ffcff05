/*
 * Runs a particle effect on the CPU: Update passes the frame time to Simulate, which ages, moves
 * and drops particles and then calls Emit for those due. Enabling registers the emitter and starts
 * it; disabling undoes both. Emission time and the fraction owed carry over between steps, so the
 * rate holds at any frame length.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void ParticleEmitter::Play() {
    playing_ = true;
    elapsed_ = 0;
    due_ = 0;
    // Particles still live from an earlier run are kept, and count towards MaxParticles.
    for (int i = 0; i < Burst; ++i) Emit();
}

void ParticleEmitter::Clear() {
    particles_.clear();
    due_ = 0;
}

void ParticleEmitter::Simulate(float seconds) {
    if (!(seconds > 0)) return;
    // Dropping the expired first keeps Age / Life below 1 in the loop that follows.
    std::erase_if(particles_, [seconds](Particle& p) {
        p.Age += seconds;
        return p.Age >= p.Life;
    });
    for (Particle& p : particles_) {
        p.Velocity = p.Velocity + Gravity * seconds;
        p.Position = p.Position + p.Velocity * seconds;
        const float t = p.Age / p.Life;
        p.Size = Mathf::Lerp(StartSize, EndSize, t);
        p.Tint = Color::Lerp(StartColor, EndColor, t);
    }
    if (!playing_) return;
    float emitting = seconds;
    if (Duration > 0) {
        // Only the part of the step inside Duration emits. With Duration 1, elapsed_ 0.75, a step
        // of 0.5 and Rate 10, 0.25 s owes 2.5 particles: two come out and 0.5 stays in due_.
        emitting = std::min(seconds, std::max(0.0f, Duration - elapsed_));
        if (elapsed_ + seconds >= Duration) playing_ = false;
    }
    elapsed_ += seconds;
    due_ += std::max(0.0f, Rate) * emitting;
    // due_ drops even when Emit refuses for lack of room, so no backlog bursts out later.
    while (due_ >= 1) {
        due_ -= 1;
        Emit();
    }
}

void ParticleEmitter::Emit() {
    if (static_cast<int>(particles_.size()) >= MaxParticles || !(Lifetime > 0)) return;
    // A direction uniform over the cap of the sphere within Spread of the axis.
    const float cosSpread = std::cos(std::clamp(Spread, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // Equal steps in height cover equal areas of a sphere, so a uniform z gives uniform
    // directions. Spread 60 draws z from 1 down to 0.5.
    const float z = 1 - Random01() * (1 - cosSpread);
    const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
    const float angle = Random01() * 2 * Mathf::Pi;
    Vector3 axis = Direction.Normalized();
    if (axis == Vector3::Zero()) axis = Vector3::Up();
    // A helper nearly parallel to the axis would make the cross product vanish.
    const Vector3 helper = std::fabs(axis.y) < 0.99f ? Vector3::Up() : Vector3::Right();
    const Vector3 side = Vector3::Cross(helper, axis).Normalized();
    const Vector3 other = Vector3::Cross(axis, side);
    const Vector3 direction = axis * z + side * (ring * std::cos(angle)) + other * (ring * std::sin(angle));

    Particle p;
    p.Velocity = direction * Speed;
    p.Size = StartSize;
    p.Tint = StartColor;
    p.Life = Lifetime;
    particles_.push_back(p);
}

float ParticleEmitter::Random01() {
    // A xorshift step: a zero state would stay zero for ever, which is why SetSeed turns 0 into 1.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and below 1.
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEmitter::OnEnable() {
    if (RenderSystem* system = RenderSystem::Get()) system->Register(this);
    Play();
}

void ParticleEmitter::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) system->Unregister(this);
    Stop();
    Clear();
}

void ParticleEmitter::Update() { Simulate(Time::DeltaTime()); }

}  // namespace engine
