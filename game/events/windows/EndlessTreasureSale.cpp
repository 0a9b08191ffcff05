/*
 * Sells and gives away the stages of a reward track, with one stored stage number deciding what
 * may be claimed. Free stages are claimed directly. Paid ones go through Buy, which notes the
 * stage and writes a grant record before calling the store, and later through ClaimPurchase,
 * reached from the pay listener, from start-up or from an open window. ClaimPurchase needs the
 * noted stage, the stored stage and the product to agree before it advances.
 */
#include "game/events/windows/EndlessTreasureSale.h"

#include <string>

#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/EndlessTreasureMgr.h"
#include "game/meta/PurchaseGrants.h"
#include "game/services/AdPlacement.h"
#include "game/services/RewardReason.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace {

// The owner of the game's own listener.
const int ListenerOwner = 0;

// Text that does not parse, or a number too large for int, gives -1 like an absent note.
// ClaimPurchase rejects negative stages first, so -1 can never match one.
int PendingStage() {
    const std::string text = LocalStore::GetRawString(EndlessTreasureSale::PendingStageKey);
    try {
        return text.empty() ? -1 : std::stoi(text);
    } catch (...) {
        return -1;
    }
}

void AfterClaim() {
    ZEventSystem::Dispatch(ZEventType::OnRefreshEndlessTreasure, {});
    // After the last stage the stored number equals the table size, so CurrentStage turns -1: with
    // 10 stages, claiming stage 9 stores 10.
    if (EndlessTreasureSale::CurrentStage() < 0) ZEventSystem::Dispatch(ZEventType::OnRefreshMain, {});
}

}  // namespace

int EndlessTreasureSale::CurrentStage() {
    const int stage = LocalStore::GetInt(PrefKey::EndlessTreasureStage);
    return stage >= 0 && stage < EndlessTreasureMgr::GetInstance().GetStageCount() ? stage : -1;
}

PayProduct EndlessTreasureSale::ProductOf(int stage) {
    const EndlessTreasureStage* row = EndlessTreasureMgr::GetInstance().GetStage(stage);
    return row ? row->Product : PayProduct::None;
}

std::optional<std::vector<PropConfig>> EndlessTreasureSale::ClaimFree(int stage) {
    const EndlessTreasureStage* row = EndlessTreasureMgr::GetInstance().GetStage(stage);
    // The comparison with the stored stage also stops a repeated tap: once stage 4 is claimed, 5
    // is stored and a second call for 4 returns nothing.
    if (stage < 0 || stage != CurrentStage() || !row || row->Product != PayProduct::None) return std::nullopt;
    LocalStore::SetInt(PrefKey::EndlessTreasureStage, stage + 1);
    for (const PropConfig& award : row->Awards) PlayerData::AddProp(award.Type, award.Count, RewardReason::EndlessTresure);
    LocalStore::Save();
    return row->Awards;
}

void EndlessTreasureSale::Buy(int stage) {
    const EndlessTreasureStage* row = EndlessTreasureMgr::GetInstance().GetStage(stage);
    if (stage < 0 || stage != CurrentStage() || !row || row->Product == PayProduct::None) return;
    LocalStore::SetRawString(PendingStageKey, std::to_string(stage));
    PurchaseGrants::Write({row->Product, Seller, RewardReason::EndlessTresure, row->Awards, false});
    SDKInterface::GetInstance().Buy(row->Product, AdPlacement::Endless);
}

int EndlessTreasureSale::ClaimPurchase(PayProduct product) {
    const int stage = CurrentStage();
    // A payment for the right product is still refused when the note names another stage, since
    // two stages may sell the same product.
    if (stage < 0 || product == PayProduct::None || ProductOf(stage) != product || PendingStage() != stage) return -1;
    // The next stage rides in the record's own save, so the grant and the move never part.
    LocalStore::SetInt(PrefKey::EndlessTreasureStage, stage + 1);
    LocalStore::DeleteRawKey(PendingStageKey);
    if (!PurchaseGrants::GrantForSeller(product, Seller)) {
        // The stage was moved before the grant, so a refused grant has to put back both the number
        // and the note, or the stage would be lost without its awards.
        LocalStore::SetInt(PrefKey::EndlessTreasureStage, stage);
        LocalStore::SetRawString(PendingStageKey, std::to_string(stage));
        return -1;
    }
    return stage;
}

void EndlessTreasureSale::InstallListener(std::function<void(const std::vector<PropConfig>&)> show) {
    // Removing first keeps a second install from leaving two handlers registered.
    RemoveListener();
    ZEventSystem::Regist(ZEventType::OnPaySuccess, &ListenerOwner,
                         ZeventHandler(&ListenerOwner, [show = std::move(show)](const engine::Args& args) {
                             UIMgr& windows = UIMgr::GetInstance();
                             // An open window claims through its own ClaimNodeByProduct, which
                             // also animates the claim.
                             if (windows.IsUIOpen(UIId::EndlessTreasure) || windows.IsUIOpen(UIId::EndlessTreasure2))
                                 return;
                             const int stage = ClaimPurchase(args.GetEnum<PayProduct>(0));
                             if (stage < 0) return;
                             AfterClaim();
                             // Looked up by the returned stage, because the stored one has already
                             // moved on.
                             const EndlessTreasureStage* row = EndlessTreasureMgr::GetInstance().GetStage(stage);
                             if (show && row) show(row->Awards);
                         }));
}

void EndlessTreasureSale::RemoveListener() { ZEventSystem::UnRegist(ZEventType::OnPaySuccess, &ListenerOwner); }

void EndlessTreasureSale::ClaimPaidAtStart() {
    const int stage = CurrentStage();
    if (stage < 0) return;
    const PayProduct product = ProductOf(stage);
    // Claims silently: no event is sent and no awards are shown.
    if (PurchaseGrants::FindPaid(product, Seller)) ClaimPurchase(product);
}

}  // namespace game
