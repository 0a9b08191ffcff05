/*
 * Turns typed reads and writes by key name into calls on one preferences store, and decides when
 * the changes go to disk. A single process-wide StoreState holds the store, the folders and the
 * save flags, and Init must fill it before a write counts. Setters hand the store's answer to
 * NoteChange, which may raise writeRequested; Save then writes through SaveNow or, while batching,
 * leaves the request standing. Dates and lists are encoded as text on top of the string calls.
 * OnLaunch uses the same accessors and depends on its order: the previous run's values are
 * reported before they are overwritten.
 */
#include "game/data/LocalStore.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefsStore.h"
#include "game/core/CorePrefs.h"
#include "game/core/GameLog.h"
#include "game/core/GameRandom.h"
#include "game/core/GameUtil.h"
#include "game/data/DayRules.h"
#include "game/data/DevSwitches.h"
#include "game/data/HeadIconPool.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerNameGenerator.h"
#include "game/services/SDKInterface.h"

namespace game {

namespace {

struct StoreState {
    std::unique_ptr<engine::PrefsStore> store;
    std::unique_ptr<engine::DataFolder> folder;
    std::filesystem::path saveFolder;
    // Accepted file names and their full paths. The transparent comparator lets find take a
    // string_view without building a string first.
    std::map<std::string, std::string, std::less<>> pathMemo;
    bool warnedClosed = false;
    // Number of SaveBatch objects alive. Init and Close leave it and frameBatching alone, so a
    // batch that spans a reopening still counts back to 0.
    int batchDepth = 0;
    bool frameBatching = false;
    // A change or a save the end of the frame (or of the batch) must write.
    bool writeRequested = false;
};

// Built at the first call, so code that runs during static initialisation can use it too.
StoreState& State() {
    static StoreState state;
    return state;
}

// Writes without an open store are dropped; the first one is logged so the missing Init shows.
engine::PrefsStore* Writable(std::string_view key) {
    // Returns null without a store, so callers must test the result. The warning flag is reset
    // only by Init, which allows one line per opening however many writes are dropped.
    StoreState& s = State();
    if (!s.store && !s.warnedClosed) {
        s.warnedClosed = true;
        GameLog::LogWarningFormat("LocalStore: write of {0} before Init is dropped", std::string(key));
    }
    return s.store.get();
}

// Every second or so they change, so they do not cost a write each; any other change written
// takes them along.
constexpr PrefKey PeriodicKeys[] = {
    PrefKey::GameTime,         PrefKey::GameTimeDaily,    PrefKey::GameTimeLogin,    PrefKey::LifeRecoverTime,
    PrefKey::LifeMgrLastUpdate, PrefKey::InfinityLife,    PrefKey::InfinityPreProp1, PrefKey::InfinityPreProp2,
    PrefKey::InfinityProp1,    PrefKey::InfinityProp2,    PrefKey::InfinityProp3,    PrefKey::InfinityProp4,
};

// A set that left the value as it was requests no write, and neither does a periodic key. Such a
// change still counts as unsaved in the store, so the next save for another reason writes it.
void NoteChange(bool changed, std::string_view key) {
    if (changed && !LocalStore::IsPeriodic(key)) State().writeRequested = true;
}

// std::from_chars accepts no leading blanks, and ParseNumber rejects trailing ones. Trimming lets
// a list joined with ", " read back when split at the comma: "1, 2" gives "1" and " 2", hence 1
// and 2.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

template <class T>
T ParseNumber(std::string_view text) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number in range. For an int, "12a", "1.5", the empty text and an
    // overflowing value all give 0, never a partial result such as 12.
    if (ec != std::errc() || end != text.data() + text.size()) return T{};
    return value;
}

// Independent of the locale. For a float, std::to_chars writes the shortest text that parses back
// to the same value.
template <class T>
std::string NumberText(T value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The parts are views into the given text, which must outlive them. Empty parts are kept, so
// "1,,3" gives three parts and "1," gives two, but the empty text gives none. An empty separator
// yields the whole text as one part, which also keeps the loop from standing still.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    if (text.empty()) return parts;
    size_t start = 0;
    while (true) {
        size_t at = separator.empty() ? std::string_view::npos : text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

template <class T>
void GetNumberList(std::vector<T>& list, PrefKey key, char separator) {
    list.clear();
    // Kept in a named variable because the parts from Split point into it.
    std::string text = LocalStore::GetString(key);
    for (std::string_view part : Split(text, std::string_view(&separator, 1))) list.push_back(ParseNumber<T>(part));
}

template <class T>
void SetNumberList(const std::vector<T>& list, PrefKey key, std::string_view separator) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += separator;
        text += NumberText(list[i]);
    }
    // An empty list is stored as the empty text, which Split turns back into no elements. The key
    // still exists afterwards, so HasKey is true.
    LocalStore::SetString(key, text);
}

// The escaped form of a text list: a JSON array of texts.
bool ParseTextArray(std::string_view text, std::vector<std::string>& out) {
    // Spares the JSON parser for ordinary joined lists, which rarely begin with a bracket.
    if (text.empty() || text.front() != '[') return false;
    engine::JsonParseResult parsed = engine::JsonParse(text);
    if (!parsed.Ok() || !parsed.Value.is_array()) return false;
    // Collected aside so that a failure halfway leaves the caller's list untouched. In
    // GetStringList, "[1,2]" fails at its first element, a number, and is then split plainly into
    // "[1" and "2]".
    std::vector<std::string> values;
    for (const engine::Json& element : parsed.Value) {
        if (!element.is_string()) return false;
        values.push_back(element.get<std::string>());
    }
    out = std::move(values);
    return true;
}

// The callback captures the parameters by reference and moves from them, so it depends on SetTa
// running it once, before returning.
void SetUserProperty(std::string name, engine::Value value) {
    SDKInterface::GetInstance().SetTa(
        [&](TaProperties& properties) { properties.emplace_back(std::move(name), std::move(value)); });
}

}  // namespace

