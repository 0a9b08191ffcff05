// The cup race's rank cells:
//   CupGiftIcon  the gift of a place (template UI_CUP_RANK_AWARD): red, purple, blue or green
//   CupRankNode  one player of a cup rank list (UI_CUP_RANK_NODE): medal or place, portrait, plain
//                or gold name, cups and the gift of the place, whose tap shows the place's awards
// The own row has its own background and colours (the team rows' schemes, sprites set on the
// template).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/core/PropType.h"
#include "game/core/UIOutlineEffect.h"
#include "game/events/windows/IRankCell.h"
#include "game/team/TeamBattleRankNodes.h"
#include "game/team/TeamRows.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/PortraitNode.h"

namespace game {

class CommonGroupRankWidget;

// clang-format off
#define TRAYFALL_CUP_GIFT_ICON_BINDINGS(X) \
    X(AwardImg, engine::Image, "award_img")
// clang-format on

class CupGiftIconViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_CUP_GIFT_ICON_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class CupGiftIcon : public engine::Cloneable<CupGiftIcon, CupGiftIconViewRefs> {
public:
    // The gifts' art is drawn larger than a row: the icon shows it scaled.
    static constexpr float DrawScale = 0.6f;

    // A new icon under the rect at (0, 0), scaled to DrawScale; null without the template.
    static CupGiftIcon* Create(engine::RectTransform* parent);
    // The gift of the place (negative: the own place) at its native size.
    void SetRank(int place);
    void SetMaskable(bool on);
};

// clang-format off
#define TRAYFALL_CUP_RANK_NODE_BINDINGS(X) \
    TRAYFALL_RANK_MEMBER_ROW_BINDINGS(X) \
    X(CupRectImg, engine::Image, "cup_rect_img") \
    X(CupIconImg, engine::Image, "cup_rect_img/cup_icon_img") \
    X(CupTmpu, engine::RichText, "cup_rect_img/cup_tmpu")
// clang-format on

class CupRankNodeViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_CUP_RANK_NODE_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class CupRankNode : public engine::Cloneable<CupRankNode, CupRankNodeViewRefs>, public IRankCell {
public:
    // NormalBg, SelfBg, NormalStarBg, SelfStarBg and RankImgs (medals, first place first).
    TeamRowSprites Sprites;

    // Made under the list content by the cup windows' node creator.
    void Init(CommonGroupRankWidget* list, engine::Canvas* canvas);
    // Fills every part of the row; awards null or empty: no gift.
    virtual void SetRow(int place, int portraitId, const std::string& userId, const std::string& name, bool gold,
                        int cups, const std::vector<PropConfig>* awards, bool isSelf);
    // The "font_en SDF" material of the place number.
    static const char* GetRankFontMaterial(bool isSelf) { return TeamRowStyle::GetFontMaterial(isSelf); }

    engine::RectTransform* GetRect() override { return engine::RectTransform::Of(transform()); }
    void SetMaskable(bool on) override;

    PortraitNode* GetPortrait() const { return portrait_.Get(); }
    CupGiftIcon* GetGiftIcon() const { return gift_.Get(); }
    int Place() const { return place_; }
    const std::string& UserId() const { return userId_; }

private:
    // The place's awards in a bubble at the gift (nothing for a place without awards).
    void OnGiftClick();

    engine::WeakRef<PortraitNode> portrait_;
    engine::WeakRef<CupGiftIcon> gift_;
    engine::WeakRef<engine::Canvas> canvas_;
    std::string userId_;
    std::vector<PropConfig> awards_;
    int place_ = 0;
};

// Opens the ShowBubble window with the awards at the rect.
void ShowCupAwardBubble(engine::RectTransform* at, bool below, const std::vector<PropConfig>& awards,
                        engine::Vector2 offset);

// The two cells and the sprite fields the row's template sets.
void RegisterCupRankNodes();

}  // namespace game
