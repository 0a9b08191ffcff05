// What the race standings' widgets share (the racing and space mission lanes, the sky race rows
// and podium cells): place images from a template's sprite list, the award bubble of a place, and
// the idle float that keeps a rocket or a plane drifting while its window is open.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PropType.h"
#include "game/ui/widgets/BubbleParams.h"

namespace game {

namespace RaceNodeParts {

// The strings of the template property `key` when it is a list; nothing otherwise.
std::optional<std::vector<std::string>> ReadSpriteList(const nlohmann::json& props, const char* key);
// Entry `index` of the list; empty outside it.
std::string SpriteAt(const std::vector<std::string>& sprites, int index);
// Sets the sprite and shows the image only with one (an empty sprite would draw a white square).
void ShowSprite(engine::Image* image, const std::string& sprite);
// Opens the award bubble at `anchor`; false, and nothing opens, without awards.
bool OpenAwardsBubble(const std::optional<std::vector<PropConfig>>& awards, engine::RectTransform* anchor, BubbleDir dir,
                      engine::Vector2 offset);

}  // namespace RaceNodeParts

// The idle drift of a marker: the anchored x (or y) moves to a random point `MinAmplitude` to
// `MaxAmplitude` away on the other side of its rest place, at a random speed in `MinSpeed` to
// `MaxSpeed` units per second, and again from there, until Stop.
class IdleFloat {
public:
    struct Range {
        float MinAmplitude = 0;
        float MaxAmplitude = 0;
        float MinSpeed = 0;
        float MaxSpeed = 0;
    };

    IdleFloat(Range range, bool vertical) : range_(range), vertical_(vertical) {}

    // Starts drifting `target` (nothing for null); a running drift is stopped first, so one move runs.
    void Start(engine::RectTransform* target);
    // Ends the running move at its end position; no further move starts until Start.
    void Stop();

    engine::RectTransform* Target() const { return target_.Get(); }
    const engine::TweenPtr& Move() const { return move_; }

private:
    void Next();

    Range range_;
    bool vertical_;
    engine::WeakRef<engine::RectTransform> target_;
    engine::TweenPtr move_;
};

}  // namespace game
