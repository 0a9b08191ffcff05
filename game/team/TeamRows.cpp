/*
 * Builds and fills the rows of the team lists. A row's Init binds its widgets and creates its
 * badge or portrait, so it has to run before the calls that fill the row. RefreshTexts sets the
 * fixed captions, and SetMember, SetTeam or SetRank writes the data. The member and ranking
 * setters write both outcomes of each choice, shown or hidden, own or other, so a row can be
 * filled again without keeping traces of its last content.
 */
#include "game/team/TeamRows.h"

#include <nlohmann/json.hpp>

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProperties.h"
#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/ZEventListener.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/TeamTexts.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

// Members before capacity, without clamping: 12 of 30 gives "12/30".
std::string Count(int members, int capacity) { return std::to_string(members) + "/" + std::to_string(capacity); }

void SetColor(engine::Text* label, int rgb) {
    if (label) label->SetColor(GameUtil::ColorFromRgb(rgb));
}

void SetSprite(engine::Image* image, const std::string& sprite) {
    if (image) image->SetSprite(sprite);
}

}  // namespace

// A field the template leaves out keeps its present value. An array in rankImgs replaces the whole
// list, and items that are not strings are skipped, which moves later pictures up: ["a", 5, "b"]
// gives rank 2 the picture "b".
void TeamRowSprites::Read(const nlohmann::json& props) {
    namespace P = engine::TemplateProperties;
    if (auto v = P::String(props, "normalBg")) NormalBg = *v;
    if (auto v = P::String(props, "selfBg")) SelfBg = *v;
    if (auto v = P::String(props, "normalStarBg")) NormalStarBg = *v;
    if (auto v = P::String(props, "selfStarBg")) SelfStarBg = *v;
    auto list = props.find("rankImgs");
    if (list != props.end() && list->is_array()) {
        RankImgs.clear();
        for (const auto& item : *list)
            if (item.is_string()) RankImgs.push_back(item.get<std::string>());
    }
}

std::string TeamRowSprites::RankImg(int rank) const {
    // With three pictures, rank 3 reads index 2, while ranks 0 and 4 return empty. The lower bound
    // also keeps a negative index from wrapping to a huge one in the cast.
    if (rank < 1 || rank > static_cast<int>(RankImgs.size())) return {};
    return RankImgs[static_cast<std::size_t>(rank - 1)];
}

void TeamRowStyle::ShowRank(const TeamRowSprites& sprites, int rank, bool isSelf, engine::Image* picture,
                            engine::RichText* number) {
    // This one value decides both nodes, so exactly one of picture and number is shown. With three
    // pictures, rank 2 shows its picture and rank 4 shows "4".
    const std::string medal = sprites.RankImg(rank);
    if (picture) {
        picture->SetSprite(medal);
        ShowNode(picture, !medal.empty());
    }
    if (number) {
        ShowNumber(number, rank, isSelf);
        ShowNode(number, medal.empty());
    }
}

// The player's own numbers take the SelfName colour, not SelfText, which is for the captions and
// counts around them.
void TeamRowStyle::ShowNumber(engine::RichText* label, int value, bool isSelf) {
    if (!label) return;
    label->SetText(CommonExtensions::WrapFontMaterial(std::to_string(value), GetFontMaterial(isSelf)));
    // Labels draw without font materials here: the number takes its material's colour itself.
    label->SetColor(GameUtil::ColorFromRgb(isSelf ? SelfName : NormalText));
}

// ---- TeamInfoNode ----

void TeamInfoNode::Init() {
    BindRoot();
    if (PortraitNode* portrait = WidgetFactory::Make<PortraitNode>(PrefabName::UI_PORTRAIT_NODE, GetPortraitPosRect())) {
        portrait->SetRaycastAndMask(false, false);
        engine::RectTransform::Of(portrait->transform())->SetAnchoredPosition({0, 0});
        portrait_ = portrait;
    }
    // Kept for SetMember, which moves both name labels for a leader.
    if (engine::Text* name = GetNameTxt()) nameRect_ = engine::RectTransform::Of(name->transform());
    if (engine::Text* gold = GetGoldNameTxt()) goldNameRect_ = engine::RectTransform::Of(gold->transform());
}

void TeamInfoNode::RefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetLevelDescTmpu(), "MainRankNodeLevel");
    LocalizationMgr::SetLocalizedText(GetHelpDescTmpu(), "TeamInfoNodeHelpDesc");
    LocalizationMgr::SetLocalizedText(GetLeaderTmpu(), "TeamInfoNodeLeaderDesc");
}

void TeamInfoNode::SetMember(int rank, int portraitId, const std::string& name, bool gold, int weeklyHelps, int level,
                             bool isMe, bool isLeader) {
    SetSprite(GetBgImg(), isMe ? Sprites.SelfBg : Sprites.NormalBg);
    TeamRowStyle::ShowRank(Sprites, rank, isMe, GetRankImg(), GetRankTmpu());
    if (PortraitNode* portrait = portrait_.Get()) {
        portrait->SetPortrait(portraitId);
        portrait->SetGoldBorder(gold);
    }
    // Both labels move, since either may be the visible one. Only y changes, to 23.9 for a leader
    // and 3.9 for others; x stays as the template set it.
    for (const auto& weak : {nameRect_, goldNameRect_})
        if (engine::RectTransform* rect = weak.Get())
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, isLeader ? LeaderNameY : NameY});
    const std::string shown = TeamTexts::PlainName(name);
    if (engine::Text* label = GetNameTxt()) {
        SetColor(label, isMe ? TeamRowStyle::SelfName : TeamRowStyle::NormalText);
        label->SetText(shown);
        // The plain label and the gold effect get the same text and opposite visibility, so one
        // name shows at a time.
        ShowNode(label, !gold);
    }
    if (UIOutlineEffect* effect = GetGoldNameEffect()) {
        effect->SetText(shown);
        ShowNode(effect, gold);
    }
    ShowNode(GetLeaderGo(), isLeader);
    // The level number is not in this group because ShowNumber colours it; the help count is,
    // because its text is set plainly below.
    const int text = isMe ? TeamRowStyle::SelfText : TeamRowStyle::NormalText;
    for (engine::Text* label : {static_cast<engine::Text*>(GetLevelDescTmpu()), static_cast<engine::Text*>(GetHelpDescTmpu()),
                                static_cast<engine::Text*>(GetHelpTmpu()), static_cast<engine::Text*>(GetLeaderTmpu())})
        SetColor(label, text);
    TeamRowStyle::ShowNumber(GetLevelTmpu(), level, isMe);
    SetSprite(GetHelpImg(), isMe ? Sprites.SelfStarBg : Sprites.NormalStarBg);
    if (engine::RichText* label = GetHelpTmpu()) label->SetText(std::to_string(weeklyHelps));
}

