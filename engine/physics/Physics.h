// Physics: the static door to the current application's physics world (queries, gravity, layer
// matrix). Queries without a world find nothing. A mask is built from layer numbers explicitly
// (LayerMask::FromLayers), never from a layer number itself.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // What casts see unless told otherwise: every layer but "Ignore Raycast".
    static constexpr LayerMask DefaultRaycastLayers() { return {~(1u << Layers::IgnoreRaycast)}; }

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        LayerMask mask = DefaultRaycastLayers(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              LayerMask mask = DefaultRaycastLayers(),
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Infinity,
                           LayerMask mask = DefaultRaycastLayers(),
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask = LayerMask::Everything(),
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static void SyncTransforms();
};

}  // namespace engine
