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

// Keys are paths relative to the root with forward slashes, so two output folders compare equal
// when they hold the same files with the same bytes, wherever each folder lies and in whatever
// order the disk lists them. Folders themselves are not entered, so an empty one goes unseen.
std::map<std::string, std::string> FilesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[entry.path().lexically_relative(root).generic_string()] = ReadFile(entry.path());
    return files;
}

// Uses EXPECT rather than ASSERT because an ASSERT can only return from a void function. After a
// failed read the table is still returned, so callers check its size before they index it.
game::ItemArtTable ReadTable(const fs::path& out) {
    game::ItemArtTable table;
    EXPECT_TRUE(engine::JsonRead(engine::Json::parse(ReadFile(out / "models/items.json")), table));
    return table;
}

// The two entities carry the fields the broken tables further down leave out or spoil one at a
// time, so this is the working form to compare them with.
const char* const kEntities = R"({"List": [
      {"id": "apple", "Type": 1, "Shape": "sphere", "Color": "#FF0000", "Size": [1], "Emoji": "🍎"},
      {"id": "duck", "Type": 1, "Shape": "sphere", "Color": "#FFFF00", "Size": [1], "Emoji": "🦆"}
    ], "Tags": []})";
// UI_ICON_STAR is claimed here on purpose: the "a name made twice" case asks for the same name
// from pictures.json and expects the clash between the two files to be reported.
const char* const kSkin = R"({
  "pieces": [{"name": "ui_btn", "kind": "button", "fill": "#FFFFFF", "border": "#8090A0", "size": [64, 64], "radius": 16}],
  "icons": [{"name": "UI_ICON_STAR", "emoji": "⭐"}]
})";
// BADGE_A gives no size, and the composed-picture test expects 128 by 128 for it. The fills, layer
// positions and sizes here are what that test's sample points and colours are worked out from, so
// change both together.
const char* const kPictures = R"({
  "pieces": [{"name": "BTN_RED", "kind": "button", "fill": "#F06050", "border": "#A02A1E", "size": [96, 96], "radius": 24}],
  "pictures": [
    {"name": "UI_ICON_CUP", "emoji": "🏆"},
    {"name": "BADGE_A", "shape": {"kind": "shield", "fill": "#3A7BD5", "border": "#1D3F73", "accent": "#FFFFFF", "pattern": "band"},
     "layers": [{"emoji": "🦁", "at": [0.5, 0.45], "size": 0.5}]},
    {"name": "FLAG_A", "size": [128, 96], "shape": {"kind": "flag", "fill": "#E8484A", "border": "#6B4A2B"}},
    {"name": "ROOM_BEFORE", "size": [192, 144], "shape": {"kind": "room", "fill": "#B8B0A4", "border": "#6E655A", "accent": "#9C8F80"},
     "layers": [{"emoji": "🛋️", "at": [0.5, 0.6], "size": 0.4, "grey": true}]}
  ]
})";

// A small catalogue, skin and set of pictures, all of which the font can draw.
void WriteSmallContent(const fs::path& content) {
    // These three paths are the inputs the builder looks up under its content folder. The failure
    // test writes this working set first and then overwrites one of the files, so each case
    // differs from a good build in one place.
    WriteFile(content / "configs/Entity.json", kEntities);
    WriteFile(content / "art/skin.json", kSkin);
    WriteFile(content / "art/pictures.json", kPictures);
}

// Names are parsed by the placeholder step's own reader, so the test and the tool agree on what
// counts as an entry in a list. The problems it collects are dropped here.
std::vector<std::string> ListNames(const fs::path& file) {
    std::vector<std::string> problems;
    return contenttool::PlaceholderBuilder::MemberNames(ReadFile(file), problems);
}

