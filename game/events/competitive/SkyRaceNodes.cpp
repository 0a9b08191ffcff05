/*
 * Fills and animates the rows and podium cells of the sky race standings. A row needs Init first,
 * which binds its parts and makes the portrait; SetRacer then stores the count and target that
 * SetSize and AppendProgressTween place the plane by. Each flight ends by setting the row's badge.
 * Podium cells are folded by SetShown, filled by SetPlace and unfolded by AppendPopIn. Both kinds
 * of tween go into a sequence the caller passes in. A tap on the player's own cell only dispatches
 * an event; the claim itself is not made here.
 */
#include "game/events/competitive/SkyRaceNodes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProperties.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ResRef.h"
#include "game/core/ShowNode.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

void SetSprite(engine::Image* image, const std::string& sprite) {
    if (image) image->SetSprite(sprite);
}

// A missing rect counts as width 0, so the layout sums below need no null checks of their own.
float WidthOf(engine::RectTransform* rect) { return rect ? rect->SizeDelta().x : 0.0f; }

}  // namespace

// ---- Row ----

void SkyRaceRankNode::Init(engine::Canvas* canvas) {
    BindRoot();
    canvas_ = canvas;
    // Without the portrait slot no portrait is made, and SetRacer then skips the portrait part.
    if (engine::RectTransform* parent = GetPortraitPosRect()) {
        portrait_ = WidgetFactory::Make<PortraitNode>(PrefabName::UI_PORTRAIT_NODE, parent);
        if (PortraitNode* portrait = portrait_.Get()) {
            portrait->SetRaycastAndMask(false, false);
            engine::RectTransform::Of(portrait->transform())->SetAnchoredPosition({0, 0});
        }
    }
}

void SkyRaceRankNode::SetRacer(int portraitId, const std::string& name, const std::string& /*teamName*/, bool goldName,
                               int count, int target, bool finished, bool isSelf) {
    SetSprite(GetPlayerInfoBgImg(), isSelf ? SelfInfoBg : NormalInfoBg);
    if (engine::Text* label = GetPlayerNameTxt()) label->SetColor(GameUtil::ColorFromRgb(isSelf ? SelfNameRgb : NormalNameRgb));
    engine::RichText* team = GetTeamNameTmpu();
    if (team) team->SetColor(GameUtil::ColorFromRgb(isSelf ? SelfTeamRgb : NormalTeamRgb));
    SetSprite(GetPlaneImg(), isSelf ? SelfPlane : NormalPlane);

    if (PortraitNode* portrait = portrait_.Get()) {
        portrait->SetPortrait(portraitId);
        portrait->SetGoldBorder(goldName);
    }
    // The plain and the gold label both get the name, but just one is shown, so a row reused for
    // another racer can switch between them without keeping an old name.
    if (engine::Text* label = GetPlayerNameTxt()) {
        label->SetText(name);
        ShowNode(label, !goldName);
    }
    if (UIOutlineEffect* gold = GetGoldPlayerNameEffect()) {
        gold->SetText(name);
        ShowNode(gold, goldName);
    }
    if (team) team->SetText("");

    // Kept for SetSize, which has to place the plane again once the track's width changes.
    count_ = count;
    target_ = target;
    if (engine::RectTransform* plane = GetPlanePosRect()) {
        plane->SetAnchoredPosition({GetProgressOffset(count, target), 0});
        ShowNode(plane, !finished);
    }
    // At 0 wins the bubble is hidden, though its text is still set.
    ShowCount(count, count > 0);
}

void SkyRaceRankNode::ShowRankBadge(int rank) {
    // Ranks count from 1 and RankImgs from 0, so rank 1 takes entry 0. A rank outside the podium,
    // such as the -1 of a finished flight, gives an empty name, which hides the badge below.
    const std::string sprite = rank >= 1 && rank <= SkyRaceMgr::PodiumPlaces ? RaceNodeParts::SpriteAt(RankImgs, rank - 1)
                                                                             : std::string();
    SetSprite(GetRankImg(), sprite);
    engine::RectTransform* badge = GetRankRect();
    if (!badge) return;
    ShowNode(badge, !sprite.empty());
    engine::WeakRef<engine::RectTransform> anchor(badge);
    const int place = rank <= SkyRaceMgr::PodiumPlaces ? rank : -1;
    // Assigning replaces the handler of an earlier rank. It fixes the place now but asks for the
    // awards at the tap, and the weak anchor makes the tap do nothing once the badge is gone.
    ZEventListener::Get(badge->gameObject())->OnClick = [anchor, place] {
        if (engine::RectTransform* at = anchor.Get())
            RaceNodeParts::OpenAwardsBubble(SkyRaceMgr::GetRankAwards(place), at, BubbleDir::Left, {WidthOf(at), 0});
    };
}

