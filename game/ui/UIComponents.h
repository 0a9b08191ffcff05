// The window system's scene components that templates name ("UIRoot"), made known to the UI
// toolkit's component registry. UIRoot::Create calls it; a template check calls it first.
#pragma once

namespace game {

void RegisterUiComponents();

}  // namespace game
