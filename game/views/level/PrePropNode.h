// PrePropNode: one pre-level booster tile (template UI_PRE_PROP_NODE) of the level start and fail
// windows and of the booster tutorial. Below its unlock level the tile shows only the lock with
// that level. Unlocked, it shows the booster's icon and one state: the free badge (the tutorial),
// the countdown of a running timed infinite use, the owned count, or the buy mark; a selected
// tile, or one whose infinite use runs, has the selection background. The tile redraws itself at
// most once a second while shown, so a countdown keeps going.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class PrePropNode : public UINodeRefs {
public:
    static constexpr double RefreshInterval = 1.0;

    // Binds the tile's children (root = its own rect) and shows the booster's big icon.
    void Init(PropType type, int unlockLevel);
    void Refresh();
    // Each redraws only when the value changes.
    void SetSelected(bool selected);
    void SetFree(bool free);
    // Selected, or the booster's timed infinite use runs.
    bool IsActive() const;
    // None owned: no longer selected (without a redraw).
    void DropSelectionIfNone();
    void RefreshTexts();
    void RefreshTimeText();

    PropType GetPropType() const { return type_; }
    void SetPropType(PropType type) { type_ = type; }
    int UnlockLevel() const { return unlockLevel_; }
    bool IsSelected() const { return selected_; }
    bool IsFree() const { return free_; }
    bool IsUnlocked() const { return unlocked_; }

    engine::Image* GetPropImg() { return propImg_.Get(GetRoot()); }
    engine::GameObject* GetLockGo() { return lockGo_.Get(GetRoot()); }
    engine::RichText* GetUnlockLevelTmpu() { return unlockLevelTmpu_.Get(GetRoot()); }
    engine::GameObject* GetCountGo() { return countGo_.Get(GetRoot()); }
    engine::RichText* GetCountTmpu() { return countTmpu_.Get(GetRoot()); }
    engine::GameObject* GetTimeGo() { return timeGo_.Get(GetRoot()); }
    engine::RichText* GetTimeTmpu() { return timeTmpu_.Get(GetRoot()); }
    engine::GameObject* GetFreeGo() { return freeGo_.Get(GetRoot()); }
    engine::RichText* GetFreeTmpu() { return freeTmpu_.Get(GetRoot()); }
    engine::GameObject* GetAddGo() { return addGo_.Get(GetRoot()); }
    engine::RichText* GetAddTmpu() { return addTmpu_.Get(GetRoot()); }
    engine::GameObject* GetSelectBgGo() { return selectBgGo_.Get(GetRoot()); }
    engine::GameObject* GetSelectGo() { return selectGo_.Get(GetRoot()); }

    void Update() override;
    void OnDestroy() override;

private:
    PropType type_ = PropType::None;
    int unlockLevel_ = 0;
    bool selected_ = false;
    bool free_ = false;
    bool unlocked_ = false;
    double lastRefresh_ = 0;

    UIWidget<engine::Image> propImg_{"prop_img"};
    UIWidget<engine::GameObject> lockGo_{"lock_go"};
    UIWidget<engine::RichText> unlockLevelTmpu_{"lock_go/unlock_level_tmpu"};
    UIWidget<engine::GameObject> countGo_{"count_go"};
    UIWidget<engine::RichText> countTmpu_{"count_go/count_tmpu"};
    UIWidget<engine::GameObject> timeGo_{"time_go"};
    UIWidget<engine::RichText> timeTmpu_{"time_go/time_tmpu"};
    UIWidget<engine::GameObject> freeGo_{"free_go"};
    UIWidget<engine::RichText> freeTmpu_{"free_go/free_tmpu"};
    UIWidget<engine::GameObject> addGo_{"add_go"};
    UIWidget<engine::RichText> addTmpu_{"add_go/add_tmpu"};
    UIWidget<engine::GameObject> selectBgGo_{"select_bg_go"};
    UIWidget<engine::GameObject> selectGo_{"select_go"};
};

}  // namespace game
