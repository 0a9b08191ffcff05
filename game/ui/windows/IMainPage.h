// IMainPage: one tab page of the main window (shop, rank, home, team, settings), as the window
// drives it. The window calls, in this order of need: Init once after all five pages exist,
// GetTopWidget once (a page with a top bar gets a coin-burst widget), SetLayout at every layout,
// OnRefreshTexts at every text refresh, OnOpen and OnClose with the window, OnUpdate every frame
// while open, SetActive on the current page when another window hides or shows the home screen,
// SetPosition and SetVisible at every move of the pager, OnPageSelected when a tab switch ends,
// Relayout when the banner offset changes and Refresh on OnRefreshMain.
//
// A page's template names its page class; the main window takes the component that implements
// this interface from the template's root.
#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class PointerEventData;
}  // namespace engine

namespace game {

class TopWidget;
class ZEventListener;

class IMainPage {
public:
    // The pointer listener of a node with the main window's swipe actions attached, so that a
    // horizontal swipe that starts on a page's own button still moves the pager.
    using GetZel = std::function<ZEventListener*(engine::GameObject* node)>;
    using DragAction = std::function<void(engine::PointerEventData&)>;

    virtual ~IMainPage() = default;

    virtual void Init(GetZel getListener, DragAction onStartDrag, DragAction onDrag, DragAction onStopDrag) = 0;
    // Null for a page without a top resource bar.
    virtual TopWidget* GetTopWidget() = 0;
    // pageSize: the page area; areaSize: the same reaching up under the top safe inset.
    virtual void SetLayout(engine::Vector2 pageSize, engine::Vector2 areaSize) = 0;
    virtual void OnRefreshTexts() = 0;
    virtual void OnOpen() = 0;
    virtual void OnClose() = 0;
    virtual void OnUpdate() = 0;
    virtual void SetActive(bool on) = 0;
    // Window-local position of the page.
    virtual void SetPosition(engine::Vector2 position) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void OnPageSelected() = 0;
    virtual void Relayout() = 0;
    virtual void Refresh() = 0;
};

}  // namespace game