// The shipped catalogue: every entity has its own icon and a traced model, and nothing falls back.
TEST(MadeArtTest, EveryShippedEntityHasItsOwnIconAndAModel) {
    // Needs TRAYFALL_SOURCE_DIR to name the source tree. The shipped content is only the input;
    // the pictures go to a temporary folder.
    testkit::TempDir out;
    ArtBuilder builder(fs::path(std::getenv("TRAYFALL_SOURCE_DIR")) / "content", out.Path());
    const contenttool::BuildResult result = builder.Build();
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // the empty error list of a good build.
    ASSERT_TRUE(result.Ok()) << result.Errors.front();

    game::EntityListConfig entities;
    ASSERT_TRUE(engine::JsonRead(
        engine::Json::parse(ReadFile(fs::path(std::getenv("TRAYFALL_SOURCE_DIR")) / "content/configs/Entity.json")), entities));
    const game::ItemArtTable table = ReadTable(out.Path());
    // Must stop the test on a mismatch, because the loop below indexes the table with the entity's
    // position. The id check in the loop then shows that the table keeps the catalogue's order.
    ASSERT_EQ(table.Items.size(), entities.List.size());
    const auto read = engine::TextureCache::FolderSource(out.Path() / "sprites");
    // Keyed by the raw pixels, so two entities with identical icons collide. emplace then leaves
    // the first entry in place and returns it, which lets the failure name both entities.
    std::map<std::vector<uint8_t>, std::string> pictures;
    for (std::size_t i = 0; i < entities.List.size(); ++i) {
        const game::ItemArtEntry& entry = table.Items[i];
        EXPECT_EQ(entry.id, entities.List[i].id);
        EXPECT_TRUE(entry.HasModel()) << entry.id;
        // The outline is a flat list with two numbers to a corner, hence the halving: 240 numbers
        // are 120 corners, the most that is accepted.
        EXPECT_LE(entry.Outline.size() / 2, 120u) << entry.id << ": the outline is not simplified";
        const std::optional<engine::Image2D> icon = read(entry.Icon);
        ASSERT_TRUE(icon) << entry.id << " has no icon";
        EXPECT_EQ(icon->Width(), ArtBuilder::IconSize);
        const auto [seen, added] = pictures.emplace(icon->Pixels(), entry.id);
        EXPECT_TRUE(added) << entry.id << " looks like " << seen->second;
    }
    EXPECT_TRUE(read(ArtBuilder::AtlasName)) << "no item atlas";
}

// Every picture the game names is made from the shipped sources, and the pictures that stand for
// different things (team badges, flags, win-streak boxes, story characters) look different.
TEST(MadeArtTest, EveryListedSpriteAndTextureIsMadeAndSetsOfPicturesDiffer) {
    const fs::path source(std::getenv("TRAYFALL_SOURCE_DIR"));
    testkit::TempDir out;
    const contenttool::BuildResult result = ArtBuilder(source / "content", out.Path()).Build();
    ASSERT_TRUE(result.Ok()) << result.Errors.front();
    const auto read = engine::TextureCache::FolderSource(out.Path() / "sprites");
    // Holds only pictures that were really read, by name, for the comparisons after the loop.
    std::map<std::string, std::vector<uint8_t>> made;
    for (const char* list : {"sprites.txt", "textures.txt"})
        for (const std::string& name : ListNames(source / "content/resources" / list)) {
            const std::optional<engine::Image2D> picture = read(name);
            // Records a failure and goes on instead of asserting, so that one run reports every
            // missing name in both lists.
            if (!picture) {
                ADD_FAILURE() << name << " of " << list << " is not made";
                continue;
            }
            // Counts pixels more than half opaque. The limit is a tenth of the area in whole
            // numbers: a 128 by 128 picture has 16384 pixels, so it needs more than 1638 of them.
            int opaque = 0;
            for (int y = 0; y < picture->Height(); ++y)
                for (int x = 0; x < picture->Width(); ++x) opaque += picture->GetPixel(x, y).a > 0.5f;
            EXPECT_GT(opaque, picture->Width() * picture->Height() / 10) << name << " is nearly clear";
            made[name] = picture->Pixels();
        }
    // A family of pictures numbered from 1 to count. The prefix "UI_ICON_TEAM_FLAG_" with count 4
    // stands for UI_ICON_TEAM_FLAG_1 to UI_ICON_TEAM_FLAG_4.
    struct Set {
        const char* prefix;
        int count;
    };
    for (Set set : {Set{"UI_ICON_TEAM_BADGE_", 12}, Set{"UI_ICON_TEAM_FLAG_", 4}, Set{"ICON_WIN_STREAK_BOX_", 13},
                    Set{"UI_ICON_COMMON_CROWN_LV_", 5}, Set{"UI_ICON_COMMON_COIN_GROUP_", 4}, Set{"SCENE_COMPLETE_", 16}}) {
        // Starts empty for each family, so pictures must differ within their own family, while a
        // match between two families is allowed.
        std::map<std::vector<uint8_t>, int> seen;
        for (int i = 1; i <= set.count; ++i) {
            const std::string name = set.prefix + std::to_string(i);
            // Has to come before made[name], since operator[] would quietly insert an empty
            // picture for a name that is absent from the map.
            ASSERT_TRUE(made.count(name)) << name;
            const auto [other, added] = seen.emplace(made[name], i);
            EXPECT_TRUE(added) << name << " looks like number " << other->second;
        }
    }
    EXPECT_NE(made["SCENE_1_ACTOR_1"], made["SCENE_1_ACTOR_2"]);
    EXPECT_EQ(made["SCENE_1_ACTOR_1"], made["SCENE_2_ACTOR_1"]) << "one character keeps one face";
    EXPECT_NE(made["ROOM_1_SMALL_PIC_BEFORE"], made["ROOM_1_SMALL_PIC_AFTER"]);
}

