// GameUtil: the game's shared utility functions (static): the lives cap and other small game
// checks, the daily-time test of the resets, the file write that warns about a full disk, the
// countdown and calendar texts, the weighted random picks of award tables and generator settings,
// list and number helpers, and the character filter of typed names.
//
// Subsystems built later plug in through hooks (life privilege, notices, texts by key in
// TextLookup); each has a safe default until its owner registers, so the functions work from the
// first frame on. Every random draw goes through GameRandom.
// Main thread only, like the windows and the local store these functions serve.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/json/JsonRecord.h"
#include "game/core/CycleType.h"
#include "game/core/GameRandom.h"
#include "game/core/PropType.h"
#include "game/define/ResourceNames.h"

namespace engine {
class Sequence;
class Transform;
using SequencePtr = std::shared_ptr<Sequence>;
}  // namespace engine

namespace game {

class GameUtil {
public:
    GameUtil() = delete;

    // ---- Game checks ----

    static constexpr int DefaultMaxLives = 5;
    static constexpr int PrivilegeMaxLives = 8;
    // The notice key shown when a file cannot be written.
    static constexpr std::string_view DeviceNoSpaceNotice = "DeviceNoSpaceNotice";

    // 8 while the infinite-life privilege runs, else 5.
    static int GetMaxLives();
    // Whether a daily clock time hour:minute:second came round after `from` and no later than
    // `to`: true iff some calendar date at that time lies in (from, to], however many days apart
    // they are. The instants are compared as given (two local times for a local reset, two UTC
    // times for a UTC reset).
    static bool HasPassedDailyTime(engine::DateTime from, engine::DateTime to, int hour, int minute, int second);
    // Replaces the file's whole content atomically (the old file stays intact on failure). On any
    // failure (missing folder, full disk, denied access) it logs and shows the notice
    // "DeviceNoSpaceNotice"; the caller learns nothing of it and nothing is retried.
    static void WriteFile(std::string_view path, std::string_view bytes);

    // The life privilege belongs to the shop; until it registers, the privilege is not running.
    // An empty function restores that default.
    static void SetLifePrivilegeCheck(std::function<bool()> isActive);
    // How a floating notice is shown (the UI root registers its ShowNotice); until then notices
    // are only logged. An empty function restores that default.
    using NoticeHandler = std::function<void(std::string_view key, bool localize)>;
    static void SetNoticeHandler(NoticeHandler show);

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
    // digits, ASCII letters and space; with punctuation also the middle dot U+00B7 and the ASCII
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

    // ---- Window animations ----

    static constexpr float PopUpScale = 1.02f, PopUpTime = 0.12f;
    static constexpr float PopDownScale = 0.99f, PopDownTime = 0.09f;
    static constexpr float PopSettleTime = 0.06f;
    // The shared open pop of every window: scale set to 1, then to 1.02 in 0.12 s, 0.99 in
    // 0.09 s and back to 1 in 0.06 s. A null rect gives an empty sequence.
    static engine::SequencePtr CreatePopSequence(engine::Transform* rect);
    // The close animation is empty: it completes at once.
    static engine::SequencePtr CreateCloseSequence(engine::Transform* rect);
};

}  // namespace game
