// FailViewImpl: the fail window (template UI_FAIL) that ends a lost level. It names the level as
// failed in the look of the level's hardness (whatever misc_config's show_hard_level says), lets
// the player pick pre-level boosters again, retries the same level in place (taking the entry
// cost again), offers a retry with one free PreProp1 for a rewarded video, shows the crown
// progress and leads home. Its interstitial is asked for at the end of the open animation, or on
// the home and retry buttons when misc_config's play_interstitial_on_click is on.
//
// Its booster tiles are its own: the level start window's selection does not carry over, but the
// window stays loaded, so a selection survives from one fail window to the next.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIWidget.h"
#include "game/ui/windows/LevelPlayViews.h"
#include "game/views/level/LevelStartViewCommon.h"
#include "game/views/level/LevelStartViewCrown.h"

namespace game {

class FailViewImpl : public FailView {
public:
    static constexpr AdRewardReason VideoReason = AdRewardReason::level_add_preprop;

    void RefreshPrePropNodes() override;
    void OnVideoAdOver(AdRewardReason reason) override;

    void CloseSelf();
    // Whether the level can start again; otherwise the window closes and the life purchase window
    // opens, to come back here.
    bool CheckLives();
    // Only in the game state and not while it changes: closes and restarts the level in place.
    void Retry(PropType extra);
    void PlayFailInterstitial();

    PrePropNode* GetPrePropNode(PropType type) const { return tiles_.Find(type); }
    bool InterstitialOnClick() const { return interstitialOnClick_; }
    LevelCrownProgress& Crown() { return crown_; }

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    void OnHomeClick();
    void OnRetryClick();
    void OnVideoClick();

private:
    void Bind(engine::GameObject* node, void (FailViewImpl::*handler)());
    bool IsCrownOpen() const;

    PrePropTiles tiles_;
    LevelCrownProgress crown_;
    bool interstitialOnClick_ = false;

    engine::WeakRef<engine::Transform> root_;
    UIWidget<engine::RectTransform> mainRect_{"main_rect"};
    UIWidget<engine::GameObject> bgNormalGo_{"main_rect/bg_normal_go"};
    UIWidget<engine::GameObject> bgHardGo_{"main_rect/bg_hard_go"};
    UIWidget<engine::GameObject> bgSuperHardGo_{"main_rect/bg_super_hard_go"};
    UIWidget<engine::GameObject> normalTittleGo_{"main_rect/normal_tittle_go"};
    UIWidget<engine::RichText> normalTittleTmpu_{"main_rect/normal_tittle_go/normal_tittle_tmpu"};
    UIWidget<engine::GameObject> hardTittleGo_{"main_rect/hard_tittle_go"};
    UIWidget<engine::RichText> hardTittleTmpu_{"main_rect/hard_tittle_go/hard_tittle_tmpu"};
    UIWidget<engine::GameObject> superHardTittleGo_{"main_rect/super_hard_tittle_go"};
    UIWidget<engine::RichText> superHardTittleTmpu_{"main_rect/super_hard_tittle_go/super_hard_tittle_tmpu"};
    UIWidget<engine::RectTransform> festvalRect_{"main_rect/festval_rect"};
    UIWidget<engine::GameObject> closeBtn_{"main_rect/close_btn"};
    UIWidget<engine::RichText> prePropDescTmpu_{"main_rect/pre_prop_desc_tmpu"};
    UIWidget<engine::RectTransform> prePropRect_{"main_rect/pre_prop_rect"};
    UIWidget<engine::GameObject> retryBtn_{"main_rect/retry_btn"};
    UIWidget<engine::RichText> retryTmpu_{"main_rect/retry_btn/retry_tmpu"};
    UIWidget<engine::RectTransform> adRect_{"main_rect/ad_rect"};
    UIWidget<engine::GameObject> adRetryBtn_{"main_rect/ad_rect/ad_retry_btn"};
    UIWidget<engine::RichText> adRetryTmpu_{"main_rect/ad_rect/ad_retry_btn/ad_retry_tmpu"};
    UIWidget<engine::GameObject> adBtn_{"main_rect/ad_rect/ad_btn"};
    UIWidget<engine::RichText> addTmpu_{"main_rect/ad_rect/ad_btn/add_tmpu"};
    UIWidget<engine::Image> adPropImg_{"main_rect/ad_rect/ad_btn/ad_prop_img"};
    UIWidget<engine::GameObject> bgCloseGo_{"bg_close_go"};
    UIWidget<engine::RectTransform> crownLvRect_{"crown_lv_rect"};
    UIWidget<engine::RectTransform> crownPosRect_{"crown_lv_rect/crown_pos_rect"};
    UIWidget<engine::RichText> crownLvDescTmpu_{"crown_lv_rect/crown_lv_desc_tmpu"};
    UIWidget<engine::Image> crownLvPro_{"crown_lv_rect/crown_lv_pro_bg/crown_lv_pro"};
    UIWidget<engine::RichText> crownLvProTmpu_{"crown_lv_rect/crown_lv_pro_bg/crown_lv_pro_tmpu"};
};

}  // namespace game
