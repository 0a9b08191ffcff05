/*
 * Runs the scene-complete window up to the claim that closes it. OnOpen hides the button, shrinks
 * its label to nothing and picks the picture; OpenAnimTask plays the pop, the effect with its
 * sound and the label's pulse, which brings up the button. One effect is made in OnInit, hidden
 * between openings and recycled in OnDestroy.
 */
#include "game/scenebuild/scene/SceneCompleteView.h"

#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "game/core/LayerCache.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ParticleMgr.h"
#include "game/core/ResRef.h"
#include "game/core/ShowNode.h"
#include "game/core/SoundMgr.h"
#include "game/core/ZEventListener.h"
#include "game/meta/MissionStatusManager.h"
#include "game/scenebuild/core/SceneDataManager.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace {

engine::Vector3 Uniform(float s) { return {s, s, s}; }

void ScaleTo(engine::RichText* label, float scale) {
    if (label) label->transform()->SetLocalScale(Uniform(scale));
}

}  // namespace

void SceneCompleteView::OnInit() {
    SceneCompleteViewRefs::OnInit();
    if (ZEventListener* claim = ZEventListener::Get(GetClaimGo())) claim->OnClick = [this] { OnClaimClick(); };
    PopItems.clear();
    // Title first, then picture: this order sets the stagger of the opening pop.
    for (engine::GameObject* item : {GetTitleGo(), GetScenePicGo()})
        if (item) PopItems.emplace_back(item->transform());
    CompleteEffect = ParticleMgr::GetInstance().Spawn(PrefabName::EFFECT_SCENE_COMPLETE, {0, 0}, 0, false);
    engine::Transform* effect = CompleteEffect ? CompleteEffect->GetTransform() : nullptr;
    if (!effect) return;
    effect->SetParent(GetEffectPosRect(), false);
    CommonExtensions::SetLayerRecursively(effect, LayerCache::GetUILayer());
    effect->SetLocalPosition({0, 0, 0});
    effect->SetLocalScale(Uniform(EffectScale));
    ShowEffect(false);
    // With the canvas at order 10 the effect sorts at 11, in front of the window's own graphics.
    if (engine::Canvas* canvas = GetCanvas()) {
        CompleteEffect->SetSortingLayer(canvas->SortingLayerIndex());
        CompleteEffect->SetSortingOrder(canvas->SortingOrder() + 1);
    }
}

void SceneCompleteView::OnDestroy() {
    // The pulse's callback holds this view and the label's transform, so it is stopped before the
    // view goes.
    KillPulse();
    if (CompleteEffect) ParticleMgr::GetInstance().Recycle(CompleteEffect);
    CompleteEffect.reset();
    SceneCompleteViewRefs::OnDestroy();
}

void SceneCompleteView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetClaimTmpu(), "SceneCompleteClaim");
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "SceneCompleteTittle");
}

void SceneCompleteView::OnOpen() {
    ShowNode(GetClaimGo(), false);
    ScaleTo(GetClaimTmpu(), 0);
    const SceneConfig* scene =
        SceneDataManager::GetInstance().GetSceneData(MissionStatusManager::GetInstance().CurSceneName());
    if (engine::Image* picture = GetSceneCompleteImg())
        picture->SetSprite(ResRef::GetSprite(scene ? scene->PictureComplete : SpriteName::None));
}

void SceneCompleteView::OnClose() {
    KillPulse();
    ShowEffect(false);
    ShowNode(GetClaimGo(), false);
    ScaleTo(GetClaimTmpu(), 0);
}

engine::Coroutine SceneCompleteView::PlayOpenAnim() { return OpenAnimTask(); }

// With both items present, the title grows from 0 to 0.4 s and the picture from 0.1 to 0.5 s. Then
// the effect and sound start, the music returns three seconds later, and at about 4 s the label
// reaches 1.1 and the button shows.
engine::Coroutine SceneCompleteView::OpenAnimTask() {
    engine::SequencePtr pop = engine::Tweens::CreateSequence();
    for (std::size_t i = 0; i < PopItems.size(); ++i) {
        engine::Transform* item = PopItems[i].Get();
        if (!item) continue;
        // Zeroed here and not by its tween, or the picture would stand at its old size during its
        // 0.1 s delay.
        item->SetLocalScale(Uniform(0));
        pop->Insert(0.1f * static_cast<float>(i),
                    engine::Tweens::Scale(item, Uniform(1), 0.4f)->SetEase(engine::Ease::OutBack));
    }
    co_await pop->AwaitCompletion();

    ShowEffect(true);
    SoundMgr::GetInstance().PauseMusic(true);
    SoundMgr::GetInstance().PlaySound(AudioName::SOUND_WIN, 0.01f, 1.0f);
    co_await GameUtil::GetWaitForSeconds(WinSoundMs);

    SoundMgr::GetInstance().PauseMusic(false);
    KillPulse();
    engine::RichText* claim = GetClaimTmpu();
    if (!claim) co_return;
    engine::Transform* text = claim->transform();
    ClaimPulse = engine::Tweens::CreateSequence();
    ClaimPulse->Append(engine::Tweens::Scale(text, Uniform(1.1f), 0.5f)->SetEase(engine::Ease::OutSine));
    // The endless swing is a tween of its own, started once the label has grown; it runs between
    // 1.1 and 0.9, one second each way.
    ClaimPulse->AppendCallback([this, text] {
        ShowClaimButton();
        pulseLoop_ = engine::Tweens::Scale(text, Uniform(0.9f), 1.0f)
                         ->SetEase(engine::Ease::OutSine)
                         ->SetLoops(-1, engine::LoopType::Yoyo);
    });
}

// The swing is not part of the sequence, so killing ClaimPulse alone would leave it scaling the
// label. Does nothing when neither exists.
void SceneCompleteView::KillPulse() {
    if (ClaimPulse) ClaimPulse->Kill();
    ClaimPulse.reset();
    if (pulseLoop_) pulseLoop_->Kill();
    pulseLoop_.reset();
}

void SceneCompleteView::ShowEffect(bool shown) {
    if (engine::Transform* effect = CompleteEffect ? CompleteEffect->GetTransform() : nullptr)
        effect->gameObject()->SetActive(shown);
}

void SceneCompleteView::OnClaimClick() {
    GameUtil::PlayClickFeedback();
    // The prize claimed is that of the scene current at the tap, and it is claimed before the
    // window closes.
    MissionStatusManager::GetInstance().ClaimScenePrize(MissionStatusManager::GetInstance().CurSceneName());
    UIMgr::GetInstance().Close(UIId::SceneComplete);
}

void SceneCompleteView::ShowClaimButton() { ShowNode(GetClaimGo(), true); }

SceneCompleteCtrl::SceneCompleteCtrl() = default;

}  // namespace game
