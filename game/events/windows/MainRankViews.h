// Registers the rank tab's page and row classes under the names their templates give, with the
// sprites the templates set. Call after RegisterHomeViews: the real page replaces its stand-in.
#pragma once

namespace game {

void RegisterMainRankViews();

}  // namespace game
