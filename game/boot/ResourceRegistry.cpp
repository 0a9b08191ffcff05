#include "game/boot/ResourceRegistry.h"

#include <string>
#include <system_error>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "game/core/ResRef.h"
#include "game/define/ResourceNames.h"

namespace game {

ResRef* SetUpResourceRegistry(engine::GameObject& host, const std::filesystem::path& assetRoot) {
    auto* registry = host.AddComponent<ResRef>();
    registry->AllSprites.reserve(SpriteNameCount);
    for (int i = 0; i < SpriteNameCount; ++i) {
        const std::string name = EnumName(static_cast<SpriteName>(i));
        registry->AllSprites.push_back(SpriteInfo{{name}, name});
    }
    registry->AllTextures.reserve(TextureNameCount);
    for (int i = 0; i < TextureNameCount; ++i) {
        const std::string name = EnumName(static_cast<TextureName>(i));
        registry->AllTextures.push_back(TextureInfo{{name}, name});
    }
    engine::AudioSystem* audio = engine::AudioSystem::Get();  // silent when no device was opened
    registry->AllAudios.reserve(AudioNameCount);
    for (int i = 0; i < AudioNameCount; ++i) {
        const std::string name = EnumName(static_cast<AudioName>(i));
        const std::filesystem::path file = assetRoot / "audio" / (name + ".wav");
        std::error_code error;
        AudioInfo info{{name}, nullptr};
        if (audio && std::filesystem::is_regular_file(file, error)) info.Res = audio->LoadClip(name, file);
        registry->AllAudios.push_back(std::move(info));
    }
    return registry;
}

}  // namespace game
