// ChangeNameViewRefs: the widget bindings of the change-name window (template UI_CHANGE_NAME),
// the base of its view. Each child is found by its path on first use and cached.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIWidget.h"
#include "game/ui/stubs/ChangeNameView.h"

namespace game {

// The getters search from Root(), which is set in OnInit and nowhere else. A derived view that
// overrides OnInit therefore has to call this one before it uses a getter.
class ChangeNameViewRefs : public ChangeNameView {
public:
    engine::GameObject* GetBgCloseGo() { return bgCloseGo_.Get(Root()); }
    engine::RectTransform* GetMainRect() { return mainRect_.Get(Root()); }
    engine::RichText* GetTittleTmpu() { return tittleTmpu_.Get(Root()); }
    engine::RectTransform* GetFestvalRect() { return festvalRect_.Get(Root()); }
    engine::GameObject* GetCloseBtn() { return closeBtn_.Get(Root()); }
    engine::RichText* GetDescTmpu() { return descTmpu_.Get(Root()); }
    engine::InputField* GetNameTinput() { return nameTinput_.Get(Root()); }
    engine::RichText* GetNameHintTmpu() { return nameHintTmpu_.Get(Root()); }
    engine::GameObject* GetConfirmBtn() { return confirmBtn_.Get(Root()); }
    engine::RichText* GetConfirmTmpu() { return confirmTmpu_.Get(Root()); }
    engine::RectTransform* GetShowNoticeRect() { return showNoticeRect_.Get(Root()); }

    void OnInit() override { root_ = transform(); }
    // Drops the root and the cached widgets together, so that no getter goes on answering from the
    // destroyed window. A widget member added to this class has to join the list here as well.
    void OnDestroy() override {
        root_.Reset();
        ClearWidgets(bgCloseGo_, mainRect_, tittleTmpu_, festvalRect_, closeBtn_, descTmpu_, nameTinput_, nameHintTmpu_,
                     confirmBtn_, confirmTmpu_, showNoticeRect_);
    }

protected:
    engine::Transform* Root() const { return root_.Get(); }

private:
    // A weak reference: the view does not keep its own transform alive.
    engine::WeakRef<engine::Transform> root_;
    // The paths have to match the template's node names letter for letter, spellings such as
    // "tittle" and "festval" included. A node renamed or moved in the template needs the same
    // change here.
    UIWidget<engine::GameObject> bgCloseGo_{"bg_close_go"};
    UIWidget<engine::RectTransform> mainRect_{"main_rect"};
    UIWidget<engine::RichText> tittleTmpu_{"main_rect/tittle/tittle_tmpu"};
    UIWidget<engine::RectTransform> festvalRect_{"main_rect/festval_rect"};
    UIWidget<engine::GameObject> closeBtn_{"main_rect/close_btn"};
    UIWidget<engine::RichText> descTmpu_{"main_rect/desc_tmpu"};
    UIWidget<engine::InputField> nameTinput_{"main_rect/name_tinput"};
    // This node lies under the input field, so a new place for the field changes both paths; the
    // confirm button and its text are tied in the same way.
    UIWidget<engine::RichText> nameHintTmpu_{"main_rect/name_tinput/name_hint_tmpu"};
    UIWidget<engine::GameObject> confirmBtn_{"main_rect/confirm_btn"};
    UIWidget<engine::RichText> confirmTmpu_{"main_rect/confirm_btn/confirm_tmpu"};
    UIWidget<engine::RectTransform> showNoticeRect_{"main_rect/show_notice_rect"};
};

}  // namespace game
