// GameUtil: the festival decoration, drag forwarding to scroll views and screen positions.
#include <exception>
#include <memory>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/GameUtil.h"
#include "game/core/ResRef.h"
#include "game/core/ZEventListener.h"

namespace game {

namespace {

// Hands the drags of one listener to one scroll view.
struct ScrollForwarder {
    // Weak, so the handlers on the listener do not keep using a scroll view that has been
    // destroyed.
    engine::WeakRef<engine::ScrollRect> Scroll;
};

}  // namespace

void GameUtil::AddFestivalDecoration(engine::RectTransform* parent) {
    if (!parent) return;
    // Null here covers both sources of InstantiateTemplate: no prefab in the registry and no match
    // from the template library.
    engine::GameObject* decoration = InstantiateTemplate(PrefabName::UI_FESTVAL_DECORATE, parent);
    if (!decoration) {
        engine::Log::Warning("GameUtil.AddFestivalDecoration: no template UI_FESTVAL_DECORATE");
        return;
    }
    if (const auto& init = FestivalDecorationInit()) {
        // A failing initialiser is logged and not passed on, so the decoration stays and is still
        // placed by the lines below.
        try {
            init(*decoration);
        } catch (const std::exception& e) {
            engine::Log::Error(fmt::format("GameUtil.AddFestivalDecoration: initialising failed: {}", e.what()));
        }
    }
    // Puts the decoration before the parent's other children.
    decoration->transform()->SetAsFirstSibling();
    if (engine::RectTransform* rect = engine::RectTransform::Ensure(decoration)) rect->SetAnchoredPosition({0, 0});
}

// Assigns the listener's three drag handlers, replacing those set before, so a listener serves one
// scroll view at a time. The handlers share one forwarder and look the scroll view up again on
// each event.
void GameUtil::ForwardDragToScroll(ZEventListener* listener, engine::ScrollRect* scroll) {
    if (!listener || !scroll) return;
    auto forwarder = std::make_shared<ScrollForwarder>(ScrollForwarder{scroll});
    listener->OnStartDrag = [forwarder](engine::PointerEventData& e) {
        if (engine::ScrollRect* s = forwarder->Scroll.Get()) s->OnBeginDrag(e);
    };
    listener->OnDraging = [forwarder](engine::PointerEventData& e) {
        if (engine::ScrollRect* s = forwarder->Scroll.Get()) s->OnDrag(e);
    };
    listener->OnStopDrag = [forwarder](engine::PointerEventData& e) {
        if (engine::ScrollRect* s = forwarder->Scroll.Get()) s->OnEndDrag(e);
    };
}

engine::Vector3 GameUtil::WorldToScreenPos(const engine::Canvas* canvas, const engine::Transform* rect) {
    // Without a transform the result is the origin, which IsInUpperHalf then reads as the lower
    // half.
    if (!rect) return {0, 0, 0};
    const engine::Vector3 world = rect->Position();
    const auto* camera = canvas ? dynamic_cast<const engine::Camera*>(canvas->WorldCamera()) : nullptr;
    // A canvas without a world camera, or no canvas at all, leaves the position unconverted: it is
    // taken to be in screen units already.
    return camera ? camera->WorldToScreenPoint(world) : world;
}

bool GameUtil::IsInUpperHalf(const engine::Canvas* canvas, const engine::Transform* rect) {
    // The middle counts as upper: at height 1920 a y of 960 gives true. Casting before dividing
    // keeps the half of an odd height, 540.5 for 1081.
    return WorldToScreenPos(canvas, rect).y >= static_cast<float>(engine::Screen::Height()) / 2;
}

void GameUtil::SetSortingLayerId(engine::Canvas* canvas, int sortingLayerId) {
    const auto& names = engine::SortingLayers::Names();
    // The id is used as an index into the engine's list of layer names; an id outside the list
    // leaves the canvas as it was.
    if (canvas && sortingLayerId >= 0 && sortingLayerId < static_cast<int>(names.size()))
        canvas->SetSortingLayerName(names[static_cast<std::size_t>(sortingLayerId)]);
}

engine::GameObject* GameUtil::InstantiateTemplate(PrefabName name, engine::Transform* parent) {
    // The registry's prefab comes first, and the template library is asked by the enum's name only
    // when there is none.
    if (engine::GameObject* prefab = ResRef::GetPrefab(name)) {
        engine::GameObject* copy = engine::GameObject::Instantiate(*prefab, parent);
        // Makes the copy active whatever state the prefab is kept in.
        copy->SetActive(true);
        return copy;
    }
    engine::TemplateLibrary* templates = engine::TemplateLibrary::Current();
    return templates ? templates->Instantiate(EnumName(name), parent) : nullptr;
}

}  // namespace game
