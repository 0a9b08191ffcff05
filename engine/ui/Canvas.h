// Canvas: the root of a UI tree, and the unit of sorting. A canvas with no canvas above it is a
// root canvas: it covers the screen (sized by the CanvasScaler beside it, if any). A nested canvas
// draws as part of its parent unless it overrides sorting; then it sorts on its own by sorting layer
// and sorting order. Disabling a canvas hides everything under it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The sorting layers, bottom first.
class SortingLayers {
public:
    static const std::vector<std::string>& Names();
    // -1 for an unknown name.
    static int IndexOf(std::string_view name);
};

class Canvas : public Cloneable<Canvas> {
public:
    Canvas() = default;
    Canvas(const Canvas& other);

    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on);
    const std::string& SortingLayerName() const { return sortingLayer_; }
    // An unknown name is an error and leaves the layer as it was.
    void SetSortingLayerName(std::string_view name);
    int SortingLayerIndex() const { return sortingLayerIndex_; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    // The camera a screen-space-camera canvas is drawn by (the renderer's camera component).
    Component* WorldCamera() const { return camera_.Get(); }
    void SetWorldCamera(Component* camera) { camera_ = camera; }
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }

    RectTransform* rectTransform() const;
    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // Sorts on its own: a root canvas, or a nested one that overrides sorting.
    bool IsSortRoot() const { return IsRootCanvas() || overrideSorting_; }
    // The canvas whose sorting applies to this one.
    const Canvas* SortingCanvas() const;
    float ScaleFactor() const;

    // Sizes a root canvas to the screen; no change, no work.
    void UpdateRootRect();
    // Brings every canvas's rects and layout up to date now.
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    bool overrideSorting_ = false;
    std::string sortingLayer_ = "Default";
    int sortingLayerIndex_ = 0;
    int sortingOrder_ = 0;
    WeakRef<Component> camera_;
    float planeDistance_ = 100;
    bool registered_ = false;
};

}  // namespace engine
