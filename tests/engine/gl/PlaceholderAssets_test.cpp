// The pictures the content tool takes in, and the stand-in sounds and effects it writes, for the
// game's resource names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/contenttool/PlaceholderBuilder.h"
#include "app/contenttool/PlaceholderSound.h"
#include "engine/audio/WavFormat.h"
#include "engine/gl/PlaceholderArt.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/TemplateProperties.h"
#include "tests/testkit/Files.h"
#include "tests/testkit/TempDir.h"

namespace {

namespace fs = std::filesystem;
using contenttool::PlaceholderBuilder;
using contenttool::PlaceholderSound;

using testkit::ReadFile;
using testkit::WriteFile;

// One list carries each kind of line the reader has to cope with: a Windows line end, an empty
// line, a line of spaces, a space inside a name, lower case and a repeat. Blank lines vanish
// without a problem, "sound one" becomes SOUND_ONE, and the second UI_ICON_A is reported but still
// leaves one entry, in list order.
TEST(PlaceholderAssetsTest, ListsReadAsTheGeneratedEnumerationsReadThem) {
    std::vector<std::string> problems;
    const auto names = PlaceholderBuilder::MemberNames("UI_ICON_A\r\n\n  \nsound one\nlower_case\nUI_ICON_A\n", problems);
    EXPECT_EQ(names, (std::vector<std::string>{"UI_ICON_A", "SOUND_ONE", "LOWER_CASE"}));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("UI_ICON_A is named twice"), std::string::npos);

    problems.clear();
    // A leading digit and a hyphen are not repaired the way a space is. Each bad line adds its own
    // problem, so one run reports both.
    PlaceholderBuilder::MemberNames("9LIVES\nBAD-NAME\n", problems);
    EXPECT_EQ(problems.size(), 2u) << "neither makes a member name";
}

TEST(PlaceholderAssetsTest, SoundsAreShortWavClipsOfTheirKind) {
    struct Case {
        const char* name;
        PlaceholderSound::Kind kind;
        double minSeconds, maxSeconds;
    };
    // The kind comes from the name alone, and the length ranges are loose on purpose of the check:
    // they bound a clip without fixing its exact duration. Only the music case has to last for
    // seconds.
    const Case cases[] = {
        {"SOUND_COMMON_BTN", PlaceholderSound::Kind::Tone, 0.1, 0.5},
        {"SOUND_BALLOON_BOOM", PlaceholderSound::Kind::Noise, 0.1, 0.6},
        {"SOUND_ROOM_1_WIND_WINDOW", PlaceholderSound::Kind::Noise, 0.1, 0.6},
        {"SOUND_GAME_BG", PlaceholderSound::Kind::Music, 2.0, 8.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceholderSound::KindFor(c.name), c.kind) << c.name;
        // MakeWav returns the whole file as bytes, and the engine's own reader parses it here, so
        // a header the game could not load fails the test.
        const std::string wav = PlaceholderSound::MakeWav(c.name);
        std::istringstream in(wav);
        std::string error;
        std::optional<engine::WavFormat> format = engine::WavFormat::Read(in, error);
        ASSERT_TRUE(format) << c.name << ": " << error;
        // Format code 1 is uncompressed PCM, which the direct reading of samples below depends on.
        EXPECT_EQ(format->formatCode, 1) << c.name;
        EXPECT_EQ(format->sampleRate, PlaceholderSound::SampleRate) << c.name;
        EXPECT_GE(format->Seconds(), c.minSeconds) << c.name;
        EXPECT_LE(format->Seconds(), c.maxSeconds) << c.name;
        // 44 bytes is the smallest usual PCM header: 12 for RIFF/WAVE, 24 for the fmt chunk and 8
        // for the data chunk's header. Equality proves that nothing follows the samples and that
        // they start at offset 44, where the next lines read them.
        EXPECT_EQ(format->dataBytes + 44, wav.size()) << c.name;
        // Audible, starting from silence so it never clicks.
        const auto* samples = reinterpret_cast<const int16_t*>(wav.data() + 44);
        // Two bytes make one 16-bit sample. Each is widened to int before std::abs, so -32768
        // gives 32768, which then fails the clipping check instead of overflowing.
        const std::size_t count = format->dataBytes / 2;
        int loudest = 0;
        for (std::size_t i = 0; i < count; ++i) loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
        EXPECT_GT(loudest, 3000) << c.name;
        EXPECT_LT(loudest, 32767) << c.name << " clips";
        EXPECT_EQ(samples[0], 0) << c.name;
        // The same name must give the same bytes, because a rebuild counts a sound as written only
        // when its content changed.
        EXPECT_EQ(wav, PlaceholderSound::MakeWav(c.name)) << c.name;
    }
    // Names that differ in a single digit still get different sounds.
    EXPECT_NE(PlaceholderSound::MakeWav("SOUND_MAP_STAR_1"), PlaceholderSound::MakeWav("SOUND_MAP_STAR_2"));
}

