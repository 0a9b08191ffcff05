// The tray half of MatchMgr: taps into the slots, compaction, slot moves, triples and their
// elimination, the slot tile animations, the combo sound, the danger light and the goal counts.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/core/GameRandom.h"
#include "game/core/ZEventSystem.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchHost.h"
#include "game/match/MatchMgr.h"

namespace game {

namespace {

constexpr int LastSlot = MatchBoard::SlotCount - 1;

bool InRange(int index) { return index >= 0 && index < MatchBoard::SlotCount; }

// An empty slot is not busy, so callers needn't test for null first.
bool Busy(const MatchEntity* entity) { return entity && entity->BusyCount > 0; }

std::shared_ptr<engine::Material> SlotMaterial(const MatchBoard& board, int index) {
    const auto& materials = board.GetSlotMaterials();
    return index >= 0 && static_cast<size_t>(index) < materials.size() ? materials[static_cast<size_t>(index)] : nullptr;
}

// Puts a new tween in place of the held one, so two never drive the same slot. The callback keeps
// a reference to the holder, which must therefore be a member that outlives the tween and not a
// local.
void Replace(std::shared_ptr<engine::Tween>& held, std::shared_ptr<engine::Tween> next) {
    // The holder is emptied before the kill, so it never points to a tween that is being killed.
    if (auto running = std::move(held)) running->Kill();
    held = std::move(next);
    // Weak, because a tween owning itself through its callback would never be freed.
    std::weak_ptr<engine::Tween> self = held;
    held->OnComplete([&held, self] {
        // Clears the holder only if it still holds this tween; the end of an older one must not
        // drop its successor.
        if (held == self.lock()) held.reset();
    });
}

// A value tween over a shared float, reporting each update.
std::shared_ptr<engine::Tween> ValueStep(std::shared_ptr<float> value, float to, float seconds, engine::Ease ease,
                                         std::function<void(float)> onValue) {
    // Steps that share one float run on from each other: each begins at the value the last one
    // left, so a chain moves without jumps.
    auto tween = engine::Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, to, seconds);
    tween->SetEase(ease);
    tween->OnUpdate([value, onValue] {
        if (onValue) onValue(*value);
    });
    return tween;
}

}  // namespace

// ---- Taps ----

bool MatchMgr::PutEntityInSlot(MatchEntity* entity) {
    if (!entity) return false;
    // Gaps are closed first, so an item in the last slot means that the tray is really full. The
    // exception is while several eliminations run, when CompactSlots refuses even a forced call.
    CompactSlots(true);
    AnimateSlotsFrom(0);
    // The refused item gets a small bounce as feedback. It is still in boardEntities_, because it
    // is removed only below this point.
    if (slots_[LastSlot].Get()) {
        entity->AddForce({GameRandom::Range(-BounceForce, BounceForce), BounceForce,
                          GameRandom::Range(-BounceForce, BounceForce)});
        return false;
    }
    std::erase_if(boardEntities_, [entity](const engine::WeakRef<MatchEntity>& e) { return e.Get() == entity; });

    int lastSame = -1;
    int lastUsed = -1;
    for (int i = 0; i < MatchBoard::SlotCount; ++i) {
        MatchEntity* held = slots_[static_cast<size_t>(i)].Get();
        if (!held) continue;
        lastUsed = i;
        if (held->EntityName == entity->EntityName) lastSame = i;
    }
    // The item goes right after the last of its kind, or after the last used slot. With a, a, b in
    // the tray, another a goes to index 2 and pushes b to 3, while a c goes to index 3.
    InsertIntoSlot(entity, lastSame >= 0 ? lastSame + 1 : lastUsed + 1);
    // Only marks a finished triple, since the new item has yet to fly in. The marks must be set
    // before the compaction below, which stops at marked items.
    CheckSlotMatches(false);

    if (engine::Transform* layer = board_.GetTrayEntityRoot()) entity->transform()->SetParent(layer, true);
    // Comes after the insertion, which is what sets SlotIndex.
    entity->FlyToSlot(entity->SlotIndex);

    CompactSlots(true);
    AnimateSlotsFrom(0);
    // The goal drops at the tap, not at the elimination. The level can thus be won while the item
    // is still in flight.
    UpdateGoalCount(entity->EntityName, -1);
    entity->PickNumber = pickCounter_++;
    return true;
}

