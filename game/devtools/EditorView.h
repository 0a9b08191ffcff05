// EditorView: the level editor (window Editor, template UI_EDITOR), which only a developer build
// has. For one level number at a time it lists the level's variants and edits the current one's
// duration, difficulty, ease, assist, targets and items; every change is written at once to
// "./Levels/" of the working folder, and the board behind the window shows the variant's items as
// they drop. From here a variant is played in the Try mode, levels are imported from and exported
// to the level sheet and uploaded to the level server, and the entity picker, the sprite grid and
// the placement window open. The window's labels are the developers' own and are not localized.
#pragma once

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/level/LevelRecords.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIViewBase.h"
#include "game/ui/UIWidget.h"

namespace game {

// Shows an entity's icon in `image` fitted to 70 x 70 with its aspect kept, the label emptied;
// without an icon the label shows the name and the image is cleared and hidden. True when an icon
// shows.
bool ShowEntityIcon(engine::Image* image, engine::Text* label, const std::string& name);

class EditorEntityNodeViewRefs : public UINodeRefs {
public:
    engine::GameObject* GetEntityGo() { return entityGo_.Get(GetRoot()); }
    engine::Text* GetEntityNameTxt() { return entityNameTxt_.Get(GetRoot()); }
    engine::Image* GetEntityImg() { return entityImg_.Get(GetRoot()); }
    engine::InputField* GetCountInput() { return countInput_.Get(GetRoot()); }
    engine::GameObject* GetDeleteBtn() { return deleteBtn_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(entityGo_, entityNameTxt_, entityImg_, countInput_, deleteBtn_); }

private:
    UIWidget<engine::GameObject> entityGo_{"entity_go"};
    UIWidget<engine::Text> entityNameTxt_{"entity_go/entity_name_txt"};
    UIWidget<engine::Image> entityImg_{"entity_go/entity_img"};
    UIWidget<engine::InputField> countInput_{"count_input"};
    UIWidget<engine::GameObject> deleteBtn_{"delete_btn"};
};

// A target or item row: the entity's icon (or its name) and its count.
class EditorEntityNode : public EditorEntityNodeViewRefs {
public:
    void Bind(const LevelEntityInfo& entry);
    const LevelEntityInfo& Entry() const { return entry_; }

private:
    LevelEntityInfo entry_;
};

class EditorEntityAddNodeViewRefs : public UINodeRefs {};
// The cell after a list's rows that opens the picker for that list.
class EditorEntityAddNode : public EditorEntityAddNodeViewRefs {};

class EditorLevelVarientViewRefs : public UINodeRefs {
public:
    engine::GameObject* GetSelectGo() { return selectGo_.Get(GetRoot()); }
    engine::Text* GetVarientTxt() { return varientTxt_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(selectGo_, varientTxt_); }

private:
    UIWidget<engine::GameObject> selectGo_{"select_go"};
    UIWidget<engine::Text> varientTxt_{"varient_txt"};
};

// A variant button: "+" for a negative variant (the button that adds one), else its number.
class EditorLevelVarient : public EditorLevelVarientViewRefs {
public:
    void SetVariant(int variant);
    void SetSelected(bool selected);
    int Variant() const { return variant_; }

private:
    int variant_ = 0;
};

class EditorViewRefs : public UIViewBase {
public:
    engine::RectTransform* GetTopRect() { return w_.topRect.Get(Root()); }
    engine::RectTransform* GetTopBgRect() { return w_.topBgRect.Get(Root()); }
    engine::RectTransform* GetTopBgPicRect() { return w_.topBgPicRect.Get(Root()); }
    engine::Text* GetLevelTxt() { return w_.levelTxt.Get(Root()); }
    engine::Text* GetTimeTxt() { return w_.timeTxt.Get(Root()); }
    engine::GameObject* GetCloseBtn() { return w_.closeBtn.Get(Root()); }
    engine::GameObject* GetAdjustEntityBtn() { return w_.adjustEntityBtn.Get(Root()); }
    engine::GameObject* GetAllEntitySpriteBtn() { return w_.allEntitySpriteBtn.Get(Root()); }
    engine::RectTransform* GetGoalsRect() { return w_.goalsRect.Get(Root()); }
    engine::RectTransform* GetBottomRect() { return w_.bottomRect.Get(Root()); }
    engine::InputField* GetLevelInput() { return w_.levelInput.Get(Root()); }
    engine::InputField* GetTimeInput() { return w_.timeInput.Get(Root()); }
    engine::InputField* GetEaseInput() { return w_.easeInput.Get(Root()); }
    engine::InputField* GetAssistInput() { return w_.assistInput.Get(Root()); }
    engine::GameObject* GetPreLvBtn() { return w_.preLvBtn.Get(Root()); }
    engine::GameObject* GetNextLvBtn() { return w_.nextLvBtn.Get(Root()); }
    engine::GameObject* GetDifficultyBtn() { return w_.difficultyBtn.Get(Root()); }
    engine::Text* GetDifficultyTxt() { return w_.difficultyTxt.Get(Root()); }
    engine::GameObject* GetFixBtn() { return w_.fixBtn.Get(Root()); }
    engine::GameObject* GetGenerateBtn() { return w_.generateBtn.Get(Root()); }
    engine::GameObject* GetDropBtn() { return w_.dropBtn.Get(Root()); }
    engine::GameObject* GetPlayBtn() { return w_.playBtn.Get(Root()); }
    engine::GameObject* GetLowerPlayBtn() { return w_.lowerPlayBtn.Get(Root()); }
    engine::GameObject* GetImportBtn() { return w_.importBtn.Get(Root()); }
    engine::GameObject* GetExportBtn() { return w_.exportBtn.Get(Root()); }
    engine::GameObject* GetExportModeScaleBtn() { return w_.exportModeScaleBtn.Get(Root()); }
    engine::GameObject* GetUploadLevelBtn() { return w_.uploadLevelBtn.Get(Root()); }
    engine::GameObject* GetUploadAllBtn() { return w_.uploadAllBtn.Get(Root()); }
    engine::Text* GetTotalTxt() { return w_.totalTxt.Get(Root()); }
    engine::Text* GetAvgTimeTxt() { return w_.avgTimeTxt.Get(Root()); }
    engine::RectTransform* GetLevelVarientRect() { return w_.levelVarientRect.Get(Root()); }
    engine::Text* GetModeScaleVertTxt() { return w_.modeScaleVertTxt.Get(Root()); }
    engine::Text* GetModeScaleFaceTxt() { return w_.modeScaleFaceTxt.Get(Root()); }
    engine::ScrollRect* GetItemsSr() { return w_.itemsSr.Get(Root()); }
    engine::RectTransform* GetItemsSrRect() { return w_.itemsSrRect.Get(Root()); }
    engine::RectTransform* GetItemsRect() { return w_.itemsRect.Get(Root()); }