// The composed pictures: their shape in the fill colour with a border, the emoji over it, a clear
// outside; a greyed layer has no colour.
TEST(MadeArtTest, ComposedPicturesDrawTheirShapeAndEmoji) {
    testkit::TempDir content, out;
    WriteSmallContent(content.Path());
    const contenttool::BuildResult result = ArtBuilder(content.Path(), out.Path()).Build();
    ASSERT_TRUE(result.Ok()) << result.Errors.front();
    const auto read = engine::TextureCache::FolderSource(out.Path() / "sprites");
    // This table lists the composed pictures by name as well as the skin's pieces, which is why
    // the sizes below can be looked up in it.
    const nlohmann::json sizes = nlohmann::json::parse(ReadFile(out.Path() / "sprites/skin.json"));
    struct Case {
        const char* name;
        int width, height;
        float clearX, clearY;  // a point outside the shape, fractions from the top left
        float fillX, fillY;    // a point of the bare fill
        engine::Color fill;
    };
    // The fills repeat the hex values of kPictures as fractions: BADGE_A's #3A7BD5 becomes about
    // 0.23, 0.48, 0.84. The clear points sit just below the shield's tip, to the right of the
    // flag's cloth and in the very corner of the room.
    const Case cases[] = {
        {"BADGE_A", 128, 128, 0.5f, 0.985f, 0.5f, 0.2f, {0x3A / 255.0f, 0x7B / 255.0f, 0xD5 / 255.0f, 1}},
        {"FLAG_A", 128, 96, 0.97f, 0.5f, 0.6f, 0.45f, {0xE8 / 255.0f, 0x48 / 255.0f, 0x4A / 255.0f, 1}},
        {"ROOM_BEFORE", 192, 144, 0.005f, 0.005f, 0.12f, 0.2f, {0xB8 / 255.0f, 0xB0 / 255.0f, 0xA4 / 255.0f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<engine::Image2D> picture = read(c.name);
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->Width(), c.width);
        ASSERT_EQ(picture->Height(), c.height);
        EXPECT_EQ(sizes[c.name]["size"], nlohmann::json::array({c.width, c.height}));
        // The sample points count down from the top, while the image's row 0 is the bottom one, so
        // y is flipped. For BADGE_A's clear point, 0.985 of 128 is row 126 from the top, and 128 -
        // 1 - 126 gives image row 1.
        auto at = [&](float fx, float fy) {
            return picture->GetPixel(static_cast<int>(fx * c.width), c.height - 1 - static_cast<int>(fy * c.height));
        };
        EXPECT_LT(at(c.clearX, c.clearY).a, 0.05f) << "outside the shape is clear";
        const engine::Color fill = at(c.fillX, c.fillY);
        EXPECT_GT(fill.a, 0.99f);
        // A tolerance of 0.12 is about 30 of 255 levels for each channel, so the fill need not be
        // flat but must still be recognisably the colour asked for.
        EXPECT_NEAR(fill.r, c.fill.r, 0.12f);
        EXPECT_NEAR(fill.g, c.fill.g, 0.12f);
        EXPECT_NEAR(fill.b, c.fill.b, 0.12f);
    }
    // The badge's lion: warm colours in the middle, which the blue fill has not.
    const engine::Image2D badge = *read("BADGE_A");
    // Looks at the middle 32 by 32 pixels, 1024 in all, and wants more than about a fifth of them
    // warm. The fill's red is some 0.6 below its blue and the white band has the two equal, so
    // neither adds to the count.
    int warm = 0;
    for (int y = 48; y < 80; ++y)
        for (int x = 48; x < 80; ++x) warm += badge.GetPixel(x, y).r > badge.GetPixel(x, y).b + 0.2f;
    EXPECT_GT(warm, 200);
    // The room before its renovation: its sofa is grey.
    const engine::Image2D room = *read("ROOM_BEFORE");
    // The sofa's centre, at 0.5 and 0.6 from the top, falls near x 96 and row 57 from the bottom,
    // inside this window. The room's own colours pass the limit too: the accent #9C8F80 spreads 28
    // levels, about 0.11, so a failure points to a sofa that kept its colour.
    for (int y = 50; y < 70; ++y)
        for (int x = 86; x < 106; ++x) {
            const engine::Color p = room.GetPixel(x, y);
            ASSERT_LT(std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}), 0.12f) << x << "," << y;
        }
    EXPECT_TRUE(read("UI_ICON_CUP"));
    EXPECT_TRUE(sizes["BTN_RED"].contains("border")) << "a button of pictures.json is nine-sliced too";
}

