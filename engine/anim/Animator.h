// Animator: a stand-in for a state-machine animator. Its states are the animations of a
// registered skeleton data entry (the same data files as SkeletonAnimation), each with its length
// and default looping. Setting the controller plays the first state; Play(state) restarts a state.
// While enabled and active it advances by the scaled frame time times Speed; a disabled animator
// holds. The complete handler runs each time the playing state reaches its end (every loop for a
// looping state). An unknown controller or state is a logged error and changes nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Cloneable<Animator> {
public:
    using CompleteHandler = std::function<void(const std::string& state)>;

    Animator() = default;
    Animator(const Animator& other);

    bool SetController(std::string_view name);
    const std::string& ControllerName() const { return controllerName_; }

    void Play(std::string_view state);
    // Empty when no state plays.
    const std::string& CurrentStateName() const;
    bool HasState(std::string_view state) const;
    // Time in the state over its length; the whole part counts completed loops.
    float NormalizedTime() const;
    float StateLength() const;

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    void OnComplete(CompleteHandler handler) { complete_ = std::move(handler); }

    void Update() override;
    // Advances the playing state by `seconds` (before Speed).
    void Advance(float seconds);

private:
    std::string controllerName_;
    std::shared_ptr<const SkeletonData> controller_;
    const SkeletonAnimationData* state_ = nullptr;
    double time_ = 0;
    float speed_ = 1;
    CompleteHandler complete_;
};

}  // namespace engine
