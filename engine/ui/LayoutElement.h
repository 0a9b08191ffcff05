// Layout interfaces and the LayoutElement component.
//
// A layout element reports min, preferred and flexible sizes (-1: no opinion) with a priority;
// a layout controller sets rect sizes and positions. The rebuild asks elements bottom-up and lets
// controllers act top-down, horizontal first, then vertical (so heights can depend on widths).
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    virtual int LayoutPriority() const = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller of its own rect (a content size fitter), run before the group controllers.
class ILayoutSelfController : public ILayoutController {};

// Overrides the sizes of the other elements on its object (priority 1), or takes the object out
// of its parent's layout.
class LayoutElement : public Cloneable<LayoutElement>, public ILayoutElement {
public:
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool on) { ignoreLayout_ = on; Changed(); }
    void SetMinWidth(float v) { minWidth_ = v; Changed(); }
    void SetMinHeight(float v) { minHeight_ = v; Changed(); }
    void SetPreferredWidth(float v) { preferredWidth_ = v; Changed(); }
    void SetPreferredHeight(float v) { preferredHeight_ = v; Changed(); }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; Changed(); }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; Changed(); }
    void SetLayoutPriority(int p) { priority_ = p; Changed(); }

    float MinWidth() const override { return minWidth_; }
    float PreferredWidth() const override { return preferredWidth_; }
    float FlexibleWidth() const override { return flexibleWidth_; }
    float MinHeight() const override { return minHeight_; }
    float PreferredHeight() const override { return preferredHeight_; }
    float FlexibleHeight() const override { return flexibleHeight_; }
    int LayoutPriority() const override { return priority_; }

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Changed();
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int priority_ = 1;
};

// Reads the combined layout sizes of a rect's elements (the highest priority with an opinion wins;
// equal priorities take the largest).
namespace LayoutUtility {
float GetMinSize(const RectTransform* rect, int axis);
float GetPreferredSize(const RectTransform* rect, int axis);
float GetFlexibleSize(const RectTransform* rect, int axis);
// An active child that no LayoutElement takes out of layout.
bool TakesPartInLayout(const RectTransform* rect);
}  // namespace LayoutUtility

}  // namespace engine
