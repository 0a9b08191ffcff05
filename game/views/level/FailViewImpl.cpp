/*
 * Runs the failed-level window: it dresses itself for the level's hardness, offers a retry with or
 * without a video reward, and shows the crown count change. Both retry buttons and the video
 * button pass through CheckLives first. A plain retry goes straight on to Retry, while the video
 * route reaches it through OnVideoAdOver with an extra prop. One remote setting decides whether
 * the interstitial plays after the opening animation or on a button click.
 */
#include "game/views/level/FailViewImpl.h"

#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/match/MatchMgr.h"
#include "game/services/SDKInterface.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"

namespace game {

void FailViewImpl::CloseSelf() { UIMgr::GetInstance().Close(UIId::Fail); }

void FailViewImpl::RefreshPrePropNodes() { tiles_.RefreshAll(); }

bool FailViewImpl::CheckLives() {
    MatchMgr& match = MatchMgr::GetInstance();
    // Round levels have their own start check; the other modes share CanStartLevel. On failure
    // this window gives way to BuyLives, and the caller must stop.
    const bool can = match.GetLevelMode() == LevelMode::Round ? match.CanStartRoundLevel(-1) : match.CanStartLevel(-1);
    if (can) return true;
    CloseSelf();
    UIMgr::GetInstance().Open(UIId::BuyLives, {UIId::Fail});
    return false;
}

void FailViewImpl::Retry(PropType extra) {
    // Outside the Game state, or during a switch, nothing happens and the window stays open. This
    // also stops a second retry once a state switch is under way.
    if (GameFlow::CurrentState() != GameState::Game || GameFlow::IsSwitching()) return;
    CloseSelf();
    MatchMgr& match = MatchMgr::GetInstance();
    MatchMgr::PropList list = tiles_.BuildList(extra);
    switch (match.GetLevelMode()) {
        case LevelMode::Normal: levelwindow::RunTask(match.StartNormalLevel(true, -1, std::move(list))); break;
        case LevelMode::Challenge:
            levelwindow::RunTask(match.StartChallengeLevel(true, match.ChallengeYear(), match.ChallengeMonth(),
                                                           match.ChallengeDay(), std::move(list)));
            break;
        case LevelMode::Round: levelwindow::RunTask(match.StartRoundLevel(true, -1, std::move(list))); break;
        // A try of editor data restarts the loaded level as it is.
        case LevelMode::Try: levelwindow::RunTask(match.StartGame(false)); break;
        // For any other mode the window has already closed and no level is started.
        default: break;
    }
}

void FailViewImpl::PlayFailInterstitial() { SDKInterface::GetInstance().PlayInterstitial(LevelResult::fail); }

void FailViewImpl::OnVideoAdOver(AdRewardReason reason) {
    // Rewards for other ad placements are ignored here.
    if (reason != VideoReason) return;
    MatchMgr::GetInstance().AdPrePropGranted = true;
    // The prop is granted before Retry, so the player keeps it even if Retry turns back at its
    // state check; the same type is then passed on as the extra for the new level's list.
    PlayerData::AddProp(PropType::PreProp1, 1, RewardReason::LevelEntryAd);
    Retry(PropType::PreProp1);
}

// ---- Buttons ----

void FailViewImpl::OnHomeClick() {
    GameUtil::PlayClickFeedback();
    if (interstitialOnClick_) PlayFailInterstitial();
    GameFlow::ChangeState(GameState::Main, {});
}

void FailViewImpl::OnRetryClick() {
    GameUtil::PlayClickFeedback();
    // Lives are checked first, so a player who is sent to BuyLives sees no interstitial on the
    // way.
    if (!CheckLives()) return;
    if (interstitialOnClick_) PlayFailInterstitial();
    Retry(PropType::None);
}

void FailViewImpl::OnVideoClick() {
    GameUtil::PlayClickFeedback();
    // The check comes before the video because OnVideoAdOver goes to Retry without checking lives
    // again.
    if (CheckLives()) SDKInterface::GetInstance().PlayVideo(VideoReason);
}

// Takes a member function pointer so that every button shares one binding path; the click calls it
// on this window.
void FailViewImpl::Bind(engine::GameObject* node, void (FailViewImpl::*handler)()) {
    levelwindow::BindClick(node, [this, handler] { (this->*handler)(); });
}

// ---- Life cycle ----

bool FailViewImpl::IsCrownOpen() const {
    return GameFlowUtil::IsCrownOpen(LocalStore::GetInt(PrefKey::CurLevel), MatchMgr::GetInstance().GetLevelMode());
}

void FailViewImpl::OnInit() {
    root_ = transform();
    engine::Transform* root = root_.Get();
    Bind(closeBtn_.Get(root), &FailViewImpl::OnHomeClick);
    Bind(retryBtn_.Get(root), &FailViewImpl::OnRetryClick);
    Bind(adRetryBtn_.Get(root), &FailViewImpl::OnRetryClick);
    Bind(adBtn_.Get(root), &FailViewImpl::OnVideoClick);
    tiles_.Build(prePropRect_.Get(root));
    crown_.Init(crownPosRect_.Get(root), crownLvPro_.Get(root), crownLvProTmpu_.Get(root), true);
    GameUtil::AddFestivalDecoration(festvalRect_.Get(root));
}

void FailViewImpl::OnDestroy() {
    // The crown animation is stopped before the widget references it was set up with are cleared.
    crown_.Kill(false);
    root_.Reset();
    ClearWidgets(mainRect_, bgNormalGo_, bgHardGo_, bgSuperHardGo_, normalTittleGo_, normalTittleTmpu_, hardTittleGo_,
                 hardTittleTmpu_, superHardTittleGo_, superHardTittleTmpu_, festvalRect_, closeBtn_, prePropDescTmpu_,
                 prePropRect_, retryBtn_, retryTmpu_, adRect_, adRetryBtn_, adRetryTmpu_, adBtn_, addTmpu_, adPropImg_,
                 bgCloseGo_, crownLvRect_, crownPosRect_, crownLvDescTmpu_, crownLvPro_, crownLvProTmpu_);
}

void FailViewImpl::OnRefreshTexts() {
    engine::Transform* root = root_.Get();
    LocalizationMgr::SetLocalizedText(normalTittleTmpu_.Get(root), "FailTittle");
    LocalizationMgr::SetLocalizedText(hardTittleTmpu_.Get(root), "FailTittle");
    LocalizationMgr::SetLocalizedText(superHardTittleTmpu_.Get(root), "FailTittle");
    LocalizationMgr::SetLocalizedText(prePropDescTmpu_.Get(root), "SelectBoostersDesc");
    LocalizationMgr::SetLocalizedText(retryTmpu_.Get(root), "FailRetryButton");
    LocalizationMgr::SetLocalizedText(adRetryTmpu_.Get(root), "FailRetryButton");
    LocalizationMgr::SetLocalizedText(crownLvDescTmpu_.Get(root), "CrownLvTittle");
    tiles_.RefreshTexts();
}

void FailViewImpl::OnOpen() {
    engine::Transform* root = root_.Get();
    // Read anew at each opening and kept for its duration, so the click handlers and PlayOpenAnim
    // agree and exactly one of the two moments applies.
    interstitialOnClick_ =
        RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::misc_config, {"play_interstitial_on_click"}).GetBool();

