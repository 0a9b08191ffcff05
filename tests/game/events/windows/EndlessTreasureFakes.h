// A week of the endless treasure for tests: a table of stages and a manager that runs it.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "game/core/PropType.h"
#include "game/core/UIId.h"
#include "game/meta/EndlessTreasureMgr.h"
#include "game/services/PayProduct.h"

namespace testfakes {

using game::EndlessTreasureStage;
using game::PayProduct;
using game::PropType;
using game::UIId;

// Odd stages are sold (EndlessTreasure1 to 5 in turn), even ones are free; stage k grants
// 100 (k + 1) coins and one each of the first min(k, 3) props (at most four awards).
inline std::vector<EndlessTreasureStage> Table(int count) {
    const PayProduct products[] = {PayProduct::EndlessTreasure1, PayProduct::EndlessTreasure2, PayProduct::EndlessTreasure3,
                                   PayProduct::EndlessTreasure4, PayProduct::EndlessTreasure5};
    const PropType kinds[] = {PropType::Prop1, PropType::Prop2, PropType::Prop3};
    std::vector<EndlessTreasureStage> stages;
    for (int k = 0; k < count; ++k) {
        EndlessTreasureStage stage;
        stage.Product = k % 2 == 1 ? products[(k / 2) % 5] : PayProduct::None;
        stage.Awards.push_back({PropType::Coin, 100 * (k + 1)});
        for (int i = 0; i < std::min(k, 3); ++i) stage.Awards.push_back({kinds[i], 1});
        stages.push_back(stage);
    }
    return stages;
}

class FakeEndless : public game::EndlessTreasureMgr {
public:
    explicit FakeEndless(std::vector<EndlessTreasureStage> stages, UIId window = UIId::EndlessTreasure)
        : stages_(std::move(stages)), window_(window) {}
    UIId GetWeekWindowId() override { return window_; }
    bool IsActive() override { return true; }
    int GetStageCount() override { return static_cast<int>(stages_.size()); }
    const EndlessTreasureStage* GetStage(int index) override {
        return index >= 0 && index < GetStageCount() ? &stages_[static_cast<std::size_t>(index)] : nullptr;
    }

private:
    std::vector<EndlessTreasureStage> stages_;
    UIId window_;
};

}  // namespace testfakes
