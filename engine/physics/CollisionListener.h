// Implemented (besides Behaviour) by a component that wants the contact and trigger callbacks of
// the colliders on its game object. Callbacks come after each fixed step, outside the simulation,
// so they may move, destroy or disable anything. As with the usual engine rule, they reach
// disabled behaviours too, so a behaviour can switch itself on in response, and Stay is not sent
// while every body of the pair sleeps. A collider leaving the world gets no Exit.
//
// Every listener is registered while it lives, so the world tracks contacts only for the objects
// that carry one: contacts between objects without listeners cost nothing. A listener added to an
// object that already touches something hears Enter for it at the next step.
#pragma once

#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class CollisionListener {
public:
    CollisionListener();
    CollisionListener(const CollisionListener& other);
    CollisionListener& operator=(const CollisionListener&) = default;
    virtual ~CollisionListener();

    // The live listeners, in no particular order. Main thread only.
    static const std::vector<CollisionListener*>& All();

    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
};

}  // namespace engine
