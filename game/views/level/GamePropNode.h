// GamePropNode: one in-level prop button (template UI_GAME_PROP_NODE). An unlocked button shows
// exactly one of: the free mark (the prop is free this level, or the prop tutorial says so), the
// player's stock, or the buy mark when the stock is empty. Below its unlock level the button shows
// the lock with that level and takes no pointer hits.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class GamePropNode : public UINodeRefs {
public:
    void Init(PropType type, int unlockLevel);
    void Refresh(bool forceLocked);
    // The prop tutorial's override: shown as free whatever the match says.
    void SetFree(bool free);
    bool GetFree() const { return freeOverride_; }
    void SetCountText(int count);
    void RefreshTexts();

    PropType Type() const { return type_; }
    int UnlockLevel() const { return unlockLevel_; }
    bool IsUnlocked() const { return unlocked_; }

    engine::Image* GetPropImg() { return propImg_.Get(GetRoot()); }
    engine::GameObject* GetLockGo() { return lockGo_.Get(GetRoot()); }
    engine::RichText* GetUnlockLvTmpu() { return unlockLvTmpu_.Get(GetRoot()); }
    engine::GameObject* GetPropCountGo() { return propCountGo_.Get(GetRoot()); }
    engine::RichText* GetPropCountTmpu() { return propCountTmpu_.Get(GetRoot()); }
    engine::GameObject* GetFreeGo() { return freeGo_.Get(GetRoot()); }
    engine::RichText* GetFreeTmpu() { return freeTmpu_.Get(GetRoot()); }
    engine::GameObject* GetBuyFlagGo() { return buyFlagGo_.Get(GetRoot()); }
    engine::Image* GetOwnImage() { return ownImage_.Get(); }

    void OnDestroy() override;

private:
    bool freeOverride_ = false;
    int unlockLevel_ = 0;
    bool unlocked_ = false;
    PropType type_ = PropType::None;
    engine::WeakRef<engine::Image> ownImage_;

    UIWidget<engine::Image> propImg_{"prop_pos_rect/prop_img"};
    UIWidget<engine::GameObject> lockGo_{"lock_go"};
    UIWidget<engine::RichText> unlockLvTmpu_{"lock_go/prop_unlock_lv_bg/unlock_lv_tmpu"};
    UIWidget<engine::GameObject> propCountGo_{"prop_count_go"};
    UIWidget<engine::RichText> propCountTmpu_{"prop_count_go/prop_count_tmpu"};
    UIWidget<engine::GameObject> freeGo_{"free_go"};
    UIWidget<engine::RichText> freeTmpu_{"free_go/free_tmpu"};
    UIWidget<engine::GameObject> buyFlagGo_{"buy_flag_go"};
};

}  // namespace game
