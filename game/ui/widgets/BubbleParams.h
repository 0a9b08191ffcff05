// The arguments of the three bubble windows: the tooltip (ShowBubble), the action bubble
// (ShowFuncBubble) and the home tab's entry bubble (ShowEntryBubble). Each travels as the window's
// one argument, a payload (engine::Value::Payload); a window opened without one shows an all-zero
// record: no target, so the bubble stands at the window's centre and never moves.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PropType.h"
#include "game/ui/widgets/BubbleFuncParam.h"

namespace game {

// The side of the target on which the tooltip sits.
enum class BubbleDir : int { Up = 0, Down = 1, Left = 2, Right = 3 };

struct ShowBubbleParam {
    // true: award tiles; false: a text.
    bool ShowAwardOrText = false;
    engine::WeakRef<engine::RectTransform> PosRect;
    BubbleDir Dir = BubbleDir::Up;
    std::vector<PropConfig> Awards;
    // A text key; when empty Content is shown as it stands.
    std::string Key;
    std::string Content;
    // The keyed text's format arguments.
    std::optional<engine::ValueList> Param;
    // 0 or less: 300.
    float TextWidth = 0;
    // Distance from the target, applied by direction.
    engine::Vector2 Offset;
};

struct ShowFuncBubbleParam {
    engine::WeakRef<engine::RectTransform> PosRect;
    std::vector<BubbleFuncParam> Funcs;
    // Below the target instead of above.
    bool Reverse = false;
    engine::Vector2 Offset;
};

struct ShowEntryBubbleParam {
    engine::WeakRef<engine::RectTransform> PosRect;
    // Mirrored to the left of the target.
    bool Reverse = false;
    std::string Key;
    std::optional<engine::ValueList> Param;
    engine::Vector2 Offset;
};

// The record a window was opened with, or the all-zero one.
template <class T>
T ReadBubbleParam(const engine::Value& value) {
    const engine::Args args{value};
    const T* param = args.GetPayload<T>(0);
    return param ? *param : T{};
}

}  // namespace game
