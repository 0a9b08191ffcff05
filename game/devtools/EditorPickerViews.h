// The level editor's three small windows, developer builds only: the entity picker
// (EditorEntitySelect, template UI_EDITOR_ENTITY_SELECT), which filters the entity catalogue by
// tags and toggles the tapped entity in the edited level's targets or items; the sprite grid
// (EditorAllEntitySprite), every entity icon drawn as an in-level goal node; and the notice box
// (EditorNotice). Their labels are the developers' own and are not localized.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/level/LevelRecords.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIViewBase.h"
#include "game/ui/UIWidget.h"

namespace game {

// The page the picker shows. Category is the value that both currentTab_ and a fresh tab node's
// TabState start with, so an untouched picker and its nodes agree on the open page.
enum class EntitySelectTab : int { Category = 0, SelectedEntity = 1 };

// Widget lookups for one category row. Each getter asks its UIWidget for the named child of the
// row's own root, so the strings must match the child names in the template, and the type argument
// must be a component that the child carries.
class EditorEntitySelectCategoryNodeViewRefs : public UINodeRefs {
public:
    engine::GameObject* GetSelectGo() { return selectGo_.Get(GetRoot()); }
    engine::Text* GetCategoryNameTxt() { return categoryNameTxt_.Get(GetRoot()); }
    // ClearWidgets takes an explicit list, so a widget added to the class has to be added here as
    // well, or its cached reference outlives the row's OnDestroy.
    void OnDestroy() override { ClearWidgets(selectGo_, categoryNameTxt_); }

private:
    UIWidget<engine::GameObject> selectGo_{"select_go"};
    UIWidget<engine::Text> categoryNameTxt_{"category_name_txt"};
};
class EditorEntitySelectCategoryNode : public EditorEntitySelectCategoryNodeViewRefs {};

// The two marks are separate objects, goal_select_go and entity_select_go, so each can be switched
// without touching the icon or the name.
class EditorEntitySelectNodeViewRefs : public UINodeRefs {
public:
    engine::GameObject* GetGoalSelectGo() { return goalSelectGo_.Get(GetRoot()); }
    engine::GameObject* GetEntitySelectGo() { return entitySelectGo_.Get(GetRoot()); }
    engine::Image* GetEntityImg() { return entityImg_.Get(GetRoot()); }
    engine::Text* GetEntityNameTxt() { return entityNameTxt_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(goalSelectGo_, entitySelectGo_, entityImg_, entityNameTxt_); }

private:
    UIWidget<engine::GameObject> goalSelectGo_{"goal_select_go"};
    UIWidget<engine::GameObject> entitySelectGo_{"entity_select_go"};
    UIWidget<engine::Image> entityImg_{"entity_img"};
    UIWidget<engine::Text> entityNameTxt_{"entity_name_txt"};
};

// An entity cell: its icon (or name) and a mark for a target or an item of the level.
class EditorEntitySelectNode : public EditorEntitySelectNodeViewRefs {
public:
    void SetMarks(bool found, bool isTarget);
    std::string Name;
};

class EditorEntitySelectTabNodeViewRefs : public UINodeRefs {
public:
    engine::GameObject* GetSelectGo() { return selectGo_.Get(GetRoot()); }
    engine::Text* GetTabTxt() { return tabTxt_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(selectGo_, tabTxt_); }

private:
    UIWidget<engine::GameObject> selectGo_{"select_go"};
    UIWidget<engine::Text> tabTxt_{"tab_txt"};
};

// One header of the tab strip. It carries its own TabState, so code that holds only the node can
// tell which page it stands for.
class EditorEntitySelectTabNode : public EditorEntitySelectTabNodeViewRefs {
public:
    void SetTab(EntitySelectTab tab);
    void SetSelected(bool selected);
    EntitySelectTab TabState = EntitySelectTab::Category;
};

// Widget lookups for the picker window, kept apart from its behaviour in EditorEntitySelectView.
// The paths start at the window's transform, so moving an object in the template means changing
// its string here; the getters' callers need no change.
class EditorEntitySelectViewRefs : public UIViewBase {
public:
    engine::GameObject* GetCloseBtn() { return closeBtn_.Get(Root()); }
    engine::GameObject* GetImportCategoryBtn() { return importCategoryBtn_.Get(Root()); }
    engine::RectTransform* GetFuncTabRect() { return funcTabRect_.Get(Root()); }
    engine::ScrollRect* GetCategorySr() { return categorySr_.Get(Root()); }
    engine::RectTransform* GetCategorySrRect() { return categorySrRect_.Get(Root()); }
    engine::RectTransform* GetCategoryRect() { return categoryRect_.Get(Root()); }
    engine::ScrollRect* GetSelectedEntitySr() { return selectedEntitySr_.Get(Root()); }
    engine::RectTransform* GetSelectedEntityRect() { return selectedEntityRect_.Get(Root()); }
    engine::ScrollRect* GetItemsSr() { return itemsSr_.Get(Root()); }
    engine::RectTransform* GetItemsSrRect() { return itemsSrRect_.Get(Root()); }
    engine::RectTransform* GetItemsRect() { return itemsRect_.Get(Root()); }

