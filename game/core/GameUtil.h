// GameUtil: the game's shared utility functions (static): the lives cap and other small game
// checks, the daily-time test of the resets, the file write that warns about a full disk, the
// device's network and language, the countdown and calendar texts, the weighted random picks of
// award tables and generator settings, list and number helpers, the character filter of typed
// names, item icons and texts, curved moves, the shared window animations, click feedback, waits
// and platform-specific resources.
//
// Subsystems built later plug in through hooks (life privilege, notices, vibration, the festival
// decoration, texts by key in TextLookup); each has a safe default until its owner registers, so
// the functions work from the first frame on. Every random draw goes through GameRandom.
// The functions on UI widgets (rect moves, the festival decoration, drag forwarding, screen
// positions) are built into game_core_ui, beside the pointer listener.
// Main thread only, like the windows and the local store these functions serve.
#pragma once

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/core/Coroutine.h"
#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/json/JsonRecord.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweener.h"
#include "game/core/CycleType.h"
#include "game/core/GameRandom.h"
#include "game/core/LanguageId.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/PropType.h"
#include "game/core/TextKey.h"
#include "game/define/ResourceNames.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class ScrollRect;
class Sequence;
class Transform;
using SequencePtr = std::shared_ptr<Sequence>;
}  // namespace engine

namespace engine {
class DataFolder;
}

namespace game {

class ZEventListener;

// One curved move: from Src to Dest on a quadratic curve whose control point lies ControlOffset
// units to the right of the midpoint. The speed wins over the time when it is above 0.
struct BezierMoveData {
    engine::WeakRef<engine::Transform> MoveTrans;
    engine::Vector2 Src{0, 0};
    engine::Vector2 Dest{0, 0};
    float ControlOffset = 1;
    float MoveSpeed = 0;  // units per second
    float MoveTime = 0;   // seconds, when MoveSpeed is not above 0
    engine::Ease AnimType = engine::Ease::Linear;
    bool HeadFor = false;  // turn the object's up axis along the motion
    bool ForUI = false;    // move a UI rectangle's anchored position instead of the world position

    BezierMoveData() = default;
    explicit BezierMoveData(engine::Transform* moveTrans) : MoveTrans(moveTrans) {}
};

// A wait of a fixed length that can be awaited again and again: each co_await starts a new wait of
// that many seconds of game time.
class SecondsWait {
public:
    explicit SecondsWait(float seconds) : seconds_(seconds) {}
    float Seconds() const { return seconds_; }
    engine::WaitAwaiter operator co_await() const { return engine::WaitForSeconds(seconds_); }

private:
    float seconds_;
};

class GameUtil {
public:
    GameUtil() = delete;

    // ---- Game checks ----

    static constexpr int DefaultMaxLives = 5;
    static constexpr int PrivilegeMaxLives = 8;
    // The notice key shown when a file cannot be written.
    static constexpr std::string_view DeviceNoSpaceNotice = TextKey("DeviceNoSpaceNotice");

    // 8 while the infinite-life privilege runs, else 5.
    static int GetMaxLives();
    // Whether a daily clock time hour:minute:second came round after `from` and no later than
    // `to`: true iff some calendar date at that time lies in (from, to], however many days apart
    // they are. The instants are compared as given (two local times for a local reset, two UTC
    // times for a UTC reset).
    static bool HasPassedDailyTime(engine::DateTime from, engine::DateTime to, int hour, int minute, int second);
    // Replaces the file's whole content atomically (the old file stays intact on failure). On any
    // failure (missing folder, full disk, denied access) it logs, shows the notice
    // "DeviceNoSpaceNotice" and answers false; nothing is retried.
    static bool WriteFile(std::string_view path, std::string_view bytes);

