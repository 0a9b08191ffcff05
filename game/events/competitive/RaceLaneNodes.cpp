/*
 * Fills, sizes and animates one racer's lane, then registers the two concrete lanes with their
 * template properties. The shared code asks the lane for its parts on each call and leaves what
 * differs to virtual hooks. Init makes the portrait and box that Fill later writes to. Fill
 * remembers count and target so that SetSize can place the marker again once the track length is
 * known. Moves are worked out from the track as it stands when they are appended, so sizing has to
 * come first.
 */
#include "game/events/competitive/RaceLaneNodes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/TemplateProperties.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PrefKey.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

// Parts come from bindings that may be null, so a lane lacking a node skips that step.
void SetSprite(engine::Image* image, const std::string& sprite) {
    if (image) image->SetSprite(sprite);
}

void SetScale(engine::RectTransform* rect, engine::Vector3 scale) {
    if (rect) rect->SetLocalScale(scale);
}

}  // namespace

// ---- The shared lane ----

void RaceLane::Init() {
    // Parts holds raw pointers gathered afresh in each method. Closures that outlive the call take
    // WeakRefs instead.
    const Parts p = GetParts();
    if (p.PortraitPos) {
        portrait_ = WidgetFactory::Make<PortraitNode>(PrefabName::UI_PORTRAIT_NODE, p.PortraitPos);
        if (PortraitNode* portrait = portrait_.Get()) {
            portrait->SetRaycastAndMask(false, false);
            engine::RectTransform::Of(portrait->transform())->SetAnchoredPosition({0, 0});
        }
    }
    if (p.BoxPos) MakeBox(p.BoxPos);
}

// Rewrites what a lane shows, so the same lane can be filled again for another racer. It leaves
// the badge and the victory panel's scale alone; ShowRankBadge and ShowVictory set those.
void RaceLane::Fill(int portraitId, const std::string& name, bool goldName, int count, int target, bool finished,
                    int rank, bool isSelf) {
    const Parts p = GetParts();
    SetSprite(p.InfoBg, isSelf ? Look.SelfBg : Look.NormalBg);
    SetSprite(p.VictoryBg, VictoryBg(isSelf));
    if (p.Name) p.Name->SetColor(isSelf ? Look.SelfNameColor : Look.NormalNameColor);
    SetSprite(p.MarkerImage, isSelf ? Look.SelfMarker : Look.NormalMarker);

    ShowNode(p.Claim, isSelf);
    // Only the height changes: 235 on the player's own lane, 200 on the others.
    if (p.Victory) p.Victory->SetSizeDelta({p.Victory->SizeDelta().x, isSelf ? SelfVictoryHeight : NormalVictoryHeight});

    if (PortraitNode* portrait = portrait_.Get()) {
        portrait->SetPortrait(portraitId);
        portrait->SetGoldBorder(goldName);
    }
    // The name goes into both the plain and the gold label and just one is shown, so switching
    // goldName on a refill leaves no old text behind.
    if (p.Name) {
        p.Name->SetText(name);
        ShowNode(p.Name, !goldName);
    }
    if (p.GoldNameEffect) {
        p.GoldNameEffect->SetText(name);
        ShowNode(p.GoldNameEffect, goldName);
    }
    FitGoldName();

    // Kept for SetSize, which has no count of its own to place the marker with.
    count_ = count;
    target_ = target;
    PlaceMarker(p.Holder, GetProgressOffset(count, target));
    ShowNode(p.Holder, !finished);
    ShowCount(count);
    ShowVictoryPlace(rank);
    SetBoxStage();

    // The own panel claims (taps on the box fall through to it); another lane's box shows the
    // place's awards.
    if (p.Victory) {
        // Assigning nullptr matters on a refill: a lane that was the player's own would otherwise
        // go on dispatching the claim event.
        ZEventListener::Get(p.Victory->gameObject())->OnClick =
            isSelf ? ZEventListener::Callback([event = ClaimEvent()] { ZEventSystem::Dispatch(event, {}); }) : nullptr;
    }
    SetBoxClickable(!isSelf);
    if (engine::RectTransform* box = GetBoxRect()) {
        engine::WeakRef<engine::RectTransform> anchor(p.BoxPos);
        ZEventListener::Get(box->gameObject())->OnClick = [this, rank, anchor] {
            ShowAwards(rank, anchor.Get(), BoxBubbleOffset);
        };
    }
}

