/*
 * Runs the level editor window: it loads the variants of one level as editable copies, shows the
 * selected one, and writes edits back to that variant's file. Controls are wired once and lead to
 * methods that change the record behind GetCurrentLevel, save it, and then redraw what depends on
 * it. The state they share is variants_, variantIndex_ and the pair levelNumber_ and levelId_; a
 * position in variants_ is also the variant number of the file. Loading, dropping and uploading
 * are coroutines, so the window may be gone when they resume. A load ends in SelectVariant, which
 * redraws everything.
 */
#include "game/devtools/EditorView.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UISystem.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/ListPool.h"
#include "game/core/PreloadList.h"
#include "game/core/ResRef.h"
#include "game/core/ResourceMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/devtools/DecimalInt.h"
#include "game/devtools/DevWidgets.h"
#include "game/level/EntityCatalog.h"
#include "game/level/LevelLimits.h"
#include "game/level/LevelConfigMgr.h"
#include "game/match/MatchMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

// Counted in seconds: the duration is displayed through FormatMinSec, so a newly created level
// lasts one minute.
constexpr int NewLevelDuration = 60;
constexpr const char* MeshTableName = "LevelMeshes";
// Side of the square into which an entity icon is fitted.
constexpr float IconBox = 70;
constexpr float RowWidth = 70;
constexpr float RowHeight = 100;
constexpr float RowGap = 5;

void SetLabel(engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

// Fills the field without notifying its listeners, so that a redraw is not taken for an edit by
// the user.
void SetField(engine::InputField* field, int value) {
    if (field) field->SetTextWithoutNotify(std::to_string(value));
}

std::string F2(float value) { return fmt::format("{:.2f}", value); }

// Hands the task to a pooled runner and returns without waiting for it. Code after a call to Run
// must not count on the task having finished.
void Run(engine::Coroutine task) { Pool<CoroutineRunner>::Get()->Run(std::move(task), false); }

}  // namespace

// Shows either the icon or the name, never both: the label is emptied when a sprite exists, and
// the image is hidden when none does. The result says whether there was an icon. Either widget may
// be null and is then skipped.
bool ShowEntityIcon(engine::Image* image, engine::Text* label, const std::string& name) {
    const std::string sprite = ResRef::GetEntitySprite(name);
    if (sprite.empty()) {
        SetLabel(label, name);
        if (image) {
            image->SetSprite({});
            image->gameObject()->SetActive(false);
        }
        return false;
    }
    SetLabel(label, {});
    if (image) {
        // A picture whose size the catalogue does not know is drawn square.
        engine::UISystem* ui = engine::UISystem::Find();
        const engine::SpriteInfo* info = ui ? ui->Sprites().Find(sprite) : nullptr;
        engine::Vector2 size{IconBox, IconBox};
        // Scales by the smaller of the two ratios, so the picture keeps its shape and its longer
        // side becomes 70. A 140 x 70 sprite gets the factor min(0.5, 1) and is drawn 70 x 35; a
        // 35 x 35 one is enlarged to 70 x 70.
        if (info && info->Size.x > 0 && info->Size.y > 0) size = info->Size * std::min(IconBox / info->Size.x, IconBox / info->Size.y);
        image->SetSprite(sprite);
        if (auto* rect = engine::RectTransform::Of(image->transform())) rect->SetSizeDelta(size);
        image->gameObject()->SetActive(true);
    }
    return true;
}

// ---- Rows ----

void EditorEntityNode::Bind(const LevelEntityInfo& entry) {
    // The row remembers the entry it shows, because DeleteEntry later searches the level's list
    // for an entry equal to it. A row must be bound again whenever its entry changes.
    entry_ = entry;
    ShowEntityIcon(GetEntityImg(), GetEntityNameTxt(), entry.Name);
    if (engine::InputField* count = GetCountInput()) count->SetTextWithoutNotify(std::to_string(entry.Num));
}

// A negative number marks the button that adds a variant and is labelled "+"; the others show
// their variant number.
void EditorLevelVarient::SetVariant(int variant) {
    variant_ = variant;
    SetLabel(GetVarientTxt(), variant < 0 ? std::string("+") : std::to_string(variant));
}

void EditorLevelVarient::SetSelected(bool selected) {
    if (engine::GameObject* mark = GetSelectGo()) mark->SetActive(selected);
}

void EditorViewRefs::OnDestroy() {
    root_.Reset();
    w_.Clear();
}

// ---- Window hooks ----

void EditorView::OnInit() {
    EditorViewRefs::OnInit();
    // Done here and not in OnOpen because listeners add up: wiring again at each opening would
    // make one edit run its handler several times.
    WireControls();
}

void EditorView::OnOpen() { LayoutTopBar(); }

