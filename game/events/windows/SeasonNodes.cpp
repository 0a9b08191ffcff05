/*
 * Paints the pieces of the season track and wires their taps. For a stage node the order matters:
 * Init makes the tiles and the lock, Setup fills those tiles and stores the index, and Refresh
 * applies progress, claims and the bought pass. Widgets made here are held by weak references and
 * looked up again at each use, so a piece that could not be made or is gone is skipped.
 */
#include "game/events/windows/SeasonNodes.h"

#include <algorithm>
#include <string>

#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/ZEventListener.h"
#include "game/data/PropCountStr.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

// A level outside 1 to 6 gives an empty name, which ShowAward treats as no picture and hides the
// icon.
const char* BoxSprite(int level) {
    switch (level) {
        case 1: return "UI_ICON_COMMON_BOX_1";
        case 2: return "UI_ICON_COMMON_BOX_2";
        case 3: return "UI_ICON_COMMON_BOX_3";
        case 4: return "UI_ICON_COMMON_BOX_4";
        case 5: return "UI_ICON_COMMON_BOX_5";
        case 6: return "UI_ICON_COMMON_BOX_6";
        default: return "";
    }
}

bool IsTimedProp(PropType type) {
    return std::find(TimedPropTypes.begin(), TimedPropTypes.end(), type) != TimedPropTypes.end();
}

// Anchors and pivot share one point, so with a zero offset the rect's pivot lies exactly on that
// point of its parent; {0.5, 0.5} centres it.
void Place(engine::RectTransform* rect, engine::Vector2 pivotPoint) {
    if (!rect) return;
    rect->SetAnchorMin(pivotPoint);
    rect->SetAnchorMax(pivotPoint);
    rect->SetPivot(pivotPoint);
    rect->SetAnchoredPosition({0, 0});
}

}  // namespace

// --- SeasonAwardTile ---

void SeasonAwardTile::ShowAward(const SeasonAward& award) {
    engine::Image* icon = GetIconImg();
    engine::RichText* count = GetCountTmpu();
    std::string sprite;
    std::string text;
    engine::Vector2 textAt{0.5f, 0};  // centred at the bottom
    // Sprite and text start empty, and a case fills only what it shows; whatever stays empty is
    // hidden below.
    switch (award.AwardType) {
        case SeasonAwardType::Box: sprite = BoxSprite(award.BoxLv); break;
        case SeasonAwardType::Privilege: sprite = "UI_ICON_COMMON_PRIVILEGE"; break;
        case SeasonAwardType::Prop: {
            sprite = GameUtil::GetPropSprite(award.AwardPropType, false);
            const PropConfig item{award.AwardPropType, award.Count};
            // A count of 3 reads "3" for coins, centred at the bottom, and "x3" in the lower right
            // corner for other untimed props. Timed props take their text from GetCountStr and
            // stay centred.
            if (IsTimedProp(award.AwardPropType)) text = GetCountStr(item);
            else if (award.AwardPropType == PropType::Coin) text = std::to_string(award.Count);
            else {
                text = "x" + std::to_string(award.Count);
                textAt = {1, 0};
            }
            break;
        }
    }
    if (icon) {
        icon->SetSprite(sprite);
        icon->gameObject()->SetActive(!sprite.empty());
        // The native size comes from the sprite, so this has to follow SetSprite.
        if (!sprite.empty()) icon->SetNativeSize();
    }
    LocalizationMgr::SetText(count, text);
    // A box or a privilege has no amount: its count stays out of sight rather than an empty label.
    if (count) count->gameObject()->SetActive(!text.empty());
    if (count) {
        engine::RectTransform* rect = engine::RectTransform::Of(count->transform());
        rect->SetAnchorMin(textAt);
        rect->SetAnchorMax(textAt);
        rect->SetPivot(textAt);
        // The x value is only ever set to the literals 0.5 or 1, both exact as floats, so the
        // equality test reliably tells the two layouts apart.
        count->SetAlignment(textAt.x == 1 ? engine::TextAnchor::LowerRight : engine::TextAnchor::LowerCenter);
    }
}

// --- SeasonBgNode ---

void SeasonBgNode::Setup() {
    // top_ and bottom_ are this class's own spacer references here; they hide the base's private
    // anchors of the same names.
    for (auto [anchor, gap] : {std::pair{GetTopRect(), &top_}, std::pair{GetBottomRect(), &bottom_}}) {
        // A spacer that already exists is kept, so calling Setup again adds no second one.
        if (!anchor || gap->Get()) continue;
        SeasonGap* made = WidgetFactory::Make<SeasonGap>(PrefabName::UI_SEASON_GAP, anchor->transform());
        if (!made) continue;
        Place(made->GetRoot(), {0.5f, 0.5f});
        *gap = made;
    }
}

