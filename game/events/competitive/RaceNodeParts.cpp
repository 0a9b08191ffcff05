/*
 * Reads sprite lists from template JSON, applies sprites to images, opens the award bubble and
 * drives the back-and-forth move of IdleFloat. The free functions keep no state. IdleFloat holds a
 * weak target and the current tween, and each finished move starts the next through its completion
 * callback until the target is cleared or gone.
 */
#include "game/events/competitive/RaceNodeParts.h"

#include <cmath>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Value.h"
#include "engine/tween/UiTweens.h"
#include "game/core/ShowNode.h"
#include "game/core/UIId.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace RaceNodeParts {

std::optional<std::vector<std::string>> ReadSpriteList(const nlohmann::json& props, const char* key) {
    auto list = props.find(key);
    if (list == props.end() || !list->is_array()) return std::nullopt;
    std::vector<std::string> sprites;
    // Entries that are not strings are dropped and later ones move up, so an index matches the
    // template's position only when the list holds nothing but strings.
    for (const auto& item : *list)
        if (item.is_string()) sprites.push_back(item.get<std::string>());
    return sprites;
}

std::string SpriteAt(const std::vector<std::string>& sprites, int index) {
    if (index < 0 || index >= static_cast<int>(sprites.size())) return {};
    return sprites[static_cast<std::size_t>(index)];
}

void ShowSprite(engine::Image* image, const std::string& sprite) {
    if (!image) return;
    image->SetSprite(sprite);
    ShowNode(image, !sprite.empty());
}

bool OpenAwardsBubble(const std::optional<std::vector<PropConfig>>& awards, engine::RectTransform* anchor, BubbleDir dir,
                      engine::Vector2 offset) {
    if (!awards) return false;
    ShowBubbleParam param;
    param.ShowAwardOrText = true;
    param.PosRect = anchor;
    param.Dir = dir;
    param.Awards = *awards;
    param.Offset = offset;
    UIMgr::GetInstance().Open(UIId::ShowBubble, {engine::Value::Payload(std::make_shared<const ShowBubbleParam>(param))});
    return true;
}

}  // namespace RaceNodeParts

void IdleFloat::Start(engine::RectTransform* target) {
    Stop();
    target_ = target;
    Next();
}

void IdleFloat::Stop() {
    target_.Reset();
    // move_ is emptied before the kill, so code that runs during it sees no current move.
    engine::TweenPtr move = std::move(move_);
    if (move && move->IsActive()) move->Kill(true);
}

void IdleFloat::Next() {
    engine::RectTransform* target = target_.Get();
    move_.reset();
    if (!target) return;
    const engine::Vector2 at = target->AnchoredPosition();
    const float now = vertical_ ? at.y : at.x;
    const float r = engine::Tweens::RandomRange(range_.MinAmplitude, range_.MaxAmplitude);
    // The side is judged around 0, not around the starting point: from 12 with r = 8 the goal is
    // -8, a distance of 20, which takes 4 seconds at speed 5. A position of exactly 0 goes to the
    // negative side.
    const float to = now >= 0 ? -r : r;
    const float speed = engine::Tweens::RandomRange(range_.MinSpeed, range_.MaxSpeed);
    // A speed of 0 gives a zero-length move instead of a division by zero.
    const float seconds = speed > 0 ? std::abs(to - now) / speed : 0.0f;
    move_ = vertical_ ? engine::TweenPtr(engine::Tweens::AnchorPosY(target, to, seconds))
                      : engine::TweenPtr(engine::Tweens::AnchorPosX(target, to, seconds));
    // Stop clears the target before it completes the move, so a stopped drift does not go on.
    move_->OnComplete([this] {
        if (target_.Get()) Next();
    });
}

}  // namespace game
