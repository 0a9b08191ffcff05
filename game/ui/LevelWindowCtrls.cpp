/*
 * Turns window arguments and game events into typed calls on the level-play views. Each
 * constructor registers small lambdas: OpenWith takes the arguments the window is opened with, and
 * On takes those of one event type. The lambdas read arguments by position, so these indices are a
 * contract with the code that opens the window or dispatches the event. They hold no state; what
 * they read goes straight to the view. RegisterLevelWindows then ties each controller to its view,
 * its UIId and its name.
 */
#include "game/ui/LevelWindowCtrls.h"

#include <utility>
#include <vector>

#include "game/ui/UICtrlRegistry.h"
#include "game/ui/WindowArgs.h"

namespace game {

using engine::Args;
using E = ZEventType;

namespace {

// Adds the three handlers that several end-of-level windows share. The controller passes in its
// own On as a member pointer, so this free function never names that member itself. TView must
// have OnVideoAdOver, OnPaySuccess and OnHorizonScrollEmpty, or the instantiation does not
// compile.
template <class TView>
void ForwardLevelEnd(WindowCtrl<TView>& ctrl, void (WindowCtrl<TView>::*on)(E, typename WindowCtrl<TView>::Step)) {
    (ctrl.*on)(E::OnVideoAdOver, [](TView& v, const Args& a) { v.OnVideoAdOver(a.GetEnum<AdRewardReason>(0)); });
    (ctrl.*on)(E::OnPaySuccess, [](TView& v, const Args& a) { v.OnPaySuccess(a.GetEnum<PayProduct>(0)); });
    (ctrl.*on)(E::OnHorizonScrollEmpty,
               [](TView& v, const Args& a) { v.OnHorizonScrollEmpty(a.GetObject<engine::Component>(0)); });
}

}  // namespace

GameCtrl::GameCtrl() {
    On(E::OnStartGame, [](GameView& v, const Args&) { v.OnStartGame(); });
    // The arguments are the goal's string, an int and a bool, in that order; removing a goal takes
    // the string alone.
    On(E::OnRefreshGoals,
       [](GameView& v, const Args& a) { v.RefreshGoal(a.GetString(0), a.GetInt(1), a.GetBool(2)); });
    On(E::OnRemoveGoals, [](GameView& v, const Args& a) { v.RemoveGoal(a.GetString(0)); });
    On(E::OnRefreshDuration, [](GameView& v, const Args&) { v.RefreshDuration(); });
    On(E::OnAddProp, [](GameView& v, const Args& a) { v.RefreshPropButton(a.GetEnum<PropType>(0), a.GetInt(1)); });
    On(E::OnShowFreezeTime, [](GameView& v, const Args& a) { v.ShowFreezeTime(a.GetBool(0)); });
    On(E::OnGameCollectEntity, [](GameView& v, const Args&) { v.RefreshCollectNodes(); });
    // The position is one record in slot 0, so the string follows at 1 and not at 3. The sprite
    // and the special type name None and Normal as their fallbacks.
    On(E::OnShowCollectEntity, [](GameView& v, const Args& a) {
        v.ShowCollectEntity(ReadRecord<engine::Vector3>(a, 0), a.GetString(1), a.GetEnum<SpriteName>(2, SpriteName::None),
                            a.GetEnum<EntitySpecialType>(3, EntitySpecialType::Normal));
    });
    On(E::ShowExcutePreProp, [](GameView& v, const Args& a) { v.ShowExecutePreProps(ReadPropTypes(a, 0)); });
    On(E::OnExcuteSweepSlot, [](GameView& v, const Args&) { v.PlaySweepSlots(); });
    // The added time is shown with the arrival of the pre-props: the event's int becomes the count
    // of a single PreProp2 entry, so an argument of 30 gives the list {{PreProp2, 30}}.
    On(E::OnExcuteReviveAddTime, [](GameView& v, const Args& a) {
        v.PlayPrePropsArrival(std::vector<std::pair<PropType, int>>{{PropType::PreProp2, a.GetInt(0)}});
    });
}

VictoryCtrl::VictoryCtrl() {
    OpenWith([](VictoryView& v, const Args& a) { v.CheckLava = a.GetBool(0); });
    ForwardLevelEnd<VictoryView>(*this, &VictoryCtrl::On);
    // Only this window also handles a cancelled ad, so the handler stays out of the shared helper.
    On(E::OnVideoAdCancel, [](VictoryView& v, const Args& a) { v.OnVideoAdCancel(a.GetEnum<AdRewardReason>(0)); });
}

TimeUpCtrl::TimeUpCtrl() { ForwardLevelEnd<TimeUpView>(*this, &TimeUpCtrl::On); }

SlotFullCtrl::SlotFullCtrl() { ForwardLevelEnd<SlotFullView>(*this, &SlotFullCtrl::On); }

// The ad handler is registered directly because this window takes neither the payment nor the
// scroll event that ForwardLevelEnd would add.
FailCtrl::FailCtrl() {
    On(E::OnAddProp, [](FailView& v, const Args&) { v.RefreshPrePropNodes(); });
    On(E::OnVideoAdOver, [](FailView& v, const Args& a) { v.OnVideoAdOver(a.GetEnum<AdRewardReason>(0)); });
}

// It handles no event and no opening argument, but registration still needs a controller type to
// pair with the view.
BackgroundCtrl::BackgroundCtrl() = default;

LevelCtrl::LevelCtrl() {
    // Slot 0 chooses the mode, and the mode decides how many ints follow: (Challenge, 3, 1, 2)
    // calls SetChallengeLevel(3, 1, 2), while (Round, 4) calls SetRoundLevel(4). The empty case
    // has to be settled before the mode is read; it means normal level 0.
    OpenWith([](LevelView& v, const Args& a) {
        if (a.Empty()) {
            v.SetNormalLevel(0);
            return;
        }
        switch (a.GetEnum<LevelMode>(0)) {
        case LevelMode::Normal: v.SetNormalLevel(a.GetInt(1)); break;
        case LevelMode::Challenge: v.SetChallengeLevel(a.GetInt(1), a.GetInt(2), a.GetInt(3)); break;
        case LevelMode::Round: v.SetRoundLevel(a.GetInt(1)); break;
        default: break;  // a try play (or an unknown mode) keeps what the view held before
        }
    });
    On(E::OnAddProp, [](LevelView& v, const Args&) { v.RefreshPrePropNodes(); });
    On(E::OnVideoAdOver, [](LevelView& v, const Args& a) { v.OnVideoAdOver(a.GetEnum<AdRewardReason>(0)); });
}

PauseCtrl::PauseCtrl() = default;
QuitLevelCtrl::QuitLevelCtrl() = default;

GuideEntityCtrl::GuideEntityCtrl() {
    OpenWith([](GuideEntityView& v, const Args& a) { v.SetEntity(a.GetString(0)); });
    On(E::OnPickEntityOver, [](GuideEntityView& v, const Args&) { v.OnPickEntityOver(); });
}

GuideGoalCtrl::GuideGoalCtrl() {
    On(E::OnPickEntityOver, [](GuideGoalView& v, const Args&) { v.OnPickEntityOver(); });
}

GuidePropCtrl::GuidePropCtrl() {
    OpenWith([](GuidePropView& v, const Args& a) { v.Prop = a.GetEnum<PropType>(0); });
}

GuidePrePropCtrl::GuidePrePropCtrl() {
    OpenWith([](GuidePrePropView& v, const Args& a) { v.Prop = a.GetEnum<PropType>(0); });
}

PropAdCtrl::PropAdCtrl() {
    On(E::OnVideoAdOver, [](PropAdView& v, const Args& a) { v.OnVideoAdOver(a.GetEnum<AdRewardReason>(0)); });
}

GameClaimPropCtrl::GameClaimPropCtrl() {
    // The assignment replaces the whole list, so nothing is added to the props of an earlier
    // opening.
    OpenWith([](GameClaimPropView& v, const Args& a) { v.Props = ReadPropTypes(a, 0); });
}

GuideCtrl::GuideCtrl() {
    // The parameter is handed on as an untyped Value, which leaves its meaning to the view.
    // SetParam runs on every opening, with an empty Value when there is no argument.
    OpenWith([](GuideView& v, const Args& a) {
        const engine::Value* param = a.At(0);
        v.SetParam(param ? *param : engine::Value{});
    });
}

UnlockPropCtrl::UnlockPropCtrl() {
    OpenWith([](UnlockPropView& v, const Args& a) {
        // Slot 3 carries an action wrapped as a payload object, unlike the plain values before it.
        v.SetProp(a.GetEnum<PropType>(0), a.GetInt(1), a.GetBool(2), a.GetPayload<ActionWrapper<>>(3));
    });
}

// A window added to this group needs its controller declared in the header and a line here. The
// controller and the view in a line must match, since the controller's lambdas take that view
// type.
void RegisterLevelWindows() {
    using R = UICtrlRegistry;
    R::RegisterWindow<GameCtrl, GameView>(UIId::Game, "GameView");
    R::RegisterWindow<VictoryCtrl, VictoryView>(UIId::Victory, "VictoryView");
    R::RegisterWindow<TimeUpCtrl, TimeUpView>(UIId::TimeUp, "TimeUpView");
    R::RegisterWindow<SlotFullCtrl, SlotFullView>(UIId::SlotFull, "SlotFullView");
    R::RegisterWindow<FailCtrl, FailView>(UIId::Fail, "FailView");
    R::RegisterWindow<BackgroundCtrl, BackgroundView>(UIId::Background, "BackgroundView");
    R::RegisterWindow<LevelCtrl, LevelView>(UIId::Level, "LevelView");
    R::RegisterWindow<PauseCtrl, PauseView>(UIId::Pause, "PauseView");
    R::RegisterWindow<QuitLevelCtrl, QuitLevelView>(UIId::QuitLevel, "QuitLevelView");
    R::RegisterWindow<GuideEntityCtrl, GuideEntityView>(UIId::GuideEntity, "GuideEntityView");
    R::RegisterWindow<GuideGoalCtrl, GuideGoalView>(UIId::GuideGoal, "GuideGoalView");
    R::RegisterWindow<GuidePropCtrl, GuidePropView>(UIId::GuideProp, "GuidePropView");
    R::RegisterWindow<GuidePrePropCtrl, GuidePrePropView>(UIId::GuidePreProp, "GuidePrePropView");
    R::RegisterWindow<PropAdCtrl, PropAdView>(UIId::PropAd, "PropAdView");
    R::RegisterWindow<GameClaimPropCtrl, GameClaimPropView>(UIId::GameClaimProp, "GameClaimPropView");
    R::RegisterWindow<GuideCtrl, GuideView>(UIId::Guide, "GuideView");
    R::RegisterWindow<UnlockPropCtrl, UnlockPropView>(UIId::UnlockProp, "UnlockPropView");
}

}  // namespace game
