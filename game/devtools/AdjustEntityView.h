// AdjustEntityView: the item-placement adjust window (window AdjustEntity, template
// UI_ADJUST_ENTITY), which only a developer build has. It lists every catalogue entity that is not
// on the delete list (rows of UI_ADJUST_ENTITY_NODE), shows the chosen item live in the rig's
// preview, edits its position, rotation, scale and the light by inputs and sliders, rotates it by
// dragging the preview, moves the rig's tray to slot 1..7 with Control + 1..7, and saves the pose,
// the default pose, a snapshot, or marks an item deleted. Every value lives in the rig
// (AdjustEntityMgr). The labels are the developers' own and are not localized.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIViewBase.h"
#include "game/ui/UIWidget.h"

namespace engine {
class RenderTexture;
}

namespace game {

class AdjustEntityNodeViewRefs : public UINodeRefs {
public:
    engine::GameObject* GetSelectGo() { return selectGo_.Get(GetRoot()); }
    engine::GameObject* GetCompleteGo() { return completeGo_.Get(GetRoot()); }
    engine::Text* GetEntityNameTxt() { return entityNameTxt_.Get(GetRoot()); }
    engine::GameObject* GetDeleteBtn() { return deleteBtn_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(selectGo_, completeGo_, entityNameTxt_, deleteBtn_); }

private:
    UIWidget<engine::GameObject> selectGo_{"select_go"};
    UIWidget<engine::GameObject> completeGo_{"complete_go"};
    UIWidget<engine::Text> entityNameTxt_{"entity_name_txt"};
    UIWidget<engine::GameObject> deleteBtn_{"delete_btn"};
};

// One row: an entity name, a selection mark and a mark for an item that has a snapshot.
class AdjustEntityNode : public AdjustEntityNodeViewRefs {
public:
    // Binds the row's own rectangle and reads the marks' shown states.
    void Init();
    void SetEntityName(const std::string& name);
    void SetSelected(bool selected);
    void SetComplete(bool complete);
    const std::string& EntityName() const { return name_; }
    bool Selected() const { return selected_; }
    bool Complete() const { return complete_; }

private:
    std::string name_;
    bool selected_ = false;
    bool complete_ = false;
};

class AdjustEntityViewRefs : public UIViewBase {
public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    engine::RectTransform* GetEntitiesSrRect() { return entitiesSrRect_.Get(Root()); }
    engine::ScrollRect* GetEntitiesSr() { return entitiesSr_.Get(Root()); }
    engine::RectTransform* GetEntitiesRect() { return entitiesRect_.Get(Root()); }
    engine::InputField* GetSearchInput() { return searchInput_.Get(Root()); }
    engine::RectTransform* GetMonitorRect() { return monitorRect_.Get(Root()); }
    engine::RawImage* GetMonitorRaw() { return monitorRaw_.Get(Root()); }
    engine::RectTransform* GetFuncRect() { return funcRect_.Get(Root()); }
    engine::InputField* GetPosInput(int axis) { return posInput_[axis].Get(Root()); }
    engine::Slider* GetPosSlider(int axis) { return posSlider_[axis].Get(Root()); }
    engine::InputField* GetRotateInput(int axis) { return rotateInput_[axis].Get(Root()); }
    engine::Slider* GetRotateSlider(int axis) { return rotateSlider_[axis].Get(Root()); }
    engine::InputField* GetScaleEntityInput() { return scaleInput_.Get(Root()); }
    engine::Slider* GetScaleEntitySlider() { return scaleSlider_.Get(Root()); }
    engine::InputField* GetLightRotateInput(int axis) { return lightInput_[axis].Get(Root()); }
    engine::Slider* GetLightRotateSlider(int axis) { return lightSlider_[axis].Get(Root()); }
    engine::GameObject* GetShowBoundBtn() { return showBoundBtn_.Get(Root()); }
    engine::Text* GetShowBoundTxt() { return showBoundTxt_.Get(Root()); }
    engine::GameObject* GetShowBoundFlagGo() { return showBoundFlagGo_.Get(Root()); }
    engine::GameObject* GetSaveBtn() { return saveBtn_.Get(Root()); }
    engine::GameObject* GetResetBtn() { return resetBtn_.Get(Root()); }
    engine::GameObject* GetCaptureBtn() { return captureBtn_.Get(Root()); }
    engine::GameObject* GetSaveDefaultBtn() { return saveDefaultBtn_.Get(Root()); }
    engine::GameObject* GetExitBtn() { return exitBtn_.Get(Root()); }

