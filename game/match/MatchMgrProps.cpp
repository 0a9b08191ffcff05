// The props half of MatchMgr: the four in-level props, the pre-level boosters, lightning, the
// special items leaving the tray, and the crown extras, granted props and prop unlocks that run
// at the start of play.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/ActionWrapper.h"
#include "game/core/CoroutineHost.h"
#include "game/core/GameLog.h"
#include "game/core/GameRandom.h"
#include "game/core/ZEventSystem.h"
#include "game/data/GameConst.h"
#include "game/data/LocalStore.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchHost.h"
#include "game/match/MatchMgr.h"
#include "game/ui/GameFlowUtil.h"

namespace game {

namespace {

constexpr int LastSlot = MatchBoard::SlotCount - 1;
constexpr int TripleSize = 3;

// An item id and how many of it are left to use; the rows serve both the hint prop and the
// lightning picks.
struct KindRow {
    std::string Id;
    int Count = 0;
};

// (id, count) rows in the order of first occurrence.
std::vector<KindRow> GroupById(const std::vector<std::string>& ids) {
    // For a, b, a this gives a 2, b 1. The order of first occurrence matters later, because it
    // settles ties.
    std::vector<KindRow> rows;
    for (const std::string& id : ids) {
        auto it = std::find_if(rows.begin(), rows.end(), [&id](const KindRow& row) { return row.Id == id; });
        if (it != rows.end()) ++it->Count;
        else rows.push_back({id, 1});
    }
    return rows;
}

void SortByCount(std::vector<KindRow>& rows) {
    // The stable sort keeps kinds with equal counts in their earlier order, so the same lists give
    // the same picks.
    std::stable_sort(rows.begin(), rows.end(), [](const KindRow& a, const KindRow& b) { return a.Count > b.Count; });
}

// Takes up to `wanted` untaken entries of the id from the end of the list and lowers its row.
void TakeFromEnd(const std::vector<std::string>& ids, std::vector<bool>& taken, std::vector<KindRow>& rows,
                 const std::string& id, int wanted, bool exposed, std::vector<MatchMgr::LightningPick>& picks) {
    int moved = 0;
    for (int i = static_cast<int>(ids.size()) - 1; i >= 0 && moved < wanted; --i) {
        const auto index = static_cast<size_t>(i);
        // Used entries are flagged, not removed, because the picks hold indexes into the caller's
        // list and those must stay valid through all rounds.
        if (taken[index] || ids[index] != id) continue;
        taken[index] = true;
        picks.push_back({exposed, i});
        ++moved;
    }
    auto row = std::find_if(rows.begin(), rows.end(), [&id](const KindRow& r) { return r.Id == id; });
    // The id may be missing from this list, as when a kind has only exposed items; then there is
    // no row to lower.
    if (row == rows.end()) return;
    row->Count -= moved;
    // Spent rows are dropped, so that an empty row list means nothing is left to pick and the
    // front row has a real count.
    if (row->Count <= 0) rows.erase(row);
}

bool IsInLevelProp(PropType type) {
    return type == PropType::Prop1 || type == PropType::Prop2 || type == PropType::Prop3 || type == PropType::Prop4;
}

}  // namespace

// ---- Props ----

bool MatchMgr::UseHintProp() {
    // Counts empty slots from the right end up to the first item. Gaps further left are not
    // counted, so the number is the free run at the end of the tray.
    int free = 0;
    for (int i = LastSlot; i >= 0 && !slots_[static_cast<size_t>(i)].Get(); --i) ++free;

    std::string id;
    int need = 0;
    for (const LevelEntityInfo& goal : goals_) {
        if (goal.Num <= 0) continue;
        // A goal drops by one as each item enters the tray, so the remainder is what the current
        // triple still lacks. With 7 left, one more item completes it; with 6 left no triple is
        // begun and three are needed.
        const int rest = goal.Num % TripleSize;
        const int goalNeed = rest == 0 ? TripleSize : rest;
        // The goal that needs the fewest items wins, if they fit in the free slots. On a tie the
        // earlier goal stays.
        if (goalNeed <= free && (id.empty() || goalNeed < need)) {
            id = goal.Name;
            need = goalNeed;
        }
    }
    // When no open goal fits, the kind with the most items in the tray is completed instead: a
    // pair needs one free slot, a single item two.
    if (id.empty()) {
        std::vector<std::string> trayIds;
        for (const auto& slot : slots_)
            if (const MatchEntity* entity = slot.Get()) trayIds.push_back(entity->EntityName);
        int best = 0;
        for (const KindRow& row : GroupById(trayIds)) {
            if (TripleSize - row.Count <= free && row.Count > best) {
                best = row.Count;
                id = row.Id;
                need = TripleSize - row.Count;
            }
        }
    }
    // Three of a kind still waiting in the tray give a need of 0, and there is nothing to add for
    // them.
    if (id.empty() || need <= 0) return false;

    // A list taken beforehand, because PutEntityInSlot removes items from boardEntities_ during
    // the walk.
    const std::vector<MatchEntity*> board = BoardEntities();
    int moved = 0;
    // Only items the tray accepted count towards the need.
    for (auto it = board.rbegin(); it != board.rend() && moved < need; ++it)
        if ((*it)->EntityName == id && PutEntityInSlot(*it)) ++moved;
    // The moves made by the hint are not taps, so they must not stretch or shorten the next
    // recorded tap interval.
    sinceLastTap_ = 0;
    return true;
}

bool MatchMgr::ReturnLastSlotEntity() {
    // Takes the rightmost item in the tray, not the one tapped last: a tapped item is inserted
    // beside its own kind and may sit further left. An empty tray also returns true.
    for (int i = LastSlot; i >= 0; --i)
        if (MatchEntity* entity = slots_[static_cast<size_t>(i)].Get()) return ReturnEntitiesFromSlots({entity});
    return true;
}

bool MatchMgr::ReturnSlotEntity(int index) {
    if (MatchEntity* entity = GetSlot(index)) ReturnEntitiesFromSlots({entity});
    return true;
}

// Flies items from the tray back to the board. They leave their slots at once but join
// boardEntities_, with physics on, only when the flight lands. An empty list means the whole tray.
bool MatchMgr::ReturnEntitiesFromSlots(std::vector<MatchEntity*> entities) {
    if (entities.empty())
        for (const auto& slot : slots_)
            if (MatchEntity* entity = slot.Get()) entities.push_back(entity);
    // Nulls go only after the empty test above; otherwise a list holding nothing but nulls would
    // be taken as a request for the whole tray.
    std::erase(entities, nullptr);
    if (entities.empty()) return true;

    // Gives back the goal counts that PutEntityInSlot took when the items were tapped.
    for (const MatchEntity* entity : entities) UpdateGoalCount(entity->EntityName, +1);

    const std::vector<MatchEntity*> board = BoardEntities();
    float top = 0;
    for (size_t i = 0; i < board.size(); ++i) {
        const float y = board[i]->transform()->LocalPosition().y;
        // The first item sets the start value, so a heap lying wholly below 0 still gives its true
        // top.
        top = i == 0 ? y : std::max(top, y);
    }
    constexpr int cells = ReturnGridRows * ReturnGridColumns;
    // Each item gets its own block of grid cells, so no two aim at the same cell while there are
    // enough. With 42 cells and 3 items the share is 14: cells 0 to 13, 14 to 27 and 28 to 41. The
    // minimum of 1 keeps the blocks from being empty when items outnumber cells.
    const int share = std::max(1, cells / static_cast<int>(entities.size()));

    engine::Transform* root = board_.GetEntityRoot();
    auto sequence = engine::Tweens::CreateSequence();
    std::vector<engine::WeakRef<MatchEntity>> returning;
    for (size_t i = 0; i < entities.size(); ++i) {
        MatchEntity* entity = entities[i];
        // Slot moves end first, or they would pull against the flight back.
        entity->StopTweens();
        // Resetting sets SlotIndex to -1, so the item no longer claims a slot.
        ClearSlotOf(entity, true);
        engine::Transform* t = entity->transform();
        if (root) t->SetParent(root, true);

        const int first = share * static_cast<int>(i);
        const int cell = GameRandom::Range(first, first + share - 1);
        const int row = cell / ReturnGridColumns;
        const int column = cell % ReturnGridColumns;
        // The half added aims at the middle of a cell: column 0 gives x -2.5 and row 0 gives z -3.
        // The height is one unit above the top of the heap.
        const engine::Vector3 target{static_cast<float>(column) - 3.0f + 0.5f, top + 1.0f,
                                     static_cast<float>(row) - 3.5f + 0.5f};
        const engine::Vector3 euler{GameRandom::Range(0.0f, 360.0f), GameRandom::Range(0.0f, 360.0f),
                                    GameRandom::Range(0.0f, 360.0f)};
        // The move, turn and scale of all items are inserted at 0 and last equally long, so the
        // whole group lands together.
        sequence->Insert(0, engine::Tweens::LocalMove(t, target, ReturnSeconds)->SetEase(engine::Ease::OutCubic));
        sequence->Insert(0, engine::Tweens::Rotate(t, euler, ReturnSeconds)->SetEase(engine::Ease::Linear));
        sequence->Insert(0, engine::Tweens::Scale(t, entity->GetBaseScale(), ReturnSeconds)->SetEase(engine::Ease::OutSine));
        returning.emplace_back(entity);
    }
    // The callback holds its own sequence weakly, since a strong reference would keep the sequence
    // alive through itself. It finds its flight by comparing pointers, so several flights can be
    // in the air at once.
    sequence->OnComplete([this, flight = std::weak_ptr<engine::Sequence>(sequence)] {
        const std::shared_ptr<engine::Sequence> landed = flight.lock();
        auto it = std::find_if(returnFlights_.begin(), returnFlights_.end(),
                               [&landed](const ReturnFlight& f) { return f.sequence == landed; });
        // A flight no longer in the list has nothing left to land.
        if (it == returnFlights_.end()) return;
        // Moved out before the erase, which destroys the entry that held the list.
        const std::vector<engine::WeakRef<MatchEntity>> returning = std::move(it->entities);
        returnFlights_.erase(it);
        for (const auto& ref : returning) {
            MatchEntity* entity = ref.Get();
            // An item destroyed during the flight is passed over.
            if (!entity) continue;
            boardEntities_.emplace_back(entity);
            entity->StopTweens();
            entity->SetPhysicsActive(true);
            entity->SetShadows(true);
        }
    });
    returnFlights_.push_back({sequence, std::move(returning)});
    return true;
}

bool MatchMgr::UseShakeProp() {
    const auto now = static_cast<float>(engine::Time::TimeSinceStart());
    // lastShakeTime_ is set only by a shake that really ran, so refused calls don't prolong the
    // cooldown.
    if (now - lastShakeTime_ < ShakeCoolDown) return false;
    ShakeBoard();
    MatchHost::GetInstance().PlaySound(AudioName::SOUND_PROP_3, PropSoundGuard);
    lastShakeTime_ = now;
    return true;
}

void MatchMgr::ShakeBoard() {
    // The lower bound keeps the division by gravity below away from zero.
    const float gravity = std::max(std::fabs(engine::Physics::Gravity().y), 0.1f);
    const float width = std::min(MatchBoard::BoardSize.x, MatchBoard::BoardSize.y);
    // Rising h takes the speed sqrt(2 g h); the item is up for 2 v / g.
    const float up = std::sqrt(2 * gravity * ShakeRise * width);
    // Sideways speed is drift distance over time in the air. With gravity 10 and a rise of 5, up
    // is 10 and the item flies for 2 s; a drift of 4 then needs a speed of 2.
    const float side = ShakeDrift * width / (2 * up / gravity);
    for (MatchEntity* entity : BoardEntities()) {
        const float angle = GameRandom::Range(0.0f, 2.0f * engine::Mathf::Pi);
        // The values are speeds, not forces, so they go in as a velocity change. The random angle
        // sends each item its own way with the same sideways speed.
        entity->AddForce({side * std::cos(angle), up, side * std::sin(angle)}, engine::ForceMode::VelocityChange);
        entity->AddTorque({GameRandom::Range(-ShakeSpin, ShakeSpin), GameRandom::Range(-ShakeSpin, ShakeSpin),
                           GameRandom::Range(-ShakeSpin, ShakeSpin)},
                          engine::ForceMode::VelocityChange);
    }
}

bool MatchMgr::IsOnBoard(const MatchEntity& entity) const {
    const engine::Transform* root = board_.GetEntityRoot();
    // Measured from the entity root, so the limits hold wherever the board stands; without a root
    // the world origin is used.
    const engine::Vector3 p = entity.transform()->Position() - (root ? root->Position() : engine::Vector3::Zero());
    const float halfWidth = MatchBoard::BoardSize.x / 2 + OffBoardMargin;
    const float halfDepth = MatchBoard::BoardSize.y / 2 + OffBoardMargin;
    // The margin widens the sides and the floor but not the top. On a board 6 wide with a margin
    // of 1, x may reach 4 to either side.
    return std::fabs(p.x) <= halfWidth && std::fabs(p.z) <= halfDepth && p.y >= -OffBoardMargin &&
           p.y <= MatchBoard::WallHeight;
}

// Puts items that left the board back over the heap and returns how many there were. Without walls
// it does nothing.
int MatchMgr::KeepItemsOnBoard() {
    if (!board_.HasWalls()) return 0;
    const std::vector<MatchEntity*> items = BoardEntities();
    std::vector<MatchEntity*> off;
    float top = 0;
    for (MatchEntity* entity : items) {
        // Only items still on the board set the height, so one flung far up doesn't raise the drop
        // point.
        if (!IsOnBoard(*entity)) off.push_back(entity);
        else top = std::max(top, entity->transform()->LocalPosition().y);
    }
    // Over the heap, well below the walls' top, each a little above the last.
    float height = std::min(top + 1.5f, MatchBoard::WallHeight / 2);
    // Stays one unit inside the board edge on each side.
    const float spanX = MatchBoard::BoardSize.x / 2 - 1;
    const float spanZ = MatchBoard::BoardSize.y / 2 - 1;
    for (MatchEntity* entity : off) {
        entity->transform()->SetLocalPosition(
            {GameRandom::Range(-spanX, spanX), height, GameRandom::Range(-spanZ, spanZ)});
        if (engine::Rigidbody* body = entity->GetRigidbody()) {
            // Without this the item would keep the speed that carried it off the board.
            body->SetVelocity(engine::Vector3::Zero());
            body->SetAngularVelocity(engine::Vector3::Zero());
        }
        // With walls 10 high and the heap's top at 2, items are placed at 3.5, 4.5, 5 and then 5
        // again, since half the wall height is the limit.
        height = std::min(height + 1.0f, MatchBoard::WallHeight / 2);
    }
    return static_cast<int>(off.size());
}

bool MatchMgr::UseFreezeProp() {
    // A freeze can't be started while another runs, so the durations never add up and the second
    // use is refused.
    if (state_ != MatchState::Play || freezeLeft_ > 0) return false;
    freezeLeft_ = FreezeSeconds;
    ShowFreezeDisplay(true);
    MatchHost::GetInstance().PlaySound(AudioName::SOUND_PROP_4, PropSoundGuard);
    return true;
}

// ---- Pre-level boosters and lightning ----

void MatchMgr::RunPreProp(PropType type, std::optional<int> amount) { RunPropTask(PrePropRoutine(type, amount)); }

// The amount matters only for PreProp2, where it replaces the default seconds. Types other than
// these two do nothing.
engine::Coroutine MatchMgr::PrePropRoutine(PropType type, std::optional<int> amount) {
    if (type == PropType::PreProp2) co_await AddTimeRoutine(amount.value_or(PrePropAddSeconds));
    else if (type == PropType::PreProp1) co_await StrikeLightning(LightningTripleCount);
}

// Works on names alone and returns indexes into the two lists it was given. For exposed a, a and
// hidden a, c, c, c with two triples, round one takes exposed 1 and 0 and hidden 0. Round two
// finds no exposed kind left and takes hidden 3, 2 and 1.
std::vector<MatchMgr::LightningPick> MatchMgr::PickLightningStrikes(const std::vector<std::string>& exposed,
                                                                    const std::vector<std::string>& hidden, int triples) {
    std::vector<KindRow> exposedRows = GroupById(exposed);
    std::vector<KindRow> hiddenRows = GroupById(hidden);
    std::vector<bool> exposedTaken(exposed.size(), false);
    std::vector<bool> hiddenTaken(hidden.size(), false);
    std::vector<LightningPick> picks;
    for (int round = 0; round < triples; ++round) {
        std::string id;
        int fromExposed = 0;
        int fromHidden = 0;
        // Sorted anew each round, because the picks of the last round lowered the counts.
        SortByCount(exposedRows);
        if (!exposedRows.empty()) {
            id = exposedRows.front().Id;
            fromExposed = std::min(exposedRows.front().Count, TripleSize);
            // What the exposed items lack for a triple is sought among the hidden ones of the same
            // kind.
            fromHidden = TripleSize - fromExposed;
        } else {
            SortByCount(hiddenRows);
            // With nothing exposed left, a kind is struck only if the hidden items alone make a
            // full triple.
            if (hiddenRows.empty() || hiddenRows.front().Count < TripleSize) continue;
            id = hiddenRows.front().Id;
            fromHidden = TripleSize;
        }
        TakeFromEnd(exposed, exposedTaken, exposedRows, id, fromExposed, true, picks);
        TakeFromEnd(hidden, hiddenTaken, hiddenRows, id, fromHidden, false, picks);
    }
    return picks;
}

engine::Coroutine MatchMgr::StrikeLightning(int triples) {
    std::vector<MatchEntity*> exposed;
    std::vector<MatchEntity*> hidden;
    const std::vector<MatchEntity*> board = BoardEntities();
    // The lists are filled from the back of the board and TakeFromEnd also starts at the back, so
    // within a kind the items that come first on the board are struck first.
    for (auto it = board.rbegin(); it != board.rend(); ++it) {
        MatchEntity* entity = *it;
        // Goal items are spared, since striking one would remove it without lowering its goal.
        // Special items are left out as well.
        if (entity->IsTarget || entity->SpecialType != EntitySpecialType::Normal) continue;
        (entity->IsUncovered() ? exposed : hidden).push_back(entity);
    }
    const auto names = [](const std::vector<MatchEntity*>& list) {
        std::vector<std::string> ids;
        ids.reserve(list.size());
        for (const MatchEntity* entity : list) ids.push_back(entity->EntityName);
        return ids;
    };
    std::vector<MatchEntity*> strike;
    // The indexes refer to exposed and hidden as they were passed, so neither list may change
    // between the picking and this lookup.
    for (const LightningPick& pick : PickLightningStrikes(names(exposed), names(hidden), triples))
        strike.push_back((pick.Exposed ? exposed : hidden)[static_cast<size_t>(pick.Index)]);
    co_await LightningStrikeRoutine(std::move(strike));
}

engine::Coroutine MatchMgr::LightningStrikeRoutine(std::vector<MatchEntity*> entities) {
    std::vector<engine::WeakRef<MatchEntity>> struck(entities.begin(), entities.end());
    // The struck items leave the board list before the first wait, so nothing that reads the list
    // afterwards can choose them while their bolt is pending.
    std::erase_if(boardEntities_, [&entities](const engine::WeakRef<MatchEntity>& e) {
        return std::find(entities.begin(), entities.end(), e.Get()) != entities.end();
    });
    entities.clear();  // only the weak references are safe across the waits below

    MatchHost& host = MatchHost::GetInstance();
    const engine::Vector3 effectAngles{75.0f, 0.0f, 0.0f};
    for (size_t i = 0; i < struck.size(); ++i) {
        // An item can be destroyed while earlier bolts fall. Its turn still takes the interval,
        // but there is no effect or sound.
        if (MatchEntity* entity = struck[i].Get()) {
            const engine::Vector3 at = entity->transform()->Position();
            host.PlayEffect(PrefabName::EFFECT_LIGHTING, at, effectAngles, LightningEffectSeconds);
            host.PlayEffect(PrefabName::EFFECT_LIGHTING_HIT, at, effectAngles, LightningEffectSeconds);
            host.PlaySound(AudioName::SOUND_LIGHTING, PropSoundGuard);
            // Runs as a task of its own, so the next bolt needn't wait for this item to dissolve.
            // The routine can therefore end while the last items are still visible.
            RunPropTask(DissolveRoutine(entity));
        }
        // No wait after the last item: nine items take eight intervals.
        if (i + 1 < struck.size()) co_await engine::WaitForSeconds(LightningInterval);
    }
}

engine::Coroutine MatchMgr::DissolveRoutine(MatchEntity* entity) {
    // The raw pointer is used only up to the wait; after it the weak reference tells whether the
    // item still exists.
    const engine::WeakRef<MatchEntity> target = entity;
    if (!entity) co_return;
    for (engine::MeshRenderer* renderer : entity->GetRenderers()) {
        if (!renderer || !renderer->SharedMaterial()) continue;
        // The material is shared with other renderers, so the flash goes on a copy; changing the
        // original would alter them too.
        auto flash = std::make_shared<engine::Material>(*renderer->SharedMaterial());
        flash->SetMainTexture("");
        renderer->SetSharedMaterial(std::move(flash));
    }
    co_await engine::WaitForSeconds(DissolveSeconds);
    if (MatchEntity* live = target.Get()) engine::Object::Destroy(live->gameObject());
}

// ---- Special items ----

void MatchMgr::ApplySpecialEntity(MatchEntity* entity) {
    if (!entity) return;
    switch (entity->SpecialType) {
        case EntitySpecialType::CollectEntity: CountCollectEntity(entity->EntityName); break;
        // One lightning item strikes a single triple, while the booster strikes
        // LightningTripleCount of them.
        case EntitySpecialType::Lighting: RunPropTask(StrikeLightning(1)); break;
        case EntitySpecialType::AddTime: RunPropTask(AddTimeRoutine(SpecialAddSeconds)); break;
        default: break;
    }
}

// Keeps one row per id: the first item adds a row with count 1 and later ones raise it. The event
// carries no data, so listeners must read the counts themselves.
void MatchMgr::CountCollectEntity(std::string_view id) {
    auto it = std::find_if(collected_.begin(), collected_.end(), [id](const CollectEntityData& row) { return row.EntityId == id; });
    if (it != collected_.end()) ++it->Count;
    else collected_.push_back({std::string(id), 1});
    ZEventSystem::Dispatch(ZEventType::OnGameCollectEntity, {});
}

// ---- At the start of play ----

engine::Coroutine MatchMgr::CrownExtrasRoutine() {
    if (!GameFlowUtil::IsCrownOpen(LocalStore::GetInt(PrefKey::CurLevel), levelMode_)) co_return;
    const int grades = LocalStore::GetInt(PrefKey::CrownLv);
    // Each grade adds one lightning item and one time item, so grade 2 brings four extra items.
    for (int i = 0; i < grades; ++i) {
        SpawnExtraEntity(GameConst::LightningFamily, EntitySpecialType::Lighting);
        SpawnExtraEntity(GameConst::CountdownFamily, EntitySpecialType::AddTime);
    }
}

engine::Coroutine MatchMgr::GrantedPropsRoutine() {
    MatchHost& host = MatchHost::GetInstance();
    // A copy, because the loop waits between props and GrantedProps may change in the meantime.
    const std::vector<PropType> granted = GrantedProps;
    for (PropType type : granted) {
        if (IsInLevelProp(type)) {
            // Props are claimed one at a time: the next window opens after this one has closed. If
            // it doesn't open, the loop moves on to the next prop.
            if (!host.OpenWindowWith(MatchWindow::GameClaimProp, {engine::Value(engine::ValueList{engine::Value(type)})}))
                continue;
            while (host.IsWindowOpen(MatchWindow::GameClaimProp)) co_await engine::NextFrame();
        } else if (type == PropType::PreProp2) {
            co_await AddTimeRoutine(PrePropAddSeconds);
        } else if (type == PropType::PreProp1) {
            co_await StrikeLightning(LightningTripleCount);
        }
    }
}

engine::Coroutine MatchMgr::UnlockPropRoutine(PropType type) {
    const PrefKey key = GameFlowUtil::GetUnlockPrefKey(type);
    // A type without a key, or one already unlocked, leaves before the pause is set.
    if (key == PrefKey::None || LocalStore::GetBool(key)) co_return;
    SetPaused(true);
    // Shared with the close callback, so the flag still exists if the window calls back after this
    // routine was stopped.
    auto closed = std::make_shared<bool>(false);
    auto onClose = std::make_shared<const ActionWrapper<>>([closed] { *closed = true; });
    MatchHost& host = MatchHost::GetInstance();
    const bool opened =
        host.OpenWindowWith(MatchWindow::UnlockProp, {engine::Value(type), engine::Value(UnlockPropShowCount),
                                                      engine::Value(true), engine::Value::Payload(onClose)});
    // Saved as soon as opening was tried, not on close: leaving the game with the window up, or a
    // window that failed to open, still counts as unlocked.
    LocalStore::SetBool(key, true);
    // A window that never opened will never call back: waiting for it would hold the pause forever.
    if (!opened) GameLog::LogWarning("UnlockPropRoutine: the UnlockProp window did not open");
    while (opened && (host.IsWindowOpen(MatchWindow::UnlockProp) || !*closed)) co_await engine::NextFrame();
    SetPaused(false);
}

// ---- Added time ----

void MatchMgr::AddTime(float seconds) {
    timeLeft_ += seconds;
    // Displays learn of the new time through this event, so timeLeft_ should be raised through
    // AddTime and not directly.
    ZEventSystem::Dispatch(ZEventType::OnRefreshDuration, {});
}

engine::Coroutine MatchMgr::AddTimeRoutine(int seconds) {
    // Adds the time in steps of one second so that it can be seen counting up: 10 seconds take ten
    // steps and about 0.2 s. The pause keeps the level timer from running down meanwhile.
    SetPaused(true);
    for (int i = 0; i < seconds; ++i) {
        AddTime(1.0f);
        co_await engine::WaitForSeconds(0.02f);
    }
    SetPaused(false);
}

// ---- Frame tasks ----

void MatchMgr::RunPropTask(engine::Coroutine routine) {
    // Finished handles are dropped whenever a task is added, so the list doesn't grow over a long
    // level.
    std::erase_if(propTasks_, [](const engine::CoroutineHandle& task) { return !task.IsRunning(); });
    propTasks_.push_back(CoroutineHost::GetInstance()->StartCoroutine(std::move(routine)));
}

void MatchMgr::StopPropTasks() {
    // There may be no host any more, for instance at shutdown; then the handles are simply
    // dropped.
    CoroutineHost* host = CoroutineHost::ExistingInstance();
    for (engine::CoroutineHandle& task : propTasks_)
        if (host && task.IsRunning()) host->StopCoroutine(task);
    propTasks_.clear();
}

}  // namespace game
