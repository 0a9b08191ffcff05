// The scene list (SceneList, template UI_SCENE_LIST): one row per scene, the last scene of the
// game at the top. Finished scenes show in colour with a complete mark, the scenes after the
// current one in grey behind a lock. The first opening after the current scene was finished plays
// that row's completion, scrolls to the next scene and unlocks it (pointing the guide at its go
// button once per installation); the go button moves the game on to the next scene and enters it
// in the scene-build window, through its opening talk the first time.
//
// Opened without arguments while the current scene is complete; opened before that, it shows the
// rows as they stand and plays nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "game/define/ResourceNames.h"
#include "game/ui/UIBindings.h"
#include "game/ui/UIViewBase.h"
#include "game/ui/WindowCtrl.h"

namespace game {

class SceneListView;

struct SceneListItemData {
    std::string SceneName;
    std::string Title, Description, DoneDescription;
    SpriteName PictureBefore = SpriteName::None;
    SpriteName PictureAfter = SpriteName::None;
    bool IsLocked = false;
    bool IsComplete = false;
    bool ShowGo = false;
};

// clang-format off
#define TRAYFALL_SCENE_LIST_NODE_BINDINGS(X) \
    X(SmallPicDecolor, engine::Image, "pic_rect/pic_decolor_img") \
    X(SmallPicBefore, engine::Image, "pic_rect/pic_before_img") \
    X(SmallPicAfter, engine::Image, "pic_rect/pic_after_img") \
    X(TextSceneName, engine::RichText, "name_tmpu") \
    X(TextDesc, engine::RichText, "desc_tmpu") \
    X(HasComplete, engine::GameObject, "pic_rect/complete_go") \
    X(BG, engine::Image, "bg_img") \
    X(ButtonHelp, engine::GameObject, "help_btn") \
    X(TextHelp, engine::RichText, "help_btn/help_tmpu") \
    X(ButtonHelpLock, engine::GameObject, "lock_btn") \
    X(TextHelpLock, engine::RichText, "lock_btn/lock_tmpu") \
    X(ButtonSet, engine::GameObject, "set_btn")
// clang-format on

// One row.
class SceneListNode : public engine::Cloneable<SceneListNode> {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SCENE_LIST_NODE_BINDINGS)

public:
    static constexpr float FillSeconds = 1.0f;
    static constexpr float PauseSeconds = 1.0f;
    static constexpr float PopSeconds = 0.3f;

    engine::WeakRef<SceneListView> mRoot;
    SceneListItemData Data;

    // Binds the instance's own children and its taps (a copy arrives with the template's).
    void Bind(SceneListView& root, engine::ScrollRect* scroll);
    void OnDestroy() override { ClearBindings(); }

    void SetData(const SceneListItemData& item);
    void RefreshTexts();
    void Refresh();
    void PlayComplete(std::function<void()> callback);
    void PlayUnlock(std::function<void()> callback);

    void OnGoClick();
    void OnLockClick();
    void OnBgClick();
#ifdef TRAYFALL_DEV
    void OnSetClick();
#endif

private:
    engine::Coroutine CompleteTask(std::function<void()> callback);
    void SetBgTappable(bool tappable);
};

// clang-format off
#define TRAYFALL_SCENE_LIST_VIEW_BINDINGS(X) \
    X(ButtonClose, engine::GameObject, "close_btn") \
    X(TextClose, engine::RichText, "close_btn/close_tmpu") \
    X(ScrollRect, engine::ScrollRect, "list_sr") \
    X(Content, engine::RectTransform, "list_sr/viewport/content_rect") \
    X(Prefab, SceneListNode, "row_prefab_go")
// clang-format on

class SceneListViewRefs : public UIViewBase {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SCENE_LIST_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class SceneListView : public SceneListViewRefs {
public:
    static constexpr float RowHeight = 540;
    static constexpr float ContentWidth = 720;
    static constexpr float ScrollSpeed = 270;  // units a second

    std::vector<engine::WeakRef<SceneListNode>> Rows;
    std::vector<SceneListItemData> Items;
    int CurrentIndex = 0;
    bool CompletionPending = false;
    int FocusIndex = 0;

    void OnInit() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;

    void StartGoNextScene();
    void ScrollToRow(bool animated, int index, std::function<void()> callback);
    // The content's y that shows the row near the top: (index - 0.5) rows, within [0, the end].
    float RowScrollTarget(int index);

    void BuildItemsFirstShow();
    void BuildItems();
    void ApplyItems();

private:
    void CreateRows();
    // The items in the game's order reversed, their locks, the current index and the focus; true
    // when the current item is complete.
    bool BuildItemsBase();
    engine::Coroutine PlayCompletionTask();
    void OnCompletionShown();
    void PlayNextUnlock();
    void ShowListGuide();
    SceneListNode* Row(int index);
    void ReleaseBlock();

    bool completionBlock_ = false;  // the completion's input block is held
};

// The go button's frame task: moves the game on to the next scene, loads its template, rebuilds
// the home tab's scene, closes the list and enters the scene.
engine::Coroutine GoNextSceneTask();
// The home tab's widgets slide away; after half a second the scene-build window opens (through the
// scene's opening talk the first time).
engine::Coroutine EnterBuildTask();

TRAYFALL_WINDOW_CTRL(SceneListCtrl, SceneListView);

}  // namespace game