// Lays out the track in what is left between the info area and the badge. With height 900, info y
// 200, badge height 80 and badge y -20 the track is 900 - 200 - 80 - 20 = 600.
void RaceLane::SetSize(float width, float height) {
    const Parts p = GetParts();
    if (p.Root) p.Root->SetSizeDelta({width, height});
    if (p.Race && p.Info && p.Rank) {
        const float track = height - p.Info->AnchoredPosition().y - p.Rank->SizeDelta().y + p.Rank->AnchoredPosition().y;
        p.Race->SetSizeDelta({width, track});
    }
    // The same count lies at a different offset once the track length changes, so the marker is
    // placed again after the resize.
    PlaceMarker(p.Holder, GetProgressOffset(count_, target_));
    PlaceStartMark();
}

// Hides by zero scale, not by switching the node off, because the finishing move shrinks the badge
// through the same scale. Showing it therefore has to set the scale back to 1.
void RaceLane::ShowRankBadge(int rank) {
    const Parts p = GetParts();
    if (!p.Rank) return;
    ZEventListener* listener = ZEventListener::Get(p.Rank->gameObject());
    if (rank <= 0) {
        p.Rank->SetLocalScale({0, 0, 0});
        listener->OnClick = nullptr;
        return;
    }
    ShowBadgePlace(rank);
    p.Rank->SetLocalScale({1, 1, 1});
    engine::WeakRef<engine::RectTransform> anchor(p.Rank);
    listener->OnClick = [this, rank, anchor] { ShowAwards(rank, anchor.Get(), BadgeBubbleOffset); };
}

// Folding sets only y to 0, which is the start AppendPopIn needs: its tween runs from the current
// scale to full size.
void RaceLane::ShowVictory(int rank, bool /*isSelf*/) {
    const Parts p = GetParts();
    if (rank < 1) {
        SetScale(p.Victory, {1, 0, 1});
        return;
    }
    ShowVictoryPlace(rank);
    SetScale(p.Victory, {1, 1, 1});
}

// Works in track offsets. With 600 units of free travel and a target of 30, going from 5 to 20
// wins runs from 100 to 400 and takes 300 / 300 = 1 second; 5 to 30 takes 500 / 300, about 1.67.
// Shorter moves still last 1 second and longer ones stop at 2. A finishing move takes 1 second
// whatever its distance.
float RaceLane::AppendProgressTween(const engine::SequencePtr& sequence, float at, int from, int to, int target,
                                    bool finishing, int rank) {
    const Parts p = GetParts();
    const float p0 = GetProgressOffset(from, target_);
    const float p1 = GetProgressOffset(to, target_);
    const float duration =
        finishing ? FinishSeconds : std::clamp(std::abs(p1 - p0) / Speed, MinMoveSeconds, MaxMoveSeconds);
    const float end = finishing ? p1 + FinishOvershoot : p1;
    // The duration is returned even when nothing can be inserted, so the caller's timing still
    // holds.
    if (!sequence || !p.Holder) return duration;

    struct MoveState {
        float previous = 0;
        int shown = 0;
        bool crossed = false;
        float crossedAt = -1;
    };
    // Shared by the move and the clock tween below, whose callbacks run after this method has
    // returned.
    auto state = std::make_shared<MoveState>(MoveState{p0, from, false, -1});
    engine::WeakRef<engine::RectTransform> holder(p.Holder);
    engine::WeakRef<engine::RectTransform> badge(p.Rank);

    // The getter returns the fixed p0, so the move starts at the `from` count wherever the marker
    // stands when the sequence reaches it.
    auto move = engine::Tweens::To(
        [p0] { return p0; },
        [this, state, holder, finishing, p1, to, target](float pos) {
            // Compares the previous and the current position, since a frame can step over the
            // finish: with p1 at 600, going from 590 to 610 still counts as crossing.
            if (finishing && !state->crossed && state->previous < p1 && p1 <= pos) state->crossed = true;
            PlaceMarker(holder.Get(), pos);
            // The marker runs on past the finish; the count it shows stops at the move's end.
            const int c = std::min(GetCountAtOffset(pos, target), to);
            // The label is written only when the whole number changes, not on every frame.
            if (c != state->shown) {
                ShowCount(c);
                state->shown = c;
            }
            state->previous = pos;
        },
        end, duration);
    move->SetEase(engine::Ease::OutSine)->SetTarget(p.Holder);
    // A finished lane ends with badge and marker hidden, the marker state Fill gives for
    // `finished`. After an ordinary move place 1 keeps its badge, while place 3 becomes -1 and is
    // hidden.
    move->OnComplete([this, holder, finishing, rank] {
        if (finishing) {
            ShowRankBadge(-1);
            ShowNode(holder.Get(), false);
        } else {
            ShowRankBadge(rank <= 1 ? rank : -1);
        }
    });
    sequence->Insert(at, move);

    // Runs linearly from 0 to `duration` over `duration` seconds, so t is the time since the move
    // began. The eased position could not time an even shrink.
    auto clock = engine::Tweens::To(
        [] { return 0.0f; },
        [state, badge](float t) {
            if (!state->crossed) return;
            // A negative crossedAt means the crossing time is not yet taken. Crossed at 0.5 s, the
            // badge has scale 0.7 at 0.6 s and is gone by about 0.83 s; the max keeps it from
            // turning negative.
            if (state->crossedAt < 0) state->crossedAt = t;
            const float s = std::max(0.0f, 1 - BadgeShrinkPerSecond * (t - state->crossedAt));
            SetScale(badge.Get(), {s, s, s});
        },
        duration, duration);
    clock->SetEase(engine::Ease::Linear)->SetTarget(p.Holder);
    sequence->Insert(at, clock);
    return duration;
}

