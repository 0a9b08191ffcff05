/*
 * Fills the cells of a team battle ranking: team rows, member rows and the separators between
 * them. A row's Init binds its parts and creates the child widgets, which it then refers to
 * weakly; SetData writes one entry into them, so Init has to come first. The row sprites come from
 * the template's properties through the readers registered at the end. What a member row shows
 * beyond its award and score is done by free functions that take the parts as arguments and so
 * don't depend on the cell class.
 */
#include "game/team/TeamBattleRankNodes.h"

#include <nlohmann/json.hpp>

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProperties.h"
#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/ZEventListener.h"
#include "game/ui/widgets/TeamTexts.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

void SetSprite(engine::Image* image, const std::string& sprite) {
    if (image) image->SetSprite(sprite);
}

void SetColor(engine::Text* label, int rgb) {
    if (label) label->SetColor(GameUtil::ColorFromRgb(rgb));
}

CommonCoinGroup* MakeCoinGroup(engine::RectTransform* parent) {
    CommonCoinGroup* group = WidgetFactory::Make<CommonCoinGroup>(PrefabName::UI_COMMON_COIN_GROUP, parent);
    // Placed at zero offset from its anchor in the parent; a failed creation returns null, which
    // ShowAward accepts.
    if (group) engine::RectTransform::Of(group->transform())->SetAnchoredPosition({0, 0});
    return group;
}

// The coin group shows an award that has items, and hides without one.
void ShowAward(CommonCoinGroup* group, const TeamBattleAward& award) {
    if (!group) return;
    const bool any = !award.Awrads.empty();
    ShowNode(group, any);
    // A hidden group keeps its previous award, which isn't seen because the next award with items
    // replaces it as it is shown.
    if (any) group->SetAward(award.AwardImg, award.Awrads);
}

// The points, coloured by the row's scheme.
void ShowScore(engine::RichText* label, int score, bool self) {
    if (!label) return;
    SetColor(label, self ? TeamRowStyle::SelfText : TeamRowStyle::NormalText);
    label->SetText(std::to_string(score));
}

}  // namespace

// ---- Team cell ----

void TeamBattleRankTeamNode::Init() {
    // Comes first, since the parent rects used below are among the bound parts.
    BindRoot();
    badge_ = CommonTeamBadge::Create(GetLogoRect());
    if (CommonTeamBadge* badge = badge_.Get()) engine::RectTransform::Of(badge->transform())->SetAnchoredPosition({0, 0});
    coinGroup_ = MakeCoinGroup(GetCoinGroupPosRect());
}

// Writes both the player's own look and the ordinary one explicitly, so a cell filled again for
// another row keeps no colour or background from the last one.
void TeamBattleRankTeamNode::SetData(int rank, const std::string& logo, const std::string& name,
                                     const TeamBattleAward& award, int score, bool self) {
    SetSprite(GetBgImg(), self ? Sprites.SelfBg : Sprites.NormalBg);
    TeamRowStyle::ShowRank(Sprites, rank, self, GetRankImg(), GetRankTmpu());
    if (CommonTeamBadge* badge = badge_.Get()) badge->SetBadge(logo);
    if (engine::RichText* label = GetNameTmpu()) {
        // The own row's name has a colour of its own, apart from the one ShowScore gives its
        // points.
        SetColor(label, self ? TeamRowStyle::SelfName : TeamRowStyle::NormalText);
        label->SetText(TeamTexts::ShownName(name));
    }
    ShowAward(coinGroup_.Get(), award);
    SetSprite(GetShieldImg(), self ? Sprites.SelfStarBg : Sprites.NormalStarBg);
    ShowScore(GetShieldsTmpu(), score, self);
}

void TeamBattleRankTeamNode::SetTapAction(std::function<void()> action) {
    // Replaces the action set before, so a reused cell answers only for its present row.
    if (ZEventListener* listener = ZEventListener::Get(gameObject())) listener->OnClick = std::move(action);
}

// Has to reach each graphic of the row by itself; the badge and coin group pass the setting on to
// their own parts. A graphic added to the cell needs a line here too.
void TeamBattleRankTeamNode::SetMaskable(bool on) {
    CommonExtensions::SetMaskable(GetBgImg(), on);
    if (CommonTeamBadge* badge = badge_.Get()) badge->SetMaskable(on);
    CommonExtensions::SetMaskable(GetRankTmpu(), on);
    CommonExtensions::SetMaskable(GetRankImg(), on);
    CommonExtensions::SetMaskable(GetNameTmpu(), on);
    CommonExtensions::SetMaskable(GetShieldImg(), on);
    CommonExtensions::SetMaskable(GetShieldsTmpu(), on);
    CommonExtensions::SetMaskable(GetShieldIconImg(), on);
    if (CommonCoinGroup* group = coinGroup_.Get()) group->SetMaskable(on);
}

// ---- Member cell ----

void TeamBattleRankMemberNode::Init() {
    BindRoot();
    portrait_ = MakeRankPortrait(GetPortraitRect());
    coinGroup_ = MakeCoinGroup(GetCoinGroupPosRect());
}

