// LavaActivityWindowView: the lava run's map (LavaActivity). A scrolling picture of eight stones,
// the start stone at the bottom and the final stone under the treasure at the top, with the
// players' portraits on the stone of the shown stage. Opened after a won level (Win) it plays the
// step to the next stone: the survivors jump, the old stone sinks, three portraits drop into the
// lava and the counters move on; after a lost level (Fail) the player's own portrait drops with
// two others. The first look at the map (Normal) walks the player through stone 0, stone 4 and
// the treasure. The shown stage (PlayerData::LavaStageBefore) catches up with the stored one once
// the map has shown the step.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/ParticleMgr.h"
#include "game/events/windows/LavaPlayer.h"
#include "game/events/windows/LavaStoneNode.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/EventWindowViews.h"

// clang-format off
#define TRAYFALL_LAVA_ACTIVITY_BINDINGS(X) \
    X(ScrollViewSr, engine::ScrollRect, "ScrollView_sr") \
    X(ContentRect, engine::RectTransform, "ScrollView_sr/Viewport/Content_rect") \
    X(BgRect, engine::RectTransform, "ScrollView_sr/Viewport/Content_rect/bg_rect") \
    X(AwardRect, engine::RectTransform, LAVA_BG "award_rect") \
    X(AwardContentRect, engine::RectTransform, LAVA_BG "award_rect/award_content_rect") \
    X(AwardDescTmpu, engine::RichText, LAVA_BG "award_rect/award_content_rect/award_desc_tmpu") \
    X(AwardCountTmpu, engine::RichText, LAVA_BG "award_rect/award_content_rect/award_count_tmpu") \
    X(TreasureClickGo, engine::GameObject, LAVA_BG "award_rect/award_content_rect/treasure_click_go") \
    X(StoneRect, engine::RectTransform, LAVA_BG "stone_rect") \
    X(Stone0PosRect, engine::RectTransform, LAVA_BG "stone_rect/stone_0_pos_rect") \
    X(Stone0Rect, engine::RectTransform, LAVA_BG "stone_rect/stone_0_pos_rect/stone_0_rect") \
    X(Stone1PosRect, engine::RectTransform, LAVA_BG "stone_rect/stone_1_pos_rect") \
    X(Stone1Rect, engine::RectTransform, LAVA_BG "stone_rect/stone_1_pos_rect/stone_1_rect") \
    X(Stone2PosRect, engine::RectTransform, LAVA_BG "stone_rect/stone_2_pos_rect") \
    X(Stone2Rect, engine::RectTransform, LAVA_BG "stone_rect/stone_2_pos_rect/stone_2_rect") \
    X(Stone3PosRect, engine::RectTransform, LAVA_BG "stone_rect/stone_3_pos_rect") \
    X(Stone3Rect, engine::RectTransform, LAVA_BG "stone_rect/stone_3_pos_rect/stone_3_rect") \
    X(Stone4PosRect, engine::RectTransform, LAVA_BG "stone_rect/stone_4_pos_rect") \
    X(Stone4Rect, engine::RectTransform, LAVA_BG "stone_rect/stone_4_pos_rect/stone_4_rect") \
    X(Stone5PosRect, engine::RectTransform, LAVA_BG "stone_rect/stone_5_pos_rect") \
    X(Stone5Rect, engine::RectTransform, LAVA_BG "stone_rect/stone_5_pos_rect/stone_5_rect") \
    X(Stone6PosRect, engine::RectTransform, LAVA_BG "stone_rect/stone_6_pos_rect") \
    X(Stone6Rect, engine::RectTransform, LAVA_BG "stone_rect/stone_6_pos_rect/stone_6_rect") \
    X(Stone7PosRect, engine::RectTransform, LAVA_BG "stone_rect/stone_7_pos_rect") \
    X(Stone7Rect, engine::RectTransform, LAVA_BG "stone_rect/stone_7_pos_rect/stone_7_rect") \
    X(PlayerRootRect, engine::RectTransform, LAVA_BG "player_root_rect") \
    X(PlayerRect, engine::RectTransform, LAVA_BG "player_root_rect/player_rect") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(InfoRect, engine::RectTransform, "main_rect/info_rect") \
    X(InfoNormalRect, engine::RectTransform, LAVA_INFO "info_normal_rect") \
    X(NormalDescTmpu, engine::RichText, LAVA_INFO "info_normal_rect/normal_desc_tmpu") \
    X(WinDescTmpu, engine::RichText, LAVA_INFO "info_normal_rect/win_desc_tmpu") \
    X(LevelsDescTmpu, engine::RichText, LAVA_INFO "info_normal_rect/levels/levels_desc_tmpu") \
    X(LevelsCountTmpu, engine::RichText, LAVA_INFO "info_normal_rect/levels/levels_count_tmpu") \
    X(LevelEffectPosRect, engine::RectTransform, LAVA_INFO "info_normal_rect/levels/level_effect_pos_rect") \
    X(PlayersDescTmpu, engine::RichText, LAVA_INFO "info_normal_rect/players/players_desc_tmpu") \
    X(PlayersCountTmpu, engine::RichText, LAVA_INFO "info_normal_rect/players/players_count_tmpu") \
    X(PlayerEffectPosRect, engine::RectTransform, LAVA_INFO "info_normal_rect/players/player_effect_pos_rect") \
    X(TimeLeftTmpu, engine::RichText, LAVA_INFO "info_normal_rect/time_left/time_left_tmpu") \
    X(InfoFailRect, engine::RectTransform, LAVA_INFO "info_fail_rect") \
    X(InfoFailDescTmpu, engine::RichText, LAVA_INFO "info_fail_rect/info_fail_desc_tmpu") \
    X(TittleTmpu, engine::RichText, LAVA_INFO "tittle/tittle_tmpu") \
    X(CloseBtn, engine::GameObject, LAVA_INFO "tittle/close_btn") \
    X(InfoBtn, engine::GameObject, LAVA_INFO "tittle/info_btn") \
    X(BgCloseGo, engine::GameObject, "main_rect/bg_close_go") \
    X(BgCloseTmpu, engine::RichText, "main_rect/bg_close_go/bg_close_tmpu") \
    X(GuideShowRect, engine::RectTransform, "main_rect/guide_show_rect") \
    X(GuideClickRect, engine::RectTransform, "main_rect/guide_click_rect")
