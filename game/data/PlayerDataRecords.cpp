// PlayerData: feature records.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/core/GameRandom.h"
#include "game/core/GameUtil.h"
#include "game/core/Singleton.h"
#include "game/data/HeadIconPool.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/level/LevelConfigMgr.h"

namespace game {

namespace {

// Pick times go to a file of their own, not under a store key.
constexpr std::string_view PickTimeFile = "pick_time_record.save";
constexpr size_t PickTimesKept = 10;
// Counts strings, not pairs, so it must stay even.
constexpr size_t RankFakeNameLimit = 100;  // 50 pairs of id and name
constexpr size_t FirstAdAmountsKept = 3;
// Includes the player's own entry, which leaves eleven for the others.
constexpr int LavaShowCount = 12;

// StoredList picks its Load and Store by element type. A list of a new type needs an overload of
// both, declared above the template.
void Load(std::vector<int>& list, PrefKey key) { LocalStore::GetIntList(list, key); }
void Load(std::vector<float>& list, PrefKey key) { LocalStore::GetFloatList(list, key); }
void Load(std::vector<std::string>& list, PrefKey key) { LocalStore::GetStringList(list, key); }
void Store(const std::vector<int>& list, PrefKey key) { LocalStore::SetIntList(list, key); }
void Store(const std::vector<float>& list, PrefKey key) { LocalStore::SetFloatList(list, key); }
void Store(const std::vector<std::string>& list, PrefKey key) { LocalStore::SetStringList(list, key); }

// A list kept under one store key: loaded on first use, written back whole by Save.
template <class T>
class StoredList {
public:
    // Remembers the key without reading the store, so building FeatureLists loads nothing.
    explicit StoredList(PrefKey key) : key_(key) {}

    // Hands out the list itself. Changes made through the reference stay in memory until Save.
    std::vector<T>& Items() {
        // The optional tells "not loaded yet" from "loaded and empty", so an empty list is not
        // read again on each call.
        if (!items_) {
            items_.emplace();
            Load(*items_, key_);
        }
        return *items_;
    }
    // Goes through Items, so a Save before any read loads the list first and cannot overwrite the
    // stored one with an empty list.
    void Save() { Store(Items(), key_); }