    void OnInit() override { root_ = transform(); }
    void OnDestroy() override;

protected:
    engine::Transform* Root() const { return root_.Get(); }

private:
    struct Widgets {
        UIWidget<engine::RectTransform> topRect{"top_rect"};
        UIWidget<engine::RectTransform> topBgRect{"top_rect/top_bg_rect"};
        UIWidget<engine::RectTransform> topBgPicRect{"top_rect/top_bg_rect/top_bg_pic_rect"};
        UIWidget<engine::Text> levelTxt{"top_rect/top_info_rect/level_txt"};
        UIWidget<engine::Text> timeTxt{"top_rect/top_info_rect/time_txt"};
        UIWidget<engine::GameObject> closeBtn{"top_rect/top_info_rect/close_btn"};
        UIWidget<engine::GameObject> adjustEntityBtn{"top_rect/top_info_rect/adjust_entity_btn"};
        UIWidget<engine::GameObject> allEntitySpriteBtn{"top_rect/top_info_rect/all_entity_sprite_btn"};
        UIWidget<engine::RectTransform> goalsRect{"top_rect/goals_rect"};
        UIWidget<engine::RectTransform> bottomRect{"bottom_rect"};
        UIWidget<engine::InputField> levelInput{"bottom_rect/bottom_info_rect/level_input"};
        UIWidget<engine::InputField> timeInput{"bottom_rect/bottom_info_rect/time_input"};
        UIWidget<engine::InputField> easeInput{"bottom_rect/bottom_info_rect/ease_input"};
        UIWidget<engine::InputField> assistInput{"bottom_rect/bottom_info_rect/assist_input"};
        UIWidget<engine::GameObject> preLvBtn{"bottom_rect/bottom_info_rect/pre_lv_btn"};
        UIWidget<engine::GameObject> nextLvBtn{"bottom_rect/bottom_info_rect/next_lv_btn"};
        UIWidget<engine::GameObject> difficultyBtn{"bottom_rect/bottom_info_rect/difficulty_btn"};
        UIWidget<engine::Text> difficultyTxt{"bottom_rect/bottom_info_rect/difficulty_btn/difficulty_txt"};
        UIWidget<engine::GameObject> fixBtn{"bottom_rect/bottom_info_rect/fix_btn"};
        UIWidget<engine::GameObject> generateBtn{"bottom_rect/bottom_info_rect/generate_btn"};
        UIWidget<engine::GameObject> dropBtn{"bottom_rect/bottom_info_rect/drop_btn"};
        UIWidget<engine::GameObject> playBtn{"bottom_rect/bottom_info_rect/play_btn"};
        UIWidget<engine::GameObject> lowerPlayBtn{"bottom_rect/bottom_info_rect/lower_play_btn"};
        UIWidget<engine::GameObject> importBtn{"bottom_rect/bottom_info_rect/import_btn"};
        UIWidget<engine::GameObject> exportBtn{"bottom_rect/bottom_info_rect/export_btn"};
        UIWidget<engine::GameObject> exportModeScaleBtn{"bottom_rect/bottom_info_rect/export_mode_scale_btn"};
        UIWidget<engine::GameObject> uploadLevelBtn{"bottom_rect/bottom_info_rect/upload_level_btn"};
        UIWidget<engine::GameObject> uploadAllBtn{"bottom_rect/bottom_info_rect/upload_all_btn"};
        UIWidget<engine::Text> totalTxt{"bottom_rect/bottom_info_rect/total_txt"};
        UIWidget<engine::Text> avgTimeTxt{"bottom_rect/bottom_info_rect/avg_time_txt"};
        UIWidget<engine::RectTransform> levelVarientRect{"bottom_rect/bottom_info_rect/level_varient_rect"};
        UIWidget<engine::Text> modeScaleVertTxt{"bottom_rect/bottom_info_rect/mode_scale_pos_rect/mode_scale_desc_rect/mode_scale_vert_txt"};
        UIWidget<engine::Text> modeScaleFaceTxt{"bottom_rect/bottom_info_rect/mode_scale_pos_rect/mode_scale_desc_rect/mode_scale_face_txt"};
        UIWidget<engine::ScrollRect> itemsSr{"bottom_rect/items_sr"};
        UIWidget<engine::RectTransform> itemsSrRect{"bottom_rect/items_sr"};
        UIWidget<engine::RectTransform> itemsRect{"bottom_rect/items_sr/viewroot/items_rect"};
        void Clear() {
            ClearWidgets(topRect, topBgRect, topBgPicRect, levelTxt, timeTxt, closeBtn, adjustEntityBtn, allEntitySpriteBtn, goalsRect, bottomRect, levelInput, timeInput, easeInput, assistInput, preLvBtn, nextLvBtn, difficultyBtn, difficultyTxt, fixBtn, generateBtn, dropBtn, playBtn, lowerPlayBtn, importBtn, exportBtn, exportModeScaleBtn, uploadLevelBtn, uploadAllBtn, totalTxt, avgTimeTxt, levelVarientRect, modeScaleVertTxt, modeScaleFaceTxt, itemsSr, itemsSrRect, itemsRect);
        }
    };
    engine::WeakRef<engine::Transform> root_;
    Widgets w_;
};

class EditorView : public EditorViewRefs {
public:
    void OnInit() override;
    void OnOpen() override;

