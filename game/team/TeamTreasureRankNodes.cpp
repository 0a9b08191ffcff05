/*
 * Fills the pieces of the team treasure's rank view: an award tile, a member row that holds one
 * such tile, and a stage box with a claimable and a display-only form.
 * RegisterTeamTreasureRankNodes ties the classes to their template names and reads their sprites
 * from the template properties. Rows and boxes need Init before their setters, since it binds the
 * child nodes and, for a row, creates the portrait and the tile. After that, SetData, SetTarget
 * and SetState may be called again to show new values.
 */
#include "game/team/TeamTreasureRankNodes.h"

#include <nlohmann/json.hpp>

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProperties.h"
#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/data/PropCountStr.h"
#include "game/team/TeamBattleRankNodes.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

void SetColor(engine::Text* label, int rgb) {
    if (label) label->SetColor(GameUtil::ColorFromRgb(rgb));
}

// A picture at its own size.
void ShowPicture(engine::Image* image, const std::string& sprite) {
    if (!image) return;
    image->SetSprite(sprite);
    // Has to follow SetSprite, because the native size is taken from the sprite now shown.
    image->SetNativeSize();
}

}  // namespace

// ---- Award tile ----

void TeamTreasureRankAward::SetAward(const PropConfig& award) {
    // Coins have a layout of their own, with a plain number; every other prop uses the icon and
    // the text from GetCountStr. Both rects are switched on each call, so a reused tile does not
    // keep the layout of its previous award.
    const bool coin = award.Type == PropType::Coin;
    ShowNode(GetCoinRect(), coin);
    ShowNode(GetPropRect(), !coin);
    if (coin) {
        if (engine::RichText* label = GetCoinTmpu()) label->SetText(std::to_string(award.Count));
        return;
    }
    if (engine::Image* icon = GetAwardImg()) icon->SetSprite(GameUtil::GetPropSprite(award.Type, false));
    if (engine::RichText* label = GetAwardCntTmpu()) label->SetText(GetCountStr(award));
}

void TeamTreasureRankAward::SetMaskable(bool on) {
    CommonExtensions::SetMaskable(GetAwardImg(), on);
    CommonExtensions::SetMaskable(GetAwardCntTmpu(), on);
    CommonExtensions::SetMaskable(GetCoinImg(), on);
    CommonExtensions::SetMaskable(GetCoinTmpu(), on);
}

// ---- Member row ----

void TeamTreasureRankNode::Init() {
    BindRoot();
    portrait_ = MakeRankPortrait(GetPortraitRect());
    engine::GameObject* tile = WidgetFactory::Instantiate(PrefabName::UI_TEAM_TREASURE_RANK_AWARD, GetAwardPosRect());
    if (auto* award = tile ? tile->GetComponent<TeamTreasureRankAward>() : nullptr) {
        award->BindRoot();
        engine::RectTransform::Of(award->transform())->SetAnchoredPosition({0, 0});
        award_ = award;
    }
}

void TeamTreasureRankNode::SetData(int rank, int portraitId, const std::string& name, bool gold, int count,
                                   const PropConfig& award, bool self) {
    if (engine::Image* bg = GetBgImg()) bg->SetSprite(self ? Sprites.SelfBg : Sprites.NormalBg);
    if (engine::Image* counter = GetLollipopRectImg()) counter->SetSprite(self ? Sprites.SelfStarBg : Sprites.NormalStarBg);
    ShowRankMember(Sprites, portrait_.Get(), GetRankImg(), GetRankTmpu(), GetNameTxt(), GetGoldNameEffect(), rank,
                   portraitId, name, gold, self);
    if (engine::RichText* label = GetLollipopTmpu()) {
        SetColor(label, self ? TeamRowStyle::SelfText : TeamRowStyle::NormalText);
        label->SetText(std::to_string(count));
    }
    TeamTreasureRankAward* tile = award_.Get();
    // An award of type None hides the tile and leaves its old content untouched, which is then
    // rewritten the next time a real award is shown.
    const bool any = award.Type != PropType::None;
    ShowNode(tile, any);
    if (tile && any) tile->SetAward(award);
}

