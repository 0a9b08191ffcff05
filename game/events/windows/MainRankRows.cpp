/*
 * Fills the rank tab's rows from plain values. Init binds a row's widgets and hangs a portrait or
 * badge in its holder, after which SetRow can run as often as the row gets new data. The row
 * classes differ in their widgets, so the place, name and colour rules sit in RankRowLook and
 * FillPlayerParts, which take the widgets as arguments. SetRow tests each widget before writing to
 * it, and chooses among the sprite names held in the row's public fields, so those must be set
 * first. RefreshTexts sets the fixed captions apart from the data.
 */
#include "game/events/windows/MainRankRows.h"

#include "engine/core/Transform.h"
#include "game/core/CommonExtensions.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/UIOutlineEffect.h"
#include "game/team/CommonTeamBadge.h"
#include "game/ui/widgets/PortraitNode.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

void SetShown(engine::Component* component, bool on) {
    if (component) component->gameObject()->SetActive(on);
}

// A portrait under the holder, taking no touches, at the holder's centre, scaled.
PortraitNode* MakePortrait(engine::RectTransform* holder, float scale) {
    PortraitNode* portrait = WidgetFactory::Make<PortraitNode>(PrefabName::UI_PORTRAIT_NODE, holder);
    // The callers store the result in a weak reference, and FillPlayerParts skips the portrait
    // when that is null, so a failed creation costs the row its picture only.
    if (!portrait) return nullptr;
    portrait->SetRaycastAndMask(false, false);
    portrait->GetRoot()->SetAnchoredPosition({0, 0});
    portrait->transform()->SetLocalScale({scale, scale, scale});
    return portrait;
}

void SetBg(engine::Image* image, const std::string& sprite) {
    if (image) image->SetSprite(sprite);
}

// The background, portrait, place, name and team name that the player rows share.
void FillPlayerParts(engine::Image* bg, const std::string& bgSprite, PortraitNode* portrait, int portraitId, bool gold,
                     engine::RectTransform* nameRect, engine::Text* nameTxt, engine::Text* goldNameTxt,
                     const std::string& name, engine::Color nameColour, engine::Text* teamNameTxt,
                     const std::string& teamName, engine::Color teamColour) {
    SetBg(bg, bgSprite);
    if (portrait) {
        portrait->SetPortrait(portraitId);
        portrait->SetGoldBorder(gold);
    }
    if (nameRect) {
        const engine::Vector2 at = nameRect->AnchoredPosition();
        // Only y changes: the name sits at 20 above a team name and at 2 when the team name is
        // empty. Both cases are written, so a row that is filled again for another player never
        // keeps the earlier height.
        nameRect->SetAnchoredPosition(
            {at.x, teamName.empty() ? MainCycleRankNode::NameYWithoutTeam : MainCycleRankNode::NameYWithTeam});
    }
    RankRowLook::ShowName(nameTxt, goldNameTxt, name, gold, nameColour);
    // A player in no team has the row's name alone.
    if (teamNameTxt) {
        teamNameTxt->SetText(teamName);
        teamNameTxt->SetColor(teamColour);
        SetShown(teamNameTxt, !teamName.empty());
    }
}

}  // namespace

// ---- Shared look ----

std::string RankRowLook::PlaceText(int rank, int rankMax) {
    // With a rankMax of 100, place 100 gives "100" and place 101 gives "100+".
    return rank > rankMax ? std::to_string(rankMax) + "+" : std::to_string(rank);
}

void RankRowLook::ShowPlace(engine::Image* medalImg, engine::RichText* label, const std::vector<std::string>& medals,
                            int rank, int rankMax, bool isSelf) {
    // The lower bound is tested before the cast, since 0 or a negative rank would turn into a huge
    // unsigned number. With three medals, places 1 to 3 read entries 0 to 2 and place 4 falls back
    // to the number; an empty list gives every place its number.
    const bool medal = rank >= 1 && static_cast<std::size_t>(rank) <= medals.size();
    if (medalImg) {
        if (medal) medalImg->SetSprite(medals[static_cast<std::size_t>(rank - 1)]);
        SetShown(medalImg, medal);
    }
    if (label) {
        // The text is written even when the medal covers this place; only the visibility depends
        // on the medal.
        label->SetText(CommonExtensions::WrapFontMaterial(PlaceText(rank, rankMax), FontMaterial(isSelf)));
        SetShown(label, !medal);
    }
}

void RankRowLook::ShowName(engine::Text* plain, engine::Text* gold, const std::string& name, bool isGold,
                           engine::Color colour) {
    if (plain) {
        plain->SetColor(colour);
        plain->SetText(name);
        SetShown(plain, !isGold);
    }
    if (gold) {
        // The gold label gets its text through the outline effect, not through the Text itself.
        // The effect is added on the first fill and found again on later ones. The colour argument
        // reaches the plain label alone.
        gold->gameObject()->GetOrAddComponent<UIOutlineEffect>()->SetText(name);
        SetShown(gold, isGold);
    }
}

void RankRowLook::SetColour(engine::Graphic* graphic, engine::Color colour) {
    if (graphic) graphic->SetColor(colour);
}

// ---- Scope button ----

void MainRankingTabNode::SetSelectedScope(RankScope scope) {
    // Every button can be handed the same chosen scope: each compares it with its own, so the one
    // that matches turns on and the others turn off.
    Selected = scope == scope_;
    Refresh();
}

