#include "game/views/home/HomeViews.h"

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/TemplateProperties.h"
#include "game/views/home/CollectActivityItem.h"
#include "game/views/home/MainCircleProgress.h"
#include "game/views/home/MainEntryCollect.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "game/views/home/ShowFlyWindowView.h"
#include "game/views/home/UIRotator.h"

namespace game {

void RegisterHomeViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<ShowFlyWindowView>("ShowFlyView");
    registry.Register<MainHomeRectViewRefs>("MainHomeRectViewRefs");
    registry.Register<MainEntryCollect>("MainEntryCollect");
    registry.Register<MainEntryCollectCount>("MainEntryCollectCount");
    registry.Register<MainCircleProgress>("MainCircleProgress");
    registry.Register<CollectActivityItem>("CollectActivityItem");
    // The turned node is "target" (a path from the template's root), or the rotator's own node.
    registry.Register<UIRotator>("UIRotator", [](UIRotator& r, const nlohmann::json& p, engine::TemplateContext& ctx) {
        if (auto v = engine::TemplateProperties::Float(p, "rotateSpeed")) r.RotateSpeed = *v;
        engine::GameObject* target = ctx.ResolveProperty(p, "target");
        r._tTransform = target ? target->transform() : r.transform();
    });
}

}  // namespace game
