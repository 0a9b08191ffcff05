// ItemArt: what the content tool made of each entity's picture, read from "models/items.json":
// the name of the entity's icon sprite, and for an entity whose picture could be traced, where the
// picture lies in the item atlas (one texture for every item), the atlas pixel of the colour of
// its edge and its outline. An item's model is cut from these (see ItemModel); an entity without
// an outline keeps its catalogue shape. Pixel coordinates count from the atlas's top-left corner,
// y down; the outline is relative to the picture's rectangle, clockwise on screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace game {

struct ItemArtEntry {
    std::string id;
    std::string Icon;          // sprite name
    std::vector<int> Rect;     // x, y, width, height in the atlas; empty without a model
    std::vector<int> Edge;     // x, y of the edge colour's swatch
    std::vector<int> Outline;  // x0, y0, x1, y1, ...
    bool HasModel() const { return Rect.size() == 4 && Edge.size() == 2 && Outline.size() >= 6 && Outline.size() % 2 == 0; }
};
TRAYFALL_JSON_RECORD(ItemArtEntry, id, Icon, Rect, Edge, Outline)

struct ItemArtTable {
    std::string Atlas;              // sprite name of the item atlas
    std::vector<int> AtlasSize;     // width, height
    std::vector<ItemArtEntry> Items;
};
TRAYFALL_JSON_RECORD(ItemArtTable, Atlas, AtlasSize, Items)

class ItemArt {
public:
    static constexpr const char* Address = "models/items";

    // The shipped table, read on first use through the asset manager; empty when it is missing or
    // does not read (logged).
    static const ItemArtTable& Table();
    // The entry of an entity id; null for none.
    static const ItemArtEntry* Find(std::string_view id);
    // Forgets the table read, so the next use reads it again (tests that change the assets).
    static void Reset();
};

}  // namespace game