    // The getters search from root_, which is empty until this has run. An override in a derived
    // class must therefore call this version before it uses a getter.
    void OnInit() override { root_ = transform(); }
    void OnDestroy() override;

protected:
    // Null before OnInit, after OnDestroy, and once the transform itself is gone, since root_ is a
    // weak reference.
    engine::Transform* Root() const { return root_.Get(); }

private:
    engine::WeakRef<engine::Transform> root_;
    UIWidget<engine::GameObject> closeBtn_{"top_rect/close_btn"};
    UIWidget<engine::GameObject> importCategoryBtn_{"top_rect/import_category_btn"};
    UIWidget<engine::RectTransform> funcTabRect_{"func_rect/func_tab_rect"};
    UIWidget<engine::ScrollRect> categorySr_{"func_rect/category_sr"};
    // The same path as categorySr_: one object is reached twice, once as its ScrollRect and once
    // as its RectTransform. If the object is renamed, both strings must change together. itemsSr_
    // and itemsSrRect_ form such a pair too.
    UIWidget<engine::RectTransform> categorySrRect_{"func_rect/category_sr"};
    UIWidget<engine::RectTransform> categoryRect_{"func_rect/category_sr/viewport/category_rect"};
    UIWidget<engine::ScrollRect> selectedEntitySr_{"func_rect/selected_entity_sr"};
    UIWidget<engine::RectTransform> selectedEntityRect_{"func_rect/selected_entity_sr/viewport/selected_entity_rect"};
    UIWidget<engine::ScrollRect> itemsSr_{"items_sr"};
    UIWidget<engine::RectTransform> itemsSrRect_{"items_sr"};
    UIWidget<engine::RectTransform> itemsRect_{"items_sr/viewport/items_rect"};
};

class EditorEntitySelectView : public EditorEntitySelectViewRefs {
public:
    static constexpr float SelectedScale = 0.7f;

    void OnInit() override;
    void OnOpen() override;

    // The level as the editor sent it (a LevelData record it keeps editing), or nothing.
    void SetLevel(const engine::Value& level, bool toTargets);
    void ToggleTag(const std::string& tag);
    void SelectEntity(const std::string& name);
    void ImportEntityList();

    // This and EntityNames return references to the view's own lists, not copies. They follow
    // later changes and are valid only while the view lives, so a caller that needs a fixed list
    // has to copy it.
    const std::vector<std::string>& SelectedTags() const { return selectedTags_; }
    const std::vector<std::string>& EntityNames() const { return entityNames_; }
    EntitySelectTab CurrentTab() const { return currentTab_; }
    // The shown cells of the entity grid, of the selected list, the shown category rows.
    std::vector<EditorEntitySelectNode*> EntityCells() const;
    // The pointers are not owned by the caller. The view itself tracks its cells through weak
    // references, so a pointer kept from here must not be used after its cell has been destroyed.
    std::vector<EditorEntitySelectNode*> SelectedCells() const;
    std::vector<EditorEntitySelectCategoryNode*> CategoryRows() const;

private:
    void RefreshCategories();
    void RefreshEntityCells(bool rebuild);
    void RefreshSelectedList();
    void RefreshTabs();
    // Gives two answers: the return value, and inTargets, which is an output passed by reference
    // and tells the two lists of the level apart.
    bool FindInLevel(const std::string& name, bool& inTargets) const;

