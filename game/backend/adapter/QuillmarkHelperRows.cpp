// QuillmarkHelper: the local player's rows, the orders of rank rows and the filler rows.
#include <algorithm>

#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/GameRandom.h"
#include "game/core/TextCompare.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerNameGenerator.h"

namespace game {

namespace {

using Define = QuillmarkDefine;

// The group categories of the events (event groups of the competitive events).
constexpr int GraduateGroup = 0;
constexpr int CupGroup = 1;
constexpr int SkyRaceGroup = 2;
// The highest category accepted for a local row. The categories between SkyRaceGroup and this one
// are told apart by range: 3 to 5 take the space-mission fields, 6 to 8 the racing fields.
constexpr int LastRacingGroup = 8;

// Dates go into a row as text, and Dt2Str is used for all of them so that the row's date fields
// share one format.
std::string DateText(PrefKey key) { return QuillmarkData::Dt2Str(LocalStore::GetDateTime(key)); }

// Portrait, name and gold portrait: every local row has them.
void FillCommon(QuillmarkData& data) {
    data.PortraitId = LocalStore::GetInt(PrefKey::PortraitId);
    data.Name = LocalStore::GetString(PrefKey::Name);
    data.GoldPortrait = DateText(PrefKey::GoldProtraitPrivilegeEndTime);
}

// Name descending: "Z" before "A".
bool NameAfter(const QuillmarkData& a, const QuillmarkData& b) { return TextCompare::Compare(a.Name, b.Name) > 0; }

}  // namespace

// ---- The local player's rows ----

void QuillmarkHelper::onSetLocalRankData(QuillmarkData* data) {
    if (!data) return;
    FillCommon(*data);
    data->CurLevel = LocalStore::GetInt(PrefKey::CurLevel);
    data->Star = LocalStore::GetInt(PrefKey::TotalStar);
    data->RoundCompCnt = LocalStore::GetInt(PrefKey::RoundCompCnt);
}

void QuillmarkHelper::onSetCycleRankLocalData(QuillmarkData* data) {
    if (data) FillCommon(*data);
}

void QuillmarkHelper::onSetLocalDataOfGroup(int category, QuillmarkData* data) {
    // The range is checked before anything is written, so a category such as -1 or 9 leaves the
    // row untouched. The plain else at the end relies on this check too.
    if (!data || category < GraduateGroup || category > LastRacingGroup) return;
    FillCommon(*data);
    if (category == GraduateGroup) {
        data->RoundCompCnt = LocalStore::GetInt(PrefKey::RoundCompCnt);
    } else if (category == CupGroup) {
        data->CupCnt = LocalStore::GetInt(PrefKey::CupCnt);
    } else if (category == SkyRaceGroup) {
        data->SkyRaceCnt = LocalStore::GetInt(PrefKey::SkyRaceCnt);
        data->SkyRaceTime = DateText(PrefKey::SkyRaceTime);
        // The team comes from the adapter, not from the local store, and this is the one category
        // whose row carries it.
        data->TeamId = TeamId();
        data->TeamName = TeamName();
    } else if (category <= 5) {
        // Reached for 3, 4 and 5, since 0 to 2 were taken above.
        data->SpaceMissionCnt = LocalStore::GetInt(PrefKey::SpaceMissionCnt);
        data->SpaceMissionTime = DateText(PrefKey::SpaceMissionTime);
    } else {
        data->RacingCnt = LocalStore::GetInt(PrefKey::RacingCnt);
        data->RacingTime = DateText(PrefKey::RacingTime);
    }
}

// ---- Orders ----

void QuillmarkHelper::reSortRank(std::vector<Define::RankField>& rows) {
    // RoundCompCnt counts only between equal levels: (level 120, 3), (118, 9), (120, 5) becomes
    // (120, 5), (120, 3), (118, 9). Star plays no part.
    std::sort(rows.begin(), rows.end(), [](const Define::RankField& a, const Define::RankField& b) {
        if (a.Data.CurLevel != b.Data.CurLevel) return a.Data.CurLevel > b.Data.CurLevel;
        return a.Data.RoundCompCnt > b.Data.RoundCompCnt;
    });
}

void QuillmarkHelper::reSortGroup(int category, std::vector<Define::RankField>* rows) {
    if (!rows) return;
    if (category == GraduateGroup) {
        std::sort(rows->begin(), rows->end(), [](const Define::RankField& a, const Define::RankField& b) {
            // The name is compared only on equal counts, so 7 "Ann", 9 "Bob", 7 "Zed" becomes Bob,
            // Zed, Ann.
            if (a.Data.RoundCompCnt != b.Data.RoundCompCnt) return a.Data.RoundCompCnt > b.Data.RoundCompCnt;
            return NameAfter(a.Data, b.Data);
        });
    } else if (category == CupGroup) {
        std::sort(rows->begin(), rows->end(), [](const Define::RankField& a, const Define::RankField& b) {
            if (a.Data.CupCnt != b.Data.CupCnt) return a.Data.CupCnt > b.Data.CupCnt;
            return NameAfter(a.Data, b.Data);
        });
    } else if (category >= SkyRaceGroup && category <= LastRacingGroup) {
        // The events order these rows by their own rules once read.
        std::sort(rows->begin(), rows->end(), [](const Define::RankField& a, const Define::RankField& b) {
            // The digest says nothing about the score. It gives the same rows the same order
            // however they arrived.
            return TextCompare::Compare(a.EncryptUserId, b.EncryptUserId) < 0;
        });
    }
}

void QuillmarkHelper::reSortTeamGroup(std::vector<Define::TeamRankField>& rows) {
    // Ids run upwards while scores run downwards: 50 "b", 70 "c", 50 "a" becomes c, a, b.
    std::sort(rows.begin(), rows.end(), [](const Define::TeamRankField& a, const Define::TeamRankField& b) {
        if (a.Score != b.Score) return a.Score > b.Score;
        return TextCompare::Compare(a.Id, b.Id) < 0;
    });
}

// ---- Filler rows ----

void QuillmarkHelper::onSetFakeData(QuillmarkData* data) {
    if (!data) return;
    data->PortraitId = 0;
    data->Name = PlayerNameGenerator::GenerateName();
    // RoundCompCnt is not filled here, although reSortRank uses it to part equal levels.
    data->CurLevel = GameRandom::Range(1, 20);
    data->Star = GameRandom::Range(1, 20);
}

void QuillmarkHelper::onSetFakeDataOfGroup(int category, QuillmarkData* data) {
    // Narrower than the check for local rows: categories 2 to 8 get no filler values and the row
    // stays as it was passed.
    if (!data || (category != GraduateGroup && category != CupGroup)) return;
    data->PortraitId = 0;
    data->Name = PlayerNameGenerator::GenerateName();
    // The counter drawn is the one reSortGroup orders this category by, so a filler row takes its
    // place among the others by the same rule.
    if (category == CupGroup) data->CupCnt = GameRandom::Range(1, 21);
    else data->RoundCompCnt = GameRandom::Range(1, 21);
}

}  // namespace game