// The background, shield, award and score are set here as in a team row; rank, portrait and name
// go through ShowRankMember.
void TeamBattleRankMemberNode::SetData(int rank, int portraitId, const std::string& name, bool gold,
                                       const TeamBattleAward& award, int score, bool self) {
    SetSprite(GetBgImg(), self ? Sprites.SelfBg : Sprites.NormalBg);
    SetSprite(GetShieldImg(), self ? Sprites.SelfStarBg : Sprites.NormalStarBg);
    ShowRankMember(Sprites, portrait_.Get(), GetRankImg(), GetRankTmpu(), GetNameTxt(), GetGoldNameEffect(), rank,
                   portraitId, name, gold, self);
    ShowAward(coinGroup_.Get(), award);
    ShowScore(GetShieldsTmpu(), score, self);
}

void TeamBattleRankMemberNode::SetMaskable(bool on) {
    // Passes the gold name's text as well as the plain one, since either may be the name on show.
    SetRankMemberMaskable(on, GetBgImg(), portrait_.Get(), GetRankTmpu(), GetRankImg(), GetNameTxt(), GetGoldNameTxt());
    CommonExtensions::SetMaskable(GetShieldImg(), on);
    CommonExtensions::SetMaskable(GetShieldsTmpu(), on);
    CommonExtensions::SetMaskable(GetShieldIconImg(), on);
    if (CommonCoinGroup* group = coinGroup_.Get()) group->SetMaskable(on);
}

void SetRankMemberMaskable(bool on, engine::Image* bg, PortraitNode* portrait, engine::RichText* rankTmpu,
                           engine::Image* rankImg, engine::Text* nameTxt, engine::Text* goldNameTxt) {
    CommonExtensions::SetMaskable(bg, on);
    if (portrait) portrait->SetMaskable(on);
    CommonExtensions::SetMaskable(rankTmpu, on);
    CommonExtensions::SetMaskable(rankImg, on);
    CommonExtensions::SetMaskable(nameTxt, on);
    CommonExtensions::SetMaskable(goldNameTxt, on);
}

PortraitNode* MakeRankPortrait(engine::RectTransform* parent) {
    PortraitNode* portrait = WidgetFactory::Make<PortraitNode>(PrefabName::UI_PORTRAIT_NODE, parent);
    if (!portrait) return nullptr;
    // Both settings start off; masking can be switched later through SetRankMemberMaskable.
    portrait->SetRaycastAndMask(false, false);
    engine::RectTransform* rect = engine::RectTransform::Of(portrait->transform());
    rect->SetAnchoredPosition({0, 0});
    // The same factor on all three axes keeps the portrait's proportions.
    rect->SetLocalScale({TeamBattleRankMemberNode::PortraitScale, TeamBattleRankMemberNode::PortraitScale,
                         TeamBattleRankMemberNode::PortraitScale});
    return portrait;
}

// Shows one member's rank, portrait and name, skipping a missing portrait or name label. The name
// has two labels, plain and gold, of which gold selects one.
void ShowRankMember(const TeamRowSprites& sprites, PortraitNode* portrait, engine::Image* rankImg,
                    engine::RichText* rankTmpu, engine::Text* nameTxt, UIOutlineEffect* goldName, int rank,
                    int portraitId, const std::string& name, bool gold, bool self) {
    if (portrait) {
        portrait->SetPortrait(portraitId);
        portrait->SetGoldBorder(gold);
    }
    TeamRowStyle::ShowRank(sprites, rank, self, rankImg, rankTmpu);
    const std::string shown = TeamTexts::PlainName(name);
    if (nameTxt) {
        // The own-row colour goes only to the plain label, so a gold name looks the same in the
        // player's own row.
        SetColor(nameTxt, self ? TeamRowStyle::SelfName : TeamRowStyle::NormalText);
        nameTxt->SetText(shown);
        // Both labels get the text, and the opposite conditions here and below keep them from
        // showing together.
        ShowNode(nameTxt, !gold);
    }
    if (goldName) {
        goldName->SetText(shown);
        ShowNode(goldName, gold);
    }
}

// ---- Separator cell ----

void TeamBattleRankSeparateNode::SetData(int style, const std::string& key) {
    // Style 1 takes the normal sprite, and every other value the one for not participating.
    SetSprite(GetBgImg(), style == 1 ? NormalSp : NotParticipateSp);
    LocalizationMgr::SetLocalizedText(GetNoticeTmpu(), key);
}

void TeamBattleRankSeparateNode::SetMaskable(bool on) {
    CommonExtensions::SetMaskable(GetBgImg(), on);
    CommonExtensions::SetMaskable(GetNoticeTmpu(), on);
}

// Ties each cell type to its name in the templates, with a reader that copies the template's
// properties into the node.
void RegisterTeamBattleRankNodes() {
    namespace P = engine::TemplateProperties;
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<TeamBattleRankTeamNode>(
        "TeamBattleRankTeamNode",
        [](TeamBattleRankTeamNode& node, const nlohmann::json& p, engine::TemplateContext&) { node.Sprites.Read(p); });
    registry.Register<TeamBattleRankMemberNode>(
        "TeamBattleRankMemberNode",
        [](TeamBattleRankMemberNode& node, const nlohmann::json& p, engine::TemplateContext&) { node.Sprites.Read(p); });
    registry.Register<TeamBattleRankSeparateNode>(
        "TeamBattleRankSeparateNode",
        [](TeamBattleRankSeparateNode& node, const nlohmann::json& p, engine::TemplateContext&) {
            // A property the template leaves out keeps the value the node already has.
            if (auto v = P::String(p, "normalSp")) node.NormalSp = *v;
            if (auto v = P::String(p, "notParticipateSp")) node.NotParticipateSp = *v;
        });
}

}  // namespace game
