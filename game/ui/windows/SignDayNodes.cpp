/*
 * Draws the sign-in cards and their reward tiles. SetDay makes the tiles from a template and fills
 * them, while SetState switches a card's parts on and off; both card kinds share the drawing of
 * the border and the collect label. Each card keeps the day and state it was last given, so
 * OnRefreshTexts can redraw its labels without being told them again. Border sprites and label
 * colours come from the template through ReadLook, which RegisterSignDayNodes attaches to the
 * component registry.
 */
#include "game/ui/windows/SignDayNodes.h"

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProperties.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/data/PropCountStr.h"

namespace game {

namespace {

// Returns null without an anchor or when the template gives no copy. The root is bound here
// because the tile's getters search under it.
SignAward* MakeTile(engine::RectTransform* anchor) {
    engine::GameObject* copy = anchor ? GameUtil::InstantiateTemplate(PrefabName::UI_SIGN_AWARD, anchor) : nullptr;
    if (!copy) return nullptr;
    SignAward* tile = copy->GetOrAddComponent<SignAward>();
    tile->BindRoot();
    return tile;
}

// Switches the tile on again, since SignDay::SetDay hides tiles that a shorter award list left
// over.
void ShowAward(SignAward* tile, int day, const PropConfig& award) {
    if (!tile) return;
    tile->gameObject()->SetActive(true);
    tile->Set(GameUtil::GetSignRewardSprite(day, award.Type), GetCountStr(award));
}

// Only today's card can be collected: a past day shows its mark, a later day nothing to collect yet.
void DrawCollectLabel(engine::RichText* label, const SignDayLook& look, ProgressNodeState state) {
    if (!label) return;
    ShowNode(label, state == ProgressNodeState::Cur);
    LocalizationMgr::SetLocalizedText(label, "SignNodeCollect");
    // A past day takes the current colour too, which does not matter because its label is hidden.
    label->SetColor(state == ProgressNodeState::Future ? look.FutureTxtColor : look.CurTxtColor);
}

// The border of today's and later days; its sprite tells which.
void DrawBorder(engine::Image* border, const SignDayLook& look, ProgressNodeState state) {
    if (!border) return;
    ShowNode(border, state != ProgressNodeState::Past);
    border->SetSprite(state == ProgressNodeState::Future ? look.FutureBorder : look.CurBorder);
}

// A property missing from the template leaves the field at its default: an empty sprite name or
// white.
template <class Card>
void ReadLook(Card& card, const nlohmann::json& p, engine::TemplateContext&) {
    namespace P = engine::TemplateProperties;
    if (auto v = P::String(p, "curBorder")) card.Look.CurBorder = *v;
    if (auto v = P::String(p, "futureBorder")) card.Look.FutureBorder = *v;
    if (auto v = P::ColorValue(p, "curTxtColor")) card.Look.CurTxtColor = *v;
    if (auto v = P::ColorValue(p, "futureTxtColor")) card.Look.FutureTxtColor = *v;
}

}  // namespace

void SignAward::Set(const std::string& sprite, const std::string& text) {
    if (engine::Image* icon = GetPropImg()) {
        icon->SetSprite(sprite);
        // With an empty name the icon keeps the size it had.
        if (!sprite.empty()) icon->SetNativeSize();
    }
    LocalizationMgr::SetText(GetCountTmpu(), text);
}

void SignDay::SetDay(int day, const std::vector<PropConfig>& awards) {
    day_ = day;
    // Tiles are reused and only added to: with one tile and three awards, two more are made. If
    // the next call brings two awards, the loop below hides the third tile.
    while (tiles_.size() < awards.size()) {
        SignAward* tile = MakeTile(GetUiSignAwardsPosRect());
        // Without this break a tile that cannot be made would keep the loop running forever, as
        // the list would never grow.
        if (!tile) break;
        tiles_.emplace_back(tile);
    }
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        if (i < awards.size()) ShowAward(tiles_[i].Get(), day, awards[i]);
        else ShowNode(tiles_[i].Get(), false);
    }
}

void SignDay::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedFormat(GetDayTmpu(), "SignNodeDayDesc", false, day_);
    LocalizationMgr::SetLocalizedFormat(GetDayPastTmpu(), "SignNodeDayDesc", false, day_);
    LocalizationMgr::SetLocalizedText(GetDescTmpu(), "SignDay7Desc");
    DrawCollectLabel(GetCollectTmpu(), Look, state_);
}

void SignDay::SetState(ProgressNodeState state) {
    // Kept for OnRefreshTexts, which draws the collect label again in the same state.
    state_ = state;
    DrawBorder(GetBorderImg(), Look, state);
    ShowNode(GetBgImg(), state == ProgressNodeState::Past);
    DrawCollectLabel(GetCollectTmpu(), Look, state);
    ShowNode(GetImageLightGo(), state != ProgressNodeState::Future);
    ShowNode(GetMarkGo(), state == ProgressNodeState::Past);
}

// Replaces the OnDestroy of the bindings class, so it has to clear the bindings itself.
void SignDay::OnDestroy() {
    tiles_.clear();
    ClearBindings();
}

void SignDayWide::SetDay(int day, const std::vector<PropConfig>& awards) {
    day_ = day;
    if (awards.empty()) return;
    if (!tile_) tile_ = MakeTile(GetUiSignAwardsPosRect());
    // The wide card has room for one tile: it shows the first award of the day and leaves the
    // rest of the list to the window that grants it.
    ShowAward(tile_.Get(), day, awards.front());
}

void SignDayWide::OnRefreshTexts() {
    // All four labels get the day number whatever the state, so SetState only has to switch the
    // groups around them.
    for (engine::RichText* label : {GetDayTmpu(), GetDayPastTmpu(), GetDayCurrentTmpu(), GetDayFutureTmpu()})
        LocalizationMgr::SetLocalizedFormat(label, "SignNodeDayDesc", false, day_);
    DrawCollectLabel(GetCollectTmpu(), Look, state_);
    LocalizationMgr::SetText(GetDescTmpu(), "");
}

void SignDayWide::SetState(ProgressNodeState state) {
    DrawBorder(GetBorderImg(), Look, state);
    ShowNode(GetBgImg(), state == ProgressNodeState::Past);
    state_ = state;
    DrawCollectLabel(GetCollectTmpu(), Look, state);
    ShowNode(GetFutureGo(), state == ProgressNodeState::Future);
    // Also on for a past day, but unseen there, because its parent, the border, is hidden.
    ShowNode(GetCurrentGo(), state != ProgressNodeState::Future);
    ShowNode(GetMarkGo(), state == ProgressNodeState::Past);
}

void SignDayWide::OnDestroy() {
    tile_.Reset();
    ClearBindings();
}

void RegisterSignDayNodes() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<SignDay>("SignDay", ReadLook<SignDay>);
    registry.Register<SignDayWide>("SignDayWide", ReadLook<SignDayWide>);
    registry.Register<SignAward>("SignAward");
}

}  // namespace game
