// BubbleFuncParam: one action of the function bubble, the small menu that opens next to a target.
#pragma once

#include <functional>
#include <string>

namespace game {

struct BubbleFuncParam {
    // 1 red, 2 green, 3 blue; any other value keeps the button's look.
    int Style = 0;
    // Localization key of the label.
    std::string Key;
    std::function<void()> Act;
};

}  // namespace game
