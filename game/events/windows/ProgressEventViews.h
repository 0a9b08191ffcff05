// Registers the progress events' window views and widgets under the names their templates use,
// replacing the stand-ins: the collect activity's track, info and claim windows with the track's
// widgets, the season window with its track, the buy-pass window and the season notices, and the
// daily challenge page with its cells, lines and milestone boxes.
#pragma once

namespace game {

void RegisterProgressEventViews();

}  // namespace game
