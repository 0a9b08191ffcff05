// GameUtil: item icons, keys and prices, icon groups, curve points and the window animations.
#include <array>

#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameUtil.h"
#include "game/core/ResRef.h"
#include "game/core/TextKey.h"
#include "game/core/TextLookup.h"

namespace game {

namespace {

// One icon row: the sprite of a kind at both sizes. A kind with a single picture repeats it, so
// asking for the big icon of Coin, Life or InfinityLife gives the small one.
struct PropSprites {
    PropType Kind;
    SpriteName Small;
    SpriteName Big;
};

// Timed kinds show their base kind's icon.
constexpr PropType BaseKind(PropType kind) {
    // InfinityLife has no case here on purpose of the table: it keeps its own value and finds its
    // own row, while the timed props and pre-props fall back to the row of their base kind.
    switch (kind) {
        case PropType::InfinityPreProp1: return PropType::PreProp1;
        case PropType::InfinityPreProp2: return PropType::PreProp2;
        case PropType::InfinityProp1: return PropType::Prop1;
        case PropType::InfinityProp2: return PropType::Prop2;
        case PropType::InfinityProp3: return PropType::Prop3;
        case PropType::InfinityProp4: return PropType::Prop4;
        default: return kind;
    }
}

// The array size is written out, so it must grow with a new row. A size larger than the number of
// rows would still compile and leave zero-initialised rows at the end.
constexpr std::array<PropSprites, 10> PropSpriteTable = {{
    {PropType::Coin, SpriteName::UI_ICON_COMMON_PROP_COIN, SpriteName::UI_ICON_COMMON_PROP_COIN},
    {PropType::Life, SpriteName::UI_ICON_COMMON_PROP_LIFE, SpriteName::UI_ICON_COMMON_PROP_LIFE},
    {PropType::InfinityLife, SpriteName::UI_ICON_COMMON_PROP_INFINITY_LIFE, SpriteName::UI_ICON_COMMON_PROP_INFINITY_LIFE},
    {PropType::PreProp1, SpriteName::UI_ICON_COMMON_PRE_PROP_1, SpriteName::UI_ICON_COMMON_PRE_PROP_1_BIG},
    {PropType::PreProp2, SpriteName::UI_ICON_COMMON_PRE_PROP_2, SpriteName::UI_ICON_COMMON_PRE_PROP_2_BIG},
    {PropType::Prop1, SpriteName::UI_ICON_COMMON_PROP_1, SpriteName::UI_ICON_COMMON_PROP_1_BIG},
    {PropType::Prop2, SpriteName::UI_ICON_COMMON_PROP_2, SpriteName::UI_ICON_COMMON_PROP_2_BIG},
    {PropType::Prop3, SpriteName::UI_ICON_COMMON_PROP_3, SpriteName::UI_ICON_COMMON_PROP_3_BIG},
    {PropType::Prop4, SpriteName::UI_ICON_COMMON_PROP_4, SpriteName::UI_ICON_COMMON_PROP_4_BIG},
    {PropType::BuildTicket, SpriteName::UI_ICON_COMMON_BUILD_TICKET, SpriteName::UI_ICON_COMMON_BUILD_TICKET_BIG},
}};

// The text keys and price of one kind, kept in one row so that the name, description and price
// getters agree on which kinds they know.
struct PropTexts {
    PropType Kind;
    const char* NameKey;
    const char* DescKey;
    int Price;
};

// Lookups here do not go through BaseKind. A timed kind such as InfinityProp1 therefore has an
// icon but no name key, no description key and a price of 0, and the same holds for Coin, Life and
// BuildTicket.
constexpr std::array<PropTexts, 6> PropTextTable = {{
    {PropType::PreProp1, TextKey("PreProp1Name"), TextKey("PreProp1Desc"), 1200},
    {PropType::PreProp2, TextKey("PreProp2Name"), TextKey("PreProp2Desc"), 2400},
    {PropType::Prop1, TextKey("Prop1Name"), TextKey("Prop1Desc"), 2900},
    {PropType::Prop2, TextKey("Prop2Name"), TextKey("Prop2Desc"), 1200},
    {PropType::Prop3, TextKey("Prop3Name"), TextKey("Prop3Desc"), 1900},
    {PropType::Prop4, TextKey("Prop4Name"), TextKey("Prop4Desc"), 2400},
}};

// The result points into the constant table, so it stays valid for the whole run and nobody frees
// it. Null means the kind has no row, and the three getters that call this each turn it into their
// own empty value.
const PropTexts* FindTexts(PropType kind) {
    for (const PropTexts& row : PropTextTable)
        if (row.Kind == kind) return &row;
    return nullptr;
}

// Keeps "no icon" apart from a real sprite: the registry is asked only when there is a name.
std::string SpriteOrEmpty(std::optional<SpriteName> name) { return name ? ResRef::GetSprite(*name) : std::string(); }

}  // namespace

std::optional<SpriteName> GameUtil::GetPropSpriteName(PropType kind, bool big) {
    // Reducing the kind first lets timed kinds share rows: InfinityProp2 with big set becomes
    // Prop2 and gives UI_ICON_COMMON_PROP_2_BIG. A kind without a row, after this step, gives
    // nullopt.
    const PropType base = BaseKind(kind);
    for (const PropSprites& row : PropSpriteTable)
        if (row.Kind == base) return big ? row.Big : row.Small;
    return std::nullopt;
}

std::string GameUtil::GetPropSprite(PropType kind, bool big) { return SpriteOrEmpty(GetPropSpriteName(kind, big)); }

std::optional<SpriteName> GameUtil::GetSignRewardSpriteName(int day, PropType kind) {
    // The kind is matched as it stands, without BaseKind, so a timed prop such as InfinityProp1
    // ends in the default case and has no sign-in icon. The day matters for coins alone.
    switch (kind) {
        case PropType::Coin:
            // Coins have a picture for days 6 and 4 only; on another day the caller gets nullopt,
            // or an empty string through GetSignRewardSprite.
            if (day == 6) return SpriteName::UI_ICON_SIGN_COIN1;
            if (day == 4) return SpriteName::UI_ICON_SIGN_COIN2;
            return std::nullopt;
        case PropType::Life: return SpriteName::UI_ICON_SIGN_LIFE;
        case PropType::InfinityLife: return SpriteName::UI_ICON_SIGN_INFINITY_LIFE;
        case PropType::PreProp1: return SpriteName::UI_ICON_SIGN_PRE_PROP_1;
        case PropType::PreProp2: return SpriteName::UI_ICON_SIGN_PRE_PROP_2;
        case PropType::Prop1: return SpriteName::UI_ICON_SIGN_1;
        case PropType::Prop2: return SpriteName::UI_ICON_SIGN_2;
        case PropType::Prop3: return SpriteName::UI_ICON_SIGN_3;
        case PropType::Prop4: return SpriteName::UI_ICON_SIGN_4_TIME;
        default: return std::nullopt;
    }
}

std::string GameUtil::GetSignRewardSprite(int day, PropType kind) {
    return SpriteOrEmpty(GetSignRewardSpriteName(day, kind));
}

std::string GameUtil::GetPropNameKey(PropType kind) {
    const PropTexts* row = FindTexts(kind);
    // An empty key stands for a kind without texts; GetPropDesc relies on the same convention in
    // GetPropDescKey.
    return row ? row->NameKey : "";
}

std::string GameUtil::GetPropDescKey(PropType kind) {
    const PropTexts* row = FindTexts(kind);
    return row ? row->DescKey : "";
}

std::string GameUtil::GetPropDesc(PropType kind) {
    // Two descriptions are formatted with a number, 30 for PreProp2 and 10.0f for Prop4. The
    // numbers are fixed here, so they must be changed together with the behaviour that the text
    // describes.
    switch (kind) {
        case PropType::PreProp2: return TextLookup::Format(GetPropDescKey(kind), 30);
        case PropType::Prop4: return TextLookup::Format(GetPropDescKey(kind), 10.0f);
        default: {
            const std::string key = GetPropDescKey(kind);
            // A kind without a description returns the empty key itself and skips the text lookup.
            return key.empty() ? key : TextLookup::Get(key);
        }
    }
}

int GameUtil::GetPropBuyPrice(PropType kind) {
    const PropTexts* row = FindTexts(kind);
    // Each price in the table is above zero, so 0 can only mean that the kind has no row.
    return row ? row->Price : 0;
}

// Places icon number index of a group of count around the group's centre. The scale is written on
// each call, whatever the count.
engine::Vector2 GameUtil::GetGroupedIconOffset(int index, int count, float& scale) {
    using engine::Vector2;
    static const std::array<Vector2, 2> two = {Vector2{-80, 0}, Vector2{80, 0}};
    static const std::array<Vector2, 3> three = {Vector2{0, 80}, Vector2{-80, -80}, Vector2{80, -80}};
    static const std::array<Vector2, 4> four = {Vector2{-80, 80}, Vector2{80, 80}, Vector2{-80, -80}, Vector2{80, -80}};
    // A lone icon is drawn at double size and, through the default case below, at the centre.
    // Counts above 4 also get the centre, but at normal size.
    scale = count == 1 ? 2.0f : 1.0f;
    // The index is forced into the row: -1 gives the first place, and 5 in a group of three gives
    // the last, (80, -80). The negative test comes first because a negative int turned into size_t
    // would become a huge number.
    auto pick = [index](const auto& row) { return row[std::clamp<size_t>(index < 0 ? 0 : index, 0, row.size() - 1)]; };
    switch (count) {
        case 2: return pick(two);
        case 3: return pick(three);
        case 4: return pick(four);
        default: return Vector2{0, 0};
    }
}

engine::Vector2 GameUtil::QuadraticBezier(float t, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2) {
    // The three weights add up to 1, so t = 0 gives p0 and t = 1 gives p2. At t = 0.5 they are
    // 0.25, 0.5 and 0.25. t is not clamped, so a value outside 0 to 1 runs past the ends.
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t);
}

