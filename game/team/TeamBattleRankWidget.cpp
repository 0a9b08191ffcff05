/*
 * Fills the two-tab ranking of the team battle and keeps its recycled list up to date. Data passes
 * through three stages: the battle record becomes light entries that point into it, LayoutRows
 * copies these into rows that own their data, and a row writes itself into a cell when it has one.
 * Init has to run first, because it binds the parts and measures the row heights that SetSize and
 * LayoutRows use. Open hooks the scroll listener and builds the team tab, and Close unhooks it.
 * The flag for the shown tab decides both the look of the tabs and which rows Refresh builds.
 */
#include "game/team/TeamBattleRankWidget.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProperties.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/TextKey.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/services/QuillmarkData.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/BubbleParams.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

using Define = QuillmarkDefine;

// Assigns the handler instead of adding one, so a second call for the same node replaces the first
// action. A missing node is skipped.
void BindClick(engine::GameObject* node, std::function<void()> action) {
    if (!node) return;
    if (ZEventListener* listener = ZEventListener::Get(node)) listener->OnClick = std::move(action);
}

// Null when the template can't be instantiated or has no T on its root object, so each caller
// checks the result.
template <class T>
T* MakeNode(PrefabName name, engine::Transform* parent) {
    engine::GameObject* go = WidgetFactory::Instantiate(name, parent);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

// ---- Rows ----

void TeamBattleRankRow::SetTeam(int rank, const std::string& teamId, const std::string& name, const std::string& logo,
                                TeamBattleAward award, int score, bool self) {
    // Clears what the row held before, so that a row reused for another kind keeps no portrait,
    // gold name or separator text. The string arguments must not be this row's own fields, since
    // those are emptied here before they are copied.
    Dispose();
    Kind = TeamBattleRankRowKind::Team;
    Rank = rank;
    TeamId = teamId;
    Name = name;
    Logo = logo;
    Award = std::move(award);
    Score = score;
    Self = self;
}

void TeamBattleRankRow::SetMember(int rank, const std::string& name, int portraitId, bool gold, TeamBattleAward award,
                                  int score, bool self) {
    Dispose();
    Kind = TeamBattleRankRowKind::Member;
    Rank = rank;
    Name = name;
    PortraitId = portraitId;
    Gold = gold;
    Award = std::move(award);
    Score = score;
    Self = self;
}

void TeamBattleRankRow::SetSeparator(int style, const std::string& key) {
    Dispose();
    Kind = TeamBattleRankRowKind::Seperate;
    SepStyle = style;
    SepKey = key;
}

// Puts every field back to its default. The cell pointer is only forgotten, not handed back to a
// pool. Height and Position are zeroed too, so a caller sets them after the SetTeam, SetMember or
// SetSeparator call that runs this.
void TeamBattleRankRow::Dispose() {
    Kind = TeamBattleRankRowKind::Team;
    Rank = 0;
    Name.clear();
    Award.AwardImg = SpriteName::None;
    Award.Awrads.clear();
    Score = 0;
    Self = false;
    Position = engine::Vector2::Zero();
    Height = 0;
    Logo.clear();
    TeamId.clear();
    PortraitId = 0;
    Gold = false;
    SepStyle = 0;
    SepKey.clear();
    Cell = nullptr;
}

// The cell's own kind picks the branch, which is what makes the downcasts valid; the row's Kind is
// not consulted.
void TeamBattleRankRow::ApplyToCell() {
    if (!Cell) return;
    switch (Cell->GetKind()) {
        case TeamBattleRankRowKind::Seperate:
            static_cast<TeamBattleRankSeparateNode*>(Cell)->SetData(SepStyle, SepKey);
            break;
        case TeamBattleRankRowKind::Member:
            static_cast<TeamBattleRankMemberNode*>(Cell)->SetData(Rank, PortraitId, Name, Gold, Award, Score, Self);
            break;
        case TeamBattleRankRowKind::Team: {
            auto* team = static_cast<TeamBattleRankTeamNode*>(Cell);
            team->SetData(Rank, Logo, Name, Award, Score, Self);
            // Set again with each fill, so a recycled cell acts for the row it shows now. The
            // action holds a bare pointer to the row, which must therefore stay at its address for
            // as long as the cell can be tapped.
            team->SetTapAction([this] { ShowViewTeamBubble(); });
            break;
        }
    }
}

void TeamBattleRankRow::ShowViewTeamBubble() {
    if (TeamId.empty() || !Cell || Cell->GetKind() != TeamBattleRankRowKind::Team) return;
    auto param = std::make_shared<ShowFuncBubbleParam>();
    param->PosRect = static_cast<TeamBattleRankTeamNode*>(Cell)->GetLogoRect();
    // The id is copied into the action, so the bubble's button still opens the right team after
    // this row has been cleared or refilled.
    param->Funcs.push_back(BubbleFuncParam{2, TextKey("ViewTeamBtn"), [id = TeamId] {
                                               UIMgr::GetInstance().Open(UIId::TeamInfo, {engine::Value(id)});
                                           }});
    param->Reverse = false;
    param->Offset = {0, 40};
    UIMgr::GetInstance().Open(UIId::ShowFuncBubble, {engine::Value::Payload<ShowFuncBubbleParam>(std::move(param))});
}

// ---- Set-up ----

TeamBattleRankWidget* TeamBattleRankWidget::Create(engine::RectTransform* parent) {
    auto* widget = MakeNode<TeamBattleRankWidget>(PrefabName::UI_TEAM_BATTLE_RANK_WIDGET, parent);
    if (widget) widget->Init();
    return widget;
}

void TeamBattleRankWidget::Init() {
    BindRoot();
    // The list gets its cell maker before the measuring below, which already asks it for cells.
    list_.Bind(GetRanksSr(), GetRankContentRect(), [this](TeamBattleRankRowKind kind) { return MakeCell(kind); });
    // The row heights are the templates' own: one cell of each kind is made and waits in its pool.
    auto measure = [this](TeamBattleRankRowKind kind) {
        ITeamBattleRankCell* cell = list_.GetCell(kind);
        // A kind whose cell can't be made counts as height 0.
        if (!cell) return 0.0f;
        const float height = cell->GetRect()->Size().y;
        list_.ReleaseCell(cell);
        return height;
    };
    teamHeight_ = measure(TeamBattleRankRowKind::Team);
    memberHeight_ = measure(TeamBattleRankRowKind::Member);
    separatorHeight_ = measure(TeamBattleRankRowKind::Seperate);
    // The names are crossed: the battle tab shows the teams, and the team tab shows the members of
    // the player's team.
    BindClick(GetBattleTabGo(), [this] { OnTeamTabClick(); });
    BindClick(GetTeamTabGo(), [this] { OnMemberTabClick(); });
}

// Close needs the bound scroll rect to remove its listener, so it runs before the base class
// clears the bindings.
void TeamBattleRankWidget::OnDestroy() {
    Close();
    list_.Clear();
    entries_.clear();
    TeamBattleRankWidgetViewRefs::OnDestroy();
}

// Makes one new cell under the list's content, or null if the content or the template is missing.
// The team and member cells are set up through Init, while a separator only needs its parts bound.
ITeamBattleRankCell* TeamBattleRankWidget::MakeCell(TeamBattleRankRowKind kind) {
    engine::RectTransform* content = GetRankContentRect();
    if (!content) return nullptr;
    switch (kind) {
        case TeamBattleRankRowKind::Team: {
            auto* cell = MakeNode<TeamBattleRankTeamNode>(PrefabName::UI_TEAM_BATTLE_RANK_TEAM_NODE, content);
            if (!cell) return nullptr;
            cell->Init();
            // A drag that starts on a team row still scrolls the list.
            GameUtil::ForwardDragToScroll(ZEventListener::Get(cell->gameObject()), GetRanksSr());
            return cell;
        }
        case TeamBattleRankRowKind::Member: {
            auto* cell = MakeNode<TeamBattleRankMemberNode>(PrefabName::UI_TEAM_BATTLE_RANK_MEMBER_NODE, content);
            if (cell) cell->Init();
            return cell;
        }
        case TeamBattleRankRowKind::Seperate: {
            auto* cell = MakeNode<TeamBattleRankSeparateNode>(PrefabName::UI_TEAM_BATTLE_RANK_SEPERATE_NODE, content);
            if (cell) cell->BindRoot();
            return cell;
        }
    }
    return nullptr;
}

void TeamBattleRankWidget::SetSize(float width, float height, float inset) {
    // The root is resized before the list's height is read, so a list rect that stretches with it
    // is measured at its new size.
    if (engine::RectTransform* root = engine::RectTransform::Of(transform())) root->SetSizeDelta({width, height});
    float listHeight = 0;
    if (engine::ScrollRect* scroll = GetRanksSr()) {
        engine::RectTransform* rect = engine::RectTransform::Of(scroll->transform());
        rect->SetOffsetMin({rect->OffsetMin().x, -inset});
        listHeight = rect->Size().y;
    }
    // With a team row of 100, a list height of 600 and an inset of 20, the list gets -480 and 20.
    // The row height comes from Init, so a size set earlier would count it as 0.
    list_.SetInset(teamHeight_ - listHeight + inset, inset);
}

// ---- Opening and tabs ----

void TeamBattleRankWidget::Open() {
    // Each opening starts on the team tab. The flag is set directly because SelectTab would skip
    // the rebuild if that tab were already current, and would otherwise send the tab change event.
    memberTab_ = false;
    // The flag keeps a second Open without a Close from adding another listener.
    if (engine::ScrollRect* scroll = GetRanksSr(); scroll && !listening_) {
        scrollListener_ = scroll->OnValueChanged().AddListener([this](engine::Vector2) { list_.OnScroll(); });
        listening_ = true;
    }
    RefreshTabs();
    Refresh();
}

void TeamBattleRankWidget::Close() {
    list_.ForgetOwnRow();
    // A repeated Close ends here, and so does the one from OnDestroy when the widget was never
    // opened.
    if (!listening_) return;
    if (engine::ScrollRect* scroll = GetRanksSr()) scroll->OnValueChanged().RemoveListener(scrollListener_);
    listening_ = false;
    scrollListener_ = 0;
}

void TeamBattleRankWidget::Refresh() {
    list_.ForgetOwnRow();
    // The adapter sorts the record at every read: once per rebuild.
    const Define::TeamBattleInfo* info = QuillmarkHelper::GetInstance().GetBattleInfo();
    if (memberTab_) BuildMemberRows(info);
    else BuildTeamRows(info);
}

void TeamBattleRankWidget::SelectTab(bool member) {
    // Tapping the tab already shown neither rebuilds the rows nor sends the event.
    if (memberTab_ == member) return;
    memberTab_ = member;
    RefreshTabs();
    Refresh();
    // Sent last, so a receiver finds the new tab's flag and rows in place.
    ZEventSystem::Dispatch(ZEventType::OnTeamBattleTabChange, {});
}

void TeamBattleRankWidget::OnTeamTabClick() {
    GameUtil::PlayClickFeedback();
    SelectTab(false);
}

void TeamBattleRankWidget::OnMemberTabClick() {
    GameUtil::PlayClickFeedback();
    SelectTab(true);
}

// Shows one of the two looks of each tab. On the team tab these are the selected look on the left
// and the normal one on the right.
void TeamBattleRankWidget::RefreshTabs() {
    ShowNode(GetBattleTabSelectGo(), !memberTab_);
    ShowNode(GetTeamTabNormalGo(), !memberTab_);
    ShowNode(GetBattleTabNormalGo(), memberTab_);
    ShowNode(GetTeamTabSelectGo(), memberTab_);
    if (engine::Image* left = GetBattleTabImg()) left->SetSprite(memberTab_ ? mSp_Left_Normal : mSp_Left_Select);
    if (engine::Image* right = GetTeamTabImg()) right->SetSprite(memberTab_ ? mSp_Right_Select : mSp_Right_Normal);
}

// Both looks of a tab get the same text, so switching tabs only has to show and hide nodes.
void TeamBattleRankWidget::RefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetBattleTabNormalTmpu(), "TeamBattleTeamTab");
    LocalizationMgr::SetLocalizedText(GetBattleTabSelectTmpu(), "TeamBattleTeamTab");
    LocalizationMgr::SetLocalizedText(GetTeamTabNormalTmpu(), "TeambattleMemberTab");
    LocalizationMgr::SetLocalizedText(GetTeamTabSelectTmpu(), "TeambattleMemberTab");
}

