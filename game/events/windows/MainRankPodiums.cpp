/*
 * Fills a three-place podium for one past cycle, in a player form and a team form that follow the
 * same path. Init runs once per node and hangs the portrait and badge widgets on their holders;
 * SetData then copies the cycle's data and fills, or empties, each place. SetData leaves the
 * cycle's label alone, so RefreshTexts has to follow it, and can run again by itself to rewrite
 * the label from the stored copy. Team badges also take taps, which lead through a bubble to a
 * coroutine that opens the team's window.
 */
#include "game/events/windows/MainRankPodiums.h"

#include <utility>

#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/CycleType.h"
#include "game/core/GameUtil.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/team/CommonTeamBadge.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/BubbleParams.h"
#include "game/ui/widgets/PortraitNode.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

void SetShown(engine::GameObject* node, bool on) {
    if (node) node->SetActive(on);
}
void SetLabel(engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

// Gives null when the holder is missing or the widget cannot be made. Callers store the result as
// it is, so later code has to test each badge before using it.
CommonTeamBadge* MakeBadge(engine::RectTransform* holder, bool raycast) {
    CommonTeamBadge* badge = holder ? WidgetFactory::Make<CommonTeamBadge>(PrefabName::UI_COMMON_TEAM_BADGE, holder) : nullptr;
    if (!badge) return nullptr;
    badge->Init(raycast);
    badge->GetRoot()->SetAnchoredPosition({0, 0});
    return badge;
}

// The cycle's label; a category the game does not know names nothing.
void SetCycleLabel(engine::Text* label, QuillmarkDefine::CycleType category, int year, int index) {
    // The category is matched to the game's own CycleType by number, so the two enums must agree
    // in value over the range from Month to Minute. Anything outside it blanks the label, which
    // also clears the text a reused node had before.
    const int unit = static_cast<int>(category);
    if (unit < static_cast<int>(CycleType::Month) || unit > static_cast<int>(CycleType::Minute)) {
        SetLabel(label, "");
        return;
    }
    GameUtil::SetCycleText(label, static_cast<CycleType>(unit), year, index);
}

// Null means the cycle has no row for this place: with two rows, i = 2 gives null. The pointer
// leads into data.MasterList, so it holds only until that list changes, and i must not be
// negative.
template <class T>
const T* PlaceRow(const QuillmarkDefine::CycleMasterData<T>& data, int i) {
    return static_cast<std::size_t>(i) < data.MasterList.size() ? &data.MasterList[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

// ---- Player podium ----

MainCycleRankMasterNode::Place MainCycleRankMasterNode::GetPlace(int index) {
    // Any index other than 0 or 1 yields the third place, so callers keep to 0..2.
    switch (index) {
        case 0:
            return {GetFirstGo(), GetFirstEmptyGo(), GetFirstPortraitPosRect(), GetFirstNameTxt(), GetFirstTeamGo(),
                    GetFirstTeamBadgePosRect(), GetFirstTeamNameTxt(), GetFirstScoreTxt()};
        case 1:
            return {GetSecondGo(), GetSecondEmptyGo(), GetSecondPortraitPosRect(), GetSecondNameTxt(), GetSecondTeamGo(),
                    GetSecondTeamBadgePosRect(), GetSecondTeamNameTxt(), GetSecondScoreTxt()};
        default:
            return {GetThirdGo(), GetThirdEmptyGo(), GetThirdPortraitPosRect(), GetThirdNameTxt(), GetThirdTeamGo(),
                    GetThirdTeamBadgePosRect(), GetThirdTeamNameTxt(), GetThirdScoreTxt()};
    }
}

void MainCycleRankMasterNode::Init() {
    InitRoot();
    for (int i = 0; i < 3; ++i) {
        const Place place = GetPlace(i);
        if (place.PortraitPos) {
            if (auto* portrait = WidgetFactory::Make<PortraitNode>(PrefabName::UI_PORTRAIT_NODE, place.PortraitPos)) {
                portrait->SetRaycastAndMask(false, false);
                portrait->GetRoot()->SetAnchoredPosition({0, 0});
                portraits_[static_cast<std::size_t>(i)] = portrait;
            }
        }
        // Badges here are made with raycast off and get no click handler, unlike those of the team
        // podium.
        badges_[static_cast<std::size_t>(i)] = MakeBadge(place.BadgePos, false);
    }
}

void MainCycleRankMasterNode::SetData(const Data& data) {
    // The copy comes first because the row pointers below lead into data_, not into the caller's
    // object.
    data_ = data;
    for (int i = 0; i < 3; ++i) {
        const Place place = GetPlace(i);
        const QuillmarkDefine::CyclePlayerRankFiled* row = PlaceRow(data_, i);
        // Both objects are set on every call, since the node may still show an earlier cycle. An
        // empty place stops here, and its old texts stay hidden under Go.
        SetShown(place.Go, row != nullptr);
        SetShown(place.EmptyGo, row == nullptr);
        if (!row) continue;
        if (PortraitNode* portrait = GetPortrait(i)) portrait->SetPortrait(row->userData.PortraitId);
        SetLabel(place.Name, row->userData.Name);
        const bool team = !row->teamId.empty();
        SetShown(place.TeamGo, team);
        if (team) {
            if (CommonTeamBadge* badge = GetBadge(i)) badge->SetBadge(row->logo);
            SetLabel(place.TeamName, row->teamName);
            if (place.TeamName) {
                engine::RectTransform* rect = place.TeamName->rectTransform();
                // The label is sized to its text, so this must come after the new team name is
                // set; measured earlier, it would take the size of the previous name.
                rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, place.TeamName->PreferredWidth());
                rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, place.TeamName->PreferredHeight());
            }
        }
        // The name moves to make room for the team line: first place sits at y -8 alone and at
        // -4.7 with a team. It is set in both cases, so a reused node does not keep the other
        // height.
        if (place.Name)
            place.Name->rectTransform()->SetAnchoredPosition(
                {0, (team ? NameYWithTeam : NameY)[static_cast<std::size_t>(i)]});
        SetLabel(place.Score, std::to_string(row->score));
    }
}

void MainCycleRankMasterNode::RefreshTexts() { SetCycleLabel(GetIndexTxt(), data_.Category, data_.Year, data_.Index); }

// ---- Team podium ----

MainCycleRankTeamMasterNode::Place MainCycleRankTeamMasterNode::GetPlace(int index) {
    switch (index) {
        case 0: return {GetFirstGo(), GetFirstEmptyGo(), GetFirstBadgePosRect(), GetFirstNameTxt(), GetFirstScoreTxt()};
        case 1:
            return {GetSecondGo(), GetSecondEmptyGo(), GetSecondBadgePosRect(), GetSecondNameTxt(), GetSecondScoreTxt()};
        default: return {GetThirdGo(), GetThirdEmptyGo(), GetThirdBadgePosRect(), GetThirdNameTxt(), GetThirdScoreTxt()};
    }
}

void MainCycleRankTeamMasterNode::Init(engine::ScrollRect* scrollView, engine::Canvas* canvas) {
    InitRoot();
    canvas_ = canvas;
    for (int i = 0; i < 3; ++i) {
        CommonTeamBadge* badge = MakeBadge(GetPlace(i).BadgePos, true);
        badges_[static_cast<std::size_t>(i)] = badge;
        // These badges take pointer events themselves, so a drag that begins on one has to be
        // handed on to the scroll view for the list to move.
        if (badge) GameUtil::ForwardDragToScroll(ZEventListener::Get(badge->gameObject()), scrollView);
    }
}

void MainCycleRankTeamMasterNode::SetData(const Data& data) {
    data_ = data;
    for (int i = 0; i < 3; ++i) {
        const Place place = GetPlace(i);
        const QuillmarkDefine::CycleTeamRankFiled* row = PlaceRow(data_, i);
        SetShown(place.Go, row != nullptr);
        SetShown(place.EmptyGo, row == nullptr);
        if (!row) continue;
        SetLabel(place.Name, row->name);
        CommonTeamBadge* badge = GetBadge(i);
        if (!badge) continue;
        // The handler is assigned anew with each SetData, so a reused node offers the team it
        // shows now. The id is held by value, and the badge weakly because it may be gone by the
        // time the handler runs.
        ZEventListener::Get(badge->gameObject())->OnClick = [this, teamId = row->teamId, badge = engine::WeakRef<CommonTeamBadge>(badge)] {
            if (CommonTeamBadge* b = badge.Get()) OfferToViewTeam(teamId, b->GetRoot(), canvas_.Get());
        };
        badge->SetBadge(row->logo);
        SetLabel(place.Score, std::to_string(row->teamScore));
    }
}

void MainCycleRankTeamMasterNode::RefreshTexts() { SetCycleLabel(GetIndexTxt(), data_.Category, data_.Year, data_.Index); }

// The id is taken by value so that the coroutine owns it across its waits, after the bubble's
// callback is gone. The second wait begins a frame after the first ends, which lets a confirm
// window opened in between be waited for too.
engine::Coroutine MainCycleRankTeamMasterNode::ViewTeamTask(std::string teamId) {
    UIMgr::GetInstance().Open(UIId::TeamInfo, {engine::Value(teamId)});
    co_await GameFlowUtil::WaitWindowClosed(UIId::TeamInfo);
    co_await engine::NextFrame();
    co_await GameFlowUtil::WaitWindowClosed(UIId::ChangeTeamConfirm);
}

void MainCycleRankTeamMasterNode::OfferToViewTeam(const std::string& teamId, engine::RectTransform* target,
                                                  const engine::Canvas* canvas) {
    if (teamId.empty()) return;
    ShowFuncBubbleParam param;
    param.PosRect = target;
    // The callback holds only the id and calls a static task, so it does not depend on the podium
    // node still existing when the button is pressed.
    param.Funcs.push_back(BubbleFuncParam{2, "ViewTeamBtn", [teamId] {
                                              Pool<CoroutineRunner>::Get()->Run(ViewTeamTask(teamId), false);
                                          }});
    param.Reverse = GameUtil::IsInUpperHalf(canvas, target);
    param.Offset = {0, 40};
    // param is moved into the shared payload, so every field must be set before this call.
    UIMgr::GetInstance().Open(UIId::ShowFuncBubble, {engine::Value::Payload<ShowFuncBubbleParam>(
                                                         std::make_shared<ShowFuncBubbleParam>(std::move(param)))});
}

}  // namespace game
