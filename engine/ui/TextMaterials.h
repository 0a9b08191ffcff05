// TextMaterials: the named materials labels draw with, as rich text names them
// (<material="font_en SDF - green - outline">) and as a label's own material gives them.
//
// Two shaders are read:
// - "ui-outline": "_FaceColor" (multiplies the text colour; white when unset), "_OutlineColor" and
//   "_OutlineWidth" (pixels of the reference screen), "_ShadowColor" and "_ShadowOffset" (x, y in
//   pixels; no shadow when unset). With "_Border" (x from, x to, of the label's rect) and "_Range"
//   (the share of that width the text fills) the face runs from "_FaceColor" at the left to
//   "_FaceColor2" at the text's end, and on by "_ExtraRange" beyond it.
// - "ui-glow": the face as above, over a soft halo of "_GlowColor" reaching "_GlowWidth" pixels.
//
// A name that is not registered is told once (a warning naming it) and the text draws plain.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Material;

namespace TextMaterials {

void Register(std::string name, std::shared_ptr<Material> material);
// Null for an empty name, or an unknown one (told once per name).
const Material* Find(std::string_view name);
void Clear();

}  // namespace TextMaterials
}  // namespace engine
