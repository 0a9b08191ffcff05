/*
 * Ties component names to the classes behind them and fills some of their fields from template
 * JSON. RegisterMissionPursuitViews gives the registry one entry per class; the main window and
 * the page button also pass a reader, which copies sprite names and offsets into the component's
 * public fields.
 */
#include "game/events/windows/MissionPursuitViews.h"

#include <string>

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProperties.h"
#include "game/events/windows/MissionPursuitNodes.h"
#include "game/events/windows/MissionPursuitNoticeWindowView.h"
#include "game/events/windows/MissionPursuitSmallViews.h"
#include "game/events/windows/MissionPursuitWindowView.h"

namespace game {

namespace {

namespace P = engine::TemplateProperties;

// Without a readable string under `key`, `into` keeps its value, so defaults survive a partial
// template.
void ReadString(const nlohmann::json& json, const char* key, std::string& into) {
    if (auto v = P::String(json, key)) into = *v;
}

void ReadWindow(MissionPursuitWindowView& view, const nlohmann::json& json, engine::TemplateContext&) {
    ReadString(json, "BoxProLeft", view.BoxProLeft);
    ReadString(json, "BoxProMiddle", view.BoxProMiddle);
    ReadString(json, "BoxProRight", view.BoxProRight);
    if (auto it = json.find("LightSprites"); it != json.end() && it->is_array()) {
        // An array replaces the whole list, and an empty one leaves no pairs; a missing key or
        // another JSON type keeps the list as it was.
        view.LightSprites.clear();
        for (const auto& entry : *it) {
            LightSpPair pair;
            ReadString(entry, "OnSp", pair.OnSp);
            ReadString(entry, "OffSp", pair.OffSp);
            // Added even when a key was missing, so positions match the JSON: the third entry is
            // always index 2.
            view.LightSprites.push_back(pair);
        }
    }
    if (auto it = json.find("BoxSprites"); it != json.end() && it->is_array()) {
        view.BoxSprites.clear();
        for (const auto& entry : *it) {
            BoxSpInfo box;
            // An entry without a readable vector keeps the offset of a fresh BoxSpInfo.
            if (auto v = P::Vec2(entry, "ProOffset")) box.ProOffset = *v;
            ReadString(entry, "BoxSp", box.BoxSp);
            ReadString(entry, "BoxOpenSp", box.BoxOpenSp);
            ReadString(entry, "ProLeftSp", box.ProLeftSp);
            ReadString(entry, "ProMiddleSp", box.ProMiddleSp);
            ReadString(entry, "ProRightSp", box.ProRightSp);
            view.BoxSprites.push_back(box);
        }
    }
}

void ReadPage(MissionPursuitPageNode& page, const nlohmann::json& json, engine::TemplateContext&) {
    ReadString(json, "NormalSp", page.NormalSp);
    ReadString(json, "SelectSp", page.SelectSp);
}

}  // namespace

void RegisterMissionPursuitViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The strings are the lookup keys, so renaming a class must leave them alone. The four windows
    // are registered without the "Window" of their class names; the nodes below use their class
    // names unchanged.
    registry.Register<MissionPursuitWindowView>("MissionPursuitView", ReadWindow);
    registry.Register<MissionPursuitNoticeWindowView>("MissionPursuitNoticeView");
    registry.Register<MissionPursuitQuitWindowView>("MissionPursuitQuitView");
    registry.Register<MissionPursuitIntroWindowView>("MissionPursuitIntroView");
    registry.Register<MissionPursuitBox>("MissionPursuitBox");
    registry.Register<MissionPursuitBoxProNode>("MissionPursuitBoxProNode");
    registry.Register<MissionPursuitFlyNode>("MissionPursuitFlyNode");
    registry.Register<MissionPursuitPageNode>("MissionPursuitPageNode", ReadPage);
    registry.Register<MissionPursuitStageAward>("MissionPursuitStageAward");
    registry.Register<MissionPursuitTaskNode>("MissionPursuitTaskNode");
    registry.Register<MissionPursuitNoticeNode>("MissionPursuitNoticeNode");
}

}  // namespace game
