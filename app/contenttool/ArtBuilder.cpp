/*
 * Turns emoji and JSON descriptions into PNG pictures, a shared atlas with outlines, and a table
 * of sizes and nine-slice borders. Build first reads its sources, then handles the entities
 * (render, crop, fit, trace, pack), and after that the skin pieces, icons and composed pictures.
 * Results gather in outputs_ under their relative paths and problems in result_, so one run can
 * report many errors. Files are written at the very end, and only when no error was recorded. The
 * pixel helpers count rows from the top.
 */
#include "app/contenttool/ArtBuilder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "app/contenttool/PictureComposer.h"
#include "app/contenttool/SkinPainter.h"
#include "engine/json/JsonRecord.h"
#include "game/level/ItemArt.h"
#include "game/level/LevelRecords.h"

namespace contenttool {

namespace fs = std::filesystem;
using engine::Color;
using engine::Image2D;

namespace {

// Top-down pixel access (Image2D's own coordinates count from the bottom).
uint8_t* Px(Image2D& image, int x, int y) {
    // Rows are stored one after another with Channels bytes to a pixel. There is no range check,
    // so callers must keep x and y inside the picture. The cast makes the product use size_t.
    return &image.Pixels()[(static_cast<std::size_t>(y) * image.Width() + x) * Image2D::Channels];
}
const uint8_t* Px(const Image2D& image, int x, int y) {
    return &image.Pixels()[(static_cast<std::size_t>(y) * image.Width() + x) * Image2D::Channels];
}

std::string Png(const Image2D& image) {
    const std::vector<uint8_t> bytes = image.EncodePng();
    return std::string(bytes.begin(), bytes.end());
}

// Clear pixels take the colour of an opaque neighbour (alpha stays 0), a few pixels out, so that
// filtering at the picture's edge does not blend in black.
void BleedColour(Image2D& image, int passes = 4) {
    const int w = image.Width(), h = image.Height();
    for (int pass = 0; pass < passes; ++pass) {
        // Reads come from `image` and writes go to `next`, so one pass spreads colour by exactly
        // one pixel. Writing in place would drag colour along the scan direction.
        Image2D next = image;
        std::vector<uint8_t> filled(static_cast<std::size_t>(w) * h, 0);
        // A pixel counts as filled when it is visible or when it has colour from an earlier pass;
        // that is how the next pass goes on from the new rim.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) filled[static_cast<std::size_t>(y) * w + x] = Px(image, x, y)[3] > 0 ||
                                                                                      (Px(image, x, y)[0] | Px(image, x, y)[1] | Px(image, x, y)[2]) != 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (filled[static_cast<std::size_t>(y) * w + x]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || !filled[static_cast<std::size_t>(ny) * w + nx]) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += Px(image, nx, ny)[c];
                    ++n;
                }
                if (!n) continue;
                uint8_t* out = Px(next, x, y);
                // Adding n / 2 rounds to the nearest: neighbours 100 and 103 give (203 + 1) / 2 =
                // 102. The minimum of 1 keeps colour bled from a black neighbour from looking
                // unfilled to the next pass.
                for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(std::max(1, (sum[c] + n / 2) / n));
            }
        image = std::move(next);
    }
}

// Copies all four channels without blending, so clear source pixels also overwrite the target.
// Parts that fall outside the target are dropped.
void Blit(Image2D& target, const Image2D& source, int left, int top) {
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x) {
            const int tx = left + x, ty = top + y;
            if (tx < 0 || ty < 0 || tx >= target.Width() || ty >= target.Height()) continue;
            std::copy_n(Px(source, x, y), 4, Px(target, tx, ty));
        }
}

// `image` centred in a clear square of `size` with `margin` on every side.
Image2D Framed(const Image2D& image, int size, int margin) {
    // With size 128 and margin 4 the room is 120 x 120: a 60 x 30 picture is enlarged to 120 x 60
    // and placed at left 4, top 34.
    const Image2D fitted = ArtBuilder::Fit(image, size - 2 * margin, size - 2 * margin);
    Image2D framed(size, size);
    Blit(framed, fitted, (size - fitted.Width()) / 2, (size - fitted.Height()) / 2);
    // Must come after the blit: the margin pixels next to the picture are what needs the colour.
    BleedColour(framed);
    return framed;
}