void LocalStore::Init(const engine::DataFolder& folder) {
    StoreState& s = State();
    // Closed explicitly because the assignment below constructs the new store before it destroys
    // the old one; two open stores could otherwise meet on the same folder.
    if (s.store) s.store->Close();
    s.store = std::make_unique<engine::PrefsStore>(folder);
    // Earlier requests belonged to the store just closed. The first-run writes further down may
    // raise the flag again.
    s.writeRequested = false;
    // An own copy, so the pointer Folder() gives out does not depend on the caller's object.
    s.folder = std::make_unique<engine::DataFolder>(folder.Root());
    s.pathMemo.clear();
    s.warnedClosed = false;

    // Until the first launch has ended, the texts follow the device language.
    if (!HasKey(PrefKey::HasInit)) SetInt(PrefKey::CurrentLanguage, static_cast<int>(GameUtil::GetSystemLanguageId()));
    if (!HasKey(PrefKey::SystemMemory)) SetInt(PrefKey::SystemMemory, SDKInterface::GetInstance().GetDeviceMemory());
    // Only a developer build obeys the debug panel's stored switch; the log stays as it was otherwise.
    if (DevSwitches::EnableLog()) GameLog::SetEnabled(true);
    // Only the path is set here; GetSaveFilePath creates the folder when a file is first asked
    // for.
    s.saveFolder = folder.Root() / "save";
    // The core services (sound, texts) read their stored switches through this reader.
    CorePrefs::SetReader([](std::string_view key) {
        // Only these three keys get through. A core service that reads another switch gets 0 until
        // its key is added to this list.
        for (PrefKey k : {PrefKey::MuteMusic, PrefKey::MuteSound, PrefKey::CurrentLanguage})
            if (EnumName(k) == key) return GetInt(k);
        return 0;
    });
}

// Clearing saveFolder turns the file area off as well: GetSaveFilePath then gives an empty path,
// so file writes return false and file reads find nothing until the next Init.
void LocalStore::Close() {
    StoreState& s = State();
    if (s.store) s.store->Close();
    s.store.reset();
    s.writeRequested = false;
    s.folder.reset();
    s.saveFolder.clear();
    s.pathMemo.clear();
}

