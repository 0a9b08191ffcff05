#include "game/ui/PopupWindowViews.h"

#include <string>

#include "game/core/GameUtil.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/platform/SDKInterface.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/HomeWindowViews.h"

namespace game {

QuitView::QuitView()
    : TextPopupView(UIId::Quit,
                    {{"main_rect/tittle/tittle_tmpu", "QuitTittle", {}},
                     {"main_rect/desc_rect/desc_tmpu", "QuitDesc", {}},
                     {"main_rect/stay_btn/stay_tmpu", "QuitStayBtn", {}},
                     {"main_rect/quit_btn/quit_tmpu", "QuitQuitBtn", {}}},
                    {"bg_close_go", "main_rect/close_btn", "main_rect/stay_btn"}) {}

void QuitView::OnInit() {
    TextPopupView::OnInit();
    SetTap("main_rect/quit_btn", [] {
        GameUtil::PlayClickFeedback();
        SDKInterface::GetInstance().ExitGame();
    });
}

PrivacyPolocyView::PrivacyPolocyView()
    : TextPopupView(UIId::PrivacyPolocy,
                    {{"main_rect/tittle/tittle_tmpu", "PirvacyPolocyTittle", {}},
                     {"main_rect/inner/desc_sr/viewport/desc_tmpu", "PirvacyPolocyDesc", {}},
                     {"main_rect/inner/privacy_polocy_tmpu", "PrivacyPolocyURL", {}},
                     {"main_rect/inner/term_conditions_tmpu", "TermConditionURL", {}},
                     {"main_rect/accept_btn/accept_tmpu", "PirvacyPolocyAccept", {}}},
                    {}) {}

void PrivacyPolocyView::OnInit() {
    TextPopupView::OnInit();
    SetTap("main_rect/accept_btn", [this] {
        GameUtil::PlayClickFeedback();
        Accept();
    });
}

void PrivacyPolocyView::Accept() {
    LocalStore::SetInt(PrefKey::AcceptPrivacyPolocy, 1);
    SDKInterface::GetInstance().SetConsent(true);
    CloseSelf();
}

FbFailedView::FbFailedView()
    : TextPopupView(UIId::FbFailed, {}, {"main_rect/close_btn", "main_rect/ok_btn", "bg_close_go"}) {}

JoinTeamHintView::JoinTeamHintView()
    : TextPopupView(UIId::JoinTeamHint,
                    {{"main_rect/tittle/tittle_tmpu", "JoinTeamHintTittle", {}},
                     {"main_rect/benifit1_tmpu", "TeamOpenBenifit1", {}},
                     {"main_rect/benifit2_tmpu", "TeamOpenBenifit2", {}},
                     {"main_rect/benifit3_tmpu", "TeamOpenBenifit3", {}},
                     {"main_rect/join_btn/join_tmpu", "JoinTeamHintJoinBtn", {}}},
                    {"bg_close_go", "main_rect/close_btn"}) {}

void JoinTeamHintView::OnInit() {
    TextPopupView::OnInit();
    SetTap("main_rect/join_btn", [this] {
        GameUtil::PlayClickFeedback();
        Join();
    });
}

void JoinTeamHintView::Join() {
    CloseSelf();
    if (auto* main = UIMgr::GetInstance().GetView<MainView>(UIId::Main)) main->SwitchTab(MainView::TeamTab, true);
}

PassIntroView::PassIntroView()
    : TextPopupView(UIId::PassIntro,
                    {{"main_rect/tittle/tittle_tmpu", "SeasonTittle", {}},
                     {"main_rect/intro1_tmpu", "BuyPassIntro1", {}},
                     {"main_rect/intro2_tmpu", "BuyPassIntro2", {}},
                     {"main_rect/intro3_tmpu", "BuyPassIntro3", {}},
                     {"main_rect/intro4_tmpu", "BuyPassIntro4", {}},
                     {"main_rect/continue_tmpu", "TapToContinue", {}}},
                    {"bg_close_go"}) {}

LevelChestView::LevelChestView()
    : TextPopupView(UIId::LevelChest,
                    {{"main_rect/tittle/tittle_tmpu", "LevelChestTittle", {}},
                     {"main_rect/desc_tmpu", "LevelChestDesc",
                      [] { return std::to_string(PlayerData::GetNextLevelChestLevel()); }},
                     {"main_rect/continue_btn/continue_tmpu", "LevelChestContinueBtn", {}}},
                    {"bg_close_go", "main_rect/close_btn", "main_rect/continue_btn"}) {}

}  // namespace game