    // The authoring walks and the screenshot work inside the data folder only: a folder or file
    // name that is absolute, climbs out with "..", or passes a symbolic link is refused with a log
    // line, and the walks never follow a link.
    static constexpr std::string_view TemplatesFolder = "templates";
    static constexpr std::string_view TemplatePattern = "*.json";
    // For each sub-folder of `root`: when it holds a "templates" folder, action(sub-folder's name,
    // path) for every "*.json" file in it and below; otherwise the log line "目录{0}不存在" with
    // the missing folder's path.
    static void ForEachModulePrefab(const engine::DataFolder& data, std::string_view root,
                                    const std::function<void(const std::string& module,
                                                             const std::filesystem::path& path)>& action);
    // action(path) for every file in `root` and below whose name matches `pattern`: "*" stands for
    // any run of characters, "?" for one, anything else for itself ("*.json", "level_??.txt").
    static void ForEachFile(const engine::DataFolder& data, std::string_view root, std::string_view pattern,
                            const std::function<void(const std::filesystem::path& path)>& action);
    static bool MatchesFilePattern(std::string_view name, std::string_view pattern);
    // A frame task: at the end of the frame, the screen as a PNG file at `path` in the data folder,
    // then the notice "截图完成" (not localized). Headless there is no screen: it logs that a
    // screenshot needs a window and writes nothing.
    static engine::Coroutine CaptureScreenshot(const engine::DataFolder& data, std::string path);
    // The same into "<new GUID>.png", on a pooled frame-task runner.
    static void CaptureScreenshot(const engine::DataFolder& data);
    // Profiling marks around template loading; this build has no profiler, so both do nothing.
    static void BeginSample(std::string_view /*label*/, std::string_view /*args*/ = {}) {}
    static void EndSample() {}
    // The device call that reports reachability: 0 none, 1 mobile data, 2 local network.
    static constexpr std::string_view NetworkReachabilityCall = "GetInternetReachability";
    // Whether the device reports internet reachability of any kind. A device that cannot tell
    // (one without that call, such as the desktop stand-in) counts as online.
    static bool IsNetworkReachable();
    // The device's system language: French, German, Italian, Japanese, Korean, Russian, Spanish,
    // simplified Chinese (also Chinese without a script) or traditional Chinese; any other
    // language, or no device, gives English.
    static LanguageId GetSystemLanguageId();
    // The mapping of GetSystemLanguageId for a language tag ("fr", "zh-Hant", "pt_BR").
    static LanguageId LanguageIdFromTag(std::string_view tag);

    // The life privilege belongs to the shop; until it registers, the privilege is not running.
    // An empty function restores that default.
    static void SetLifePrivilegeCheck(std::function<bool()> isActive);
    // How a floating notice is shown (the UI root registers its ShowNotice); until then notices
    // are only logged. An empty function restores that default.
    using NoticeHandler = std::function<void(std::string_view key, bool localize)>;
    static void SetNoticeHandler(NoticeHandler show);
    // A floating notice through that handler: `key` a text key when `localize`, else the text.
    static void ShowNotice(std::string_view key, bool localize);
    // The short vibration of the click feedback (the platform registers its Shake, which obeys
    // the player's switch); until then there is none. An empty function restores that default.
    static void SetShakeHandler(std::function<void()> shake);
    // Initialises the festival decoration's component on a new decoration instance (the events
    // subsystem registers it); until then the instance is only placed. An empty function restores
    // that default.
    static void SetFestivalDecorationInit(std::function<void(engine::GameObject&)> init);

    // ---- Time texts and dates ----

    // A remaining time: "00:ss" under a minute, "00:mm:ss" under an hour, "hh:mm:ss" under a day,
    // then "{0}d {1}h", or the "CommonTimeDayDesc" / "CommonTimeDaysDesc" text (one day / two and
    // more) for whole days. Negative seconds count as 0; fractions are dropped.
    static std::string CountdownText(float seconds);
    // "mm:ss" with the minutes within the hour (hours are dropped).
    static std::string FormatMinSec(float seconds);
    // A leaderboard cycle's title: "{name} {year}", the name being the month's text or the unit's
    // text ("Week {0}" ...) filled with the index; an unknown unit gives an empty name.
    static std::string CycleText(CycleType category, int year, int index);

    // The label setters take any label with SetText(std::string) (the UI toolkit's labels), so
    // the core needs no link to the toolkit. No label: nothing.
    template <class TLabel>
    static void SetCountdownText(TLabel* label, float seconds) {
        if (label) label->SetText(CountdownText(seconds));
    }
    template <class TLabel>
    static void SetCycleText(TLabel* label, CycleType category, int year, int index) {
        if (label) label->SetText(CycleText(category, year, index));
    }

    // "January" ... "December" for 1 to 12 (also the texts' keys); empty otherwise.
    static std::string GetMonthName(int month);
    // Days of the month, the year clamped to 1..9999 and the month to 1..12 first.
    static int DaysInMonth(int year, int month);
    static engine::DateTime GetNow();
    static engine::DateTime GetTodayAt(int hour, int minute, int second);
    // Seconds from 0001-01-01 00:00:00 to the local time now, with fractions.
    static double GetNowSeconds();

    // The daily-challenge numbers from 10001 on become the level ids from 100001 on.
    static constexpr int ChallengeLevelIdBase = 100001;
    static int ToChallengeLevelId(int n) { return n < ChallengeLevelIdBase ? n + 90000 : n; }

