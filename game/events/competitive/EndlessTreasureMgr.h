// EndlessTreasureMgr: the weekly endless treasure as the home tab and its windows ask it: whether
// this week's runs, its stages (each free or sold as a product, with its awards), which window
// shows it and its countdown. Until the events folder installs the real manager, no week runs.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/data/ServiceSlot.h"
#include "game/platform/PayProduct.h"
#include "game/platform/SDKInterface.h"
#include "game/ui/UIId.h"

namespace game {

// One stage of the week's table: free (product None) or sold as a product, and what it grants.
struct EndlessTreasureStage {
    PayProduct Product = PayProduct::None;
    std::vector<PropConfig> Awards;
};

class EndlessTreasureMgr {
public:
    virtual ~EndlessTreasureMgr() = default;

    static EndlessTreasureMgr& GetInstance() { return ServiceSlot<EndlessTreasureMgr>::Get(); }
    static void Install(std::unique_ptr<EndlessTreasureMgr> manager) {
        ServiceSlot<EndlessTreasureMgr>::Install(std::move(manager));
    }

    virtual bool IsActive() { return false; }
    // The stages of this week's table.
    virtual int GetStageCount() { return 0; }
    // Stage `index` of the table; null outside it.
    virtual const EndlessTreasureStage* GetStage(int /*index*/) { return nullptr; }
    // This week's window: EndlessTreasure or EndlessTreasure2.
    virtual UIId GetWeekWindowId() { return UIId::EndlessTreasure; }
    virtual void ShowRemainingTime(engine::RichText* /*label*/) {}

    // The analytics of a claimed stage: its level (index + 1) and its price (0 when free).
    void TrackCollect(int level, float price) {
        SDKInterface::GetInstance().TrackTA("endless_treasure", [level, price](TaProperties& properties) {
            properties.emplace_back("collect_level", engine::Value(level));
            properties.emplace_back("collect_price", engine::Value(price));
        });
    }
};

}  // namespace game