void SkyRaceRankNode::SetRowVisible(bool show) {
    ShowNode(GetPlayerInfoRect(), show);
    ShowNode(GetPlaneRaceRect(), show);
}

// The track takes what the info panel and the badge leave over: a row 900 wide with a 250 info
// panel and a 100 badge gets a track of 550 starting at x 250. The plane is placed last because
// its offset is read from the track's new width.
void SkyRaceRankNode::SetSize(float width, float height) {
    if (auto* root = engine::RectTransform::Of(transform())) root->SetSizeDelta({width, height});
    const float info = WidthOf(GetPlayerInfoRect());
    if (engine::RectTransform* track = GetPlaneRaceRect()) {
        track->SetSizeDelta({width - info - WidthOf(GetRankRect()), track->SizeDelta().y});
        track->SetAnchoredPosition({info, track->AnchoredPosition().y});
    }
    if (engine::RectTransform* plane = GetPlanePosRect()) plane->SetAnchoredPosition({GetProgressOffset(count_, target_), 0});
}

// Maps wins to the plane's x. The plane's own width is taken off first, so that at the target its
// far edge meets the track's end: with a track of 600 and a plane of 100, 3 of 15 wins give 3 / 15
// * 500 = 100. A target of 0 or less gives 0 and avoids the division. The count is not clamped, so
// one above the target lands past the end.
float SkyRaceRankNode::GetProgressOffset(int count, int target) {
    if (target <= 0) return 0;
    const float free = WidthOf(GetPlaneRaceRect()) - WidthOf(GetPlanePosRect());
    return static_cast<float>(count) / static_cast<float>(target) * free;
}

float SkyRaceRankNode::AppendProgressTween(const engine::SequencePtr& sequence, float at, int from, int to,
                                           int /*target*/, bool finishing, int rank) {
    // Both ends use the target from SetRacer, so that call has to come first; with the initial
    // target of 0 both offsets are 0 and the plane would not move.
    const float x0 = GetProgressOffset(from, target_);
    const float x1 = GetProgressOffset(to, target_);
    // Time follows distance within limits: 100 units at 300 per second would take 0.33 s and is
    // raised to 1 s, while 750 units would take 2.5 s and is cut to 2 s.
    const float duration = std::clamp(std::abs(x1 - x0) / Speed, MinMoveSeconds, MaxMoveSeconds);
    engine::RectTransform* plane = GetPlanePosRect();
    // The duration is returned even when nothing is inserted, so the caller's timing still holds.
    if (!sequence || !plane) return duration;

    // Lives in a shared pointer because the setter has to remember the last number shown between
    // its calls.
    auto shown = std::make_shared<int>(from);
    engine::WeakRef<engine::RectTransform> weakPlane(plane);
    auto flight = engine::Tweens::To(
        [from] { return static_cast<float>(from); },
        [this, shown, weakPlane, from, to, x0, x1](float v) {
            // A flight that gains nothing stays where it is.
            const float share = to != from ? (v - static_cast<float>(from)) / static_cast<float>(to - from) : 0.0f;
            if (engine::RectTransform* p = weakPlane.Get()) p->SetAnchoredPosition({x0 + share * (x1 - x0), 0});
            // Rounding down shows a win only once it is fully reached: on a flight from 3 to 5 the
            // bubble stays at 3 until the value gets to 4. The label is rewritten only when the
            // whole number changes, not on every step.
            const int c = static_cast<int>(std::floor(v));
            if (c != *shown) {
                ShowCount(c, true);
                *shown = c;
            }
        },
        static_cast<float>(to), duration);
    flight->SetEase(engine::Ease::OutSine)->SetTarget(plane);
    // The badge is settled on landing, so it does not give the new place away during the flight.
    flight->OnComplete([this, weakPlane, finishing, rank] {
        if (finishing) {
            ShowRankBadge(-1);
            ShowNode(weakPlane.Get(), false);
        } else {
            ShowRankBadge(rank);
        }
    });
    sequence->Insert(at, flight);
    return duration;
}

void SkyRaceRankNode::ShowCount(int count, bool shown) {
    ShowNode(GetSkyRaceCntBubbleRect(), shown);
    if (engine::RichText* label = GetSkyRaceCntTmpu()) label->SetText(std::to_string(count));
}

