/*
 * Ties template component names to the C++ views and nodes of the collect activity, season, pass
 * and daily challenge windows. RegisterProgressEventViews enters them in the shared component
 * registry, which has to happen before templates using these names are built. Types with sprites
 * set on the template also pass a reader that copies the names from the template's JSON into the
 * new component's fields.
 */
#include "game/events/windows/ProgressEventViews.h"

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProperties.h"
#include "game/events/windows/CollectActivityClaimWindow.h"
#include "game/events/windows/CollectActivityNodes.h"
#include "game/events/windows/CollectActivityWindows.h"
#include "game/events/windows/DailyChallengePage.h"
#include "game/events/windows/SeasonNodes.h"
#include "game/events/windows/SeasonPassWindows.h"
#include "game/events/windows/SeasonWindowView.h"

namespace game {

namespace {

namespace P = engine::TemplateProperties;

// A key that yields no string leaves the field untouched, so a default set in the component
// survives a template that omits it.
void ReadSprite(const nlohmann::json& json, const char* key, std::string& into) {
    if (auto v = P::String(json, key)) into = *v;
}

}  // namespace

// The quoted names are the link to the templates: renaming a class here is harmless, but changing
// its string cuts off the templates that use it.
void RegisterProgressEventViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<CollectActivityWindowView>("CollectActivityView");
    registry.Register<CollectActivityInfoWindowView>("CollectActivityInfoView");
    registry.Register<CollectActivityClaimWindowView>("CollectActivityClaimView");
    registry.Register<CollectActivityNode>("CollectActivityNode");
    // The JSON keys are matched by their exact text, so a key and its template have to change
    // together.
    registry.Register<CollectActivityBigDot>(
        "CollectActivityBigDot", [](CollectActivityBigDot& dot, const nlohmann::json& p, engine::TemplateContext&) {
            ReadSprite(p, "lockSp", dot.LockSp);
            ReadSprite(p, "unlockSp", dot.UnlockSp);
        });
    registry.Register<CollectActivitySmallDot>(
        "CollectActivitySmallDot", [](CollectActivitySmallDot& dot, const nlohmann::json& p, engine::TemplateContext&) {
            ReadSprite(p, "lightSprite", dot.LightSprite);
            ReadSprite(p, "darkSprite", dot.DarkSprite);
        });
    registry.Register<SeasonWindowView>("SeasonView");
    registry.Register<SeasonNode>("SeasonNode", [](SeasonNode& node, const nlohmann::json& p, engine::TemplateContext&) {
        ReadSprite(p, "lockStageBg", node.LockStageBg);
        ReadSprite(p, "unlockStageBg", node.UnlockStageBg);
    });
    registry.Register<SeasonAwardTile>("SeasonAwardTile");
    registry.Register<SeasonBgNode>("SeasonBgNode");
    registry.Register<SeasonGap>("SeasonGap");
    registry.Register<SeasonBorderNode>("SeasonBorderNode");
    registry.Register<BuyPassWindowView>("BuyPassView");
    registry.Register<SeasonStartWindowView>("SeasonStartView");
    registry.Register<SeasonEndWindowView>("SeasonEndView");
    registry.Register<DailyChallengePage>("DailyChallengePage");
    registry.Register<CalendarNode>("CalendarNode");
    // Both sprite names are stored up front, so the line can switch between them without going
    // back to the template.
    registry.Register<CalendarLine>("CalendarLine", [](CalendarLine& line, const nlohmann::json& p, engine::TemplateContext&) {
        ReadSprite(p, "normalLine", line.NormalLine);
        ReadSprite(p, "darkLine", line.DarkLine);
    });
    registry.Register<CalendarAward>("CalendarAward", [](CalendarAward& box, const nlohmann::json& p, engine::TemplateContext&) {
        ReadSprite(p, "idleSprite", box.IdleSprite);
        ReadSprite(p, "openSprite", box.OpenSprite);
    });
}

}  // namespace game