// Gives each test a small, valid set of lists, pictures and one UI template in its own temporary
// directory. Tests then change one thing and call Build, reading the result from the returned
// counts and from the output folder. Nothing is written to the output folder by the setup itself,
// so a first build starts without one.
class PlaceholderBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(content_ / "resources/sprites.txt", "UI_ICON_COMMON_COIN\nSCENE_1_ACTOR_1\n");
        WriteFile(content_ / "resources/textures.txt", "NEWFLOOR\n");
        WriteFile(content_ / "resources/audio.txt", "SOUND_WIN\nSOUND_LOSE\n");
        WriteFile(content_ / "resources/prefabs.txt", "UI_AWARDS\nWALL\n");
        // UI_PANEL is in none of the lists; only the template below asks for it. The contents are
        // plain text, not PNG data, so a test can tell a picture was taken over byte for byte.
        for (const char* name : {"UI_ICON_COMMON_COIN", "SCENE_1_ACTOR_1", "NEWFLOOR", "UI_PANEL"})
            WriteFile(art_ / "sprites" / (std::string(name) + ".png"), std::string("made ") + name);
        // Two traps sit beside the real picture: a Text value that looks like a resource name, and
        // an empty normalBg. Neither has a picture, and the build must succeed all the same.
        WriteFile(templates_ / "UI_SHOP.json",
                  R"({"name": "UI_SHOP", "children": [{"name": "bg", "components": [{"type": "Image", "sprite": "UI_PANEL"},
                     {"type": "Text", "text": "UI_NOT_A_PICTURE"}, {"type": "Button", "normalBg": ""}]}]})");
    }

    // Makes a new builder each time, so a second build has to learn what is already there from the
    // output folder, not from the builder object.
    contenttool::BuildResult Build() { return PlaceholderBuilder(content_, out_, art_, templates_).Build(); }

    // Must stay the first member: the paths below are built from it, and members are initialised
    // in declaration order.
    testkit::TempDir temp_;
    fs::path content_ = temp_ / "content";
    fs::path art_ = temp_ / "art";
    fs::path templates_ = temp_ / "ui";
    fs::path out_ = temp_ / "assets";
};

// Sprites and textures both land in the sprites folder, under their resource names. The six files
// are two sprites, one texture, the template's UI_PANEL and two sounds; UI_AWARDS and WALL are
// prefabs without an effect prefix and add none.
TEST_F(PlaceholderBuildTest, TakesEveryMadePictureAndWritesASoundPerNameWhereTheGameLoadsThem) {
    contenttool::BuildResult result = Build();
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // error list.
    ASSERT_TRUE(result.Ok()) << result.Errors.front();
    EXPECT_EQ(result.FilesWritten, 6) << "four pictures and two sounds";
    for (const char* name : {"UI_ICON_COMMON_COIN", "SCENE_1_ACTOR_1", "NEWFLOOR", "UI_PANEL"})
        EXPECT_EQ(ReadFile(out_ / "sprites" / (std::string(name) + ".png")), std::string("made ") + name) << name;
    for (const char* sound : {"SOUND_WIN", "SOUND_LOSE"})
        EXPECT_EQ(ReadFile(out_ / "audio" / (std::string(sound) + ".wav")), PlaceholderSound::MakeWav(sound));
}

