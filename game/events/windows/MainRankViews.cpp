/*
 * Ties the component names in the templates to the rank tab's classes. The three row types also
 * get a reader that copies sprite names from the template's JSON into the row's public fields,
 * from which SetRow later picks backgrounds, boxes and medals.
 */
#include "game/events/windows/MainRankViews.h"

#include <string>
#include <vector>

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProperties.h"
#include "game/events/windows/MainRankPage.h"

namespace game {

namespace {

namespace P = engine::TemplateProperties;

void ReadSprite(const nlohmann::json& json, const char* key, std::string& into) {
    // Without a value for the key, the field keeps what it held.
    if (auto v = P::String(json, key)) into = *v;
}

void ReadSprites(const nlohmann::json& json, const char* key, std::vector<std::string>& into) {
    auto it = json.find(key);
    // A missing key or a value of another kind leaves the list alone, whereas an empty array
    // clears it.
    if (it == json.end() || !it->is_array()) return;
    into.clear();
    // Entries that are not strings are dropped and later ones move up: "a", 5, "b" makes "b" the
    // second medal.
    for (const auto& name : *it)
        if (name.is_string()) into.push_back(name.get<std::string>());
}

// Every row reads its two backgrounds and its medals; the team and level rows their capacity boxes.
template <class Row>
void ReadRow(Row& row, const nlohmann::json& json, engine::TemplateContext&) {
    ReadSprite(json, "normalBg", row.NormalBg);
    ReadSprite(json, "selfBg", row.SelfBg);
    ReadSprites(json, "rankImgs", row.RankImgs);
    // The test runs at compile time, so a row type without these fields still compiles.
    if constexpr (requires { row.NormalStarBg; }) {
        ReadSprite(json, "normalStarBg", row.NormalStarBg);
        ReadSprite(json, "selfStarBg", row.SelfStarBg);
    }
}

}  // namespace

void RegisterMainRankViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<MainRankPage>("MainRankPage");
    registry.Register<MainRankingTabNode>("MainRankingTabNode");
    registry.Register<MainCycleRankNode>("MainCycleRankNode", ReadRow<MainCycleRankNode>);
    registry.Register<MainCycleTeamRankNode>("MainCycleTeamRankNode", ReadRow<MainCycleTeamRankNode>);
    registry.Register<MainRankNode>("MainRankNode", ReadRow<MainRankNode>);
    registry.Register<MainIconDescNode>("MainIconDescNode");
    registry.Register<MainCycleRankMasterNode>("MainCycleRankMasterNode");
    registry.Register<MainCycleRankTeamMasterNode>("MainCycleRankTeamMasterNode");
}

}  // namespace game
