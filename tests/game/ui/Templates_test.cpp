#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TemplateValidator.h"
#include "game/events/competitive/RacePlayerItems.h"
#include "game/events/competitive/RaceLaneNodes.h"
#include "game/events/windows/LavaViews.h"
#include "game/events/windows/CommonGroupRankWidget.h"
#include "game/events/windows/CupRankNodes.h"
#include "game/events/windows/GraduateViews.h"
#include "game/events/windows/MainRankViews.h"
#include "game/events/windows/MissionPursuitViews.h"
#include "game/events/windows/ProgressEventViews.h"
#include "game/events/windows/WinStreakWindows.h"
#include "game/shop/GiftOfferViews.h"
#include "game/events/competitive/RacingStageCards.h"
#include "game/shop/OfferWindowViews.h"
#include "game/ui/GameWindows.h"
#include "game/ui/UIComponents.h"
#include "game/team/TeamViews.h"
#include "game/events/competitive/SkyRaceNodes.h"
#include "game/shop/ShopViews.h"
#include "game/team/TeamPageViews.h"
#include "game/views/home/HomeViews.h"
#include "game/views/level/CommonCupRaceMultiperWidget.h"
#include "tests/game/ui/UiTestWindows.h"

namespace {

TEST(UiTemplatesTest, EveryTemplateInAssetsUiIsValid) {
    game::RegisterUiComponents();
    // Only the view names are wanted here; the controllers stay each window test's own choice.
    game::RegisterGameWindows();
    game::RegisterHomeViews();
    game::RegisterSkyRaceNodes();
    game::RegisterOfferWindowViews();
    game::RegisterGiftOfferViews();
    game::RegisterMainRankViews();
    game::RegisterMissionPursuitViews();
    game::RegisterLavaViews();  // the lava portrait is a component of its template
    game::RegisterProgressEventViews();  // the collect windows' widgets and the challenge page
    game::RegisterTeamViews();  // the team rows are components of their templates
    game::RegisterRacingStageCards();
    game::RegisterTeamPageViews();  // and the team feed rows
    game::RegisterShopViews();      // the shop list's nodes
    game::RegisterCupRaceMultiperNode();  // the cup multiplier cells
    game::RegisterWinStreakViews();       // the ladder's nodes and the loss strip's steps
    game::RegisterRacePlayerItems();      // the race banners' row items
    game::RegisterRaceLaneNodes();
    game::RegisterCommonGroupRankWidget();
    game::RegisterCupRankNodes();  // the cup rank cells
    game::RegisterGraduateViews();  // the graduate rows and their awards
    std::vector<game::UIId> registered;
    for (const auto& entry : game::UICtrlRegistry::All()) registered.push_back(entry.first);
    for (game::UIId id : registered) game::UICtrlRegistry::Unregister(id);
    engine::ComponentRegistry::Instance().Register<uitest::TestWindowView>("TestWindowView");
    engine::ComponentRegistry::Instance().Register<uitest::TestOtherView>("TestOtherView");
    // The developer windows' templates (assets/ui/dev) are checked by the developer build's tests,
    // which have their views.
    std::vector<engine::TemplateProblem> problems;
    for (const auto& p : engine::ValidateTemplateFolder(uitest::AssetsUi()))
        if (p.File.rfind("dev/", 0) != 0) problems.push_back(p);
    for (const auto& p : problems) ADD_FAILURE() << p.File << ": " << p.Message;
    EXPECT_TRUE(problems.empty());
}

}  // namespace
