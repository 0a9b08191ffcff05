// ArtBuilder: the shipped pictures that are made, not drawn by hand, written into the source
// tree's assets/art/ (committed, so the game itself needs neither FreeType nor the emoji font):
//
//   content/configs/Entity.json  ->  sprites/<entity id>.png  the entity's icon, IconSize square
//    (each entity's Emoji)           sprites/ITEM_ATLAS.png   every traced picture in one texture
//                                    models/items.json        icons, atlas places and outlines
//                                                             (game/level/ItemArt.h)
//   content/art/skin.json        ->  sprites/<name>.png       panels, buttons, bars, badges, tabs,
//                                                             the tray and the floor, nine-sliced
//                                    sprites/<name>.png       icons from emoji
//   content/art/pictures.json    ->  sprites/<name>.png       more pieces and icons, and the
//    (optional)                                               composed pictures (PictureComposer)
//                                    sprites/skin.json        sizes and nine-slice borders of all
//
// The pictures come from the colour emoji font (EmojiFont). An entity or icon whose emoji the font
// lacks, whose picture is empty or whose mask has no pixel is refused, named, as is a name made
// twice. Nothing is written unless everything was made (a missing font or a bad table writes
// nothing); an unchanged source rewrites nothing.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/contenttool/EmojiFont.h"
#include "app/contenttool/OutlineTracer.h"
#include "app/contenttool/OutputFiles.h"
#include "engine/render/Image2D.h"

namespace contenttool {

class ArtBuilder {
public:
    static constexpr int IconSize = 128;
    static constexpr int IconMargin = 4;
    static constexpr int AtlasCell = 64;
    static constexpr int AtlasPadding = 2;
    static constexpr int AtlasColumns = 10;
    static constexpr int SwatchSize = 8;
    static constexpr const char* AtlasName = "ITEM_ATLAS";
    static constexpr uint8_t MaskThreshold = 128;
    // An atlas cell is drawn at about 40 pixels on the screen: two pixels of the cell are little
    // more than one there.
    static constexpr double OutlineTolerance = 2.0;

    ArtBuilder(std::filesystem::path contentDir, std::filesystem::path outDir,
               std::filesystem::path fontPath = EmojiFont::DefaultPath);

    BuildResult Build();

    // The part of the picture inside the bounding box of its non-clear pixels; empty when every
    // pixel is clear.
    static engine::Image2D Crop(const engine::Image2D& image);
    // The picture scaled (area-averaged) to fit `width` x `height`, keeping its proportions.
    static engine::Image2D Fit(const engine::Image2D& image, int width, int height);
    // The mask of the pixels at least MaskThreshold opaque.
    static AlphaMask MaskOf(const engine::Image2D& image);

private:
    bool ReadJson(const std::filesystem::path& file, std::string& text);
    // Takes a picture name once; a second maker of it is an error.
    bool Claim(const std::filesystem::path& file, const std::string& name);
    void AddSkinPieces(const std::filesystem::path& file, const nlohmann::json& source, nlohmann::ordered_json& slices);

    std::filesystem::path contentDir_;
    std::filesystem::path outDir_;
    std::filesystem::path fontPath_;
    BuildResult result_;
    std::set<std::string> named_;
    std::map<std::string, std::string> outputs_;
};

}  // namespace contenttool
