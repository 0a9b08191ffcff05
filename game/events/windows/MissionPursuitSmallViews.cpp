/*
 * Wires up the clicks, texts and animations of the quit question and the rules screen. In the quit
 * window each tap ends in Answer, which passes the choice to the opener's Callback and then closes
 * the window. The rules screen reports nothing: a tap on its background just closes it.
 */
#include "game/events/windows/MissionPursuitSmallViews.h"

#include <functional>
#include <utility>

#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/events/windows/EventIntroAnim.h"
#include "game/events/windows/MissionPursuitNodes.h"
#include "game/ui/UIMgr.h"

namespace game {

// ---- quit ----

void MissionPursuitQuitWindowView::OnInit() {
    // The base call binds the children, so it must come before the getters below are used.
    MissionPursuitQuitViewRefs::OnInit();
    // Only the quit button leaves (and forfeits what is left to claim); every other way out stays.
    SetMissionPursuitClick(GetCloseBtn(), [this] {
        GameUtil::PlayClickFeedback();
        Answer(false);
    });
    // A background tap counts as staying; unlike the buttons, it plays no click feedback.
    SetMissionPursuitClick(GetBgCloseGo(), [this] { Answer(false); });
    SetMissionPursuitClick(GetStayBtn(), [this] {
        GameUtil::PlayClickFeedback();
        Answer(false);
    });
    SetMissionPursuitClick(GetQuitBtn(), [this] {
        GameUtil::PlayClickFeedback();
        Answer(true);
    });
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void MissionPursuitQuitWindowView::OnRefreshTexts() {
    // The intro window uses the same title key, so a change to that text shows in both.
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "MissionPursuitTittle");
    LocalizationMgr::SetLocalizedText(GetDescTmpu(), "MissionPursuitStageQuitHint");
    LocalizationMgr::SetLocalizedText(GetStayTmpu(), "QuitStayBtn");
    LocalizationMgr::SetLocalizedText(GetQuitTmpu(), "QuitQuitBtn");
}

engine::Coroutine MissionPursuitQuitWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine MissionPursuitQuitWindowView::PlayCloseAnim() {
    co_await GameUtil::PlayWindowCloseAnim(GetMainRect());
}

// Callback is emptied before it is called, so a callback that leads back into Answer finds nothing
// to run. The close is requested even when no callback was set.
void MissionPursuitQuitWindowView::Answer(bool leave) {
    // The callback is taken first: a second tap while the window closes reports nothing.
    std::function<void(bool)> callback = std::exchange(Callback, {});
    if (callback) callback(leave);
    UIMgr::GetInstance().Close(UIId::MissionPursuitQuit);
}

// ---- intro ----

void MissionPursuitIntroWindowView::OnInit() {
    MissionPursuitIntroViewRefs::OnInit();
    SetMissionPursuitClick(GetBgCloseGo(), [] { UIMgr::GetInstance().Close(UIId::MissionPursuitIntro); });
}

void MissionPursuitIntroWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "MissionPursuitTittle");
    LocalizationMgr::SetLocalizedText(GetIntro1Tmpu(), "MissionPursuitIntro1");
    LocalizationMgr::SetLocalizedText(GetIntro2Tmpu(), "MissionPursuitIntro2");
    LocalizationMgr::SetLocalizedText(GetIntro3Tmpu(), "MissionPursuitIntro3");
    LocalizationMgr::SetLocalizedText(GetCloseTmpu(), "TapToContinue");
}

// The starts run 0.1 apart from 0.35 to 1.05, so a section's block, text and arrow follow each
// other; the closing hint waits 0.2 longer, until 1.25. The array lives in the coroutine's frame
// and stays valid while the animation is awaited.
engine::Coroutine MissionPursuitIntroWindowView::PlayOpenAnim() {
    // Each part and when it starts to scale in.
    const IntroPart parts[] = {
        {GetIntro1Rect(), 0.35f}, {GetIntro1Tmpu(), 0.45f}, {GetArrow1Rect(), 0.55f},
        {GetIntro2Rect(), 0.65f}, {GetIntro2Tmpu(), 0.75f}, {GetArrow2Rect(), 0.85f},
        {GetIntro3Rect(), 0.95f}, {GetIntro3Tmpu(), 1.05f}, {GetCloseTmpu(), 1.25f},
    };
    co_await PlayIntroScaleIn(GetTittleTmpu(), parts);
}

}  // namespace game
