/*
 * Connects the home-side windows to the rest of the game: each controller's constructor states
 * which events its view reacts to and how the opening arguments are unpacked, and
 * RegisterHomeWindows ties controller, view and window id together. Data arrives as a positional
 * Args list, either from the opener (OpenWith) or from an event's sender (On), and is turned into
 * typed values before the view is called. The positions and types read here are therefore a
 * contract with whoever opens the window or dispatches the event. The handlers capture nothing and
 * work on the view they are given, so state stays in the views.
 */
#include "game/ui/HomeWindowCtrls.h"

#include <utility>
#include <vector>

#include "game/ui/UICtrlRegistry.h"
#include "game/ui/WindowArgs.h"
#include "game/ui/windows/SignDayNodes.h"

namespace game {

using engine::Args;
using E = ZEventType;

namespace {

// Copies the raw argument out, or gives an empty Value when At finds none, so that a view taking
// an untyped Value can be called without a null check here.
engine::Value ValueAt(const Args& a, int i) {
    const engine::Value* value = a.At(i);
    return value ? *value : engine::Value{};
}

// Shared by the two award windows below, which both expect the whole prop list as a single record
// in one argument, not one argument per prop.
std::vector<PropConfig> ReadPropConfigs(const Args& a, int i) { return ReadRecord<std::vector<PropConfig>>(a, i); }

}  // namespace

// The home screen has no OpenWith: whatever it is told comes by event. Several events carry data
// for other listeners that is dropped here, such as the product in OnPaySuccess.
MainCtrl::MainCtrl() {
    On(E::OnPaySuccess, [](MainView& v, const Args&) { v.OnPaySuccess(); });
    On(E::OnRefreshMain, [](MainView& v, const Args&) { v.RefreshPages(); });
    On(E::OnJoinTeamSuccess, [](MainView& v, const Args&) { v.OnJoinTeamSuccess(); });
    On(E::OnRefreshShopHint, [](MainView& v, const Args&) { v.RefreshShopHint(); });
    On(E::OnRefreshTeamHint, [](MainView& v, const Args&) { v.RefreshTeamHint(); });
    // GameFlowUtil::PlayCurrentLevel sends this with a PopParam payload when there is nothing left
    // to play.
    On(E::OnMainPop, [](MainView& v, const Args& a) { v.ShowPop(ReadRecord<PopParam>(a, 0)); });
    // Argument 0 is a Vector3 record, 1 an integer and 2 a flag; the sender has to keep that
    // order.
    On(E::OnMainShopCoin, [](MainView& v, const Args& a) {
        v.FlyShopCoin(ReadRecord<engine::Vector3>(a, 0), a.GetInt(1), a.GetBool(2));
    });
    On(E::OnShowMain, [](MainView& v, const Args& a) { v.SetShown(a.GetBool(0), a.GetBool(1)); });
    On(E::OnResetMainRt, [](MainView& v, const Args&) { v.ReleaseFreezeTexture(); });
    // Showing passes a fixed false and ignores the event's arguments, while hiding takes its flag
    // from argument 0.
    On(E::HomeWidget_Show, [](MainView& v, const Args&) { v.ShowHomeWidgets(false); });
    On(E::HomeWidget_Hide, [](MainView& v, const Args& a) { v.HideHomeWidgets(a.GetBool(0)); });
}

// Opened with the prop kind followed by two integers. As the two share a type, swapping them at
// the opener would compile and go unnoticed here.
BuyPropCtrl::BuyPropCtrl() {
    OpenWith([](BuyPropView& v, const Args& a) { v.SetParam(a.GetEnum<PropType>(0), a.GetInt(1), a.GetInt(2)); });
    // The ad event is not addressed to one window: the shop, lives, box, video coin and wheel
    // controllers subscribe to it too. The reason is handed on unfiltered, so telling whose ad
    // ended is left to the view.
    On(E::OnVideoAdOver, [](BuyPropView& v, const Args& a) { v.OnVideoAdOver(a.GetEnum<AdRewardReason>(0)); });
}

ShopCtrl::ShopCtrl() {
    // Opening the shop without a placement is allowed and falls back to UnKnown.
    OpenWith([](ShopView& v, const Args& a) { v.SetParam(a.GetEnum<AdPlacement>(0, AdPlacement::UnKnown)); });
    On(E::OnPaySuccess, [](ShopView& v, const Args& a) { v.OnPaySuccess(a.GetEnum<PayProduct>(0)); });
    // A season refresh rebuilds through the same RefreshShop call and needs no argument.
    On(E::OnRefreshSeason, [](ShopView& v, const Args&) { v.RefreshShop(); });
    On(E::OnVideoAdOver, [](ShopView& v, const Args& a) { v.OnVideoAdOver(a.GetEnum<AdRewardReason>(0)); });
}

BuyLivesCtrl::BuyLivesCtrl() {
    // Argument 0 is a window id, None when absent, and RestOfArgs supplies the argument list
    // handed over beside it. CrownLvCtrl unpacks its arguments in the same way, so a change to
    // this layout concerns both.
    OpenWith([](BuyLivesView& v, const Args& a) { v.SetParam(a.GetEnum<UIId>(0, UIId::None), RestOfArgs(a)); });
    On(E::OnVideoAdOver, [](BuyLivesView& v, const Args& a) { v.OnVideoAdOver(a.GetEnum<AdRewardReason>(0)); });
    // Passes the prop kind along with the number, for every kind of prop and not just lives.
    On(E::OnAddProp, [](BuyLivesView& v, const Args& a) { v.OnAddProp(a.GetEnum<PropType>(0), a.GetInt(1)); });
    On(E::OnPaySuccess, [](BuyLivesView& v, const Args& a) { v.OnPaySuccess(a.GetEnum<PayProduct>(0)); });
    On(E::OnHorizonScrollEmpty,
       [](BuyLivesView& v, const Args& a) { v.OnHorizonScrollEmpty(a.GetObject<engine::Component>(0)); });
}

// A defaulted constructor means the window takes no opening arguments and listens to no event
// here. The definition is still required, because the class declares its constructor in the
// header.
LanguageCtrl::LanguageCtrl() = default;
LevelChestCtrl::LevelChestCtrl() = default;

RemoveAdsCtrl::RemoveAdsCtrl() {
    On(E::OnPaySuccess, [](RemoveAdsView& v, const Args& a) {
        // The Empty test has to come first, so that argument 0 is read only when there is one.
        // Purchases of other products stop here, unlike in the other controllers that receive the
        // product, which forward each purchase to their view.
        if (a.Empty() || a.GetEnum<PayProduct>(0) != PayProduct::RemoveAdsAward) return;
        v.OnPaySuccess();
    });
}

// Only the day cards are refreshed; their node types are registered at the start of
// RegisterHomeWindows.
SignCtrl::SignCtrl() {
    On(E::OnRefreshSign, [](SignView& v, const Args&) { v.RefreshDays(); });
}

RateCtrl::RateCtrl() = default;

OpenBoxCtrl::OpenBoxCtrl() {
    OpenWith([](OpenBoxView& v, const Args& a) { v.SetParam(a.GetEnum<OpenBoxKind>(0)); });
    On(E::OnVideoAdOver, [](OpenBoxView& v, const Args& a) { v.OnVideoAdOver(a.GetEnum<AdRewardReason>(0)); });
}

QuitCtrl::QuitCtrl() = default;

AwardsCtrl::AwardsCtrl() {
    // The prop list comes first, then two strings passed on in the order given.
    OpenWith([](AwardsView& v, const Args& a) { v.SetParam(ReadPropConfigs(a, 0), a.GetString(1), a.GetString(2)); });
}

PrivacyPolicyCtrl::PrivacyPolicyCtrl() = default;

FbCtrl::FbCtrl() {
    // Opening carries two flags, whereas the later OnFbLogin event carries one; they go to
    // different view methods.
    OpenWith([](FbView& v, const Args& a) { v.SetLoginState(a.GetBool(0), a.GetBool(1)); });
    On(E::OnFbLogin, [](FbView& v, const Args& a) { v.OnFbLogin(a.GetBool(0)); });
}

FbFailedCtrl::FbFailedCtrl() = default;

CollectActivityClaimCtrl::CollectActivityClaimCtrl() {
    OpenWith([](CollectActivityClaimView& v, const Args& a) {
        // The position travels as a Vector3 record and is flattened for the view: (120, 40, 5)
        // becomes (120, 40). Reading it as a Vector2 record would not match what the opener packs.
        const engine::Vector3 start = ReadRecord<engine::Vector3>(a, 3);
        v.SetParam(a.GetInt(0), ReadRecord<PropConfig>(a, 1), a.GetBool(2), engine::Vector2(start.x, start.y),
                   ReadRecord<std::vector<std::pair<PropConfig, bool>>>(a, 4));
    });
}

CollectActivityInfoCtrl::CollectActivityInfoCtrl() {
    // Only stores the id in the view's field and calls no method, so the view has to read Opener
    // for itself. None stands for an opener that did not name itself.
    OpenWith([](CollectActivityInfoView& v, const Args& a) { v.Opener = a.GetEnum<UIId>(0, UIId::None); });
}

// SettingCtrl listens to the same three events, so a portrait or name change has two sets of
// handlers to keep in step.
SelectPortraitCtrl::SelectPortraitCtrl() {
    On(E::OnPortraitChange, [](SelectPortraitView& v, const Args&) { v.RefreshPortrait(); });
    On(E::OnNameChange, [](SelectPortraitView& v, const Args&) { v.RefreshName(); });
    On(E::OnGoldPortraitChange, [](SelectPortraitView& v, const Args&) { v.RefreshGoldPortrait(); });
}

ChangeNameCtrl::ChangeNameCtrl() {
    OpenWith([](ChangeNameView& v, const Args& a) { v.SetFirstInput(a.GetBool(0)); });
}

VideoCoinCtrl::VideoCoinCtrl() {
    On(E::OnVideoAdOver, [](VideoCoinView& v, const Args& a) { v.OnVideoAdOver(a.GetEnum<AdRewardReason>(0)); });
}

GetCoinCtrl::GetCoinCtrl() {
    OpenWith([](GetCoinView& v, const Args& a) {
        // The last two arguments are live scene objects, fetched as a RectTransform and a
        // Component; the first two are plain values.
        v.SetParam(ReadRecord<engine::Vector3>(a, 0), a.GetInt(1), a.GetObject<engine::RectTransform>(2),
                   a.GetObject<engine::Component>(3));
    });
}

ShowBubbleCtrl::ShowBubbleCtrl() {
    // The argument is passed on untyped, as in the two other bubble controllers, so the view is
    // the one to interpret it.
    OpenWith([](ShowBubbleView& v, const Args& a) { v.Show(ValueAt(a, 0)); });
}

WheelCtrl::WheelCtrl() {
    On(E::OnVideoAdOver, [](WheelView& v, const Args& a) { v.OnVideoAdOver(a.GetEnum<AdRewardReason>(0)); });
}

LevelGiftCtrl::LevelGiftCtrl() {
    // Sets a field, not a call, so the flag's effect depends on when the view reads it.
    OpenWith([](LevelGiftView& v, const Args& a) { v.ScrollToCurrent = a.GetBool(0); });
    On(E::OnPaySuccess, [](LevelGiftView& v, const Args& a) { v.OnPaySuccess(a.GetEnum<PayProduct>(0)); });
}

SeasonCtrl::SeasonCtrl() {
    On(E::OnBuySeasonPass, [](SeasonView& v, const Args&) { v.OnBuySeasonPass(); });
}

BuyPassCtrl::BuyPassCtrl() {
    // Falls back to BuyPass, not to UnKnown as the shop does, so an opener that gives no source is
    // still counted under this window.
    OpenWith([](BuyPassView& v, const Args& a) { v.Source = a.GetEnum<AdPlacement>(0, AdPlacement::BuyPass); });
    On(E::OnPaySuccess, [](BuyPassView& v, const Args& a) { v.OnPaySuccess(a.GetEnum<PayProduct>(0)); });
}

PassIntroCtrl::PassIntroCtrl() = default;

UpdateCtrl::UpdateCtrl() {
    OpenWith([](UpdateView& v, const Args& a) { v.SetParam(a.GetBool(0)); });
}

CrownLvCtrl::CrownLvCtrl() {
    OpenWith([](CrownLvView& v, const Args& a) { v.SetParam(a.GetEnum<UIId>(0, UIId::None), RestOfArgs(a)); });
}

ChangeTeamConfirmCtrl::ChangeTeamConfirmCtrl() {
    // Both teams are forwarded as raw Values; a missing one reaches the view as an empty Value,
    // and the order is kept.
    OpenWith([](ChangeTeamConfirmView& v, const Args& a) { v.SetTeams(ValueAt(a, 0), ValueAt(a, 1)); });
}

ShowFuncBubbleCtrl::ShowFuncBubbleCtrl() {
    OpenWith([](ShowFuncBubbleView& v, const Args& a) { v.Show(ValueAt(a, 0)); });
    // The second half of this bubble's exchange: after Show has received the argument, this event
    // reports that the function has run.
    On(E::OnExcuteBubbleFuncOver, [](ShowFuncBubbleView& v, const Args&) { v.OnFuncExecuted(); });
}

LeaveTeamConfirmCtrl::LeaveTeamConfirmCtrl() = default;
FreeLivesCtrl::FreeLivesCtrl() = default;

SettingCtrl::SettingCtrl() {
    // Any change of the Fb state hides the button; the event's arguments are not looked at.
    On(E::OnFbStateChange, [](SettingView& v, const Args&) { v.HideFbBtn(); });
    On(E::OnPortraitChange, [](SettingView& v, const Args&) { v.RefreshPortrait(); });
    On(E::OnNameChange, [](SettingView& v, const Args&) { v.RefreshName(); });
    On(E::OnGoldPortraitChange, [](SettingView& v, const Args&) { v.HandleGoldPortraitChange(); });
}

JoinTeamHintCtrl::JoinTeamHintCtrl() = default;

WeekendGiftCtrl::WeekendGiftCtrl() {
    On(E::OnPaySuccess, [](WeekendGiftView& v, const Args& a) { v.OnPaySuccess(a.GetEnum<PayProduct>(0)); });
}

ShowEntryBubbleCtrl::ShowEntryBubbleCtrl() {
    OpenWith([](ShowEntryBubbleView& v, const Args& a) { v.Show(ValueAt(a, 0)); });
}

SeasonStartCtrl::SeasonStartCtrl() = default;
SeasonEndCtrl::SeasonEndCtrl() = default;

FestivalGiftCtrl::FestivalGiftCtrl() {
    // The controller is spelled Festival but its view and window id Festval, as with
    // FestivalDealCtrl, so a search for one spelling misses the other.
    On(E::OnPaySuccess, [](FestvalGiftView& v, const Args& a) { v.OnPaySuccess(a.GetEnum<PayProduct>(0)); });
}

ChristmasGiftCtrl::ChristmasGiftCtrl() {
    On(E::OnPaySuccess, [](ChristmasGiftView& v, const Args& a) { v.OnPaySuccess(a.GetEnum<PayProduct>(0)); });
}

ShowFlyCtrl::ShowFlyCtrl() = default;

CommonShowBoxAwardsCtrl::CommonShowBoxAwardsCtrl() {
    OpenWith([](CommonShowBoxAwardsView& v, const Args& a) { v.SetAwards(ReadPropConfigs(a, 0)); });
}

FestivalDealCtrl::FestivalDealCtrl() {
    On(E::OnPaySuccess, [](FestvalDealView& v, const Args& a) { v.OnPaySuccess(a.GetEnum<PayProduct>(0)); });
}

// Called from RegisterGameWindows, after the template behaviours and level windows and before the
// event windows.
void RegisterHomeWindows() {
    using R = UICtrlRegistry;
    // The sign-in window's day cards, which it makes from their templates.
    RegisterSignDayNodes();
    // Each row's string equals the name of its view class. A new window needs a row here, a
    // declaration in the header and a constructor above; without the row its UIId has no
    // controller or view from this function.
    R::RegisterWindow<MainCtrl, MainView>(UIId::Main, "MainView");
    R::RegisterWindow<BuyPropCtrl, BuyPropView>(UIId::BuyProp, "BuyPropView");
    R::RegisterWindow<ShopCtrl, ShopView>(UIId::Shop, "ShopView");
    R::RegisterWindow<BuyLivesCtrl, BuyLivesView>(UIId::BuyLives, "BuyLivesView");
    R::RegisterWindow<LanguageCtrl, LanguageView>(UIId::Language, "LanguageView");
    R::RegisterWindow<LevelChestCtrl, LevelChestView>(UIId::LevelChest, "LevelChestView");
    R::RegisterWindow<RemoveAdsCtrl, RemoveAdsView>(UIId::RemoveAds, "RemoveAdsView");
    R::RegisterWindow<SignCtrl, SignView>(UIId::Sign, "SignView");
    R::RegisterWindow<RateCtrl, RateView>(UIId::Rate, "RateView");
    R::RegisterWindow<OpenBoxCtrl, OpenBoxView>(UIId::OpenBox, "OpenBoxView");
    R::RegisterWindow<QuitCtrl, QuitView>(UIId::Quit, "QuitView");
    R::RegisterWindow<AwardsCtrl, AwardsView>(UIId::Awards, "AwardsView");
    // Controller, view and id differ in spelling here: Policy in the first, Polocy in the other
    // two and in the string.
    R::RegisterWindow<PrivacyPolicyCtrl, PrivacyPolocyView>(UIId::PrivacyPolocy, "PrivacyPolocyView");
    R::RegisterWindow<FbCtrl, FbView>(UIId::Fb, "FbView");
    R::RegisterWindow<FbFailedCtrl, FbFailedView>(UIId::FbFailed, "FbFailedView");
    R::RegisterWindow<CollectActivityClaimCtrl, CollectActivityClaimView>(UIId::CollectActivityClaim,
                                                                          "CollectActivityClaimView");
    R::RegisterWindow<CollectActivityInfoCtrl, CollectActivityInfoView>(UIId::CollectActivityInfo,
                                                                        "CollectActivityInfoView");
    R::RegisterWindow<SelectPortraitCtrl, SelectPortraitView>(UIId::SelectPortrait, "SelectPortraitView");
    R::RegisterWindow<ChangeNameCtrl, ChangeNameView>(UIId::ChangeName, "ChangeNameView");
    R::RegisterWindow<VideoCoinCtrl, VideoCoinView>(UIId::VideoCoin, "VideoCoinView");
    R::RegisterWindow<GetCoinCtrl, GetCoinView>(UIId::GetCoin, "GetCoinView");
    R::RegisterWindow<ShowBubbleCtrl, ShowBubbleView>(UIId::ShowBubble, "ShowBubbleView");
    R::RegisterWindow<WheelCtrl, WheelView>(UIId::Wheel, "WheelView");
    R::RegisterWindow<LevelGiftCtrl, LevelGiftView>(UIId::LevelGift, "LevelGiftView");
    R::RegisterWindow<SeasonCtrl, SeasonView>(UIId::Season, "SeasonView");
    R::RegisterWindow<BuyPassCtrl, BuyPassView>(UIId::BuyPass, "BuyPassView");
    R::RegisterWindow<PassIntroCtrl, PassIntroView>(UIId::PassIntro, "PassIntroView");
    R::RegisterWindow<UpdateCtrl, UpdateView>(UIId::Update, "UpdateView");
    R::RegisterWindow<CrownLvCtrl, CrownLvView>(UIId::CrownLv, "CrownLvView");
    R::RegisterWindow<ChangeTeamConfirmCtrl, ChangeTeamConfirmView>(UIId::ChangeTeamConfirm, "ChangeTeamConfirmView");
    R::RegisterWindow<ShowFuncBubbleCtrl, ShowFuncBubbleView>(UIId::ShowFuncBubble, "ShowFuncBubbleView");
    R::RegisterWindow<LeaveTeamConfirmCtrl, LeaveTeamConfirmView>(UIId::LeaveTeamConfirm, "LeaveTeamConfirmView");
    R::RegisterWindow<FreeLivesCtrl, FreeLivesView>(UIId::FreeLives, "FreeLivesView");
    R::RegisterWindow<SettingCtrl, SettingView>(UIId::Setting, "SettingView");
    R::RegisterWindow<JoinTeamHintCtrl, JoinTeamHintView>(UIId::JoinTeamHint, "JoinTeamHintView");
    R::RegisterWindow<WeekendGiftCtrl, WeekendGiftView>(UIId::WeekendGift, "WeekendGiftView");
    R::RegisterWindow<ShowEntryBubbleCtrl, ShowEntryBubbleView>(UIId::ShowEntryBubble, "ShowEntryBubbleView");
    R::RegisterWindow<SeasonStartCtrl, SeasonStartView>(UIId::SeasonStart, "SeasonStartView");
    R::RegisterWindow<SeasonEndCtrl, SeasonEndView>(UIId::SeasonEnd, "SeasonEndView");
    R::RegisterWindow<FestivalGiftCtrl, FestvalGiftView>(UIId::FestvalGift, "FestvalGiftView");
    R::RegisterWindow<ChristmasGiftCtrl, ChristmasGiftView>(UIId::ChristmasGift, "ChristmasGiftView");
    R::RegisterWindow<ShowFlyCtrl, ShowFlyView>(UIId::ShowFly, "ShowFlyView");
    R::RegisterWindow<CommonShowBoxAwardsCtrl, CommonShowBoxAwardsView>(UIId::CommonShowBoxAwards,
                                                                        "CommonShowBoxAwardsView");
    R::RegisterWindow<FestivalDealCtrl, FestvalDealView>(UIId::FestvalDeal, "FestvalDealView");
}

}  // namespace game
