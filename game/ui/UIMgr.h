// UIMgr: opens and closes the game's windows by id. It owns one controller per registered window
// (UICtrlRegistry), builds a window from its template the first time it opens and keeps it
// between uses inactive (nothing of a closed window runs) until enough other windows have closed
// after it a while later, when it is unloaded; places it on its layer with its canvas sorting, fits it into the
// safe area, keeps the UI root's dimmed background just under the topmost window that wants one,
// asks the home screen to hide behind full-screen windows, runs open and close animations with
// input blocked, answers the back key and calls every open window's per-frame hook.
//
// Every refusal is logged (GameLog) and answered with false; nothing else changes. An animation
// task that is stopped before its end (a game-state change stops every task of CoroutineHost)
// still releases its window's busy flag and its input block; a stopped close leaves the window
// open and idle, so the next close (the state flow closes every window) completes it.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Value.h"
#include "game/core/IUpdatable.h"
#include "game/core/Singleton.h"
#include "game/core/UIId.h"
#include "game/ui/UIConfig.h"
#include "game/ui/UICtrlBase.h"
#include "game/ui/UIViewBase.h"

namespace game {

class UIMgr : public Singleton<UIMgr>, public IUpdatable {
public:
    static constexpr int LayerCount = 11;
    // A closed window stays loaded (inactive) for a quick reopening. Once this many other windows
    // have closed after it and it has been closed this long (unscaled seconds), the next close of
    // a window unloads it, and its next open builds it fresh from its template.
    static constexpr std::size_t KeptClosedWindows = 6;
    static constexpr double UnloadAfterSeconds = 30;
    // The windows that may stay open without counting as a popup for the back key.
    static const std::vector<UIId>& AlwaysOnUIs();

    UIMgr();
    ~UIMgr() override;

    // While set, windows that open or close move the dimmed background but never show or hide it.
    bool HoldBackground = false;
    // While set, the back key is ignored.
    bool LockBackKey = false;

    // With the open animation; true when the window is now open. `args` is empty when there are none.
    bool Open(UIId id, const engine::Args& args);
    bool OpenImmediately(UIId id, const engine::Args& args);
    // With the close animation; true when the close was accepted (it completes when the animation ends).
    bool Close(UIId id);
    bool CloseImmediately(UIId id);
    bool IsUIOpen(UIId id);
    // Null for an id without a controller.
    UICtrlBase* GetCtrl(UIId id);
    // The loaded view of the window when it is a T.
    template <class T>
    T* GetView(UIId id) {
        UICtrlBase* ctrl = GetCtrl(id);
        return ctrl ? dynamic_cast<T*>(ctrl->GetView()) : nullptr;
    }

    // Clears the list and fills it with every open id in id order; a null list is ignored.
    void GetOpenUIs(std::vector<UIId>* list);
    void CloseUIsImmediately(const std::vector<UIId>* list);
    void CloseAllImmediately();
    void CloseAllExceptImmediately(const std::vector<UIId>& keep);
    // Frame tasks that end once every window of the list (or every open window) has closed.
    engine::Coroutine CloseUIsAnimated(std::vector<UIId> list);
    engine::Coroutine CloseAllAnimated();
    engine::Coroutine CloseAllAndDestroy();
    void CloseAllImmediatelyAndDestroy();
    // Destroys every loaded window; meant to follow a close of all windows.
    void DestroyAll();
    bool PreloadUI(UIId id);
    void RefreshAllTexts();
    void RefreshAllUISize();
    // No window outside the list is open.
    bool HasOnlyUIsOpen(const std::vector<UIId>& list);
    void SetBackKeyLocked(bool locked) { LockBackKey = locked; }
    static void SetViewRect(UIViewBase* view, float x, float y, float width, float height);

    // The open windows with a back-key rule, latest last; the open windows with a background.
    const std::vector<std::pair<UIId, bool>>& GoBackList() const { return goBackList_; }
    const std::vector<UIId>& BgStack() const { return bgStack_; }

    // The back key, then every open window's OnUpdate.
    void OnFrame() override;

private:
    using CtrlPtr = std::shared_ptr<UICtrlBase>;
    using Token = std::weak_ptr<UIMgr*>;

    static int ClampLayer(int layer);
    static int ClampOrder(int order);

    bool Guarded(const char* operation, UIId id, bool (UIMgr::*step)(UIId, bool, const engine::Args&),
                 bool immediate, const engine::Args& args);
    bool DoOpen(UIId id, bool immediate, const engine::Args& args);
    bool DoClose(UIId id, bool immediate, const engine::Args& args);
    bool LoadUI(UIId id, UICtrlBase& ctrl, const UIConfig& row);
    bool ShowUI(UICtrlBase& ctrl, const UIConfig& row);
    static void RealShow(UIViewBase* view);
    static void RealClose(UIViewBase* view);
    // The end of a close: hooks, flags, back list, input catcher.
    void FinishClose(UIId id, UICtrlBase& ctrl);
    // Files a window that has just closed as the latest, and unloads the closed windows past the kept ones.
    void UnloadStale(UIId closed);
    // Unloads, oldest first, the closed windows past the kept ones that closed long enough ago.
    void UnloadDue();
    void UpdateGoBackList(UIId id, bool opened);
    void UpdateBgStack(UIId id, bool opened, bool immediate);
    void HandleBackKey();
    CtrlPtr FindCtrl(UIId id);
    bool IsOpenQuiet(UIId id);

    static engine::Coroutine OpenAnimTask(CtrlPtr ctrl);
    static engine::Coroutine CloseAnimTask(Token mgr, UIId id, CtrlPtr ctrl);
    static engine::Coroutine CloseUIsTask(Token mgr, std::vector<UIId> list);

    std::map<UIId, CtrlPtr> ctrls_;
    std::array<int, LayerCount> layerOrders_{};
    std::vector<std::pair<UIId, bool>> goBackList_;
    std::vector<UIId> bgStack_;
    // Loaded closed windows with the unscaled time of their close, the one closed longest ago
    // first (the always-on windows are never listed).
    std::vector<std::pair<UIId, double>> closedOrder_;
    // Frame tasks hold it weakly, so a task that outlives the manager touches nothing.
    std::shared_ptr<UIMgr*> alive_;
};

}  // namespace game
