// LocalStore: the one gateway to the player's persistent values. Every value is kept in the
// preferences store of the data folder under the name of its PrefKey, in one fixed encoding per
// key: int, float and text natively; bools as the int 1 or 0; dates as their tick count in decimal
// text; lists as their elements' texts joined with a separator (","). Missing or unreadable values
// read as 0, false, the empty text or ticks 0. Beside the values it keeps a small file area, the
// folder "save" of the data folder. It also does the bookkeeping of every launch (first-run
// defaults, launch counters, the launch analytics).
//
// Writes reach the disk at a save (one transaction) or Close. Once the game's frame loop runs
// (StoreWriteSchedule), a change of progress reaches the disk at the end of the frame that made
// it: every save asked for and every changed value in one frame go out in one transaction. Values
// that tick on their own (the play-time clocks) wait for the short periodic write instead. A
// SaveBatch holds every save inside it back for one transaction at its end. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefsStore.h"
#include "game/data/PrefKey.h"

namespace game {

class LocalStore {
public:
    LocalStore() = delete;

    // Opens the store in the data folder (closing one opened before), then the start-up set-up:
    // the first-run language, the device memory, the log switch and the save folder. Until it runs,
    // reads give the defaults and writes are dropped.
    static void Init(const engine::DataFolder& folder);
    // Saves and closes the store; later reads give the defaults until the next Init.
    static void Close();
    static bool IsOpen();
    // What opening the store had to do: restore the last good copy, or start over.
    static engine::PrefsRecovery Recovery();

    static int GetInt(PrefKey key);
    static void SetInt(PrefKey key, int value);
    static bool GetBool(PrefKey key);
    static void SetBool(PrefKey key, bool value);
    static float GetFloat(PrefKey key);
    static void SetFloat(PrefKey key, float value);
    static std::string GetString(PrefKey key);
    static void SetString(PrefKey key, std::string_view value);
    // The ticks as written; the date's kind is not kept (it reads as unspecified).
    static engine::DateTime GetDateTime(PrefKey key);
    static void SetDateTime(PrefKey key, engine::DateTime value);
    static bool HasKey(PrefKey key);
    static void DeleteKey(PrefKey key);
    // Values under keys of a feature's own rather than a PrefKey (the home renovation's progress
    // keys), read and written as the PrefKey forms above.
    static int GetIntByName(std::string_view key);
    static void SetIntByName(std::string_view key, int value);
    static std::string GetStringByName(std::string_view key);
    static void SetStringByName(std::string_view key, std::string_view value);

    // Texts under names of their own (not PrefKeys), for the services that keep their own keys in
    // the preferences store ("Quillmark_UserId"); the same rules otherwise.
    static std::string GetRawString(std::string_view name);
    static void SetRawString(std::string_view name, std::string_view value);
    static void DeleteRawKey(std::string_view name);
    // Whatever the name holds, as text (see PrefsStore::ValueText); none when it holds nothing.
    static std::optional<std::string> ValueText(std::string_view name);
    // The data folder the store was opened in; null while it is closed.
    static const engine::DataFolder* Folder();

    // The list is cleared and filled with the stored elements in order; an empty or missing text
    // gives an empty list, a number element that does not parse reads as 0.
    static void GetIntList(std::vector<int>& list, PrefKey key, char separator = ',');
    static void GetLongList(std::vector<int64_t>& list, PrefKey key, char separator = ',');
    static void GetFloatList(std::vector<float>& list, PrefKey key, char separator = ',');
    // Empty elements are kept. Reads both the plain joined form and the escaped form that
    // SetStringList writes when an element holds the separator.
    static void GetStringList(std::vector<std::string>& list, PrefKey key, char separator = ',');
    static void SetIntList(const std::vector<int>& list, PrefKey key, std::string_view separator = ",");
    static void SetLongList(const std::vector<int64_t>& list, PrefKey key, std::string_view separator = ",");
    static void SetFloatList(const std::vector<float>& list, PrefKey key, std::string_view separator = ",");
    // Joined plainly when that reads back the same; otherwise as a JSON array of texts, so an
    // element holding the separator survives.
    static void SetStringList(const std::vector<std::string>& list, PrefKey key, std::string_view separator = ",");

    // Flushes every write since the last save to disk: at once, or, while the frame loop runs or a
    // SaveBatch is open, with the frame's (or the batch's) one transaction.
    static void Save();
    // Flushes at once whatever is unsaved (the app leaves the foreground, the window closes).
    static void SaveNow();
    // Writes asked for or made since the last save that the end of the frame must flush.
    static bool WriteRequested();
    // Anything not yet on disk, the periodic values included.
    static bool HasUnsaved();
    // The values that tick on their own (the play-time and lives clocks, the timed boosters' time
    // left): a change of one alone waits for the periodic write.
    static bool IsPeriodic(std::string_view name);

    // While one exists, saves asked for are held back; the outermost one's end saves everything
    // unsaved in one transaction (a level's end: its records, counters and credits together),
    // which the frame loop writes with the rest of its frame before the frame is drawn.
    class SaveBatch {
    public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };
    // Set by the frame loop's writer while it is installed: saves wait for the frame's end.
    static void SetFrameBatching(bool on);
    // Deletes every stored value and saves, then removes the folders "QuillmarkCache" and "save"
    // of the data folder with their contents.
    static void ClearAll();

    // The full path of a file of the save folder, creating the folder when missing; empty when the
    // folder cannot be made or the name would leave it (absolute, "..", through a link; logged):
    // then writes fail and reads find nothing.
    static std::string GetSaveFilePath(std::string_view name);
    // Replaces the file; false when it was not written: the old file is kept, and the write has
    // shown the no-space notice once.
    [[nodiscard]] static bool WriteFileBytes(std::string_view name, std::string_view bytes);
    [[nodiscard]] static bool WriteFileText(std::string_view name, std::string_view text);
    static std::optional<std::string> ReadFileBytes(std::string_view name);
    // Empty when there is no file.
    static std::string ReadFileText(std::string_view name);

    // The launch bookkeeping, once per process after the platform facade is set up and before the
    // player data's set-up.
    static void OnLaunch();
    // The "launch_custom" event: cold at start-up, hot when the app comes back from a pause.
    static void TrackLaunch(bool cold);

    // Whole hours from the previous launch to this one, and whole minutes played in the previous
    // run, as OnLaunch found them.
    static inline float HoursSinceLastLaunch = 0;
    static inline float LastSessionPlayMinutes = 0;
};

}  // namespace game