void EditorView::WireControls() {
    BindClick(GetCloseBtn(), [] {
        GameUtil::PlayClickFeedback();
        GameFlow::ChangeState(GameState::Main, {});
    });
    BindClick(GetAdjustEntityBtn(), [] { UIMgr::GetInstance().Open(UIId::AdjustEntity, {}); });
    BindClick(GetAllEntitySpriteBtn(), [] { UIMgr::GetInstance().Open(UIId::EditorAllEntitySprite, {}); });
    if (engine::InputField* level = GetLevelInput())
        level->OnEndEdit().AddListener([this](const std::string& text) {
            // Text that does not parse as a number is ignored, and the loaded level stays.
            if (std::optional<int> value = ParseDecimalInt(text)) LoadLevelNumber(*value);
        });
    BindClick(GetPreLvBtn(), [this] {
        GameUtil::PlayClickFeedback();
        // No range check is needed here, since the load clamps the number: stepping back from
        // level 1 asks for 0 and gets level 1 again. The test for a current level keeps the button
        // idle until something is loaded.
        if (GetCurrentLevel()) LoadLevelNumber(levelNumber_ - 1);
    });
    BindClick(GetNextLvBtn(), [this] {
        if (GetCurrentLevel()) LoadLevelNumber(levelNumber_ + 1);
    });
    OnIntField(GetTimeInput(), &EditorView::ApplyDuration);
    OnIntField(GetEaseInput(), &EditorView::ApplyEase);
    OnIntField(GetAssistInput(), &EditorView::ApplyAssist);
    BindClick(GetDifficultyBtn(), [this] { CycleDifficulty(); });
    BindClick(GetFixBtn(), [this] { FixUnknownEntities(); });
    BindClick(GetGenerateBtn(), [this] { SwapTargetsWithItems(); });
    BindClick(GetDropBtn(), [this] { DropLevel(); });
    for (engine::GameObject* play : {GetPlayBtn(), GetLowerPlayBtn()})
        BindClick(play, [this] {
            GameUtil::PlayClickFeedback();
            TryLevel();
        });
    BindClick(GetImportBtn(), [this] { ImportLevels(); });
    BindClick(GetExportBtn(), [this] { ExportLevels(); });
    BindClick(GetExportModeScaleBtn(), [] { ExportMeshTable(); });
    BindClick(GetUploadLevelBtn(), [this] { UploadCurrentLevel(); });
    BindClick(GetUploadAllBtn(), [this] { UploadAll(); });
}

// Lets several number fields share one listener. Parsing happens here; range checks, saving and
// redrawing are left to the method passed in, which is called only with a parsed number.
void EditorView::OnIntField(engine::InputField* field, void (EditorView::*apply)(int)) {
    if (!field) return;
    field->OnEndEdit().AddListener([this, apply](const std::string& text) {
        if (std::optional<int> value = ParseDecimalInt(text)) (this->*apply)(*value);
    });
}

void EditorView::ApplyDuration(int value) {
    LevelData* level = GetCurrentLevel();
    // Clamped before the comparison, so -5 typed on a level with duration 0 counts as no change
    // and writes no file.
    value = std::max(0, value);
    if (!level || value == level->Duration) return;
    level->Duration = value;
    SaveCurrentLevel();
    RefreshDuration();
    // The average time per entity is computed from the duration, so it has to be redrawn as well.
    RefreshTotals();
}

void EditorView::ApplyEase(int value) {
    LevelData* level = GetCurrentLevel();
    if (!level || value == level->Fail) return;
    // The ease field edits the record's Fail. Unlike the duration it is not clamped, so a negative
    // number is stored as typed.
    level->Fail = value;
    SaveCurrentLevel();
    RefreshEase();
}

void EditorView::ApplyAssist(int value) {
    LevelData* level = GetCurrentLevel();
    if (!level || value == level->Ratio) return;
    // The assist field edits the record's Ratio, also without a range check.
    level->Ratio = value;
    SaveCurrentLevel();
    RefreshAssist();
}

void EditorView::LayoutTopBar() {
    engine::RectTransform* top = GetTopRect();
    engine::RectTransform* bg = GetTopBgRect();
    if (!top || !bg) return;
    const float inset = GetTopSafeOffset();
    // The background grows by the inset and moves up by half of it. With centred anchors and pivot
    // its lower edge stays in place: for a bar 100 high and an inset of 40 it is 140 high and 20
    // higher, so only the top edge moves, by 40.
    bg->SetAnchoredPosition({0, inset / 2});
    bg->SetSizeDelta({top->Size().x, top->Size().y + inset});
    UIRoot* root = UIRoot::GetInstance();
    engine::RectTransform* picture = GetTopBgPicRect();
    engine::RectTransform* uiRoot = root ? root->RootTransform.Get() : nullptr;
    if (!picture || !uiRoot) return;
    // Centred on the UI root whatever the bar's place: moved there, centred, moved back.
    picture->SetParent(uiRoot, true);
    picture->SetAnchoredPosition({0, 0});
    picture->SetParent(bg, true);
    const engine::Vector2 canvas = root->GetMiddleCanvasSize();
    // Both sizes are used as divisors below, so a canvas without an area leaves the picture's size
    // alone.
    if (canvas.x <= 0 || canvas.y <= 0) return;
    constexpr float Tall = 1.7777778f;
    const float q = canvas.y / canvas.x;
    // The larger ratio is divided by the smaller, so k is at least about 1 and the picture is not
    // shrunk on canvases either taller or wider than 16:9. On a 720 x 1600 canvas q is 2.22 and k
    // is 1.25, which gives 900 x 2000.
    const float k = q >= Tall ? q / Tall : Tall / q;
    picture->SetSizeDelta({720 * k, 1280 * k});
}