// Expects ShowVictory to have folded the panel; one already at full size has nowhere to grow from.
void RaceLane::AppendPopIn(const engine::SequencePtr& sequence, float at) {
    const Parts p = GetParts();
    if (!sequence || !p.Victory) return;
    sequence->Insert(at, engine::Tweens::Scale(p.Victory, {1, 1, 1}, PopInSeconds)->SetEase(engine::Ease::OutBack));
}

// The marker can travel the track's height less its own. A track of 700 with a holder of 100
// leaves 600, so 12 of 30 wins gives 240. The count is not capped at the target.
float RaceLane::GetProgressOffset(int count, int target) {
    if (target <= 0) return 0;
    const Parts p = GetParts();
    if (!p.Race || !p.Holder) return 0;
    const float free = p.Race->SizeDelta().y - p.Holder->SizeDelta().y;
    return static_cast<float>(count) / static_cast<float>(target) * free;
}

// Inverse of GetProgressOffset, rounded down so a win shows only once its offset is reached: 250
// of 600 with target 30 is 12.5 and gives 12.
int RaceLane::GetCountAtOffset(float offset, int target) {
    if (target <= 0) return 0;
    const Parts p = GetParts();
    if (!p.Race || !p.Holder) return 0;
    const float free = p.Race->SizeDelta().y - p.Holder->SizeDelta().y;
    // Guards the division when the track is no taller than the holder, as it may be before
    // SetSize.
    if (free <= 0) return 0;
    return static_cast<int>(std::floor(offset / free * static_cast<float>(target)));
}

// Each lane's ViewRefs class overrides this and calls it before clearing its bindings.
void RaceLane::OnDestroy() {
    portrait_.Reset();
}

void RaceLane::PlaceMarker(engine::RectTransform* holder, float offset) {
    if (holder) holder->SetAnchoredPosition({0, offset});
}

void RaceLane::ShowCount(int count) {
    const Parts p = GetParts();
    ShowNode(p.Bubble, count > 0);
    if (p.Count) p.Count->SetText(std::to_string(count));
}