    // ---- Random picks ----
    // A weighted pick draws r in [0, total) and takes the first entry whose running sum of
    // weights exceeds r, so a weight of 0 is never picked.

    // (None, 0) when the total weight is not above 0.
    static PropConfig WeightedRandomProp(const std::vector<PropConfigWeight>& rows);
    // One pick per group, in group order; picks of kind None are left out.
    static std::vector<PropConfig> RandomPropsFromGroups(const std::vector<std::vector<PropConfigWeight>>& groups);

    // Picks among the first `count` items (all of them when count < 0 or beyond the list). Without
    // a weight list the pick is uniform; items past the end of the weights weigh 0. Nothing picked
    // (no items, or every weight in range 0) gives T's default with index -1.
    template <class T>
    static T WeightedRandomIndexed(const std::vector<T>& items, int count, const std::vector<int>* weights, int& index) {
        index = -1;
        const int size = static_cast<int>(items.size());
        const int n = count >= 0 && count < size ? count : size;
        if (n <= 0) return T{};
        if (!weights) {
            index = GameRandom::Range(0, n);
            return items[index];
        }
        const int weighted = std::min(n, static_cast<int>(weights->size()));
        int total = 0;
        for (int i = 0; i < weighted; ++i) total += (*weights)[i];
        int r = GameRandom::Range(0, total);
        for (int i = 0; i < weighted; ++i) {
            r -= (*weights)[i];
            if (r < 0) {
                index = i;
                return items[i];
            }
        }
        return T{};
    }
    template <class T>
    static T WeightedRandom(const std::vector<T>& items, const std::vector<int>& weights) {
        int index = -1;
        return WeightedRandomIndexed(items, -1, &weights, index);
    }
    template <class T>
    static T WeightedRandomOfFirst(const std::vector<T>& items, int count, const std::vector<int>& weights) {
        int index = -1;
        return WeightedRandomIndexed(items, count, &weights, index);
    }
    // Picks bound i by weight, then an int in [bounds[i], bounds[i+1]] (both ends); the last bound
    // is returned as it is. With no pick the band is [0, bounds[0]].
    static float WeightedRandomInRange(const std::vector<int>& bounds, const std::vector<int>& weights);

    // Swaps every position with one drawn from the whole list (not only from the rest of it).
    template <class T>
    static void Shuffle(std::vector<T>& items) {
        const int n = static_cast<int>(items.size());
        for (int i = 0; i < n; ++i) {
            const int j = GameRandom::Range(0, n);
            if (j != i) std::swap(items[i], items[j]);
        }
    }
    // `target` becomes min(count, size) elements of `source` in source order; none when count <= 0.
    template <class T>
    static void RandomSubset(const std::vector<T>& source, std::vector<T>& target, int count) {
        if (&source != &target) target.assign(source.begin(), source.end());
        const int size = static_cast<int>(target.size());
        const int removals = count > 0 ? size - count : size;
        for (int i = 0; i < removals; ++i) target.erase(target.begin() + GameRandom::Range(0, static_cast<int>(target.size())));
    }

    // Coordinates each in [min, max], drawn x first.
    static engine::Vector2 RandomVector2(float min, float max);
    static engine::Vector3 RandomVector3(float min, float max);
    static engine::Vector2 RandomUnitVector2();

    // ---- Numbers, lists and texts ----

    // Each kind ends up once, at its first position, with the sum of its counts.
    static void MergeSameProps(std::vector<PropConfig>& list);
    // 0 for an empty list; the int average truncates toward zero.
    static float Average(const std::vector<float>& values);
    static int AverageInt(const std::vector<int>& values);
    // floor(value * 10^places) / 10^places; places < 0 leaves the value unchanged.
    static float FloorToDecimals(float value, int places);

    template <class T>
    static T Clamp(const T& value, const T& min, const T& max) {
        if (value < min) return min;
        if (!(max < value)) return value;
        return max;
    }
    // Same length and pairwise equal by the element type's ==.
    template <class T>
    static bool ListEquals(const std::vector<T>& a, const std::vector<T>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!(a[i] == b[i])) return false;
        return true;
    }
    // A copy made by writing the record, with everything it holds, to JSON and reading it back, so
    // it shares nothing with the original; nothing when it does not read back. Works on records
    // declared with TRAYFALL_JSON_RECORD (every field that must survive has to be declared).
    template <class T>
    static std::optional<T> DeepCopy(const T& value) {
        T copy{};
        if (!engine::JsonRead(engine::JsonWrite(value), copy)) return std::nullopt;
        return copy;
    }