// ---- Entries ----

void TeamBattleRankWidget::BuildTeamRows(const Define::TeamBattleInfo* info) {
    entries_.clear();
    if (info) {
        const std::string myTeam = QuillmarkHelper::GetInstance().TeamId();
        entries_.reserve(info->GlobalList.size());
        for (std::size_t i = 0; i < info->GlobalList.size(); ++i) {
            const Define::TeamBattleTeamData& team = info->GlobalList[i];
            ShowDataWrapper entry;
            entry.Type = TeamBattleRankRowKind::Team;
            // The place is the position in the record's list, so index 0 is rank 1 and the order
            // of the record decides the ranking.
            entry.Rank = static_cast<int>(i) + 1;
            entry.TeamInfo = &team;
            // An empty id never matches, so a player without a team owns no row.
            entry.Self = !myTeam.empty() && myTeam == team.teamId;
            entries_.push_back(entry);
        }
    }
    LayoutRows();
}

void TeamBattleRankWidget::BuildMemberRows(const Define::TeamBattleInfo* info) {
    entries_.clear();
    if (info) {
        const std::string& me = QuillmarkHelper::GetInstance().UserIdMD5();
        // Two extra places for the separators inserted below.
        entries_.reserve(info->TeamMemberList.size() + 2);
        for (std::size_t i = 0; i < info->TeamMemberList.size(); ++i) {
            const Define::TeamBattleMemberData& member = info->TeamMemberList[i];
            ShowDataWrapper entry;
            entry.Type = TeamBattleRankRowKind::Member;
            // Ranks are given before the separators go in, so a separator uses up no rank: if one
            // lands between the second and third member, the third still has rank 3.
            entry.Rank = static_cast<int>(i) + 1;
            entry.MemberInfo = &member;
            entry.Self = !me.empty() && me == member.userIdMd5;
            entries_.push_back(entry);
        }
        // Separators before the first member without points and before the first barred one.
        InsertSeparatorBefore(
            entries_, [](const Define::TeamBattleMemberData& m) { return !m.userData || m.userData->BattleCnt == 0; }, 1,
            TextKey("TeamBattleNoContribution"));
        // Both separators go by the first match, so they divide the groups properly only when the
        // record lists members with points first, then those without, then the barred ones.
        InsertSeparatorBefore(entries_, [](const Define::TeamBattleMemberData& m) { return m.isBan; }, 2,
                              TextKey("TeamBattleNotParticipate"));
    }
    LayoutRows();
}