// ---- Levels and variants ----

LevelData* EditorView::GetCurrentLevel() {
    // Null when nothing is loaded or the index is out of range, which is why the callers test it.
    // The record belongs to variants_, and the next load clears that list, so the pointer must not
    // be kept across a co_await.
    return variantIndex_ >= 0 && variantIndex_ < static_cast<int>(variants_.size()) ? variants_[variantIndex_].get() : nullptr;
}

// Loads the number that the last LoadLevelNumberTask stored. A stored 0 ends up as level 1 through
// the clamp there.
void EditorView::ReloadLevel() { LoadLevelNumber(LocalStore::GetInt(PrefKey::EditorLevel)); }

void EditorView::LoadLevelNumber(int number) { Run(LoadLevelNumberTask(number)); }

engine::Coroutine EditorView::LoadLevelNumberTask(int number) {
    // The window can be destroyed while the assets load. This reference is tested after the wait,
    // before any member is touched again.
    engine::WeakRef<EditorView> self(this);
    const int levelMax = LevelConfigMgr::GetLevelMax();
    if (number <= 0) number = 1;
    // With a maximum of 120, a request for 130 opens 120. A maximum of 0 or less sets no upper
    // limit.
    if (levelMax > 0 && number >= levelMax) number = levelMax;
    levelNumber_ = number;
    LocalStore::SetInt(PrefKey::EditorLevel, number);
    const std::optional<RepeatLevelEntry> repeat = LevelConfigMgr::GetRepeatEntry(number);
    // A number may repeat another level. If the entry for 150 names level 30, levelNumber_ is 150
    // and levelId_ is 30: stepping goes on from 150, while the variants come from level 30, so
    // edits change that level.
    levelId_ = repeat ? repeat->LevelId : number;
    variants_.clear();
    for (int v = 0; v < LevelLimits::MaxVariants; ++v) {
        LevelPtr level = LevelConfigMgr::LoadLevel(levelId_, v);
        // Stops at the first variant that cannot be loaded, which keeps positions in variants_
        // equal to variant numbers. Saving and AddVariant depend on this. With variants 0, 1 and 3
        // present, only 0 and 1 are loaded.
        if (!level) break;
        // A copy, so edits change the editor's own record and not the one the level manager
        // returned.
        variants_.push_back(std::make_shared<LevelData>(*level));
    }
    if (variants_.empty()) {
        // Without a variant 0 the editor creates a level and saves it at once, so that there is
        // always a record to select after a load.
        auto created = std::make_shared<LevelData>();
        created->Id = number;
        created->Duration = NewLevelDuration;
        variants_.push_back(created);
        SaveLevelFile(*created, 0);
    }
    std::shared_ptr<PreloadEntries> assets = ListPool<PreloadEntry>::Get();
    PreloadList::CollectLevelAssets(*assets, variants_);
    ResourceMgr::BatchPtr batch = ResourceMgr::LoadAsync(*assets);
    // A count and not a flag, because a second load can start while the first is still waiting.
    ++loadsRunning_;
    co_await batch->WaitDone();
    // The pooled list is given back before the window is tested, so it returns to the pool even
    // when the window has closed meanwhile.
    ListPool<PreloadEntry>::Release(assets);
    if (!self.Get()) co_return;
    --loadsRunning_;
    // The buttons must exist and be numbered before SelectVariant runs, since that marks the
    // selected one.
    RefreshVariantButtons();
    SelectVariant(0);
}

void EditorView::SelectVariant(int index) {
    // Set before anything else, because every refresh below reads the selected level through this
    // index.
    variantIndex_ = index;
    RefreshVariantMarks();
    // The record's own Id must match the level it was loaded for, since SaveLevel receives only
    // the record and the variant and has no other source for the id. A record with Id 12 loaded as
    // level 15 is set to 15 and saved, and the notice appears only if the save succeeded.
    if (LevelData* level = GetCurrentLevel(); level && level->Id != levelId_) {
        level->Id = levelId_;
        if (SaveCurrentLevel()) UIMgr::GetInstance().Open(UIId::EditorNotice, {FormatComposite("关卡{0}修复ID完成", levelId_)});
    }
    RefreshLevelTitle();
    RefreshDuration();
    RefreshEase();
    RefreshAssist();
    RefreshMeshTotals();
    DropLevel();
    RefreshTargetRows();
    RefreshItemRows();
    RefreshDifficulty();
    RefreshTotals();
}

