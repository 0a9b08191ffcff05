// DailyRecordKind: the 7-day records of the player data. Each has an int-list store key whose
// element i is the amount of day i after the install (only days 0 to 6 are written).
#pragma once

#include "game/data/PrefKey.h"

namespace game {

enum class DailyRecordKind : int {
    Victory = 0,
    PlayTime = 1,
    UseItem = 2,
    UseCoin = 3,
};

// The record's store key; None for a kind outside the enumeration.
inline PrefKey GetDailyRecordKey(DailyRecordKind kind) {
    switch (kind) {
        case DailyRecordKind::Victory: return PrefKey::D7DailyVictory;
        case DailyRecordKind::PlayTime: return PrefKey::D7DailyPlayTime;
        case DailyRecordKind::UseItem: return PrefKey::D7DailyUseItem;
        case DailyRecordKind::UseCoin: return PrefKey::D7DailyUseCoin;
    }
    return PrefKey::None;
}

}  // namespace game
