// RandomSpawner: while enabled, shows a copy of a randomly picked template at a random point of its
// box every mInterval seconds, reusing a copy of the same template whose node has gone inactive
// (with TwinkleImage on the templates this gives a field of twinkling sparkles).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// One copy made by the spawner: the position of its template in mPrefabList, and its node.
struct SpawnedItem {
    int Index = 0;
    engine::WeakRef<engine::GameObject> Node;
};

class RandomSpawner : public engine::Cloneable<RandomSpawner> {
public:
    std::vector<engine::WeakRef<engine::GameObject>> mPrefabList;
    float mX_Min = -120;
    float mX_Max = 120;
    float mY_Min = -120;
    float mY_Max = 100;
    float mInterval = 0.1f;  // seconds

    RandomSpawner() = default;
    // A copy takes the settings, not the copies the original has made.
    RandomSpawner(const RandomSpawner& other);

    const std::vector<SpawnedItem>& Spawned() const { return spawned_; }

    void OnEnable() override;
    void OnDisable() override { StopAllCoroutines(); }

private:
    engine::Coroutine SpawnLoop();
    void SpawnOne();

    std::vector<SpawnedItem> spawned_;
};

}  // namespace game
