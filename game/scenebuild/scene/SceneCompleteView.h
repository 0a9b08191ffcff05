// The scene-complete window (SceneComplete, template UI_SCENE_COMPLETE): the title and the finished
// scene's picture pop in, the effect plays with the win sound for three seconds while the music is
// paused, then the claim button shows under a pulsing text. Claiming grants the scene's rewards,
// shows them in the awards window and closes this one. The back key does not close it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/ParticleObject.h"
#include "game/ui/UIBindings.h"
#include "game/ui/UIViewBase.h"
#include "game/ui/WindowCtrl.h"

namespace game {

// clang-format off
#define TRAYFALL_SCENE_COMPLETE_VIEW_BINDINGS(X) \
    X(TitleGo, engine::GameObject, "main_rect/title_go") \
    X(TittleTmpu, engine::RichText, "main_rect/title_go/tittle_tmpu") \
    X(ScenePicGo, engine::GameObject, "main_rect/scene_pic_go") \
    X(SceneCompleteImg, engine::Image, "main_rect/scene_pic_go/scene_complete_img") \
    X(ClaimGo, engine::GameObject, "main_rect/claim_go") \
    X(ClaimTmpu, engine::RichText, "main_rect/claim_tmpu") \
    X(EffectPosRect, engine::RectTransform, "effect_pos_rect")
// clang-format on

class SceneCompleteViewRefs : public UIViewBase {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SCENE_COMPLETE_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class SceneCompleteView : public SceneCompleteViewRefs {
public:
    static constexpr int WinSoundMs = 3000;
    static constexpr float EffectScale = 100;

    std::vector<engine::WeakRef<engine::Transform>> PopItems;
    std::shared_ptr<ParticleObject> CompleteEffect;
    engine::SequencePtr ClaimPulse;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    engine::Coroutine PlayOpenAnim() override;

    void OnClaimClick();
    void ShowClaimButton();

private:
    engine::Coroutine OpenAnimTask();
    void KillPulse();
    void ShowEffect(bool shown);

    engine::TweenPtr pulseLoop_;  // the endless swing the pulse ends in
};

TRAYFALL_WINDOW_CTRL(SceneCompleteCtrl, SceneCompleteView);

}  // namespace game
