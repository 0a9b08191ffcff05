// DebugView: the debug panel (window Debug, template UI_DEBUG), which only a developer build has.
// The Main tab jumps and tries levels, grants items and event counters, picks the backend
// environment, switches cloud saving, server-time checks, logging, the variant title, the
// safe-area bars and the level server, sets the game speed, opens the ad-mediation debugger and
// clears all data; the OnlineParam tab edits test overrides of every online-configuration
// section. The labels are the developers' own and are not localized. The view lives as long as
// the window stays loaded: the chosen add-item entry, the speed and the tab survive a reopen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/data/PrefKey.h"
#include "game/devtools/DebugRows.h"
#include "game/devtools/DebugTypes.h"
#include "game/devtools/DebugViewRefs.h"

namespace game {

class DebugView : public DebugViewRefs {
public:
    static constexpr float PopOffset = 50.0f;
    // The sky race stops counting at this many points (a count above 14 takes no more).
    static constexpr int SkyRaceTarget = 15;

    void OnOpen() override;
    engine::Coroutine PlayCloseAnim() override;
    engine::Coroutine PlayOpenAnim() override;
    void OnRefreshTexts() override;
    void OnInit() override;

    // 1 + 16 + 10 entries: none, one per item kind, one per special counter.
    const std::vector<DebugAddItemEntry>& GetAddItemEntries();
    void AddItem();
    void UnlockLevel(const std::string& text);
    void PlayLevel(const std::string& text);
    void SetGameSpeed(DebugGameSpeed speed);
    void SelectServer(int index);
    void SetUserLevel(DebugUserLevelChoice choice);
    void SetLevelVariant(DebugLevelVariantChoice choice);
    void SelectTab(DebugTab tab);
    void RefreshTabs();
    void RefreshOnlineParamRows();
    // The shared choice list under the anchor (its world position and width), lowered by the
    // offset; a pick calls `onPick` with the row's index, then hides the list.
    void ShowPopList(engine::Vector3 anchorPosition, float anchorWidth, float offset, const std::vector<std::string>& texts,
                     int selected, std::function<void(int)> onPick);
    void BuildPopRows(float anchorWidth, const std::vector<std::string>& texts, int selected,
                      const std::function<void(int)>& onPick);
    void HidePopList();
    void CloseDebugWindow();
    void ClearData();

    DebugTab CurrentTab() const { return tab_; }
    DebugGameSpeed GameSpeed() const { return speed_; }
    int ChosenAddItem() const { return addItemIndex_; }

    // The names of the backend environments ("默认" for the empty entry).
    static std::vector<std::string> ServerNames();

private:
    void BindClick(engine::GameObject* node, std::function<void()> action);
    void BindEndEdit(engine::InputField* field, std::function<void(const std::string&)> action);
    // The choice list under one of the panel's choice rectangles.
    void ShowPopListAt(engine::RectTransform* anchor, const std::vector<std::string>& texts, int selected,
                       std::function<void(int)> onPick);
    void AddSpecial(DebugSpecialProp prop, int count);
    // An event counter that stops at its stage target, stored with its time and group-saved.
    struct StageCounter {
        PrefKey Count;
        PrefKey Time;
        const char* CountField;
        const char* TimeField;
    };
    // False (nothing changed) when the counter is at its target already.
    static bool AddStageCount(const StageCounter& counter, int count, int target, int category);
    // Toggles a stored switch and returns its new value.
    static bool Toggle(PrefKey key);

    void RefreshFpsMark();
    void RefreshSaveDataMark();
    void RefreshValidTimeMark();
    void RefreshShowVariantMark();
    void RefreshLogMark();
    void RefreshServerText();
    void RefreshAddItemText();
    void RefreshSpeedText();
    void RefreshUserLevelText();
    void RefreshLevelVariantText();
    void RefreshDeviceId();
    void RefreshUserId();
    void RefreshSafeAreaMark();
    void RefreshServerLevelMark();

    DebugTab tab_ = DebugTab::Main;
    std::vector<std::string> sectionNames_;
    std::vector<engine::WeakRef<OnlineParamNode>> paramRows_;
    std::vector<engine::WeakRef<DebugServerPopNode>> popRows_;
    std::vector<DebugAddItemEntry> addItems_;
    std::vector<std::string> addItemNames_;
    std::vector<std::string> serverNames_;
    std::vector<std::string> userLevelNames_;
    std::vector<std::string> speedNames_;
    std::vector<std::string> variantNames_;
    int addItemIndex_ = 0;
    DebugGameSpeed speed_ = DebugGameSpeed::Normal;
    DebugUserLevelChoice userLevel_ = DebugUserLevelChoice::None;
    DebugLevelVariantChoice levelVariant_ = DebugLevelVariantChoice::Default;
};

}  // namespace game
