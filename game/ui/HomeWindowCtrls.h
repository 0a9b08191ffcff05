// The controllers of the home screen, its general popups, the shop and the offer windows.
#pragma once

#include "game/ui/LanguageView.h"
#include "game/ui/PopupWindowViews.h"
#include "game/ui/RemoveAdsView.h"
#include "game/ui/WindowCtrl.h"
#include "game/ui/stubs/ChangeNameView.h"
#include "game/ui/windows/HomeWindowViews.h"
#include "game/ui/windows/ShopWindowViews.h"
#include "game/ui/windows/SignView.h"
#include "game/ui/windows/TeamWindowViews.h"

namespace game {

// Each line pairs a controller with the view type that its handlers receive, and the same pair has
// to appear in RegisterHomeWindows. The constructor is defined in the source file even when it is
// defaulted, so adding a line here without one there fails at link time once the window is
// registered.
TRAYFALL_WINDOW_CTRL(MainCtrl, MainView);
TRAYFALL_WINDOW_CTRL(BuyPropCtrl, BuyPropView);
TRAYFALL_WINDOW_CTRL(ShopCtrl, ShopView);
// Takes a window id plus further arguments when opened, the same layout as CrownLvCtrl.
TRAYFALL_WINDOW_CTRL(BuyLivesCtrl, BuyLivesView);
TRAYFALL_WINDOW_CTRL(LanguageCtrl, LanguageView);
TRAYFALL_WINDOW_CTRL(LevelChestCtrl, LevelChestView);
// The one controller here that filters purchases itself, letting only RemoveAdsAward through to
// its view.
TRAYFALL_WINDOW_CTRL(RemoveAdsCtrl, RemoveAdsView);
TRAYFALL_WINDOW_CTRL(SignCtrl, SignView);
TRAYFALL_WINDOW_CTRL(RateCtrl, RateView);
TRAYFALL_WINDOW_CTRL(OpenBoxCtrl, OpenBoxView);
TRAYFALL_WINDOW_CTRL(QuitCtrl, QuitView);
TRAYFALL_WINDOW_CTRL(AwardsCtrl, AwardsView);
TRAYFALL_WINDOW_CTRL(PrivacyPolicyCtrl, PrivacyPolocyView);
TRAYFALL_WINDOW_CTRL(FbCtrl, FbView);
TRAYFALL_WINDOW_CTRL(FbFailedCtrl, FbFailedView);
TRAYFALL_WINDOW_CTRL(CollectActivityClaimCtrl, CollectActivityClaimView);
TRAYFALL_WINDOW_CTRL(CollectActivityInfoCtrl, CollectActivityInfoView);
TRAYFALL_WINDOW_CTRL(SelectPortraitCtrl, SelectPortraitView);
TRAYFALL_WINDOW_CTRL(ChangeNameCtrl, ChangeNameView);
TRAYFALL_WINDOW_CTRL(VideoCoinCtrl, VideoCoinView);
TRAYFALL_WINDOW_CTRL(GetCoinCtrl, GetCoinView);
// This controller, ShowFuncBubbleCtrl and ShowEntryBubbleCtrl hand argument 0 to the view's Show
// without converting it.
TRAYFALL_WINDOW_CTRL(ShowBubbleCtrl, ShowBubbleView);
TRAYFALL_WINDOW_CTRL(WheelCtrl, WheelView);
TRAYFALL_WINDOW_CTRL(LevelGiftCtrl, LevelGiftView);
TRAYFALL_WINDOW_CTRL(SeasonCtrl, SeasonView);
TRAYFALL_WINDOW_CTRL(BuyPassCtrl, BuyPassView);
TRAYFALL_WINDOW_CTRL(PassIntroCtrl, PassIntroView);
TRAYFALL_WINDOW_CTRL(UpdateCtrl, UpdateView);
TRAYFALL_WINDOW_CTRL(CrownLvCtrl, CrownLvView);
TRAYFALL_WINDOW_CTRL(ChangeTeamConfirmCtrl, ChangeTeamConfirmView);
TRAYFALL_WINDOW_CTRL(ShowFuncBubbleCtrl, ShowFuncBubbleView);
TRAYFALL_WINDOW_CTRL(LeaveTeamConfirmCtrl, LeaveTeamConfirmView);
TRAYFALL_WINDOW_CTRL(FreeLivesCtrl, FreeLivesView);
TRAYFALL_WINDOW_CTRL(SettingCtrl, SettingView);
TRAYFALL_WINDOW_CTRL(JoinTeamHintCtrl, JoinTeamHintView);
TRAYFALL_WINDOW_CTRL(WeekendGiftCtrl, WeekendGiftView);
TRAYFALL_WINDOW_CTRL(ShowEntryBubbleCtrl, ShowEntryBubbleView);
TRAYFALL_WINDOW_CTRL(SeasonStartCtrl, SeasonStartView);
TRAYFALL_WINDOW_CTRL(SeasonEndCtrl, SeasonEndView);
// The view keeps the spelling Festval, which its id and registered string share.
TRAYFALL_WINDOW_CTRL(FestivalGiftCtrl, FestvalGiftView);
TRAYFALL_WINDOW_CTRL(ChristmasGiftCtrl, ChristmasGiftView);
TRAYFALL_WINDOW_CTRL(ShowFlyCtrl, ShowFlyView);
TRAYFALL_WINDOW_CTRL(CommonShowBoxAwardsCtrl, CommonShowBoxAwardsView);
TRAYFALL_WINDOW_CTRL(FestivalDealCtrl, FestvalDealView);

// Has to run before the window manager is made, which RegisterGameWindows takes care of at
// start-up.
void RegisterHomeWindows();

}  // namespace game