// ---- Layout ----

void TeamBattleRankWidget::LayoutRows() {
    list_.BeginLayout(entries_.size());
    // Read once, so that all gold portraits are judged at the same moment.
    const engine::DateTime now = engine::DateTime::Now();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const ShowDataWrapper& entry = entries_[i];
        TeamBattleRankRow& row = list_.At(i);
        switch (entry.Type) {
            case TeamBattleRankRowKind::Seperate:
                row.SetSeparator(entry.SepStyle, entry.SepKey);
                row.Height = separatorHeight_;
                break;
            case TeamBattleRankRowKind::Member: {
                const Define::TeamBattleMemberData& member = *entry.MemberInfo;
                if (!member.userData) {
                    // A member the backend sent without data: shown with no points, no name and
                    // no gold portrait.
                    GameLog::LogWarningFormat("团战成员没有数据：{0}", member.userIdMd5);
                    row.SetMember(entry.Rank, std::string(), 0, false, TeamBattleAward{}, 0, entry.Self);
                } else {
                    const QuillmarkData& data = *member.userData;
                    // Gold lasts only while the present time is before the stored end; at that
                    // exact time it is already plain.
                    const bool gold = now < QuillmarkData::Str2Dt(data.GoldPortrait);
                    TeamBattleAward award;
                    // A member without points or barred from the battle keeps the rank but gets an
                    // empty award. Rank 4 with 0 points, for example, shows no reward of rank 4.
                    if (data.BattleCnt >= 1 && !member.isBan) award = TeamBattleMgr::GetRankAward(entry.Rank, true);
                    row.SetMember(entry.Rank, data.Name, data.PortraitId, gold, std::move(award), data.BattleCnt,
                                  entry.Self);
                }
                row.Height = memberHeight_;
                break;
            }
            case TeamBattleRankRowKind::Team: {
                const Define::TeamBattleTeamData& team = *entry.TeamInfo;
                // Unlike a member's, a team's award depends on its rank alone, whatever its
                // contribution.
                row.SetTeam(entry.Rank, team.teamId, team.name, team.logo, TeamBattleMgr::GetRankAward(entry.Rank, false),
                            team.contribution, entry.Self);
                row.Height = teamHeight_;
                break;
            }
        }
        // Comes after the height is set, since filling the row has just reset it to 0.
        list_.Place(i, entry.Self);
    }
    list_.EndLayout();
}

void RegisterTeamBattleRankWidget() {
    namespace P = engine::TemplateProperties;
    engine::ComponentRegistry::Instance().Register<TeamBattleRankWidget>(
        "TeamBattleRankWidget", [](TeamBattleRankWidget& w, const nlohmann::json& p, engine::TemplateContext&) {
            // A property the template leaves out keeps the field as it was. Widgets copied from
            // the template take these sprites through the copy constructor.
            if (auto v = P::String(p, "spLeftNormal")) w.mSp_Left_Normal = *v;
            if (auto v = P::String(p, "spLeftSelect")) w.mSp_Left_Select = *v;
            if (auto v = P::String(p, "spRightNormal")) w.mSp_Right_Normal = *v;
            if (auto v = P::String(p, "spRightSelect")) w.mSp_Right_Select = *v;
        });
    // The cells are registered along with the widget, so one call covers all the templates the
    // list needs.
    RegisterTeamBattleRankNodes();
}

}  // namespace game