engine::Vector2 GameUtil::CubicBezier(float t, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2,
                                      engine::Vector2 p3) {
    // Same scheme with four points: at t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125.
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * t * u * u) + p2 * (3 * t * t * u) + p3 * (t * t * t);
}

// Takes the midpoint and shifts it sideways by offset, at a right angle to the line. From (0, 0)
// to (100, 0) with offset 50 the control point is (50, -50), and the quadratic curve passes
// through (50, -25), half the offset away. A negative offset bends to the other side.
engine::Vector2 GameUtil::BezierControlPoint(engine::Vector2 src, engine::Vector2 dest, float offset) {
    const engine::Vector2 d = dest - src;
    // When both ends coincide there is no direction to divide out; a zero vector drops the shift
    // and leaves the midpoint.
    const engine::Vector2 dir = d.Magnitude() <= 0.00001f ? engine::Vector2{0, 0} : d / d.Magnitude();
    return (src + dest) / 2 + engine::Vector2{dir.y, -dir.x} * offset;
}

engine::SequencePtr GameUtil::CreatePopSequence(engine::Transform* rect) {
    engine::SequencePtr seq = engine::Tweens::CreateSequence();
    // A null target gives a sequence without steps instead of null, so PlayWindowOpenAnim can
    // await the result without a check.
    if (!rect) return seq;
    // Sets a known start, so a pop begun while the scale was still changed does not start from a
    // leftover size. The last step returns to this same scale.
    rect->SetLocalScale({1, 1, 1});
    seq->Append(engine::Tweens::Scale(rect, {PopUpScale, PopUpScale, PopUpScale}, PopUpTime));
    seq->Append(engine::Tweens::Scale(rect, {PopDownScale, PopDownScale, PopDownScale}, PopDownTime));
    seq->Append(engine::Tweens::Scale(rect, {1, 1, 1}, PopSettleTime));
    return seq;
}

// Has no steps and ignores its parameter, so closing a window changes nothing on its transform.
// PlayWindowCloseAnim still awaits it, which keeps one place for a closing motion.
engine::SequencePtr GameUtil::CreateCloseSequence(engine::Transform* /*rect*/) { return engine::Tweens::CreateSequence(); }

engine::Coroutine GameUtil::PlayWindowOpenAnim(engine::Transform* rect) {
    // The window may be destroyed during the first frame's wait.
    const engine::WeakRef<engine::Transform> target(rect);
    co_await engine::NextFrame();
    // If the window is gone after the wait, Get gives null and the pop is the empty sequence.
    engine::SequencePtr pop = CreatePopSequence(target.Get());
    co_await pop->AwaitCompletion();
}

engine::Coroutine GameUtil::PlayWindowCloseAnim(engine::Transform* rect) {
    engine::SequencePtr close = CreateCloseSequence(rect);
    co_await close->AwaitCompletion();
}

}  // namespace game
