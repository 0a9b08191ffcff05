/*
 * While enabled, a coroutine shows one template copy per interval. SpawnOne looks for a hidden
 * copy of the picked template first and instantiates only when there is none, so spawned_ grows
 * only as far as the overlap of visible copies demands.
 */
#include "game/core/RandomSpawner.h"

#include "engine/core/Transform.h"
#include "game/core/GameRandom.h"

namespace game {

RandomSpawner::RandomSpawner(const RandomSpawner& other)
    : engine::Cloneable<RandomSpawner>(other),
      mPrefabList(other.mPrefabList),
      mX_Min(other.mX_Min),
      mX_Max(other.mX_Max),
      mY_Min(other.mY_Min),
      mY_Max(other.mY_Max),
      mInterval(other.mInterval) {}

void RandomSpawner::OnEnable() { StartCoroutine(SpawnLoop()); }

engine::Coroutine RandomSpawner::SpawnLoop() {
    // Without templates SpawnOne would index an empty list. The loop ends for good here, so
    // templates added later wait for the next OnEnable.
    if (mPrefabList.empty()) co_return;
    while (true) {
        SpawnOne();
        co_await engine::WaitForSeconds(mInterval);
    }
}

void RandomSpawner::SpawnOne() {
    const int index = GameRandom::Range(0, static_cast<int>(mPrefabList.size()));
    const float x = GameRandom::Range(mX_Min, mX_Max);
    const float y = GameRandom::Range(mY_Min, mY_Max);
    for (const SpawnedItem& item : spawned_) {
        engine::GameObject* node = item.Node.Get();
        if (item.Index != index || !node || node->ActiveSelf()) continue;
        // Placed before it is activated, so it does not show at its old point.
        node->transform()->SetLocalPosition({x, y, 0});
        node->SetActive(true);
        return;
    }
    engine::GameObject* prefab = mPrefabList[static_cast<std::size_t>(index)].Get();
    if (!prefab) return;
    engine::GameObject* node = engine::GameObject::Instantiate(*prefab, transform());
    if (!node) return;
    node->transform()->SetLocalPosition({x, y, 0});
    node->SetActive(true);
    spawned_.push_back({index, node});
}

}  // namespace game
