// The row items of the race banners: one racer of the group with place, portrait, name and
// progress. RacingPlayerItem (template UI_RACING_BANNER_RANK_NODE), SkyRacePlayerItem
// (UI_SKY_RACE_BANNER_RANK_NODE) and SpaceMissionPlayerItem (UI_SPACE_MISSION_BANNER_RANK_NODE)
// differ only in their place text and colours. The templates set the place pictures and the
// backgrounds of both schemes (the player's own row and every other).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/events/competitive/RaceBannerViewRefs.h"
#include "game/ui/widgets/PortraitNode.h"

namespace game {

// The sprites a row item's template sets.
struct RaceItemSprites {
    std::vector<std::string> RankImgs;  // index = place - 1, the last one for every place past it
    std::string NormalBg;
    std::string SelfBg;
    std::string NormalProBg;
    std::string SelfProBg;

    // The template's fields rankImgs, normalBg, selfBg, normalProBg and selfProBg.
    void Read(const nlohmann::json& props);
    // The place's picture (clamped into the list); empty when the list is.
    std::string RankImg(int rank) const;
};

// How one item class shows a place and colours its texts.
struct RaceItemStyle {
    int OtherNameRgb;
    int SelfNameRgb;
    // The progress text takes the name's colour; otherwise it keeps the template's.
    bool ProgressInNameColor;
    std::string (*RankText)(int rank);
};

template <class Refs>
class RacePlayerItem : public Refs {
public:
    RaceItemSprites Sprites;

    // Binds the root and puts a portrait node under the portrait position.
    void Init();
    void SetRow(int rank, int portraitId, const std::string& name, bool goldName, int count, int target, bool isSelf);
    PortraitNode* GetPortrait() const { return portrait_.Get(); }

protected:
    virtual const RaceItemStyle& Style() const = 0;

private:
    engine::WeakRef<PortraitNode> portrait_;
};

class RacingPlayerItem : public engine::Cloneable<RacingPlayerItem, RacePlayerItem<RacingPlayerItemViewRefs>> {
public:
    static const RaceItemStyle ItemStyle;

protected:
    const RaceItemStyle& Style() const override { return ItemStyle; }
};

class SkyRacePlayerItem : public engine::Cloneable<SkyRacePlayerItem, RacePlayerItem<SkyRacePlayerItemViewRefs>> {
public:
    static const RaceItemStyle ItemStyle;

protected:
    const RaceItemStyle& Style() const override { return ItemStyle; }
};

class SpaceMissionPlayerItem
    : public engine::Cloneable<SpaceMissionPlayerItem, RacePlayerItem<SpaceMissionPlayerItemViewRefs>> {
public:
    static const RaceItemStyle ItemStyle;

protected:
    const RaceItemStyle& Style() const override { return ItemStyle; }
};

// The row items and the sprite fields their templates set.
void RegisterRacePlayerItems();

}  // namespace game