void MatchMgr::InsertIntoSlot(MatchEntity* entity, int index) {
    if (!entity || !InRange(index)) return;
    // Shifts from the right end so that no item is overwritten before it is copied. The last slot
    // must be empty beforehand, as PutEntityInSlot ensures; its item would be lost.
    for (int i = LastSlot; i > index; --i) {
        slots_[static_cast<size_t>(i)] = slots_[static_cast<size_t>(i - 1)];
        // ShowSlotIndex keeps the old position on purpose: the difference from SlotIndex is what
        // makes AnimateSlotsFrom move the item.
        if (MatchEntity* moved = slots_[static_cast<size_t>(i)].Get()) moved->SlotIndex = i;
    }
    slots_[static_cast<size_t>(index)] = entity;
    entity->SlotIndex = index;
    // Both indexes agree for the new item, so it flies in and isn't also told to walk.
    entity->ShowSlotIndex = index;
}

void MatchMgr::CompactSlots(bool force) {
    // Force gets past a single running elimination, but not past eliminationBusy_, which is set
    // when a second one starts before the first has ended.
    if (eliminationBusy_ || (!force && pendingEliminations_ > 0)) return;
    for (int i = 0; i < MatchBoard::SlotCount; ++i) {
        MatchEntity* entity = slots_[static_cast<size_t>(i)].Get();
        if (!entity) {
            // Get() is also null for an item that was destroyed, so the stale reference is cleared
            // here.
            slots_[static_cast<size_t>(i)].Reset();
            continue;
        }
        // Stops at the first marked item: the elimination is started by slot index, so that item
        // and those to its right must keep their places.
        if (entity->IsElimnating) break;
        int target = i;
        while (target > 0 && !slots_[static_cast<size_t>(target - 1)].Get()) --target;
        // With a, gap, b the target of b is 1; an item with no gap before it stays where it is.
        if (target == i) continue;
        slots_[static_cast<size_t>(target)] = entity;
        slots_[static_cast<size_t>(i)].Reset();
        // Only the logical index changes; the visible move follows in AnimateSlotsFrom.
        entity->SlotIndex = target;
    }
}

void MatchMgr::AnimateSlotsFrom(int index) {
    int started = 0;
    for (int i = std::max(0, index); i < MatchBoard::SlotCount; ++i) {
        MatchEntity* entity = slots_[static_cast<size_t>(i)].Get();
        // An item still flying in is busy; one in its landing bounce walks (the bounce gives way).
        if (!entity || Busy(entity) || entity->ShowSlotIndex == entity->SlotIndex) continue;
        // The delay grows only with items that really start, so the row sets off one after another
        // without pauses for those that stay.
        if (entity->StartShift(SlotStagger * static_cast<float>(started))) ++started;
    }
}

void MatchMgr::CompactAndAnimate(bool force) {
    CompactSlots(force);
    AnimateSlotsFrom(0);
}

// ---- Triples ----

void MatchMgr::CheckSlotMatches(bool start) {
    std::string currentId;
    int runStart = 0;
    for (int i = 0; i < MatchBoard::SlotCount; ++i) {
        MatchEntity* entity = slots_[static_cast<size_t>(i)].Get();
        if (!entity) continue;
        // A special item breaks any run, even one of its own id.
        if (entity->SpecialType != EntitySpecialType::Normal) {
            entity->IsElimnating = true;
            if (start && !Busy(entity)) EliminateSlots(i, 1);
            currentId.clear();
            continue;
        }
        if (entity->EntityName != currentId) {
            currentId = entity->EntityName;
            runStart = i;
        }
        // Empty slots are skipped without ending a run, so a, gap, a also reaches this point. The
        // gap then counts as moving below, and the triple waits for the row to close up.
        if (i - runStart >= 2) {
            std::array<MatchEntity*, 3> run{};
            for (int k = 0; k < 3; ++k) run[static_cast<size_t>(k)] = slots_[static_cast<size_t>(runStart + k)].Get();
            for (MatchEntity* member : run)
                if (member) member->IsElimnating = true;
            const bool moving = std::any_of(run.begin(), run.end(), [](const MatchEntity* e) { return !e || Busy(e); });
            if (start && !moving) {
                // Goals drop at the tap, so the count is already 0 when the last triple of a kind
                // is merged.
                if (GetGoalCount(currentId) == 0)
                    ZEventSystem::Dispatch(ZEventType::OnRemoveGoals, {engine::Value(currentId)});
                EliminateSlots(runStart, 3);
            }
            // Forgetting the id makes a fourth item of the same kind begin a new run instead of
            // extending this one.
            currentId.clear();
        }
    }
}