// The average colour along the inside of the shape's border, a little darker: the side of a
// cookie-cutter token.
Color EdgeColour(const Image2D& image, const AlphaMask& shape) {
    double sum[3] = {0, 0, 0}, weight = 0;
    for (int y = 0; y < shape.Height; ++y)
        for (int x = 0; x < shape.Width; ++x) {
            if (!shape.At(x, y)) continue;
            // A pixel whose four direct neighbours all belong to the shape is inside it and is
            // skipped; what remains is the border.
            if (shape.At(x + 1, y) && shape.At(x - 1, y) && shape.At(x, y + 1) && shape.At(x, y - 1)) continue;
            const uint8_t* p = Px(image, x, y);
            const double a = p[3] / 255.0;
            // Weighted by alpha, so faint edge pixels hardly change the average.
            for (int c = 0; c < 3; ++c) sum[c] += p[c] / 255.0 * a;
            weight += a;
        }
    // Avoids a division by zero when the shape has no border pixel or all of them are clear.
    if (weight <= 0) return Color::Gray();
    constexpr double darker = 0.8;
    return {static_cast<float>(sum[0] / weight * darker), static_cast<float>(sum[1] / weight * darker),
            static_cast<float>(sum[2] / weight * darker), 1};
}

std::optional<Color> ParseColour(const nlohmann::json& value) {
    // A missing key reaches this as a JSON null and is refused like any other value that is not
    // text.
    if (!value.is_string()) return std::nullopt;
    const std::optional<int> rgb = game::ParseEntityColor(value.get<std::string>());
    if (!rgb) return std::nullopt;
    // Red is in the high byte: 0xFF8000 becomes red 1, green 128 / 255 and blue 0.
    return Color{((*rgb >> 16) & 0xFF) / 255.0f, ((*rgb >> 8) & 0xFF) / 255.0f, (*rgb & 0xFF) / 255.0f, 1};
}

}  // namespace

ArtBuilder::ArtBuilder(fs::path contentDir, fs::path outDir, fs::path fontPath)
    : contentDir_(std::move(contentDir)), outDir_(std::move(outDir)), fontPath_(std::move(fontPath)) {}

Image2D ArtBuilder::Crop(const Image2D& image) {
    // The box starts inside out, so the first pixel found sets all four sides. If right is still
    // -1 after the scan, no pixel was visible.
    int left = image.Width(), top = image.Height(), right = -1, bottom = -1;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (Px(image, x, y)[3] > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    Image2D out(right - left + 1, bottom - top + 1);
    for (int y = top; y <= bottom; ++y) std::copy_n(Px(image, left, y), 4 * out.Width(), Px(out, 0, y - top));
    return out;
}

Image2D ArtBuilder::Fit(const Image2D& image, int width, int height) {
    if (image.Empty() || width < 1 || height < 1) return {};
    // The smaller ratio wins, so both sides fit: 200 x 100 into 60 x 60 scales by 0.3 to 60 x 30.
    // Smaller pictures are enlarged. The clamp keeps a very thin picture at least one pixel wide
    // and high.
    const double scale = std::min(static_cast<double>(width) / image.Width(), static_cast<double>(height) / image.Height());
    const int w = std::clamp(static_cast<int>(std::lround(image.Width() * scale)), 1, width);
    const int h = std::clamp(static_cast<int>(std::lround(image.Height() * scale)), 1, height);
    // Taken from the rounded size, not from `scale`, so the output pixels together cover the
    // source exactly, edge to edge.
    const double sx = static_cast<double>(image.Width()) / w, sy = static_cast<double>(image.Height()) / h;
    Image2D out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Premultiplied area average over the source pixels this one covers.
            double sum[4] = {0, 0, 0, 0}, area = 0;
            const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
            // With 2.5 source pixels to one output pixel, output column 1 covers 2.5 to 5.0:
            // source column 2 with weight 0.5, and columns 3 and 4 in full.
            for (int iy = static_cast<int>(y0); iy < std::min(image.Height(), static_cast<int>(std::ceil(y1))); ++iy) {
                const double wy = std::min<double>(iy + 1, y1) - std::max<double>(iy, y0);
                for (int ix = static_cast<int>(x0); ix < std::min(image.Width(), static_cast<int>(std::ceil(x1))); ++ix) {
                    const double wgt = wy * (std::min<double>(ix + 1, x1) - std::max<double>(ix, x0));
                    if (wgt <= 0) continue;
                    const uint8_t* p = Px(image, ix, iy);
                    const double a = p[3] / 255.0;
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * a * wgt;
                    sum[3] += a * wgt;
                    area += wgt;
                }
            }
            uint8_t* o = Px(out, x, y);
            // Alpha is averaged over the whole area, but colour only over its visible share. An
            // area half opaque red and half clear gives pure red with alpha 128, not a darkened
            // red.
            const double alpha = area > 0 ? sum[3] / area : 0;
            for (int c = 0; c < 3; ++c)
                o[c] = static_cast<uint8_t>(sum[3] > 0 ? std::clamp(std::lround(sum[c] / sum[3]), 0L, 255L) : 0);
            o[3] = static_cast<uint8_t>(std::clamp(std::lround(alpha * 255), 0L, 255L));
        }
    return out;
}

