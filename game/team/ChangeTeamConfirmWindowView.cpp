/*
 * Shows two teams next to each other and, on confirmation, starts the join as a task that does not
 * depend on the window. SetTeams unpacks and stores both records, then fills badges and names;
 * OnConfirm later reads the stored next_. OnInit must come before SetTeams, because it creates the
 * badges to fill. The background, the close and cancel buttons and the finished join all close
 * through CloseSelf.
 */
#include "game/team/ChangeTeamConfirmWindowView.h"

#include <functional>
#include <variant>
#include <utility>

#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/TeamTexts.h"

namespace game {

namespace {

void BindClick(engine::GameObject* node, std::function<void()> action) {
    if (ZEventListener* listener = ZEventListener::Get(node, false)) listener->OnClick = std::move(action);
}

// Gives null unless the value is a payload tagged as a Team record. The tag has to be compared
// first, because static_pointer_cast checks nothing itself. The result shares ownership with the
// payload.
ChangeTeamConfirmWindowView::TeamRecord TeamOf(const engine::Value& value) {
    const auto* payload = std::get_if<engine::PayloadValue>(&value.data);
    if (!payload || payload->type != engine::EnumTypeTag<Quillmark::entry::Team>()) return nullptr;
    return std::static_pointer_cast<const Quillmark::entry::Team>(payload->ptr);
}

}  // namespace

void ChangeTeamConfirmWindowView::OnInit() {
    // Must come first: the base stores the root that the getters below search from.
    ChangeTeamConfirmViewRefs::OnInit();
    currentBadge_ = CommonTeamBadge::Create(GetCurBadgePosRect());
    newBadge_ = CommonTeamBadge::Create(GetNewBadgePosRect());
    BindClick(GetBgCloseGo(), [] { CloseSelf(); });
    for (engine::GameObject* button : {GetCloseBtn(), GetCancelBtn()})
        BindClick(button, [] {
            GameUtil::PlayClickFeedback();
            CloseSelf();
        });
    BindClick(GetConfirmBtn(), [this] { OnConfirm(); });
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void ChangeTeamConfirmWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "ChangeTeamConfirmTittle");
    LocalizationMgr::SetLocalizedText(GetDescTmpu(), "ChangeTeamConfirmDesc");
    LocalizationMgr::SetLocalizedText(GetCurTeamDescTmpu(), "ChangeTeamCurDesc");
    LocalizationMgr::SetLocalizedText(GetNewTeamDescTmpu(), "ChangeTeamNewDesc");
    LocalizationMgr::SetLocalizedText(GetConfirmTmpu(), "ChangeTeamConfirm");
    LocalizationMgr::SetLocalizedText(GetCancelTmpu(), "ChangeTeamCancel");
    LocalizationMgr::SetLocalizedText(GetDesc2Tmpu(), "ChangeTeamConfirmDesc2");
}

engine::Coroutine ChangeTeamConfirmWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine ChangeTeamConfirmWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

void ChangeTeamConfirmWindowView::CloseSelf() { UIMgr::GetInstance().Close(UIId::ChangeTeamConfirm); }

void ChangeTeamConfirmWindowView::SetTeams(const engine::Value& current, const engine::Value& target) {
    SetTeams(TeamOf(current), TeamOf(target));
}

void ChangeTeamConfirmWindowView::SetTeams(TeamRecord current, TeamRecord next) {
    // Both are stored before the check, so a null next team replaces an earlier one and a later
    // confirm cannot join the team of a previous call.
    current_ = std::move(current);
    next_ = std::move(next);
    if (!current_ || !next_) return;
    if (CommonTeamBadge* badge = currentBadge_.Get()) badge->SetBadge(current_->logo.value_or(""));
    if (CommonTeamBadge* badge = newBadge_.Get()) badge->SetBadge(next_->logo.value_or(""));
    LayoutPair(GetCurTeamTmpu(), GetCurBadgePosRect(), current_->name);
    LayoutPair(GetNewTeamTmpu(), GetNewBadgePosRect(), next_->name);
}

// With centred pivots, a badge 100 wide and a name 200 wide give h = 150: the badge is centred at
// -100 and covers -150 to -50, the name is centred at 55 and covers -45 to 155. The gap of 5 is
// not part of h, so it shifts only the name.
void ChangeTeamConfirmWindowView::LayoutPair(engine::RichText* label, engine::RectTransform* badge,
                                             const Quillmark::Text& name) {
    if (!label || !badge) return;
    engine::RectTransform* rect = engine::RectTransform::Of(label->transform());
    if (!rect) return;
    // Replaces the width left by an earlier name before the new text is measured; the label then
    // shrinks to its preferred width.
    rect->SetSizeDelta({MeasureWidth, rect->SizeDelta().y});
    label->SetText(TeamTexts::ShownName(name.value_or("")));
    rect->SetSizeDelta({label->PreferredWidth(), rect->SizeDelta().y});
    // The size is multiplied by the local scale to get the width the badge takes up beside the
    // label.
    const float b = badge->Size().x * badge->LocalScale().x;
    const float w = rect->Size().x;
    const float h = (b + w) / 2;
    badge->SetAnchoredPosition({b / 2 - h, badge->AnchoredPosition().y});
    rect->SetAnchoredPosition({b + BadgeNameGap + w / 2 - h, rect->AnchoredPosition().y});
}

void ChangeTeamConfirmWindowView::OnConfirm() {
    GameUtil::PlayClickFeedback();
    // The record is passed by value, so the task keeps its own share of it after the window is
    // gone.
    Pool<CoroutineRunner>::Get()->Run(JoinNewTeam(next_), false);
}

// Static, and works from its parameter alone, so nothing after the await touches a view that may
// have been destroyed meanwhile.
engine::Coroutine ChangeTeamConfirmWindowView::JoinNewTeam(TeamRecord team) {
    if (!team) co_return;
    co_await QuillmarkHelper::GetInstance().JoinTeam(team->id.value_or(""), true);
    CloseSelf();
}

}  // namespace game