// Removes one special item at once, or merges three items in a tween. The slots are emptied within
// the call, so the tray has room again while the merge is still playing. Each call raises
// pendingEliminations_ and must be matched by one EndElimination.
void MatchMgr::EliminateSlots(int index, int count) {
    if (!InRange(index) || (count >= 2 && !InRange(index + 2))) return;
    ++pendingEliminations_;
    // With two eliminations running, compaction is off until the counter is back at 0.
    if (pendingEliminations_ > 1) eliminationBusy_ = true;

    if (count < 2) {
        MatchEntity* entity = slots_[static_cast<size_t>(index)].Get();
        // Comes before the slot is cleared and the item destroyed, as the effect needs its type
        // and name.
        ApplySpecialEntity(entity);
        ClearSlot(index, false);
        PlayComboSound();
        if (entity) PopEliminated({entity});
        // The counter has to drop first, because an unforced CompactSlots refuses to work while an
        // elimination is pending.
        EndElimination();
        CompactSlots(false);
        AnimateSlotsFrom(0);
        return;
    }

    std::array<MatchEntity*, 3> members{};
    // Kept aside, because the slots are cleared at the end of this method, before the tween has
    // played.
    for (int k = 0; k < 3; ++k) members[static_cast<size_t>(k)] = slots_[static_cast<size_t>(index + k)].Get();
    // The three meet half a unit above the middle slot.
    const engine::Vector3 meet = GetSlotLocalPosition(members[1], index + 1) + engine::Vector3{0, 0.5f, 0};
    // Left, right, then the middle one.
    constexpr std::array<int, 3> order{0, 2, 1};
    // The delays belong to the order above: left 0, right 0.03 and middle 0.06 s.
    constexpr std::array<float, 3> delays{0.0f, 0.03f, 0.06f};
    // Equals the middle item's delay of 0.06 plus 0.35, the moment it begins to shrink.
    constexpr float finalStep = 0.41f;

    auto sequence = engine::Tweens::CreateSequence();
    for (size_t n = 0; n < order.size(); ++n) {
        MatchEntity* entity = members[static_cast<size_t>(order[n])];
        if (!entity) continue;
        const int slot = index + order[n];
        const float d = delays[n];
        entity->AddBusy();
        entity->StopTweens();
        engine::Transform* t = entity->transform();
        const engine::Vector3 rest = GetSlotLocalPosition(entity, slot);
        // The item may have been stopped in mid-bounce, so it is set to its exact rest position,
        // from which the later steps are measured.
        t->SetLocalPosition(rest);
        BumpSlot(slot, d);

        auto bump = std::make_shared<float>(0.0f);
        // A value of 1 lies 0.15 below the rest position and -0.1 lies 0.015 above it, so the item
        // dips and springs back slightly.
        auto sink = [t, rest](float v) { t->SetLocalPosition(rest - engine::Vector3{0, 0.15f * v, 0}); };
        sequence->Insert(d, ValueStep(bump, 1.0f, 0.05f, engine::Ease::OutSine, sink));
        sequence->Insert(d + 0.05f, ValueStep(bump, -0.1f, 0.05f, engine::Ease::InOutSine, sink));
        if (order[n] == 1) {
            sequence->Insert(d + 0.1f, engine::Tweens::LocalMove(t, meet, 0.15f)->SetEase(engine::Ease::InSine));
            sequence->Insert(d + 0.2f, engine::Tweens::Scale(t, entity->GetBaseScale() * 1.5f, 0.15f)->SetEase(engine::Ease::OutSine));
            sequence->Insert(d + 0.35f, engine::Tweens::Scale(t, engine::Vector3::Zero(), 0.05f)->SetEase(engine::Ease::InSine));
        } else {
            const float side = order[n] == 0 ? -1.0f : 1.0f;
            sequence->Insert(d + 0.1f, engine::Tweens::LocalMove(t, {meet.x + side, meet.y, meet.z}, 0.1f)->SetEase(engine::Ease::OutQuad));
            // Taking the delay off the length makes both outer items arrive together: the left
            // moves from 0.2 to 0.35 s, the right from 0.23 to 0.35 s. Both are then hidden behind
            // the middle one.
            sequence->Insert(d + 0.2f, engine::Tweens::LocalMove(t, meet, 0.15f - d)->SetEase(engine::Ease::InSine));
            sequence->InsertCallback(0.35f, [t] { t->SetLocalScale(engine::Vector3::Zero()); });
        }
    }
    // At 0.31 s, just when the middle item reaches the meeting point.
    sequence->InsertCallback(finalStep - 0.1f, [this] { PlayComboSound(); });
    sequence->InsertCallback(finalStep, [this] {
        // Runs at 0.41 s, before the sequence ends at 0.46 s, so the row starts to close while the
        // merged item is still shrinking.
        EndElimination();
        CompactAndAnimate(false);
    });
    // Weak references, since an item may be destroyed before the tween completes.
    std::vector<engine::WeakRef<MatchEntity>> popped(members.begin(), members.end());
    sequence->OnComplete([this, popped] {
        std::vector<MatchEntity*> live;
        for (const auto& e : popped)
            if (MatchEntity* entity = e.Get()) live.push_back(entity);
        PopEliminated(live);
    });
    // Without the reset, SlotIndex keeps its value while the merge plays.
    for (int k = 0; k < 3; ++k) ClearSlot(index + k, false);
}

