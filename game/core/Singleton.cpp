#include "game/core/Singleton.h"

#include <vector>

namespace game {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void detail::RememberSingletonReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void DestroySingletons() {
    // A singleton's destructor may ask for another singleton; the ones made then are reset too.
    while (!Resets().empty()) {
        std::vector<std::function<void()>> resets = std::move(Resets());
        Resets().clear();
        for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
    }
}

}  // namespace game
