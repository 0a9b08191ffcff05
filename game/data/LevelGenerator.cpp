/*
 * Builds level records from configured tag pools and weighted random draws, and hands each
 * finished one to a writer. The template, range and single-id runs settle a mode and any fixed
 * values per level, then call GenerateLevel, which turns failures and exceptions inside it into a
 * false result. Within it FillLevel gathers candidate ids, shuffles them and cuts the list into
 * targets and ordinary items before it sets time, assist and ease. The helpers share their lists,
 * parameters and step log through one GeneratorState singleton, so generations must not overlap,
 * and LoadParams has to succeed before a run can produce levels.
 */
#include "game/data/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "game/core/CaughtError.h"
#include "game/core/CommonExtensions.h"
#include "game/core/GameLog.h"
#include "game/core/GameRandom.h"
#include "game/core/GameUtil.h"
#include "game/core/Singleton.h"
#include "game/data/LocalStore.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/level/EntityCatalog.h"
#include "game/level/LevelConfigMgr.h"

namespace game {

namespace {

using IdList = std::vector<std::string>;

// Free mode redraws its tags up to this many times before it accepts a short list and leaves the
// rest to the top-up.
constexpr int kFreeAttempts = 20;
// Below this share of the needed kinds, Theme mode drops the colour and shape filters. For 10
// kinds, 6 candidates are kept as they are, while 5 lead to the wider list.
constexpr float kThemeFillRatio = 0.6f;
constexpr std::string_view kRule = "================================================================";

// A fault of the fill: caught by GenerateLevel, which logs it and reports the level as failed.
class GenerateFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GeneratorState : public Singleton<GeneratorState> {
public:
    // Survives between generations. LoadParams alone writes it, and FillLevel reads it through a
    // pointer into this member.
    GeneratorParams params;
    // Working lists, cleared and refilled by every generation.
    IdList colorTags, shapeTags, categoryTags, randomTags;
    // Each list is the union of the entities of the drawn tags, without duplicates.
    IdList colorEntities, shapeEntities, categoryEntities, randomEntities;
    // Order matters after the shuffle in FillLevel: the first T ids become targets and the next K
    // - T become ordinary items.
    IdList candidates;
    // A working copy of SupplementTags that TopUpCandidates empties tag by tag, so the configured
    // list stays intact.
    IdList supplement;
    // Triples, not items, per target; index i belongs to candidates[i].
    std::vector<int> targetCounts;
    // Step text of the current level. GenerateLevel clears it on entry, so text written before the
    // call has to come back in through its logPrefix.
    std::string steps;
    // Not reset by a generation. While it is empty, GenerateLevel saves through LevelConfigMgr.
    LevelGenerator::LevelWriter writer;
};

GeneratorState& State() { return GeneratorState::GetInstance(); }

bool Contains(const IdList& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The step log: built only while the log switch is on, so a quiet run formats nothing.
template <class... A>
void Step(std::string_view format, const A&... args) {
    if (!LevelGenerator::IsVerbose()) return;
    State().steps += FormatComposite(format, args...);
}

void StepLine(std::string_view text) {
    if (!LevelGenerator::IsVerbose()) return;
    State().steps += text;
    State().steps += '\n';
}

// Arguments of Step are evaluated before Step can look at the switch, so the switch is tested here
// as well to avoid formatting lists for a quiet run.
template <class T>
std::string ListText(const std::vector<T>& list) {
    return LevelGenerator::IsVerbose() ? CommonExtensions::ListToString(list) : std::string();
}

// ---- Parameters ----

std::vector<std::string> ReadStrings(const GlboalConfigData& value) {
    // When GetArray yields nothing the list stays empty, so a key without an array reads as no
    // entries instead of raising an error here. ReadInts and ReadFloats do the same.
    std::vector<std::string> list;
    if (auto items = value.GetArray())
        for (const GlboalConfigData& item : *items) list.push_back(item.GetString());
    return list;
}

std::vector<int> ReadInts(const GlboalConfigData& value) {
    std::vector<int> list;
    if (auto items = value.GetArray())
        for (const GlboalConfigData& item : *items) list.push_back(item.GetInt());
    return list;
}

std::vector<float> ReadFloats(const GlboalConfigData& value) {
    std::vector<float> list;
    if (auto items = value.GetArray())
        for (const GlboalConfigData& item : *items) list.push_back(item.GetFloat());
    return list;
}

GenerateParam ParseGenerateParam(const GlboalConfigData& node) {
    GenerateParam param;
    param.color_num_min = node["color_num_min"].GetInt();
    param.color_num_max = node["color_num_max"].GetInt();
    param.type_num_min = node["type_num_min"].GetInt();
    param.type_num_max = node["type_num_max"].GetInt();
    param.shape_num_min = node["shape_num_min"].GetInt();
    param.shape_num_max = node["shape_num_max"].GetInt();
    param.element_kind = ReadInts(node["element_kind"]);
    param.element_kind_weight = ReadInts(node["element_kind_weight"]);
    param.element_count = ReadInts(node["element_count"]);
    param.element_count_weight = ReadInts(node["element_count_weight"]);
    param.target_kind = ReadInts(node["target_kind"]);
    param.target_kind_weight = ReadInts(node["target_kind_weight"]);
    param.target_count = ReadInts(node["target_count"]);
    param.target_count_weight = ReadInts(node["target_count_weight"]);
    param.time = ReadFloats(node["time"]);
    param.time_weight = ReadInts(node["time_weight"]);
    param.assist = ReadInts(node["assist"]);
    param.assist_weight = ReadInts(node["assist_weight"]);
    param.ease = ReadInts(node["ease"]);
    param.ease_weight = ReadInts(node["ease_weight"]);
    return param;
}

// The reference points into the shared parameters, so it must not be kept across a LoadParams call
// that rewrites them. A value outside the three cases falls through to the Normal set.
const GenerateParam& ParamOf(LevelHardness hardness) {
    const GeneratorParams& params = State().params;
    switch (hardness) {
        case LevelHardness::Hard: return params.HardParam;
        case LevelHardness::ExtremeHard: return params.ExtremeHardParam;
        case LevelHardness::Normal: break;
    }
    return params.NormalParam;
}

// ---- Candidate selection ----

// The number of tags to draw from a list of n: a negative bound stands for n; the draw is an int in
// [min(lo, n - 1), hi == 0 ? 1 : min(hi, n)), so min 1 and max 2 always draw one tag.
int CountRange(const IdList& tags, int min, int max) {
    if (tags.empty()) return GameRandom::Range(0, 0);
    const int n = static_cast<int>(tags.size());
    if (min < 0) min = n;
    if (max < 0) max = n;
    // The bounds may come in either order. For min 2 and max 4 over 10 tags the draw is 2 or 3;
    // over 3 tags the upper limit shrinks to 3 and the result is 2.
    const int lo = std::min(min, max);
    const int hi = std::max(min, max);
    const int x = std::min(lo, n - 1);
    // Range excludes its upper bound, so a hi of 0 needs a 1 here: with min and max both 0,
    // Range(0, 1) gives 0 tags.
    const int y = hi == 0 ? 1 : std::min(hi, n);
    return GameRandom::Range(x, y);
}

// Builds a union in first-seen order: an entity that carries two of the tags is listed once, and a
// tag the catalogue does not know is skipped. Since out is cleared first, it must not be the same
// list as tags.
void CollectEntitiesOfTags(const IdList& tags, IdList& out) {
    out.clear();
    for (const std::string& tag : tags)
        if (const IdList* ids = EntityCatalog::GetEntitiesWithTag(tag))
            for (const std::string& id : *ids)
                if (!Contains(out, id)) out.push_back(id);
}

// Draws colour, shape and category tags separately, then keeps the entities that match at least
// one tag of each group. A negative themeIndex asks for drawn category tags; otherwise the theme
// tag takes their place.
void SelectFreeCandidates(const GenerateParam& param, int themeIndex) {
    GeneratorState& s = State();
    const GeneratorParams& p = s.params;
    StepLine("================================自由模式================================");
    GameUtil::RandomSubset(p.ColorTags, s.colorTags, CountRange(p.ColorTags, param.color_num_min, param.color_num_max));
    Step("随机颜色Tag:{0}\n", ListText(s.colorTags));
    GameUtil::RandomSubset(p.ShapeTags, s.shapeTags, CountRange(p.ShapeTags, param.shape_num_min, param.shape_num_max));
    Step("随机形状Tag:{0}\n", ListText(s.shapeTags));
    if (themeIndex < 0) {
        GameUtil::RandomSubset(p.CategoryTags, s.categoryTags,
                               CountRange(p.CategoryTags, param.type_num_min, param.type_num_max));
    } else {
        // The index is not checked at this point; SelectCandidates verifies its range before it
        // calls.
        s.categoryTags.assign(1, p.ThemeTags[static_cast<std::size_t>(themeIndex)]);
    }
    Step("随机品类(主题)Tag:{0}\n", ListText(s.categoryTags));

    CollectEntitiesOfTags(s.colorTags, s.colorEntities);
    Step("按颜色筛选元素:{0}\n", ListText(s.colorEntities));
    CollectEntitiesOfTags(s.shapeTags, s.shapeEntities);
    Step("按形状筛选元素:{0}\n", ListText(s.shapeEntities));
    CollectEntitiesOfTags(s.categoryTags, s.categoryEntities);
    Step("按品类(主题)筛选元素:{0}\n", ListText(s.categoryEntities));

    s.candidates.clear();
    // Intersects the three unions in the order of the colour list. One empty union, for example
    // from an empty tag list, leaves no candidates at all.
    for (const std::string& id : s.colorEntities)
        if (Contains(s.shapeEntities, id) && Contains(s.categoryEntities, id) && !Contains(s.candidates, id))
            s.candidates.push_back(id);
    Step("最终符合所有条件的元素待选名单:{0}\n", ListText(s.candidates));
    StepLine(kRule);
}

// Takes supplement tags in random order, each at most once, and appends their unseen entities
// until need is reached. With 5 candidates and a need of 8 it stops after the third new id, even
// in the middle of a tag. If the tags run out first, the list simply stays short, so the caller
// has to test the size.
void TopUpCandidates(int need) {
    GeneratorState& s = State();
    if (static_cast<int>(s.candidates.size()) >= need) return;
    s.supplement = s.params.SupplementTags;
    StepLine("从补充组组补充!");
    while (!s.supplement.empty()) {
        const int at = GameRandom::Range(0, static_cast<int>(s.supplement.size()));
        // Copied, not referenced: the erase below shifts the elements, and the tag is still needed
        // afterwards.
        const std::string tag = s.supplement[static_cast<std::size_t>(at)];
        s.supplement.erase(s.supplement.begin() + at);
        const IdList* ids = EntityCatalog::GetEntitiesWithTag(tag);
        if (!ids) continue;
        Step("从{0}组挑选元素:{1}\n", tag, ListText(*ids));
        for (const std::string& id : *ids) {
            if (Contains(s.candidates, id)) continue;
            s.candidates.push_back(id);
            Step("补充元素:{0}\n", id);
            if (static_cast<int>(s.candidates.size()) >= need) {
                StepLine("补充完成");
                return;
            }
        }
    }
}

// Returns true only with at least need candidates in the shared state. Free, Theme and Random
// build their own list and message, then share the top-up, so the message is logged only when the
// supplement tags cannot close the gap either.
bool SelectCandidates(GenerateMode mode, const GenerateParam& param, int need, int themeIndex) {
    GeneratorState& s = State();
    const GeneratorParams& p = s.params;
    std::string_view shortage;
    switch (mode) {
        case GenerateMode::Free:
            Step("需要种类:{0}\n\n", need);
            for (int attempt = 1; attempt <= kFreeAttempts; ++attempt) {
                Step("第{0}次生成\n", attempt);
                SelectFreeCandidates(param, -1);
                // Each attempt rebuilds the candidates from scratch, so after the last one it is
                // that attempt's list that goes on to the top-up, however short it is.
                if (static_cast<int>(s.candidates.size()) >= need) break;
                if (attempt == kFreeAttempts) StepLine("超出保护范围!");
            }
            shortage = "自由模式生成关卡错误，无法获取足够种类的元素({0})\n";
            break;
        case GenerateMode::Theme: {
            if (p.ThemeTags.empty()) throw GenerateFault("a Theme generation needs ThemeTags, and the list is empty");
            if (themeIndex < 0 || themeIndex >= static_cast<int>(p.ThemeTags.size()))
                throw GenerateFault(FormatComposite("theme index {0} is outside the {1} theme tags", themeIndex,
                                                    static_cast<int>(p.ThemeTags.size())));
            Step("需要种类:{0}\n", need);
            SelectFreeCandidates(param, themeIndex);
            // Both counts are cast because an integer division would turn a partly filled list
            // into 0.
            const float ratio = static_cast<float>(s.candidates.size()) / static_cast<float>(need);
            Step("当前填充率:{0}/{1}\n", ratio, kThemeFillRatio);
            if (ratio < kThemeFillRatio) {
                const std::string& theme = p.ThemeTags[static_cast<std::size_t>(themeIndex)];
                StepLine("================================主题模式================================");
                Step("随机品类(主题)Tag:{0}\n", theme);
                s.candidates.clear();
                // The wider list takes the entities of the theme tag whatever their colour or
                // shape. The clear above matters when the catalogue has no entry for the tag, as
                // the earlier short list would otherwise survive.
                if (const IdList* ids = EntityCatalog::GetEntitiesWithTag(theme)) s.candidates = *ids;
                Step("按品类(主题)筛选元素:{0}\n", ListText(s.candidates));
                Step("最终符合所有条件的元素待选名单:{0}\n", ListText(s.candidates));
                StepLine(kRule);
            }
            shortage = "主题模式生成关卡错误，无法获取足够种类的元素({0})\n";
            break;
        }
        case GenerateMode::Random: {
            Step("需要种类:{0}\n", need);
            StepLine("================================随机模式================================");
            // Random mode draws from a single pool and takes the union, so an entity needs just
            // one of the drawn tags instead of passing three filters.
            const int count = GameUtil::WeightedRandom(p.RandomTagCounts, p.RandomTagCountWeights);
            GameUtil::RandomSubset(p.RandomTags, s.randomTags, count);
            Step("随机Tag:{0}\n", ListText(s.randomTags));
            CollectEntitiesOfTags(s.randomTags, s.randomEntities);
            Step("按随机筛选元素:{0}\n", ListText(s.randomEntities));
            s.candidates = s.randomEntities;
            Step("最终符合所有条件的元素待选名单:{0}\n", ListText(s.candidates));
            StepLine(kRule);
            shortage = "随机模式生成关卡错误，无法获取足够种类的元素({0})\n";
            break;
        }
        case GenerateMode::None:
            return false;
    }
    TopUpCandidates(need);
    if (static_cast<int>(s.candidates.size()) >= need) return true;
    Step(shortage, need);
    return false;
}

// ---- The fill ----

// Targets outside "Level_Targets" swap names with the first item that is in it; counts stay.
void EnsureTargetsAllowed(LevelData& level) {
    for (LevelEntityInfo& target : level.Targets) {
        if (EntityCatalog::IsTargetEntity(target.Name)) continue;
        for (LevelEntityInfo& item : level.Items) {
            if (!EntityCatalog::IsTargetEntity(item.Name)) continue;
            // The name swapped in makes this item fail the test for later targets, so one item
            // serves at most one target. If no item qualifies, the target keeps its name.
            std::swap(target.Name, item.Name);
            break;
        }
    }
}

// Fills Targets, Items, Duration, Ratio and Fail of a level whose lists are still empty. Totals
// are handled in triples and become item counts only when stored. It returns false for unloaded
// parameters or a failed selection, and throws GenerateFault when the candidates or the item list
// cannot carry the drawn counts; a level left half filled by either is not written.
bool FillLevel(LevelData& level, const GenerateParam* param, GenerateMode mode, int themeIndex, int kinds, int total,
               int targets, float timePerItem, int ease, int assist, const IdList* allowList) {
    GeneratorState& s = State();
    if (!param) {
        // Writing an empty level as a success would hide the missing set-up; refuse instead.
        GameLog::LogErrorFormat("LevelGenerator: level {0} was not generated: the generator parameters are not loaded "
                                "(LoadParams needs the online-configuration section generate_level_param)",
                                level.Id);
        StepLine("生成参数未加载");
        return false;
    }

    // The order of the draws from here on is part of the result: under the same seed, adding or
    // moving one changes this level and can change those after it.
    const int k = kinds < 1 ? GameUtil::WeightedRandom(param->element_kind, param->element_kind_weight) : kinds;
    StepLine("开始生成关卡内容>>>");
    Step("所有元素种类:{0}\n", k);

    if (allowList && !allowList->empty()) {
        // An allow list replaces the mode's own selection, and supplement tags fill it up to k.
        // The size is not tested here; the checks ahead of Targets and Items throw if it is still
        // short.
        s.candidates = *allowList;
        const int size = static_cast<int>(s.candidates.size());
        Step("使用指定元素作为可用元素:{0}\n", ListText(s.candidates));
        Step("当前数量:{0} 需要:{1}, 需要补充:{2}\n", size, k, std::max(0, k - size));
        TopUpCandidates(k);
        Step("补充后:{0}", ListText(s.candidates));
    } else {
        Step("计算可用元素，need:{0} mode:{1} themeIndex:{2}", k, mode, themeIndex);
        if (!SelectCandidates(mode, *param, k, themeIndex)) {
            StepLine("生成允许元素失败");
            return false;
        }
    }
    // Candidates arrive in tag or table order and only the first k are used. Without the shuffle
    // the same leading ids would become the targets again and again.
    GameUtil::Shuffle(s.candidates);

    const int t = targets < 1 ? GameUtil::WeightedRandom(param->target_kind, param->target_kind_weight) : targets;
    Step("目标种类:{0}\n", t);
    s.targetCounts.clear();
    int targetTriples = 0;
    for (int i = 0; i < t; ++i) {
        s.targetCounts.push_back(GameUtil::WeightedRandom(param->target_count, param->target_count_weight));
        targetTriples += s.targetCounts.back();
    }
    Step("目标数量:{0}\n", ListText(s.targetCounts));
    // Each ordinary kind needs one triple and each target its drawn count. With k = 8, t = 2 and
    // target counts 3 and 2 this is 6 + 5 = 11, so a total of 10 is raised to 11 below.
    const int minimum = (k - t) + targetTriples;
    Step("最少需要元素:{0}\n", minimum);
    Step("非目标元素种类:{0}\n", k - t);
    int n = total < 1 ? static_cast<int>(GameUtil::WeightedRandomInRange(param->element_count, param->element_count_weight))
                      : total;
    Step("全部元素数量:{0}\n", n);
    n = std::max(n, minimum);
    Step("全部元素数量补充后:{0}\n", n);

    const int available = static_cast<int>(s.candidates.size());
    if (available < t)
        throw GenerateFault(FormatComposite("{0} candidates cannot make {1} target kinds", available, t));
    // Num counts items, so triples are multiplied by 3: a target count of 2 is stored as 6.
    for (int i = 0; i < t; ++i) level.Targets.push_back({s.candidates[static_cast<std::size_t>(i)], 3 * s.targetCounts[static_cast<std::size_t>(i)]});
    if (k > t) {
        if (available < k) throw GenerateFault(FormatComposite("{0} candidates cannot make {1} kinds", available, k));
        // Each ordinary kind starts with one triple, which guarantees that it appears in the
        // level; the spread below adds the rest.
        for (int i = t; i < k; ++i) level.Items.push_back({s.candidates[static_cast<std::size_t>(i)], 3});
    }

    // What remains of n after the target triples and the first triple of each ordinary kind. With
    // n = 20, 5 target triples and 6 ordinary kinds, 9 triples are handed out, each to a randomly
    // picked item.
    const int remaining = n - targetTriples - (k > t ? k - t : 0);
    for (int i = 0; i < remaining; ++i) {
        // Reached when k is not above t while n exceeds the target triples: targets take no extra
        // triples, so there is nowhere to put the rest.
        if (level.Items.empty())
            throw GenerateFault(FormatComposite("{0} triples are left to spread and the level has no items", remaining - i));
        level.Items[static_cast<std::size_t>(GameRandom::Range(0, static_cast<int>(level.Items.size())))].Num += 3;
    }
    // Runs after the spread because it judges the final counts. The triples it adds are not part
    // of n, from which the duration is derived.
    LevelGenerator::RaiseSingleTriples(level.Items);

    const float time = timePerItem > 0 ? timePerItem : GameUtil::WeightedRandom(param->time, param->time_weight);
    Step("单个元素时间:{0}\n", time);
    level.Duration = LevelGenerator::DurationOf(time, n);
    Step("关卡时间:{0}\n", level.Duration);
    // Assist ends up in Ratio and ease in Fail. Both arrive as neighbouring int parameters, so a
    // call with the two swapped would still compile.
    level.Ratio = assist < 1 ? GameUtil::WeightedRandom(param->assist, param->assist_weight) : assist;
    Step("关卡Assist:{0}\n", level.Ratio);
    level.Fail = ease < 1 ? GameUtil::WeightedRandom(param->ease, param->ease_weight) : ease;
    Step("关卡Ease:{0}\n", level.Fail);
    // Comes last, since it trades names between the finished Targets and Items.
    EnsureTargetsAllowed(level);
    return true;
}

// Advances the theme index when it goes out of scope, so a failed or faulted level advances it too.
class ThemeAdvance {
public:
    ThemeAdvance(int& index, int count) : index_(index), count_(count) {}
    // With 3 themes the index runs 0, 1, 2, 0. A count of 0 gives 0.
    ~ThemeAdvance() { index_ = index_ + 1 >= count_ ? 0 : index_ + 1; }
    ThemeAdvance(const ThemeAdvance&) = delete;
    ThemeAdvance& operator=(const ThemeAdvance&) = delete;

private:
    int& index_;
    int count_;
};

}  // namespace

void LevelGenerator::LoadParams(bool force) {
    GeneratorParams& params = State().params;
    if (params.Loaded && !force) return;
    // Reset before the section is looked up, so a forced reload that finds none drops the old
    // values instead of generating from stale ones.
    params = GeneratorParams{};
    const RemoteConfigSection* section = RemoteConfigMgr::GetInstance().GetSection(RemoteConfigKey::generate_level_param);
    if (!section || !section->HasObject()) {
        GameLog::LogError("LevelGenerator.LoadParams: the online-configuration section generate_level_param is missing; "
                          "no level can be generated");
        return;
    }
    const RemoteConfigSection& s = *section;
    params.ColorTags = ReadStrings(s["ColorTags"]);
    params.ShapeTags = ReadStrings(s["ShapeTags"]);
    params.CategoryTags = ReadStrings(s["CategoryTags"]);
    params.ThemeTags = ReadStrings(s["ThemeTags"]);
    params.RandomTags = ReadStrings(s["RandomTags"]);
    params.SupplementTags = ReadStrings(s["SupplementTags"]);
    params.RandomTagCounts = ReadInts(s["RandomTagCounts"]);
    params.RandomTagCountWeights = ReadInts(s["RandomTagCountWeights"]);
    // Free and Random must stay the first two, because ChooseMode draws from just these when a
    // theme would come too early. The weights below follow the same order.
    params.Modes = {GenerateMode::Free, GenerateMode::Random, GenerateMode::Theme};
    params.ModeWeights = {s["FreeModeWeight"].GetInt(), s["RandomModeWeight"].GetInt(), s["ThemeModeWeight"].GetInt()};
    params.ThemeGapMin = s["ThemeGapMin"].GetInt();
    params.ThemeGapMax = s["ThemeGapMax"].GetInt();
    params.NormalParam = ParseGenerateParam(s["NormalParam"]);
    params.HardParam = ParseGenerateParam(s["HardParam"]);
    params.ExtremeHardParam = ParseGenerateParam(s["ExtremeHardParam"]);
    // Set last, so GenerateLevel treats the parameters as usable only once the whole section has
    // been read.
    params.Loaded = true;
}

// Refers to the live state, so a later LoadParams changes what the caller sees.
const GeneratorParams& LevelGenerator::Params() { return State().params; }

bool LevelGenerator::IsVerbose() { return GameLog::Enabled(); }

LevelHardness LevelGenerator::HardnessOf(int levelId) {
    switch (levelId % 10) {
        case 5: return LevelHardness::Hard;
        case 9: return LevelHardness::ExtremeHard;
        default: return LevelHardness::Normal;
    }
}

int LevelGenerator::DurationOf(float timePerItem, int triples) {
    // Three items per triple: 2.5 seconds and 7 triples make 52.5, which is raised to 53 and then
    // cut to 50.
    const float seconds = timePerItem * static_cast<float>(3 * triples);
    const int ceiled = static_cast<int>(std::ceil(seconds));
    return ceiled / 5 * 5;
}

void LevelGenerator::RaiseSingleTriples(std::vector<LevelEntityInfo>& items) {
    if (items.empty()) return;
    // Counts are multiples of 3, so below 4 means one triple. With 2 single entries out of 5 the
    // share is 0.4 and both go to 6; with 1 out of 5 nothing changes.
    const auto single = std::count_if(items.begin(), items.end(), [](const LevelEntityInfo& e) { return e.Num < 4; });
    if (static_cast<float>(single) / static_cast<float>(items.size()) < 0.4f) return;
    for (LevelEntityInfo& item : items)
        if (item.Num <= 3) item.Num = 6;
}

// Keeps theme levels apart by the distance since the last one. With ThemeGapMin 5, ThemeGapMax 10
// and a last theme at 20, level 24 gets Free or Random, levels 25 to 30 draw among the three modes
// by weight, and level 31 is forced to Theme.
GenerateMode LevelGenerator::ChooseMode(int lastThemeLevel, int levelId) {
    const GeneratorParams& params = State().params;
    const int gap = levelId - lastThemeLevel;
    if (gap > params.ThemeGapMax) return GenerateMode::Theme;
    if (gap < params.ThemeGapMin) return GameUtil::WeightedRandomOfFirst(params.Modes, 2, params.ModeWeights);
    return GameUtil::WeightedRandom(params.Modes, params.ModeWeights);
}

void LevelGenerator::SetLevelWriter(LevelWriter writer) { State().writer = std::move(writer); }

// Wraps FillLevel and the writer so that one bad level cannot stop a run: an exception from either
// is logged and reported as false. The log is filled on failure too, but stays empty while logging
// is off. logPrefix must not view the shared step text, which is cleared before the prefix is
// appended.
bool LevelGenerator::GenerateLevel(int levelId, GenerateMode mode, int& themeIndex, std::string& log, int kinds,
                                   int total, int targets, float timePerItem, int ease, int assist,
                                   const std::vector<std::string>* allowList, std::string_view logPrefix) {
    GeneratorState& s = State();
    log.clear();
    s.steps.clear();
    if (IsVerbose()) s.steps += logPrefix;
    Step("生成关卡{0} 模式:{1}\n", levelId, mode);
    bool ok = false;
    try {
        LevelData level;
        level.Ver = "1.0.0";
        level.Id = levelId;
        level.Hard = HardnessOf(levelId);
        Step("关卡难度:{0}\n", level.Hard);
        // Null tells FillLevel that nothing is loaded; it then logs the reason and refuses.
        const GenerateParam* param = s.params.Loaded ? &ParamOf(level.Hard) : nullptr;
        if (mode == GenerateMode::Theme) {
            // Holds a reference to the caller's index and acts when this block is left, so
            // FillLevel still receives the old value and the next theme level gets the new one.
            ThemeAdvance advance(themeIndex, static_cast<int>(s.params.ThemeTags.size()));
            ok = FillLevel(level, param, mode, themeIndex, kinds, total, targets, timePerItem, ease, assist, allowList);
        } else {
            ok = FillLevel(level, param, mode, -1, kinds, total, targets, timePerItem, ease, assist, allowList);
        }
        if (ok) {
            Step("生成关卡{0}成功!\n", levelId);
            if (s.writer) s.writer(level);
            else LevelConfigMgr::SaveLevel(&level, 0);
        } else {
            Step("生成关卡{0}失败!\n", levelId);
        }
    } catch (...) {
        const CaughtError error = CaughtError::Current("game::LevelGenerator (LevelGenerator.GenerateLevel)");
        GameLog::LogErrorFormat("生成关卡{0}异常,msg:{1}\n{2}", levelId, error.Message, error.StackTrace);
        // The writer can throw after ok has become true, so it is reset here.
        ok = false;
    }
    if (IsVerbose()) log = s.steps;
    return ok;
}

void LevelGenerator::GenerateFromTemplates(const DoneCallback& done) {
    const LevelGenerateConfig* config = EntityCatalog::GetGenerateConfig();
    if (!config) {
        GameLog::LogError("LevelGenerator.GenerateFromTemplates: the table Level_Generate_Config is missing");
        return;
    }
    GeneratorState& s = State();
    int lastTheme = -1;
    int themeIndex = 0;
    std::string log;
    for (const LevelGenerateTemplate& row : config->Templates) {
        // Start as if a theme level came right before the first row, which gives that row a gap of
        // 1.
        if (lastTheme < 0) lastTheme = row.Id - 1;
        const GenerateMode mode = row.Mode != GenerateMode::None ? row.Mode : ChooseMode(lastTheme, row.Id);
        const std::vector<std::string>* allowList = row.AllowList.empty() ? nullptr : &row.AllowList;
        s.steps.clear();
        StepLine("================================模板生成================================");
        Step("模板 Id:{0} Targets:{1} Mode:{2} Ease:{3} Assist:{4} Fail:{5} AllowList:{6}\n", row.Id, row.Targets, mode,
             row.Ease, row.Assist, row.Fail, allowList ? ListText(row.AllowList) : std::string("无"));

        // This lookup lies outside GenerateLevel's try block, so an exception from it ends the
        // whole run and not just this row.
        const FailConfig band = EntityCatalog::GetFailConfig(row.Fail, static_cast<int>(row.AllowList.size()));
        Step("Fail配置 Kinds:{0} SumMin:{1} SumMax:{2} AvgMin:{3} AvgMax:{4}\n", band.Kinds, band.SumMin, band.SumMax,
             band.AvgMin, band.AvgMax);
        // The int range excludes its upper bound, hence the + 1: SumMin 20 and SumMax 30 can give
        // 30. The result counts triples, and one below 1 would make FillLevel draw the total
        // itself.
        const int total = GameRandom::Range(band.SumMin, band.SumMax + 1);
        const float time = GameRandom::Range(band.AvgMin, band.AvgMax);
        // A real copy is needed, because GenerateLevel clears the step text before it appends the
        // prefix.
        const std::string prefix = s.steps;
        const bool ok = GenerateLevel(row.Id, mode, themeIndex, log, band.Kinds, total, row.Targets, time, row.Ease,
                                      row.Assist, allowList, prefix);
        // Stored for failed levels as well, so GenerateNext later measures its gap from the last
        // theme attempt.
        if (mode == GenerateMode::Theme) LocalStore::SetInt(PrefKey::LastGenerateThemeLevel, row.Id);
        if (done) done(row.Id, ok, log);
        if (mode == GenerateMode::Theme) lastTheme = row.Id;
    }
}

// Tracks the last theme level in a local and leaves the stored one alone, so a range run does not
// shift the mode choice of GenerateNext. The zeros it passes make FillLevel draw those values from
// the parameters.
void LevelGenerator::GenerateRange(int first, int last, const DoneCallback& done) {
    int lastTheme = first - 1;
    int themeIndex = 0;
    std::string log;
    const std::string prefix = IsVerbose() ? FormatComposite("区间生成 {0}-{1}\n", first, last) : std::string();
    for (int id = first; id <= last; ++id) {
        const GenerateMode mode = ChooseMode(lastTheme, id);
        // The time per item comes from the hardness parameters, like every other value of a range.
        const bool ok = GenerateLevel(id, mode, themeIndex, log, 0, 0, 0, 0.0f, 0, 0, nullptr, prefix);
        if (done) done(id, ok, log);
        if (mode == GenerateMode::Theme) lastTheme = id;
    }
}

bool LevelGenerator::GenerateNext(int levelId, std::string& log) {
    // Each call starts at a random theme, and the advance made by GenerateLevel is dropped with
    // this local.
    int themeIndex = GameRandom::Range(0, static_cast<int>(State().params.ThemeTags.size()));
    const GenerateMode mode = ChooseMode(LocalStore::GetInt(PrefKey::LastGenerateThemeLevel), levelId);
    const bool ok = GenerateLevel(levelId, mode, themeIndex, log, 0, 0, 0, 0.0f, 0, 0, nullptr, {});
    if (mode == GenerateMode::Theme) LocalStore::SetInt(PrefKey::LastGenerateThemeLevel, levelId);
    return ok;
}

}  // namespace game