    // A packed 0xRRGGBB value, alpha 1.
    static engine::Color ColorFromRgb(int rgb);
    // 32 lower-case hex digits.
    static std::string Md5Hex(std::string_view bytes);
    static std::string Md5HexOfText(std::string_view text) { return Md5Hex(text); }

    // The name character filter: removes every character (code point) outside the allowed set:
    // digits, space and the letters of the ten languages' scripts (IsScriptLetter); with punctuation also the middle dot U+00B7 and the ASCII
    // marks ~!@#$%^&*()-_=+;:'"\|,<.>/?. `unchanged` tells whether nothing was removed.
    // The extended set lets < > and quotes through: labels that show a typed name escape it.
    static std::string FilterChars(std::string_view text, bool& unchanged, bool allowPunctuation);
    // ---- Item kinds ----
    // The sprites are the resource registry's (ResRef); the texts are looked up in TextLookup.

    // The common icon of a kind: a timed kind shows its base kind's icon; coin, life, infinite
    // life have one size only. None for other kinds.
    static std::optional<SpriteName> GetPropSpriteName(PropType kind, bool big);
    // The sprite of GetPropSpriteName; empty for none.
    static std::string GetPropSprite(PropType kind, bool big);
    // The sign-in reward icon of the day node: coins have an icon on days 4 and 6 only.
    static std::optional<SpriteName> GetSignRewardSpriteName(int day, PropType kind);
    static std::string GetSignRewardSprite(int day, PropType kind);
    // "PreProp1Name" ... "Prop4Name" for the six item kinds; empty for other kinds.
    static std::string GetPropNameKey(PropType kind);
    // The description key of the six item kinds ("PreProp1Desc" ...); empty for other kinds.
    static std::string GetPropDescKey(PropType kind);
    // The localized description; "PreProp2Desc" is filled with 30 and "Prop4Desc" with 10.0.
    static std::string GetPropDesc(PropType kind);
    // Coins of a buy pack; 0 for kinds that are not sold.
    static int GetPropBuyPrice(PropType kind);
    static constexpr int PropBuyCount = 3;
    static int GetPropBuyCount(PropType /*kind*/) { return PropBuyCount; }
    // The six descriptions on a plain label in the description font, "PreProp2Desc" filled with
    // 30 and "Prop4Desc" with 10.0; other kinds (or no label) leave the label untouched.
    template <class TLabel>
    static void SetPropDescText(TLabel* label, PropType kind) {
        if (!label) return;
        const std::string key = GetPropDescKey(kind);
        if (key.empty()) return;
        if (kind == PropType::PreProp2) LocalizationMgr::SetLocalizedUIFormat(label, key, true, 30);
        else if (kind == PropType::Prop4) LocalizationMgr::SetLocalizedUIFormat(label, key, true, 10.0f);
        else LocalizationMgr::SetLocalizedUIText(label, key, true);
    }

    // ---- Icon groups and curves ----

    // The anchored offset of icon `index` in a group of `count` (two side by side, three as a
    // triangle point up, four as a square); a single icon has scale 2, the others 1; other
    // counts sit at (0, 0). An index past the table takes its last column.
    static engine::Vector2 GetGroupedIconOffset(int index, int count, float& scale);
    static engine::Vector2 QuadraticBezier(float t, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2);
    static engine::Vector2 CubicBezier(float t, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2,
                                       engine::Vector2 p3);
    // The control point of a curved move: `offset` units to the right of the midpoint seen from
    // src toward dest (negative bends left, 0 is the straight line).
    static engine::Vector2 BezierControlPoint(engine::Vector2 src, engine::Vector2 dest, float offset);

    // ---- Curved moves (game_core_ui) ----

    // A float tween of the progress from 0 to 1 with the data's easing, over |Dest - Src| /
    // MoveSpeed seconds, or MoveTime when the speed is not above 0; each step puts the object on
    // the curve (world x, y with z 0, or the anchored position ForUI) and, with HeadFor, turns it
    // about z so that its up axis points from where it stood toward the new point. The object is
    // the tween's target. None without an object, or ForUI on an object without a rect transform.
    static engine::TweenerPtr<float> BezierMove(const BezierMoveData& data);
    // Frame task: BezierMove, then waits until its tween has ended; ends at once without one.
    static engine::Coroutine BezierMoveRoutine(BezierMoveData data);
    static constexpr int BezierPathSteps = 50;
    // The curve p0 -> p2 (control p1) as 50 straight linear moves, each lasting its own length /
    // speed, so the object travels at a constant speed: the local position (z 0), or forUI the
    // anchored position. `total` gets the sequence's length. A speed not above 0 makes every
    // move instant. An empty sequence without a target, or forUI without a rect transform.
    static engine::SequencePtr BezierPathSequence(engine::Transform* target, engine::Vector2 p0, engine::Vector2 p1,
                                                  engine::Vector2 p2, float speed, bool forUI, float& total);
    // Frame task: BezierPathSequence, then waits until it has ended.
    static engine::Coroutine MoveAlongBezier(engine::Transform* target, engine::Vector2 p0, engine::Vector2 p1,
                                             engine::Vector2 p2, float speed, bool forUI);