bool LocalStore::IsOpen() { return State().store != nullptr; }

engine::PrefsRecovery LocalStore::Recovery() {
    const auto& store = State().store;
    return store ? store->Recovery() : engine::PrefsRecovery::None;
}

int LocalStore::GetInt(PrefKey key) { return GetIntByName(EnumName(key)); }

void LocalStore::SetInt(PrefKey key, int value) { SetIntByName(EnumName(key), value); }

int LocalStore::GetIntByName(std::string_view key) {
    const auto& store = State().store;
    return store ? store->GetInt(key, 0) : 0;
}

void LocalStore::SetIntByName(std::string_view key, int value) {
    if (auto* store = Writable(key)) NoteChange(store->SetInt(key, value), key);
}

// Any stored number other than 0 reads as true, not just 1.
bool LocalStore::GetBool(PrefKey key) { return GetInt(key) != 0; }

void LocalStore::SetBool(PrefKey key, bool value) { SetInt(key, value ? 1 : 0); }

float LocalStore::GetFloat(PrefKey key) {
    const auto& store = State().store;
    return store ? store->GetFloat(EnumName(key), 0.0f) : 0.0f;
}

void LocalStore::SetFloat(PrefKey key, float value) {
    if (auto* store = Writable(EnumName(key))) NoteChange(store->SetFloat(EnumName(key), value), EnumName(key));
}

std::string LocalStore::GetString(PrefKey key) { return GetStringByName(EnumName(key)); }

void LocalStore::SetString(PrefKey key, std::string_view value) { SetStringByName(EnumName(key), value); }

std::string LocalStore::GetStringByName(std::string_view key) {
    const auto& store = State().store;
    return store ? store->GetString(key, "") : std::string();
}

void LocalStore::SetStringByName(std::string_view key, std::string_view value) {
    if (auto* store = Writable(key)) NoteChange(store->SetString(key, value), key);
}

std::string LocalStore::GetRawString(std::string_view name) {
    const auto& store = State().store;
    return store ? store->GetString(name, "") : std::string();
}

// Goes to the store directly rather than through Writable, so a write while closed is dropped
// without a log line and does not use up the one warning.
void LocalStore::SetRawString(std::string_view name, std::string_view value) {
    if (auto& store = State().store) NoteChange(store->SetString(name, value), name);
}

void LocalStore::DeleteRawKey(std::string_view name) {
    if (auto& store = State().store) NoteChange(store->DeleteKey(name), name);
}

std::optional<std::string> LocalStore::ValueText(std::string_view name) {
    const auto& store = State().store;
    return store ? store->ValueText(name) : std::nullopt;
}

// The pointer is good only until the next Init or Close, both of which destroy the object behind
// it.
const engine::DataFolder* LocalStore::Folder() { return State().folder.get(); }

engine::DateTime LocalStore::GetDateTime(PrefKey key) {
    int64_t ticks = ParseNumber<int64_t>(GetString(key));
    // The ticks come from text, so they are checked before a DateTime is built: a negative or too
    // large count is treated like a missing date.
    if (ticks < 0 || ticks > engine::DateTime::MaxTicks) ticks = 0;
    return engine::DateTime(ticks);
}

// Stored as text because the tick count is 64 bits wide, more than the int of SetInt holds.
void LocalStore::SetDateTime(PrefKey key, engine::DateTime value) { SetString(key, NumberText(value.Ticks())); }

// Tells a missing value from a stored 0 or empty text, which the getters cannot. It is false while
// the store is closed, so OnLaunch would then take any launch for the first.
bool LocalStore::HasKey(PrefKey key) {
    const auto& store = State().store;
    return store && store->HasKey(EnumName(key));
}

void LocalStore::DeleteKey(PrefKey key) {
    if (auto* store = Writable(EnumName(key))) NoteChange(store->DeleteKey(EnumName(key)), EnumName(key));
}