void TeamTreasureRankNode::SetMaskable(bool on) {
    SetRankMemberMaskable(on, GetBgImg(), portrait_.Get(), GetRankTmpu(), GetRankImg(), GetNameTxt(), GetGoldNameTxt());
    // The tile's graphics belong to its own component, so the row has to pass the switch on for
    // them to be masked along with the rest.
    if (TeamTreasureRankAward* tile = award_.Get()) tile->SetMaskable(on);
    CommonExtensions::SetMaskable(GetLollipopRectImg(), on);
    CommonExtensions::SetMaskable(GetLollipopIconImg(), on);
    CommonExtensions::SetMaskable(GetLollipopTmpu(), on);
}

// ---- Stage box ----

void TeamTreasureBox::Init(int tier, bool interactive) {
    BindRoot();
    tier_ = tier;
    interactive_ = interactive;
    ShowPicture(GetInvalidBoxImg(), GetTierSprite(false));
    ShowNode(GetValidGo(), interactive);
    ShowNode(GetInvalidGo(), !interactive);
}

// Tiers count from 1, and any value other than 1 or 2 takes the third box's pictures. The
// reference points at the box's own strings, so it must not outlive the box.
const std::string& TeamTreasureBox::GetTierSprite(bool open) const {
    switch (tier_) {
        case 1: return open ? Box1Open : Box1;
        case 2: return open ? Box2Open : Box2;
        default: return open ? Box3Open : Box3;
    }
}

// Writes both forms' labels, so the number is right whichever form Init made visible.
void TeamTreasureBox::SetTarget(int count) {
    const std::string text = std::to_string(count);
    if (engine::RichText* label = GetValidCountTmpu()) label->SetText(text);
    if (engine::RichText* label = GetInvalidCountTmpu()) label->SetText(text);
}

// Neither Init nor SetState writes the claim label, so this must be called separately for the
// button to get its text.
void TeamTreasureBox::RefreshTexts() { LocalizationMgr::SetLocalizedText(GetClaimTmpu(), "Claim"); }

// In the interactive form Claim shows a closed box with the button, Complete an open one with the
// mark, Normal a closed one with the target count, and AllComplete an open box alone.
void TeamTreasureBox::SetState(TeamTreasureBoxState state) {
    using S = TeamTreasureBoxState;
    state_ = state;
    if (interactive_) {
        ShowPicture(GetBoxImg(), GetTierSprite(state == S::Complete || state == S::AllComplete));
        ShowNode(GetCompleteGo(), state == S::Complete);
        ShowNode(GetClaimBtn(), state == S::Claim);
        ShowNode(GetValidCountGo(), state == S::Normal);
        return;
    }
    // The display bar marks what was reached; once every box is claimed it shows only the boxes.
    const bool reached = state == S::Claim || state == S::Complete;
    ShowPicture(GetInvalidBoxImg(), GetTierSprite(reached));
    ShowNode(GetInvalidCompleteGo(), reached);
    ShowNode(GetInvalidCountGo(), state == S::Normal);
}

// Must run before templates naming these components are built, or Init of a row would find no
// award component on its tile.
void RegisterTeamTreasureRankNodes() {
    namespace P = engine::TemplateProperties;
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<TeamTreasureRankAward>("TeamTreasureRankAward");
    registry.Register<TeamTreasureRankNode>(
        "TeamTreasureRankNode",
        [](TeamTreasureRankNode& node, const nlohmann::json& p, engine::TemplateContext&) { node.Sprites.Read(p); });
    registry.Register<TeamTreasureBox>(
        "TeamTreasureBox", [](TeamTreasureBox& box, const nlohmann::json& p, engine::TemplateContext&) {
            // Each picture is optional: a property missing from the template leaves the box's
            // default in place.
            if (auto v = P::String(p, "box1")) box.Box1 = *v;
            if (auto v = P::String(p, "box1Open")) box.Box1Open = *v;
            if (auto v = P::String(p, "box2")) box.Box2 = *v;
            if (auto v = P::String(p, "box2Open")) box.Box2Open = *v;
            if (auto v = P::String(p, "box3")) box.Box3 = *v;
            if (auto v = P::String(p, "box3Open")) box.Box3Open = *v;
        });
}

}  // namespace game