void MatchMgr::EndElimination() {
    const int before = pendingEliminations_;
    pendingEliminations_ = std::max(0, pendingEliminations_ - 1);
    // Uses the count from before the decrease: 1 means this was the last running elimination, so
    // compaction is allowed again.
    if (before <= 1) eliminationBusy_ = false;
}

void MatchMgr::PopEliminated(const std::vector<MatchEntity*>& entities) {
    if (entities.empty()) return;
    MatchHost::GetInstance().Vibrate();
    // One item stands for the group: it pops and is destroyed after its tween, while the others
    // are destroyed at once below.
    MatchEntity* shown = entities.front();
    engine::GameObject* go = shown->gameObject();
    engine::Transform* t = shown->transform();
    engine::Camera* camera = board_.GetCamera();
    MatchHost::GetInstance().PlayEffect(PrefabName::EFFECT_ENTITY_ELIMINATE, t->Position(),
                                        camera ? camera->transform()->EulerAngles() : engine::Vector3::Zero(),
                                        EliminateEffectSeconds);
    auto pop = engine::Tweens::CreateSequence();
    pop->SetTarget(go);
    // Twice its size: the shown item may already be shrunk by the merge.
    pop->Append(engine::Tweens::Scale(t, shown->GetBaseScale() * 2.0f, 0.1f)->SetEase(engine::Ease::OutQuad));
    pop->Append(engine::Tweens::Scale(t, engine::Vector3::Zero(), 0.15f)->SetEase(engine::Ease::InQuad));
    // The object may be destroyed in another way before the pop ends, so it is looked up again at
    // that point.
    engine::WeakRef<engine::GameObject> target = go;
    pop->OnComplete([target] {
        if (engine::GameObject* live = target.Get()) engine::Object::Destroy(live);
    });
    for (size_t i = 1; i < entities.size(); ++i)
        if (entities[i]) engine::Object::Destroy(entities[i]->gameObject());
}

// ---- Slots ----

void MatchMgr::ClearSlot(int index, bool reset) {
    if (!InRange(index)) return;
    auto& slot = slots_[static_cast<size_t>(index)];
    // Reset is for items that leave the tray alive, such as those returned to the board;
    // eliminated items keep their index.
    if (reset)
        if (MatchEntity* entity = slot.Get()) entity->SlotIndex = -1;
    slot.Reset();
}

void MatchMgr::ClearSlotOf(const MatchEntity* entity, bool reset) {
    for (int i = LastSlot; i >= 0; --i)
        if (slots_[static_cast<size_t>(i)].Get() == entity) {
            ClearSlot(i, reset);
            return;
        }
}

MatchEntity* MatchMgr::GetSlot(int index) const { return InRange(index) ? slots_[static_cast<size_t>(index)].Get() : nullptr; }

int MatchMgr::CountUsedSlots() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return s.Get() != nullptr; }));
}

