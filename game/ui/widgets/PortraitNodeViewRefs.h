// PortraitNodeViewRefs: the bindings of the player portrait node (template UI_PORTRAIT_NODE).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

// Finds the parts of a portrait node by their paths under the bound root: the mask with the
// picture inside it, the two borders and the two marks. PortraitNode builds its setters on these
// getters, and OnDestroy clears the whole set, so a new binding has to be added there as well.
class PortraitNodeViewRefs : public UINodeRefs {
public:
    engine::GameObject* GetMaskGo() { return maskGo_.Get(GetRoot()); }
    engine::Image* GetPortraitImg() { return portraitImg_.Get(GetRoot()); }
    engine::GameObject* GetBorderGo() { return borderGo_.Get(GetRoot()); }
    engine::GameObject* GetGoldBorderGo() { return goldBorderGo_.Get(GetRoot()); }
    engine::GameObject* GetSelectFlagGo() { return selectFlagGo_.Get(GetRoot()); }
    engine::GameObject* GetEditorGo() { return editorGo_.Get(GetRoot()); }

    void OnDestroy() override { ClearWidgets(maskGo_, portraitImg_, borderGo_, goldBorderGo_, selectFlagGo_, editorGo_); }

private:
    UIWidget<engine::GameObject> maskGo_{"mask_go"};
    // The picture sits inside the mask object, hence the two-part path; moving it in the template
    // breaks this lookup.
    UIWidget<engine::Image> portraitImg_{"mask_go/portrait_img"};
    UIWidget<engine::GameObject> borderGo_{"border_go"};
    UIWidget<engine::GameObject> goldBorderGo_{"gold_border_go"};
    UIWidget<engine::GameObject> selectFlagGo_{"select_flag_go"};
    UIWidget<engine::GameObject> editorGo_{"editor_go"};
};

}  // namespace game
