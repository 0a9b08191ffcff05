/*
 * Animates a portrait through three nested nodes, so that steps can overlap without overwriting
 * each other: the root carries the travel across the map, the pos node the tilt, lift and sink,
 * and the scale node the stretch and squash. PlayJump and PlayDrop read the root's position when
 * they are called, not when the step plays, so the portrait has to be where the move begins at
 * that moment. Most steps go through Progress, which holds the portrait weakly because the
 * caller's sequence can outlive it. PlayDrop ends by hiding the node and calling Reset, which
 * leaves the portrait ready for reuse but inactive.
 */
#include "game/events/windows/LavaPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/CommonExtensions.h"
#include "game/core/LayerCache.h"
#include "game/core/ParticleMgr.h"
#include "game/core/ParticleObject.h"
#include "game/core/ShowNode.h"
#include "game/core/SoundMgr.h"
#include "game/data/HeadIconPool.h"
#include "game/data/LocalStore.h"
#include "game/meta/GoldPortraitPrivilege.h"

namespace game {

namespace {

using engine::Ease;
namespace T = engine::Tweens;

constexpr float EffectScale = 150;
constexpr engine::Vector3 EffectPosition{-23, 23, 0};
constexpr float SinkSeconds = 2.2f;
constexpr float HideAfterSinkSeconds = 1.0f;
constexpr float FirstSwaySeconds = 0.55f;
constexpr float SecondSwaySeconds = 1.1f;
constexpr float SwayDegrees = 5;

}  // namespace

void LavaPlayer::Init(engine::Canvas* canvas) {
    // The root has to be set first, because SetMask finds the mask node by searching from
    // GetRoot().
    InitRoot(engine::RectTransform::Ensure(gameObject()));
    effectCanvas_ = canvas;
    SetMask(false);
}

void LavaPlayer::SetData(const LavaActivityShowData* data) {
    if (!data) return;
    data_ = *data;
    // A negative id means the entry has no portrait of its own, and the one saved in LocalStore is
    // used. The copy in data_ keeps the negative value.
    const int portrait = data->PortraitId < 0 ? LocalStore::GetInt(PrefKey::PortraitId) : data->PortraitId;
    // A negative border is chosen by the gold portrait privilege: -1 becomes 1 while it is active
    // and 0 otherwise. Zero shows the normal border and any other value the gold one.
    const int border = data->Border >= 0 ? data->Border : (GoldPortraitPrivilege::GetInstance().IsActive() ? 1 : 0);
    if (engine::Image* image = GetPortraitImg()) image->SetSprite(HeadIconPool::GetHeadIconSprite(portrait));
    ShowNode(GetBorderNormalGo(), border == 0);
    ShowNode(GetBorderGoldGo(), border != 0);
}

// Touches neither the root's position nor the node's active state, so after a drop the caller
// still has to place the portrait and activate it.
void LavaPlayer::Reset() {
    SetMask(false);
    SetCardEffect(false);
    if (engine::RectTransform* pos = GetPosRect()) {
        pos->SetAnchoredPosition({0, 0});
        pos->SetLocalRotation(engine::Quaternion::Identity());
    }
    if (engine::RectTransform* scale = GetScaleRect()) scale->SetLocalScale(BaseScale);
}

void LavaPlayer::SetMask(bool on) {
    engine::RectTransform* mask = GetMaskRect();
    if (auto* clip = mask ? mask->GetComponent<engine::RectMask2D>() : nullptr) clip->SetEnabled(on);
}

// Spawns the effect on the first show and keeps it, so later calls only switch its node on and
// off. Hiding an effect that was never spawned does nothing.
void LavaPlayer::SetCardEffect(bool show) {
    if (!show) {
        if (engine::Transform* root = effect_ ? effect_->GetTransform() : nullptr) root->gameObject()->SetActive(false);
        return;
    }
    if (!effect_) {
        effect_ = ParticleMgr::GetInstance().Spawn(PrefabName::EFFECT_HUOSHAN_CARD, {0, 0}, 0, false);
        engine::Transform* root = effect_ ? effect_->GetTransform() : nullptr;
        if (!root) {
            // An effect without a node is dropped, so the next show tries to spawn it again.
            effect_.reset();
            return;
        }
        if (engine::Canvas* canvas = effectCanvas_.Get()) {
            effect_->SetSortingLayer(canvas->SortingLayerIndex());
            // One order above the canvas, so the effect draws over the face. Without a canvas the
            // sorting stays as spawned.
            effect_->SetSortingOrder(canvas->SortingOrder() + 1);
        }
        CommonExtensions::SetLayerRecursively(root, LayerCache::GetUILayer());
        // The parent is the mask and not the pos node, so the effect stays in place while the face
        // sinks. Scale and position are set after this because they are relative to the new
        // parent.
        root->SetParent(GetMaskRect(), false);
        root->SetLocalScale({EffectScale, EffectScale, EffectScale});
        root->SetLocalPosition(EffectPosition);
    }
    if (engine::Transform* root = effect_->GetTransform()) root->gameObject()->SetActive(true);
}

// The two tilts of a move are opposite, and so are the two directions: moving left gives 10 then
// -10, moving right gives -10 then 10.
float LavaPlayer::GetTiltAngle(bool movingLeft, bool first) {
    const float a = first ? -TiltDegrees : TiltDegrees;
    return movingLeft ? -a : a;
}

void LavaPlayer::SetTilt(float degrees) {
    engine::RectTransform* pos = GetPosRect();
    if (!pos) return;
    pos->SetLocalEulerAngles({0, 0, degrees});
    // Half the width times the sine is how far a corner dips when the face turns about the middle
    // of its base. A width of 100 at 10 degrees gives 50 * 0.174, a lift of about 8.7.
    const float lift = pos->GetRect().width * 0.5f * std::fabs(std::sin(degrees * engine::Mathf::Deg2Rad));
    pos->SetAnchoredPosition({0, lift});
}

// The start values are passed in and not read from the nodes, so each step sets its own starting
// scale and tilt whatever the step before left. Without a tilt the pos node is not written.
engine::TweenPtr LavaPlayer::Progress(float duration, engine::Vector3 fromScale, engine::Vector3 toScale,
                                      std::optional<std::pair<float, float>> tilt) {
    engine::WeakRef<LavaPlayer> self(this);
    return T::To([] { return 0.0f; },
                 [self, fromScale, toScale, tilt](float u) {
                     LavaPlayer* player = self.Get();
                     if (!player) return;
                     const float k = std::clamp(u, 0.0f, 1.0f);
                     if (engine::RectTransform* scale = player->GetScaleRect())
                         scale->SetLocalScale(engine::Vector3::Lerp(fromScale, toScale, k));
                     if (tilt) player->SetTilt(engine::Mathf::Lerp(tilt->first, tilt->second, k));
                 },
                 1.0f, duration)
        ->SetTarget(this);
}

// The parts add up to d: stretch 0.15, rise 0.2, fall 0.2 and three sways of 0.15. With t = 0 and
// d = 1 the portrait takes off at 0.15, peaks at 0.35, lands at 0.55 and stands still at 1.
void LavaPlayer::PlayJump(const engine::SequencePtr& seq, float t, engine::Vector2 target, float d) {
    engine::RectTransform* root = GetRoot();
    if (!seq || !root) return;
    const engine::Vector2 p = root->AnchoredPosition();
    const bool left = target.x <= p.x;
    const float first = GetTiltAngle(left, true);
    const float second = GetTiltAngle(left, false);
    using Tilt = std::pair<float, float>;

    seq->Insert(t, Progress(0.15f * d, BaseScale, StretchScale, std::nullopt)->SetEase(Ease::OutCubic));
    const float t1 = t + 0.15f * d;
    seq->InsertCallback(t1, [] { SoundMgr::GetInstance().PlaySound(AudioName::SOUND_JUMP, JumpSoundGuard, 1); });
    // Linear x over both halves with eased y makes the arc. A jump from (0, 0) to (200, 40) peaks
    // at (100, 190), since the height is added to the higher end.
    seq->Insert(t1, T::AnchorPosX(root, (target.x + p.x) / 2, 0.2f * d)->SetEase(Ease::Linear));
    seq->Insert(t1, T::AnchorPosY(root, std::max(target.y, p.y) + JumpHeight, 0.2f * d)->SetEase(Ease::OutCubic));
    seq->Insert(t1, Progress(0.2f * d, SquashScale, BaseScale, Tilt{first, 0})->SetEase(Ease::InSine));
    const float t2 = t1 + 0.2f * d;
    seq->Insert(t2, T::AnchorPosX(root, target.x, 0.2f * d)->SetEase(Ease::Linear));
    seq->Insert(t2, T::AnchorPosY(root, target.y, 0.2f * d)->SetEase(Ease::InCubic));
    seq->Insert(t2, Progress(0.2f * d, BaseScale, SquashScale, Tilt{0, second})->SetEase(Ease::OutSine));
    const float t3 = t2 + 0.2f * d;
    seq->Insert(t3, Progress(0.15f * d, BaseScale, BaseScale, Tilt{second, first})->SetEase(Ease::InOutSine));
    const float t4 = t3 + 0.15f * d;
    seq->Insert(t4, Progress(0.15f * d, BaseScale, BaseScale, Tilt{first, second})->SetEase(Ease::InOutSine));
    const float t5 = t4 + 0.15f * d;
    seq->Insert(t5, Progress(0.15f * d, BaseScale, BaseScale, Tilt{second, 0})->SetEase(Ease::InSine));
}

float LavaPlayer::PlayDrop(const engine::SequencePtr& seq, float t, engine::Vector2 target, float d) {
    engine::RectTransform* root = GetRoot();
    engine::RectTransform* pos = GetPosRect();
    // Nothing is inserted here, so the caller gets its own time back.
    if (!seq || !root || !pos) return t;
    // The x of the target only picks the lean; the root falls straight down.
    const float c = GetTiltAngle(target.x <= root->AnchoredPosition().x, true);
    engine::WeakRef<LavaPlayer> self(this);

    seq->Insert(t, Progress(0.15f * d, BaseScale, StretchScale, std::nullopt)->SetEase(Ease::OutCubic));
    const float t1 = t + 0.15f * d;
    seq->InsertCallback(t1,
                        [] { SoundMgr::GetInstance().PlaySound(AudioName::SOUND_PLAYER_DROP, DropSoundGuard, 1); });
    seq->Insert(t1, T::AnchorPosY(root, target.y, 0.2f * d)->SetEase(Ease::InCubic));
    const float t2 = t1 + 0.2f * d;
    seq->InsertCallback(t2, [self] {
        if (LavaPlayer* player = self.Get()) {
            // Clipping starts only at the landing, so the fall itself is drawn whole.
            player->SetMask(true);
            player->SetCardEffect(true);
        }
    });
    seq->Insert(t2, T::AnchorPosY(pos, -SinkDepth, SinkSeconds)->SetEase(Ease::Linear));
    // The sway is around the lean c: for a move to the left, c is 10 and the face turns to 15 and
    // then to 5. It ends 1.65 s into the 2.2 s sink.
    seq->Insert(t2, T::LocalRotate(pos, {0, 0, c + SwayDegrees}, FirstSwaySeconds)->SetEase(Ease::Linear));
    seq->Insert(t2 + FirstSwaySeconds,
                T::LocalRotate(pos, {0, 0, c - SwayDegrees}, SecondSwaySeconds)->SetEase(Ease::Linear));
    seq->InsertCallback(t2 + SinkSeconds + HideAfterSinkSeconds, [self] {
        if (LavaPlayer* player = self.Get()) {
            // Hidden before Reset, so the face is not seen jumping back to its standing place.
            // Reset also undoes the stretch, which lasts through the fall and the sink.
            player->gameObject()->SetActive(false);
            player->Reset();
        }
    });
    return t2 + SinkSeconds;
}

void LavaPlayer::OnDestroy() {
    // The effect's node lives under the mask and goes with the portrait.
    effect_.reset();
    LavaPlayerViewRefs::OnDestroy();
}

}  // namespace game
