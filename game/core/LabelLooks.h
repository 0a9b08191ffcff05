// The fonts and text materials that labels name in templates, views and texts ("font_en SDF",
// "font_en SDF - brown - outline", ...), registered under those names.
#pragma once

namespace game {

class ResRef;

// Registers the label fonts and text materials; the gold of player names goes to `registry`.
void RegisterLabelLooks(ResRef& registry);

}  // namespace game