// Each result pairs the picture's name with the field that named it, which is what lets an error
// quote the field. A appears twice because repeats are kept and children are searched too; C and D
// sit in other fields, and the empty normalBg is skipped.
TEST(PlaceholderAssetsTest, TemplatesNameTheirPicturesInSpriteTextureAndBackgroundFields) {
    auto found = PlaceholderBuilder::TemplateSprites(
        R"({"components": [{"type": "Image", "sprite": "A", "color": [1, 1, 1, 1]}, {"type": "RawImage", "texture": "B"},
            {"type": "Text", "text": "C", "name": "D"}, {"type": "Play", "hardPlaySp": "E", "selfBg": "F", "normalBg": ""}],
            "children": [{"components": [{"type": "Image", "sprite": "A"}]}]})");
    // Sorted so that the check does not depend on the order in which the tree is walked.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::pair<std::string, std::string>>{
                         {"A", "sprite"}, {"A", "sprite"}, {"B", "texture"}, {"E", "hardPlaySp"}, {"F", "selfBg"}}));
    // Text that does not parse gives an empty result, not an exception.
    EXPECT_TRUE(PlaceholderBuilder::TemplateSprites("not json").empty());
}

TEST_F(PlaceholderBuildTest, FollowsTheListsAndRewritesOnlyWhatChanged) {
    ASSERT_TRUE(Build().Ok());
    const std::string coin = ReadFile(out_ / "sprites/UI_ICON_COMMON_COIN.png");
    // No build wrote this file, so its removal shows that cleaning goes by what the lists and
    // templates call for now.
    WriteFile(out_ / "sprites/UNLISTED.png", "x");

    // The new entry is written with spaces and in lower case, yet its picture is looked up as
    // UI_ICON_NEW.png, the converted name.
    WriteFile(content_ / "resources/sprites.txt", "UI_ICON_COMMON_COIN\nSCENE_1_ACTOR_1\nui icon new\n");
    WriteFile(art_ / "sprites/UI_ICON_NEW.png", "made new");
    WriteFile(content_ / "resources/audio.txt", "SOUND_WIN\n");
    contenttool::BuildResult again = Build();
    ASSERT_TRUE(again.Ok());
    // The other three listed pictures, the template's UI_PANEL and SOUND_WIN are unchanged, so
    // they are left out of the count.
    EXPECT_EQ(again.FilesWritten, 1) << "only the new name's picture";
    EXPECT_EQ(again.FilesRemoved, 2) << "the unlisted image and the dropped sound";
    EXPECT_TRUE(fs::exists(out_ / "sprites/UI_ICON_NEW.png"));
    EXPECT_FALSE(fs::exists(out_ / "sprites/UNLISTED.png"));
    EXPECT_FALSE(fs::exists(out_ / "audio/SOUND_LOSE.wav"));
    EXPECT_EQ(ReadFile(out_ / "sprites/UI_ICON_COMMON_COIN.png"), coin) << "same name, same bytes";
}

