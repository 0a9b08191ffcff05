#include "game/core/LabelLooks.h"

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextMaterials.h"
#include "game/core/ResRef.h"

namespace game {

namespace {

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

void RegisterLabelLooks(ResRef& registry) {
    RegisterFonts();
    RegisterTextMaterials(registry);
}

}  // namespace game
