/*
 * Works out a canvas's place in the tree by walking up its parents on each call, so no cached
 * answer goes stale when objects move; a disabled canvas on the way counts as absent. Changes to
 * render mode or sorting tell UISystem that raycasts are affected, while enabling and disabling
 * register the canvas and report a layout change. A root's RectTransform, ensured in Awake, is
 * fitted to the screen using the scale from its CanvasScaler.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Position in this list is the sorting index. "Default" must stay first, because a new Canvas
// starts with that name and index 0.
const std::vector<std::string>& SortingLayers::Names() {
    static const std::vector<std::string> names = {"Default", "UI1", "UI2", "UI3", "UI4", "UI5", "UI6", "UI7",
                                                   "UI8", "UI9", "UI10", "Overlay", "Particle"};
    return names;
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

// registered_ is left out on purpose of the copy list and starts false: the clone has not been
// registered itself and does so in its own OnEnable.
Canvas::Canvas(const Canvas& other)
    : Cloneable<Canvas>(other),
      renderMode_(other.renderMode_),
      overrideSorting_(other.overrideSorting_),
      sortingLayer_(other.sortingLayer_),
      sortingLayerIndex_(other.sortingLayerIndex_),
      sortingOrder_(other.sortingOrder_),
      camera_(other.camera_),
      planeDistance_(other.planeDistance_) {}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    UISystem::NotifyRaycastChanged();
}

void Canvas::SetOverrideSorting(bool on) {
    overrideSorting_ = on;
    UISystem::NotifyRaycastChanged();
}

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    UISystem::NotifyRaycastChanged();
}

void Canvas::SetSortingLayerName(std::string_view name) {
    int index = SortingLayers::IndexOf(name);
    if (index < 0) {
        Log::Error("Canvas '" + (gameObject() ? gameObject()->Name() : std::string()) + "': unknown sorting layer '" +
                   std::string(name) + "'");
        return;
    }
    sortingLayer_ = std::string(name);
    sortingLayerIndex_ = index;
    UISystem::NotifyRaycastChanged();
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(transform()); }

bool Canvas::IsRootCanvas() const {
    GameObject* go = gameObject();
    for (GameObject* g = go ? go->Parent() : nullptr; g; g = g->Parent())
        for (Canvas* c : g->GetComponents<Canvas>())
            if (c->Enabled()) return false;
    return true;
}

// Keeps climbing after a match, so the topmost enabled canvas wins; with none above, the result is
// this canvas.
Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    GameObject* go = gameObject();
    for (GameObject* g = go ? go->Parent() : nullptr; g; g = g->Parent())
        for (Canvas* c : g->GetComponents<Canvas>())
            if (c->Enabled()) root = c;
    return const_cast<Canvas*>(root);
}

// The nearest enabled ancestor that overrides sorting or is a root. For root, panel and badge
// nested in that order, badge gets panel if panel overrides sorting, else root.
const Canvas* Canvas::SortingCanvas() const {
    if (overrideSorting_) return this;
    GameObject* go = gameObject();
    for (GameObject* g = go ? go->Parent() : nullptr; g; g = g->Parent())
        for (Canvas* c : g->GetComponents<Canvas>())
            if (c->Enabled() && (c->overrideSorting_ || c->IsRootCanvas())) return c;
    return this;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    if (auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        return scaler->ComputeScaleFactor(Screen::Size());
    return 1.0f;
}

void Canvas::UpdateRootRect() {
    if (!IsRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vector2 screen = Screen::Size();
    float scale = ScaleFactor();
    if (scale <= 0) scale = 1;
    // The rect is sized in canvas units and scaled back up: a 1920x1080 screen at scale 1.5 gives
    // 1280x720, centred at (960, 540).
    Vector2 size = screen / scale;
    Vector3 position{screen.x * 0.5f, screen.y * 0.5f, 0};
    Vector3 scale3{scale, scale, 1};
    // Compares every value written below, so an unchanged root skips the setters and the forced
    // update.
    bool same = rt->AnchorMin() == Vector2::Zero() && rt->AnchorMax() == Vector2::Zero() &&
                rt->Pivot() == Vector2{0.5f, 0.5f} && rt->SizeDelta() == size && rt->LocalScale() == scale3 &&
                rt->Position() == position && rt->LocalRotation() == Quaternion::Identity();
    if (same) return;
    rt->SetAnchors(Vector2::Zero(), Vector2::Zero());
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetLocalRotation(Quaternion::Identity());
    rt->SetLocalScale(scale3);
    rt->SetPosition(position);
    rt->ForceUpdateRectTransforms();
}

void Canvas::ForceUpdateCanvases() {
    if (UISystem* ui = UISystem::Find()) ui->UpdateCanvases(true);
}

void Canvas::Awake() { RectTransform::Ensure(gameObject()); }

void Canvas::OnEnable() {
    if (UISystem* ui = UISystem::Instance()) {
        ui->RegisterCanvas(this);
        registered_ = true;
    }
    UpdateRootRect();
    UISystem::NotifyLayoutChanged(transform());
}

void Canvas::OnDisable() {
    if (registered_)
        if (UISystem* ui = UISystem::Find()) ui->UnregisterCanvas(this);
    registered_ = false;
    UISystem::NotifyLayoutChanged(transform());
}

void Canvas::OnDestroy() {
    // After a normal OnDisable the flag is already false, so the canvas is not unregistered twice.
    if (registered_)
        if (UISystem* ui = UISystem::Find()) ui->UnregisterCanvas(this);
    registered_ = false;
}

}  // namespace engine
