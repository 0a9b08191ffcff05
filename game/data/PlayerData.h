// PlayerData: the player's state over the local store. This is its economy: which store key holds
// each item kind, and AddProp, the one way every grant and every spending of items passes, with
// what it reports (the "resource_change" analytics event, the held-count user properties, the
// one-field cloud save of a held count, the spending milestones for attribution and the 7-day
// records). The Infinity kinds are kept in seconds with the lives manager.
//
// The 7-day records are loaded from the store on first use, kept in memory and written through at
// every change. Main thread only.
#pragma once

#include "game/core/PropType.h"
#include "game/data/DailyRecordKind.h"
#include "game/data/PrefKey.h"
#include "game/platform/RewardReason.h"

namespace game {

class PlayerData {
public:
    PlayerData() = delete;

    // The store key of an item kind; None for a kind without one.
    static PrefKey GetPropKey(PropType type);
    // The held count of a counted kind; 0 for a kind without a key. Timed kinds are read with
    // LifeManager::GetInfinityTime.
    static int GetPropCount(PropType type);

    // Adds count (negative to spend). A counted kind fails, changing and reporting nothing, when
    // the result would be below 0 or the kind has no key. Unless silent it reports the change
    // (analytics event, user property, spending milestones, cloud field); unless noEvent it raises
    // OnAddProp with [type, new count]. A timed kind adds seconds without any report or event and
    // counts as applied; InfinityLife also fills lives up to the cap, never taking lives away.
    static bool AddProp(PropType type, int count, RewardReason reason, bool silent = false, bool noEvent = false);
    static bool AddPropConfig(const PropConfig& award, RewardReason reason, bool silent = false, bool noEvent = false);
    // The seconds under a timed key += seconds.
    static void AddTimedSeconds(PrefKey key, int seconds);

    // The reports of a non-silent AddProp.
    static void ReportHeldCount(PropType type, int count);
    static void SaveHeldCount(PropType type, int count);
    static void TrackSpendMilestones(PropType type, int count);

    // Adds amount to the record's element of that day (days counted from the install, from 0),
    // growing the list with zeros; nothing for a negative day.
    static void AddDailyRecord(DailyRecordKind kind, int day, int amount);
    // 0 for a day outside the record.
    static int GetDailyRecord(DailyRecordKind kind, int day);

    // The pre-level booster tiles report their toggles here; nothing is kept.
    static void SetPrePropSelected(PropType type, bool selected);

    // Empties the list of attribution events sent today (the daily reset at local midnight).
    static void ClearAttributionEventsToday();

    // The crown level the level windows showed last; set from CrownLv at each launch.
    static inline int ShownCrownLv = 0;
};

}  // namespace game
