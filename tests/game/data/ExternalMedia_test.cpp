// The boot's handler of the external media files: what each kind does to the resource registry
// and how a picture reaches the renderer (a drawing name of its own in the UI's sprite catalogue).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image2D.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UISystem.h"
#include "game/boot/ExternalMedia.h"
#include "game/boot/ResourceRegistry.h"
#include "game/core/ResRef.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Kind = ExternalConfigLoader::FileKind;

// Gives each case a registry on a host object that outlasts scene changes, and writers for small
// real media files, so the handler decodes true PNG and WAV data. The members are built before the
// constructor body runs, which is why that body can already use `app` and `assets`.
class ExternalMediaTest : public ::testing::Test {
protected:
    ExternalMediaTest() {
        engine::GameObject* host = engine::GameObject::Create("host");
        app.App().Scenes().DontDestroyOnLoad(host);
        registry = SetUpResourceRegistry(*host, assets.Path());  // no shipped files: no clips
    }

    fs::path Picture(const std::string& file, int width, int height) {
        const fs::path path = media / file;
        fs::create_directories(path.parent_path());
        EXPECT_TRUE(engine::Image2D(width, height, engine::Color::White()).WritePng(path));
        return path;
    }
    // A mono 16-bit PCM sound of `samples` at 8 kHz.
    fs::path Sound(const std::string& file, uint32_t samples) {
        const fs::path path = media / file;
        fs::create_directories(path.parent_path());
        // Builds the WAV by hand: a RIFF header, a 16-byte format chunk, then silent samples.
        std::vector<uint8_t> b;
        // WAV numbers are little-endian, so the lowest byte goes first: 8036 (0x1F64) is stored as
        // 64 1F 00 00.
        auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); };
        auto u16 = [&](uint16_t v) { b.push_back(static_cast<uint8_t>(v)); b.push_back(static_cast<uint8_t>(v >> 8)); };
        auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
        tag("RIFF");
        // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and
        // 8 for the data header make 36, plus two bytes a sample. 4000 samples give 8036.
        u32(36 + samples * 2);
        tag("WAVE");
        tag("fmt ");
        u32(16);
        u16(1);  // PCM
        u16(1);
        u32(8000);
        // Bytes per second must agree with the fields around it: 8000 samples of 2 bytes on one
        // channel.
        u32(16000);
        u16(2);
        u16(16);
        tag("data");
        u32(samples * 2);
        b.resize(b.size() + samples * 2, 0);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        return path;
    }
    static engine::SpriteCatalog& Catalog() { return engine::UISystem::Instance()->Sprites(); }

    testkit::TestApp app;
    testkit::TempDir assets, media;
    ResRef* registry = nullptr;
};

TEST_F(ExternalMediaTest, PicturesAndIconsReplaceTheirEntryAndAreDrawnFromTheirFileAtItsSize) {
    // The entry has to exist beforehand, so that this case covers replacing an icon and the count
    // at the end stays 1.
    registry->AllEntitySprites.push_back(SpriteInfo{{"item_7"}, "shipped_item_7"});
    struct Case {
        Kind kind;
        std::string name;
        // A function and not a string, because the entry's Res changes when the media is applied
        // and must be read afterwards.
        std::function<std::string()> res;
    };
    const std::string texture = EnumName(TextureName::GAMESLOT2), sprite = EnumName(SpriteName::SCENE_1_ACTOR_2);
    const std::vector<Case> cases = {
        {Kind::Picture, texture, [] { return ResRef::GetTexture(TextureName::GAMESLOT2); }},
        {Kind::Sprite, sprite, [] { return ResRef::GetSprite(SpriteName::SCENE_1_ACTOR_2); }},
        {Kind::EntitySprite, "item_7", [this] { return registry->AllEntitySprites.front().Res; }},
    };
    // Every round gets its own size, 11x22, 12x24 and 13x26, so a picture left from an earlier
    // round cannot pass for the current one.
    int size = 10;
    for (const Case& c : cases) {
        ++size;
        const fs::path file = Picture(c.name + ".png", size, size * 2);
        ApplyExternalMedia(c.kind, file);

        const std::string res = c.res();
        // The picture is catalogued under the entry's new Res, not under the file's stem; a lookup
        // by the stem must still find nothing.
        EXPECT_EQ(Catalog().Find(c.name), nullptr) << c.name << ": the shipped name stays the sprites folder's";
        ASSERT_NE(Catalog().FindFile(res), nullptr) << c.name << " now draws '" << res << "'";
        EXPECT_EQ(*Catalog().FindFile(res), file) << c.name;
        ASSERT_NE(Catalog().Find(res), nullptr) << c.name;
        EXPECT_EQ(Catalog().Find(res)->Size, engine::Vector2(static_cast<float>(size), static_cast<float>(size * 2)))
            << c.name;
    }
    EXPECT_EQ(registry->AllEntitySprites.size(), 1u) << "an existing icon is replaced, not added";
}