// A template because the getters are generated separately in each ViewRefs class and RaceLane
// declares none of them. The marker's parts stay null here until the lane's GetParts adds them.
template <class Refs>
RaceLane::Parts RaceLane::SharedParts(Refs& r) {
    Parts p;
    p.Root = engine::RectTransform::Of(r.transform());
    p.Rank = r.GetRankRect();
    p.Victory = r.GetVictoryRect();
    p.VictoryBg = r.GetVictoryBgImg();
    p.BoxPos = r.GetBoxPosRect();
    p.Claim = r.GetClaimTmpu();
    p.Info = r.GetInfoRect();
    p.InfoBg = r.GetInfoBgImg();
    p.PortraitPos = r.GetPortraitPosRect();
    p.Name = r.GetNameTxt();
    p.GoldName = r.GetGoldNameTxt();
    p.GoldNameEffect = r.GetGoldNameEffect();
    p.Race = r.GetRaceRect();
    return p;
}

// ---- Racing ----

void RacingRankNode::RefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetClaimTmpu(), "Claim");
}

void RacingRankNode::ShowRankAwards(int rank, engine::RectTransform* anchor, engine::Vector2 offset) {
    RaceNodeParts::OpenAwardsBubble(RacingMgr::GetInstance().GetRankAwards(rank), anchor, BubbleDir::Down, offset);
}

RaceLane::Parts RacingRankNode::GetParts() {
    Parts p = SharedParts(*this);
    p.Holder = GetRacingPosRect();
    p.Marker = GetRacingRect();
    p.MarkerImage = GetRacingImg();
    p.Bubble = GetRacingBubbleRect();
    p.Count = GetRacingCntTmpu();
    return p;
}

// If the box cannot be made, box_ stays empty and the box hooks below quietly do nothing.
void RacingRankNode::MakeBox(engine::RectTransform* parent) {
    RacingBox* box = WidgetFactory::Make<RacingBox>(PrefabName::UI_RACING_BOX, parent);
    if (!box) return;
    box->SetClickable(true);
    engine::RectTransform::Of(box->transform())->SetAnchoredPosition({0, 0});
    box_ = box;
}

// The stage comes from the local store, not from the racer, so lanes filled at the same stage show
// the same box.
void RacingRankNode::SetBoxStage() {
    if (RacingBox* box = box_.Get()) box->SetStageBox(LocalStore::GetInt(PrefKey::RacingStage));
}

void RacingRankNode::SetBoxClickable(bool clickable) {
    if (RacingBox* box = box_.Get()) box->SetClickable(clickable);
}

// With null here Fill attaches no tap handler for the awards.
engine::RectTransform* RacingRankNode::GetBoxRect() {
    RacingBox* box = box_.Get();
    return box ? engine::RectTransform::Of(box->transform()) : nullptr;
}

// Places count from 1 and the sprite list from 0, so place 1 takes entry 0.
void RacingRankNode::ShowBadgePlace(int rank) {
    RaceNodeParts::ShowSprite(GetRankImg(), RaceNodeParts::SpriteAt(RankSps, rank - 1));
}

void RacingRankNode::ShowVictoryPlace(int rank) {
    RaceNodeParts::ShowSprite(GetVictoryRankImg(), RaceNodeParts::SpriteAt(RankSps, rank - 1));
}

// Must run after the text is set. The text goes in through GoldNameEffect, which is bound to the
// same node as this label.
void RacingRankNode::FitGoldName() {
    engine::RectTransform* rect = GetGoldNameTxt() ? GetGoldNameTxt()->rectTransform() : nullptr;
    if (!rect) return;
    // The label sizes itself to its text; its width is read once the layout has caught up.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    const float w = rect->SizeDelta().x;
    // Shrinks long names only. A width of 120 gives scale 0.75 and x -45; a width of 60 keeps
    // scale 1 with x -30. Setting the scale every time lets a short name undo an earlier shrink.
    const float s = w > GoldNameWidth ? GoldNameWidth / w : 1.0f;
    rect->SetAnchoredPosition({-w * s / 2, rect->AnchoredPosition().y});
    rect->SetLocalScale({s, s, s});
}

// Puts the mark one holder height up the track, so it follows the holder's size and not the
// marker's progress.
void RacingRankNode::PlaceStartMark() {
    engine::RectTransform* mark = GetRacingStartPosRect();
    engine::RectTransform* holder = GetRacingPosRect();
    if (mark && holder) mark->SetAnchoredPosition({0, holder->SizeDelta().y});
}

// ---- Space mission ----

void SpaceMissionRankNode::RefreshTexts() { LocalizationMgr::SetLocalizedText(GetClaimTmpu(), "Claim"); }

