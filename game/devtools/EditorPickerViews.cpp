#include "game/devtools/EditorPickerViews.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/ui/TemplateLibrary.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/ResRef.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/devtools/DevWidgets.h"
#include "game/devtools/EditorView.h"
#include "game/level/EntityCatalog.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/views/level/GameGoalNode.h"

namespace game {

namespace {

void Show(engine::GameObject* node, bool shown) {
    if (node) node->SetActive(shown);
}

// Grows `made` with copies of the template under `parent` until it holds `count`.
template <class T>
void Grow(std::vector<engine::WeakRef<T>>& made, std::size_t count, PrefabName name, engine::RectTransform* parent,
          engine::ScrollRect* dragTo) {
    while (made.size() < count) {
        T* node = WidgetFactory::Make<T>(name, parent);
        if (!node) return;
        if (dragTo) GameUtil::ForwardDragToScroll(ZEventListener::Get(node->gameObject()), dragTo);
        made.emplace_back(node);
    }
}

int Columns(float width, float step) { return std::max(1, static_cast<int>(std::floor((width - 10 + 5) / step))); }

float WidthOf(engine::RectTransform* rect) { return rect ? rect->Size().x : 0.0f; }

void Place(engine::Transform* node, engine::Vector2 at) {
    if (auto* rect = engine::RectTransform::Of(node)) rect->SetAnchoredPosition(at);
}

}  // namespace

// ---- Cells ----

void EditorEntitySelectNode::SetMarks(bool found, bool isTarget) {
    Show(GetGoalSelectGo(), found && isTarget);
    Show(GetEntitySelectGo(), found && !isTarget);
}

void EditorEntitySelectTabNode::SetTab(EntitySelectTab tab) {
    TabState = tab;
    if (engine::Text* label = GetTabTxt()) label->SetText(tab == EntitySelectTab::Category ? "分类" : "商品");
}

void EditorEntitySelectTabNode::SetSelected(bool selected) { Show(GetSelectGo(), selected); }

// ---- The picker ----

void EditorEntitySelectViewRefs::OnDestroy() {
    root_.Reset();
    ClearWidgets(closeBtn_, importCategoryBtn_, funcTabRect_, categorySr_, categorySrRect_, categoryRect_, selectedEntitySr_,
                 selectedEntityRect_, itemsSr_, itemsSrRect_, itemsRect_);
}

void EditorEntitySelectView::OnInit() {
    EditorEntitySelectViewRefs::OnInit();
    BindClick(GetCloseBtn(), [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Close(UIId::EditorEntitySelect);
    });
    BindClick(GetImportCategoryBtn(), [this] { ImportEntityList(); });
    for (EntitySelectTab tab : {EntitySelectTab::Category, EntitySelectTab::SelectedEntity}) {
        auto* node = WidgetFactory::Make<EditorEntitySelectTabNode>(PrefabName::UI_EDITOR_ENTITY_SELECT_TAB_NODE, GetFuncTabRect());
        if (!node) continue;
        node->SetTab(tab);
        BindClick(node->gameObject(), [this, tab] {
            if (tab == currentTab_) return;
            currentTab_ = tab;
            RefreshTabs();
        });
        engine::ScrollRect* page = tab == EntitySelectTab::Category ? GetCategorySr() : GetSelectedEntitySr();
        tabs_.push_back({tab, node, page ? page->gameObject() : nullptr});
    }
}

void EditorEntitySelectView::SetLevel(const engine::Value& level, bool toTargets) {
    level_.reset();
    if (const auto* payload = std::get_if<engine::PayloadValue>(&level.data); payload && payload->type == engine::EnumTypeTag<LevelData>())
        level_ = std::static_pointer_cast<const LevelData>(payload->ptr);
    toTargets_ = toTargets;
}

void EditorEntitySelectView::OnOpen() {
    selectedTags_.clear();
    LocalStore::GetStringList(selectedTags_, PrefKey::EditorSelectTag);
    std::vector<std::string> tags;
    EntityCatalog::GetAllTags(tags);
    for (std::size_t i = selectedTags_.size(); i-- > 0;)
        if (!selectedTags_[i].empty() && std::find(tags.begin(), tags.end(), selectedTags_[i]) == tags.end())
            selectedTags_.erase(selectedTags_.begin() + static_cast<std::ptrdiff_t>(i));
    if (selectedTags_.empty()) selectedTags_.emplace_back();
    RefreshCategories();
    RefreshEntityCells(true);
    RefreshSelectedList();
    RefreshTabs();
}

void EditorEntitySelectView::RefreshCategories() {
    categories_.clear();
    EntityCatalog::GetAllTags(categories_);
    categories_.insert(categories_.begin(), std::string());
    engine::RectTransform* content = GetCategoryRect();
    Grow(categoryRows_, categories_.size(), PrefabName::UI_EDITOR_ENTITY_SELECT_CATEGORY_NODE, content, nullptr);
    const float w = WidthOf(GetCategorySrRect());
    const int c = Columns(w, 105);
    const int n = static_cast<int>(categories_.size());
    const int r = (n + c - 1) / c;
    if (content) content->SetSizeDelta({w, r * 50.0f + 10 + (r - 1) * 5.0f});
    const float half = (c * 100.0f + (c - 1) * 5.0f) / 2;
    shownCategories_ = std::min(categories_.size(), categoryRows_.size());
    for (std::size_t j = 0; j < categoryRows_.size(); ++j) {
        EditorEntitySelectCategoryNode* row = categoryRows_[j].Get();
        if (!row) continue;
        row->gameObject()->SetActive(j < categories_.size());
        if (j >= categories_.size()) continue;
        const std::string tag = categories_[j];
        const int i = static_cast<int>(j);
        Place(row->transform(), {(i % c) * 105.0f + 50 - half, -(i / c) * 55.0f - 5});
        if (engine::Text* label = row->GetCategoryNameTxt()) label->SetText(tag.empty() ? std::string("All") : tag);
        Show(row->GetSelectGo(), std::find(selectedTags_.begin(), selectedTags_.end(), tag) != selectedTags_.end());
        BindClick(row->gameObject(), [this, tag] { ToggleTag(tag); });
    }
}

void EditorEntitySelectView::ToggleTag(const std::string& tag) {
    if (tag.empty()) {
        selectedTags_ = {std::string()};
    } else {
        std::erase(selectedTags_, std::string());
        if (auto it = std::find(selectedTags_.begin(), selectedTags_.end(), tag); it != selectedTags_.end()) selectedTags_.erase(it);
        else selectedTags_.push_back(tag);
        if (selectedTags_.empty()) selectedTags_.emplace_back();
    }
    LocalStore::SetStringList(selectedTags_, PrefKey::EditorSelectTag);
    RefreshCategories();
    RefreshEntityCells(true);
}

void EditorEntitySelectView::RefreshEntityCells(bool rebuild) {
    if (rebuild) {
        entityNames_.clear();
        EntityCatalog::GetIdsWithTags(&entityNames_, selectedTags_);
        entityNames_.insert(entityNames_.begin(), "?");
        int position = 1;
        for (const std::string& tag : selectedTags_)
            if (!tag.empty()) entityNames_.insert(entityNames_.begin() + position++, "!" + tag);
        engine::RectTransform* content = GetItemsRect();
        Grow(entityCells_, entityNames_.size(), PrefabName::UI_EDITOR_ENTITY_SELECT_NODE, content, GetItemsSr());
        const float w = WidthOf(GetItemsSrRect());
        const int c = Columns(w, 85);
        const int n = static_cast<int>(entityNames_.size());
        const int r = (n + c - 1) / c;
        if (content) content->SetSizeDelta({w, r * 80.0f + 10 + (r - 1) * 5.0f});
        const float half = (c * 80.0f + (c - 1) * 5.0f) / 2;
        shownEntities_ = std::min(entityNames_.size(), entityCells_.size());
        for (std::size_t j = 0; j < entityCells_.size(); ++j) {
            EditorEntitySelectNode* cell = entityCells_[j].Get();
            if (!cell) continue;
            cell->gameObject()->SetActive(j < entityNames_.size());
            if (j >= entityNames_.size()) continue;
            const int i = static_cast<int>(j);
            cell->Name = entityNames_[j];
            Place(cell->transform(), {(i % c) * 85.0f + 40 - half, -5 - (i / c) * 85.0f});
            ShowEntityIcon(cell->GetEntityImg(), cell->GetEntityNameTxt(), cell->Name);
            const std::string name = cell->Name;
            BindClick(cell->gameObject(), [this, name] { SelectEntity(name); });
        }
    }
    for (EditorEntitySelectNode* cell : EntityCells()) {
        bool inTargets = false;
        const bool found = !EntityCatalog::IsRandomEntityName(cell->Name) && FindInLevel(cell->Name, inTargets);
        cell->SetMarks(found, inTargets);
    }
}

bool EditorEntitySelectView::FindInLevel(const std::string& name, bool& inTargets) const {
    inTargets = false;
    if (!level_) return false;
    const auto named = [&](const LevelEntityInfo& e) { return e.Name == name; };
    if (std::any_of(level_->Targets.begin(), level_->Targets.end(), named)) {
        inTargets = true;
        return true;
    }
    return std::any_of(level_->Items.begin(), level_->Items.end(), named);
}

void EditorEntitySelectView::SelectEntity(const std::string& name) {
    ZEventSystem::Dispatch(ZEventType::OnEditorSelectEntity, {name, toTargets_});
    RefreshEntityCells(false);
    RefreshSelectedList();
}

void EditorEntitySelectView::RefreshSelectedList() {
    selected_.clear();
    if (level_) {
        for (const LevelEntityInfo& e : level_->Targets) selected_.emplace_back(e, true);
        for (const LevelEntityInfo& e : level_->Items) selected_.emplace_back(e, false);
    }
    const float cell = 80 * SelectedScale;
    const float step = cell + 5;
    const float w = WidthOf(engine::RectTransform::Of(transform()));
    const int c = std::max(1, static_cast<int>(std::floor((w - 5 - 5 + 5) / step)));
    const int n = static_cast<int>(selected_.size());
    const int r = (n + c - 1) / c;
    engine::RectTransform* content = GetSelectedEntityRect();
    if (content) content->SetSizeDelta({w, cell * r + 10 + (r - 1) * 5.0f});
    const std::size_t before = selectedCells_.size();
    Grow(selectedCells_, selected_.size(), PrefabName::UI_EDITOR_ENTITY_SELECT_NODE, content, GetSelectedEntitySr());
    for (std::size_t j = before; j < selectedCells_.size(); ++j)
        if (EditorEntitySelectNode* made = selectedCells_[j].Get()) made->transform()->SetLocalScale({SelectedScale, SelectedScale, 1});
    const float half = (cell * c + (c - 1) * 5.0f + 5 + 5) / 2;
    shownSelected_ = std::min(selected_.size(), selectedCells_.size());
    for (std::size_t j = 0; j < selectedCells_.size(); ++j) {
        EditorEntitySelectNode* node = selectedCells_[j].Get();
        if (!node) continue;
        node->gameObject()->SetActive(j < selected_.size());
        if (j >= selected_.size()) continue;
        const int i = static_cast<int>(j);
        node->Name = selected_[j].first.Name;
        Place(node->transform(), {cell / 2 + step * (i % c) + 5 - half, -5 - step * (i / c)});
        const bool icon = ShowEntityIcon(node->GetEntityImg(), node->GetEntityNameTxt(), node->Name);
        if (engine::Text* label = node->GetEntityNameTxt()) label->gameObject()->SetActive(!icon);
        node->SetMarks(true, selected_[j].second);
    }
}

void EditorEntitySelectView::RefreshTabs() {
    for (Tab& tab : tabs_) {
        const bool current = tab.tab == currentTab_;
        if (EditorEntitySelectTabNode* node = tab.node.Get()) node->SetSelected(current);
        Show(tab.page.Get(), current);
    }
}

void EditorEntitySelectView::ImportEntityList() {
    UIRoot* root = UIRoot::GetInstance();
    try {
        EntityCatalog::ImportEntitySheet();
        if (root) root->ShowNotice("导入成功", false);
    } catch (const std::exception&) {
        if (root) root->ShowNotice("导入失败", false);
    }
}

std::vector<EditorEntitySelectNode*> EditorEntitySelectView::EntityCells() const { return LiveRows(entityCells_, shownEntities_); }
std::vector<EditorEntitySelectNode*> EditorEntitySelectView::SelectedCells() const { return LiveRows(selectedCells_, shownSelected_); }
std::vector<EditorEntitySelectCategoryNode*> EditorEntitySelectView::CategoryRows() const {
    return LiveRows(categoryRows_, shownCategories_);
}

// ---- The sprite grid ----

void EditorAllEntitySpriteView::OnInit() {
    EditorAllEntitySpriteViewRefs::OnInit();
    BindClick(GetCloseBtn(), [] { UIMgr::GetInstance().Close(UIId::EditorAllEntitySprite); });
    ResRef* registry = ResRef::GetInstance();
    engine::RectTransform* content = GetContentRect();
    engine::ScrollRect* scroll = GetEntitySr();
    if (!registry || !content) return;
    engine::Vector2 cellSize{100, 100};
    if (engine::TemplateLibrary* templates = engine::TemplateLibrary::Current())
        if (std::shared_ptr<const engine::TemplateNode> model = templates->Load("UI_GAME_GOAL_NODE"); model && model->Rect.is_object()) {
            const nlohmann::json size = model->Rect.value("sizeDelta", nlohmann::json::array({0, 0}));
            if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number())
                cellSize = {size[0].get<float>(), size[1].get<float>()};
        }
    const float cw = cellSize.x;
    const float ch = cellSize.y;
    engine::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    const float w = viewport ? viewport->Size().x : content->Size().x;
    const int c = std::max(1, static_cast<int>(std::floor(w / (cw + Spacing))));
    const std::vector<SpriteInfo>& sprites = registry->AllEntitySprites;
    const int n = static_cast<int>(sprites.size());
    const int r = (n + c - 1) / c;
    content->SetSizeDelta({w, ch * r + (r + 1) * Spacing});
    const float half = (cw * c + (c - 1) * Spacing) / 2;
    for (int j = 0; j < n; ++j) {
        const SpriteInfo& entry = sprites[j];
        if (entry.Res.empty()) GameLog::LogErrorFormat("Invalid sprite {0}", entry.Name);
        auto* node = WidgetFactory::Make<GameGoalNode>(PrefabName::UI_GAME_GOAL_NODE, content);
        if (!node) continue;
        if (engine::Image* image = node->GetEntityImg()) {
            image->SetSprite(entry.Res);
            if (entry.Res.empty()) image->gameObject()->SetActive(false);
            else image->SetNativeSize();
        }
        node->SetCount(99);
        engine::RectTransform* rect = node->GetRoot();
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->SetAnchoredPosition({cw / 2 + (cw + Spacing) * (j % c) - half, -(ch + Spacing) * (j / c) - ch / 2});
        GameUtil::ForwardDragToScroll(ZEventListener::Get(node->gameObject()), scroll);
    }
}

// ---- The notice box ----

void EditorNoticeView::OnInit() {
    EditorNoticeViewRefs::OnInit();
    for (engine::GameObject* button : {GetCloseBtn(), GetOkBtn()})
        BindClick(button, [] {
            GameUtil::PlayClickFeedback();
            UIMgr::GetInstance().Close(UIId::EditorNotice);
        });
}

void EditorNoticeView::OnRefreshTexts() {
    if (engine::Text* title = GetTittleTxt()) title->SetText("提示");
    if (engine::Text* ok = GetOkTxt()) ok->SetText("好");
}

void EditorNoticeView::SetText(const std::string& message) {
    if (engine::Text* desc = GetDescTxt()) desc->SetText(message);
}

engine::Coroutine EditorNoticeView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine EditorNoticeView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

}  // namespace game
