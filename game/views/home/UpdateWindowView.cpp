/*
 * Shows the update prompt in its normal or forced form and reports each showing and each answer.
 * SetParam stores the form and switches the nodes to suit it, while OnOpen raises the stored show
 * count that the later result report reads back. Both reports share their first properties through
 * one helper, so they can be matched.
 */
#include "game/views/home/UpdateWindowView.h"

#include <string>

#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/ZEventListener.h"
#include "game/data/LocalStore.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace {

// The properties both reports start with.
void AddDialogProperties(TaProperties& p, bool forced) {
    p.emplace_back("level_id", LocalStore::GetInt(PrefKey::CurLevel));
    p.emplace_back("version_code", SDKInterface::GetInstance().GetAppVersionCode());
    p.emplace_back("is_force", forced);
}

}  // namespace

void UpdateWindowView::OnInit() {
    // The base call binds the nodes, so it must come before the getters used below.
    UpdateViewRefs::OnInit();
    if (ZEventListener* listener = ZEventListener::Get(GetUpdateBtn())) listener->OnClick = [this] { OnUpdateClicked(); };
    if (ZEventListener* listener = ZEventListener::Get(GetCloseBtn())) listener->OnClick = [this] { OnCloseClicked(); };
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void UpdateWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "UpdateTittle");
    LocalizationMgr::SetLocalizedText(GetDescTmpu(), "UpdateDesc");
    LocalizationMgr::SetLocalizedText(GetForceTmpu(), "ForceUpdateDesc");
    LocalizationMgr::SetLocalizedText(GetUpdateTmpu(), "UpdateBtn");
}

void UpdateWindowView::OnOpen() {
    UpdateViewRefs::OnOpen();
    // The raised count is stored before it is reported: a stored 4 becomes 5, and TrackResult
    // later reads the same 5 for this showing.
    const int shows = LocalStore::GetInt(PrefKey::UpdateShowTimes) + 1;
    LocalStore::SetInt(PrefKey::UpdateShowTimes, shows);
    SDKInterface::GetInstance().TrackTA("show_update_dlg", [&](TaProperties& p) {
        // Reports forced_ as it stands now, which is false until SetParam has run.
        AddDialogProperties(p, forced_);
        p.emplace_back("show_count", shows);
    });
}

engine::Coroutine UpdateWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine UpdateWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

void UpdateWindowView::SetParam(bool forced) {
    forced_ = forced;
    // The close button and the normal text go together; the forced text is shown exactly when they
    // are hidden.
    ShowNode(GetCloseBtn(), !forced);
    ShowNode(GetForceTmpu(), forced);
    ShowNode(GetDescTmpu(), !forced);
}

void UpdateWindowView::OnUpdateClicked() {
    GameUtil::PlayClickFeedback();
    // The window stays open, so each further tap sends another "update" result with the same
    // show_count.
    TrackResult(true);
    SDKInterface::GetInstance().RateApp();
}

void UpdateWindowView::OnCloseClicked() {
    GameUtil::PlayClickFeedback();
    TrackResult(false);
    UIMgr::GetInstance().Close(UIId::Update);
}

void UpdateWindowView::TrackResult(bool updating) {
    SDKInterface::GetInstance().TrackTA("show_update_dlg_result", [&](TaProperties& p) {
        AddDialogProperties(p, forced_);
        p.emplace_back("show_count", LocalStore::GetInt(PrefKey::UpdateShowTimes));
        p.emplace_back("result_type", std::string(updating ? "update" : "close"));
    });
}

}  // namespace game
