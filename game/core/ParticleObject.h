// ParticleObject: one pooled instance of an effect template. It is made from the template on its
// first start (and again when a scene change has destroyed its node), then reused. Each instance
// puts its renderers on the sorting layer "Particle" and gives them consecutive orders from a base
// of its effect, in the order of their template orders: the first effect made gets base 0, the
// next -20, and so on, so one effect's renderers stay together and effects never interleave. The
// rank and the base of an effect are worked out once per PrefabName and kept for the process.
//
// Started with a duration above 0, the instance returns itself to its pool on the first dispatcher
// tick at which that much time has passed since its start; with 0 it stays out until its user
// recycles it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/core/EffectComponents.h"
#include "game/core/IUpdatable.h"
#include "game/core/Poolable.h"
#include "game/define/ResourceNames.h"

namespace game {

class ParticleObject : public Poolable, public IUpdatable, public std::enable_shared_from_this<ParticleObject> {
public:
    // A template holds at most this many ranked renderers; any further ones keep their orders.
    static constexpr int MaxRankedRenderers = 15;
    static constexpr int BaseOrderStep = -20;

    ParticleObject() = default;

    // Starts the instance (making it first when needed) at (x, y, 0) of its parent: the particle
    // root when underRoot, else the scene's top level. False (logged) without a template, without
    // the particle root when it is asked for, or when the template does not instantiate.
    bool Init(PrefabName name, engine::Vector2 position, float duration, bool underRoot);

    void OnFrame() override;

    void SetSortingLayer(int layerId);
    // Shifts every renderer so that the lowest order becomes `order`, keeping the spacing.
    void SetSortingOrder(int order);
    void SetAllSortingOrders(int order);

    PrefabName GetResName() const { return name_; }
    engine::Transform* GetTransform() const;
    void SetTransform(engine::Transform* root);
    float Duration() const { return duration_; }
    // The instance's renderers in child order (none once its node is gone).
    std::vector<EffectRenderer*> GetRenderers() const;

protected:
    // Stops and clears the emitter, hides the instance under the particle root and stops ticking.
    void OnRecycle() override;

private:
    bool MakeInstance(PrefabName name, bool underRoot);
    void AssignSortingOrders(PrefabName name);
    void SetTicking(bool ticking);

    PrefabName name_ = PrefabName::None;
    engine::WeakRef<engine::GameObject> root_;
    engine::WeakRef<ParticleSystem> system_;
    std::vector<engine::WeakRef<TrailRenderer>> trails_;
    std::vector<engine::WeakRef<EffectRenderer>> renderers_;
    float duration_ = 0;
    double startTime_ = 0;
    bool ticking_ = false;
};

}  // namespace game
