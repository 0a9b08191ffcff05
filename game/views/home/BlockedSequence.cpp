/*
 * Blocks the root's input for the length of one sequence, from a coroutine that owns a reference
 * to it.
 */
#include "game/views/home/BlockedSequence.h"

#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/TypeObjectPool.h"
#include "game/ui/UIRoot.h"

namespace game {

namespace {

engine::Coroutine BlockedRoutine(engine::SequencePtr sequence) {
    engine::WeakRef<UIRoot> root = UIRoot::GetInstance();
    if (UIRoot* blocker = root.Get()) blocker->BlockInput();
    co_await sequence->AwaitCompletion();
    // Asked for again through the weak reference, since the root may be gone after the wait.
    if (UIRoot* blocker = root.Get()) blocker->UnblockInput();
}

}  // namespace

void RunBlockedSequence(engine::SequencePtr sequence) {
    if (sequence) Pool<CoroutineRunner>::Get()->Run(BlockedRoutine(std::move(sequence)), false);
}

}  // namespace game
