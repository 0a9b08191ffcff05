/*
 * Fills the lists of a ResRef in one pass at boot. Sprites and textures are entered by name alone,
 * without a look at the disk, while sounds and effect templates are searched for and loaded here.
 * The enumeration loops run in value order and push an entry for a missing file too, so an entry's
 * position equals its enumeration value. Skin sizes and borders take another path: they go to the
 * UI system's sprite catalogue instead of the registry.
 */
#include "game/boot/ResourceRegistry.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/TemplateProperties.h"
#include "engine/ui/TextMaterials.h"
#include "game/core/EffectComponents.h"
#include "game/core/GameLog.h"
#include "game/core/LabelLooks.h"
#include "game/core/ResRef.h"
#include "game/define/ResourceNames.h"
#include "game/level/ItemArt.h"
#include "game/team/TeamBadges.h"

namespace game {

namespace {

// An emitter's settings, keyed by its fields in lower camel case; a missing one keeps its default.
void ReadEmitter(engine::ParticleEmitter& e, const nlohmann::json& p, engine::TemplateContext&) {
    namespace P = engine::TemplateProperties;
    if (auto v = P::Float(p, "rate")) e.Rate = *v;
    if (auto v = P::Int(p, "burst")) e.Burst = *v;
    if (auto v = P::Float(p, "duration")) e.Duration = *v;
    if (auto v = P::Float(p, "lifetime")) e.Lifetime = *v;
    if (auto v = P::Float(p, "speed")) e.Speed = *v;
    if (auto v = P::Vec3(p, "direction")) e.Direction = *v;
    if (auto v = P::Float(p, "spread")) e.Spread = *v;
    if (auto v = P::Vec3(p, "gravity")) e.Gravity = *v;
    if (auto v = P::Float(p, "startSize")) e.StartSize = *v;
    if (auto v = P::Float(p, "endSize")) e.EndSize = *v;
    if (auto v = P::ColorValue(p, "startColor")) e.StartColor = *v;
    if (auto v = P::ColorValue(p, "endColor")) e.EndColor = *v;
    if (auto v = P::Int(p, "maxParticles")) e.MaxParticles = *v;
}

// Makes these type names known to the component registry, so it has to run before the first
// template that uses them is instantiated. ParticleEmitter is registered with a reader for its
// settings; the other two are registered by name alone.
void RegisterEffectComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<EffectRenderer>("EffectRenderer");
    registry.Register<engine::ParticleEmitter>("ParticleEmitter", ReadEmitter);
}

// A template is an inactive root of its own in the persistent scene: instances are copied from it
// and it never plays itself.
void AddEffectTemplates(ResRef& registry, const std::filesystem::path& folder) {
    RegisterEffectComponents();
    engine::TemplateLibrary templates;
    templates.SetFolder(folder);
    engine::Application* app = engine::Application::Current();
    // One entry is pushed per prefab name, so reserving the full count avoids regrowing the list.
    registry.AllPrefabs.reserve(PrefabNameCount);
    for (int i = 0; i < PrefabNameCount; ++i) {
        const std::string name = EnumName(static_cast<PrefabName>(i));
        PrefabInfo info{{name}, nullptr};
        // Passing an error code makes the file check report trouble as false instead of throwing,
        // so an unreadable folder just leaves the entry without an object.
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / (name + ".json"), error)) {
            if (engine::GameObject* effect = templates.Instantiate(name)) {
                // Switched off as soon as it exists, so that the template itself does not run;
                // whoever starts an effect works from a copy.
                effect->SetActive(false);
                // The registry keeps a plain pointer to the template, so the object must outlive
                // the scene it was made in, or the entry would dangle after the next scene load.
                if (app) app->Scenes().DontDestroyOnLoad(effect);
                info.Res = effect;
            }
        }
        // Pushed whether or not a template was found; skipping the missing ones would shift every
        // later entry away from its enumeration value.
        registry.AllPrefabs.push_back(std::move(info));
    }
}