    void OnInit() override { root_ = transform(); }
    void OnDestroy() override;

protected:
    engine::Transform* Root() const { return root_.Get(); }

private:
    engine::WeakRef<engine::Transform> root_;
    UIWidget<engine::RectTransform> entitiesSrRect_{"entities_sr_rect"};
    UIWidget<engine::ScrollRect> entitiesSr_{"entities_sr_rect/entities_sr"};
    UIWidget<engine::RectTransform> entitiesRect_{"entities_sr_rect/entities_sr/viewport/entities_rect"};
    UIWidget<engine::InputField> searchInput_{"entities_sr_rect/search_input"};
    UIWidget<engine::RectTransform> monitorRect_{"monitor_rect"};
    UIWidget<engine::RawImage> monitorRaw_{"monitor_rect/monitor_raw"};
    UIWidget<engine::RectTransform> funcRect_{"func_rect"};
    UIWidget<engine::InputField> posInput_[3] = {UIWidget<engine::InputField>{"func_rect/pos_rect/pos_x_rect/pos_x_input"},
                                                  UIWidget<engine::InputField>{"func_rect/pos_rect/pos_y_rect/pos_y_input"},
                                                  UIWidget<engine::InputField>{"func_rect/pos_rect/pos_z_rect/pos_z_input"}};
    UIWidget<engine::Slider> posSlider_[3] = {UIWidget<engine::Slider>{"func_rect/pos_rect/pos_x_rect/pos_x_slider"},
                                              UIWidget<engine::Slider>{"func_rect/pos_rect/pos_y_rect/pos_y_slider"},
                                              UIWidget<engine::Slider>{"func_rect/pos_rect/pos_z_rect/pos_z_slider"}};
    UIWidget<engine::InputField> rotateInput_[3] = {
        UIWidget<engine::InputField>{"func_rect/rotate_rect/rotate_x_rect/rotate_x_input"},
        UIWidget<engine::InputField>{"func_rect/rotate_rect/rotate_y_rect/rotate_y_input"},
        UIWidget<engine::InputField>{"func_rect/rotate_rect/rotate_z_rect/rotate_z_input"}};
    UIWidget<engine::Slider> rotateSlider_[3] = {UIWidget<engine::Slider>{"func_rect/rotate_rect/rotate_x_rect/rotate_x_slider"},
                                                 UIWidget<engine::Slider>{"func_rect/rotate_rect/rotate_y_rect/rotate_y_slider"},
                                                 UIWidget<engine::Slider>{"func_rect/rotate_rect/rotate_z_rect/rotate_z_slider"}};
    UIWidget<engine::InputField> scaleInput_{"func_rect/scale_rect/scale_entity_rect/scale_entity_input"};
    UIWidget<engine::Slider> scaleSlider_{"func_rect/scale_rect/scale_entity_rect/scale_entity_slider"};
    UIWidget<engine::InputField> lightInput_[3] = {
        UIWidget<engine::InputField>{"func_rect/light_rotate_rect/light_rotate_x_rect/light_rotate_x_input"},
        UIWidget<engine::InputField>{"func_rect/light_rotate_rect/light_rotate_y_rect/light_rotate_y_input"},
        UIWidget<engine::InputField>{"func_rect/light_rotate_rect/light_rotate_z_rect/light_rotate_z_input"}};
    UIWidget<engine::Slider> lightSlider_[3] = {
        UIWidget<engine::Slider>{"func_rect/light_rotate_rect/light_rotate_x_rect/light_rotate_x_slider"},
        UIWidget<engine::Slider>{"func_rect/light_rotate_rect/light_rotate_y_rect/light_rotate_y_slider"},
        UIWidget<engine::Slider>{"func_rect/light_rotate_rect/light_rotate_z_rect/light_rotate_z_slider"}};
    UIWidget<engine::GameObject> showBoundBtn_{"func_rect/options_rect/show_bound_btn"};
    UIWidget<engine::Text> showBoundTxt_{"func_rect/options_rect/show_bound_btn/show_bound_txt"};
    UIWidget<engine::GameObject> showBoundFlagGo_{"func_rect/options_rect/show_bound_btn/show_bound_flag_go"};
    UIWidget<engine::GameObject> saveBtn_{"func_rect/btns_rect/save_btn"};
    UIWidget<engine::GameObject> resetBtn_{"func_rect/btns_rect/reset_btn"};
    UIWidget<engine::GameObject> captureBtn_{"func_rect/btns_rect/capture_btn"};
    UIWidget<engine::GameObject> saveDefaultBtn_{"func_rect/btns_rect/save_default_btn"};
    UIWidget<engine::GameObject> exitBtn_{"func_rect/btns_rect/exit_btn"};
};

class AdjustEntityView : public AdjustEntityViewRefs {
public:
    static constexpr int PreviewSize = 512;
    static constexpr float CameraSize = 0.8f;
    static constexpr const char* PreviewTextureName = "AdjustEntityPreview";

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;

    // The complete mark of every row of that name (every row for an empty name) follows whether
    // the item has a snapshot.
    void RefreshSnapshotMarks(const std::string& entityName);
    void RebuildEntityList();
    void SelectRow(AdjustEntityNode* row);
    void SelectByName(const std::string& text);
    void SelectFirstWithoutSnapshot();
    void ScrollToRow(AdjustEntityNode* row);
    void DeleteRow(AdjustEntityNode* row);
    void RefreshAllFields();
    void DragRotate(engine::Vector2 pointer);

    // The rows in creation order (rows are never removed; rows past the list are hidden).
    std::vector<AdjustEntityNode*> Rows() const;

    // The text of a field as a number: 0 when it does not read as one.
    static float ParseField(const std::string& text);
    // Case-folded ordinal order, the original text breaking ties.
    static bool NameBefore(const std::string& a, const std::string& b);

private:
    void Layout();
    void WireControls();
    void RefreshPosition();
    void RefreshRotation();
    void RefreshScale(bool input);
    void RefreshLight();
    void RefreshBoundsFlag();
    AdjustEntityNode* MakeRow();

    std::shared_ptr<engine::RenderTexture> preview_;
    engine::Vector2 rowSize_{200, 60};
    std::vector<engine::WeakRef<AdjustEntityNode>> rows_;
    int shownRows_ = 0;
    engine::Vector2 lastPointer_;
};

}  // namespace game
