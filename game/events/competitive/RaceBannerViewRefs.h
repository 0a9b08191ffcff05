// The bindings of the race banners' templates: the three banners (UI_RACING_BANNER,
// UI_SKY_RACE_BANNER, UI_SPACE_MISSION_BANNER) and their row items (UI_RACING_BANNER_RANK_NODE,
// UI_SKY_RACE_BANNER_RANK_NODE, UI_SPACE_MISSION_BANNER_RANK_NODE). The portrait paths of the
// racing and sky race items lie in the portrait node their Init makes.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/core/UIOutlineEffect.h"
#include "game/ui/UIBindings.h"
#include "game/ui/UINodeRefs.h"

// clang-format off
// The start and claim areas every banner has.
#define TRAYFALL_RACE_BANNER_AREAS(X) \
    X(RankRect, engine::RectTransform, "rank_rect") \
    X(NodesRect, engine::RectTransform, "rank_rect/nodes_rect") \
    X(StartRect, engine::RectTransform, "start_rect") \
    X(StartDescTmpu, engine::RichText, "start_rect/start_desc_tmpu") \
    X(StartBtn, engine::GameObject, "start_rect/start_btn") \
    X(StartTmpu, engine::RichText, "start_rect/start_btn/start_tmpu") \
    X(SyncRect, engine::RectTransform, "start_rect/sync_rect") \
    X(ClaimRect, engine::RectTransform, "claim_rect") \
    X(ClaimClickGo, engine::GameObject, "claim_rect/claim_click_go") \
    X(ClaimBoxPosRect, engine::RectTransform, "claim_rect/claim_box_pos_rect") \
    X(ClaimDescTmpu, engine::RichText, "claim_rect/claim_desc_tmpu") \
    X(ClaimBtn, engine::GameObject, "claim_rect/claim_btn") \
    X(ClaimTmpu, engine::RichText, "claim_rect/claim_btn/claim_tmpu")

// Each X row gives a name, a type and a node path. The name becomes the getter the banner code
// calls, such as GetTittleTmpu, so renaming a row breaks its callers at compile time, while a path
// is just a string and a wrong one still compiles. The shared areas are pulled in by handing the
// same X on to the nested table.
#define TRAYFALL_RACING_BANNER_BINDINGS(X) \
    X(TittleTmpu, engine::RichText, "tittle/tittle_tmpu") \
    TRAYFALL_RACE_BANNER_AREAS(X) \
    X(BoxImg, engine::Image, "claim_rect/claim_box_pos_rect/box_img")

// EndLineRect is here because SkyRaceBanner::SetWidth ends the rows strip at that line. BoxImg
// receives the podium picture in SkyRaceBanner::ShowClaim, where the other two banners make a box
// object under ClaimBoxPosRect.
#define TRAYFALL_SKY_RACE_BANNER_BINDINGS(X) \
    X(TittleTmpu, engine::RichText, "tittle/tittle_tmpu") \
    TRAYFALL_RACE_BANNER_AREAS(X) \
    X(EndLineRect, engine::RectTransform, "rank_rect/end_line_rect") \
    X(BoxImg, engine::Image, "claim_rect/claim_box_pos_rect/box_img")

// The title lies directly under the root here, not under a "tittle" node as in the other two
// banners, which is why the title row is repeated in each table instead of being in the shared
// areas. PlanetTmpu is filled together with the title, from the same stored stage.
#define TRAYFALL_SPACE_MISSION_BANNER_BINDINGS(X) \
    X(TittleTmpu, engine::RichText, "tittle_tmpu") \
    X(PlanetTmpu, engine::RichText, "planet_tmpu") \
    TRAYFALL_RACE_BANNER_AREAS(X)