    // Each hardness has its own title and background pair. All six nodes are set on every opening,
    // so nothing stays visible from a level of another hardness.
    const LevelHardness hardness = MatchMgr::GetInstance().Hardness();
    const bool normal = hardness == LevelHardness::Normal;
    const bool hard = hardness == LevelHardness::Hard;
    const bool extreme = hardness == LevelHardness::ExtremeHard;
    ShowNode(normalTittleGo_.Get(root), normal);
    ShowNode(bgNormalGo_.Get(root), normal);
    ShowNode(hardTittleGo_.Get(root), hard);
    ShowNode(bgHardGo_.Get(root), hard);
    ShowNode(superHardTittleGo_.Get(root), extreme);
    ShowNode(bgSuperHardGo_.Get(root), extreme);

    RefreshPrePropNodes();

    SDKInterface& sdk = SDKInterface::GetInstance();
    // Readiness is asked once and the answer used throughout, so the plain retry button and the ad
    // group never show together and the report matches what is on screen.
    const bool videoReady = sdk.IsVideoReady(VideoReason);
    ShowNode(retryBtn_.Get(root), !videoReady);
    ShowNode(adRect_.Get(root), videoReady);
    if (videoReady)
        sdk.TrackTA("ad_show_button", [](TaProperties& properties) {
            properties.emplace_back("view_reason", engine::Value(std::string(EnumName(VideoReason))));
        });

    const bool crownOpen = IsCrownOpen();
    if (crownOpen) {
        // Unlike the level start window, the badge takes the count unclamped.
        crown_.Show(PlayerData::ShownCrownLv, PlayerData::ShownCrownLv);
        sdk.HideBanner();
    }
    ShowNode(crownLvRect_.Get(root), crownOpen);
}

void FailViewImpl::OnClose() {
    crown_.Kill(false);
    // Restores the banner whenever GameFlow says it should be shown, whether or not this opening
    // hid it.
    if (GameFlow::BannerShown()) SDKInterface::GetInstance().ShowBanner();
}

engine::Coroutine FailViewImpl::PlayOpenAnim() {
    co_await GameUtil::PlayWindowOpenAnim(mainRect_.Get(root_.Get()));
    const int stored = LocalStore::GetInt(PrefKey::CrownLv);
    // With 5 last shown and 0 stored, the badge opens on 5 and plays down to 0 after the window
    // animation. Saving 0 as shown keeps the next opening from playing the same change again.
    if (IsCrownOpen() && PlayerData::ShownCrownLv != stored) {
        crown_.Play(PlayerData::ShownCrownLv, stored, false);
        PlayerData::ShownCrownLv = stored;
    }
    // The counterpart to the click handlers: here the interstitial waits until the window has
    // finished opening.
    if (!interstitialOnClick_) PlayFailInterstitial();
}

engine::Coroutine FailViewImpl::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(mainRect_.Get(root_.Get())); }

}  // namespace game