void EditorView::AddVariant() {
    const int count = static_cast<int>(variants_.size());
    if (count == 0) return;
    // The new variant starts as a copy of the last one, saved under the next number: with variants
    // 0 and 1 loaded, count is 2 and variant 1 is written as variant 2. If the save fails, nothing
    // is added.
    if (!SaveLevelFile(*variants_.back(), count)) return;
    // Read back from the level manager, so the list grows only when the new variant can really be
    // loaded. The selection does not move to it.
    if (LevelPtr copy = LevelConfigMgr::LoadLevel(levelId_, count)) variants_.push_back(std::make_shared<LevelData>(*copy));
    RefreshVariantButtons();
    RefreshVariantMarks();
}

void EditorView::RefreshVariantButtons() {
    // One more than there are variants, for the add button in front. Button k stands for variant k
    // - 1, so three variants give the labels +, 0, 1 and 2. Buttons left over from a level with
    // more variants are hidden and reused later.
    const std::size_t wanted = variants_.size() + 1;
    while (variantButtons_.size() < wanted) {
        auto* button = WidgetFactory::Make<EditorLevelVarient>(PrefabName::UI_EDITOR_LEVEL_VARIENT, GetLevelVarientRect());
        if (!button) return;
        variantButtons_.emplace_back(button);
    }
    std::vector<EditorLevelVarient*> buttons = VariantButtons();
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        EditorLevelVarient* button = buttons[k];
        const bool shown = k < wanted;
        button->gameObject()->SetActive(shown);
        if (!shown) continue;
        const int variant = static_cast<int>(k) - 1;
        button->SetVariant(variant);
        if (k == 0) BindClick(button->gameObject(), [this] { AddVariant(); });
        else BindClick(button->gameObject(), [this, variant] { SelectVariant(variant); });
    }
}

void EditorView::RefreshVariantMarks() {
    for (EditorLevelVarient* button : VariantButtons())
        if (button->gameObject()->ActiveSelf()) button->SetSelected(button->Variant() >= 0 && button->Variant() == variantIndex_);
}

std::vector<EditorLevelVarient*> EditorView::VariantButtons() const { return LiveRows(variantButtons_); }

// Turns an exception from the save into false, with the details in the log and a short notice on
// screen, so callers can decide by the result whether to go on.
bool EditorView::SaveLevelFile(const LevelData& level, int variant) {
    try {
        LevelConfigMgr::SaveLevel(&level, variant);
        return true;
    } catch (const std::exception& e) {
        GameLog::LogErrorFormat("保存关卡{0}失败，{1}", LevelConfigMgr::GetLevelFileName(level.Id, variant, true), e.what());
        ShowNotice("保存关卡失败，详细信息看日志");
        return false;
    }
}

bool EditorView::SaveCurrentLevel() {
    LevelData* level = GetCurrentLevel();
    // False means either that no level is selected, in which case nothing is shown, or that the
    // write failed, which SaveLevelFile has already reported.
    return level && SaveLevelFile(*level, variantIndex_);
}

void EditorView::ShowNotice(const std::string& text) {
    if (UIRoot* root = UIRoot::GetInstance()) root->ShowNotice(text, false);
}

// ---- Displays ----

void EditorView::RefreshLevelTitle() {
    // Variant 0 is shown without a suffix: level 12 reads "12", its variant 2 reads "12_2". The
    // title uses the id of the loaded level, while the input field shows the number that was asked
    // for; the two differ for a repeated level.
    const std::string id = variantIndex_ <= 0 ? std::to_string(levelId_) : FormatComposite("{0}_{1}", levelId_, variantIndex_);
    SetLabel(GetLevelTxt(), FormatComposite("Level {0}", id));
    SetField(GetLevelInput(), levelNumber_);
}

void EditorView::RefreshDuration() {
    LevelData* level = GetCurrentLevel();
    const int duration = level ? level->Duration : 0;
    SetLabel(GetTimeTxt(), GameUtil::FormatMinSec(static_cast<float>(duration)));
    SetField(GetTimeInput(), duration);
}

void EditorView::RefreshEase() {
    LevelData* level = GetCurrentLevel();
    SetField(GetEaseInput(), level ? level->Fail : 0);
}

void EditorView::RefreshAssist() {
    LevelData* level = GetCurrentLevel();
    SetField(GetAssistInput(), level ? level->Ratio : 0);
}

std::string EditorView::DifficultyLabel(LevelHardness hard) {
    switch (hard) {
        case LevelHardness::Normal: return "普通";
        case LevelHardness::Hard: return "困难";
        case LevelHardness::ExtremeHard: return "非常困难";
    }
    // Reached only when the record holds a value outside the three named ones; the label is then
    // empty.
    return {};
}

void EditorView::RefreshDifficulty() {
    LevelData* level = GetCurrentLevel();
    SetLabel(GetDifficultyTxt(), level ? DifficultyLabel(level->Hard) : std::string());
}

