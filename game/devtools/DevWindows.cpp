#include "game/devtools/DevWindows.h"

#include "engine/ui/ComponentRegistry.h"
#include "game/ui/UICtrlRegistry.h"

namespace game {

using engine::Args;
using E = ZEventType;

DebugInfoCtrl::DebugInfoCtrl() {
    On(E::OnFpsStateChange, [](DebugInfoView& v, const Args&) { v.RefreshFpsVisibility(false); });
}

EditorCtrl::EditorCtrl() {
    On(E::OnCreateGridAndSlotOver, [](EditorView& v, const Args&) { v.ReloadLevel(); });
    On(E::OnEditorSelectEntity, [](EditorView& v, const Args& a) { v.ToggleEntity(a.GetString(0), a.GetBool(1)); });
}

EditorEntitySelectCtrl::EditorEntitySelectCtrl() {
    OpenWith([](EditorEntitySelectView& v, const Args& a) {
        const engine::Value* level = a.At(0);
        v.SetLevel(level ? *level : engine::Value{}, a.GetBool(1));
    });
}

EditorAllEntitySpriteCtrl::EditorAllEntitySpriteCtrl() = default;

EditorNoticeCtrl::EditorNoticeCtrl() {
    OpenWith([](EditorNoticeView& v, const Args& a) { v.SetText(a.GetString(0)); });
}

AdjustEntityCtrl::AdjustEntityCtrl() {
    On(E::OnCaptureEntityOver, [](AdjustEntityView& v, const Args& a) { v.RefreshSnapshotMarks(a.GetString(0)); });
}

DebugCtrl::DebugCtrl() = default;

void RegisterDevWindows() {
    using R = UICtrlRegistry;
    R::RegisterWindow<DebugInfoCtrl, DebugInfoView>(UIId::DebugInfo, "DebugInfoView");
    R::RegisterWindow<EditorCtrl, EditorView>(UIId::Editor, "EditorView");
    R::RegisterWindow<EditorEntitySelectCtrl, EditorEntitySelectView>(UIId::EditorEntitySelect, "EditorEntitySelectView");
    R::RegisterWindow<EditorAllEntitySpriteCtrl, EditorAllEntitySpriteView>(UIId::EditorAllEntitySprite,
                                                                            "EditorAllEntitySpriteView");
    R::RegisterWindow<EditorNoticeCtrl, EditorNoticeView>(UIId::EditorNotice, "EditorNoticeView");
    R::RegisterWindow<AdjustEntityCtrl, AdjustEntityView>(UIId::AdjustEntity, "AdjustEntityView");
    R::RegisterWindow<DebugCtrl, DebugView>(UIId::Debug, "DebugView");
    engine::ComponentRegistry::Instance().Register<OnlineParamNode>("OnlineParamNode");
    engine::ComponentRegistry::Instance().Register<AdjustEntityNode>("AdjustEntityNode");
    engine::ComponentRegistry::Instance().Register<DebugServerPopNode>("DebugServerPopNode");
    engine::ComponentRegistry::Instance().Register<EditorEntityNode>("EditorEntityNode");
    engine::ComponentRegistry::Instance().Register<EditorEntityAddNode>("EditorEntityAddNode");
    engine::ComponentRegistry::Instance().Register<EditorLevelVarient>("EditorLevelVarient");
    engine::ComponentRegistry::Instance().Register<EditorEntitySelectCategoryNode>("EditorEntitySelectCategoryNode");
    engine::ComponentRegistry::Instance().Register<EditorEntitySelectNode>("EditorEntitySelectNode");
    engine::ComponentRegistry::Instance().Register<EditorEntitySelectTabNode>("EditorEntitySelectTabNode");
}

}  // namespace game
