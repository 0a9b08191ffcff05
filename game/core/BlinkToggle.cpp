/*
 * Starts a blinking coroutine on enable and stops it on disable, so enabling again does not leave
 * two loops flipping the object.
 */
#include "game/core/BlinkToggle.h"

namespace game {

void BlinkToggle::OnEnable() { StartCoroutine(Blink()); }

void BlinkToggle::OnDisable() { StopAllCoroutines(); }

engine::Coroutine BlinkToggle::Blink() {
    while (true) {
        if (engine::GameObject* go = mObj.Get()) go->SetActive(!go->ActiveSelf());
        co_await engine::WaitForSeconds(BlinkSeconds);
    }
}

}  // namespace game