AlphaMask ArtBuilder::MaskOf(const Image2D& image) {
    AlphaMask mask(image.Width(), image.Height());
    // The threshold itself counts as inside: alpha 128 is set, 127 is not.
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) mask.Set(x, y, Px(image, x, y)[3] >= MaskThreshold);
    return mask;
}

bool ArtBuilder::Claim(const fs::path& file, const std::string& name) {
    // Callers claim a name before storing its picture, so a second maker cannot silently replace
    // the first one's entry in outputs_.
    if (named_.insert(name).second) return true;
    result_.Errors.push_back(file.string() + ": " + name + " is made twice");
    return false;
}

void ArtBuilder::AddSkinPieces(const fs::path& file, const nlohmann::json& source, nlohmann::ordered_json& slices) {
    for (const nlohmann::json& item : source.value("pieces", nlohmann::json::array())) {
        SkinPiece piece;
        piece.Name = item.value("name", "");
        const std::optional<SkinKind> kind = SkinKindFromName(item.value("kind", ""));
        const std::optional<Color> fill = ParseColour(item.value("fill", nlohmann::json()));
        const std::optional<Color> border = ParseColour(item.value("border", nlohmann::json()));
        const nlohmann::json size = item.value("size", nlohmann::json());
        // Incomplete pieces are reported with their JSON text and skipped, and the loop goes on,
        // so one run names every bad piece in the list.
        if (piece.Name.empty() || !kind || !fill || !border || !size.is_array() || size.size() != 2 ||
            !size[0].is_number_integer() || !size[1].is_number_integer()) {
            result_.Errors.push_back(file.string() + ": a piece needs name, kind, fill, border and size [w, h]: " +
                                     item.dump());
            continue;
        }
        // Claimed after the checks above, so a refused piece does not use up its name.
        if (!Claim(file, piece.Name)) continue;
        piece.Kind = *kind;
        piece.Fill = *fill;
        piece.Border = *border;
        // Optional: without it the piece keeps SkinPiece's default. A bad colour is an error, yet
        // the piece is still painted, because the recorded error already stops the writing.
        if (item.contains("back")) {
            if (std::optional<Color> back = ParseColour(item["back"])) piece.Back = *back;
            else result_.Errors.push_back(file.string() + ": " + piece.Name + ": back must be a colour #RRGGBB");
        }
        piece.Width = std::clamp(size[0].get<int>(), 1, 1024);
        piece.Height = std::clamp(size[1].get<int>(), 1, 1024);
        piece.Radius = item.value("radius", piece.Radius);
        const SkinPicture picture = SkinPainter::Paint(piece);
        outputs_["sprites/" + piece.Name + ".png"] = Png(picture.Image);
        const engine::Vector4 s = picture.Slice;
        nlohmann::ordered_json info = {{"size", {piece.Width, piece.Height}}};
        // The border is listed when at least one side has a width; a piece without slices gets its
        // size alone.
        if (s.x > 0 || s.y > 0 || s.z > 0 || s.w > 0) info["border"] = {s.x, s.y, s.z, s.w};
        slices[piece.Name] = info;
    }
}

