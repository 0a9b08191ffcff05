// Implemented (besides Behaviour) by a component that wants the contact and trigger callbacks of
// the colliders on its game object. Callbacks come after each fixed step, outside the simulation,
// so they may move, destroy or disable anything. As with the usual engine rule, they reach
// disabled behaviours too, so a behaviour can switch itself on in response, and Stay is not sent
// while every body of the pair sleeps. A collider leaving the world gets no Exit.
#pragma once

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class CollisionListener {
public:
    virtual ~CollisionListener() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
};

}  // namespace engine