    bool Contains(const T& value) { return std::find(Items().begin(), Items().end(), value) != Items().end(); }
    // Appends when absent; stores either way.
    void AddUnique(const T& value) {
        if (!Contains(value)) Items().push_back(value);
        Save();
    }

private:
    PrefKey key_;
    std::optional<std::vector<T>> items_;
};

// The loaded records; a singleton so that a test's reset starts from the store again.
struct FeatureLists : Singleton<FeatureLists> {
    StoredList<int> levelGiftClaimed{PrefKey::LevelGiftClaimState};
    StoredList<int> levelGiftPopped{PrefKey::LevelGiftPopRecord};
    // Indexed by stage; each int holds two flags, 1 for the free award and 2 for the other.
    StoredList<int> seasonClaims{PrefKey::SeasonClaimState};
    // Flat groups of year, month, day. The shown and unlocked lists use the same layout.
    StoredList<int> challengeCompleted{PrefKey::ChallengeRecords};
    StoredList<int> challengeShown{PrefKey::ShowChallengeRecords};
    StoredList<int> challengeUnlocked{PrefKey::ChallengeUnlocks};
    // Groups of four: year, month, day and the level id bound to that date.
    StoredList<int> challengeLevels{PrefKey::ChallengeBindingLevel};
    // Groups of three: year, month and an int with one bit per award.
    StoredList<int> challengeAwards{PrefKey::ChallengeAwards};
    StoredList<std::string> winStreakRuns{PrefKey::WinStreakTimeRecord};
    StoredList<int> winStreakClaims{PrefKey::WinStreakClaimRecord};
    StoredList<std::string> cupRaceRuns{PrefKey::CupRaceTimeRecord};
    StoredList<std::string> teamTreasureRuns{PrefKey::TeamTreasureRecord};
    // Indexed by position, with one state value per slot, where a missing slot reads as 0.
    StoredList<int> teamTreasureClaims{PrefKey::TeamTreasureClaimState};
    // Ids and names alternate, the oldest pair first.
    StoredList<std::string> rankFakeNames{PrefKey::RankFakeName};
    StoredList<int> lavaStageMembers{PrefKey::LavaActivityStageMember};
    StoredList<float> videoAdAmounts{PrefKey::VideoAdAmountRecord};
    StoredList<float> interstitialAdAmounts{PrefKey::InterstitialAdAmountRecord};
    StoredList<std::string> attributionOnce{PrefKey::AdjustEventSingle};
    StoredList<std::string> attributionToday{PrefKey::AdjustEventDaily};
    // Kept as JSON, so this and pickTimes have loaders of their own, LavaShow and PickTimes.
    std::optional<std::vector<LavaActivityShowData>> lavaShow;
    std::optional<PickTimeRecordData> pickTimes;
};

FeatureLists& Lists() { return FeatureLists::GetInstance(); }

// The position of the date's (year, month, day) in a list of groups of `width` ints; -1 when absent.
int FindDate(const std::vector<int>& list, size_t width, int year, int month, int day) {
    // Steps a whole group at a time, so a day number is never taken for a year. The bound also
    // skips an incomplete group at the end.
    for (size_t i = 0; i + width <= list.size(); i += width)
        if (list[i] == year && list[i + 1] == month && list[i + 2] == day) return static_cast<int>(i);
    return -1;
}

bool HasDay(StoredList<int>& list, int year, int month, int day) { return FindDate(list.Items(), 3, year, month, day) >= 0; }

// A date is held once however often it is added; the list is written back either way.
void AddDay(StoredList<int>& list, int year, int month, int day) {
    if (!HasDay(list, year, month, day)) list.Items().insert(list.Items().end(), {year, month, day});
    list.Save();
}

// The (year, month, flags) triple of a month; -1 when absent.
int FindMonth(const std::vector<int>& list, int year, int month) {
    // The third int holds flags and takes no part in the match.
    for (size_t i = 0; i + 3 <= list.size(); i += 3)
        if (list[i] == year && list[i + 1] == month) return static_cast<int>(i);
    return -1;
}

// The text itself identifies a run in the stored lists, so another format would no longer match
// the runs already saved.
std::string RunText(int year, int month, int day) { return FormatComposite("{0}-{1}-{2}", year, month, day); }

// A list grows when a slot is first set, so an index past its end means "nothing set yet" and
// reads as 0, as does a negative one.
int GetOrZero(const std::vector<int>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : 0;
}

std::vector<LavaActivityShowData>& LavaShow() {
    FeatureLists& lists = Lists();
    if (lists.lavaShow) return *lists.lavaShow;
    // Created before the text is read, so empty or unreadable text leaves an empty list that
    // counts as loaded, and the parse is not repeated on the next call.
    lists.lavaShow.emplace();
    std::string text = LocalStore::GetString(PrefKey::LavaActivityShowData);
    if (text.empty()) return *lists.lavaShow;
    engine::JsonParseResult parsed = engine::JsonParse(text);
    // Read into a separate object and moved over on success, so a failed read cannot leave half a
    // list behind.
    LavaActivityShowDataList read;
    if (parsed.Ok() && engine::JsonRead(parsed.Value, read)) lists.lavaShow = std::move(read.List);
    else GameLog::LogErrorFormat("Convert lava show data failed, raw json:{0}", text);
    return *lists.lavaShow;
}

// Takes the list through LavaShow, so the stored one is loaded before it is replaced.
void SaveLavaShow() {
    LocalStore::SetString(PrefKey::LavaActivityShowData,
                          engine::JsonDump(engine::JsonWrite(LavaActivityShowDataList{LavaShow()})));
}

// Loads once, like LavaShow, but from the file. The reference stays good while FeatureLists lives,
// so callers may change the records in place.
PickTimeRecordData& PickTimes() {
    FeatureLists& lists = Lists();
    if (lists.pickTimes) return *lists.pickTimes;
    lists.pickTimes.emplace();
    std::string text = LocalStore::ReadFileText(PickTimeFile);
    if (text.empty()) return *lists.pickTimes;
    engine::JsonParseResult parsed = engine::JsonParse(text);
    if (!parsed.Ok()) {
        GameLog::LogErrorFormat("PlayerData: {0} is unreadable, starting with no pick times: {1}", PickTimeFile,
                                parsed.Error);
    } else if (!engine::JsonRead(parsed.Value, *lists.pickTimes)) {
        GameLog::LogErrorFormat("PlayerData: {0} holds no pick-time object, starting with no pick times", PickTimeFile);
    }
    return *lists.pickTimes;
}

// Returns how many amounts were held before this call: 0, 1 and 2 for the first three, then 3 each
// time. A result below 3 thus means the amount was kept; later amounts are dropped.
int AddFirstAdAmount(StoredList<float>& list, float amount) {
    int size = static_cast<int>(list.Items().size());
    if (list.Items().size() >= FirstAdAmountsKept) return size;
    list.Items().push_back(amount);
    list.Save();
    return size;
}

}  // namespace

// ---- Level gifts ----

bool PlayerData::IsLevelGiftClaimed(int level) { return Lists().levelGiftClaimed.Contains(level); }
void PlayerData::SetLevelGiftClaimed(int level) { Lists().levelGiftClaimed.AddUnique(level); }

// True when at least one row's level has been reached and its gift is still unclaimed. Empty rows
// give false.
bool PlayerData::HasClaimableLevelGift(std::span<const LevelGiftData> rows) {
    int current = LocalStore::GetInt(PrefKey::CurLevel);
    return std::any_of(rows.begin(), rows.end(), [&](const LevelGiftData& row) {
        return row.Level <= current && !IsLevelGiftClaimed(row.Level);
    });
}

bool PlayerData::IsLevelGiftPopped(int level) { return Lists().levelGiftPopped.Contains(level); }
void PlayerData::SetLevelGiftPopped(int level) { Lists().levelGiftPopped.AddUnique(level); }

// ---- Season pass ----

bool PlayerData::IsSeasonAwardClaimed(int stage, bool free) {
    // Each award has its own bit, so a stage with both claimed holds 3. A stage beyond the list
    // reads as 0, meaning unclaimed.
    return (GetOrZero(Lists().seasonClaims.Items(), stage) & (free ? 1 : 2)) != 0;
}

void PlayerData::SetSeasonAwardClaimed(int stage, bool free) {
    // The range test comes first, as a negative stage would become a huge index below. An award
    // already claimed returns without another write.
    if (stage < 0 || IsSeasonAwardClaimed(stage, free)) return;
    StoredList<int>& claims = Lists().seasonClaims;
    std::vector<int>& flags = claims.Items();
    // New slots start at 0: setting stage 4 in a list of two grows it to five, with stages 2 and 3
    // unclaimed.
    if (static_cast<int>(flags.size()) <= stage) flags.resize(static_cast<size_t>(stage) + 1, 0);
    // Or-ing keeps the stage's other award: 1 for free becomes 3 once the second is claimed.
    flags[static_cast<size_t>(stage)] |= free ? 1 : 2;
    claims.Save();
}

// Save is needed after the clear, or the old claims would come back at the next load.
void PlayerData::ClearSeasonClaims() {
    Lists().seasonClaims.Items().clear();
    Lists().seasonClaims.Save();
}

// ---- Daily challenge ----

bool PlayerData::IsChallengeCompleted(int year, int month, int day) {
    return HasDay(Lists().challengeCompleted, year, month, day);
}
void PlayerData::SetChallengeCompleted(int year, int month, int day) {
    AddDay(Lists().challengeCompleted, year, month, day);
}
bool PlayerData::IsChallengeShown(int year, int month, int day) { return HasDay(Lists().challengeShown, year, month, day); }

// Replaces the shown days with a copy of the completed ones. A day completed afterwards counts as
// not shown until this runs again.
void PlayerData::MarkChallengesShown() {
    Lists().challengeShown.Items() = Lists().challengeCompleted.Items();
    Lists().challengeShown.Save();
}

bool PlayerData::IsChallengeUnlocked(int year, int month, int day) {
    return HasDay(Lists().challengeUnlocked, year, month, day);
}
void PlayerData::SetChallengeUnlocked(int year, int month, int day) { AddDay(Lists().challengeUnlocked, year, month, day); }

// Binds a level to a date on the first request and returns the same one afterwards. Despite its
// name it can write to the store, and asking for a new date uses up an id.
int PlayerData::GetChallengeLevelId(int year, int month, int day) {
    StoredList<int>& bound = Lists().challengeLevels;
    int at = FindDate(bound.Items(), 4, year, month, day);
    // The id sits after year, month and day, hence the 3. It passes through ToChallengeLevelId
    // here too, just as the counter does below.
    if (at >= 0) return GameUtil::ToChallengeLevelId(bound.Items()[static_cast<size_t>(at) + 3]);

    int id = GameUtil::ToChallengeLevelId(LocalStore::GetInt(PrefKey::ChallengeLevel));
    // When the next level cannot be loaded, the sequence starts over from the base id.
    if (!LevelConfigMgr::LoadLevel(id, 0)) id = GameConst::ChallengeLevelIdBase;
    bound.Items().insert(bound.Items().end(), {year, month, day, id});
    bound.Save();
    // Stores the id for the next new date: if this date got N, the next one asked for starts from
    // N + 1, whatever its place in the calendar.
    LocalStore::SetInt(PrefKey::ChallengeLevel, id + 1);
    return id;
}

bool PlayerData::IsChallengeAwardClaimed(int year, int month, int k) {
    const std::vector<int>& awards = Lists().challengeAwards.Items();
    int at = FindMonth(awards, year, month);
    // The range of k is tested before the shift, because shifting a 32-bit int by a negative
    // amount or by 32 is undefined. Flags of 5 mean that awards 0 and 2 are claimed.
    return at >= 0 && k >= 0 && k < 32 && (awards[static_cast<size_t>(at) + 2] & (1 << k)) != 0;
}

void PlayerData::SetChallengeAwardClaimed(int year, int month, int k) {
    if (k < 0 || k >= 32) return;
    StoredList<int>& list = Lists().challengeAwards;
    std::vector<int>& awards = list.Items();
    int at = FindMonth(awards, year, month);
    // Sets one bit and keeps the rest; k = 2 adds 4. A month with no triple yet gets one holding
    // just this bit.
    if (at >= 0) awards[static_cast<size_t>(at) + 2] |= 1 << k;
    else awards.insert(awards.end(), {year, month, 1 << k});
    list.Save();
}

// ---- Event runs and claims ----

bool PlayerData::HasWinStreakTimeRecord(int year, int month, int day) {
    return Lists().winStreakRuns.Contains(RunText(year, month, day));
}
void PlayerData::AddWinStreakTimeRecord(int year, int month, int day) {
    Lists().winStreakRuns.AddUnique(RunText(year, month, day));
}
bool PlayerData::HasCupRaceTimeRecord(int year, int month, int day) {
    return Lists().cupRaceRuns.Contains(RunText(year, month, day));
}
void PlayerData::AddCupRaceTimeRecord(int year, int month, int day) {
    Lists().cupRaceRuns.AddUnique(RunText(year, month, day));
}
bool PlayerData::HasTeamTreasureRecord(int year, int month, int day) {
    return Lists().teamTreasureRuns.Contains(RunText(year, month, day));
}
void PlayerData::AddTeamTreasureRecord(int year, int month, int day) {
    Lists().teamTreasureRuns.AddUnique(RunText(year, month, day));
}

// Holds the claimed stage numbers themselves, not flags by index as the season claims do.
bool PlayerData::IsWinStreakStageClaimed(int stage) { return Lists().winStreakClaims.Contains(stage); }
void PlayerData::SetWinStreakStageClaimed(int stage) { Lists().winStreakClaims.AddUnique(stage); }
void PlayerData::ClearWinStreakClaims() {
    Lists().winStreakClaims.Items().clear();
    Lists().winStreakClaims.Save();
}

int PlayerData::GetTeamTreasureClaimState(int index) { return GetOrZero(Lists().teamTreasureClaims.Items(), index); }

// Overwrites the slot, so a state can also be lowered. Slots skipped on the way to a new index are
// filled with 0.
void PlayerData::SetTeamTreasureClaimState(int index, int value) {
    if (index < 0) return;
    StoredList<int>& list = Lists().teamTreasureClaims;
    std::vector<int>& states = list.Items();
    if (static_cast<int>(states.size()) <= index) states.resize(static_cast<size_t>(index) + 1, 0);
    states[static_cast<size_t>(index)] = value;
    list.Save();
}

void PlayerData::ClearTeamTreasureClaimState() {
    Lists().teamTreasureClaims.Items().clear();
    Lists().teamTreasureClaims.Save();
}

bool PlayerData::HasClaimedTeamTreasure() {
    // Looks at the first three slots; a value above 0 counts as claimed, and slots never set read
    // as 0.
    for (int index = 0; index < 3; ++index)
        if (GetTeamTreasureClaimState(index) > 0) return true;
    return false;
}

// ---- Rank opponent names ----

std::string PlayerData::GetRankFakeName(std::string_view id) {
    const std::vector<std::string>& pairs = Lists().rankFakeNames.Items();
    // Compares the even positions, which hold ids, so a name equal to the id is not matched. The
    // bound ignores a last id without a name.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
        if (pairs[i] == id) return pairs[i + 1];
    return {};
}

void PlayerData::AddRankFakeName(std::string_view id, std::string_view name) {
    StoredList<std::string>& list = Lists().rankFakeNames;
    // The first name given to an id stays; a later one is ignored.
    if (!GetRankFakeName(id).empty()) return;
    std::vector<std::string>& items = list.Items();
    // A full store gives up its oldest pairs, so the rows in view keep the names they were given.
    while (items.size() + 2 > RankFakeNameLimit) items.erase(items.begin(), items.begin() + std::min<std::size_t>(2, items.size()));
    items.emplace_back(id);
    items.emplace_back(name);
    list.Save();
}

// ---- Lava event ----

const std::vector<LavaActivityShowData>& PlayerData::GetLavaShowList() { return LavaShow(); }

// Makes an entry without adding it to the list. The player's own is marked by -1 in both fields.
LavaActivityShowData PlayerData::CreateLavaShowData(bool isPlayer) {
    if (isPlayer) return {-1, -1};
    int portrait = HeadIconPool::GetRandomHeadIconIndex();
    // The second field is 1 for about one entry in ten.
    return {portrait, GameRandom::Range(0, 100) < 10 ? 1 : 0};
}

void PlayerData::ResetLavaShowData() {
    std::vector<LavaActivityShowData>& list = LavaShow();
    list.clear();
    // The player's entry goes in first, so it starts at index 0.
    list.push_back(CreateLavaShowData(true));
    while (static_cast<int>(list.size()) < LavaShowCount) list.push_back(CreateLavaShowData(false));
    SaveLavaShow();
}

// Tops the list up and never shortens it: 7 entries with count 12 gain 5, while 12 with count 10
// stay as they are and nothing is written.
void PlayerData::FillLavaShowData(int count) {
    std::vector<LavaActivityShowData>& list = LavaShow();
    bool added = false;
    while (static_cast<int>(list.size()) < count) {
        list.push_back(CreateLavaShowData(false));
        added = true;
    }
    if (added) SaveLavaShow();
}

// Points into the live list. Adding or removing entries can make the pointer invalid, so fetch it
// again after such a change.
const LavaActivityShowData* PlayerData::GetLavaShowData(int index) {
    const std::vector<LavaActivityShowData>& list = LavaShow();
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

void PlayerData::RemoveLavaShowData(const LavaActivityShowData* entry) {
    if (!entry) return;
    std::vector<LavaActivityShowData>& list = LavaShow();
    for (size_t i = list.size(); i-- > 0;) {
        // Compares addresses, since two entries may hold equal values. The pointer must therefore
        // come from this list; one to a copy removes nothing.
        if (&list[i] != entry) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        SaveLavaShow();
        // After the erase the entry's address belongs to the next element or to none, so the
        // search must not go on.
        return;
    }
}

// Gives callers the list to edit in place; their changes reach the store through
// SaveLavaStageMembers.
std::vector<int>& PlayerData::GetLavaStageMembers() { return Lists().lavaStageMembers.Items(); }
int PlayerData::GetLavaStageMember(int index) { return GetOrZero(GetLavaStageMembers(), index); }
void PlayerData::SaveLavaStageMembers() { Lists().lavaStageMembers.Save(); }

// ---- Pick times ----

PickTimeRecord& PlayerData::GetPickTimeRecord(int category) {
    std::vector<PickTimeRecord>& records = PickTimes().Records;
    for (PickTimeRecord& record : records)
        if (record.Category == category) return record;
    records.push_back(PickTimeRecord{category, {}});
    return records.back();
}

void PlayerData::AddPickTime(int category, float seconds) {
    // Written as a negated test so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) return;
    std::vector<float>& values = GetPickTimeRecord(category).Records;
    values.push_back(seconds);
    // Keeps the newest ten: the eleventh value pushes out the first.
    if (values.size() > PickTimesKept)
        values.erase(values.begin(), values.end() - static_cast<std::ptrdiff_t>(PickTimesKept));
    // A failed write keeps the file of the last success; the record in memory goes on and the
    // next pick writes it again.
    if (!LocalStore::WriteFileText(PickTimeFile, engine::JsonDump(engine::JsonWrite(PickTimes()))))
        GameLog::LogWarning("PlayerData.AddPickTime: the pick times were not saved this time");
}

// Averages at most the last ten times once AddPickTime has trimmed the record.
float PlayerData::GetAveragePickTime(int category) { return GameUtil::Average(GetPickTimeRecord(category).Records); }

// ---- Ad revenues and attribution events ----

int PlayerData::AddVideoAdAmount(float amount) { return AddFirstAdAmount(Lists().videoAdAmounts, amount); }
int PlayerData::AddInterstitialAdAmount(float amount) { return AddFirstAdAmount(Lists().interstitialAdAmounts, amount); }

bool PlayerData::HasAttributionEventOnce(std::string_view key) {
    return Lists().attributionOnce.Contains(std::string(key));
}
void PlayerData::AddAttributionEventOnce(std::string_view key) { Lists().attributionOnce.AddUnique(std::string(key)); }
bool PlayerData::HasAttributionEventToday(std::string_view key) {
    return Lists().attributionToday.Contains(std::string(key));
}
void PlayerData::AddAttributionEventToday(std::string_view key) { Lists().attributionToday.AddUnique(std::string(key)); }

// The keys carry no date, so today's list lasts across restarts until this is called; the caller
// decides when a new day begins.
void PlayerData::ClearAttributionEventsToday() {
    Lists().attributionToday.Items().clear();
    Lists().attributionToday.Save();
}

}  // namespace game