void EditorView::RefreshTotals() {
    LevelData* level = GetCurrentLevel();
    long long total = 0;
    float duration = 0;
    if (level) {
        for (const LevelEntityInfo& e : level->Targets) total += e.Num;
        for (const LevelEntityInfo& e : level->Items) total += e.Num;
        duration = static_cast<float>(level->Duration);
    }
    SetLabel(GetTotalTxt(), std::to_string(total));
    // Seconds available per entity: 180 seconds for 90 entities reads "2.00". With no entities the
    // largest float is shown, which avoids dividing by zero and reads as no limit.
    if (!level) SetLabel(GetAvgTimeTxt(), F2(0));
    else SetLabel(GetAvgTimeTxt(), F2(total <= 0 ? FLT_MAX : duration / static_cast<float>(total)));
}

std::pair<long long, long long> EditorView::SumMeshCounts(const LevelData& level) {
    long long vertices = 0;
    long long faces = 0;
    for (const auto* list : {&level.Targets, &level.Items})
        for (const LevelEntityInfo& e : *list) {
            // Set to 0 for each entity, so the numbers of the previous one cannot carry over.
            int v = 0;
            int f = 0;
            EntityCatalog::GetMeshInfo(e.Name, v, f);
            // Widened before multiplying, as the product can exceed an int: 30000 entities of
            // 100000 vertices make 3000000000.
            vertices += static_cast<long long>(e.Num) * v;
            faces += static_cast<long long>(e.Num) * f;
        }
    return {vertices, faces};
}

