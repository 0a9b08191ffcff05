/*
 * Connects the home screen's view classes to the component names that templates use.
 * RegisterHomeViews fills the shared ComponentRegistry with the windows, the tab pages and the
 * small widgets; MainHomePage is the one registered with a reader, ReadHomePage, which fills the
 * page from its template's JSON. It then has the scene-build views registered and hands
 * UnlockPropWindowView a function that finds the spot on the home tab where a gift should fly.
 * That function looks the page up when it is called, so no window has to exist at registration.
 */
#include "game/views/home/HomeViews.h"

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProperties.h"
#include "game/scenebuild/scene/SceneBuildViews.h"
#include "game/scenebuild/scene/SceneObjGroup.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/AwardsWindowView.h"
#include "game/views/home/BubbleWindowViews.h"
#include "game/views/home/BuildTicketCollect.h"
#include "game/views/home/CollectActivityAward.h"
#include "game/views/home/CollectActivityItem.h"
#include "game/views/home/CommonShowBoxAwardsWindowView.h"
#include "game/views/home/FbWindowView.h"
#include "game/views/home/FreeLivesWindowView.h"
#include "game/views/home/LeaveTeamConfirmWindowView.h"
#include "game/views/home/MainCircleProgress.h"
#include "game/views/home/MainEntryCollect.h"
#include "game/views/home/MainHomePage.h"
#include "game/views/home/MainPageStandIns.h"
#include "game/views/home/MainSettingPage.h"
#include "game/views/home/MainWindowView.h"
#include "game/views/home/OpenBoxWindowView.h"
#include "game/views/home/RateWindowView.h"
#include "game/views/home/SelectPortraitWindowView.h"
#include "game/views/home/SettingWindowView.h"
#include "game/views/home/ShowFlyWindowView.h"
#include "game/views/home/UpdateWindowView.h"
#include "game/views/level/UnlockPropWindowView.h"

namespace game {

namespace {

// Copies the template's own settings into the page. Each key is optional: an absent sprite name or
// object reference leaves the page's field as it was, so defaults set in the class survive.
void ReadHomePage(MainHomePage& page, const nlohmann::json& json, engine::TemplateContext& ctx) {
    namespace P = engine::TemplateProperties;
    // Both key lists run in the same order, so one index picks a matching pair: 0 normal, 1 hard,
    // 2 super hard. An entry added to one list needs its partner in the other, and the loop bound
    // of 3 must follow.
    const char* playKeys[] = {"normalPlaySp", "hardPlaySp", "superHardPlaySp"};
    const char* roundKeys[] = {"normalRoundSp", "hardRoundSp", "superHardRoundSp"};
    for (std::size_t i = 0; i < 3; ++i) {
        if (auto v = P::String(json, playKeys[i])) page.PlaySprites[i] = *v;
        if (auto v = P::String(json, roundKeys[i])) page.RoundSprites[i] = *v;
    }
    // The JSON names an object, not a component; the context resolves it to a GameObject first,
    // and the page then keeps the component found on it.
    if (engine::GameObject* scene = ctx.ResolveProperty(json, "sceneObjGroup"))
        page.mSceneObjGroup = scene->GetComponent<SceneObjGroup>();
    if (engine::GameObject* tickets = ctx.ResolveProperty(json, "buildTicketCollect"))
        page.mBuildTicketCollect = tickets->GetComponent<BuildTicketCollect>();
}

// Where a gift unlocked outside a level flies; none while the main window or its home tab is missing.
engine::RectTransform* HomePlayTarget() {
    auto* main = UIMgr::GetInstance().GetView<MainView>(UIId::Main);
    // The cast gives null when the home tab holds a page of another class, which the next line
    // treats the same as no page.
    auto* home = main ? dynamic_cast<MainHomePage*>(main->GetPage(MainView::HomeTab)) : nullptr;
    return home ? home->PropFlyTarget() : nullptr;
}

}  // namespace

// The strings are the lookup keys for templates, so renaming one here without changing the
// templates breaks the link. The class may be renamed freely.
void RegisterHomeViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<ShowFlyWindowView>("ShowFlyView");
    registry.Register<AwardsWindowView>("AwardsView");
    registry.Register<CommonShowBoxAwardsWindowView>("CommonShowBoxAwardsView");
    registry.Register<OpenBoxWindowView>("OpenBoxView");
    registry.Register<ShowBubbleWindowView>("ShowBubbleView");
    registry.Register<ShowFuncBubbleWindowView>("ShowFuncBubbleView");
    registry.Register<ShowEntryBubbleWindowView>("ShowEntryBubbleView");
    registry.Register<MainWindowView>("MainView");
    registry.Register<RateWindowView>("RateView");
    registry.Register<SelectPortraitWindowView>("SelectPortraitView");
    registry.Register<FbWindowView>("FbView");
    registry.Register<UpdateWindowView>("UpdateView");
    registry.Register<FreeLivesWindowView>("FreeLivesView");
    registry.Register<LeaveTeamConfirmWindowView>("LeaveTeamConfirmView");
    registry.Register<SettingWindowView>("SettingView");
    // The free lives row until the team screens register their own under this name.
    registry.Register<FreeLifeNode>("FreeLifeNode");
    // The second argument is the reader that runs on the component's JSON; the other registrations
    // here need none.
    registry.Register<MainHomePage>("MainHomePage", ReadHomePage);
    registry.Register<MainSettingPage>("MainSettingPage");
    // The rank tab's own classes (game/events/windows, RegisterMainRankViews) replace this empty page.
    registry.Register<MainStandInPage<MainTitledPageViewRefs>>("MainRankPage");
    // The team tab's own class (game/team, RegisterTeamPageViews) replaces this empty page.
    registry.Register<MainStandInPage<MainTitledPageViewRefs>>("TeamPage");
    // The shop tab's own class (game/shop, RegisterShopViews) replaces this empty page.
    registry.Register<MainStandInPage<MainTitledPageViewRefs>>("MainShopPage");
    registry.Register<MainEntryCollect>("MainEntryCollect");
    registry.Register<MainEntryCollectCount>("MainEntryCollectCount");
    registry.Register<MainCircleProgress>("MainCircleProgress");
    registry.Register<CollectActivityItem>("CollectActivityItem");
    registry.Register<CollectActivityAward>("CollectActivityAward");
    registry.Register<BuildTicketCollect>("BuildTicketCollect");
    RegisterSceneBuildViews();
    // Passes the function itself, not its result: the target is searched for anew at each call.
    UnlockPropWindowView::SetHomeTargetFinder(HomePlayTarget);
}

}  // namespace game