void SeasonBgNode::SetHighlightAlpha(float alpha) {
    if (engine::Image* image = GetHighlightImg()) {
        // The colour is read back first so that only its alpha changes and the tint stays.
        engine::Color c = image->GetColor();
        c.a = alpha;
        image->SetColor(c);
    }
}

// --- SeasonBorderNode ---

void SeasonBorderNode::SetFill(float fill) {
    for (engine::Image* bar : {GetUpImg(), GetDownImg()})
        if (bar) bar->SetFillAmount(fill);
}

// --- SeasonNode ---

void SeasonNode::Init(engine::ScrollRect* scroll, AwardClick onAward, StageClick onStage) {
    const auto makeTile = [this](engine::RectTransform* at) -> SeasonAwardTile* {
        if (!at) return nullptr;
        SeasonAwardTile* tile = WidgetFactory::Make<SeasonAwardTile>(PrefabName::UI_SEASON_AWARD, at->transform());
        if (tile) Place(tile->GetRoot(), {0.5f, 0.5f});
        return tile;
    };
    free_ = makeTile(GetFreeTileRect());
    pay_ = makeTile(GetPayTileRect());
    if (engine::RectTransform* at = GetPayLockRect()) {
        lock_ = WidgetFactory::Make<CommonShakeLockWidget>(PrefabName::UI_COMMON_SHAKE_LOCK_WIDGET, at->transform());
        if (lock_.Get()) Place(lock_->GetRoot(), {0.5f, 0.5f});
    }
    // Drags are handed on to the scroll so that one starting on an icon or button still moves the
    // track.
    const auto bind = [scroll](engine::Component* target, std::function<void()> click) {
        ZEventListener* listener = target ? ZEventListener::Get(target) : nullptr;
        if (!listener) return;
        listener->OnClick = std::move(click);
        GameUtil::ForwardDragToScroll(listener, scroll);
    };
    for (bool free : {true, false}) {
        SeasonAwardTile* tile = free ? free_.Get() : pay_.Get();
        // The tile is looked up when the tap comes, not captured as a pointer, so a tap after the
        // tile is gone does nothing. The callback is captured by copy because the handler outlives
        // Init.
        auto click = [this, onAward, free] {
            SeasonAwardTile* t = free ? free_.Get() : pay_.Get();
            if (t && onAward) onAward(*this, *t, free);
        };
        // Icon and claim button share one callback, so the receiver cannot tell which was tapped
        // and has to go by the node's state.
        if (tile) bind(tile->GetIconImg(), click);
        bind(free ? GetFreeClaimBtn() : GetPayClaimBtn(), click);
    }
    bind(GetStageImg(), [this, onStage] {
        if (onStage) onStage(*this);
    });
}

void SeasonNode::Setup(int index, bool first, const SeasonStageConfig& config) {
    index_ = index;
    ShowNode(GetStarImg(), first);
    ShowNode(GetStageTmpu(), !first);
    if (SeasonAwardTile* tile = free_.Get()) tile->ShowAward(config.FreeAward);
    if (SeasonAwardTile* tile = pay_.Get()) tile->ShowAward(config.PayAward);
    // Repaints the number from the new index while keeping the lock state; without it, a node set
    // up again would still show its old number.
    SetUnlocked(unlocked_);
}

void SeasonNode::SetUnlocked(bool unlocked) {
    unlocked_ = unlocked;
    if (engine::Image* stage = GetStageImg()) stage->SetSprite(unlocked ? UnlockStageBg : LockStageBg);
    const std::string number = std::to_string(index_);
    LocalizationMgr::SetText(GetStageTmpu(), CommonExtensions::WrapFontMaterial(
                                                 number, unlocked ? "font_en SDF - green - outline" : "font_en SDF - brown - outline"));
}

void SeasonNode::SetProgressFill(float fill) {
    if (engine::Image* progress = GetProgressImg()) progress->SetFillAmount(fill);
}

void SeasonNode::Refresh(int state, bool freeClaimed, bool payClaimed, bool passBought) {
    state_ = state;
    // States 0 and -1 look alike here: locked picture, empty progress line. A partial fill for the
    // stage in progress therefore has to be set after Refresh, which would otherwise reset it to
    // 0.
    const bool reached = state == 1;
    SetProgressFill(reached ? 1.0f : 0.0f);
    SetUnlocked(reached);
    ShowNode(GetFreeClaimBtn(), reached && !freeClaimed);
    ShowNode(GetFreeClaimedImg(), freeClaimed);
    if (CommonShakeLockWidget* lock = lock_.Get()) lock->gameObject()->SetActive(!passBought);
    // The golden award needs the pass as well as the stage. On a reached stage with nothing
    // claimed and no pass, the free claim button and the lock show while this button stays hidden.
    ShowNode(GetPayClaimBtn(), passBought && reached && !payClaimed);
    ShowNode(GetPayClaimedImg(), payClaimed);
}

}  // namespace game
