// The views of the offer windows built on the shop's stand-ins: booster packs, video coins, the
// lucky wheel, the coin burst and the crown level. Each registers under its stand-in's view name.
#pragma once

namespace game {

void RegisterOfferWindowViews();

}  // namespace game
