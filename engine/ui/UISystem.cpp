/*
 * Collects change marks during the frame and pays for them in batches. Marks feed two separate
 * caches: the set of layout roots that UpdateCanvases rebuilds, and a counter that tells
 * RaycastDrawList when its kept list is stale. Drawing order comes from SortedCanvases, and a
 * Walker then flattens each canvas's tree into items and clips, handing world matrix, parent size,
 * clip and group state down. Input is polled first, then layout runs, then pointer events go out,
 * so they meet up-to-date rects.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Guard.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/TemplateLibrary.h"

namespace engine {

UISystem::UISystem()
    : events_(std::make_unique<EventSystem>(*this)),
      templates_(std::make_unique<TemplateLibrary>()),
      sprites_(std::make_unique<SpriteCatalog>()) {}

// Defined here because the header only forward-declares the owned types, and unique_ptr needs them
// complete to delete them.
UISystem::~UISystem() = default;

UISystem* UISystem::Instance() {
    Application* app = Application::Current();
    if (!app) return nullptr;
    if (UISystem* ui = app->GetSystem<UISystem>()) return ui;
    Input* input = Input::Instance();
    UISystem* ui = app->AddSystem<UISystem>();
    input->SetNodeLocator([ui](std::string_view path) { return ui->LocateNode(path); });
    return ui;
}

UISystem* UISystem::Find() {
    Application* app = Application::Current();
    return app ? app->GetSystem<UISystem>() : nullptr;
}

void UISystem::NotifyLayoutChanged() {
    UISystem* ui = Find();
    if (!ui) return;
    // Counted even during a rebuild, since rects moved by layout also change what the pointer
    // hits. The layout flags below are left alone then, or a rebuild would schedule another
    // through its own writes.
    ++ui->raycastMarks_;
    if (ui->rebuilding_) return;
    ui->layoutDirty_ = true;
    ui->rebuildAll_ = true;
    // A full rebuild covers the single roots, so they are dropped.
    ui->markedRoots_.clear();
}

namespace {
bool HasLiveLayoutGroup(const GameObject* go) {
    for (auto& c : go->Components())
        if (auto* group = dynamic_cast<LayoutGroup*>(c.get()); group && group->IsActiveAndEnabled()) return true;
    return false;
}

// The node a change of `go` is laid out from: up through every parent that lays out its children.
// Read when the mark is made, so a node that leaves its group or is destroyed still marks the group.
GameObject* LayoutRootOf(GameObject* go) {
    GameObject* root = go;
    // Example: a label in a row group, inside a column group, inside a plain panel. The walk
    // climbs to the column and stops there, as the panel has no live layout group.
    while (GameObject* parent = root->Parent()) {
        if (!HasLiveLayoutGroup(parent)) break;
        root = parent;
    }
    return root;
}
}  // namespace

void UISystem::NotifyLayoutChanged(const Transform* changed) {
    GameObject* go = changed ? changed->gameObject() : nullptr;
    if (!go) {
        NotifyLayoutChanged();
        return;
    }
    UISystem* ui = Find();
    if (!ui) return;
    ++ui->raycastMarks_;
    // Once everything is due for a rebuild, finding and storing a single root would be wasted
    // work.
    if (ui->rebuilding_ || ui->rebuildAll_) return;
    ui->layoutDirty_ = true;
    GameObject* root = LayoutRootOf(go);
    for (const auto& marked : ui->markedRoots_)
        if (marked.Get() == root) return;
    // With 64 distinct roots stored, the next new one switches to a full rebuild. The limit also
    // bounds the duplicate search above.
    if (ui->markedRoots_.size() >= MaxMarkedRoots) {
        ui->rebuildAll_ = true;
        ui->markedRoots_.clear();
        return;
    }
    ui->markedRoots_.emplace_back(root);
}

void UISystem::NotifyRaycastChanged() {
    if (UISystem* ui = Find()) ++ui->raycastMarks_;
}

const DrawList& UISystem::RaycastDrawList() {
    // Either counter moving makes the list stale. The mark counters start at 1 and 0, so the first
    // call builds.
    if (raycastListMarks_ != raycastMarks_ || raycastListRects_ != Transform::RectChangeCount()) {
        raycastList_ = BuildDrawList();
        // Read after the walk: bringing rects up to date on the way counts as a change.
        raycastListMarks_ = raycastMarks_;
        raycastListRects_ = Transform::RectChangeCount();
    }
    return raycastList_;
}

// Registering twice has no effect. The pointers are raw, so a canvas must be unregistered before
// it is destroyed.
void UISystem::RegisterCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UISystem::UnregisterCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

namespace {
// Sibling indices from the scene roots down, for ordering canvases that tie on sorting.
std::vector<int> HierarchyKey(const GameObject* go, const std::vector<GameObject*>& roots) {
    std::vector<int> key;
    const GameObject* g = go;
    // Example: the third child of the first child of the second scene root pushes 2, 0, 1,
    // reversed to {1, 0, 2}. Keys compare element by element and an ancestor's key is a prefix of
    // its descendant's, so a nested canvas that ties on sorting comes after, and so above, the one
    // around it.
    for (; g->Parent(); g = g->Parent()) key.push_back(g->transform()->GetSiblingIndex());
    auto it = std::find(roots.begin(), roots.end(), g);
    key.push_back(static_cast<int>(it - roots.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

Matrix4x4 LocalMatrixOf(const Transform* t) {
    if (auto* rt = dynamic_cast<const RectTransform*>(t)) return rt->LocalMatrix();
    return Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
}

Matrix4x4 WorldMatrixOf(const Transform* t) {
    if (!t) return Matrix4x4::Identity();
    return WorldMatrixOf(t->Parent()) * LocalMatrixOf(t);
}

// Walks a canvas's subtree in draw order, carrying the world matrix and the parent's size down
// so each node costs the same whatever its depth.
struct Walker {
    DrawList& list;
    Canvas* sortCanvas;

    // Adds the node's graphics, then recurses into its children. `clip` is an index into
    // list.Clips, or -1 for none. `clip`, `alpha` and `blocks` are passed by value, so what one
    // subtree changes doesn't leak to its siblings. `isRoot` lets an override-sorting canvas be
    // walked when it is the start, though it is skipped when met inside another canvas.
    void Walk(GameObject* go, const Matrix4x4& parentWorld, Vector2 parentSize, int clip, float alpha, bool blocks,
              bool isRoot) {
        if (!go->ActiveSelf()) return;
        auto* rt = RectTransform::Of(go->transform());
        Matrix4x4 world = parentWorld * LocalMatrixOf(go->transform());
        // A node without a rect transform gets an empty rect, and its children then see a parent
        // size of zero.
        Rect rect = rt ? rt->GetRectForParentSize(parentSize) : Rect{};
        bool masks = false;
        // A canvas decides for its whole object, whatever the component order (a canvas added
        // after an image still takes that image along).
        for (auto& comp : go->Components())
            if (auto* canvas = dynamic_cast<Canvas*>(comp.get())) {
                if (!canvas->Enabled()) return;                     // a disabled canvas hides its subtree
                if (!isRoot && canvas->OverrideSorting()) return;  // sorts on its own
            }
        // Remembers where this object's items begin, so the group values can be written to them
        // once all components are read.
        std::size_t firstItem = list.Items.size();
        for (auto& comp : go->Components()) {
            Component* c = comp.get();
            if (dynamic_cast<Canvas*>(c)) {
                continue;
            } else if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
                if (!g->Enabled()) continue;
                // Example: under an inherited alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 if
                // it ignores parent groups. Raycast blocking combines the same way: one group that
                // doesn't block turns it off for everything below, unless a lower group ignores
                // its parents.
                alpha = g->IgnoreParentGroups() ? g->Alpha() : alpha * g->Alpha();
                blocks = g->IgnoreParentGroups() ? g->BlocksRaycasts() : blocks && g->BlocksRaycasts();
            } else if (auto* graphic = dynamic_cast<Graphic*>(c)) {
                // The alpha of 1 and the blocking flag pushed here are provisional; the loop after
                // the components overwrites both. A graphic that isn't maskable takes no clip.
                if (graphic->Enabled())
                    list.Items.push_back({graphic, sortCanvas, graphic->IsMaskable() ? clip : -1, 1, true, rect, world});
            } else if (dynamic_cast<Mask*>(c) || dynamic_cast<RectMask2D*>(c)) {
                // Only noted here. The clip is added after the object's own graphics, so a mask
                // cuts its children and not its own image.
                masks = masks || static_cast<Behaviour*>(c)->Enabled();
            }
        }
        // Groups apply to every graphic of the object, whatever the component order.
        for (std::size_t i = firstItem; i < list.Items.size(); ++i) {
            list.Items[i].GroupAlpha = alpha;
            list.Items[i].BlocksRaycasts = blocks;
        }
        if (masks && rt) {
            // Each clip stores the index of the one around it, so nested masks form a chain that
            // ends at -1.
            list.Clips.push_back({rt, rect, world, clip});
            clip = static_cast<int>(list.Clips.size()) - 1;
        }
        for (auto& child : go->ChildObjects()) Walk(child.get(), world, rect.Size(), clip, alpha, blocks, false);
    }
};
}  // namespace

std::vector<Canvas*> UISystem::SortedCanvases() const {
    struct Entry {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<Entry> entries;
    std::vector<GameObject*> roots;
    if (Application* app = Application::Current()) roots = app->Scenes().AllRoots();
    for (Canvas* c : canvases_) {
        if (!c->IsActiveAndEnabled() || !c->IsSortRoot()) continue;
        // The key is worked out once per canvas, since finding it climbs the tree and the sort
        // compares entries many times.
        entries.push_back({c, HierarchyKey(c->gameObject(), roots)});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->SortingLayerIndex() != b.canvas->SortingLayerIndex())
            return a.canvas->SortingLayerIndex() < b.canvas->SortingLayerIndex();
        if (a.canvas->SortingOrder() != b.canvas->SortingOrder()) return a.canvas->SortingOrder() < b.canvas->SortingOrder();
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.canvas);
    return out;
}

DrawList UISystem::BuildDrawList() const {
    DrawList list;
    for (Canvas* canvas : SortedCanvases()) {
        GameObject* go = canvas->gameObject();
        Walker w{list, canvas};
        // Groups above a nested canvas still apply to it.
        GameObject* parent = go->Parent();
        Transform* parentTransform = parent ? parent->transform() : nullptr;
        RectTransform* parentRect = RectTransform::Of(parentTransform);
        // The walk starts in the middle of the tree for a nested canvas, so the parent's matrix,
        // size and group state are gathered up front. The clip starts at -1, so masks above a
        // nested canvas don't cut it.
        w.Walk(go, WorldMatrixOf(parentTransform), parentRect ? parentRect->Size() : Vector2{}, -1,
               parent ? CanvasGroup::GroupAlpha(parent) : 1.0f, parent ? CanvasGroup::AllowsRaycasts(parent) : true,
               true);
    }
    return list;
}

bool ScreenToLocal(const Matrix4x4& m, Vector2 p, Vector2& local) {
    // UI matrices are affine and map the local z = 0 plane; solve the 2x2 part.
    float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
    // A determinant near zero means the node is scaled flat, so no single local point matches and
    // the call fails with `local` untouched.
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    // Example: scale 2 and offset (10, 20) with p = (30, 60). Removing the offset leaves (20, 40),
    // det is 4, and the result is (10, 20).
    float x = p.x - m(0, 3), y = p.y - m(1, 3);
    local = {(d * x - b * y) / det, (a * y - c * x) / det};
    return true;
}

void UISystem::UpdateCanvases(bool force) {
    // Root rects are updated before the dirty check, so a mark made here is handled in this same
    // call. The loop runs over a copy, which stays valid if canvases register or unregister
    // meanwhile.
    for (Canvas* c : std::vector<Canvas*>(canvases_))
        if (c->IsActiveAndEnabled()) c->UpdateRootRect();
    if (!force && !layoutDirty_) return;
    // Must be read before rebuildAll_ is cleared below.
    const bool all = force || rebuildAll_;
    // The marks are taken out and the flags reset before the work starts, so the rebuild begins
    // from a clean slate. The clear that follows is needed because a moved-from vector has no
    // promised content.
    std::vector<WeakRef<GameObject>> marked = std::move(markedRoots_);
    markedRoots_.clear();
    rebuilding_ = true;
    layoutDirty_ = false;
    rebuildAll_ = false;
    if (all) {
        for (Canvas* c : std::vector<Canvas*>(canvases_)) {
            // Nested canvases are skipped here, as the rebuild of their root canvas reaches them.
            if (!c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
            if (RectTransform* rt = c->rectTransform()) {
                rt->ForceUpdateRectTransforms();
                LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
            }
        }
    } else {
        std::vector<GameObject*> roots;
        // The weak references let a node destroyed since its mark drop out. Nodes being destroyed
        // or inactive are left out too.
        for (const auto& ref : marked)
            if (GameObject* go = ref.Get(); go && !go->IsDestroyRequested() && go->ActiveInHierarchy())
                roots.push_back(go);
        // A root inside another marked root is laid out with it.
        auto inside = [&](const GameObject* go) {
            // Checks the whole chain of ancestors, since a plain node that ended one root's climb
            // can itself sit below another marked root.
            for (const GameObject* p = go->Parent(); p; p = p->Parent())
                if (std::find(roots.begin(), roots.end(), p) != roots.end()) return true;
            return false;
        };
        std::vector<GameObject*> outer;
        for (GameObject* go : roots)
            if (!inside(go)) outer.push_back(go);
        for (GameObject* go : outer) {
            if (RectTransform* rt = RectTransform::Of(go->transform())) {
                rt->ForceUpdateRectTransforms();
                LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
            }
        }
    }
    rebuilding_ = false;
}

std::optional<Vector2> UISystem::LocateNode(std::string_view path) {
    // Layout is brought up to date first, so the centre returned matches what will be shown.
    UpdateCanvases(false);
    std::vector<Canvas*> canvases = SortedCanvases();
    // Goes from the topmost canvas down, so of two matches the one drawn above wins.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Transform* root = (*it)->transform();
        Transform* found = root->Find(path);
        std::string_view rootName = root->gameObject()->Name();
        // Example: "Menu/Play" on a canvas named Menu. If no child path "Menu/Play" exists, the
        // leading name is cut off and "Play" is looked up. The slash check keeps "MenuBar/Play"
        // from matching Menu.
        if (!found && path.size() > rootName.size() && path.substr(0, rootName.size()) == rootName &&
            path[rootName.size()] == '/')
            found = root->Find(path.substr(rootName.size() + 1));
        // An inactive match, or one without a rect transform, doesn't end the search; the next
        // canvas below is tried.
        if (!found || !found->gameObject()->ActiveInHierarchy()) continue;
        if (auto* rt = RectTransform::Of(found)) return rt->ScreenCenter();
    }
    return std::nullopt;
}

void UISystem::OnInput() {
    Input* input = Input::Find();
    // Without an Input system the polling and the events are skipped, but layout still runs.
    if (input) input->PollFrame();
    // Layout runs only when something marked it: a rect, a layout element, a text, a graphic or
    // a canvas that changed, or a node switched, moved among its siblings or given a parent.
    UpdateCanvases(false);
    if (input) events_->Process(input->PointerData());
}

void UISystem::OnLateUpdate() { UpdateCanvases(false); }

void UISystem::OnShutdown() {
    canvases_.clear();
    // The kept list holds raw pointers to graphics and canvases, so it is emptied on shutdown.
    // Raising the counter makes a later request build a new list instead of returning the emptied
    // one.
    raycastList_ = {};
    ++raycastMarks_;
}

}  // namespace engine
