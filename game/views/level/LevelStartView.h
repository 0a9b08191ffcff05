// LevelStartView: the level start window (template UI_LEVEL). It names the level about to start
// (a numbered level, the challenge level of a date, or a graduate round) in the look of its
// hardness (only when misc_config's show_hard_level is on), shows the crown progress and the
// banner of a running limited-time event, lets the player pick pre-level boosters and starts the
// level through the match manager. With a rewarded video ready it offers a second start with one
// free PreProp1. Without a life it hands over to the life purchase window, which reopens it with
// the same arguments.
//
// The window stays loaded after it closes, so a tile's selection carries over to its next opening.
#pragma once

#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/level/LevelRecords.h"
#include "game/meta/LimitTimeActivities.h"
#include "game/ui/UIWidget.h"
#include "game/ui/windows/LevelPlayViews.h"
#include "game/views/level/LevelStartViewCommon.h"
#include "game/views/level/LevelStartViewCrown.h"

namespace game {

class LevelStartView : public LevelView {
public:
    static constexpr float NormalPanelHeight = 580;
    static constexpr float HardPanelHeight = 602;
    static constexpr float CrownSectionHeight = 184;
    static constexpr float BannerGap = 15;
    static constexpr float WarnGap = 10;
    static constexpr AdRewardReason VideoReason = AdRewardReason::level_add_preprop;

    void SetNormalLevel(int level) override;
    void SetChallengeLevel(int year, int month, int day) override;
    void SetRoundLevel(int round) override;
    void RefreshPrePropNodes() override;
    void OnVideoAdOver(AdRewardReason reason) override;

    // The arguments that reopen this window (with the window id Level first when asked).
    engine::Args BuildReopenArgs(bool withWindowId) const;
    PrePropNode* GetPrePropNode(PropType type) const { return tiles_.Find(type); }
    // Whether the level can start; otherwise the window closes and the life purchase window opens.
    bool CheckLives();
    void StartLevel(PropType extra);

    LevelMode Kind() const { return kind_; }
    int Level() const { return level_; }
    LevelHardness Hardness() const { return hardness_; }
    const PrePropTiles& Tiles() const { return tiles_; }
    LevelCrownProgress& Crown() { return crown_; }

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    void OnSetUISize() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    void OnPlayClick();
    void OnVideoClick();
    void OnCloseClick();
    void OnCrownInfoClick();

private:
    void Refresh();
    LevelHardness ReadHardness() const;
    void LayoutWarning();
    void RefreshTitle();
    void LayoutEventBanner();
    void OpenPrePropGuide();
    void PlayCrownProgress(int from, int to) { crown_.Play(from, to, true); }
    void Bind(engine::GameObject* node, void (LevelStartView::*handler)());
    void Close();

    LevelMode kind_ = LevelMode::Normal;
    int level_ = 0;
    int challengeYear_ = 0;
    int challengeMonth_ = 0;
    int challengeDay_ = 0;
    int round_ = 0;
    LevelHardness hardness_ = LevelHardness::Normal;
    PrePropTiles tiles_;
    LevelCrownProgress crown_;
    std::unique_ptr<ILimitTimeActivityBanner> banner_;

    engine::WeakRef<engine::Transform> root_;
    UIWidget<engine::GameObject> bgCloseGo_{"bg_close_go"};
    UIWidget<engine::RectTransform> mainRect_{"main_rect"};
    UIWidget<engine::GameObject> bgNormalGo_{"main_rect/bg_normal_go"};
    UIWidget<engine::GameObject> bgHardGo_{"main_rect/bg_hard_go"};
    UIWidget<engine::GameObject> bgSuperHardGo_{"main_rect/bg_super_hard_go"};
    UIWidget<engine::GameObject> normalTittleGo_{"main_rect/normal_tittle_go"};
    UIWidget<engine::RichText> normalTittleTmpu_{"main_rect/normal_tittle_go/normal_tittle_tmpu"};
    UIWidget<engine::GameObject> hardTittleGo_{"main_rect/hard_tittle_go"};
    UIWidget<engine::RichText> hardTittleTmpu_{"main_rect/hard_tittle_go/hard_tittle_tmpu"};
    UIWidget<engine::GameObject> superHardTittleGo_{"main_rect/super_hard_tittle_go"};
    UIWidget<engine::RichText> extremeHardTittleTmpu_{"main_rect/super_hard_tittle_go/extreme_hard_tittle_tmpu"};
    UIWidget<engine::RectTransform> festvalRect_{"main_rect/festval_rect"};
    UIWidget<engine::GameObject> closeBtn_{"main_rect/close_btn"};
    UIWidget<engine::RectTransform> hardRect_{"main_rect/hard_rect"};
    UIWidget<engine::RectTransform> warnRect_{"main_rect/hard_rect/warn_rect"};
    UIWidget<engine::RichText> warnTmpu_{"main_rect/hard_rect/warn_tmpu"};
    UIWidget<engine::RectTransform> crownLvRect_{"main_rect/crown_lv_rect"};
    UIWidget<engine::RichText> crownLvDescTmpu_{"main_rect/crown_lv_rect/crown_lv_desc_tmpu"};
    UIWidget<engine::RectTransform> crownLvPosRect_{"main_rect/crown_lv_rect/crown_lv_pos_rect"};
    UIWidget<engine::Image> crownLvPro_{"main_rect/crown_lv_rect/crown_lv_pro_bg/crown_lv_pro"};
    UIWidget<engine::RichText> crownLvProTmpu_{"main_rect/crown_lv_rect/crown_lv_pro_bg/crown_lv_pro_tmpu"};
    UIWidget<engine::GameObject> crownLvInfoBtn_{"main_rect/crown_lv_rect/crown_lv_info_btn"};
    UIWidget<engine::RichText> boosterDescTmpu_{"main_rect/booster/booster_desc_tmpu"};
    UIWidget<engine::RectTransform> boosterRect_{"main_rect/booster/booster_rect"};
    UIWidget<engine::RectTransform> playRect_{"main_rect/play_rect"};
    UIWidget<engine::GameObject> playBtn_{"main_rect/play_rect/play_btn"};
    UIWidget<engine::RichText> playTmpu_{"main_rect/play_rect/play_btn/play_tmpu"};
    UIWidget<engine::RectTransform> adRect_{"main_rect/ad_rect"};
    UIWidget<engine::GameObject> adPlayBtn_{"main_rect/ad_rect/ad_play_btn"};
    UIWidget<engine::RichText> adPlayTmpu_{"main_rect/ad_rect/ad_play_btn/ad_play_tmpu"};
    UIWidget<engine::GameObject> adBtn_{"main_rect/ad_rect/ad_btn"};
    UIWidget<engine::RichText> addTmpu_{"main_rect/ad_rect/ad_btn/add_tmpu"};
    UIWidget<engine::Image> adPropImg_{"main_rect/ad_rect/ad_btn/ad_prop_img"};
    UIWidget<engine::RectTransform> bannerRect_{"banner_rect"};
};

}  // namespace game
