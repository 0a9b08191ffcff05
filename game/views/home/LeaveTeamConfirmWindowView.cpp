/*
 * Runs the leave-team question: OnInit binds the nodes and wires four click targets, and all of
 * them end in CloseWindow. Only the agree path goes on to start LeaveTeamRoutine, which awaits the
 * backend request.
 */
#include "game/views/home/LeaveTeamConfirmWindowView.h"

#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/services/BackendSession.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace {

// A free coroutine that holds no pointer to the view, so it can keep running after the window has
// closed.
engine::Coroutine LeaveTeamRoutine() { co_await BackendSession::GetInstance().LeaveTeam(true); }

}  // namespace

void LeaveTeamConfirmWindowView::OnInit() {
    // Must come first: the base binds the nodes that the getters below return.
    LeaveTeamConfirmViewRefs::OnInit();
    // A click on the background closes without the click feedback that the buttons give.
    if (ZEventListener* listener = ZEventListener::Get(GetBgCloseGo())) listener->OnClick = [this] { CloseWindow(); };
    if (ZEventListener* listener = ZEventListener::Get(GetCloseBtn())) listener->OnClick = [this] { OnCloseClicked(); };
    if (ZEventListener* listener = ZEventListener::Get(GetAgreeBtn())) listener->OnClick = [this] { OnAgreeClicked(); };
    if (ZEventListener* listener = ZEventListener::Get(GetRefuseBtn())) listener->OnClick = [this] { OnRefuseClicked(); };
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void LeaveTeamConfirmWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "LeaveTeamTittle");
    LocalizationMgr::SetLocalizedText(GetDescTmpu(), "LeaveTeamDesc");
    LocalizationMgr::SetLocalizedText(GetAgreeTmpu(), "LeaveTeamAgree");
    LocalizationMgr::SetLocalizedText(GetRefuseTmpu(), "LeaveTeamRefuse");
}

engine::Coroutine LeaveTeamConfirmWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine LeaveTeamConfirmWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

void LeaveTeamConfirmWindowView::CloseWindow() { UIMgr::GetInstance().Close(UIId::LeaveTeamConfirm); }

void LeaveTeamConfirmWindowView::OnCloseClicked() {
    GameUtil::PlayClickFeedback();
    CloseWindow();
}

void LeaveTeamConfirmWindowView::OnRefuseClicked() { OnCloseClicked(); }

void LeaveTeamConfirmWindowView::OnAgreeClicked() {
    GameUtil::PlayClickFeedback();
    CloseWindow();
    // A pooled runner drives the request instead of this view, which is already closing.
    Pool<CoroutineRunner>::Get()->Run(LeaveTeamRoutine(), false);
}

}  // namespace game
