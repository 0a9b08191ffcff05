// UISystem: the engine system behind the UI of one application. It knows the canvases, builds the
// draw list (canvases sorted by sorting layer, order and hierarchy; graphics in hierarchy order
// inside each), keeps root canvases sized to the screen, runs layout, owns the event system that
// turns the frame's pointer into UI events, the template library and the sprite catalogue.
//
// Frame: OnInput sizes the canvases, rebuilds layout when something changed since the last
// rebuild, then dispatches the pointer; OnLateUpdate rebuilds layout again when something changed
// during the frame, ready for rendering.
//
// A layout mark names the node that changed. The rebuild then runs over that node's layout root
// only: the node itself, or its highest ancestor reached through a chain of live layout groups
// (a group sizes and places its children, so a change inside one reaches up to it and no further).
// A mark without a node, `force`, or more marked roots in a frame than the system keeps, rebuilds
// every root canvas.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/DrawList.h"

namespace engine {

class Canvas;
class EventSystem;
class GameObject;
class Transform;
class SpriteCatalog;
class TemplateLibrary;

class UISystem : public EngineSystem {
public:
    UISystem();
    ~UISystem() override;

    // The current application's UI system, added (after Input) on first use; null without an application.
    static UISystem* Instance();
    // The same without adding one (for code that runs inside other systems' hooks).
    static UISystem* Find();
    // Marks layout for a rebuild before the frame is drawn; a no-op without a UI system. With a
    // node, only that node's layout root is rebuilt; without one, every root canvas.
    static void NotifyLayoutChanged();
    static void NotifyLayoutChanged(const Transform* changed);
    // Marks what the pointer raycast sees as changed without touching layout (a canvas group, a
    // mask, a canvas's sorting); layout marks count too.
    static void NotifyRaycastChanged();

    EventSystem& Events() { return *events_; }
    TemplateLibrary& Templates() { return *templates_; }
    SpriteCatalog& Sprites() { return *sprites_; }

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    const std::vector<Canvas*>& Canvases() const { return canvases_; }
    // Enabled, active canvases that sort on their own (roots and override-sorting ones), bottom first.
    std::vector<Canvas*> SortedCanvases() const;

    DrawList BuildDrawList() const;
    // The draw list the pointer raycast walks, kept between changes: it is built again only after
    // a rect transform moved or something was marked (NotifyLayoutChanged, NotifyRaycastChanged),
    // so touches over a still interface cost a test per graphic rather than a walk of every tree.
    const DrawList& RaycastDrawList();

    // Root canvases to the screen, and layout rebuilt when marked (or always with `force`).
    void UpdateCanvases(bool force = false);
    bool LayoutDirty() const { return layoutDirty_; }
    bool RebuildingLayout() const { return rebuilding_; }

    // Screen centre of the first active node at `path` under a root canvas (the canvas's own name
    // may lead the path); used by SyntheticInput::ClickPath.
    std::optional<Vector2> LocateNode(std::string_view path);

    void OnInput() override;
    void OnLateUpdate() override;
    void OnShutdown() override;

private:
    std::vector<Canvas*> canvases_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<SpriteCatalog> sprites_;
    // Past this many marked layout roots in one frame, the whole interface is rebuilt instead.
    static constexpr std::size_t MaxMarkedRoots = 64;

    bool layoutDirty_ = true;
    bool rebuildAll_ = true;
    std::vector<WeakRef<GameObject>> markedRoots_;
    bool rebuilding_ = false;
    DrawList raycastList_;
    uint64_t raycastMarks_ = 1;       // counts the marks
    uint64_t raycastListMarks_ = 0;   // the marks and rect changes the kept list was built at
    uint64_t raycastListRects_ = 0;
};

}  // namespace engine
