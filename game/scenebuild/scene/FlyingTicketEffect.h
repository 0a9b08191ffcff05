// FlyingTicketEffect: a build paid for and counted, on the scene-build window's flight layer. Build
// tickets fly one by one from the ticket counter to the tapped task button while the counter runs
// down; once the last has landed the button shrinks away and the completion runs. A single star then
// flies from the task to the progress bar. It owns no game state: the window says where to fly, what
// the task costs and how many tickets are held, and hears the counter values and each flight's end
// through callbacks. Every point is a local position in this node's rectangle.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class FlyingTicketEffect : public engine::Behaviour {
public:
    using CountCallback = std::function<void(int count, bool shake)>;

    static constexpr int MaxTickets = 5;
    static constexpr float LaunchSeconds = 0.1f;   // between two tickets
    static constexpr float FlySeconds = 0.5f;      // one ticket's or the star's flight
    static constexpr float ShrinkSeconds = 0.5f;   // the target's shrink, then the completion
    static constexpr float ArriveSeconds = 1.0f;   // an arrival burst's life
    static constexpr float EffectScale = 70;
    static constexpr int EffectOrderAbove = 3;     // effects draw this far above the window canvas

    // Set from the template: one flying ticket, and the effect riding on it (also the star).
    engine::WeakRef<engine::GameObject> mPrefab;
    engine::WeakRef<engine::GameObject> mPrefab_Effect;

    int SortingLayerId = 0;
    int SortingOrder = 0;
    CountCallback CountChanged;

    engine::Vector3 From, To;
    int FlyCount = 0;      // ticket objects of the flight: the cost clamped to 0..5
    int Arrived = 0;
    int CountAfter = 0;    // held minus cost
    float ShownCount = 0;  // the counter during the flight
    float CountStep = 0;   // cost / FlyCount - 0.01 for a positive cost
    engine::WeakRef<engine::GameObject> Target;
    std::function<void()> OnDone;

    void Setup(int sortingLayerId, int sortingOrder, CountCallback countChanged);
    void FlyTickets(engine::Vector3 from, engine::Vector3 to, int held, int cost, engine::GameObject* target,
                    std::function<void()> onDone);
    void FlyStar(engine::Vector3 from, engine::Vector3 to, std::function<void()> onDone);
    // Puts the object's tree on the UI layer and its effect renderers on the given sorting.
    static void SetEffectSorting(engine::GameObject* object, int sortingLayerId, int sortingOrder);

private:
    engine::Coroutine FlyTicketsTask();
    engine::Coroutine ShrinkTargetTask();
    void OnTicketArrived();
    // An instance of the template under the parent at the point.
    engine::GameObject* Spawn(const engine::GameObject* original, engine::Vector3 at, engine::Transform* parent);
    // The same, shown as an effect: in front of the window, at the effects' scale.
    engine::GameObject* SpawnEffect(const engine::GameObject* original, engine::Vector3 at, engine::Transform* parent);
    void PlayArrive(engine::Vector3 at);
};

}  // namespace game
