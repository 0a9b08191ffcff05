// RunBlockedSequence: starts a frame task that holds the interface's input blocked until the
// sequence has completed or was killed.
#pragma once

#include "engine/tween/Sequence.h"

namespace game {

void RunBlockedSequence(engine::SequencePtr sequence);

}  // namespace game
