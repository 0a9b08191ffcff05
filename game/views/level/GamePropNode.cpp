/*
 * Works out a prop button's look from the saved level, the player's stock and the match's free
 * props. Init fixes the type and unlock level but leaves the marks alone, so Refresh has to follow
 * it, and again whenever one of those sources changes. Localized texts are set separately by
 * RefreshTexts.
 */
#include "game/views/level/GamePropNode.h"

#include <string>

#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/match/MatchMgr.h"

namespace game {

namespace {

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void GamePropNode::Init(PropType type, int unlockLevel) {
    InitRoot(engine::RectTransform::Ensure(gameObject()));
    ownImage_ = gameObject()->GetOrAddComponent<engine::Image>();
    type_ = type;
    unlockLevel_ = unlockLevel;
    if (engine::Image* icon = GetPropImg()) icon->SetSprite(GameUtil::GetPropSprite(type, false));
}

void GamePropNode::Refresh(bool forceLocked) {
    // The unlock level itself counts as unlocked: with unlockLevel_ 5, level 5 opens the button
    // and level 4 doesn't.
    unlocked_ = !forceLocked && LocalStore::GetInt(PrefKey::CurLevel) >= unlockLevel_;
    const bool free = MatchMgr::GetInstance().IsPropFree(type_) || freeOverride_;
    Show(GetFreeGo(), free);
    // A locked button stops receiving pointer hits through its own image.
    if (engine::Image* own = ownImage_.Get()) own->SetRaycastTarget(unlocked_);
    if (engine::Image* icon = GetPropImg()) Show(icon->gameObject(), unlocked_);
    Show(GetLockGo(), !unlocked_);
    const int count = PlayerData::GetPropCount(type_);
    SetCountText(count);
    // Free hides both stock and buy mark; otherwise a count of 3 shows the stock and 0 the buy
    // mark.
    Show(GetPropCountGo(), unlocked_ && !free && count > 0);
    Show(GetBuyFlagGo(), unlocked_ && !free && count <= 0);
}

void GamePropNode::SetFree(bool free) {
    if (free == freeOverride_) return;
    freeOverride_ = free;
    // Passes false, so an earlier forced lock ends here if the level is high enough.
    Refresh(false);
}

void GamePropNode::SetCountText(int count) {
    if (engine::RichText* label = GetPropCountTmpu()) label->SetText(std::to_string(count));
}

void GamePropNode::RefreshTexts() {
    LocalizationMgr::SetText(GetUnlockLvTmpu(), LocalizationMgr::FormatText("PropUnlockLvDesc", unlockLevel_), false, true);
    LocalizationMgr::SetText(GetFreeTmpu(), LocalizationMgr::GetText("GamePropFree"), false, true);
}

void GamePropNode::OnDestroy() {
    ownImage_.Reset();
    ClearWidgets(propImg_, lockGo_, unlockLvTmpu_, propCountGo_, propCountTmpu_, freeGo_, freeTmpu_, buyFlagGo_);
}

}  // namespace game
