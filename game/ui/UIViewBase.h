// UIViewBase: the scene component on the root of every window's template instance. It holds the
// window's logic and the hooks the window manager calls over the window's life:
//   load:   ApplySafeArea (rows with a safe area), OnInit, OnSetUISize
//   open:   OnRefreshTexts, OnOpen, PlayOpenAnim (unless immediate)
//   frame:  OnUpdate while open
//   close:  PlayCloseAnim (unless immediate), OnClose
//   resize: ApplySafeArea, OnSetUISize; language change: OnRefreshTexts
// A window's bindings class (<Window>ViewRefs) derives from this and implements OnInit and
// OnDestroy; the view derives from its bindings class.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIInputCatcher.h"

namespace game {

class UIViewBase : public engine::Behaviour {
public:
    // Set by the window manager at load.
    engine::WeakRef<UIInputCatcher> GR;          // none below layer 7
    engine::Vector2 OriginOffsetMin;            // the template's offsets, the base of every safe-area fit
    engine::Vector2 OriginOffsetMax;
    engine::WeakRef<engine::RectTransform> RootTransform;  // the parent the window was placed under

    // Every time the window opens, after OnRefreshTexts.
    virtual void OnOpen() {}
    // The canvas of the view's own object, added when missing; cached.
    virtual engine::Canvas* GetCanvas();
    // The bindings class clears its root and widget caches here.
    void OnDestroy() override = 0;
    // When the window has closed (after its close animation).
    virtual void OnClose() {}
    // The animations as frame-task routines; the base ones end without waiting.
    virtual engine::Coroutine PlayCloseAnim();
    virtual engine::Coroutine PlayOpenAnim();
    // After loading and after every screen-size change, after the safe-area fit.
    virtual void OnSetUISize() {}
    // Before every OnOpen and on every language change.
    virtual void OnRefreshTexts() {}
    // Once per frame while the window is open.
    virtual void OnUpdate() {}
    // Once per load, after the view is bound to its controller and before the first OnSetUISize.
    virtual void OnInit() = 0;
    // The back key on a window that hands back to the window that opened it: closes it the way its
    // close button does (the opener comes back) and answers true. The base answers false and the
    // window manager closes the window plainly.
    virtual bool CloseToOpener() { return false; }

    // Fits the window's rectangle into the safe area, always starting from the template's offsets,
    // so fitting again after a screen-size change does not add to the last fit.
    void ApplySafeArea();
    float GetTopSafeOffset() const;
    float GetBottomSafeOffset() const;

private:
    float RootHeight() const;
    engine::WeakRef<engine::Canvas> canvas_;
};

}  // namespace game
