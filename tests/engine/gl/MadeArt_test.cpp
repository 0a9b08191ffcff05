// The pictures the content tool makes from the colour emoji font: entity icons, the item atlas and
// outlines, the interface skin; and how the placeholder step takes them into the game's assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/contenttool/ArtBuilder.h"
#include "app/contenttool/PlaceholderBuilder.h"
#include "app/contenttool/SkinPainter.h"
#include "engine/gl/PlaceholderArt.h"
#include "engine/gl/TextureCache.h"
#include "engine/json/JsonRecord.h"
#include "game/level/ItemArt.h"
#include "game/level/LevelRecords.h"
#include "tests/testkit/Files.h"
#include "tests/testkit/TempDir.h"

namespace {

namespace fs = std::filesystem;
using contenttool::ArtBuilder;

using testkit::ReadFile;
using testkit::WriteFile;

std::map<std::string, std::string> FilesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[entry.path().lexically_relative(root).generic_string()] = ReadFile(entry.path());
    return files;
}

game::ItemArtTable ReadTable(const fs::path& out) {
    game::ItemArtTable table;
    EXPECT_TRUE(engine::JsonRead(engine::Json::parse(ReadFile(out / "models/items.json")), table));
    return table;
}

const char* const kSkin = R"({
  "pieces": [{"name": "ui_btn", "kind": "button", "fill": "#FFFFFF", "border": "#8090A0", "size": [64, 64], "radius": 16}],
  "icons": [{"name": "UI_ICON_STAR", "emoji": "⭐"}, {"name": "UI_ICON_NONE", "emoji": "\uE000"}]
})";

// A small catalogue: two pictures the font has, and the bad cases that keep their labelled shape.
void WriteSmallContent(const fs::path& content) {
    WriteFile(content / "configs/Entity.json", R"({"List": [
      {"id": "apple", "Type": 1, "Shape": "sphere", "Color": "#FF0000", "Size": [1], "Emoji": "🍎"},
      {"id": "duck", "Type": 1, "Shape": "sphere", "Color": "#FFFF00", "Size": [1], "Emoji": "🦆"},
      {"id": "unknown", "Type": 1, "Shape": "box", "Color": "#00FF00", "Size": [1], "Emoji": "\uE000"},
      {"id": "two", "Type": 1, "Shape": "box", "Color": "#00FF00", "Size": [1], "Emoji": "🍎🍏"},
      {"id": "none", "Type": 1, "Shape": "box", "Color": "#0000FF", "Size": [1]}
    ], "Tags": []})");
    WriteFile(content / "art/skin.json", kSkin);
}

// The shipped catalogue: every entity has its own icon and a traced model, and nothing falls back.
TEST(MadeArtTest, EveryShippedEntityHasItsOwnIconAndAModel) {
    testkit::TempDir out;
    ArtBuilder builder(fs::path(std::getenv("TRAYFALL_SOURCE_DIR")) / "content", out.Path());
    const contenttool::BuildResult result = builder.Build();
    ASSERT_TRUE(result.Ok()) << result.Errors.front();
    EXPECT_TRUE(builder.Fallbacks().empty()) << builder.Fallbacks().front();

    game::EntityListConfig entities;
    ASSERT_TRUE(engine::JsonRead(
        engine::Json::parse(ReadFile(fs::path(std::getenv("TRAYFALL_SOURCE_DIR")) / "content/configs/Entity.json")), entities));
    const game::ItemArtTable table = ReadTable(out.Path());
    ASSERT_EQ(table.Items.size(), entities.List.size());
    const auto read = engine::TextureCache::FolderSource(out.Path() / "sprites");
    std::map<std::vector<uint8_t>, std::string> pictures;
    for (std::size_t i = 0; i < entities.List.size(); ++i) {
        const game::ItemArtEntry& entry = table.Items[i];
        EXPECT_EQ(entry.id, entities.List[i].id);
        EXPECT_TRUE(entry.HasModel()) << entry.id;
        EXPECT_LE(entry.Outline.size() / 2, 120u) << entry.id << ": the outline is not simplified";
        const std::optional<engine::Image2D> icon = read(entry.Icon);
        ASSERT_TRUE(icon) << entry.id << " has no icon";
        EXPECT_EQ(icon->Width(), ArtBuilder::IconSize);
        const auto [seen, added] = pictures.emplace(icon->Pixels(), entry.id);
        EXPECT_TRUE(added) << entry.id << " looks like " << seen->second;
    }
    EXPECT_TRUE(read(ArtBuilder::AtlasName)) << "no item atlas";
}

