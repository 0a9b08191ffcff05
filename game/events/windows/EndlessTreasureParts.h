// What the endless treasure's two windows share: the award cells' count text, the banner that
// hides while a window shows, the countdown written once a second, and small widget setters.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"

namespace game::endless {

// "x{count}", or the count alone for the timed kinds.
std::string CountText(const PropConfig& award);

void SetScale(engine::Transform* transform, float scale);
void SetAlpha(engine::Graphic* graphic, float alpha);
void SetShown(engine::Component* component, bool shown);

// The banner hides while a window shows and comes back on close when the game shows banners.
void HideBanner();
void RestoreBanner();

// Writes the week's remaining time into the label on Start and then once a second on Tick.
class Countdown {
public:
    void Start(engine::RichText* label);
    void Tick(engine::RichText* label);

private:
    double last_ = -10;
};

}  // namespace game::endless