// Covers both effect prefixes, mixed with prefabs that get no template. Every template is parsed
// by the engine's library, then its emitter is checked against the name's expected behaviour, and
// a second build must leave all of them as they are.
TEST_F(PlaceholderBuildTest, WritesAnEffectTemplatePerEffectNameOnlyAndTheSameBytesAgain) {
    WriteFile(content_ / "resources/prefabs.txt",
              "EFFECT_ENTITY_ELIMINATE\nUI_AWARDS\nEFFECT_COLLECT_ACTIVITY_TRAIL\nVFX_CANDY_RED\n"
              "EFFECT_LIGHTING_HIT\nWALL\nEFFECT_COLLECT_ACTIVITY_IDLE\n");
    ASSERT_TRUE(Build().Ok());

    struct Case {
        const char* name;
        bool keepsEmitting;
    };
    const Case cases[] = {
        {"EFFECT_ENTITY_ELIMINATE", false},
        {"EFFECT_COLLECT_ACTIVITY_TRAIL", true},
        {"VFX_CANDY_RED", false},
        {"EFFECT_LIGHTING_HIT", true},
        {"EFFECT_COLLECT_ACTIVITY_IDLE", true},
    };
    // Comparing whole sets catches an extra file as well as a missing one.
    std::set<std::string> expected, written;
    for (const Case& c : cases) expected.insert(std::string(c.name) + ".json");
    for (const auto& entry : fs::directory_iterator(out_ / "effects")) written.insert(entry.path().filename().string());
    EXPECT_EQ(written, expected) << "one template per EFFECT_/VFX_ name, none for other prefabs";

    std::map<std::string, std::string> first;
    for (const Case& c : cases) {
        const std::string text = ReadFile(out_ / "effects" / (std::string(c.name) + ".json"));
        first[c.name] = text;
        std::string error;
        auto tree = engine::TemplateLibrary::Parse(text, &error);
        ASSERT_TRUE(tree) << c.name << ": " << error;
        EXPECT_EQ(tree->Name, c.name);
        EXPECT_FALSE(tree->Active) << c.name << ": a template never plays itself";
        std::vector<std::string> types;
        for (const auto& component : tree->Components) types.push_back(component.Type);
        // The order matters as well as the types: the emitter is read by index 2 just below, so
        // this has to stop the test on a mismatch.
        ASSERT_EQ(types, (std::vector<std::string>{"ParticleSystem", "EffectRenderer", "ParticleEmitter"})) << c.name;

        namespace P = engine::TemplateProperties;
        const nlohmann::json& emitter = tree->Components[2].Props;
        // The fallback of -1 fails both branches, so a missing duration cannot pass as "until
        // stopped", which is 0.
        const float duration = P::Float(emitter, "duration").value_or(-1);
        if (c.keepsEmitting) {
            EXPECT_EQ(duration, 0.0f) << c.name << ": emits until stopped";
            EXPECT_GT(P::Float(emitter, "rate").value_or(0), 0.0f) << c.name;
        } else {
            EXPECT_GT(duration, 0.0f) << c.name << ": bursts once";
            EXPECT_GT(P::Int(emitter, "burst").value_or(0), 0) << c.name;
        }
        const engine::Color start = P::ColorValue(emitter, "startColor").value_or(engine::Color::Black());
        const engine::Color fill = engine::PlaceholderArt::ColorFor(c.name);
        EXPECT_NEAR(start.r, fill.r, 0.01f) << c.name << ": the colour of the name's placeholder";
        EXPECT_NEAR(start.g, fill.g, 0.01f) << c.name;
        EXPECT_NEAR(start.b, fill.b, 0.01f) << c.name;
        // The end colour has zero alpha, so particles fade out completely.
        EXPECT_EQ(P::ColorValue(emitter, "endColor").value_or(engine::Color::White()).a, 0.0f) << c.name;
    }
    EXPECT_NE(first["EFFECT_ENTITY_ELIMINATE"], first["VFX_CANDY_RED"]);

    contenttool::BuildResult again = Build();
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(again.FilesWritten, 0);
    for (const Case& c : cases)
        EXPECT_EQ(ReadFile(out_ / "effects" / (std::string(c.name) + ".json")), first[c.name]) << c.name;
}

