// AwardsWindowView: the window of items just received (window Awards, view name "AwardsView").
// Whoever granted the items opens it with the list and, optionally, a title and a description
// key; the window grants nothing itself. On open the item tiles pop in one after another, then
// the description fades in; input waits until both have ended. A tap anywhere closes it. The
// tiles fill rows of the area's grid, each row centred.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/IAwardSlot.h"
#include "game/ui/windows/ShopWindowViews.h"

// clang-format off
#define TRAYFALL_AWARDS_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(TittleTmpu, engine::RichText, "tittle_tmpu") \
    X(DescTmpu, engine::RichText, "desc_tmpu") \
    X(AwardsRect, engine::RectTransform, "awards_rect") \
    X(CloseTmpu, engine::RichText, "close_tmpu")
// clang-format on

namespace game {

class AwardsViewRefs : public AwardsView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_AWARDS_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class AwardsWindowView : public AwardsViewRefs {
public:
    // Tile i starts growing at i * TileStep seconds, to TileScale in TileGrowTime; the description
    // fades in over DescFadeTime after the last tile.
    static constexpr float TileStep = 0.1f;
    static constexpr float TileGrowTime = 0.3f;
    static constexpr float TileScale = 1.3f;
    static constexpr float DescFadeTime = 0.2f;

    void OnInit() override;
    void OnDestroy() override;
    void SetParam(const std::vector<PropConfig>& awards, const std::string& titleKey,
                  const std::string& descKey) override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;

    const std::vector<PropConfig>& Awards() const { return awards_; }
    // The tiles made so far (never fewer than the most awards shown at once).
    int TileCount() const { return static_cast<int>(tiles_.size()); }
    IAwardSlot* Tile(int i) const;
    void CloseWindow();

private:
    engine::SequencePtr BuildShowSequence();
    // The shown tiles in the cells of the area's grid, row by row, each row centred, the last too.
    void PlaceTiles();

    std::vector<PropConfig> awards_;
    std::vector<IAwardSlot*> tiles_;
    std::string titleKey_;
    std::string descKey_;
    engine::SequencePtr show_;
};

}  // namespace game