bool MatchMgr::HasPendingMatch() const {
    for (int i = 0; i < MatchBoard::SlotCount; ++i) {
        const MatchEntity* entity = slots_[static_cast<size_t>(i)].Get();
        if (!entity) continue;
        // A special item leaves the tray by itself, so a slot is about to become free.
        if (entity->SpecialType != EntitySpecialType::Normal) return true;
        int same = 0;
        // Counts from i to the right, which is enough: the first item of a kind sees all the
        // others. They needn't be adjacent, so a triple still closing its gaps is found too.
        for (int k = i; k < MatchBoard::SlotCount; ++k)
            if (const MatchEntity* other = slots_[static_cast<size_t>(k)].Get(); other && other->EntityName == entity->EntityName) ++same;
        if (same >= 3) return true;
    }
    return false;
}

bool MatchMgr::AreSlotMovesDone() const {
    // Looks only at items in slots, so those being merged don't hold up the waiters.
    return std::none_of(slots_.begin(), slots_.end(), [](const auto& s) { return Busy(s.Get()); });
}

engine::Coroutine MatchMgr::WaitSlotMovesDone() {
    while (!AreSlotMovesDone()) co_await engine::NextFrame();
}

// ---- Slot tiles ----

void MatchMgr::BumpSlot(int index, float delay) {
    std::vector<engine::Transform*> tiles = board_.GetSlotTiles();
    if (!InRange(index) || static_cast<size_t>(index) >= tiles.size() || !tiles[static_cast<size_t>(index)]) return;
    engine::Transform* tile = tiles[static_cast<size_t>(index)];
    // Positions are worked out from the layout and not from the tile, so a bump that cuts off
    // another leaves no lasting offset.
    const engine::Vector2 base = MatchBoard::SlotLayouts()[static_cast<size_t>(index)].TilePos;
    auto value = std::make_shared<float>(0.0f);
    // The layout is flat: its y becomes the tile's z. A value of 1 moves the tile by 0.15.
    auto place = [tile, base](float v) { tile->SetLocalPosition({base.x, 0, base.y - 0.15f * v}); };
    auto sequence = engine::Tweens::CreateSequence();
    sequence->SetTarget(tile->gameObject());
    sequence->Insert(delay, ValueStep(value, 1.0f, 0.05f, engine::Ease::OutSine, place));
    sequence->Insert(delay + 0.05f, ValueStep(value, -0.1f, 0.05f, engine::Ease::InOutSine, place));
    sequence->Insert(delay + 0.1f, ValueStep(value, -0.05f, 0.05f, engine::Ease::InOutSine, place));
    sequence->Insert(delay + 0.15f, ValueStep(value, 0.0f, 0.15f, engine::Ease::InOutSine, place));
    Replace(slotTweens_[static_cast<size_t>(index)], sequence);
}

void MatchMgr::WobbleSlot(int index, float amplitude) {
    std::vector<engine::Transform*> tiles = board_.GetSlotTiles();
    if (!InRange(index) || static_cast<size_t>(index) >= tiles.size() || !tiles[static_cast<size_t>(index)]) return;
    engine::Transform* tile = tiles[static_cast<size_t>(index)];
    const engine::Vector2 base = MatchBoard::SlotLayouts()[static_cast<size_t>(index)].TilePos;
    auto sequence = engine::Tweens::CreateSequence();
    sequence->SetTarget(tile->gameObject());
    // The length grows with the strength: an amplitude of 0.5 wobbles for 0.9 s.
    InsertWobble(*sequence, 0, 1.8f * amplitude, nullptr,
                 [tile, base, amplitude](float v) { tile->SetLocalPosition({base.x, 0, base.y - amplitude * v}); });
    Replace(slotTweens_[static_cast<size_t>(index)], sequence);
}

void MatchMgr::FlashSlot(int index) {
    std::shared_ptr<engine::Material> material = SlotMaterial(board_, index < 0 ? LastSlot : index);
    if (!material || !InRange(index)) return;
    // Jumps to full light and then fades to 0 in 0.2 s.
    material->SetFloat("_Light", 1.0f);
    auto tween = engine::Tweens::To([material] { return material->GetFloat("_Light"); },
                                    [material](float v) { material->SetFloat("_Light", v); }, 0.0f, 0.2f);
    tween->SetEase(engine::Ease::OutCubic);
    Replace(slotMaterialTweens_[static_cast<size_t>(index)], tween);
}