    // The level number stored under EditorLevel (0 when absent, which loads level 1).
    void ReloadLevel();
    // Removes every entry of that name from the targets (or items); adds it with 3 when none was.
    void ToggleEntity(const std::string& name, bool toTargets);

    void LoadLevelNumber(int number);
    void SelectVariant(int index);
    void AddVariant();
    // Null when there is no variant at the current index.
    LevelData* GetCurrentLevel();
    int GetVariantIndex() const { return variantIndex_; }
    int GetLevelNumber() const { return levelNumber_; }
    int GetLevelId() const { return levelId_; }
    const std::vector<std::shared_ptr<LevelData>>& GetVariants() const { return variants_; }
    // A level load waits for its assets.
    bool IsLoading() const { return loadsRunning_ > 0; }

    void CycleDifficulty();
    void FixUnknownEntities();
    // The generate button: swaps target entities with items of a shared tag (a random item when
    // none shares one); with more than two targets one chosen at random keeps its entity.
    void SwapTargetsWithItems();
    static void SwapTargetsWithItems(LevelData& level, std::mt19937& random);
    void DropLevel();
    void TryLevel();
    void ImportLevels();
    void ExportLevels();
    // The mesh table's rows (header first) for every level file the catalogue finds.
    static std::vector<std::vector<std::string>> BuildMeshTable();
    // BuildMeshTable written beside the level sheet as "./Configs/LevelMeshes.csv" (no notice).
    static void ExportMeshTable();
    void UploadCurrentLevel();
    void UploadAll();
    void LayoutTopBar();

