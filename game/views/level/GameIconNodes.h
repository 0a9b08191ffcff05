// The small icon nodes of the in-level screen and the windows around it, each the component on
// the root of its own template: the big booster icon that arrives at a level's start
// (UI_GAME_SHOW_PRE_PROP_NODE), the claimed prop that flies into its button
// (UI_GAME_CLAIM_PROP_NODE) and the sweep bar that passes over the tray (UI_GAME_SHOW_UNDO_WIDGET),
// plus the fit of an item icon into its node shared by the collect and lose counters.
#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PropType.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

// Sizes the icon (already at its sprite's native size) to fill the node, keeping its proportions.
void FitIconToNode(engine::RectTransform* icon, engine::Vector2 nodeSize);

class GameShowPrePropNode : public UINodeRefs {
public:
    void Init() { InitRoot(engine::RectTransform::Ensure(gameObject())); }
    void SetProp(PropType type);
    engine::Image* GetPropImg() { return propImg_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(propImg_); }

private:
    UIWidget<engine::Image> propImg_{"prop_img"};
};

class GameClaimPropNode : public UINodeRefs {
public:
    void Init() { InitRoot(engine::RectTransform::Ensure(gameObject())); }
    void SetProp(PropType type);
    engine::Image* GetPropImg() { return propImg_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(propImg_); }

private:
    UIWidget<engine::Image> propImg_{"prop_img"};
};

class GameShowUndoWidget : public UINodeRefs {
public:
    void Init() { InitRoot(engine::RectTransform::Ensure(gameObject())); }
    void OnDestroy() override {}
};

}  // namespace game
