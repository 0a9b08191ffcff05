// PortraitNode: the player's portrait with its border, as rank, team and chat rows, the top bar,
// the portrait picker and the settings page show it.
#pragma once

#include "game/ui/widgets/PortraitNodeViewRefs.h"

namespace game {

class PortraitNode : public PortraitNodeViewRefs {
public:
    // Whether the root image takes touches and whether the mask clips the portrait. List rows pass
    // (false, false); the portrait picker and the settings page (true, false).
    void SetRaycastAndMask(bool raycast, bool masked);
    // Whether masks above the node clip the portrait and its borders.
    void SetMaskable(bool on);
    // The default portrait of that index (the portrait pool clamps it).
    void SetPortrait(int id);
    void SetGoldBorder(bool gold);
    void SetSelected(bool show);
    void SetEditorMark(bool show);
};

}  // namespace game
