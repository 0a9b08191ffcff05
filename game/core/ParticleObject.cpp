/*
 * Takes one effect instance through start, timed play and return to its pool. Init builds the node
 * only when the weak root reads null, then restarts it; OnFrame passes an expired instance to
 * ParticleMgr, whose pool calls OnRecycle to stop and hide it. Sorting ranks and bases sit in one
 * shared singleton, so later instances of an effect get the same orders as its first.
 */
#include "game/core/ParticleObject.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "engine/core/Time.h"
#include "game/core/GameLog.h"
#include "game/core/ParticleMgr.h"
#include "game/core/ResRef.h"
#include "game/core/Singleton.h"
#include "game/core/SortingLayerCache.h"
#include "game/core/UpdateDispatcher.h"

namespace game {

namespace {

// Shared by every instance: per effect, the packed rank of its renderers (nibble k holds the
// renderer index of the k-th lowest template order) and its base order. A singleton so that
// tests start afresh.
struct ParticleRanks {
    std::map<PrefabName, std::uint64_t> ranks;
    std::map<PrefabName, int> bases;
};

ParticleRanks& Ranks() { return Singleton<ParticleRanks>::GetInstance(); }

}  // namespace

bool ParticleObject::Init(PrefabName name, engine::Vector2 position, float duration, bool underRoot) {
    // `underRoot` matters only here, when a node is made. On failure the name, times and ticking
    // state stay untouched.
    if (!root_.Get() && !MakeInstance(name, underRoot)) return false;
    name_ = name;
    duration_ = duration;
    startTime_ = engine::Time::TimeSinceStart();

    engine::GameObject* root = root_.Get();
    root->SetActive(true);
    root->transform()->SetLocalPosition({position.x, position.y, 0});
    // Cleared after the move, since a reused trail could otherwise draw a streak from its old
    // place to the new one.
    for (const auto& trail : trails_)
        if (TrailRenderer* t = trail.Get()) t->Clear();
    // Also ticks with duration 0; OnFrame then does nothing.
    SetTicking(true);
    return true;
}

bool ParticleObject::MakeInstance(PrefabName name, bool underRoot) {
    engine::GameObject* prefab = ResRef::GetPrefab(name);
    if (!prefab) {
        GameLog::LogErrorFormat("ParticleObject.Init failed , resName {0}", name);
        return false;
    }
    engine::Transform* parent = nullptr;
    if (underRoot) {
        parent = ParticleMgr::GetParticleRoot();
        if (!parent) {
            GameLog::LogErrorFormat("ParticleObject.Init failed resName {0}, particle_root is null", name);
            return false;
        }
    }
    engine::GameObject* instance = engine::GameObject::Instantiate(*prefab, parent);
    if (!instance) {
        GameLog::LogErrorFormat("ParticleObject.Init failed resName {0}, inst failed", name);
        return false;
    }
    system_ = instance->GetComponent<ParticleSystem>();
    // After a rebuild the old entries point into the destroyed node, so both lists are emptied
    // before they are filled.
    trails_.clear();
    for (TrailRenderer* trail : instance->GetComponentsInChildren<TrailRenderer>(true)) trails_.emplace_back(trail);
    renderers_.clear();
    const int particleLayer = SortingLayerCache::GetParticleLayer();
    for (EffectRenderer* renderer : instance->GetComponentsInChildren<EffectRenderer>(true)) {
        renderer->SortingLayerId = particleLayer;
        renderers_.emplace_back(renderer);
    }
    root_ = instance;
    // Needs `renderers_` filled and their template orders still unchanged, because the first
    // instance's orders decide the effect's rank.
    AssignSortingOrders(name);
    return true;
}

// Example: template orders 5, 1, 3 sort to the indices 1, 2, 0, packed as 0x021. Renderer 1 then
// gets base + 0, renderer 2 base + 1 and renderer 0 base + 2.
void ParticleObject::AssignSortingOrders(PrefabName name) {
    std::vector<EffectRenderer*> renderers = GetRenderers();
    // Leaves before anything is stored, so an effect without renderers uses up no base.
    if (renderers.empty()) return;
    ParticleRanks& shared = Ranks();
    if (!shared.ranks.contains(name)) {
        std::vector<std::pair<int, int>> byOrder;  // (index, template order)
        for (int i = 0; i < static_cast<int>(renderers.size()); ++i) byOrder.emplace_back(i, renderers[i]->SortingOrder);
        // Stable, so renderers with equal template orders keep their child order.
        std::stable_sort(byOrder.begin(), byOrder.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
        std::uint64_t packed = 0;
        int k = 0;
        for (const auto& [index, order] : byOrder) {
            if (k >= MaxRankedRenderers) break;
            if (index > 0xF) continue;  // a nibble cannot name it: it keeps its order
            // 15 ranks of 4 bits take 60 bits, which fits the 64-bit value.
            packed |= static_cast<std::uint64_t>(index) << (4 * k);
            ++k;
        }
        shared.ranks.emplace(name, packed);
    }
    if (!shared.bases.contains(name)) {
        // The size is read before the insert, giving 0, -20, -40. Ranks reach at most 14, so
        // ranked orders fill 0..14, then -20..-6, without overlap.
        const int base = BaseOrderStep * static_cast<int>(shared.bases.size());
        shared.bases.emplace(name, base);
    }
    const std::uint64_t packed = shared.ranks[name];
    const int base = shared.bases[name];
    for (int i = 0; i < static_cast<int>(renderers.size()); ++i) {
        for (int k = 0; k < MaxRankedRenderers; ++k) {
            // Unused high nibbles read as 0 too, but renderer 0's real rank lies below them, so
            // stopping at the first match finds the right one.
            if (static_cast<int>((packed >> (4 * k)) & 0xF) == i) {
                renderers[i]->SortingOrder = base + k;
                break;
            }
        }
    }
}

void ParticleObject::OnFrame() {
    // Recycle leads to OnRecycle, which unregisters this object while its own OnFrame is still
    // running. shared_from_this needs the object to be owned by a shared_ptr, as the pool makes
    // it.
    if (duration_ > 0 && engine::Time::TimeSinceStart() - startTime_ >= duration_)
        ParticleMgr::GetInstance().Recycle(shared_from_this());
}

void ParticleObject::OnRecycle() {
    if (ParticleSystem* system = system_.Get()) {
        system->Stop();
        system->Clear();
    }
    if (engine::GameObject* root = root_.Get()) {
        root->SetActive(false);
        // Takes the node out from under whatever parent its user moved it to.
        root->transform()->SetParent(ParticleMgr::GetParticleRoot(), false);
    }
    duration_ = 0;
    startTime_ = 0;
    SetTicking(false);
}

void ParticleObject::SetTicking(bool ticking) {
    // Keeps registration to one per object: restarting an instance that still ticks does not
    // register it twice.
    if (ticking == ticking_) return;
    ticking_ = ticking;
    if (ticking) UpdateDispatcher::Register(this, UpdateDispatcher::DefaultPriority);
    else UpdateDispatcher::Unregister(this);
}

// A layer or order set by a user outlasts recycling, because the defaults are assigned only when a
// node is made.
void ParticleObject::SetSortingLayer(int layerId) {
    for (EffectRenderer* renderer : GetRenderers()) renderer->SortingLayerId = layerId;
}

void ParticleObject::SetSortingOrder(int order) {
    std::vector<EffectRenderer*> renderers = GetRenderers();
    if (renderers.empty()) return;
    int lowest = renderers.front()->SortingOrder;
    // The lowest order must be known before any is written. Orders -20, -19, -17 moved to 100
    // become 100, 101, 103.
    for (EffectRenderer* renderer : renderers) lowest = std::min(lowest, renderer->SortingOrder);
    for (EffectRenderer* renderer : renderers) renderer->SortingOrder = order + (renderer->SortingOrder - lowest);
}

// Drops the spacing, so a later SetSortingOrder also gives all renderers one order.
void ParticleObject::SetAllSortingOrders(int order) {
    for (EffectRenderer* renderer : GetRenderers()) renderer->SortingOrder = order;
}

engine::Transform* ParticleObject::GetTransform() const {
    engine::GameObject* root = root_.Get();
    return root ? root->transform() : nullptr;
}

void ParticleObject::SetTransform(engine::Transform* root) { root_ = root ? root->gameObject() : nullptr; }

// Built anew from the weak references on each call; the raw pointers are for use at once, not for
// keeping.
std::vector<EffectRenderer*> ParticleObject::GetRenderers() const {
    std::vector<EffectRenderer*> renderers;
    renderers.reserve(renderers_.size());
    for (const auto& renderer : renderers_)
        if (EffectRenderer* r = renderer.Get()) renderers.push_back(r);
    return renderers;
}

}  // namespace game