// Each case breaks one thing in an otherwise valid setup. The build must name the offending file
// first, say what is wrong, and leave no output folder behind.
TEST_F(PlaceholderBuildTest, RefusesListsTheGameCouldNotUseAndWritesNothing) {
    struct Case {
        const char* what;
        const char* file;  // under content/resources; a template with "ui/"; else under content with "content/"
        const char* text;  // null: the file is removed
        const char* message;
    };
    // The repeat is found after conversion, since sound_win and SOUND_WIN are the same member. A
    // texture may not share a sprite's name, as both would become the same file in the sprites
    // folder.
    const Case cases[] = {
        {"bad name", "sprites.txt", "UI_ICON_A\nUI-ICON-B\n", "does not make a member name"},
        {"repeated name", "audio.txt", "SOUND_WIN\nsound_win\n", "named twice"},
        {"texture named like a sprite", "textures.txt", "SCENE_1_ACTOR_1\n", "is a sprite name too"},
        {"list missing", "audio.txt", nullptr, "missing"},
        {"a sprite without a picture", "sprites.txt", "UI_ICON_COMMON_COIN\nUI_ICON_LOST\n", "UI_ICON_LOST: it has no picture"},
        {"a texture without a picture", "textures.txt", "NEWFLOOR\nOLDFLOOR\n", "OLDFLOOR: it has no picture"},
        {"a template's picture missing", "ui/UI_PLAY.json",
         R"({"components": [{"type": "Image", "sprite": "UI_PANEL"}, {"type": "Play", "hardPlaySp": "HOME_PLAY_BTN_HARD"}]})",
         "hardPlaySp \"HOME_PLAY_BTN_HARD\": it has no picture"},
        {"a skeleton part's picture missing", "content/ui/skeletons.json",
         R"({"Skeletons": [{"Name": "box", "Animations": [{"Name": "open", "Duration": 0.5}],
             "Parts": [{"Name": "lid", "Sprite": "UI_PANEL"}, {"Name": "shine", "Sprite": "UI_SHINE"}]}]})",
         "Sprite \"UI_SHINE\": it has no picture"},
        {"a scene piece's picture missing", "content/scenebuild/scenes/room_1.json",
         R"({"name": "room_1", "children": [{"name": "sofa", "components": [{"type": "Image", "sprite": "ROOM_1_SOFA"}]}]})",
         "sprite \"ROOM_1_SOFA\": it has no picture"},
    };
    for (const Case& c : cases) {
        // Called again by hand to restore the lists that the previous case changed or removed. It
        // does not touch what a case added elsewhere, so the loop below deletes those leftovers
        // and any output.
        SetUp();
        for (const fs::path& earlier : {out_, content_ / "ui", content_ / "scenebuild", templates_ / "UI_PLAY.json"})
            fs::remove_all(earlier);
        const std::string name = c.file;
        // The prefix picks the root and is then cut off: "ui/UI_PLAY.json" becomes UI_PLAY.json
        // among the templates, and "content/ui/skeletons.json" becomes ui/skeletons.json under
        // content.
        const fs::path file = name.starts_with("ui/")        ? templates_ / name.substr(3)
                              : name.starts_with("content/") ? content_ / name.substr(8)
                                                             : content_ / "resources" / c.file;
        if (c.text) WriteFile(file, c.text);
        else fs::remove(file);
        contenttool::BuildResult result = Build();
        ASSERT_FALSE(result.Ok()) << c.what;
        // rfind with position 0 can match only at the start, so the error must begin with the full
        // path of the file at fault.
        EXPECT_EQ(result.Errors.front().rfind(file.string() + ": ", 0), 0u) << c.what << ": " << result.Errors.front();
        EXPECT_NE(result.Errors.front().find(c.message), std::string::npos) << c.what << ": " << result.Errors.front();
        // The folder was deleted before the build, so finding it now would mean something was
        // written before all checks had passed.
        EXPECT_FALSE(fs::exists(out_)) << c.what;
    }
}

}  // namespace
