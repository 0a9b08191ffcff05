/*
 * Fills one racer's row from plain values, with one class template doing the work for three item
 * classes. What differs between them sits in a constant RaceItemStyle reached through the virtual
 * Style(), while the sprites come from the template through the reader registered at the bottom.
 * Init has to run before SetRow for a portrait to appear. SetRow can be called again for another
 * racer, since it sets the visibility of both name labels each time.
 */
#include "game/events/competitive/RacePlayerItems.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProperties.h"
#include "game/core/CommonExtensions.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/core/ShowNode.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

constexpr const char* RankMaterial = "font_en SDF - rank - {0}";

// Places below 4 give an empty text, which leaves them to the place picture. When wrapped, every
// later place shares the material numbered 4: rank 7 becomes "7" in "font_en SDF - rank - 4".
std::string NoNumberBelowFour(int rank, bool wrapped) {
    if (rank < 4) return {};
    const std::string number = std::to_string(rank);
    return wrapped ? CommonExtensions::WrapFontMaterial(number, FormatComposite(RankMaterial, 4)) : number;
}

std::string RacingRankText(int rank) { return NoNumberBelowFour(rank, true); }
std::string SkyRaceRankText(int rank) { return NoNumberBelowFour(rank, false); }
// Unlike the other two, this shows a number for every place and asks for a material by that place,
// so rank 2 uses "font_en SDF - rank - 2".
std::string SpaceMissionRankText(int rank) {
    return CommonExtensions::WrapFontMaterial(std::to_string(rank), FormatComposite(RankMaterial, rank));
}

void SetSprite(engine::Image* image, const std::string& sprite) {
    if (image) image->SetSprite(sprite);
}

}  // namespace

// The values are positional: the name colour of other racers, then that of the player's own row,
// the progress colour flag and the place text function. Swapping the first two would still
// compile.
const RaceItemStyle RacingPlayerItem::ItemStyle{0x7D401D, 0x5F5818, false, RacingRankText};
const RaceItemStyle SkyRacePlayerItem::ItemStyle{0x845642, 0x49711D, false, SkyRaceRankText};
const RaceItemStyle SpaceMissionPlayerItem::ItemStyle{0x7D401D, 0x5F5818, true, SpaceMissionRankText};

void RaceItemSprites::Read(const nlohmann::json& props) {
    namespace P = engine::TemplateProperties;
    // A field the template leaves out keeps the value it already has.
    if (auto v = P::String(props, "normalBg")) NormalBg = *v;
    if (auto v = P::String(props, "selfBg")) SelfBg = *v;
    if (auto v = P::String(props, "normalProBg")) NormalProBg = *v;
    if (auto v = P::String(props, "selfProBg")) SelfProBg = *v;
    auto list = props.find("rankImgs");
    if (list != props.end() && list->is_array()) {
        // The old list goes only once a new array is found: a template without rankImgs keeps it,
        // and an empty array empties it.
        RankImgs.clear();
        for (const auto& item : *list)
            if (item.is_string()) RankImgs.push_back(item.get<std::string>());
    }
}

std::string RaceItemSprites::RankImg(int rank) const {
    if (RankImgs.empty()) return {};
    const int last = static_cast<int>(RankImgs.size()) - 1;
    // With three pictures `last` is 2, so rank 1 takes index 0, rank 9 is held at 2 and rank 0 is
    // raised to 0. The empty check above must stay first, because clamp needs an upper bound that
    // is not below 0.
    return RankImgs[static_cast<std::size_t>(std::clamp(rank - 1, 0, last))];
}

template <class Refs>
void RacePlayerItem<Refs>::Init() {
    this->InitRoot();
    if (PortraitNode* portrait = WidgetFactory::Make<PortraitNode>(PrefabName::UI_PORTRAIT_NODE, this->GetPortraitPosRect())) {
        portrait->SetRaycastAndMask(false, false);
        engine::RectTransform::Of(portrait->transform())->SetAnchoredPosition({0, 0});
        // Held weakly, so SetRow looks the node up on each call and skips the portrait when it was
        // not made or is gone.
        portrait_ = portrait;
    }
}

template <class Refs>
void RacePlayerItem<Refs>::SetRow(int rank, int portraitId, const std::string& name, bool goldName, int count,
                                  int target, bool isSelf) {
    const RaceItemStyle& style = Style();
    SetSprite(this->GetRankImg(), Sprites.RankImg(rank));
    if (engine::RichText* label = this->GetRankTmpu()) label->SetText(style.RankText(rank));
    SetSprite(this->GetBgImg(), isSelf ? Sprites.SelfBg : Sprites.NormalBg);
    if (PortraitNode* portrait = portrait_.Get()) {
        portrait->SetPortrait(portraitId);
        portrait->SetGoldBorder(goldName);
    }
    const engine::Color color = GameUtil::ColorFromRgb(isSelf ? style.SelfNameRgb : style.OtherNameRgb);
    // The name is written to both labels and `goldName` picks the one that shows, this plain text
    // or the outline effect below.
    if (engine::Text* label = this->GetPlayerNameTxt()) {
        label->SetColor(color);
        label->SetText(name);
        ShowNode(label, !goldName);
    }
    if (UIOutlineEffect* effect = this->GetPlayerGoldNameEffect()) {
        effect->SetText(name);
        ShowNode(effect, goldName);
    }
    SetSprite(this->GetProImg(), isSelf ? Sprites.SelfProBg : Sprites.NormalProBg);
    if (engine::RichText* label = this->GetProTmpu()) {
        label->SetText(FormatComposite("{0}/{1}", count, target));
        if (style.ProgressInNameColor) label->SetColor(color);
    }
}

// The member bodies are defined in this source file, so each Refs type needs its instantiation
// here; a further item class without one would fail to link.
template class RacePlayerItem<RacingPlayerItemViewRefs>;
template class RacePlayerItem<SkyRacePlayerItemViewRefs>;
template class RacePlayerItem<SpaceMissionPlayerItemViewRefs>;

void RegisterRacePlayerItems() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    const auto read = [](auto& item, const nlohmann::json& p, engine::TemplateContext&) { item.Sprites.Read(p); };
    registry.Register<RacingPlayerItem>("RacingPlayerItem", read);
    registry.Register<SkyRacePlayerItem>("SkyRacePlayerItem", read);
    registry.Register<SpaceMissionPlayerItem>("SpaceMissionPlayerItem", read);
}

}  // namespace game