TEST(MadeArtTest, TheSameSourcesWriteTheSameBytesAndAnUnchangedRunWritesNothing) {
    // The two outputs lie in differently named folders, so equal contents also show that the
    // output path does not find its way into any file.
    testkit::TempDir content, first, second;
    WriteSmallContent(content.Path());
    ASSERT_TRUE(ArtBuilder(content.Path(), first.Path()).Build().Ok());
    ASSERT_TRUE(ArtBuilder(content.Path(), second.Path()).Build().Ok());
    EXPECT_EQ(FilesUnder(first.Path()), FilesUnder(second.Path()));
    // Builds again over the first output with the sources untouched. The builder has to notice
    // that each file already holds the right bytes, or FilesWritten would not be zero.
    const contenttool::BuildResult again = ArtBuilder(content.Path(), first.Path()).Build();
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(again.FilesWritten, 0);
    EXPECT_EQ(again.FilesRemoved, 0);
}

TEST(MadeArtTest, AMissingFontOrABadTableWritesNothing) {
    // A null field keeps the working value: the file from WriteSmallContent, or the default font
    // path. A filled one replaces it.
    struct Case {
        const char* name;
        const char* entities;
        const char* skin;
        const char* pictures;
        const char* font;
        const char* named;  // what the error names
    };
    const Case cases[] = {
        {"no font", nullptr, nullptr, nullptr, "/nonexistent/NoEmoji.ttf", "NoEmoji.ttf"},
        {"a text font", nullptr, nullptr, nullptr, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVuSans.ttf"},
        {"an entity table cut short", R"({"List": [{"id": "apple", "Emoji": "🍎"})", nullptr, nullptr, nullptr, "table"},
        {"an entity emoji the font lacks",
         R"({"List": [{"id": "ghost", "Type": 1, "Shape": "box", "Color": "#00FF00", "Size": [1], "Emoji": "\uE000"}], "Tags": []})",
         nullptr, nullptr, nullptr, "ghost"},
        {"an entity of two emoji",
         R"({"List": [{"id": "pair", "Type": 1, "Shape": "box", "Color": "#00FF00", "Size": [1], "Emoji": "🍎🍏"}], "Tags": []})",
         nullptr, nullptr, nullptr, "pair"},
        {"an entity without emoji", R"({"List": [{"id": "blank", "Type": 1, "Shape": "box", "Color": "#00FF00", "Size": [1]}], "Tags": []})",
         nullptr, nullptr, nullptr, "blank"},
        {"a skin piece without a size", nullptr, R"({"pieces": [{"name": "p", "kind": "panel", "fill": "#FFFFFF", "border": "#000000"}]})",
         nullptr, nullptr, "a piece needs"},
        {"an unknown skin kind", nullptr, R"({"pieces": [{"name": "p", "kind": "blob", "fill": "#FFFFFF", "border": "#000000", "size": [8, 8]}]})",
         nullptr, nullptr, "a piece needs"},
        {"an icon the font lacks", nullptr, R"({"icons": [{"name": "UI_ICON_NONE", "emoji": "\uE000"}]})", nullptr, nullptr, "UI_ICON_NONE"},
        {"a picture's emoji the font lacks", nullptr, nullptr,
         R"({"pictures": [{"name": "UI_BADGE_X", "shape": {"kind": "round"}, "layers": [{"emoji": "\uE000"}]}]})", nullptr, "UI_BADGE_X"},
        {"an unknown shape", nullptr, nullptr, R"({"pictures": [{"name": "UI_BADGE_Y", "shape": {"kind": "blob"}}]})", nullptr, "blob"},
        {"a picture of nothing", nullptr, nullptr, R"({"pictures": [{"name": "UI_EMPTY"}]})", nullptr, "UI_EMPTY"},
        {"a name made twice", nullptr, nullptr, R"({"icons": [{"name": "UI_ICON_STAR", "emoji": "🌟"}]})", nullptr,
         "UI_ICON_STAR is made twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TempDir content, out;
        WriteSmallContent(content.Path());
        if (c.entities) WriteFile(content.Path() / "configs/Entity.json", c.entities);
        if (c.skin) WriteFile(content.Path() / "art/skin.json", c.skin);
        if (c.pictures) WriteFile(content.Path() / "art/pictures.json", c.pictures);
        // Stands for the output of an earlier run. The comparison at the end wants it to be the
        // only file, with its old bytes, so a failed build may neither add, change nor remove
        // anything.
        WriteFile(out.Path() / "sprites/kept.png", "old");
        const contenttool::BuildResult result =
            ArtBuilder(content.Path(), out.Path(), c.font ? fs::path(c.font) : fs::path(contenttool::EmojiFont::DefaultPath)).Build();
        ASSERT_FALSE(result.Ok());
        bool named = false;
        // Searches all the errors, so the test does not depend on how many there are or which
        // comes first.
        for (const std::string& error : result.Errors) named = named || error.find(c.named) != std::string::npos;
        EXPECT_TRUE(named) << result.Errors.front();
        EXPECT_EQ(FilesUnder(out.Path()), (std::map<std::string, std::string>{{"sprites/kept.png", "old"}}));
    }
}

TEST(MadeArtTest, ThePlaceholderStepTakesTheMadeArtAndRefusesANameWithoutAPicture) {
    testkit::TempDir content, art, out;
    // Only the star is listed, yet apple.png is expected in the output as well: made pictures are
    // taken over whether or not a list names them. The art files hold plain words instead of PNG
    // data, which shows that their bytes are passed on unchanged.
    WriteFile(content.Path() / "resources/sprites.txt", "UI_ICON_STAR\n");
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

    // The second build runs over the same output folder, so it has to clear away what the first
    // one copied and the art folder no longer has.
    fs::remove(art.Path() / "sprites/apple.png");
    ASSERT_TRUE(contenttool::PlaceholderBuilder(content.Path(), out.Path(), art.Path()).Build().Ok());
    EXPECT_FALSE(fs::exists(out.Path() / "sprites/apple.png")) << "a picture no longer made is removed";

    // One listed name without a picture fails the whole step, although the star beside it still
    // has one. The star in the output dates from the builds before.
    WriteFile(content.Path() / "resources/sprites.txt", "UI_ICON_STAR\nUI_ICON_OTHER\n");
    const contenttool::BuildResult missing = contenttool::PlaceholderBuilder(content.Path(), out.Path(), art.Path()).Build();
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.Errors.front().find("UI_ICON_OTHER: it has no picture"), std::string::npos) << missing.Errors.front();
    EXPECT_EQ(ReadFile(out.Path() / "sprites/UI_ICON_STAR.png"), "made star") << "nothing is written";
}

// The skin's pieces: rounded (clear corners), bordered, a pressed twin that differs, opaque tray pieces.
TEST(MadeArtTest, SkinPiecesAreRoundedSlicedAndPressedButtonsDiffer) {
    using contenttool::SkinKind;
    // The same piece is painted three times with only the kind, and later the back colour,
    // changed, so any difference between the button and its pressed twin comes from the kind
    // alone.
    contenttool::SkinPiece piece{"b", SkinKind::Button, engine::Color::White(), {0.3f, 0.3f, 0.4f, 1}, engine::Color::Clear(), 64, 64, 16};
    const contenttool::SkinPicture button = contenttool::SkinPainter::Paint(piece);
    piece.Kind = SkinKind::ButtonPressed;
    const contenttool::SkinPicture pressed = contenttool::SkinPainter::Paint(piece);
    // With a radius of 16 the corner pixel's centre is about 21.9 from the centre of the rounding,
    // well outside the arc, so its alpha is exactly zero and not a blended edge value.
    EXPECT_EQ(button.Image.GetPixel(0, 63).a, 0) << "a corner is clear";
    EXPECT_GT(button.Image.GetPixel(32, 32).a, 0.99f);
    // The slice must reach past the 16 pixel radius; otherwise part of the rounded corner would
    // lie in the stretched middle and be distorted.
    EXPECT_GT(button.Slice.x, 16) << "the slice keeps the corner";
    EXPECT_NE(button.Image.Pixels(), pressed.Image.Pixels());
    piece.Kind = SkinKind::Slot;
    // The slot has the same rounded corners, but the back colour has to fill the area outside
    // them, so not one pixel may stay clear.
    piece.Back = {0.2f, 0.3f, 0.5f, 1};
    const contenttool::SkinPicture slot = contenttool::SkinPainter::Paint(piece);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_GT(slot.Image.GetPixel(x, y).a, 0.99f) << "the tray is drawn opaque";
    // An unknown name yields an empty result, not some default kind, so a caller can tell a
    // misspelt kind from a real one.
    EXPECT_FALSE(contenttool::SkinKindFromName("blob"));
    EXPECT_EQ(contenttool::SkinKindFromName("slot_light"), SkinKind::SlotLight);
}

}  // namespace