std::string EditorView::FormatN0(long long value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the number of digits still to come is a multiple of 3. For
        // 1234567 that is before the 2, with six left, and before the 5, with three left, giving
        // 1,234,567. The test for i > 0 prevents a leading comma in 123.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

void EditorView::RefreshMeshTotals() {
    LevelData* level = GetCurrentLevel();
    if (!level) return;
    const auto [vertices, faces] = SumMeshCounts(*level);
    SetLabel(GetModeScaleVertTxt(), FormatN0(vertices));
    SetLabel(GetModeScaleFaceTxt(), FormatN0(faces));
}

// ---- Rows ----

std::vector<EditorEntityNode*> EditorView::TargetRows() const { return LiveRows(targetRows_); }

std::vector<EditorEntityNode*> EditorView::ItemRows() const { return LiveRows(itemRows_); }

void EditorView::RefreshTargetRows() { RefreshRows(true); }
void EditorView::RefreshItemRows() { RefreshRows(false); }

void EditorView::OpenPicker(bool toTargets) {
    LevelData* level = GetCurrentLevel();
    if (!level) return;
    // The shared pointer is passed and not the raw one above, which only proves that variantIndex_
    // is in range. The two values are in the order of SetLevel's parameters.
    UIMgr::GetInstance().Open(UIId::EditorEntitySelect,
                              {engine::Value::Payload<LevelData>(variants_[variantIndex_]), engine::Value(toTargets)});
}

void EditorView::RefreshRows(bool targets) {
    LevelData* level = GetCurrentLevel();
    if (!level) return;
    const std::vector<LevelEntityInfo>& entries = targets ? level->Targets : level->Items;
    engine::RectTransform* parent = targets ? GetGoalsRect() : GetItemsRect();
    auto& rows = targets ? targetRows_ : itemRows_;
    engine::ScrollRect* scroll = GetItemsSr();
    // Rows are only ever added; those beyond the entries are hidden further down. Row i shows
    // entry i, and OnCountEdited relies on this to get from a row to its entry.
    while (rows.size() < entries.size()) {
        auto* row = WidgetFactory::Make<EditorEntityNode>(PrefabName::UI_EDITOR_ENTITY_NODE, parent);
        if (!row) return;
        rows.emplace_back(row);
        // Item rows lie inside a scroll area, and their listeners would otherwise keep a drag that
        // starts on them. Forwarding is set up once, when the row is made, for each part that can
        // be pressed.
        if (!targets) {
            GameUtil::ForwardDragToScroll(ZEventListener::Get(row->gameObject()), scroll);
            GameUtil::ForwardDragToScroll(ZEventListener::Get(row->GetEntityGo()), scroll);
            GameUtil::ForwardDragToScroll(ZEventListener::Get(row->GetDeleteBtn()), scroll);
            GameUtil::ForwardDragToScroll(ZEventListener::Get(row->GetCountInput()), scroll);
        }
    }
    auto& addRef = targets ? targetAddNode_ : itemAddNode_;
    if (!addRef.Get()) {
        if (auto* add = WidgetFactory::Make<EditorEntityAddNode>(PrefabName::UI_EDITOR_ENTITY_ADD_NODE, parent)) {
            addRef = add;
            ZEventListener* listener = ZEventListener::Get(add->gameObject());
            if (listener) listener->OnClick = [this, targets] { OpenPicker(targets); };
            if (!targets) GameUtil::ForwardDragToScroll(listener, scroll);
        }
    }
    EditorEntityAddNode* add = addRef.Get();
    // Rows created above were appended after the add node, so it is moved behind them again.
    if (add) add->transform()->SetAsLastSibling();

    const std::vector<EditorEntityNode*> made = targets ? TargetRows() : ItemRows();
    for (std::size_t i = 0; i < made.size(); ++i) {
        EditorEntityNode* row = made[i];
        const bool shown = i < entries.size();
        row->gameObject()->SetActive(shown);
        if (!shown) continue;
        row->Bind(entries[i]);
        // The handlers hold the row weakly and not its index. The position is looked up when the
        // event arrives, and a destroyed row is simply ignored.
        engine::WeakRef<EditorEntityNode> ref(row);
        BindClick(row->GetEntityGo(), [this, targets] { OpenPicker(targets); });
        BindClick(row->GetDeleteBtn(), [this, targets, ref] { DeleteEntry(targets, ref); });
        if (engine::InputField* count = row->GetCountInput()) {
            // This runs at every refresh of a reused row. Without the removal the listeners would
            // pile up and one edit would be handled several times.
            count->OnEndEdit().RemoveAllListeners();
            count->OnEndEdit().AddListener([this, targets, ref](const std::string& text) { OnCountEdited(targets, ref, text); });
        }
    }
    // Only the item grid is placed by hand; positions in the target list are not set here.
    if (targets) return;

    // The item grid: cells 70 x 100, 5 apart, centred, the add node as the last cell.
    engine::RectTransform* view = GetItemsSrRect();
    const float w = view ? view->Size().x : 0;
    // Each column takes 75, and 10 are kept for the side margins. A width of 700 gives 695 / 75 =
    // 9.27, so 9 columns. The minimum of 1 covers a missing or narrow view and keeps the division
    // below valid.
    const int columns = std::max(1, static_cast<int>(std::floor((w - 10 + RowGap) / (RowWidth + RowGap))));
    const int n = static_cast<int>(entries.size());
    // Rounds up over the entries plus the add node. With 9 columns, 9 entries need (9 + 1 + 8) / 9
    // = 2 lines, the second holding only the add node.
    const int lines = (n + 1 + columns - 1) / columns;
    // The 10 are margins of 5 above and below, so two lines make 2 x 100 + 10 + 5 = 215.
    if (parent) parent->SetSizeDelta({w, lines * RowHeight + 10 + (lines - 1) * RowGap});
    // Half the width of a full line, which centres the grid on x = 0. Nine columns span 670, so
    // half is 335 and the cell centres run from -300 to 300. A short last line starts at the left
    // like the others.
    const float half = (columns * RowWidth + (columns - 1) * RowGap) / 2;
    const auto place = [&](engine::Transform* cell, int j) {
        if (auto* rect = engine::RectTransform::Of(cell))
            rect->SetAnchoredPosition({static_cast<float>(j % columns) * (RowWidth + RowGap) + RowWidth / 2 - half,
                                       -static_cast<float>(j / columns) * (RowHeight + RowGap) - 5 - RowHeight / 2});
    };
    for (int j = 0; j < n && j < static_cast<int>(made.size()); ++j) place(made[j]->transform(), j);
    if (add) place(add->transform(), n);
}

void EditorView::OnCountEdited(bool targets, engine::WeakRef<EditorEntityNode> ref, const std::string& text) {
    EditorEntityNode* row = ref.Get();
    LevelData* level = GetCurrentLevel();
    const std::optional<int> value = ParseDecimalInt(text);
    if (!row || !level || !value) return;
    std::vector<LevelEntityInfo>& entries = targets ? level->Targets : level->Items;
    const std::vector<EditorEntityNode*> rows = targets ? TargetRows() : ItemRows();
    const auto at = std::find(rows.begin(), rows.end(), row);
    const std::size_t index = static_cast<std::size_t>(at - rows.begin());
    // A row that is no longer listed, or a hidden one beyond the entries, has nothing to edit.
    if (at == rows.end() || index >= entries.size()) return;
    LevelEntityInfo& entry = entries[index];
    if (*value == entry.Num) return;
    // A count below 0 is refused as a count that is no multiple of 3 is.
    if (*value % 3 != 0 || *value < 0) {
        // The stored number is put back without notifying, so the refusal does not start another
        // edit. 7 and -3 are refused, while 6 and 0 are accepted.
        if (engine::InputField* count = row->GetCountInput()) count->SetTextWithoutNotify(std::to_string(entry.Num));
        ShowNotice(*value < 0 ? "不能小于0" : "必须是3的倍数");
        return;
    }
    entry.Num = *value;
    OnListChanged(targets);
}

void EditorView::DeleteEntry(bool targets, engine::WeakRef<EditorEntityNode> ref) {
    EditorEntityNode* row = ref.Get();
    LevelData* level = GetCurrentLevel();
    if (!row || !level) return;
    std::vector<LevelEntityInfo>& entries = targets ? level->Targets : level->Items;
    const LevelEntityInfo wanted = row->Entry();
    // Searches by value and not by position. Of several equal entries the first is removed, which
    // leaves the same contents whichever was clicked. If the list no longer has such an entry,
    // nothing happens.
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const LevelEntityInfo& e) { return e.Equals(wanted); });
    if (it == entries.end()) return;
    entries.erase(it);
    OnListChanged(targets);
}

