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
    registry.AllPrefabs.reserve(PrefabNameCount);
    for (int i = 0; i < PrefabNameCount; ++i) {
        const std::string name = EnumName(static_cast<PrefabName>(i));
        PrefabInfo info{{name}, nullptr};
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / (name + ".json"), error)) {
            if (engine::GameObject* effect = templates.Instantiate(name)) {
                effect->SetActive(false);
                if (app) app->Scenes().DontDestroyOnLoad(effect);
                info.Res = effect;
            }
        }
        registry.AllPrefabs.push_back(std::move(info));
    }
}

// The sizes and nine-slice borders of the made art ("sprites/skin.json": name -> {size, border}),
// so that sliced images of the skin keep their corners at every size.
void RegisterSkinSprites(const std::filesystem::path& assetRoot) {
    engine::UISystem* ui = engine::UISystem::Instance();
    if (!ui) return;
    std::ifstream in(assetRoot / "sprites" / "skin.json", std::ios::binary);
    if (!in) return;
    const nlohmann::json skin = nlohmann::json::parse(in, nullptr, false);
    if (!skin.is_object()) {
        GameLog::LogWarning("sprites/skin.json: does not read");
        return;
    }
    for (const auto& [name, info] : skin.items()) {
        const nlohmann::json size = info.value("size", nlohmann::json());
        if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number()) continue;
        engine::SpriteInfo sprite{{size[0].get<float>(), size[1].get<float>()}, {}};
        const nlohmann::json border = info.value("border", nlohmann::json());
        if (border.is_array() && border.size() == 4 && std::all_of(border.begin(), border.end(), [](const auto& v) { return v.is_number(); }))
            sprite.Border = {border[0].get<float>(), border[1].get<float>(), border[2].get<float>(), border[3].get<float>()};
        ui->Sprites().Register(name, sprite);
    }
}

// The labels' font materials, named as the views and texts name them: a white face with an outline
// in the named colour, and with " - shadow" a drop shadow below. Also the gold of player names.
// The largest place a race row writes with a place material.
constexpr int MaxRankedPlace = 100;

// The font the labels' rich text names: the bold face of the default font under the name the
// templates and texts use.
void RegisterFonts() {
    const std::string bold = engine::Font::Get(std::string(engine::Font::DefaultName) + "-Bold").Path();
    engine::Font::Register("font_en SDF", bold);
    engine::Font::Register("font_en SDF-Bold", bold);
}

void RegisterTextMaterials(ResRef& registry) {
    struct Tone {
        const char* name;
        engine::Color outline;
    };
    static const Tone tones[] = {
        {"red", {0.72f, 0.12f, 0.1f, 1}},         {"dark - red", {0.42f, 0.05f, 0.05f, 1}},
        {"green", {0.12f, 0.48f, 0.16f, 1}},      {"blue", {0.1f, 0.3f, 0.68f, 1}},
        {"purple", {0.42f, 0.16f, 0.58f, 1}},     {"brown", {0.42f, 0.24f, 0.1f, 1}},
        {"light - brown", {0.66f, 0.42f, 0.2f, 1}},
    };
    for (const Tone& tone : tones)
        for (bool shadow : {false, true}) {
            auto material = std::make_shared<engine::Material>("ui-outline");
            material->SetColor("_OutlineColor", tone.outline);
            material->SetFloat("_OutlineWidth", 2.5f);
            if (shadow) {
                material->SetColor("_ShadowColor", {tone.outline.r * 0.5f, tone.outline.g * 0.5f, tone.outline.b * 0.5f, 0.7f});
                material->SetVector("_ShadowOffset", {0, -3.5f, 0, 0});
            }
            std::string name = std::string("font_en SDF - ") + tone.name + " - outline" + (shadow ? " - shadow" : "");
            material->SetName(name);
            engine::TextMaterials::Register(std::move(name), std::move(material));
        }
    // The tab captions of the rank and team pages, and the sub-tabs of the rank page: a selected
    // tab reads white on blue, an idle one brown on its pale tab.
    struct Look {
        const char* name;
        engine::Color face;
        engine::Color outline;
        float width;
    };
    static const Look looks[] = {
        {"rank - tab - select", {1, 1, 1, 1}, {0.1f, 0.3f, 0.68f, 1}, 2.5f},
        {"rank - tab - normal", {0.45f, 0.28f, 0.14f, 1}, {1, 0.97f, 0.9f, 1}, 1.5f},
        {"rank - tab - node - select", {1, 1, 1, 1}, {0.12f, 0.48f, 0.16f, 1}, 2.5f},
        {"rank - tab - node - normal", {0.45f, 0.28f, 0.14f, 1}, {1, 0.97f, 0.9f, 1}, 1.5f},
    };
    for (const Look& look : looks) {
        auto material = std::make_shared<engine::Material>("ui-outline");
        material->SetColor("_FaceColor", look.face);
        material->SetColor("_OutlineColor", look.outline);
        material->SetFloat("_OutlineWidth", look.width);
        std::string name = std::string("font_en SDF - ") + look.name;
        material->SetName(name);
        engine::TextMaterials::Register(std::move(name), std::move(material));
    }
    // A race row's place: gold, silver and bronze outlines for the podium, brown below it.
    static const engine::Color podium[] = {{0.78f, 0.52f, 0.04f, 1}, {0.45f, 0.5f, 0.58f, 1}, {0.6f, 0.33f, 0.14f, 1}};
    auto below = std::make_shared<engine::Material>("ui-outline");
    below->SetColor("_OutlineColor", {0.42f, 0.24f, 0.1f, 1});
    below->SetFloat("_OutlineWidth", 2.5f);
    below->SetName("font_en SDF - rank");
    for (int place = 1; place <= MaxRankedPlace; ++place) {
        std::string name = "font_en SDF - rank - " + std::to_string(place);
        if (place <= 3) {
            auto material = std::make_shared<engine::Material>("ui-outline");
            material->SetColor("_OutlineColor", podium[place - 1]);
            material->SetFloat("_OutlineWidth", 2.5f);
            material->SetName(name);
            engine::TextMaterials::Register(std::move(name), std::move(material));
        } else {
            engine::TextMaterials::Register(std::move(name), below);
        }
    }
    auto gold = std::make_shared<engine::Material>("ui-outline");
    gold->SetName("GoldNameMat");
    gold->SetColor("_FaceColor", {1.0f, 0.9f, 0.35f, 1});
    gold->SetColor("_FaceColor2", {1.0f, 0.58f, 0.08f, 1});
    gold->SetColor("_OutlineColor", {0.45f, 0.22f, 0.04f, 1});
    gold->SetFloat("_OutlineWidth", 2.0f);
    registry.GoldNameMat = std::move(gold);
}

}  // namespace

ResRef* SetUpResourceRegistry(engine::GameObject& host, const std::filesystem::path& assetRoot) {
    auto* registry = host.AddComponent<ResRef>();
    registry->AllSprites.reserve(SpriteNameCount);
    for (int i = 0; i < SpriteNameCount; ++i) {
        const std::string name = EnumName(static_cast<SpriteName>(i));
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
    AddEffectTemplates(*registry, assetRoot / "effects");
    RegisterFonts();
    RegisterTextMaterials(*registry);
    return registry;
}

}  // namespace game
