// The opening of the events' rules popups: the title pops to 1.2 and settles, then each part
// scales in from 0 (0.5 s, out-back) at its own time; the task ends with the last part.
#pragma once

#include <span>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace game {

using IntroPart = std::pair<engine::Component*, float>;

// Frame task; null title or parts are skipped.
engine::Coroutine PlayIntroScaleIn(engine::Component* title, std::span<const IntroPart> parts);

}  // namespace game