void EditorView::OnTargetsChanged() { OnListChanged(true); }
void EditorView::OnItemsChanged() { OnListChanged(false); }

void EditorView::OnListChanged(bool targets) {
    // When the save fails, the rows, the totals and the dropped entities are left as they were,
    // while the change remains in the record in memory.
    if (!SaveCurrentLevel()) return;
    RefreshRows(targets);
    RefreshTotals();
    RefreshMeshTotals();
    DropLevel();
}

// For operations that change both lists at once. It saves and drops the level a single time, where
// two calls of OnListChanged would do each twice.
void EditorView::RefreshAfterEntityChange() {
    if (!SaveCurrentLevel()) return;
    RefreshTargetRows();
    RefreshItemRows();
    RefreshTotals();
    RefreshMeshTotals();
    DropLevel();
}

void EditorView::ToggleEntity(const std::string& name, bool toTargets) {
    LevelData* level = GetCurrentLevel();
    if (name.empty() || !level) return;
    std::vector<LevelEntityInfo>& entries = toTargets ? level->Targets : level->Items;
    const std::size_t before = entries.size();
    // Removes every entry with this name from the chosen list; the other list is not looked at.
    std::erase_if(entries, [&](const LevelEntityInfo& e) { return e.Name == name; });
    // An unchanged size means that nothing was removed, so the entity is added. It starts with 3,
    // the smallest count above 0 that OnCountEdited accepts.
    if (entries.size() == before) entries.push_back({name, 3});
    OnListChanged(toTargets);
}

// ---- Operations ----

void EditorView::CycleDifficulty() {
    LevelData* level = GetCurrentLevel();
    if (!level) return;
    switch (level->Hard) {
        case LevelHardness::Normal: level->Hard = LevelHardness::Hard; break;
        case LevelHardness::Hard: level->Hard = LevelHardness::ExtremeHard; break;
        case LevelHardness::ExtremeHard: level->Hard = LevelHardness::Normal; break;
    }
    SaveCurrentLevel();
    RefreshDifficulty();
}

void EditorView::FixUnknownEntities() {
    LevelData* level = GetCurrentLevel();
    if (!level) return;
    const auto [replaced, left] = EntityCatalog::ReplaceUnknownEntities(*level);
    // When nothing was replaced, the file is not written and the scene is not dropped again.
    if (replaced > 0) RefreshAfterEntityChange();
}

namespace {
bool SharesTag(const std::vector<std::string>* a, const std::vector<std::string>* b) {
    // An entity without a tag list shares nothing, so the swap falls back to a random item for it.
    if (!a || !b) return false;
    return std::any_of(a->begin(), a->end(), [&](const std::string& tag) { return std::find(b->begin(), b->end(), tag) != b->end(); });
}
}  // namespace

void EditorView::SwapTargetsWithItems(LevelData& level, std::mt19937& random) {
    const int targets = static_cast<int>(level.Targets.size());
    std::vector<int> candidates;
    for (int i = 0; i < targets; ++i) candidates.push_back(i);
    // With more than two targets, one chosen at random keeps its entity: of five targets four are
    // swapped. One or two targets are all swapped.
    if (targets > 2) candidates.erase(candidates.begin() + std::uniform_int_distribution<int>(0, targets - 1)(random));
    std::vector<int> pool;
    for (int i = 0; i < static_cast<int>(level.Items.size()); ++i) pool.push_back(i);
    for (int target : candidates) {
        if (pool.empty()) break;
        const std::vector<std::string>* tags = EntityCatalog::GetEntityTags(level.Targets[target].Name);
        // Takes the first item, in list order, that shares a tag with the target, so this choice
        // is not random.
        auto chosen = std::find_if(pool.begin(), pool.end(),
                                   [&](int item) { return SharesTag(tags, EntityCatalog::GetEntityTags(level.Items[item].Name)); });
        if (chosen == pool.end())
            chosen = pool.begin() + std::uniform_int_distribution<int>(0, static_cast<int>(pool.size()) - 1)(random);
        // Only the names change places and the counts stay. A target with 6 of one entity and an
        // item with 9 of another become 6 of the second and 9 of the first, so the total and the
        // multiples of 3 are kept.
        std::swap(level.Targets[target].Name, level.Items[*chosen].Name);
        // An item already used leaves the pool, so each item is swapped at most once. The loop
        // ends early when there are fewer items than targets.
        pool.erase(chosen);
    }
}

