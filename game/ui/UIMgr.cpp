/*
 * Takes each window through load, show, hide and unload. Open and Close pass through Guarded into
 * DoOpen and DoClose, which check the controller's flags first; LoadUI then builds the view if
 * there is none and ShowUI sorts and shows it. Animations run as coroutines, and an animated close
 * ends in FinishClose, which an immediate close calls directly. The back list, the background
 * stack and the list of closed windows change along with these steps, so the order inside them
 * matters. OnFrame answers the back key, unloads windows that are due and then updates the open
 * ones.
 */
#include "game/ui/UIMgr.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/DevBuild.h"
#include "game/core/GameLog.h"
#include "game/core/LayerCache.h"
#include "game/core/SortingLayerCache.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/UpdateDispatcher.h"
#include "game/core/ZEventSystem.h"
#include "game/ui/UICtrlRegistry.h"
#include "game/ui/UIConfigTable.h"
#include "game/ui/UIInputCatcher.h"
#include "game/ui/UIRoot.h"
#include "game/ui/UIServices.h"

namespace game {

namespace {

// Holds a window's busy flag and one input block for as long as it lives. It lives in the
// animation task's frame, so it lets go however the task ends: at the animation's end, by an
// exception, or when the task is stopped (a stopped routine's frame is destroyed).
class AnimationScope {
public:
    explicit AnimationScope(UICtrlBase& ctrl) : ctrl_(ctrl) {
        ctrl_.IsBusy = true;
        // Without a UI root there is nothing to block; root_ then stays empty, and the destructor
        // releases only a block that was really taken.
        if (UIRoot* root = UIRoot::GetInstance()) {
            root->BlockInput();
            root_ = root;
        }
    }
    ~AnimationScope() {
        if (UIRoot* root = root_.Get()) root->UnblockInput();
        ctrl_.IsBusy = false;
    }
    AnimationScope(const AnimationScope&) = delete;
    AnimationScope& operator=(const AnimationScope&) = delete;

private:
    // A plain reference is enough: the task's own shared pointer to the controller sits in the
    // same coroutine frame and is destroyed after this scope.
    UICtrlBase& ctrl_;
    engine::WeakRef<UIRoot> root_;
};

void RunTask(engine::Coroutine task) { Pool<CoroutineRunner>::Get()->Run(std::move(task), false); }

// Windows below layer 7 have no catcher, since LoadUI resets GR for them, so for those, as for a
// null view, this does nothing.
void SetCatcher(UIViewBase* view, bool on) {
    if (UIInputCatcher* catcher = view ? view->GR.Get() : nullptr) catcher->SetEnabled(on);
}

}  // namespace

const std::vector<UIId>& UIMgr::AlwaysOnUIs() {
    // The frame-rate overlay is a developer window: a release build has none.
    static const std::vector<UIId> ids = IsDeveloperBuild ? std::vector<UIId>{UIId::Game, UIId::Main, UIId::DebugInfo,
                                                                              UIId::ShowFly, UIId::MissionPursuitNotice}
                                                          : std::vector<UIId>{UIId::Game, UIId::Main, UIId::ShowFly,
                                                                              UIId::MissionPursuitNotice};
    return ids;
}

// alive_ owns only a small cell holding this pointer, not the manager itself, so it does not
// extend the manager's life.
UIMgr::UIMgr() : alive_(std::make_shared<UIMgr*>(this)) {
    // The counters of the even layers start at the lowest order ClampOrder allows, so each later
    // show can be given a higher one.
    layerOrders_.fill(-32768);
    // The sorting layers belong to the UI toolkit, which this folder links.
    if (SortingLayerCache::GetUILayers()[0] < 0)
        SortingLayerCache::SetLookup([](std::string_view name) { return engine::SortingLayers::IndexOf(name); });
    // Called for its side effect: FindCtrl makes each registered controller and stores it in
    // ctrls_.
    for (const auto& [id, factory] : UICtrlRegistry::All()) FindCtrl(id);
    // With no current application the manager is not registered for frames, and OnFrame runs only
    // if it is called directly.
    if (engine::Application::Current()) UpdateDispatcher::Register(this, UpdateDispatcher::DefaultPriority);
}

UIMgr::~UIMgr() {
    // Open windows' controllers still listen on the bus; they must not outlive their registration.
    for (auto& [id, ctrl] : ctrls_)
        if (ctrl->IsOpened) engine::GuardedCall("UIMgr shutdown", [&] { ctrl->Listen(false); });
}

// Layers count from 1 while the arrays they index count from 0, hence the layer - 1 at each use. A
// row with layer 0 is treated as 1, and one with 15 as 11.
int UIMgr::ClampLayer(int layer) { return std::clamp(layer, 1, LayerCount); }

// Keeps a table value within the signed 16-bit range: a Sort of 40000 becomes 32767.
int UIMgr::ClampOrder(int order) { return std::clamp(order, -32768, 32767); }

// Looks in ctrls_ first and makes the controller only on a miss. A missing factory, or one that
// returns null, stores nothing, so the next call asks the registry again.
UIMgr::CtrlPtr UIMgr::FindCtrl(UIId id) {
    if (auto it = ctrls_.find(id); it != ctrls_.end()) return it->second;
    // A window registered after the manager was made still gets its one controller.
    const UICtrlRegistry::Factory* factory = UICtrlRegistry::Find(id);
    if (!factory) return nullptr;
    CtrlPtr ctrl = (*factory)();
    if (!ctrl) return nullptr;
    ctrls_.emplace(id, ctrl);
    return ctrl;
}

// The raw pointer stays good as long as the manager lives, because entries are not removed from
// ctrls_.
UICtrlBase* UIMgr::GetCtrl(UIId id) { return FindCtrl(id).get(); }

// Unlike IsUIOpen, treats an id without a controller as simply not open and logs nothing, which
// suits the back key's probing.
bool UIMgr::IsOpenQuiet(UIId id) {
    CtrlPtr ctrl = FindCtrl(id);
    return ctrl && ctrl->IsOpened;
}

// A window in its close animation still counts as open, since IsOpened falls only in FinishClose.
bool UIMgr::IsUIOpen(UIId id) {
    CtrlPtr ctrl = FindCtrl(id);
    if (!ctrl) {
        GameLog::LogErrorFormat("UIMgr.IsUIOpen failed, ui {0} not registed", id);
        return false;
    }
    return ctrl->IsOpened;
}

// DoOpen and DoClose share one signature so that this single wrapper can call either; that is why
// DoClose takes arguments it ignores.
bool UIMgr::Guarded(const char* operation, UIId id, bool (UIMgr::*step)(UIId, bool, const engine::Args&),
                    bool immediate, const engine::Args& args) {
    // A fault in one window's hooks is logged and refused; it never reaches the caller's frame.
    try {
        return (this->*step)(id, immediate, args);
    } catch (const std::exception& e) {
        GameLog::LogErrorFormat("{0} failed, uiid {1}\n{2}", operation, id, e.what());
    } catch (...) {
        GameLog::LogErrorFormat("{0} failed, uiid {1}\nunknown exception", operation, id);
    }
    return false;
}

bool UIMgr::Open(UIId id, const engine::Args& args) { return Guarded("UIMgr._open", id, &UIMgr::DoOpen, false, args); }

bool UIMgr::OpenImmediately(UIId id, const engine::Args& args) {
    return Guarded("UIMgr._open", id, &UIMgr::DoOpen, true, args);
}

bool UIMgr::Close(UIId id) { return Guarded("UIMgr._close", id, &UIMgr::DoClose, false, {}); }

bool UIMgr::CloseImmediately(UIId id) { return Guarded("UIMgr._close", id, &UIMgr::DoClose, true, {}); }

bool UIMgr::DoOpen(UIId id, bool immediate, const engine::Args& args) {
    CtrlPtr ctrl = FindCtrl(id);
    if (!ctrl) {
        GameLog::LogErrorFormat("UIMgr._open failed, uiid {0} has no ctrl", id);
        return false;
    }
    // IsOpened is true throughout both animations, so opening a window that is still closing is
    // refused here, before the busy check.
    if (ctrl->IsOpened) {
        GameLog::LogWarningFormat("UIMgr._open failed, uiid {0} has been opend", id);
        return false;
    }
    const UIConfig* row = UIConfigTable::GetConfig(id);
    if (!row) {
        GameLog::LogErrorFormat("UIMgr._open failed, no data found of uiid {0}", id);
        return false;
    }
    if (ctrl->IsBusy) {
        GameLog::LogFormat("UIMgr._open failed, ui {0} is busy", id);
        return false;
    }
    // From here the view exists but is hidden and inactive, whether it was just built, preloaded
    // or kept from an earlier use.
    if (!LoadUI(id, *ctrl, *row)) return false;
    // A reopened window must leave the list of closed ones, or its old closing time would still
    // count towards unloading.
    std::erase_if(closedOrder_, [id](const auto& entry) { return entry.first == id; });
    // The controller's open hooks meet a live (still hidden) window.
    if (UIViewBase* loaded = ctrl->GetView()) loaded->gameObject()->SetActive(true);

    // Set before the hooks, so that an Open of the same id from inside them is refused instead of
    // recursing.
    ctrl->IsOpened = true;
    UpdateGoBackList(id, true);
    // The controller gets the arguments before the view's own OnOpen runs further down, so the
    // view can already read what the controller took from them.
    ctrl->OnOpen(args);
    ctrl->OnShow();
    // Read only now, because the hooks may have cleared it. A controller without a view counts as
    // open with nothing to show, and DoClose has a short path for that case.
    UIViewBase* view = ctrl->GetView();
    if (!view) return true;

    UpdateBgStack(id, true, immediate);
    if (row->HideMain != UIHideMainMode::None)
        ZEventSystem::Dispatch(ZEventType::OnShowMain,
                               engine::Args{false, row->HideMain == UIHideMainMode::HideMainWithTexture});
    if (!ShowUI(*ctrl, *row)) return false;
    // Input is let through to the window even though an animation may follow; during it,
    // AnimationScope's block on the root holds input back.
    SetCatcher(view, true);
    view->OnRefreshTexts();
    view->OnOpen();
    // The task shares ownership of the controller, so the busy flag it must clear is still there
    // if the manager goes first.
    if (!immediate) RunTask(OpenAnimTask(ctrl));
    return true;
}

// Returns at once when the controller already has a view, which is what makes a preload or a quick
// reopening cheap. Each path that returns false after the object was made destroys it, so the next
// attempt starts from nothing.
bool UIMgr::LoadUI(UIId id, UICtrlBase& ctrl, const UIConfig& row) {
    if (ctrl.GetView()) return true;
    const int layer = ClampLayer(row.Layer);
    const int sortingLayer = SortingLayerCache::GetUILayers()[layer - 1];
    const auto& sortingNames = engine::SortingLayers::Names();
    // Both bounds are needed, because the index is used unchecked on sortingNames below.
    if (sortingLayer < 0 || sortingLayer >= static_cast<int>(sortingNames.size())) {
        GameLog::LogErrorFormat("UIMgr._loadUI failed, invalid layer {0}", layer);
        return false;
    }

    UIRoot* root = UIRoot::GetInstance();
    engine::Transform* parent = nullptr;
    int objectLayer = -1;
    // Layers 8 to 11 hang directly under the root, layer 7 under the middle canvas and layers 1 to
    // 6 under the back canvas, each group with its own object layer. With no root, parent stays
    // null.
    if (layer > 7) {
        if (root && root->RootTransform) parent = root->RootTransform.Get();
        objectLayer = LayerCache::GetUILayer();
    } else if (layer == 7) {
        if (root && root->MiddleCanvas) parent = root->MiddleCanvas->transform();
        objectLayer = LayerCache::GetMiddleUILayer();
    } else {
        if (root && root->BackCanvas) parent = root->BackCanvas->transform();
        objectLayer = LayerCache::GetBackUILayer();
    }

    engine::TemplateLibrary* templates = engine::TemplateLibrary::Current();
    // No current template library ends in the same logged refusal as a template that could not be
    // made.
    engine::GameObject* go = templates ? templates->Instantiate(EnumName(row.ResName), parent) : nullptr;
    if (!go) {
        GameLog::LogErrorFormat("UIMgr._loadUI failed, load res failed, res name {0}", row.ResName);
        return false;
    }
    // A negative index means no object layer was found, and the template keeps its own.
    if (objectLayer >= 0) go->SetLayer(objectLayer);

    auto* view = go->GetComponent<UIViewBase>();
    if (!view) {
        GameLog::LogErrorFormat("UIMgr._loadUI failed, UIViewBase component not found on the ui gameobject:{0}, uiid {1}",
                                go->Name(), row.ID);
        engine::Object::Destroy(go);
        return false;
    }

    if (layer >= 7) {
        view->GR = UIInputCatcher::Attach(go);
    } else {
        view->GR.Reset();
        UIInputCatcher::BlockForever(go);
    }
    // Taken before ApplySafeArea runs below, so these are the template's own offsets and not
    // fitted ones.
    if (auto* rect = engine::RectTransform::Of(go->transform())) {
        view->OriginOffsetMin = rect->OffsetMin();
        view->OriginOffsetMax = rect->OffsetMax();
    }
    view->RootTransform = engine::RectTransform::Of(parent);

    engine::Canvas* canvas = view->GetCanvas();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(sortingNames[sortingLayer]);
    // Odd layers take the fixed Sort of the row, set once here; even layers get a new order at
    // every show, in ShowUI.
    if (layer % 2 == 1) canvas->SetSortingOrder(ClampOrder(row.Sort));
    if (row.HasSafeArea) view->ApplySafeArea();

    try {
        // The controller has its view before OnInit runs, so init code can already reach the view
        // through it.
        ctrl.SetView(view);
    } catch (const std::exception& e) {
        GameLog::LogErrorFormat("UIMgr._loadUI failed, {0}, uiid {1}", e.what(), id);
        engine::Object::Destroy(go);
        return false;
    }
    try {
        view->OnInit();
        view->OnSetUISize();
    } catch (const std::exception& e) {
        // A half-built window is dropped rather than kept drawn while closed; the next open
        // loads it again.
        GameLog::LogErrorFormat("UIMgr._loadUI failed, {0}, uiid {1}", e.what(), id);
        // Without this the next LoadUI would find a view, return true at once and show a destroyed
        // window.
        ctrl.ClearView();
        engine::Object::Destroy(go);
        return false;
    }
    // A load ends hidden and inactive, so a preload draws nothing; DoOpen activates the object
    // again.
    RealClose(view);
    return true;
}

bool UIMgr::ShowUI(UICtrlBase& ctrl, const UIConfig& row) {
    UIViewBase* view = ctrl.GetView();
    const int layer = ClampLayer(row.Layer);
    if (layer % 2 == 0) {
        // Even layers stack: the latest shown window draws on top.
        int& next = layerOrders_[layer - 1];
        // The first window shown on the layer gets -32768, the second -32767. Reopening the first
        // gives it -32766 and so puts it back on top; closing a window does not lower the counter.
        view->GetCanvas()->SetSortingOrder(next);
        // Stops at the largest int, since overflowing a signed one is undefined behaviour.
        if (next < INT_MAX) ++next;
    }
    RealShow(view);
    return true;
}

// DoOpen has already activated the object before the hooks; what this mainly adds is the canvas,
// which RealClose disabled.
void UIMgr::RealShow(UIViewBase* view) {
    if (!view) return;
    view->gameObject()->SetActive(true);
    if (engine::Canvas* canvas = view->GetCanvas()) canvas->SetEnabled(true);
}

// Serves the end of a load as well as the end of a close, and accepts null because FinishClose
// passes on whatever the controller has.
void UIMgr::RealClose(UIViewBase* view) {
    if (!view) return;
    if (engine::Canvas* canvas = view->GetCanvas()) canvas->SetEnabled(false);
    // A closed window runs nothing: its behaviours, tweens and routines stop until it opens again.
    view->gameObject()->SetActive(false);
}

bool UIMgr::DoClose(UIId id, bool immediate, const engine::Args& /*args*/) {
    CtrlPtr ctrl = FindCtrl(id);
    if (!ctrl) {
        GameLog::LogErrorFormat("UIMgr._close failed, uiid {0} not registed", id);
        return false;
    }
    if (!ctrl->IsOpened) {
        GameLog::LogWarningFormat("UIMgr._close failed, ui {0} is closed, no need to close again", id);
        return false;
    }
    // Even an immediate close is refused while an animation runs, so a caller that needs the
    // window gone has to try again later, as CloseUIsTask does each frame.
    if (ctrl->IsBusy) {
        GameLog::LogFormat("UIMgr._close failed, ui {0} is busy", id);
        return false;
    }
    // With no view there is no view hook, animation or catcher to deal with, so only the
    // controller's hook, the flag and the back list are left.
    if (!ctrl->GetView()) {
        ctrl->OnClose();
        ctrl->IsOpened = false;
        UpdateGoBackList(id, false);
        return true;
    }
    // The background and the home screen are let go before the animation; the window itself
    // stays open (and busy) until the animation ends.
    UpdateBgStack(id, false, immediate);
    const UIConfig* row = UIConfigTable::GetConfig(id);
    // The counterpart of the false that DoOpen sends for the same rows.
    if (row && row->HideMain != UIHideMainMode::None) ZEventSystem::Dispatch(ZEventType::OnShowMain, engine::Args{true});
    if (immediate)
        FinishClose(id, *ctrl);
    else
        RunTask(CloseAnimTask(alive_, id, ctrl));
    return true;
}

// The view's hook runs while its object is still active, the controller's once it is hidden.
// IsOpened falls after both, so the hooks still see the window as open and an Open of the same id
// from inside them is refused.
void UIMgr::FinishClose(UIId id, UICtrlBase& ctrl) {
    UIViewBase* view = ctrl.GetView();
    if (view) view->OnClose();
    RealClose(view);
    ctrl.OnClose();
    ctrl.IsOpened = false;
    UpdateGoBackList(id, false);
    SetCatcher(view, false);
    // Comes last because UnloadDue passes over a window that is still marked open.
    if (view) UnloadStale(id);
}

void UIMgr::UnloadStale(UIId closed) {
    const double now = engine::Time::UnscaledTime();
    // Removing the old entry before appending keeps each id in the list once and the list sorted
    // by closing time, which the walk in UnloadDue relies on.
    std::erase_if(closedOrder_, [closed](const auto& entry) { return entry.first == closed; });
    const auto& always = AlwaysOnUIs();
    if (std::find(always.begin(), always.end(), closed) == always.end()) closedOrder_.emplace_back(closed, now);
    UnloadDue();
}

// Both limits must be passed. With eight windows closed 100, 50, 40, 35, 20, 10, 5 and 1 seconds
// ago, the first two go; then six are left and the walk ends, although two of those are also past
// 30 seconds.
void UIMgr::UnloadDue() {
    const double now = engine::Time::UnscaledTime();
    // Oldest first: past the kept ones, a window closed long enough ago is let go; a newer one
    // stops the walk (everything after it closed later still).
    while (closedOrder_.size() > KeptClosedWindows && now - closedOrder_.front().second >= UnloadAfterSeconds) {
        // Copied out, since the erase below would leave a reference to the front entry dangling.
        const UIId oldest = closedOrder_.front().first;
        closedOrder_.erase(closedOrder_.begin());
        CtrlPtr ctrl = FindCtrl(oldest);
        // The entry is already gone, so a window skipped here is considered again only after its
        // next close.
        if (!ctrl || ctrl->IsOpened || ctrl->IsBusy) continue;
        if (UIViewBase* view = ctrl->GetView()) engine::Object::Destroy(view->gameObject());
        ctrl->ClearView();
    }
}

// Needs no token for the manager, because it touches only the controller and the view.
engine::Coroutine UIMgr::OpenAnimTask(CtrlPtr ctrl) {
    UIViewBase* view = ctrl->GetView();
    if (!view) co_return;
    // Starts after the null check, so a task without a view takes neither the busy flag nor an
    // input block.
    AnimationScope scope(*ctrl);
    co_await view->PlayOpenAnim();
}

engine::Coroutine UIMgr::CloseAnimTask(Token mgr, UIId id, CtrlPtr ctrl) {
    UIViewBase* view = ctrl->GetView();
    if (!view) co_return;
    {
        // The inner block ends this scope before FinishClose is called, so the busy flag and the
        // input block are released before the close hooks run.
        AnimationScope scope(*ctrl);
        co_await view->PlayCloseAnim();
    }
    // Only a close animation that played to its end completes the close.
    if (auto alive = mgr.lock()) {
        UIMgr* self = *alive;
        // Guarded again here, because the Guarded call that started this close may have returned
        // many frames ago.
        engine::GuardedCall("UIMgr close of " + std::string(EnumName(id)), [&] { self->FinishClose(id, *ctrl); });
    }
}

void UIMgr::UpdateGoBackList(UIId id, bool opened) {
    const UIConfig* row = UIConfigTable::GetConfig(id);
    // A row without a GoBack value keeps its window out of the list. A value of false does enter
    // it, and while that window is last the back key does nothing.
    if (!row || !row->GoBack.has_value()) return;
    // Walks from the end so that an erase does not shift entries still to be visited; the test
    // before the decrement also copes with an empty list and an unsigned index.
    for (auto i = goBackList_.size(); i-- > 0;)
        if (goBackList_[i].first == id) goBackList_.erase(goBackList_.begin() + static_cast<std::ptrdiff_t>(i));
    if (opened) goBackList_.emplace_back(id, *row->GoBack);
}

void UIMgr::UpdateBgStack(UIId id, bool opened, bool immediate) {
    const UIConfig* row = UIConfigTable::GetConfig(id);
    if (!row || row->BgMode == UIBgMode::None) return;
    // Compared with the size after the change: going from 0 to 1 shows the background, from 1 to 0
    // hides it, and from 1 to 2 only sorts it anew.
    const std::size_t before = bgStack_.size();
    if (auto it = std::find(bgStack_.begin(), bgStack_.end(), id); it != bgStack_.end()) bgStack_.erase(it);
    if (opened) bgStack_.push_back(id);

    UIRoot* root = UIRoot::GetInstance();
    if (!bgStack_.empty()) {
        int sortingLayer = INT_MIN;
        int order = INT_MIN;
        for (UIId stacked : bgStack_) {
            UICtrlBase* ctrl = GetCtrl(stacked);
            UIViewBase* view = ctrl ? ctrl->GetView() : nullptr;
            engine::Canvas* canvas = view ? view->GetCanvas() : nullptr;
            // A stacked window whose view is gone has no say in the sorting but stays in the
            // stack.
            if (!canvas) continue;
            sortingLayer = std::max(sortingLayer, canvas->SortingLayerIndex());
            order = std::max(order, canvas->SortingOrder());
        }
        // With stacked orders 4 and 9 the background gets 8. If no stacked window had a canvas,
        // order is still INT_MIN, and the test keeps order - 1 from overflowing.
        if (root && sortingLayer != INT_MIN) root->SetBgSorting(sortingLayer, order - 1);
    }
    // The stack and the sorting above are kept up to date even while the background is held.
    if (HoldBackground || !root) return;
    if (before == 0 && !bgStack_.empty())
        root->ShowBg(row->BgMode, immediate);
    else if (before > 0 && bgStack_.empty())
        root->HideBg(immediate);
}

void UIMgr::GetOpenUIs(std::vector<UIId>* list) {
    if (!list) return;
    list->clear();
    for (const auto& [id, ctrl] : ctrls_)
        if (ctrl->IsOpened) list->push_back(id);
}

void UIMgr::CloseUIsImmediately(const std::vector<UIId>* list) {
    if (!list) return;
    const std::vector<UIId> ids = *list;  // the caller's list may change while windows close
    for (UIId id : ids) CloseImmediately(id);
}

// A window in the middle of an animation refuses this and is still open afterwards; the animated
// variants wait for it.
void UIMgr::CloseAllImmediately() {
    std::vector<UIId> open;
    GetOpenUIs(&open);
    CloseUIsImmediately(&open);
}

void UIMgr::CloseAllExceptImmediately(const std::vector<UIId>& keep) {
    std::vector<UIId> open;
    GetOpenUIs(&open);
    // Walks a list taken beforehand, because the close hooks may open or close other windows.
    for (UIId id : open)
        if (std::find(keep.begin(), keep.end(), id) == keep.end()) CloseImmediately(id);
}

engine::Coroutine UIMgr::CloseUIsAnimated(std::vector<UIId> list) { return CloseUIsTask(alive_, std::move(list)); }

engine::Coroutine UIMgr::CloseUIsTask(Token mgr, std::vector<UIId> list) {
    if (list.empty()) co_return;
    // Starts every close in the same frame, so the animations overlap instead of running one after
    // another.
    if (auto alive = mgr.lock())
        for (UIId id : list) (*alive)->Close(id);
    while (true) {
        auto alive = mgr.lock();
        if (!alive) co_return;
        UIMgr* self = *alive;
        bool anyOpen = false;
        for (UIId id : list) {
            if (!self->IsUIOpen(id)) continue;
            // The first Close may have been refused because the window was busy, or its animation
            // may have been stopped, so a window that is open and idle is asked again each frame.
            // The controller exists, as IsUIOpen was true.
            if (!self->GetCtrl(id)->IsBusy) self->Close(id);
            anyOpen = true;
        }
        if (!anyOpen) co_return;
        co_await engine::NextFrame();
    }
}

// Not a coroutine itself: the open windows are listed at the call, so one opened later is neither
// closed nor waited for.
engine::Coroutine UIMgr::CloseAllAnimated() {
    std::vector<UIId> open;
    GetOpenUIs(&open);
    return CloseUIsTask(alive_, std::move(open));
}

engine::Coroutine UIMgr::CloseAllAndDestroy() {
    // Copied into the coroutine's frame before the wait, since members must not be touched after
    // it unless the manager is still there.
    Token mgr = alive_;
    co_await CloseAllAnimated();
    if (auto alive = mgr.lock()) (*alive)->DestroyAll();
}

void UIMgr::CloseAllImmediatelyAndDestroy() {
    CloseAllImmediately();
    DestroyAll();
}

// Leaves the open flags, the back list and the background stack as they are, which is why all
// windows should be closed first. The controllers stay, and a later open builds their views again.
void UIMgr::DestroyAll() {
    closedOrder_.clear();
    for (auto& [id, ctrl] : ctrls_) {
        if (UIViewBase* view = ctrl->GetView()) engine::Object::Destroy(view->gameObject());
        ctrl->ClearView();
    }
}

// Changes no open flag and files nothing in closedOrder_, so a preloaded window does not come due
// for unloading until it has been opened and closed once.
bool UIMgr::PreloadUI(UIId id) {
    CtrlPtr ctrl = FindCtrl(id);
    if (!ctrl) {
        GameLog::LogErrorFormat("UIMgr.PreloadUI failed, {0} get ctrl failed", id);
        return false;
    }
    const UIConfig* row = UIConfigTable::GetConfig(id);
    if (!row) {
        GameLog::LogErrorFormat("UIMgr.PreloadUI failed, no data found of uiid {0}", id);
        return false;
    }
    bool loaded = false;
    engine::GuardedCall("UIMgr.PreloadUI", [&] { loaded = LoadUI(id, *ctrl, *row); });
    return loaded;
}

// Reaches closed windows that are still loaded too, although DoOpen refreshes the texts again at
// each open.
void UIMgr::RefreshAllTexts() {
    for (auto& [id, ctrl] : ctrls_)
        if (UIViewBase* view = ctrl->GetView())
            engine::GuardedCall("UIMgr.RefreshAllTexts", [&] { view->OnRefreshTexts(); });
}

// Closed but loaded windows must be included: LoadUI sets the size only when it builds the view,
// and reopening does not repeat it.
void UIMgr::RefreshAllUISize() {
    for (auto& [id, ctrl] : ctrls_) {
        UIViewBase* view = ctrl->GetView();
        if (!view) continue;
        const UIConfig* row = UIConfigTable::GetConfig(id);
        engine::GuardedCall("UIMgr.RefreshAllUISize", [&] {
            // Goes first, as in LoadUI, so that OnSetUISize works on the fitted rectangle.
            if (row && row->HasSafeArea) view->ApplySafeArea();
            view->OnSetUISize();
        });
    }
}

// Also true when nothing is open; the listed windows need not be open themselves.
bool UIMgr::HasOnlyUIsOpen(const std::vector<UIId>& list) {
    for (const auto& [id, ctrl] : ctrls_)
        if (ctrl->IsOpened && std::find(list.begin(), list.end(), id) == list.end()) return false;
    return true;
}

void UIMgr::SetViewRect(UIViewBase* view, float x, float y, float width, float height) {
    auto* rect = view ? engine::RectTransform::Of(view->transform()) : nullptr;
    if (!rect) return;
    rect->SetAnchoredPosition({x, y});
    rect->SetSizeDelta({width, height});
}

void UIMgr::HandleBackKey() {
    if (!engine::Input::GetKeyUp(engine::Key::Escape)) return;
    UIRoot* root = UIRoot::GetInstance();
    // Animations hold a block on the root, so the key cannot reach a window halfway through one.
    if ((root && root->GetBlockCount() > 0) || LockBackKey) return;

    if (HasOnlyUIsOpen(AlwaysOnUIs())) {
        // Game is asked first, so when both are open the key leads to the pause window and not to
        // the quit window.
        if (IsOpenQuiet(UIId::Game)) {
            if (!UIServices::GetInstance().IsGuideRunning()) Open(UIId::Pause, {});
        } else if (IsOpenQuiet(UIId::Main)) {
            Open(UIId::Quit, {});
        }
        return;
    }
    if (goBackList_.empty()) return;
    // The pair is a copy, because the calls below may change goBackList_.
    const auto [id, goBack] = goBackList_.back();
    if (!goBack) return;
    CtrlPtr ctrl = FindCtrl(id);
    if (!ctrl) return;
    bool handled = false;
    engine::GuardedCall("UIMgr back key", [&] {
        handled = ctrl->OnBack(id);
        // The view is asked only if the controller did not handle the key; a plain Close is the
        // last resort.
        if (UIViewBase* view = ctrl->GetView(); !handled && view) handled = view->CloseToOpener();
    });
    if (!handled) Close(id);
}

void UIMgr::OnFrame() {
    // Runs before the walk below, so a window that the key opens gets its first update in this
    // same frame.
    HandleBackKey();
    // A window comes due while the player stays where they are, with no other close to notice it.
    UnloadDue();
    // Hooks may open or close windows; walk a copy so the walk stays valid.
    std::vector<std::pair<UIId, CtrlPtr>> open;
    for (const auto& [id, ctrl] : ctrls_)
        if (ctrl->IsOpened && ctrl->GetView()) open.emplace_back(id, ctrl);
    for (auto& [id, ctrl] : open) {
        UIViewBase* view = ctrl->GetView();
        // Checked again, because an earlier hook in this walk may have closed the window or
        // cleared its view. A window opened during the walk is first updated on the next frame.
        if (!ctrl->IsOpened || !view) continue;
        engine::GuardedCall("UIMgr update of " + std::string(EnumName(id)), [&] { view->OnUpdate(); });
    }
}

}  // namespace game
