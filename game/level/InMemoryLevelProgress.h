// InMemoryLevelProgress: level-variant counters kept in memory for the process, the stand-in
// until the player data registers its stored counters (and the fixture of tests).
#pragma once

#include <map>
#include <optional>

#include "game/level/ILevelProgressSource.h"

namespace game {

// `Try` shares the `Normal` counters, as the stored ones do.
class InMemoryLevelProgress : public ILevelProgressSource {
public:
    int GetLevelVariant(LevelMode mode) override { return variant_[Slot(mode)]; }
    void SetLevelVariant(LevelMode mode, int variant) override { variant_[Slot(mode)] = variant; }
    int GetLevelVariantSum(LevelMode mode) override { return variantSum_[Slot(mode)]; }
    void SetLevelVariantSum(LevelMode mode, int sum) override { variantSum_[Slot(mode)] = sum; }
    int GetLevelFailTimes(LevelMode mode) override { return failTimes_[Slot(mode)]; }
    std::optional<int> GetDebugLevelVariant() override { return debugVariant_; }
    bool UseServerLevel() override { return useServerLevel_; }

    void SetLevelFailTimes(LevelMode mode, int times) { failTimes_[Slot(mode)] = times; }
    void SetDebugLevelVariant(std::optional<int> variant) { debugVariant_ = variant; }
    void SetUseServerLevel(bool on) { useServerLevel_ = on; }

private:
    static LevelMode Slot(LevelMode mode) { return mode == LevelMode::Try ? LevelMode::Normal : mode; }

    std::map<LevelMode, int> variant_;
    std::map<LevelMode, int> variantSum_;
    std::map<LevelMode, int> failTimes_;
    std::optional<int> debugVariant_;
    bool useServerLevel_ = false;
};

}  // namespace game