// clang-format on
#define LAVA_BG "ScrollView_sr/Viewport/Content_rect/bg_rect/"
// The binding list above uses both prefixes before they are defined. That works because a macro
// body is expanded only where it is used, so they need to exist only where the list is expanded,
// in the class below. Neighbouring string literals then join: LAVA_INFO "tittle/close_btn" becomes
// "main_rect/info_rect/tittle/close_btn". Each prefix must keep its trailing slash, or two node
// names would run together.
#define LAVA_INFO "main_rect/info_rect/"

namespace game {

// Holds the node bindings apart from the map's behaviour. The class below overrides OnInit and
// OnDestroy again, so these two bodies run for it only when its own overrides call them by name.
// Bound nodes can be used only between the two calls.
class LavaActivityViewRefs : public LavaActivityView {
    // This expands the whole list, so it has to stay above the #undef lines that follow the class.
    // A node renamed in the prefab needs its path changed in the list.
    TRAYFALL_UI_BINDINGS(TRAYFALL_LAVA_ACTIVITY_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

#undef LAVA_BG
#undef LAVA_INFO

// The lava map's mode keeps its landed name.
using LavaMapMode = LavaActivityMode;

class LavaActivityWindowView : public LavaActivityViewRefs {
public:
    static constexpr float DesignWidth = 1080;
    // Stone indices run from 0 to 7, matching the Stone0 to Stone7 pairs in the binding list.
    // Raising this number alone is not enough, since a ninth stone would have no bound nodes.
    static constexpr int Stones = 8;
    // Far below StartPlayers, so the portraits on a stone are a sample of the crowd. The player
    // count must not be taken from the number of portraits.
    static constexpr int MaxShownPerStone = 12;
    // One less than Stones, because levels are the steps between stones: the first leads from
    // stone 0 to stone 1, the seventh from stone 6 to stone 7. Change both together.
    static constexpr int Levels = 7;
    static constexpr int StartPlayers = 100;
    static constexpr int LostShowPlayerStandard = 3;
    static constexpr float JumpScale = 0.8f;
    static constexpr float GuideDimAlpha = 0.8203125f;
    static constexpr float ScrollLift = 115;
    static constexpr const char* PotText = "10000";

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnClose() override;
    void OnSetUISize() override;
    void OnRefreshTexts() override;
    void OnUpdate() override;
    bool OnBackKey() override;

    void LeaveMap();
    void OnInfoClick();
    void OnCloseClick();
    void OnTapToContinue();
    void ShowAwardHint();
    void ShowStoneHint(int index);
    // A tap only lowers the flag and moves no guide step itself. A second tap, or one with no wait
    // pending, leaves the flag false as it was.
    void OnGuideClick() { waitingForClick_ = false; }

    // Frame tasks.
    engine::Coroutine RunOpenFlow();
    // The layout measures come in as arguments, while the private ScrollTo takes just the stone
    // and the duration.
    engine::Coroutine ScrollToStone(float width, float height, float scale, float contentHeight, int stone,
                                    float duration);
    engine::Coroutine RunCompletion();

    // Portraits and the stage step.
    int GetShownPortraitCount(int stage);
    void PlaceStagePortraits(int stage, int count);
    void PlayStageAnimation(bool win);
    void KillStageSequence();
    // Portraits live under player_root_rect and stones under stone_rect, so a stone's local
    // position means nothing to a portrait. Going through world space gives a point both sides
    // agree on.
    engine::Vector2 ToPortraitLayerPoint(engine::Vector3 world);
    void SetLevelCount(int n);
    void SetPlayerCount(int n);
    // This helper and the ones below work on the sequence they are given, with t as a time in it,
    // so they share one timeline and KillStageSequence has a single sequence to stop.
    float SlideInInfo(const engine::SequencePtr& seq, float t);
    float FadeInPortraits(const engine::SequencePtr& seq, float t);
    // Both ends of the count are passed in, so the animation does not depend on the stored stage,
    // which may already be ahead of the shown one.
    float AnimateLevelCounter(const engine::SequencePtr& seq, float t, int from, int to);
    float AnimatePlayerCounter(const engine::SequencePtr& seq, float t, int from, int to);
    void PopTapToContinue(const engine::SequencePtr& seq, float t);

    // What the map shows, for its tests and the benchmark.
    const std::vector<LavaPlayer*>& Portraits() const { return portraits_; }
    const std::vector<LavaPlayer*>& Survivors() const { return survivors_; }
    const std::vector<LavaPlayer*>& Eliminated() const { return eliminated_; }
    LavaStoneNode* Stone(int index) const;
    // True as long as a sequence pointer is held, whether or not it is still playing. The pointer
    // must therefore be cleared when the sequence ends, or this keeps answering true.
    bool IsStageSequenceRunning() const { return static_cast<bool>(stageSequence_); }
    bool IsGuideRunning() const { return guideRunning_; }
    bool IsOpenFlowRunning() const { return openFlows_ > 0; }
    float ContentHeight() const { return contentHeight_; }
    // True picks the players' counter, false the levels' counter.
    bool CounterEffectShown(bool players) const;

private:
    // The outer node of a stone's pair, with the node from StoneRectOf as its child. Moving the
    // child leaves this one in place, so it still marks where the stone belongs.
    engine::RectTransform* StonePosRect(int index);
    engine::RectTransform* StoneRectOf(int index);
    void RefreshRemainingLevels();
    void RefreshStones(int shown);
    void Lift(engine::RectTransform* rect);
    // The caller must pass the parent to return to, since no field here remembers where a lifted
    // node came from.
    void PutBack(engine::RectTransform* rect, engine::RectTransform* parent);
    void EndGuide();
    void ShowCounterEffect(bool players, bool shown);
    void PunchCounter(const engine::SequencePtr& seq, float t, float back, bool players);
    engine::Coroutine WaitForGuideTap();
    engine::Coroutine ScrollTo(int stone, float duration);

    // Weak references do not keep their targets alive, so test them before use.
    engine::WeakRef<engine::Canvas> overlay_;
    engine::WeakRef<engine::CanvasGroup> portraitGroup_;
    std::vector<LavaStoneNode*> stones_;
    // This list and the two below hold bare pointers and free nothing. A portrait that is
    // destroyed must leave every list it is in, or a stale pointer remains.
    std::vector<LavaPlayer*> portraits_;
    std::vector<LavaPlayer*> survivors_;
    std::vector<LavaPlayer*> eliminated_;
    std::vector<int> usedStands_;
    std::vector<int> freeStands_;
    engine::SequencePtr stageSequence_;
    engine::TweenPtr scrollTween_;
    // Kept apart from the panel's live position, which is not reliable as a resting place while
    // the panel slides.
    engine::Vector2 infoRestPos_;
    float viewWidth_ = 0;
    float viewHeight_ = 0;
    float mapScale_ = 1;
    float contentHeight_ = 0;
    bool waitingForClick_ = false;
    bool guideRunning_ = false;
    bool inputBlocked_ = false;
    std::shared_ptr<ParticleObject> levelEffect_;
    std::shared_ptr<ParticleObject> playerEffect_;
    // No remaining time of zero or more equals -1, so the first value compared with it counts as
    // new.
    double lastCountdown_ = -1;
    bool bannerHidden_ = false;
    int openGen_ = 0;
    // A count and not a flag, because flows can overlap. If a second starts before the first has
    // ended, the count goes 1, 2, 1, 0 and IsOpenFlowRunning stays true until the last one ends.
    // Each increment needs exactly one decrement, also on an early exit.
    int openFlows_ = 0;
};

// The map's view under its window's name (the boot and the tests call it).
void RegisterLavaActivityViews();

}  // namespace game
