// The bindings of the two description boxes of the tutorial windows: the bubble and the panel.
// Both show a plain text and mark where the tapping hand stands; no widget of their own uses them.
#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class GuideDescBubbleViewRefs : public UINodeRefs {
public:
    engine::RectTransform* GetDescRect() { return descRect_.Get(GetRoot()); }
    engine::Text* GetDescTxt() { return descTxt_.Get(GetRoot()); }
    engine::RectTransform* GetHandPosRect() { return handPosRect_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(descRect_, descTxt_, handPosRect_); }

private:
    UIWidget<engine::RectTransform> descRect_{"desc_rect"};
    UIWidget<engine::Text> descTxt_{"desc_rect/desc_txt"};
    UIWidget<engine::RectTransform> handPosRect_{"hand_pos_rect"};
};

class GuideDescPanelViewRefs : public UINodeRefs {
public:
    engine::RectTransform* GetDescRect() { return descRect_.Get(GetRoot()); }
    engine::Text* GetDescTxt() { return descTxt_.Get(GetRoot()); }
    engine::RectTransform* GetHandPosRect() { return handPosRect_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(descRect_, descTxt_, handPosRect_); }

private:
    UIWidget<engine::RectTransform> descRect_{"desc_rect"};
    UIWidget<engine::Text> descTxt_{"desc_rect/desc_txt"};
    UIWidget<engine::RectTransform> handPosRect_{"hand_pos_rect"};
};

}  // namespace game
