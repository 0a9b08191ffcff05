/*
 * Turns an award into a banner icon and a styled count, both looked up through LookOf so that
 * picture and colour stay in step. Init comes first because it takes the canvas that SetSorting
 * sorts. SetSorting in turn belongs before the first showing of an effect: the sorting is written
 * to an effect when it is made and not again afterwards. Making, showing and hiding the effects is
 * left to the static helpers of CollectActivityItem.
 */
#include "game/views/home/CollectActivityAward.h"

#include <algorithm>
#include <optional>

#include "game/core/CommonExtensions.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/core/ResRef.h"
#include "game/data/PropCountStr.h"
#include "game/views/home/CollectActivityItem.h"

namespace game {

namespace {

constexpr std::string_view Red = "font_en SDF - red - outline";
constexpr std::string_view Green = "font_en SDF - green - outline";
constexpr std::string_view Blue = "font_en SDF - blue - outline";

struct AwardLook {
    std::optional<SpriteName> Icon;
    std::string_view Material;
};

// An unlimited kind shares the look of its counted twin. The more flag matters for coins alone. A
// kind outside the table yields no icon and an empty material, and callers have to handle both.
AwardLook LookOf(PropType kind, bool more) {
    switch (kind) {
        case PropType::Coin:
            return {more ? SpriteName::UI_ICON_COMMON_PROP_COIN_MORE_BANNER : SpriteName::UI_ICON_COMMON_PROP_COIN_BANNER, Red};
        case PropType::PreProp1:
        case PropType::InfinityPreProp1: return {SpriteName::UI_ICON_COMMON_PRE_PROP_1_BANNER, Red};
        case PropType::PreProp2:
        case PropType::InfinityPreProp2: return {SpriteName::UI_ICON_COMMON_PRE_PROP_2_BANNER, Red};
        case PropType::Prop1:
        case PropType::InfinityProp1: return {SpriteName::UI_ICON_COMMON_PROP_1_BANNER, Green};
        case PropType::Prop2:
        case PropType::InfinityProp2: return {SpriteName::UI_ICON_COMMON_PROP_2_BANNER, Blue};
        case PropType::Prop3:
        case PropType::InfinityProp3: return {SpriteName::UI_ICON_COMMON_PROP_3_BANNER, Blue};
        case PropType::Prop4:
        case PropType::InfinityProp4: return {SpriteName::UI_ICON_COMMON_PROP_4_BANNER, Red};
        case PropType::InfinityLife: return {SpriteName::UI_ICON_COMMON_PROP_INFINITY_LIFE_BANNER, Green};
        default: return {};
    }
}

bool IsUnlimited(PropType kind) {
    return std::find(TimedPropTypes.begin(), TimedPropTypes.end(), kind) != TimedPropTypes.end();
}

}  // namespace

void CollectActivityAward::Init() {
    InitRoot();
    canvas_ = gameObject()->GetOrAddComponent<engine::Canvas>();
}

void CollectActivityAward::SetSorting(int sortingLayerId, int order) {
    sortingLayer_ = sortingLayerId;
    sortingOrder_ = order;
    // With order 10 the canvas sorts at 12 and the effects at 11, so the icon and count cover the
    // glow.
    CollectActivityItem::SortCanvas(canvas_.Get(), sortingLayerId, order + CanvasOrderOffset);
}

void CollectActivityAward::SetCanvasEnabled(bool enabled) {
    // Stops or resumes the canvas without touching the active state of the award or its effects.
    if (engine::Canvas* canvas = canvas_.Get()) canvas->SetEnabled(enabled);
}

std::optional<SpriteName> CollectActivityAward::IconOf(PropType kind, bool more) { return LookOf(kind, more).Icon; }

std::string CollectActivityAward::CountTextOf(const PropConfig& award) {
    std::string count;
    // A coin award of 500 reads "500"; an award of 3 that is neither coins nor unlimited reads
    // "x3".
    if (award.Type == PropType::Coin) count = std::to_string(award.Count);
    else if (IsUnlimited(award.Type)) count = GetCountStr(award);
    else count = FormatComposite("x{0}", award.Count);
    // The flag passed here makes no difference, since the material does not depend on it.
    const std::string_view material = LookOf(award.Type, false).Material;
    return material.empty() ? count : CommonExtensions::WrapFontMaterial(count, material);
}

void CollectActivityAward::SetAward(const PropConfig& award, bool more) {
    award_ = award;
    if (engine::Image* icon = GetAwardImg()) {
        const std::optional<SpriteName> kind = IconOf(award.Type, more);
        const std::string sprite = kind ? ResRef::GetSprite(*kind) : std::string();
        icon->SetSprite(sprite);
        // Without an icon there is no picture to measure, so the rect keeps the size it had.
        if (!sprite.empty()) icon->SetNativeSize();
    }
    if (engine::RichText* label = GetAwardCountTmpu()) label->SetText(CountTextOf(award));
}

void CollectActivityAward::ShowIdleEffect(bool show) { ShowEffect(idleEffect_, PrefabName::EFFECT_COLLECT_ACTIVITY_IDLE, show); }

void CollectActivityAward::ShowTrailEffect(bool show) { ShowEffect(trailEffect_, PrefabName::EFFECT_COLLECT_ACTIVITY_TRAIL, show); }

void CollectActivityAward::ShowExplodeEffect(bool show) {
    ShowEffect(explodeEffect_, PrefabName::EFFECT_COLLECT_ACTIVITY_EXPLODE, show);
}

void CollectActivityAward::ShowEffect(engine::WeakRef<engine::GameObject>& effect, PrefabName name, bool show) {
    // The order is read at the time of the call, but it takes effect only when this showing makes
    // the effect.
    CollectActivityItem::ShowEffect(effect, name, transform(), sortingLayer_, sortingOrder_ + EffectOrderOffset, show);
}

}  // namespace game
