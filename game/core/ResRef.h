// ResRef: the resource registry, a persistent scene component whose lists hold the assets the game
// needs at any moment (window and widget templates, effects, clips, icons, entity icons, tray
// textures, team badges). Code names them with the generated enumerations of
// game/define/ResourceNames.h, whose values are positions in these lists, so the lists and the
// enumerations change together. Entity icons and badges are found by name instead.
//
// The lists are filled when the registry is set up; only a developer build's external files change
// entries afterwards, during the boot, and call ListsChanged. The component made last is the
// instance every lookup reads; without one every lookup answers none.
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/define/ResourceNames.h"

namespace engine {
class AudioClip;
class Material;
}  // namespace engine

namespace game {

enum class ResKind { Prefab = 0, Audio = 1, Sprite = 2, EntitySprite = 3, Texture = 4, Badge = 5 };

struct ResInfo {
    std::string Name;
};
// An object template: an inactive node that instances are copied from.
struct PrefabInfo : ResInfo {
    engine::WeakRef<engine::GameObject> Res;
};
struct AudioInfo : ResInfo {
    std::shared_ptr<engine::AudioClip> Res;
};
// Sprites and textures are named assets of the UI toolkit and the renderer: Res is that name,
// empty for none.
struct SpriteInfo : ResInfo {
    std::string Res;
};
struct TextureInfo : ResInfo {
    std::string Res;
};
struct BadgeInfo : SpriteInfo {
    bool IsFlag = false;
};

class ResRef : public engine::Behaviour {
public:
    std::vector<PrefabInfo> AllPrefabs;
    std::vector<AudioInfo> AllAudios;
    std::vector<SpriteInfo> AllSprites;
    std::vector<SpriteInfo> AllEntitySprites;  // item icons, named by entity id
    std::vector<TextureInfo> AllTextures;
    std::vector<BadgeInfo> AllBadgets;
    std::shared_ptr<engine::Material> GoldNameMat;  // the material of gold player names
    // Font names by LanguageId: ordinary texts and description texts.
    std::vector<std::string> LanguageFonts;
    std::vector<std::string> DescFonts;

    // The component made last, or null.
    static ResRef* GetInstance() { return instance_.Get(); }

    // By position; none for None, a value at or past the end of the list, or no registry.
    static engine::GameObject* GetPrefab(PrefabName name);
    static std::shared_ptr<engine::AudioClip> GetAudioClip(AudioName name);
    static std::string GetSprite(SpriteName name);
    static std::string GetTexture(TextureName name);

    // By name, case-sensitive, the first entry of that name.
    static std::shared_ptr<engine::AudioClip> GetAudioClipByName(std::string_view name);
    static std::string GetBadge(std::string_view name);
    // An entry picked uniformly from the badges that are not flags; null when there is none.
    static const BadgeInfo* GetRandomBadge();
    // The icon of an entity id; where a name repeats, the first entry wins.
    static std::string GetEntitySprite(std::string_view name);

    // Becomes the instance and survives scene loads.
    void Awake() override;
    // After an entry changed or was added: the lookups by name are built again on their next use.
    void ListsChanged() {
        plainBadges_.reset();
        entitySprites_.reset();
    }

private:
    static inline engine::WeakRef<ResRef> instance_;

    // Built on first use and after ListsChanged: positions in AllBadgets, and entity sprites by name.
    std::optional<std::vector<std::size_t>> plainBadges_;
    std::optional<std::map<std::string, std::string, std::less<>>> entitySprites_;
};

}  // namespace game