// ---- Podium cell ----

void SkyRaceVictoryNode::SetPlace(int rank, bool isSelf) {
    engine::RectTransform* root = GetRoot();
    if (root) root->SetSizeDelta({isSelf ? SelfWidth : NormalWidth, root->SizeDelta().y});
    SetSprite(GetBgImg(), isSelf ? SelfBg : NormalBg);
    ShowNode(GetClaimTmpu(), isSelf);

    const SpriteName box = SkyRaceMgr::GetPodiumBoxSpriteId(rank);
    if (engine::Image* image = GetBoxImg(); image && box != SpriteName::None) {
        image->SetSprite(ResRef::GetSprite(box));
        image->SetNativeSize();
    }
    // The picture is resized only if a sprite was set. On the own cell it takes no raycasts, which
    // leaves taps on it to the root's claim handler.
    if (engine::Image* image = GetRankImg()) {
        RaceNodeParts::ShowSprite(image, RaceNodeParts::SpriteAt(RankImgs, rank - 1));
        if (!image->SpriteName().empty()) image->SetNativeSize();
        image->SetRaycastTarget(!isSelf);
    }

    // The null callback matters for a cell that is filled again: one that was the player's own
    // must stop claiming when it shows someone else.
    if (root) {
        ZEventListener::Get(root->gameObject())->OnClick =
            isSelf ? ZEventListener::Callback([] { ZEventSystem::Dispatch(ZEventType::OnSkyRaceClaimAwards, {}); })
                   : nullptr;
    }
    if (engine::RectTransform* boxRect = GetBoxRect()) {
        ZEventListener* listener = ZEventListener::Get(boxRect->gameObject());
        // Cleared first, so a place without awards does not keep the bubble of the place shown
        // before. Unlike the row's badge, the box fixes its awards here, when the cell is filled.
        listener->OnClick = nullptr;
        if (auto awards = SkyRaceMgr::GetRankAwards(rank)) {
            engine::WeakRef<engine::RectTransform> anchor(boxRect);
            listener->OnClick = [anchor, awards] {
                if (engine::RectTransform* at = anchor.Get())
                    RaceNodeParts::OpenAwardsBubble(awards, at, BubbleDir::Up, BoxBubbleOffset);
            };
        }
    }
}

void SkyRaceVictoryNode::AppendPopIn(const engine::SequencePtr& sequence, float at) {
    engine::RectTransform* root = GetRoot();
    if (!sequence || !root) return;
    // The tween runs from the current scale to 1, so the cell has to be folded with
    // SetShown(false) beforehand or there is nothing to see. OutBack overshoots a little before it
    // settles.
    sequence->Insert(at, engine::Tweens::Scale(root, {1, 1, 1}, PopInSeconds)->SetEase(engine::Ease::OutBack));
}

void SkyRaceVictoryNode::RefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetClaimTmpu(), "Claim");
}

void SkyRaceVictoryNode::SetShown(bool show) {
    // Only x is folded; y and z stay 1, so the pop-in opens the cell sideways.
    if (engine::RectTransform* root = GetRoot()) root->SetLocalScale({show ? 1.0f : 0.0f, 1, 1});
}

// ---- Registration ----

void RegisterSkyRaceNodes() {
    namespace P = engine::TemplateProperties;
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<SkyRaceRankNode>(
        "SkyRaceRankNode", [](SkyRaceRankNode& node, const nlohmann::json& p, engine::TemplateContext&) {
            // Every property is optional: one the template leaves out keeps the field's present
            // value.
            if (auto v = P::String(p, "normalInfoBg")) node.NormalInfoBg = *v;
            if (auto v = P::String(p, "selfInfoBg")) node.SelfInfoBg = *v;
            if (auto v = P::String(p, "normalPlane")) node.NormalPlane = *v;
            if (auto v = P::String(p, "selfPlane")) node.SelfPlane = *v;
            if (auto v = RaceNodeParts::ReadSpriteList(p, "rankImgs")) node.RankImgs = *v;
        });
    registry.Register<SkyRaceVictoryNode>(
        "SkyRaceVictoryNode", [](SkyRaceVictoryNode& node, const nlohmann::json& p, engine::TemplateContext&) {
            if (auto v = P::String(p, "selfBg")) node.SelfBg = *v;
            if (auto v = P::String(p, "normalBg")) node.NormalBg = *v;
            if (auto v = RaceNodeParts::ReadSpriteList(p, "rankImgs")) node.RankImgs = *v;
        });
}

}  // namespace game