TEST(MadeArtTest, PicturesTheFontLacksKeepTheirLabelledShapeAndNameTheEntity) {
    testkit::TempDir content, out;
    WriteSmallContent(content.Path());
    ArtBuilder builder(content.Path(), out.Path());
    const contenttool::BuildResult result = builder.Build();
    ASSERT_TRUE(result.Ok()) << result.Errors.front();

    std::set<std::string> fellBack;
    for (const std::string& line : builder.Fallbacks()) fellBack.insert(line.substr(0, line.find(':')));
    EXPECT_EQ(fellBack, (std::set<std::string>{"unknown", "two", "none", "UI_ICON_NONE"}));
    const game::ItemArtTable table = ReadTable(out.Path());
    ASSERT_EQ(table.Items.size(), 5u);
    for (const game::ItemArtEntry& entry : table.Items) {
        SCOPED_TRACE(entry.id);
        const bool lacking = fellBack.count(entry.id) > 0;
        EXPECT_EQ(entry.HasModel(), !lacking);
        const std::string icon = ReadFile(out.Path() / "sprites" / (entry.Icon + ".png"));
        const std::vector<uint8_t> labelled = engine::PlaceholderArt::MakeLabelled(
            entry.id, ArtBuilder::IconSize, ArtBuilder::IconSize, contenttool::PlaceholderBuilder::IconLabel(entry.id)).EncodePng();
        EXPECT_EQ(icon == std::string(labelled.begin(), labelled.end()), lacking);
    }
    EXPECT_TRUE(fs::exists(out.Path() / "sprites/UI_ICON_STAR.png"));
    EXPECT_FALSE(fs::exists(out.Path() / "sprites/UI_ICON_NONE.png")) << "the placeholder step keeps its labelled shape";
    const nlohmann::json skin = nlohmann::json::parse(ReadFile(out.Path() / "sprites/skin.json"));
    ASSERT_TRUE(skin.contains("ui_btn"));
    EXPECT_GT(skin["ui_btn"]["border"][0].get<float>(), 0) << "a button is nine-sliced";
}

TEST(MadeArtTest, TheSameSourcesWriteTheSameBytesAndAnUnchangedRunWritesNothing) {
    testkit::TempDir content, first, second;
    WriteSmallContent(content.Path());
    ASSERT_TRUE(ArtBuilder(content.Path(), first.Path()).Build().Ok());
    ASSERT_TRUE(ArtBuilder(content.Path(), second.Path()).Build().Ok());
    EXPECT_EQ(FilesUnder(first.Path()), FilesUnder(second.Path()));
    const contenttool::BuildResult again = ArtBuilder(content.Path(), first.Path()).Build();
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(again.FilesWritten, 0);
    EXPECT_EQ(again.FilesRemoved, 0);
}

