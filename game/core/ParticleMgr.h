// ParticleMgr: plays effects by resource name. Each PrefabName has an object pool of
// ParticleObjects, made on its first request. Effects of a level are played at positions under
// the particle root (the level scene's node "ParticleRoot", set by the match manager while a level
// scene is loaded); windows spawn theirs with duration 0, move them under their own nodes and
// recycle them when they close. A singleton made on first use. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/core/ObjectPool.h"
#include "game/core/ParticleObject.h"
#include "game/core/Singleton.h"
#include "game/define/ResourceNames.h"

namespace game {

class ParticleMgr : public Singleton<ParticleMgr> {
public:
    ParticleMgr() { scratch_.reserve(10); }

    // The particle root of the level scene; null outside one.
    static void SetParticleRoot(engine::Transform* root) { particleRoot_ = root; }
    static engine::Transform* GetParticleRoot() { return particleRoot_.Get(); }

    // An object of the name's pool, started; null when it does not start (it is then dropped).
    std::shared_ptr<ParticleObject> Spawn(PrefabName name, engine::Vector2 position, float duration, bool underRoot);
    // Spawn under the particle root, then the local position (x, y, z); a failure is logged.
    std::shared_ptr<ParticleObject> PlayAtPos(engine::Vector3 position, PrefabName name, float duration);
    // Back to the pool of its name; nothing for null, a name without a pool, or an object already pooled.
    void Recycle(const std::shared_ptr<ParticleObject>& object);
    // Leaves `count` started-and-recycled instances ready in the name's pool.
    void Prewarm(PrefabName name, int count);

    // Objects waiting in the name's pool.
    int PooledCount(PrefabName name) const;

private:
    struct NamedPool {
        ObjectPool<ParticleObject> pool;
        int pooled = 0;
    };

    static inline engine::WeakRef<engine::Transform> particleRoot_;

    std::map<PrefabName, NamedPool> pools_;
    std::vector<std::shared_ptr<ParticleObject>> scratch_;
};

}  // namespace game