void EditorView::SwapTargetsWithItems() {
    LevelData* level = GetCurrentLevel();
    if (!level) return;
    SwapTargetsWithItems(*level, random_);
    RefreshAfterEntityChange();
}

void EditorView::DropLevel() { Run(DropLevelTask()); }

engine::Coroutine EditorView::DropLevelTask() {
    // Lives in the coroutine's frame, so it spans the wait and is destroyed on every way out.
    UIInputHold hold;
    engine::WeakRef<EditorView> self(this);
    LevelData* current = GetCurrentLevel();
    if (!current) co_return;
    // A copy, so what is dropped does not change with edits made during loading, and it stays
    // valid if another level replaces the variants.
    const auto level = std::make_shared<LevelData>(*current);
    std::shared_ptr<PreloadEntries> assets = ListPool<PreloadEntry>::Get();
    PreloadList::CollectLevelAssets(*assets, std::vector<std::shared_ptr<LevelData>>{level});
    ResourceMgr::BatchPtr batch = ResourceMgr::LoadAsync(*assets);
    co_await batch->WaitDone();
    ListPool<PreloadEntry>::Release(assets);
    if (!self.Get()) co_return;
    std::vector<LevelEntityInfo> goals;
    MatchMgr::GetInstance().CreateLevelEntities(level.get(), 0, 0, goals);
}

void EditorView::TryLevel() {
    LevelData* level = GetCurrentLevel();
    if (!level) return;
    // Level and variant are copied before the window closes, because closing may destroy this view
    // and its records. After Close no member may be used.
    const LevelData played = *level;
    const int variant = variantIndex_;
    UIMgr::GetInstance().Close(UIId::Editor);
    MatchMgr::GetInstance().StartTryLevel(played, variant);
}

void EditorView::ImportLevels() {
    try {
        LevelConfigMgr::ImportLevelsSheet();
        // Inside the try block, so the message of success appears only when the import has not
        // thrown.
        ShowNotice("导入关卡成功");
    } catch (const std::exception& e) {
        GameLog::LogErrorFormat("导入关卡出错,{0}\n{1}", e.what(), typeid(e).name());
        ShowNotice("导入关卡失败，详细信息看日志");
    }
}

void EditorView::ExportLevels() {
    try {
        LevelConfigMgr::ExportLevelsSheet();
        ShowNotice("导出关卡成功");
    } catch (const std::exception& e) {
        GameLog::LogErrorFormat("导出关卡出错,{0}\n{1}", e.what(), typeid(e).name());
        ShowNotice("导出关卡失败，详细信息看日志");
    }
}

std::vector<std::vector<std::string>> EditorView::BuildMeshTable() {
    std::vector<std::vector<std::string>> rows{{"关卡", "总顶点数", "总面数"}};
    LevelConfigMgr::ForEachLevel([&](int id, int variant, const LevelData& level) {
        const auto [vertices, faces] = SumMeshCounts(level);
        // Variant 0 is listed under the bare id and the others as id_variant, the same form as in
        // the window's title. The totals are written without thousands separators.
        rows.push_back({variant == 0 ? std::to_string(id) : FormatComposite("{0}_{1}", id, variant), std::to_string(vertices),
                        std::to_string(faces)});
    });
    return rows;
}

void EditorView::ExportMeshTable() {
    try {
        // The whole table is built before WriteSheet is entered, so an error while reading the
        // levels leaves the sheet unwritten. A failure goes only to the log, with no notice.
        EntityCatalog::WriteSheet(MeshTableName, BuildMeshTable());
    } catch (const std::exception& e) {
        GameLog::LogErrorFormat("导出模型统计出错,{0}", e.what());
    }
}

void EditorView::UploadCurrentLevel() { Run(UploadCurrentLevelTask()); }

engine::Coroutine EditorView::UploadCurrentLevelTask() {
    LevelData* current = GetCurrentLevel();
    if (!current) co_return;
    // The copy lives in the coroutine's frame and keeps the pointer given to UploadLevel valid,
    // even if another level is loaded during the upload.
    const auto level = std::make_shared<LevelData>(*current);
    const int variant = variantIndex_;
    if (UIRoot* root = UIRoot::GetInstance()) root->ShowSyncing(true, true);
    co_await LevelConfigMgr::UploadLevel(level.get(), variant);
    // The root is looked up again, since it may have gone during the wait. No member of the view
    // is used after the wait, so no weak reference to the view is needed.
    if (UIRoot* root = UIRoot::GetInstance()) root->ShowSyncing(false, true);
}

void EditorView::UploadAll() { Run(UploadAllTask()); }

engine::Coroutine EditorView::UploadAllTask() {
    if (UIRoot* root = UIRoot::GetInstance()) root->ShowSyncing(true, true);
    // Takes nothing from the window: the level manager supplies the levels, so the selected
    // variant plays no part.
    co_await LevelConfigMgr::UploadAllLevels();
    if (UIRoot* root = UIRoot::GetInstance()) root->ShowSyncing(false, true);
}

}  // namespace game