// Loads the raw text only. Parsing is left to Build, which catches what the parser throws.
bool ArtBuilder::ReadJson(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        result_.Errors.push_back(file.string() + ": missing");
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

BuildResult ArtBuilder::Build() {
    const EmojiFont font(fontPath_);
    if (!font.Valid()) {
        result_.Errors.push_back(font.Error());
        return result_;
    }
    std::string entityText, skinText;
    // Both files are read before either result is tested, so two missing files are reported in one
    // run.
    const bool hasEntities = ReadJson(contentDir_ / "configs/Entity.json", entityText);
    const bool hasSkin = ReadJson(contentDir_ / "art/skin.json", skinText);
    if (!hasEntities || !hasSkin) return result_;
    game::EntityListConfig entities;
    nlohmann::json skin;
    try {
        if (!engine::JsonRead(engine::Json::parse(entityText), entities))
            result_.Errors.push_back((contentDir_ / "configs/Entity.json").string() + ": not an entity table");
        skin = nlohmann::json::parse(skinText);
    } catch (const std::exception& e) {
        result_.Errors.push_back("a table does not read: " + std::string(e.what()));
    }
    if (!result_.Ok()) return result_;

    // ---- Entities: icons, atlas cells and outlines ----
    struct Traced {
        // An index into table.Items, not a pointer, because the vector may move its entries while
        // it grows.
        std::size_t entry;
        Image2D picture;  // fitted into an atlas cell
        std::vector<GridPoint> outline;
        Color edge;
    };
    game::ItemArtTable table;
    table.Atlas = AtlasName;
    std::vector<Traced> traced;
    std::set<std::string> ids;
    std::vector<std::string> entityIcons;  // each IconSize square, listed in the skin for their size
    for (const game::EntityConfig& entity : entities.List) {
        if (entity.id.empty() || !ids.insert(entity.id).second) continue;  // the content build reports these
        game::ItemArtEntry entry;
        entry.id = entity.id;
        entry.Icon = entity.id;
        // Collects the first thing that goes wrong with this entity; as long as it is empty, the
        // next stage may run.
        std::string problem;
        std::optional<Image2D> picture;
        if (entity.Emoji.empty()) problem = "no emoji in the catalogue";
        else picture = font.Render(entity.Emoji, problem);
        Image2D cropped = picture ? Crop(*picture) : Image2D();
        if (picture && cropped.Empty()) problem = "the picture of \"" + entity.Emoji + "\" is empty";
        Image2D cell;
        std::vector<GridPoint> outline;
        if (problem.empty()) {
            // 64 - 2 * 2 = 60 pixels, which leaves clear padding around each picture in its atlas
            // cell.
            const int room = AtlasCell - 2 * AtlasPadding;
            cell = Fit(cropped, room, room);
            // Traced on the fitted picture, before it is centred in a cell, so the points leave
            // out the cell's offset, and Rect below gives the place to add.
            outline = OutlineTracer::Trace(MaskOf(cell), OutlineTolerance);
            if (outline.size() < 3) problem = "the mask of \"" + entity.Emoji + "\" has no pixels";
        }
        if (!problem.empty()) {
            result_.Errors.push_back((contentDir_ / "configs/Entity.json").string() + ": " + entity.id + ": " + problem);
            // A refused entity enters neither the table nor the atlas, so the places of the others
            // stay without holes.
            continue;
        }
        // The icon is scaled from the cropped original and not from the smaller atlas picture,
        // which would lose detail.
        outputs_["sprites/" + entity.id + ".png"] = Png(Framed(cropped, IconSize, IconMargin));
        entityIcons.push_back(entity.id);
        const AlphaMask shape = OutlineTracer::Shape(MaskOf(cell));
        // The index is read before the entry is pushed on the next line, so it is the place that
        // entry will take.
        traced.push_back({table.Items.size(), cell, std::move(outline), EdgeColour(cell, shape)});
        table.Items.push_back(std::move(entry));
    }
    // Rounded up: 23 pictures need (23 + 9) / 10 = 3 rows of cells. A row holds 640 / 8 = 80
    // swatches, so they need one swatch row, and the atlas is 640 x (3 * 64 + 8) = 640 x 200.
    const int rows = static_cast<int>((traced.size() + AtlasColumns - 1) / AtlasColumns);
    const int swatchesPerRow = AtlasColumns * AtlasCell / SwatchSize;
    const int swatchRows = static_cast<int>((traced.size() + swatchesPerRow - 1) / swatchesPerRow);
    const int atlasW = AtlasColumns * AtlasCell, atlasH = std::max(1, rows * AtlasCell + swatchRows * SwatchSize);
    Image2D atlas(atlasW, atlasH);
    for (std::size_t k = 0; k < traced.size(); ++k) {
        Traced& t = traced[k];
        // Each picture is bled inside a cell of its own before it is copied, so its colour cannot
        // run into the neighbouring cells.
        Image2D cell(AtlasCell, AtlasCell);
        const int left = (AtlasCell - t.picture.Width()) / 2, top = (AtlasCell - t.picture.Height()) / 2;
        Blit(cell, t.picture, left, top);
        BleedColour(cell);
        // Picture 12 sits in column 2 of row 1, at (128, 64).
        const int cx = static_cast<int>(k % AtlasColumns) * AtlasCell, cy = static_cast<int>(k / AtlasColumns) * AtlasCell;
        Blit(atlas, cell, cx, cy);
        const int sx = static_cast<int>(k % swatchesPerRow) * SwatchSize;
        // Swatches start below the last row of cells. With 3 rows, picture 12 has its swatch at
        // (96, 192).
        const int sy = rows * AtlasCell + static_cast<int>(k / swatchesPerRow) * SwatchSize;
        Image2D swatch(SwatchSize, SwatchSize, t.edge);
        Blit(atlas, swatch, sx, sy);
        game::ItemArtEntry& entry = table.Items[t.entry];
        entry.Rect = {cx + left, cy + top, t.picture.Width(), t.picture.Height()};
        // Points at the middle of the flat swatch, here (100, 196), so filtering around it does
        // not reach another swatch's colour.
        entry.Edge = {sx + SwatchSize / 2, sy + SwatchSize / 2};
        // Flattened to x, y, x, y, so the list holds two numbers for each point.
        for (const GridPoint& p : t.outline) {
            entry.Outline.push_back(p.x);
            entry.Outline.push_back(p.y);
        }
    }
    table.AtlasSize = {atlasW, atlasH};
    outputs_[std::string("sprites/") + AtlasName + ".png"] = Png(atlas);
    outputs_["models/items.json"] = engine::JsonWrite(table).dump(1) + "\n";

    // ---- The interface skin and the composed pictures ----
    nlohmann::ordered_json slices = nlohmann::ordered_json::object();
    // Entity icons share the sprites folder, so their ids count as taken before the skin's names
    // are claimed.
    named_ = ids;
    const fs::path skinFile = contentDir_ / "art/skin.json";
    const fs::path picturesFile = contentDir_ / "art/pictures.json";
    std::vector<std::pair<fs::path, nlohmann::json>> sources = {{skinFile, skin}};
    std::error_code exists;
    // The pictures file is optional. One that exists but does not parse is an error, while the
    // skin is still processed so that its errors show too.
    if (fs::exists(picturesFile, exists)) {
        std::string picturesText;
        if (ReadJson(picturesFile, picturesText)) {
            try {
                sources.emplace_back(picturesFile, nlohmann::json::parse(picturesText));
            } catch (const std::exception& e) {
                result_.Errors.push_back(picturesFile.string() + ": does not read: " + e.what());
            }
        }
    }
    const PictureComposer composer(font);
    for (const auto& [file, source] : sources) {
        if (!source.is_object()) {
            result_.Errors.push_back(file.string() + ": not an object");
            continue;
        }
        AddSkinPieces(file, source, slices);
        for (const nlohmann::json& item : source.value("icons", nlohmann::json::array())) {
            const std::string name = item.value("name", ""), emoji = item.value("emoji", "");
            if (name.empty() || emoji.empty()) {
                result_.Errors.push_back(file.string() + ": an icon needs name and emoji: " + item.dump());
                continue;
            }
            if (!Claim(file, name)) continue;
            std::string problem;
            const std::optional<Image2D> picture = font.Render(emoji, problem);
            const Image2D cropped = picture ? Crop(*picture) : Image2D();
            if (cropped.Empty()) {
                result_.Errors.push_back(file.string() + ": " + name + ": " + (problem.empty() ? "the picture is empty" : problem));
                continue;
            }
            // Cropped before framing, so an icon fills its square whatever clear space the font
            // leaves around the emoji.
            outputs_["sprites/" + name + ".png"] = Png(Framed(cropped, IconSize, IconMargin));
            slices[name] = {{"size", {IconSize, IconSize}}};
        }
        for (const nlohmann::json& item : source.value("pictures", nlohmann::json::array())) {
            std::string problem;
            const std::optional<PictureSpec> spec = PictureComposer::Read(item, problem);
            if (!spec) {
                result_.Errors.push_back(file.string() + ": " + problem + ": " + item.dump());
                continue;
            }
            if (!Claim(file, spec->Name)) continue;
            std::optional<Image2D> picture = composer.Compose(*spec, problem);
            if (!picture) {
                result_.Errors.push_back(file.string() + ": " + spec->Name + ": " + problem);
                continue;
            }
            BleedColour(*picture);
            outputs_["sprites/" + spec->Name + ".png"] = Png(*picture);
            slices[spec->Name] = {{"size", {spec->Width, spec->Height}}};
        }
    }
    // Added after the skin's own names, so the entity icons come last in this insertion-ordered
    // table.
    for (const std::string& name : entityIcons)
        if (!slices.contains(name)) slices[name] = {{"size", {IconSize, IconSize}}};
    outputs_["sprites/skin.json"] = slices.dump(1) + "\n";
    // The last gate: any error above, even in a single icon, leaves the output folder as it was.
    if (!result_.Ok()) return result_;
    WriteOutputFiles(outDir_, outputs_, {"sprites", "models"}, result_);
    return result_;
}

}  // namespace contenttool
