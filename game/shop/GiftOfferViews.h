// The level gift, the pick-one gift and the festival deal and gift windows: their views replace the
// stand-ins under the stand-ins' view names, and their sellers' grant steps are registered with the
// purchase-grant records. The boot calls it before the start-up grant runs.
#pragma once

namespace game {

void RegisterGiftOfferViews();

}  // namespace game
