// The cup race, the sky race and the space mission never run at the same time: each start first
// asks whether another of the three is still running (its state key above 0, a missing key reads
// 0, and its end time not yet reached). A race past its end no longer holds the others back while
// it waits to be settled, so the next one starts on its day; a race never starts over its own
// unsettled one (each start checks its own state as well).
#pragma once

namespace game {

// True while the cup race, the sky race or the space mission is active and before its end time.
bool IsExclusiveEventActive();

}  // namespace game