void LocalStore::GetIntList(std::vector<int>& list, PrefKey key, char separator) {
    GetNumberList(list, key, separator);
}

void LocalStore::GetLongList(std::vector<int64_t>& list, PrefKey key, char separator) {
    GetNumberList(list, key, separator);
}

void LocalStore::GetFloatList(std::vector<float>& list, PrefKey key, char separator) {
    GetNumberList(list, key, separator);
}

// The JSON form is tried first, since splitting it would cut it apart at its commas. Plain
// elements are not trimmed, unlike numbers: "a, b" gives "a" and " b".
void LocalStore::GetStringList(std::vector<std::string>& list, PrefKey key, char separator) {
    list.clear();
    std::string text = GetString(key);
    if (ParseTextArray(text, list)) return;
    for (std::string_view part : Split(text, std::string_view(&separator, 1))) list.emplace_back(part);
}

void LocalStore::SetIntList(const std::vector<int>& list, PrefKey key, std::string_view separator) {
    SetNumberList(list, key, separator);
}

void LocalStore::SetLongList(const std::vector<int64_t>& list, PrefKey key, std::string_view separator) {
    SetNumberList(list, key, separator);
}

void LocalStore::SetFloatList(const std::vector<float>& list, PrefKey key, std::string_view separator) {
    SetNumberList(list, key, separator);
}

void LocalStore::SetStringList(const std::vector<std::string>& list, PrefKey key, std::string_view separator) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += separator;
        text += list[i];
    }
    // The plain form is kept whenever it reads back as written, so lists without the separator in
    // an element are stored exactly as before.
    std::vector<std::string> readBack;
    // A plain text that happens to parse as an array of texts would be read as one. A list with
    // the single element "[]" joins to "[]", which would come back as an empty list, so it needs
    // the JSON form.
    bool plain = !ParseTextArray(text, readBack);
    if (plain) {
        std::vector<std::string_view> parts = Split(text, separator);
        // The count catches most cases: "a,b" and "c" join to "a,b,c", three parts for two
        // elements; one empty element joins to the empty text, no parts for one. The comparison
        // catches the rest: with the separator "::", "a:" and "b" split back as "a" and ":b".
        plain = parts.size() == list.size() && std::equal(parts.begin(), parts.end(), list.begin());
    }
    if (plain) {
        SetString(key, text);
        return;
    }
    engine::Json array = engine::Json::array();
    for (const std::string& element : list) array.push_back(element);
    SetString(key, engine::JsonDump(array));
}

void LocalStore::Save() {
    StoreState& s = State();
    // Either kind of batching turns the save into a request; the end of the batch or of the frame
    // picks it up.
    if (s.batchDepth > 0 || s.frameBatching) {
        s.writeRequested = true;
        return;
    }
    SaveNow();
}

// Ignores both kinds of batching, so a call inside an open SaveBatch writes what has been changed
// so far and splits its transaction. The HasUnsaved test avoids a write with nothing in it.
void LocalStore::SaveNow() {
    StoreState& s = State();
    s.writeRequested = false;
    if (s.store && s.store->HasUnsaved()) s.store->Save();
}

bool LocalStore::WriteRequested() { return State().writeRequested; }

// Takes a name rather than a PrefKey because NoteChange also passes raw and by-name keys.
bool LocalStore::IsPeriodic(std::string_view name) {
    for (PrefKey k : PeriodicKeys)
        if (EnumName(k) == name) return true;
    return false;
}

bool LocalStore::HasUnsaved() {
    const auto& store = State().store;
    return store && store->HasUnsaved();
}

LocalStore::SaveBatch::SaveBatch() { ++State().batchDepth; }

LocalStore::SaveBatch::~SaveBatch() {
    StoreState& s = State();
    // An inner batch going from 2 to 1 does nothing; only the step to 0 saves. It calls Save, not
    // SaveNow, so under frame batching the end of a batch is itself just a request.
    if (--s.batchDepth == 0) Save();
}

