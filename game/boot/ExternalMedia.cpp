#include "game/boot/ExternalMedia.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <stb/stb_image.h>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameLog.h"
#include "game/core/ResRef.h"

namespace game {

namespace {

using FileKind = ExternalConfigLoader::FileKind;

template <class Info>
Info* FirstNamed(std::vector<Info>& list, std::string_view name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Info& info) { return info.Name == name; });
    return it == list.end() ? nullptr : &*it;
}

// The drawing name the picture is registered under; empty (logged) when the file holds no picture.
std::string RegisterPicture(std::string_view folder, const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    // Only the header is read here: the renderer decodes the file when it first draws the name.
    if (!stbi_info(file.c_str(), &width, &height, &channels)) {
        GameLog::LogWarningFormat("ExternalMedia: {0} is not a picture: {1}", file.string(), stbi_failure_reason());
        return {};
    }
    std::string name = std::string(folder) + ":" + file.stem().string();
    engine::SpriteInfo info{{static_cast<float>(width), static_cast<float>(height)}, {}};
    if (engine::UISystem* ui = engine::UISystem::Instance()) ui->Sprites().RegisterFile(name, info, file);
    return name;
}

}  // namespace

void ApplyExternalMedia(FileKind kind, const std::filesystem::path& file) {
    ResRef* registry = ResRef::GetInstance();
    if (!registry) return;
    const std::string name = file.stem().string();
    // A file that cannot be read is logged and keeps the entry as it was.
    auto setPicture = [&](std::string& res, std::string_view folder) {
        if (std::string picture = RegisterPicture(folder, file); !picture.empty()) res = std::move(picture);
    };
    switch (kind) {
        case FileKind::Picture:
            if (TextureInfo* entry = FirstNamed(registry->AllTextures, name)) return setPicture(entry->Res, "ExternalPic");
            break;
        case FileKind::Audio:
            if (AudioInfo* entry = FirstNamed(registry->AllAudios, name)) {
                engine::AudioSystem* audio = engine::AudioSystem::Get();
                if (std::shared_ptr<engine::AudioClip> clip = audio ? audio->LoadClip(name, file) : nullptr)
                    entry->Res = std::move(clip);
                return;
            }
            break;
        case FileKind::Sprite:
            if (SpriteInfo* entry = FirstNamed(registry->AllSprites, name)) return setPicture(entry->Res, "ExternalSprite");
            break;
        case FileKind::EntitySprite:
            if (SpriteInfo* entry = FirstNamed(registry->AllEntitySprites, name)) setPicture(entry->Res, "ExternalEntitySprite");
            else if (std::string picture = RegisterPicture("ExternalEntitySprite", file); !picture.empty())
                registry->AllEntitySprites.push_back(SpriteInfo{{name}, std::move(picture)});
            registry->ListsChanged();  // entity icons are looked up through a map by name
            return;
        case FileKind::Config: return;
    }
    GameLog::LogFormat("ExternalMedia: no registry entry named {0}; {1} is not used", name, file.string());
}

}  // namespace game