void MainRankingTabNode::Refresh() {
    if (engine::GameObject* on = GetSelectGo()) on->SetActive(Selected);
    if (engine::GameObject* off = GetNormalGo()) off->SetActive(!Selected);
    // Global and Local have their own keys; any other scope takes the master caption.
    const char* key = scope_ == RankScope::Global  ? "RankGlobalDesc"
                      : scope_ == RankScope::Local ? "RankLocalDesc"
                                                   : "RankMasterDesc";
    // The font material is wrapped into the string itself, so a change of selection has to build
    // the text again and not just switch the two objects.
    LocalizationMgr::SetText(GetShowTmpu(), CommonExtensions::WrapFontMaterial(LocalizationMgr::GetText(key),
                                                                               Selected ? SelectMaterial : NormalMaterial));
}

// ---- Player row ----

void MainCycleRankNode::Init() {
    // The bindings must exist before GetPortraitRect is asked for the holder.
    InitRoot();
    portrait_ = MakePortrait(GetPortraitRect(), 0.6f);
}

void MainCycleRankNode::SetRow(int rank, int rankMax, int portraitId, const std::string& name, bool gold,
                               const std::string& teamName, int score, bool isSelf) {
    using L = RankRowLook;
    FillPlayerParts(GetBgImg(), isSelf ? SelfBg : NormalBg, portrait_.Get(), portraitId, gold, GetNameRect(),
                    GetNameTxt(), GetGoldNameTxt(), name, isSelf ? L::Green : L::Brown, GetTeamNameTxt(), teamName,
                    isSelf ? L::DarkGreen : L::Brown);
    L::ShowPlace(GetRankImg(), GetRankTmpu(), RankImgs, rank, rankMax, isSelf);
    L::SetColour(GetScoreDescTmpu(), isSelf ? L::Green : L::Brown);
    if (engine::RichText* label = GetScoreTmpu())
        label->SetText(CommonExtensions::WrapFontMaterial(std::to_string(score), GetFontMaterial(isSelf)));
}

void MainCycleRankNode::RefreshTexts() { LocalizationMgr::SetLocalizedText(GetScoreDescTmpu(), "MainCycleRankNodeScore"); }

// ---- Team row ----

void MainCycleTeamRankNode::Init() {
    InitRoot();
    // The badge is made under the logo holder, so InitRoot has to come first here too.
    badge_ = WidgetFactory::Make<CommonTeamBadge>(PrefabName::UI_COMMON_TEAM_BADGE, GetLogoRect());
    if (CommonTeamBadge* badge = badge_.Get()) {
        badge->Init(false);
        badge->GetRoot()->SetAnchoredPosition({0, 0});
    }
}

void MainCycleTeamRankNode::SetRow(int rank, int rankMax, const std::string& name, const std::string& logo, int members,
                                   int maxMembers, int score, bool isSelf) {
    using L = RankRowLook;
    SetBg(GetBgImg(), isSelf ? SelfBg : NormalBg);
    if (CommonTeamBadge* badge = badge_.Get()) badge->SetBadge(logo);
    L::ShowPlace(GetRankImg(), GetRankTmpu(), RankImgs, rank, rankMax, isSelf);
    if (engine::RichText* label = GetNameTmpu()) {
        // This label is a RichText, which would read tags inside a name as formatting, so the name
        // is escaped first.
        label->SetText(engine::EscapeRichText(name));
        label->SetColor(isSelf ? L::Green : L::Brown);
    }
    SetBg(GetCapacityImg(), isSelf ? SelfStarBg : NormalStarBg);
    const engine::Color capacity = isSelf ? L::DarkGreen : L::Brown;
    L::SetColour(GetCapacityDescTmpu(), capacity);
    L::SetColour(GetCapacityTmpu(), capacity);
    L::SetColour(GetScoreDescTmpu(), capacity);
    // Twelve members of at most thirty read "12/30".
    if (engine::RichText* label = GetCapacityTmpu())
        label->SetText(std::to_string(members) + "/" + std::to_string(maxMembers));
    if (engine::RichText* label = GetScoreTmpu())
        label->SetText(CommonExtensions::WrapFontMaterial(std::to_string(score), GetFontMaterial(isSelf)));
}

void MainCycleTeamRankNode::RefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetScoreDescTmpu(), "MainTeamRankNodeScore");
    LocalizationMgr::SetLocalizedText(GetCapacityDescTmpu(), "TeamCapacityDesc");
}

// ---- Level row ----

void MainRankNode::Init() {
    InitRoot();
    portrait_ = MakePortrait(GetPortraitRect(), 0.6f);
}

void MainRankNode::SetRow(int rank, int rankMax, int portraitId, const std::string& name, bool gold,
                          const std::string& teamName, int level, int round, bool isSelf, bool showRound) {
    using L = RankRowLook;
    const engine::Color team = isSelf ? L::DarkGreen : L::Brown;
    FillPlayerParts(GetBgImg(), isSelf ? SelfBg : NormalBg, portrait_.Get(), portraitId, gold, GetNameRect(),
                    GetNameTxt(), GetGoldNameTxt(), name, isSelf ? L::Green : L::Brown, GetTeamNameTxt(), teamName,
                    team);
    L::ShowPlace(GetRankImg(), GetRankTmpu(), RankImgs, rank, rankMax, isSelf);
    L::SetColour(GetLevelDescTmpu(), isSelf ? L::Green : L::Brown);
    if (engine::RichText* label = GetLevelTmpu())
        label->SetText(CommonExtensions::WrapFontMaterial(std::to_string(level), L::FontMaterial(isSelf)));
    if (engine::Image* box = GetRoundRectImg()) {
        box->SetSprite(isSelf ? SelfStarBg : NormalStarBg);
        // A round of 0 still shows its box; a negative round hides it even when showRound is set.
        box->gameObject()->SetActive(showRound && round >= 0);
    }
    if (engine::RichText* label = GetRoundTmpu()) {
        // The round label is bound below the box, so it needs no switch of its own: a negative
        // number written here stays hidden with the box.
        label->SetText(std::to_string(round));
        label->SetColor(team);
    }
}

}  // namespace game
