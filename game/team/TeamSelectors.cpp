/*
 * Moves the values of the two team selectors and keeps their labels in step with them. Next and
 * Prev both end in Step, which adds a signed delta, wraps or clamps the result according to the
 * shared loop_ flag, and redraws only when the value changed. Step answers whether the move stayed
 * in range, and the button handlers turn a refused rise of the minimum level into a notice.
 */
#include "game/team/TeamSelectors.h"

#include <algorithm>
#include <string>

#include "game/core/LocalizationMgr.h"
#include "game/core/TextKey.h"
#include "game/data/LocalStore.h"
#include "game/team/TeamNotice.h"

namespace game {

const std::array<const char*, TeamStatusSelector::StatusCount>& TeamStatusSelector::TeamTypes() {
    static const std::array<const char*, StatusCount> types = {TextKey("TeamStatusPublic"), TextKey("TeamStatusPrivate")};
    return types;
}

void TeamStatusSelector::Reset() {
    index_ = 0;
    ShowText();
}

void TeamStatusSelector::SetValue(int value) {
    index_ = value - 1;
    ShowText();
}

void TeamStatusSelector::ShowText() {
    // SetValue(0) leaves index_ at -1, which would become a huge array index after the cast.
    if (index_ < 0 || index_ >= StatusCount) return;
    LocalizationMgr::SetLocalizedText(GetValueTmpu(), TeamTypes()[static_cast<std::size_t>(index_)]);
}

bool TeamStatusSelector::Step(int delta) {
    const int moved = index_ + delta;
    int next = 0;
    bool inRange = true;
    if (loop_) {
        // With two statuses, Next from index 1 gives 2 % 2 = 0, while Prev from index 0 gives -1,
        // which the next line turns into 1.
        const int wrapped = moved % StatusCount;  // keeps the sign of moved
        next = wrapped >= 0 ? wrapped : StatusCount - 1;
    } else {
        next = std::clamp(moved, 0, StatusCount - 1);
        inRange = moved >= 0 && moved <= StatusCount - 1;
    }
    if (next != index_) {
        index_ = next;
        ShowText();
    }
    return inRange;
}

void TeamMinLevelSelector::Reset() {
    value_ = 0;
    ShowText();
}

void TeamMinLevelSelector::SetValue(int value) {
    value_ = value;
    ShowText();
}

void TeamMinLevelSelector::ShowText() {
    if (engine::RichText* label = GetValueTmpu()) label->SetText(std::to_string(value_));
}

void TeamMinLevelSelector::ShowReachMaxNotice() {
    ShowTeamNotice(nullptr, TextKey("TeamMinLevelReachMax"), {std::to_string(GetNextMaxLevel())});
}

// Integer division drops the remainder first: level 130 gives 2 * 50 = 100, and level 49 gives 0.
int TeamMinLevelSelector::GetMaxLevel() { return LocalStore::GetInt(PrefKey::CurLevel) / MoveStep * MoveStep; }

bool TeamMinLevelSelector::Step(int delta) {
    const int cap = GetMaxLevel();
    const int moved = value_ + delta;
    int next = 0;
    bool inRange = true;
    if (loop_) {
        // With a cap of 100, Next from 100 goes to 0 and Prev from 0 goes to 100. inRange stays
        // true here, so a wrapping selector never triggers the reach-max notice.
        next = moved < 0 ? cap : (moved > cap ? 0 : moved);
    } else {
        // std::clamp requires an upper bound no lower than the lower one, hence the floor of 0 on
        // the cap.
        next = std::clamp(moved, 0, std::max(cap, 0));
        inRange = moved >= 0 && moved <= cap;
    }
    if (next != value_) {
        value_ = next;
        ShowText();
    }
    return inRange;
}

void BindTeamSelectorButtons(engine::WeakRef<TeamStatusSelector> status, engine::WeakRef<TeamMinLevelSelector> minLevel,
                             const std::function<void(engine::Button*, std::function<void()>)>& bind) {
    if (TeamStatusSelector* s = status.Get()) {
        // The handler captures the weak reference and not s, since the click may come after the
        // selector is destroyed.
        bind(s->GetPrevButton(), [status] {
            if (TeamStatusSelector* selector = status.Get()) selector->Prev();
        });
        bind(s->GetNextButton(), [status] {
            if (TeamStatusSelector* selector = status.Get()) selector->Next();
        });
    }
    if (TeamMinLevelSelector* s = minLevel.Get()) {
        bind(s->GetPrevButton(), [minLevel] {
            if (TeamMinLevelSelector* selector = minLevel.Get()) selector->Prev();
        });
        bind(s->GetNextButton(), [minLevel] {
            TeamMinLevelSelector* selector = minLevel.Get();
            if (selector && !selector->Next()) TeamMinLevelSelector::ShowReachMaxNotice();
        });
    }
}

}  // namespace game