void LocalStore::SetFrameBatching(bool on) {
    StoreState& s = State();
    s.frameBatching = on;
    // Without the frame loop's writer a pending request would have nobody to carry it out. If a
    // batch is open, its end does so, now as an immediate write.
    if (!on && s.writeRequested && s.batchDepth == 0) SaveNow();
}

// Writes through the store directly, past any batching, so the deletion is saved before the
// folders go. The store stays open, and with HasInit gone the next OnLaunch sets the first-run
// values again.
void LocalStore::ClearAll() {
    StoreState& s = State();
    if (s.store) {
        s.store->DeleteAll();
        s.store->Save();
    }
    if (s.folder) {
        s.folder->RemoveFolder("QuillmarkCache");
        s.folder->RemoveFolder("save");
    }
}

std::string LocalStore::GetSaveFilePath(std::string_view name) {
    StoreState& s = State();
    if (s.saveFolder.empty()) return {};
    std::error_code error;
    // Checked on every call, before the memo, because ClearAll removes the folder while the
    // remembered paths stay. The error_code overloads report a failure instead of throwing.
    if (!std::filesystem::is_directory(s.saveFolder, error)) {
        std::filesystem::create_directories(s.saveFolder, error);
        if (error || !std::filesystem::is_directory(s.saveFolder, error)) return {};
    }
    auto found = s.pathMemo.find(name);
    if (found != s.pathMemo.end()) return found->second;
    // A name from a record or a caller must not reach outside the save folder.
    std::optional<std::filesystem::path> inside = engine::DataFolder(s.saveFolder).SafeJoin(name);
    if (!inside) {
        engine::Log::Error("LocalStore: the file name '" + std::string(name) + "' leaves the save folder; refused");
        return {};
    }
    std::string path = inside->string();
    // Only accepted names are remembered; a refused one is checked and logged again each time.
    s.pathMemo.emplace(std::string(name), path);
    return path;
}

bool LocalStore::WriteFileBytes(std::string_view name, std::string_view bytes) {
    std::string path = GetSaveFilePath(name);
    return !path.empty() && GameUtil::WriteFile(path, bytes);
}

bool LocalStore::WriteFileText(std::string_view name, std::string_view text) { return WriteFileBytes(name, text); }

