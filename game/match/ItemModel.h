// ItemModel: an item's cookie-cutter token, cut from what the content tool traced of its picture
// (ItemArt): the outline extruded into a thick token whose front and back faces carry the picture
// from the item atlas (cut along its alpha by the material) and whose side band is the colour of
// the picture's edge. The token fills the catalogue's box exactly: its faces lie on the box's two
// longest axes, its thickness along the shortest; where several are as short, the faces look
// up (y, then z), so a token standing upright on the board shows its picture to the camera above.
// (The tray's pose turns an item's z to the camera: an entity whose token faces up tilts its
// faces there through its tray adjustment, as the flat ones do.)
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "game/level/ItemArt.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace game {

class ItemModel {
public:
    static constexpr float AlphaCutoff = 0.5f;

    // The axis (0 x, 1 y, 2 z) a token of that box is thick along: the shortest, y then z first.
    static int ThicknessAxis(engine::Vector3 size);

    // How the picture takes the face: stretched to fill it, or at its own aspect, its long axis
    // turned along the face's longer side where both are clearly long (a diagonal rocket or
    // crayon lies along its thin box) and centred.
    enum class Fit { Fill, Picture };

    // Null when the entry has no model, the atlas size is unknown or the outline does not cut
    // into triangles.
    static std::shared_ptr<engine::Mesh> Build(const ItemArtEntry& entry, const ItemArtTable& table, engine::Vector3 size,
                                               Fit fit = Fit::Fill);
    // The one material every token draws with (the atlas, alpha cut), shared so that tokens of a
    // model go in one draw.
    static const std::shared_ptr<engine::Material>& SharedMaterial(const ItemArtTable& table);
};

}  // namespace game