    // The vertex and face sums of a level's entries, each times its count.
    static std::pair<long long, long long> SumMeshCounts(const LevelData& level);
    // Thousands separated by ",", no decimals.
    static std::string FormatN0(long long value);
    // "普通", "困难", "非常困难", empty for any other value.
    static std::string DifficultyLabel(LevelHardness hard);

    // The rows and variant buttons made so far (lists that only grow).
    std::vector<EditorEntityNode*> TargetRows() const;
    std::vector<EditorEntityNode*> ItemRows() const;
    std::vector<EditorLevelVarient*> VariantButtons() const;

private:
    engine::Coroutine LoadLevelNumberTask(int number);
    engine::Coroutine DropLevelTask();
    engine::Coroutine UploadCurrentLevelTask();
    engine::Coroutine UploadAllTask();
    // Saves the current level; a write that fails is logged and noticed, and gives false.
    bool SaveCurrentLevel();
    bool SaveLevelFile(const LevelData& level, int variant);
    void ShowNotice(const std::string& text);
    void OpenPicker(bool toTargets);

    void RefreshVariantButtons();
    void RefreshVariantMarks();
    void RefreshLevelTitle();
    void RefreshDuration();
    void RefreshEase();
    void RefreshAssist();
    void RefreshDifficulty();
    void RefreshTotals();
    void RefreshMeshTotals();
    void RefreshTargetRows();
    void RefreshItemRows();
    void RefreshRows(bool targets);
    void OnTargetsChanged();
    void OnItemsChanged();
    void OnListChanged(bool targets);
    void OnCountEdited(bool targets, engine::WeakRef<EditorEntityNode> row, const std::string& text);
    void DeleteEntry(bool targets, engine::WeakRef<EditorEntityNode> row);
    void RefreshAfterEntityChange();

    void WireControls();
    void OnIntField(engine::InputField* field, void (EditorView::*apply)(int));
    void ApplyDuration(int value);
    void ApplyEase(int value);
    void ApplyAssist(int value);

    std::vector<std::shared_ptr<LevelData>> variants_;
    int variantIndex_ = 0;
    int levelNumber_ = 0;
    int levelId_ = 0;
    int loadsRunning_ = 0;
    std::vector<engine::WeakRef<EditorLevelVarient>> variantButtons_;
    std::vector<engine::WeakRef<EditorEntityNode>> targetRows_;
    std::vector<engine::WeakRef<EditorEntityNode>> itemRows_;
    engine::WeakRef<EditorEntityAddNode> targetAddNode_;
    engine::WeakRef<EditorEntityAddNode> itemAddNode_;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace game