// The sizes and nine-slice borders of the made art ("sprites/skin.json": name -> {size, border}),
// so that sliced images of the skin keep their corners at every size.
void RegisterSkinSprites(const std::filesystem::path& assetRoot) {
    // The catalogue belongs to the UI system, so without one there is nowhere to put the sizes and
    // the file is not even opened.
    engine::UISystem* ui = engine::UISystem::Instance();
    if (!ui) return;
    std::ifstream in(assetRoot / "sprites" / "skin.json", std::ios::binary);
    if (!in) return;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the warning below. A missing file has already returned silently above.
    const nlohmann::json skin = nlohmann::json::parse(in, nullptr, false);
    if (!skin.is_object()) {
        GameLog::LogWarning("sprites/skin.json: does not read");
        return;
    }
    for (const auto& [name, info] : skin.items()) {
        const nlohmann::json size = info.value("size", nlohmann::json());
        // A sprite needs a size of exactly two numbers; an entry without one is skipped and the
        // rest of the file is still read.
        if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number()) continue;
        engine::SpriteInfo sprite{{size[0].get<float>(), size[1].get<float>()}, {}};
        const nlohmann::json border = info.value("border", nlohmann::json());
        // The border is optional. Unless it is four numbers it stays zero: a size of [64, 64] with
        // a border of [12, 12, 12] registers a 64 by 64 sprite with no border.
        if (border.is_array() && border.size() == 4 && std::all_of(border.begin(), border.end(), [](const auto& v) { return v.is_number(); }))
            sprite.Border = {border[0].get<float>(), border[1].get<float>(), border[2].get<float>(), border[3].get<float>()};
        ui->Sprites().Register(name, sprite);
    }
}

}  // namespace

ResRef* SetUpResourceRegistry(engine::GameObject& host, const std::filesystem::path& assetRoot) {
    auto* registry = host.AddComponent<ResRef>();
    registry->AllSprites.reserve(SpriteNameCount);
    for (int i = 0; i < SpriteNameCount; ++i) {
        const std::string name = EnumName(static_cast<SpriteName>(i));
        // The enumeration name serves twice, as the key to look up and as the name of the picture
        // to draw.
        registry->AllSprites.push_back(SpriteInfo{{name}, name});
    }
    // Every entity's icon: the made art names one for each entity of the catalogue.
    for (const ItemArtEntry& entry : ItemArt::Table().Items)
        if (!entry.Icon.empty()) registry->AllEntitySprites.push_back(SpriteInfo{{entry.id}, entry.Icon});
    RegisterSkinSprites(assetRoot);
    AddTeamBadges(*registry);
    registry->AllTextures.reserve(TextureNameCount);
    for (int i = 0; i < TextureNameCount; ++i) {
        const std::string name = EnumName(static_cast<TextureName>(i));
        registry->AllTextures.push_back(TextureInfo{{name}, name});
    }
    // May be null, in which case the loop below still lists each sound but leaves its clip null.
    engine::AudioSystem* audio = engine::AudioSystem::Get();  // silent when no device was opened
    registry->AllAudios.reserve(AudioNameCount);
    for (int i = 0; i < AudioNameCount; ++i) {
        const std::string name = EnumName(static_cast<AudioName>(i));
        const std::filesystem::path file = assetRoot / "audio" / (name + ".wav");
        std::error_code error;
        AudioInfo info{{name}, nullptr};
        // The clip is loaded under its enumeration name, for example assetRoot/audio/NAME.wav as
        // NAME. If the file is absent, Res stays null and the entry is kept.
        if (audio && std::filesystem::is_regular_file(file, error)) info.Res = audio->LoadClip(name, file);
        registry->AllAudios.push_back(std::move(info));
    }
    AddEffectTemplates(*registry, assetRoot / "effects");
    RegisterLabelLooks(*registry);
    return registry;
}

}  // namespace game
