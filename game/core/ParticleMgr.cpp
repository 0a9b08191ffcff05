/*
 * Keeps one pool per effect name and moves instances between waiting and playing: Spawn takes one
 * out and starts it, Recycle puts it back, and Prewarm does both to fill a pool. The pool does not
 * tell its size, so `pooled` counts beside it and has to change with every take and return.
 */
#include "game/core/ParticleMgr.h"

#include "game/core/GameLog.h"

namespace game {

std::shared_ptr<ParticleObject> ParticleMgr::Spawn(PrefabName name, engine::Vector2 position, float duration,
                                                   bool underRoot) {
    NamedPool& named = pools_[name];
    if (named.pooled > 0) --named.pooled;  // Get takes a pooled one before making a new one
    std::shared_ptr<ParticleObject> object = named.pool.Get();
    if (!object->Init(name, position, duration, underRoot)) return nullptr;
    return object;
}

std::shared_ptr<ParticleObject> ParticleMgr::PlayAtPos(engine::Vector3 position, PrefabName name, float duration) {
    std::shared_ptr<ParticleObject> object = Spawn(name, {position.x, position.y}, duration, true);
    if (!object) {
        GameLog::LogErrorFormat("ParticleMgr.PlayAtPos, invalid resName {0}", name);
        return nullptr;
    }
    // Init places the node at z 0, so the whole position is written again to bring in z.
    if (engine::Transform* root = object->GetTransform()) root->SetLocalPosition(position);
    return object;
}

void ParticleMgr::Recycle(const std::shared_ptr<ParticleObject>& object) {
    if (!object) return;
    auto it = pools_.find(object->GetResName());
    // Release ignores an object already pooled, but the count below would still rise: one object
    // returned twice would read as 2 waiting.
    if (it == pools_.end() || object->InPool()) return;
    it->second.pool.Release(object);
    ++it->second.pooled;
}

void ParticleMgr::Prewarm(PrefabName name, int count) {
    scratch_.clear();
    // All are held until the loop ends; recycling inside it would hand the same object out again,
    // and a count of 3 would leave 1.
    for (int i = 0; i < count; ++i)
        if (std::shared_ptr<ParticleObject> object = Spawn(name, {0, 0}, 0, true)) scratch_.push_back(std::move(object));
    for (const auto& object : scratch_) Recycle(object);
    scratch_.clear();
}

int ParticleMgr::PooledCount(PrefabName name) const {
    auto it = pools_.find(name);
    return it == pools_.end() ? 0 : it->second.pooled;
}

}  // namespace game
