#include "game/ui/GameWindows.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/AssetTypes.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProperties.h"
#include "game/core/AutoRotate.h"
#include "game/core/BlinkToggle.h"
#include "game/core/GameLog.h"
#include "game/core/UIRotator.h"
#include "game/ui/EventWindowCtrls.h"
#include "game/ui/HomeWindowCtrls.h"
#include "game/ui/LevelWindowCtrls.h"

namespace game {

namespace {

// The game's own behaviours and the engine's animation component that window templates carry.
// Turning speeds live on the templates: the in-level clock hand turns at -90 degrees a second (clockwise, a round every 4 s) and the
// light behind a lose icon at 45 (a slow glow, a round every 8 s).
void RegisterTemplateBehaviours() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<AutoRotate>(
        "AutoRotate", [](AutoRotate& r, const nlohmann::json& p, engine::TemplateContext&) {
            if (auto v = engine::TemplateProperties::Float(p, "rotateSpeed")) r.RotateSpeed = *v;
        });
    // A rotator turns "target" (a path from the template's root), or its own node.
    registry.Register<UIRotator>("UIRotator", [](UIRotator& r, const nlohmann::json& p, engine::TemplateContext& ctx) {
        if (auto v = engine::TemplateProperties::Float(p, "rotateSpeed")) r.RotateSpeed = *v;
        engine::GameObject* target = ctx.ResolveProperty(p, "target");
        r._tTransform = target ? target->transform() : r.transform();
    });
    registry.Register<BlinkToggle>("BlinkToggle", [](BlinkToggle& b, const nlohmann::json& p, engine::TemplateContext& ctx) {
        if (engine::GameObject* target = ctx.ResolveProperty(p, "obj")) b.mObj = target;
    });
    // A skeletal animation on a window's node; "skeleton" names its registered skeleton.
    registry.Register<engine::SkeletonAnimation>(
        "SkeletonAnimation", [](engine::SkeletonAnimation& a, const nlohmann::json& p, engine::TemplateContext&) {
            if (auto v = engine::TemplateProperties::String(p, "skeleton")) a.SetSkeleton(*v);
        });
}

}  // namespace

void RegisterGameWindows() {
    RegisterTemplateBehaviours();
    RegisterLevelWindows();
    RegisterHomeWindows();
    RegisterEventWindows();
}

void LoadUiSkeletons() {
    engine::AssetManager* assets = engine::AssetManager::Instance();
    if (!assets) return;
    engine::AssetResult<engine::TextAsset> text = assets->Load<engine::TextAsset>(UiSkeletonsAddress);
    if (!text.Ok()) {
        GameLog::LogWarning(std::string("Interface skeletons: ") + text.Error);
        return;
    }
    engine::SkeletonDataRegistry::Instance().RegisterJson(text.Value->Text, UiSkeletonsAddress);
    assets->Release<engine::TextAsset>(UiSkeletonsAddress);
}

}  // namespace game