std::optional<std::string> LocalStore::ReadFileBytes(std::string_view name) {
    std::string path = GetSaveFilePath(name);
    if (path.empty()) return std::nullopt;
    std::error_code error;
    // Rules out a folder of that name, which some platforms let a stream open.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// An empty file and a missing one look the same here; use ReadFileBytes to tell them apart.
std::string LocalStore::ReadFileText(std::string_view name) { return ReadFileBytes(name).value_or(std::string()); }

// Needs an open store, and does not call Save itself: its changes raise the write request and wait
// for the next save. The single reading of the local time serves every local date and interval
// below, so they agree with one another.
void LocalStore::OnLaunch() {
    SDKInterface& sdk = SDKInterface::GetInstance();
    engine::DateTime now = engine::DateTime::Now();

    if (!HasKey(PrefKey::HasInit)) {
        SetDateTime(PrefKey::AppInstallTime, now);
        SetInt(PrefKey::CurLevel, 1);
        SetUserProperty("current_level", 1);
        SetInt(PrefKey::Coin, 1000);
        SetInt(PrefKey::BuildTicket, 1);
        SetInt(PrefKey::Life, GameUtil::GetMaxLives());
        for (PrefKey prop : {PrefKey::Prop1, PrefKey::Prop2, PrefKey::Prop3, PrefKey::Prop4}) SetInt(prop, 3);
        SetInt(PrefKey::PreProp1, 3);
        SetInt(PrefKey::PreProp2, 3);
        // Reads the amounts back from the store, so the report follows the defaults set above
        // without repeating them.
        sdk.SetTa([](TaProperties& p) {
            p.emplace_back("current_gold", GetInt(PrefKey::Coin));
            p.emplace_back("game_prop1", GetInt(PrefKey::Prop1));
            p.emplace_back("game_prop2", GetInt(PrefKey::Prop2));
            p.emplace_back("game_prop3", GetInt(PrefKey::Prop3));
            p.emplace_back("game_prop4", GetInt(PrefKey::Prop4));
            p.emplace_back("front_prop1", GetInt(PrefKey::PreProp1));
            p.emplace_back("front_prop2", GetInt(PrefKey::PreProp2));
        });
        sdk.SetTAOnce([&](TaProperties& p) {
            p.emplace_back("first_login_time", now.ToUnixSeconds());
            p.emplace_back("u_device_model", sdk.GetDeviceInfo());
        });
        SetUserProperty("language", EnumName(static_cast<LanguageId>(GetInt(PrefKey::CurrentLanguage))));
        // Stored explicitly because a missing key would read as 0.
        SetInt(PrefKey::RoundCompCnt, -1);
        // From now on this block is skipped, and Init keeps the stored language instead of
        // following the device.
        SetInt(PrefKey::HasInit, 1);
    }

    // Has its own flag rather than sitting in the first-run block, so a store that already has
    // HasInit still reports the value once. Init has stored SystemMemory by now.
    if (!GetBool(PrefKey::SystemMemoryUpload)) {
        SetUserProperty("memory", GetInt(PrefKey::SystemMemory));
        SetBool(PrefKey::SystemMemoryUpload, true);
    }
    if (!HasKey(PrefKey::Name)) {
        SetString(PrefKey::Name, PlayerNameGenerator::GenerateName());
        SetUserProperty("user_name", GetString(PrefKey::Name));
    }
    int versionCode = sdk.GetAppVersionCode();
    // A missing code reads as 0, so a first launch with a positive code passes too. With 12
    // stored, version 15 resets the two counters and stores 15; an equal or lower version changes
    // nothing.
    if (GetInt(PrefKey::CurVersionCode) < versionCode) {
        SetInt(PrefKey::GraduateActivityCycle, 0);
        SetInt(PrefKey::CurVersionCode, versionCode);
        SetInt(PrefKey::UpdateShowTimes, 0);
    }
    // Testing the stored switch as well means the property is sent only when the setting really
    // changes, not at each launch.
    if (!sdk.HasVibration() && GetInt(PrefKey::DisableShake) == 0) {
        SetInt(PrefKey::DisableShake, 1);
        SetUserProperty("is_shake", false);
    }
    // Asks for the key, because a read of 0 could also be a stored index 0.
    if (!HasKey(PrefKey::PortraitId)) SetInt(PrefKey::PortraitId, HeadIconPool::GetRandomHeadIconIndex());
    int level = GetInt(PrefKey::CurLevel);
    // Fills in a star total that lags behind the level. At level 20 with 5 stars, a factor of 2.0
    // gives 40. As the factor is at least about 1.8, the result is not below the level, even at
    // level 1, so the total is not drawn again until the level overtakes it.
    if (GetInt(PrefKey::TotalStar) < level)
        SetInt(PrefKey::TotalStar, static_cast<int>(std::floor(GameRandom::Range(1.8f, 2.3f) * level)));
    PlayerData::ShownCrownLv = GetInt(PrefKey::CrownLv);
    SetUserProperty("last_login_time", now.ToUnixSeconds());

    // Raised before the reports, so play_count and the launch event include this launch.
    SetInt(PrefKey::OpenTimes, GetInt(PrefKey::OpenTimes) + 1);
    SetUserProperty("play_count", GetInt(PrefKey::OpenTimes));
    sdk.ReportDayPlayCount();
    sdk.ReportDayPlayTime();
    sdk.ReportDayPayCount();
    sdk.ReportDayPayAmount();
    sdk.ReportDayInterstitialCount();
    sdk.ReportDayInterstitialAmount();
    sdk.ReportDayVideoCount();
    sdk.ReportDayVideoAmount();
    sdk.ReportDayAllAdAmount();

    // Compares calendar days, not hours: from 23:50 to 00:10 counts a new day. A missing LoginTime
    // reads as ticks 0, so the first launch makes it 1; a clock set back adds nothing.
    if (now.Date() > GetDateTime(PrefKey::LoginTime).Date()) SetInt(PrefKey::ActiveDays, GetInt(PrefKey::ActiveDays) + 1);
    // On the first launch AppInstallTime was set to now above, which gives 0 hours rather than the
    // span since ticks 0.
    engine::DateTime previous = GetDateTime(HasKey(PrefKey::LoginTime) ? PrefKey::LoginTime : PrefKey::AppInstallTime);
    // Rounded down, so 1 hour 50 minutes gives 1. A clock set back by half an hour gives -1.
    HoursSinceLastLaunch = static_cast<float>(std::floor((now - previous).TotalHours()));
    LastSessionPlayMinutes = std::floor(GetFloat(PrefKey::GameTimeLogin) / 60.0f);

    // Must come before the resets below: the event's last_ fields read the counters and flags that
    // the previous run left.
    TrackLaunch(true);

    // Without a stored payment the date would read as ticks 0 and give a huge distance, so nothing
    // is sent.
    if (HasKey(PrefKey::PayTime))
        SetUserProperty("dist_last_pay_time",
                        static_cast<int>(std::floor((now - GetDateTime(PrefKey::PayTime)).TotalHours())));
    SetUserProperty("dist_last_play_time", HoursSinceLastLaunch);

    SetInt(PrefKey::EnterLevelCountLogin, 0);
    SetInt(PrefKey::WinCountLogin, 0);
    SetInt(PrefKey::FailCountLogin, 0);
    SetBool(PrefKey::IsPlayingVideo, false);
    SetBool(PrefKey::IsPlayingInterstitial, false);
    SetInt(PrefKey::PlayVideoCountLogin, 0);
    SetInt(PrefKey::PlayInterstitialCountLogin, 0);
    // Replaced only now, because ActiveDays and the hours above needed the previous login.
    SetDateTime(PrefKey::LoginTime, now);

    // Gives a running season without an end its end time, computed from UTC unlike the local dates
    // above. Once the key exists, later launches keep it.
    if (GetInt(PrefKey::SeasonState) == 1 && !HasKey(PrefKey::SeasonEndTime))
        SetDateTime(PrefKey::SeasonEndTime, DayRules::SeasonEndTime(engine::DateTime::UtcNow()));
}

// On a hot start the counters are those since OnLaunch reset them, while the hours and minutes
// fields still hold what OnLaunch worked out for the cold start.
void LocalStore::TrackLaunch(bool cold) {
    SDKInterface::GetInstance().TrackTA("launch_custom", [cold](TaProperties& p) {
        p.emplace_back("level_id", GetInt(PrefKey::CurLevel));
        p.emplace_back("activity_day", GetInt(PrefKey::ActiveDays));
        p.emplace_back("playgame_count", GetInt(PrefKey::OpenTimes));
        p.emplace_back("distance_last_launch", HoursSinceLastLaunch);
        p.emplace_back("last_play_time", LastSessionPlayMinutes);
        p.emplace_back("last_play_level_count", GetInt(PrefKey::EnterLevelCountLogin));
        p.emplace_back("last_win_count", GetInt(PrefKey::WinCountLogin));
        p.emplace_back("last_failed_count", GetInt(PrefKey::FailCountLogin));
        p.emplace_back("last_life_count", PlayerData::GetPropCount(PropType::Life));
        p.emplace_back("last_is_play_video", GetBool(PrefKey::IsPlayingVideo));
        p.emplace_back("last_is_play_interstial", GetBool(PrefKey::IsPlayingInterstitial));
        p.emplace_back("last_play_video_count", GetInt(PrefKey::PlayVideoCountLogin));
        p.emplace_back("last_play_interstial_count", GetInt(PrefKey::PlayInterstitialCountLogin));
        p.emplace_back("launch_mode", cold ? "cold" : "hot");
    });
}

}  // namespace game