// ---- TeamNode ----

void TeamNode::Init(const ListenerGetter& listenerGetter) {
    BindRoot();
    badge_ = CommonTeamBadge::Create(GetBadgePosRect());
    engine::Button* button = GetViewBtn();
    ZEventListener* listener = nullptr;
    // Without a getter from the list, the button gets its ordinary listener.
    if (button) listener = listenerGetter ? listenerGetter(button->gameObject()) : ZEventListener::Get(button->gameObject());
    // The handler reads team_ at the time of the click, so a row given another team needs no new
    // handler. It holds a bare pointer to the row, which must outlive it.
    if (listener) listener->OnClick = [this] { OnViewClick(); };
}

void TeamNode::SetTeam(std::optional<Quillmark::entry::TeamBaseInfo> info) {
    // Stored before the check: without a team the widgets keep their last content, but team_ is
    // empty and a click opens nothing.
    team_ = std::move(info);
    if (!team_) return;
    // A missing logo or name is passed on as an empty string, so the row's earlier badge and name
    // are still overwritten.
    if (CommonTeamBadge* badge = badge_.Get()) badge->SetBadge(team_->logo.value_or(""));
    if (engine::RichText* label = GetNameTmpu()) label->SetText(TeamTexts::ShownName(team_->name.value_or("")));
    if (engine::RichText* label = GetCapacityTmpu()) label->SetText(Count(team_->curMemberCount, team_->maxMemberCount));
}

void TeamNode::RefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetCapacityDescTmpu(), "TeamCapacityDesc");
    LocalizationMgr::SetLocalizedText(GetViewTmpu(), "TeamViewBtn");
}

void TeamNode::OnViewClick() {
    // Comes before the check, so a row without a team still answers the click with feedback.
    GameUtil::PlayClickFeedback();
    if (!team_) return;
    UIMgr::GetInstance().Open(UIId::TeamInfo, {engine::Value(team_->id.value_or(""))});
}

// ---- TeamRankItem ----

void TeamRankItem::Init() {
    BindRoot();
    if (CommonTeamBadge* badge = CommonTeamBadge::Create(GetLogoRect())) {
        engine::RectTransform::Of(badge->transform())->SetAnchoredPosition({0, 0});
        badge_ = badge;
    }
}

void TeamRankItem::RefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetScoreDescTmpu(), "MainTeamRankNodeScore");
    LocalizationMgr::SetLocalizedText(GetCapacityDescTmpu(), "TeamCapacityDesc");
}

// Picks the scheme by isSelf for every background and label, and leaves the choice between rank
// picture and number to ShowRank.
void TeamRankItem::SetRank(int rank, const std::string& name, const std::string& logo, int members, int capacity,
                           int score, bool isSelf) {
    SetSprite(GetBgImg(), isSelf ? Sprites.SelfBg : Sprites.NormalBg);
    if (CommonTeamBadge* badge = badge_.Get()) badge->SetBadge(logo);
    TeamRowStyle::ShowRank(Sprites, rank, isSelf, GetRankImg(), GetRankTmpu());
    if (engine::RichText* label = GetNameTmpu()) {
        SetColor(label, isSelf ? TeamRowStyle::SelfName : TeamRowStyle::NormalText);
        label->SetText(TeamTexts::ShownName(name));
    }
    SetSprite(GetCapacityImg(), isSelf ? Sprites.SelfStarBg : Sprites.NormalStarBg);
    const int count = isSelf ? TeamRowStyle::SelfText : TeamRowStyle::NormalText;
    SetColor(GetCapacityDescTmpu(), count);
    SetColor(GetCapacityTmpu(), count);
    SetColor(GetScoreDescTmpu(), count);
    if (engine::RichText* label = GetCapacityTmpu()) label->SetText(Count(members, capacity));
    // ShowNumber gives the score its own colour, so only its caption is coloured with the group
    // above.
    TeamRowStyle::ShowNumber(GetScoreTmpu(), score, isSelf);
}

// The callbacks hand a component's template properties to Read. TeamNode has no sprite fields and
// so needs no callback.
void RegisterTeamRowComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<TeamInfoNode>("TeamInfoNode", [](TeamInfoNode& node, const nlohmann::json& p, engine::TemplateContext&) {
        node.Sprites.Read(p);
    });
    registry.Register<TeamRankItem>("TeamRankItem", [](TeamRankItem& item, const nlohmann::json& p, engine::TemplateContext&) {
        item.Sprites.Read(p);
    });
    registry.Register<TeamNode>("TeamNode");
}

}  // namespace game