    // ---- Window animations ----

    static constexpr float PopUpScale = 1.02f, PopUpTime = 0.12f;
    static constexpr float PopDownScale = 0.99f, PopDownTime = 0.09f;
    static constexpr float PopSettleTime = 0.06f;
    // The shared open pop of every window: scale set to 1, then to 1.02 in 0.12 s, 0.99 in
    // 0.09 s and back to 1 in 0.06 s. A null rect gives an empty sequence.
    static engine::SequencePtr CreatePopSequence(engine::Transform* rect);
    // The close animation is empty: it completes at once.
    static engine::SequencePtr CreateCloseSequence(engine::Transform* rect);
    // Frame task, every window's open animation: waits one frame, then plays the pop and waits
    // until it has ended (a rect destroyed meanwhile gets an empty pop).
    static engine::Coroutine PlayWindowOpenAnim(engine::Transform* rect);
    // Frame task, every window's close animation: plays the close sequence and waits for its end.
    static engine::Coroutine PlayWindowCloseAnim(engine::Transform* rect);
    static constexpr float ClickSoundGuard = 0.01f;
    // The button sound SOUND_COMMON_BTN (not again within 0.01 s, volume 1), then the short
    // vibration.
    static void PlayClickFeedback();

    // ---- Widgets and screen (game_core_ui) ----

    // An instance of UI_FESTVAL_DECORATE under the parent, initialised, as its first child (it
    // draws behind its siblings) at anchored position (0, 0). Nothing without a parent; a missing
    // template is logged.
    static void AddFestivalDecoration(engine::RectTransform* parent);
    // An instance under the parent of the registry's template of that name when it has one, else of
    // the UI toolkit's template of that name (assets/ui); null when neither exists.
    static engine::GameObject* InstantiateTemplate(PrefabName name, engine::Transform* parent);
    // Makes the listener's drag start, drag and drag end hand the pointer event to the scroll
    // view, so rows that catch pointer input keep the list scrolling (and, with all three set,
    // the listener swallows the click of a drag). Nothing when either is missing; once the scroll
    // view is gone the drags go nowhere.
    static void ForwardDragToScroll(ZEventListener* listener, engine::ScrollRect* scroll);
    // The rect's world position on the screen, through the canvas's world camera; without a
    // camera (an overlay canvas, whose world space is the screen) the world position itself.
    static engine::Vector3 WorldToScreenPos(const engine::Canvas* canvas, const engine::Transform* rect);
    // The screen y of WorldToScreenPos is at least half the screen height.
    static bool IsInUpperHalf(const engine::Canvas* canvas, const engine::Transform* rect);
    // The canvas's sorting layer by its id (its index among the sorting layers); an unknown id
    // leaves the layer as it was.
    static void SetSortingLayerId(engine::Canvas* canvas, int sortingLayerId);

    // ---- Waits and resources ----

    // The wait of ms / 1000 seconds, made on the first request of that ms value and the same
    // object afterwards.
    static const SecondsWait& GetWaitForSeconds(int ms);
    // "{dir}/android/{name}", then "{dir}/{name}": the built-in resource's two addresses in the
    // order they are tried.
    static std::vector<std::string> ResourceAddresses(std::string_view dir, std::string_view name);
    // The built-in resource at the platform's address when it exists, else at the plain one; none
    // when neither exists (a failure other than a missing file is logged). The caller holds the
    // object; the asset cache keeps no reference of this load.
    template <class T>
    static std::shared_ptr<T> LoadResource(std::string_view dir, std::string_view name) {
        engine::AssetManager* assets = engine::AssetManager::Instance();
        if (!assets) return nullptr;
        for (const std::string& address : ResourceAddresses(dir, name)) {
            engine::AssetResult<T> result = assets->Load<T>(address);
            if (result.Ok()) {
                assets->Release<T>(address);
                return result.Value;
            }
            ReportResourceFailure(result.Error);
        }
        return nullptr;
    }

private:
    // Logs a load failure unless it only says the file is missing.
    static void ReportResourceFailure(const std::string& error);
    static std::function<void(engine::GameObject&)>& FestivalDecorationInit();
};

}  // namespace game
