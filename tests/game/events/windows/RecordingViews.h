// Views that note what their windows were opened with, for the event windows' tests: the award
// bubble's parameters and the awards window's list. Register them under the windows' view names.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "game/ui/widgets/BubbleParams.h"
#include "game/ui/windows/HomeWindowViews.h"
#include "game/ui/windows/ShopWindowViews.h"

namespace homeviews {

struct RecBubble : game::ShowBubbleView {
    static inline std::vector<game::ShowBubbleParam> Shown;
    void Show(const engine::Value& value) override { Shown.push_back(game::ReadBubbleParam<game::ShowBubbleParam>(value)); }
};

struct RecAwards : game::AwardsView {
    static inline std::vector<std::vector<game::PropConfig>> Shown;
    void SetParam(const std::vector<game::PropConfig>& awards, const std::string&, const std::string&) override {
        Shown.push_back(awards);
    }
};

}  // namespace homeviews
