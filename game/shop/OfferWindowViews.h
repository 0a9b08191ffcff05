// The views of the offer windows built on the shop's stand-ins: booster packs, video coins, the
// lucky wheel, the coin burst, the crown level, buying lives and the weekend gift. Each registers
// under its stand-in's view name.
#pragma once

#include "engine/core/Component.h"
#include "game/services/AdRewardReason.h"

namespace game {

void RegisterOfferWindowViews();

// A tap on the button gives click feedback and asks for a rewarded video for the reason.
void BindVideoButton(engine::Component* button, AdRewardReason reason);
// The analytics event "ad_show_button" with the reason as its "view_reason".
void TrackVideoButtonShown(AdRewardReason reason);

}  // namespace game