// The parts of a row item every banner's item has.
#define TRAYFALL_RACE_ITEM_PARTS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(RankImg, engine::Image, "rank_img") \
    X(RankTmpu, engine::RichText, "rank_img/rank_tmpu") \
    X(PortraitPosRect, engine::RectTransform, "portrait_pos_rect") \
    X(PlayerNameTxt, engine::Text, "player_name_txt") \
    X(PlayerGoldNameTxt, engine::Text, "player_gold_name_txt") \
    X(PlayerGoldNameEffect, UIOutlineEffect, "player_gold_name_txt") \
    X(ProImg, engine::Image, "pro_img") \
    X(ProTmpu, engine::RichText, "pro_img/pro_tmpu")

// Kept apart from the shared parts because the space mission item is bound without these rows. The
// paths all pass through portrait_pos_rect, which the shared parts bind as PortraitPosRect, so
// renaming that node means changing both tables.
#define TRAYFALL_RACE_ITEM_PORTRAIT(X) \
    X(BorderGo, engine::GameObject, "portrait_pos_rect/ui_portrait_node/border_go") \
    X(GoldBorderGo, engine::GameObject, "portrait_pos_rect/ui_portrait_node/gold_border_go") \
    X(MaskGo, engine::GameObject, "portrait_pos_rect/ui_portrait_node/mask_go") \
    X(PortraitImg, engine::Image, "portrait_pos_rect/ui_portrait_node/mask_go/portrait_img") \
    X(EditorGo, engine::GameObject, "portrait_pos_rect/ui_portrait_node/editor_go") \
    X(SelectFlagGo, engine::GameObject, "portrait_pos_rect/ui_portrait_node/select_flag_go")

// Joins two tables under one name, since TRAYFALL_RACE_REFS_CLASS takes a single TABLE. Both
// expand into the same class, so a row name may not occur in both; a path may repeat, as it does
// for the gold name's text and its outline effect.
#define TRAYFALL_RACE_ITEM_WITH_PORTRAIT_BINDINGS(X) \
    TRAYFALL_RACE_ITEM_PARTS(X) \
    TRAYFALL_RACE_ITEM_PORTRAIT(X)
// clang-format on

// One bindings class per template; each binds under the rect it is given (WidgetFactory::Make
// passes the copy's own) or under its component's own rect.
#define TRAYFALL_RACE_REFS_CLASS(ClassName, TABLE)                                  \
    class ClassName : public UINodeRefs {                                           \
        TRAYFALL_UI_BINDINGS(TABLE)                                                 \
                                                                                    \
    public:                                                                         \
        void InitRoot(engine::RectTransform* root) {                                \
            UINodeRefs::InitRoot(root);                                             \
            InitBindings(root);                                                     \
        }                                                                           \
        void InitRoot() { InitRoot(engine::RectTransform::Ensure(gameObject())); } \
        void OnDestroy() override { ClearBindings(); }                              \
    };

namespace game {

// The tables are passed by name without parentheses, so they expand inside the class and not here.
// The InitRoot of each class hides the one of UINodeRefs, hence the qualified call in the macro:
// unqualified, it would call itself without end. The racing and sky race items share a table yet
// stay two distinct types. An edit to the macro changes all six classes.
TRAYFALL_RACE_REFS_CLASS(RacingBannerViewRefs, TRAYFALL_RACING_BANNER_BINDINGS)
TRAYFALL_RACE_REFS_CLASS(SkyRaceBannerViewRefs, TRAYFALL_SKY_RACE_BANNER_BINDINGS)
TRAYFALL_RACE_REFS_CLASS(SpaceMissionBannerViewRefs, TRAYFALL_SPACE_MISSION_BANNER_BINDINGS)
TRAYFALL_RACE_REFS_CLASS(RacingPlayerItemViewRefs, TRAYFALL_RACE_ITEM_WITH_PORTRAIT_BINDINGS)
TRAYFALL_RACE_REFS_CLASS(SkyRacePlayerItemViewRefs, TRAYFALL_RACE_ITEM_WITH_PORTRAIT_BINDINGS)
TRAYFALL_RACE_REFS_CLASS(SpaceMissionPlayerItemViewRefs, TRAYFALL_RACE_ITEM_PARTS)

}  // namespace game