// Adds a swing that dies away to an existing sequence. For a length of 1 s it reaches 1 at 0.22,
// -0.5 at 0.55, 0.2 at 0.77 and 0 at 0.99 s.
void MatchMgr::InsertWobble(engine::Sequence& sequence, float at, float length, std::function<void()> onStart,
                            std::function<void(float)> onValue) {
    if (onStart) sequence.InsertCallback(at, std::move(onStart));
    auto value = std::make_shared<float>(0.0f);
    constexpr std::array<float, 4> targets{1.0f, -0.5f, 0.2f, 0.0f};
    constexpr std::array<float, 4> shares{0.22f, 0.33f, 0.22f, 0.22f};
    float time = at;
    for (size_t i = 0; i < targets.size(); ++i) {
        const float seconds = shares[i] * length;
        sequence.Insert(time, ValueStep(value, targets[i], seconds, engine::Ease::Linear, onValue));
        time += seconds;
    }
}

// ---- Danger light and combo ----

void MatchMgr::UpdateDangerLight() {
    // Left unchanged while an item in a slot is moving, so the light is decided by a tray at rest.
    if (AreSlotMovesDone()) SetDangerLight(CountUsedSlots() > DangerSlots);
}

void MatchMgr::SetDangerLight(bool on) {
    // Acts on a change only; repeated calls would otherwise restart the pulse before it could
    // play.
    if (on == dangerLightOn_) return;
    dangerLightOn_ = on;
    const std::string texture = on ? "GAMESLOTWARN" : std::string(MatchBoard::SlotLayouts()[LastSlot].LightTexture);
    GameLog::Log(FormatComposite("LightTex {0}", texture));
    std::shared_ptr<engine::Material> material = SlotMaterial(board_, LastSlot);
    if (material) material->SetTexture("_LightTex", texture);
    // The old pulse ends in both directions, before a new one may write to the same material.
    if (auto pulse = std::move(dangerPulse_)) pulse->Kill();
    if (!on || !material) return;
    auto light = [material](float v) { material->SetFloat("_Light", v); };
    auto value = std::make_shared<float>(0.0f);
    auto pulse = engine::Tweens::CreateSequence();
    pulse->Append(ValueStep(value, 1.0f, 0.3f, engine::Ease::Linear, light));
    pulse->AppendInterval(0.3f);
    pulse->Append(ValueStep(value, 0.0f, 0.3f, engine::Ease::Linear, light));
    // One cycle is 0.3 s up, 0.3 held, 0.3 down and 0.1 dark, 1 s in all. It repeats until the
    // next change kills it.
    pulse->AppendInterval(0.1f);
    pulse->SetLoops(-1);
    dangerPulse_ = pulse;
}

void MatchMgr::PlayComboSound() {
    const float now = static_cast<float>(engine::Time::TimeSinceStart());
    constexpr int soundCount = 1;  // ComboSounds holds SOUND_COMBO_1 only
    // A sound within ComboSoundWindow of the last one raises the index, up to soundCount - 1. With
    // one sound that limit is 0, so the index stays 0.
    comboIndex_ = now - lastComboTime_ <= ComboSoundWindow ? std::min(comboIndex_ + 1, soundCount - 1) : 0;
    lastComboTime_ = now;
    MatchHost::GetInstance().PlaySound(AudioName::SOUND_COMBO_1, ComboSoundGuard);
}

void MatchMgr::RecordTapInterval(bool skip) {
    // With skip the interval is dropped, but the clock still restarts, so the next interval is
    // measured from this tap.
    if (!skip) tapIntervals_.push_back(sinceLastTap_);
    sinceLastTap_ = 0;
}

// ---- Goals ----

void MatchMgr::UpdateGoalCount(std::string_view name, int delta) {
    for (LevelEntityInfo& goal : goals_) {
        if (goal.Name != name) continue;
        // Never below 0, so items taken beyond the goal don't leave a negative count.
        goal.Num = std::max(0, goal.Num + delta);
        // The last value tells listeners whether the count was lowered by a tap or raised by a
        // return.
        ZEventSystem::Dispatch(ZEventType::OnRefreshGoals,
                               {engine::Value(std::string(name)), engine::Value(goal.Num), engine::Value(delta < 0)});
    }
    // Runs even when no goal has this name, as for items that only fill the tray.
    CheckGoalsMet();
}

int MatchMgr::GetGoalCount(std::string_view name) const {
    int total = 0;
    // An empty name adds up all goals; a name without a goal gives 0.
    for (const LevelEntityInfo& goal : goals_)
        if (name.empty() || goal.Name == name) total += goal.Num;
    return total;
}

}  // namespace game
