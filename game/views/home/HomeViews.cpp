#include "game/views/home/HomeViews.h"

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProperties.h"
#include "game/views/home/CollectActivityItem.h"
#include "game/views/home/MainCircleProgress.h"
#include "game/views/home/MainEntryCollect.h"
#include "game/views/home/MainPageStandIns.h"
#include "game/views/home/MainWindowView.h"
#include "game/views/home/RateWindowView.h"
#include "game/views/home/SelectPortraitWindowView.h"
#include "game/views/home/ShowFlyWindowView.h"

namespace game {

void RegisterHomeViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<ShowFlyWindowView>("ShowFlyView");
    registry.Register<MainWindowView>("MainView");
    registry.Register<RateWindowView>("RateView");
    registry.Register<SelectPortraitWindowView>("SelectPortraitView");
    // The main window's pages until their features register their own classes under these names.
    registry.Register<MainHomeStandInPage>("MainHomePage");
    for (const char* page : {"MainShopPage", "MainRankPage", "TeamPage", "MainSettingPage"})
        registry.Register<MainTitledPage>(page, [](MainTitledPage& p, const nlohmann::json& json, engine::TemplateContext&) {
            if (auto key = engine::TemplateProperties::String(json, "titleKey")) p.TitleKey = *key;
        });
    registry.Register<MainEntryCollect>("MainEntryCollect");
    registry.Register<MainEntryCollectCount>("MainEntryCollectCount");
    registry.Register<MainCircleProgress>("MainCircleProgress");
    registry.Register<CollectActivityItem>("CollectActivityItem");
}

}  // namespace game
