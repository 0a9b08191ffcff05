/*
 * Redraws a booster tile from player data and a few flags. Init must run first but does not draw
 * the state, so unlocked_ stays false until the first Refresh. Refresh reads everything anew and
 * switches the child nodes on or off, and the setters and the timed Update all end in it.
 */
#include "game/views/level/PrePropNode.h"

#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/data/LifeManager.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"

namespace game {

namespace {

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void PrePropNode::Init(PropType type, int unlockLevel) {
    InitRoot(engine::RectTransform::Ensure(gameObject()));
    type_ = type;
    unlockLevel_ = unlockLevel;
    if (engine::Image* icon = GetPropImg()) {
        std::string sprite = GameUtil::GetPropSprite(type, true);
        // Without a registered sprite the icon keeps the template's size.
        if (sprite.empty()) return;
        icon->SetSprite(std::move(sprite));
        icon->SetNativeSize();
    }
}

void PrePropNode::Refresh() {
    unlocked_ = LocalStore::GetInt(PrefKey::CurLevel) >= unlockLevel_;
    const int count = PlayerData::GetPropCount(type_);
    const bool infinite = LifeManager::IsInfinityActive(type_);
    // The free flag beats the timer, so the free badge and the countdown never show together.
    const bool timed = infinite && !free_;
    // The count and the buy mark share this condition and split on the number owned: with 3 the
    // count shows, with 0 the buy mark. A selected tile shows neither.
    const bool plain = unlocked_ && !free_ && !infinite && !selected_;
    if (engine::Image* icon = GetPropImg()) Show(icon->gameObject(), unlocked_);
    Show(GetLockGo(), !unlocked_);
    Show(GetTimeGo(), unlocked_ && timed);
    Show(GetFreeGo(), unlocked_ && free_);
    Show(GetCountGo(), plain && count > 0);
    Show(GetAddGo(), plain && count <= 0);
    Show(GetSelectBgGo(), selected_ || timed);
    Show(GetSelectGo(), selected_ && !timed);
    if (engine::RichText* label = GetCountTmpu()) label->SetText(std::to_string(count));
    RefreshTimeText();
}

void PrePropNode::SetSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    Refresh();
}

void PrePropNode::SetFree(bool free) {
    if (free == free_) return;
    free_ = free;
    Refresh();
}

// A running infinite use counts without a tap and even with none owned.
bool PrePropNode::IsActive() const { return selected_ || LifeManager::IsInfinityActive(type_); }

void PrePropNode::DropSelectionIfNone() {
    if (PlayerData::GetPropCount(type_) <= 0) selected_ = false;
}

void PrePropNode::RefreshTexts() {
    LocalizationMgr::SetLocalizedFormat(GetUnlockLevelTmpu(), "PropUnlockLvDesc", false, unlockLevel_);
    LocalizationMgr::SetLocalizedText(GetFreeTmpu(), "GamePropFree");
}

void PrePropNode::RefreshTimeText() { GameUtil::SetCountdownText(GetTimeTmpu(), LifeManager::GetInfinityTime(type_)); }

void PrePropNode::Update() {
    if (!GetRoot()) return;
    const double now = engine::Time::TimeSinceStart();
    // The polling also picks up a count or level changed elsewhere, about a second late at most
    // while frames keep coming. Redraws made through the setters do not restart this interval.
    if (now - lastRefresh_ < RefreshInterval) return;
    lastRefresh_ = now;
    Refresh();
}

void PrePropNode::OnDestroy() {
    ClearWidgets(propImg_, lockGo_, unlockLevelTmpu_, countGo_, countTmpu_, timeGo_, timeTmpu_, freeGo_, freeTmpu_, addGo_,
                 addTmpu_, selectBgGo_, selectGo_);
}

}  // namespace game