    // Shared ownership keeps the record alive while the picker holds it, even after the editor has
    // loaded another level and emptied its own list. It points to const, so the picker can read
    // the level through it but cannot change it.
    std::shared_ptr<const LevelData> level_;
    bool toTargets_ = false;
    std::vector<std::string> selectedTags_;
    std::vector<std::string> categories_;
    std::vector<std::string> entityNames_;
    std::vector<std::pair<LevelEntityInfo, bool>> selected_;
    EntitySelectTab currentTab_ = EntitySelectTab::Category;
    // Ties a tab value to its header node and to the page it opens. Both references are weak, so
    // the entry does not keep a destroyed widget alive and has to be checked before use.
    struct Tab {
        EntitySelectTab tab;
        engine::WeakRef<EditorEntitySelectTabNode> node;
        engine::WeakRef<engine::GameObject> page;
    };
    std::vector<Tab> tabs_;
    std::vector<engine::WeakRef<EditorEntitySelectCategoryNode>> categoryRows_;
    std::vector<engine::WeakRef<EditorEntitySelectNode>> entityCells_;
    std::vector<engine::WeakRef<EditorEntitySelectNode>> selectedCells_;
    // Held apart from the size of entityCells_, so that the list need not shrink when fewer
    // entities are shown. The two counts below stand beside selectedCells_ and categoryRows_ in
    // the same way.
    std::size_t shownEntities_ = 0;
    std::size_t shownSelected_ = 0;
    std::size_t shownCategories_ = 0;
};

class EditorAllEntitySpriteViewRefs : public UIViewBase {
public:
    engine::GameObject* GetCloseBtn() { return closeBtn_.Get(Root()); }
    engine::ScrollRect* GetEntitySr() { return entitySr_.Get(Root()); }
    engine::RectTransform* GetContentRect() { return contentRect_.Get(Root()); }

    void OnInit() override { root_ = transform(); }
    // The root goes first, so from here on Root() is null and no lookup can start from the closed
    // window; then the cached widgets are dropped. A derived class with its own OnDestroy must
    // still call this one.
    void OnDestroy() override {
        root_.Reset();
        ClearWidgets(closeBtn_, entitySr_, contentRect_);
    }

protected:
    engine::Transform* Root() const { return root_.Get(); }

private:
    engine::WeakRef<engine::Transform> root_;
    UIWidget<engine::GameObject> closeBtn_{"top_rect/close_btn"};
    UIWidget<engine::ScrollRect> entitySr_{"main_rect/entity_sr"};
    UIWidget<engine::RectTransform> contentRect_{"main_rect/entity_sr/viewport/content_rect"};
};

// Every entity icon of the resource registry, each on a goal node counting 99, built once.
class EditorAllEntitySpriteView : public EditorAllEntitySpriteViewRefs {
public:
    static constexpr float Spacing = 10;
    void OnInit() override;
};

// Widget lookups for the notice box, built like those of the other windows: root_ is set in
// OnInit, and the getters depend on it.
class EditorNoticeViewRefs : public UIViewBase {
public:
    engine::RectTransform* GetMainRect() { return mainRect_.Get(Root()); }
    engine::Text* GetTittleTxt() { return tittleTxt_.Get(Root()); }
    engine::Text* GetDescTxt() { return descTxt_.Get(Root()); }
    engine::GameObject* GetCloseBtn() { return closeBtn_.Get(Root()); }
    engine::GameObject* GetOkBtn() { return okBtn_.Get(Root()); }
    engine::Text* GetOkTxt() { return okTxt_.Get(Root()); }

    void OnInit() override { root_ = transform(); }
    void OnDestroy() override {
        root_.Reset();
        ClearWidgets(mainRect_, tittleTxt_, descTxt_, closeBtn_, okBtn_, okTxt_);
    }

protected:
    engine::Transform* Root() const { return root_.Get(); }

private:
    engine::WeakRef<engine::Transform> root_;
    UIWidget<engine::RectTransform> mainRect_{"main_rect"};
    // The path is looked up as it is spelled here, tittle included, so the string and the template
    // can only be renamed together.
    UIWidget<engine::Text> tittleTxt_{"main_rect/tittle/tittle_txt"};
    UIWidget<engine::Text> descTxt_{"main_rect/notice_rect/desc_txt"};
    UIWidget<engine::GameObject> closeBtn_{"main_rect/close_btn"};
    UIWidget<engine::GameObject> okBtn_{"main_rect/ok_btn"};
    UIWidget<engine::Text> okTxt_{"main_rect/ok_btn/ok_txt"};
};

// A message with the fixed title "提示" and the button "好", in any language.
class EditorNoticeView : public EditorNoticeViewRefs {
public:
    void OnInit() override;
    void OnRefreshTexts() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;
    void SetText(const std::string& message);
};

}  // namespace game