void SpaceMissionRankNode::ShowRankAwards(int rank, engine::RectTransform* anchor, engine::Vector2 offset) {
    RaceNodeParts::OpenAwardsBubble(SpaceMissionMgr::GetInstance().GetRankAwards(rank), anchor, BubbleDir::Down,
                                    offset);
}

RaceLane::Parts SpaceMissionRankNode::GetParts() {
    Parts p = SharedParts(*this);
    p.Holder = GetRocketPosRect();
    p.Marker = GetRocketRect();
    p.MarkerImage = GetRocketImg();
    p.Bubble = GetRocketBubbleRect();
    p.Count = GetSpaceMissionCntTmpu();
    return p;
}

void SpaceMissionRankNode::MakeBox(engine::RectTransform* parent) {
    SpaceMissionBox* box = WidgetFactory::Make<SpaceMissionBox>(PrefabName::UI_SPACE_MISSION_BOX, parent);
    if (!box) return;
    // Init binds the box's own rect before setting the tap state, which needs the bound image.
    box->Init(true);
    engine::RectTransform::Of(box->transform())->SetAnchoredPosition({0, 0});
    box_ = box;
}

// The lane shows the box closed whatever the racer's progress.
void SpaceMissionRankNode::SetBoxStage() {
    if (SpaceMissionBox* box = box_.Get()) box->SetBox(LocalStore::GetInt(PrefKey::SpaceMissionStage), false);
}

void SpaceMissionRankNode::SetBoxClickable(bool clickable) {
    if (SpaceMissionBox* box = box_.Get()) box->SetClickable(clickable);
}

engine::RectTransform* SpaceMissionRankNode::GetBoxRect() {
    SpaceMissionBox* box = box_.Get();
    return box ? engine::RectTransform::Of(box->transform()) : nullptr;
}

// The number is written as given; ShowRankBadge has already turned away places below 1.
void SpaceMissionRankNode::ShowBadgePlace(int rank) {
    if (engine::RichText* label = GetRankTmpu()) label->SetText(std::to_string(rank));
}

void SpaceMissionRankNode::ShowVictoryPlace(int rank) {
    if (engine::RichText* label = GetVictoryRankTmpu()) label->SetText(std::to_string(rank));
}

// ---- Registration ----

namespace {

// A property missing from the template leaves the field as it was. The marker keys are passed in
// because the lanes name them differently, such as normalRacing and normalRocket.
void ReadLook(RaceLaneLook& look, const nlohmann::json& p, const char* normalMarker, const char* selfMarker) {
    namespace P = engine::TemplateProperties;
    if (auto v = P::String(p, "normalBg")) look.NormalBg = *v;
    if (auto v = P::String(p, "selfBg")) look.SelfBg = *v;
    if (auto v = P::String(p, normalMarker)) look.NormalMarker = *v;
    if (auto v = P::String(p, selfMarker)) look.SelfMarker = *v;
    if (auto v = P::ColorValue(p, "normalNameColor")) look.NormalNameColor = *v;
    if (auto v = P::ColorValue(p, "selfNameColor")) look.SelfNameColor = *v;
}

}  // namespace

void RegisterRaceLaneNodes() {
    namespace P = engine::TemplateProperties;
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<RacingRankNode>(
        "RacingRankNode", [](RacingRankNode& node, const nlohmann::json& p, engine::TemplateContext&) {
            ReadLook(node.Look, p, "normalRacing", "selfRacing");
            if (auto v = RaceNodeParts::ReadSpriteList(p, "rankSps")) node.RankSps = *v;
            // Only the racing lane reads claim backgrounds, as its VictoryBg uses them; the space
            // mission lane answers with the info backgrounds from Look.
            if (auto v = P::String(p, "normalClaimBg")) node.NormalClaimBg = *v;
            if (auto v = P::String(p, "selfClaimBg")) node.SelfClaimBg = *v;
        });
    registry.Register<SpaceMissionRankNode>(
        "SpaceMissionRankNode", [](SpaceMissionRankNode& node, const nlohmann::json& p, engine::TemplateContext&) {
            ReadLook(node.Look, p, "normalRocket", "selfRocket");
        });
}

}  // namespace game