TEST_F(ExternalMediaTest, ASoundBecomesItsEntrysClip) {
    const std::string name = EnumName(AudioName::SOUND_BOX_DOWN);
    // No clips are shipped here, so a clip found later can only come from the file applied below.
    ASSERT_EQ(ResRef::GetAudioClip(AudioName::SOUND_BOX_DOWN), nullptr);
    // The subfolder and the upper-case ending must not keep the stem from matching the entry.
    const fs::path file = Sound("x/" + name + ".WAV", 4000);
    ApplyExternalMedia(Kind::Audio, file);

    std::shared_ptr<engine::AudioClip> clip = ResRef::GetAudioClip(AudioName::SOUND_BOX_DOWN);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Path(), file);
    // 4000 samples at 8000 a second last 0.5 seconds.
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
    EXPECT_EQ(engine::AudioSystem::Get()->FindClip(name), clip) << "played by name too";
}

TEST_F(ExternalMediaTest, NamesWithoutAnEntryChangeNothingButANewEntityIconIsAdded) {
    const std::string texture = EnumName(TextureName::GAMESLOT2);
    // The name matches an entry but the bytes are no PNG, so a file that cannot be decoded has to
    // leave that entry as it was.
    std::ofstream(media / (texture + ".png")) << "not a picture";
    ApplyExternalMedia(Kind::Picture, media / (texture + ".png"));
    ApplyExternalMedia(Kind::Picture, Picture("NOT_A_TEXTURE.png", 8, 8));
    ApplyExternalMedia(Kind::Sprite, Picture("NOT_A_SPRITE.png", 8, 8));
    ApplyExternalMedia(Kind::Audio, Sound("NOT_A_SOUND.wav", 10));
    // In an untouched entry Res equals Name. The loop covers the whole table, so a change to the
    // wrong entry would show as well.
    for (int i = 0; i < TextureNameCount; ++i)
        EXPECT_EQ(registry->AllTextures[i].Res, registry->AllTextures[i].Name) << registry->AllTextures[i].Name;
    for (int i = 0; i < SpriteNameCount; ++i)
        EXPECT_EQ(registry->AllSprites[i].Res, registry->AllSprites[i].Name) << registry->AllSprites[i].Name;
    EXPECT_EQ(registry->AllTextures.size(), static_cast<std::size_t>(TextureNameCount));
    EXPECT_EQ(registry->AllSprites.size(), static_cast<std::size_t>(SpriteNameCount));
    EXPECT_EQ(ResRef::GetAudioClipByName("NOT_A_SOUND"), nullptr);
    EXPECT_EQ(engine::AudioSystem::Get()->FindClip("NOT_A_SOUND"), nullptr);

    // The miss must not stick: the same lookup after the icon is applied has to return the new
    // Res.
    EXPECT_EQ(ResRef::GetEntitySprite("item_9"), "") << "looked up once before the icon comes";
    // The icon lies in a subfolder, but its entry is named by the stem alone, "item_9".
    const fs::path icon = Picture("icons/item_9.png", 30, 40);
    ApplyExternalMedia(Kind::EntitySprite, icon);
    ASSERT_EQ(registry->AllEntitySprites.size(), 1u);
    EXPECT_EQ(registry->AllEntitySprites[0].Name, "item_9");
    const std::string res = ResRef::GetEntitySprite("item_9");
    ASSERT_NE(Catalog().FindFile(res), nullptr) << res;
    EXPECT_EQ(*Catalog().FindFile(res), icon);
}

}  // namespace
}  // namespace game