TEST(MadeArtTest, AMissingFontOrABadTableWritesNothing) {
    struct Case {
        const char* name;
        const char* entities;
        const char* skin;
        const char* font;
    };
    const Case cases[] = {
        {"no font", nullptr, nullptr, "/nonexistent/NoEmoji.ttf"},
        {"a text font", nullptr, nullptr, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {"an entity table cut short", R"({"List": [{"id": "apple", "Emoji": "🍎"})", nullptr, nullptr},
        {"a skin piece without a size", nullptr, R"({"pieces": [{"name": "p", "kind": "panel", "fill": "#FFFFFF", "border": "#000000"}]})", nullptr},
        {"an unknown skin kind", nullptr, R"({"pieces": [{"name": "p", "kind": "blob", "fill": "#FFFFFF", "border": "#000000", "size": [8, 8]}]})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TempDir content, out;
        WriteSmallContent(content.Path());
        if (c.entities) WriteFile(content.Path() / "configs/Entity.json", c.entities);
        if (c.skin) WriteFile(content.Path() / "art/skin.json", c.skin);
        WriteFile(out.Path() / "sprites/kept.png", "old");
        const contenttool::BuildResult result =
            ArtBuilder(content.Path(), out.Path(), c.font ? fs::path(c.font) : fs::path(contenttool::EmojiFont::DefaultPath)).Build();
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(FilesUnder(out.Path()), (std::map<std::string, std::string>{{"sprites/kept.png", "old"}}));
    }
}

TEST(MadeArtTest, ThePlaceholderStepTakesTheMadeArtOverTheLabelledShapes) {
    testkit::TempDir content, art, out;
    WriteFile(content.Path() / "resources/sprites.txt", "UI_ICON_STAR\nUI_ICON_OTHER\n");
    WriteFile(content.Path() / "resources/textures.txt", "");
    WriteFile(content.Path() / "resources/audio.txt", "");
    WriteFile(content.Path() / "resources/prefabs.txt", "");
    WriteFile(art.Path() / "sprites/UI_ICON_STAR.png", "made star");
    WriteFile(art.Path() / "sprites/apple.png", "made apple");
    WriteFile(art.Path() / "models/items.json", "{}");
    const contenttool::BuildResult result = contenttool::PlaceholderBuilder(content.Path(), out.Path(), art.Path()).Build();
    ASSERT_TRUE(result.Ok()) << result.Errors.front();
    EXPECT_EQ(ReadFile(out.Path() / "sprites/UI_ICON_STAR.png"), "made star");
    EXPECT_EQ(ReadFile(out.Path() / "sprites/apple.png"), "made apple");
    EXPECT_EQ(ReadFile(out.Path() / "models/items.json"), "{}");
    const std::vector<uint8_t> other = engine::PlaceholderArt::MakeLabelled("UI_ICON_OTHER", 128, 128, "OTHER").EncodePng();
    EXPECT_EQ(ReadFile(out.Path() / "sprites/UI_ICON_OTHER.png"), std::string(other.begin(), other.end()));

    fs::remove(art.Path() / "sprites/apple.png");
    ASSERT_TRUE(contenttool::PlaceholderBuilder(content.Path(), out.Path(), art.Path()).Build().Ok());
    EXPECT_FALSE(fs::exists(out.Path() / "sprites/apple.png")) << "a picture no longer made is removed";
}

// The skin's pieces: rounded (clear corners), bordered, a pressed twin that differs, opaque tray pieces.
TEST(MadeArtTest, SkinPiecesAreRoundedSlicedAndPressedButtonsDiffer) {
    using contenttool::SkinKind;
    contenttool::SkinPiece piece{"b", SkinKind::Button, engine::Color::White(), {0.3f, 0.3f, 0.4f, 1}, engine::Color::Clear(), 64, 64, 16};
    const contenttool::SkinPicture button = contenttool::SkinPainter::Paint(piece);
    piece.Kind = SkinKind::ButtonPressed;
    const contenttool::SkinPicture pressed = contenttool::SkinPainter::Paint(piece);
    EXPECT_EQ(button.Image.GetPixel(0, 63).a, 0) << "a corner is clear";
    EXPECT_GT(button.Image.GetPixel(32, 32).a, 0.99f);
    EXPECT_GT(button.Slice.x, 16) << "the slice keeps the corner";
    EXPECT_NE(button.Image.Pixels(), pressed.Image.Pixels());
    piece.Kind = SkinKind::Slot;
    piece.Back = {0.2f, 0.3f, 0.5f, 1};
    const contenttool::SkinPicture slot = contenttool::SkinPainter::Paint(piece);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_GT(slot.Image.GetPixel(x, y).a, 0.99f) << "the tray is drawn opaque";
    EXPECT_FALSE(contenttool::SkinKindFromName("blob"));
    EXPECT_EQ(contenttool::SkinKindFromName("slot_light"), SkinKind::SlotLight);
}

}  // namespace
