/*
 * Runs the window from which a level is started. A setter stores which level is meant and calls
 * Refresh, which reads the hardness and sizes the panel; OnOpen then refreshes the booster tiles
 * and lifts the panel above the event banner, using the height Refresh gave it. Both play buttons
 * and the video button pass through CheckLives first, and StartLevel hands the match manager the
 * stored level with the chosen boosters. The stored kind and numbers outlive closing, so
 * BuildReopenArgs can still describe the level for the window that opens next.
 */
#include "game/views/level/LevelStartView.h"

#include <algorithm>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/data/GameConst.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/level/LevelConfigMgr.h"
#include "game/match/MatchMgr.h"
#include "game/meta/GraduateMgr.h"
#include "game/services/SDKInterface.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace {

// These are the kinds BuildReopenArgs can describe. For another kind the callers close this window
// without opening the next, since it would have no level to come back to.
bool IsStartKind(LevelMode kind) {
    return kind == LevelMode::Normal || kind == LevelMode::Challenge || kind == LevelMode::Round;
}

// The layout group needs a frame to place its children before it is switched off. The reference is
// weak because the rect may be destroyed during that wait.
engine::Coroutine DisableLayoutNextFrame(engine::WeakRef<engine::RectTransform> rect) {
    co_await engine::NextFrame();
    if (engine::RectTransform* r = rect.Get())
        if (auto* layout = r->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()) layout->SetEnabled(false);
}

}  // namespace

// ---- Level setters ----

void LevelStartView::SetNormalLevel(int level) {
    kind_ = LevelMode::Normal;
    // An opening that names no level (an empty argument list reads as 0) shows the level the
    // player plays next, the last one of the table once every level is won.
    const int last = std::max(1, LevelConfigMgr::GetLevelMax());
    // A level above 0 is taken as given, without a clamp. With level 0, a stored level of 121 and
    // a table of 120 levels this gives 120. The lower bound of 1 on `last` keeps the clamp's range
    // valid when the table reports 0 levels.
    level_ = level > 0 ? level : std::clamp(LocalStore::GetInt(PrefKey::CurLevel), 1, last);
    Refresh();
}

void LevelStartView::SetChallengeLevel(int year, int month, int day) {
    kind_ = LevelMode::Challenge;
    challengeYear_ = year;
    challengeMonth_ = month;
    challengeDay_ = day;
    // The date is resolved to a level id here, so the hardness and the lives check can work from
    // level_ as they do for a numbered level.
    level_ = PlayerData::GetChallengeLevelId(year, month, day);
    Refresh();
}

// Rounds count from 0. level_ is not touched, so code that serves rounds as well has to look at
// kind_ before it uses level_.
void LevelStartView::SetRoundLevel(int round) {
    kind_ = LevelMode::Round;
    round_ = round;
    Refresh();
}

// The order is the optional window id, the kind, then the numbers the matching setter takes: a
// challenge on 5 March 2024 gives Level, Challenge, 2024, 3, 5. A new start kind needs a case here
// and an entry in IsStartKind.
engine::Args LevelStartView::BuildReopenArgs(bool withWindowId) const {
    engine::Args args;
    if (withWindowId) args.Push(UIId::Level);
    switch (kind_) {
        case LevelMode::Normal:
            args.Push(LevelMode::Normal);
            args.Push(level_);
            break;
        case LevelMode::Challenge:
            args.Push(LevelMode::Challenge);
            args.Push(challengeYear_);
            args.Push(challengeMonth_);
            args.Push(challengeDay_);
            break;
        case LevelMode::Round:
            args.Push(LevelMode::Round);
            args.Push(round_);
            break;
        default: break;
    }
    return args;
}

// ---- The window's look ----

LevelHardness LevelStartView::ReadHardness() const {
    // With the switch off, each kind of level gets the normal look, and no level is loaded to find
    // out its hardness.
    if (!RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::misc_config, {"show_hard_level"}).GetBool())
        return LevelHardness::Normal;
    switch (kind_) {
        case LevelMode::Challenge: {
            // A challenge level's hardness is read from the level itself; one that fails to load
            // counts as normal.
            LevelPtr level = LevelConfigMgr::LoadLevel(level_, 0);
            return level ? level->Hard : LevelHardness::Normal;
        }
        case LevelMode::Normal: return LevelConfigMgr::GetLevelHardness(level_);
        case LevelMode::Round: return GraduateMgr::GetInstance().GetRoundDifficulty(round_);
        default: return LevelHardness::Normal;
    }
}

// Does nothing until OnInit has set the root. The hardness must be read first, because the
// backgrounds, the height, the warning and the choice of title node all follow from it.
void LevelStartView::Refresh() {
    engine::Transform* root = root_.Get();
    if (!root) return;
    hardness_ = ReadHardness();
    const bool normal = hardness_ == LevelHardness::Normal;
    const bool hard = hardness_ == LevelHardness::Hard;
    const bool extreme = hardness_ == LevelHardness::ExtremeHard;
    ShowNode(bgNormalGo_.Get(root), normal);
    ShowNode(normalTittleGo_.Get(root), normal);
    ShowNode(bgHardGo_.Get(root), hard);
    ShowNode(hardTittleGo_.Get(root), hard);
    ShowNode(bgSuperHardGo_.Get(root), extreme);
    ShowNode(superHardTittleGo_.Get(root), extreme);
    ShowNode(hardRect_.Get(root), hard || extreme);

    const bool crownOpen = GameFlowUtil::IsCrownOpen(LocalStore::GetInt(PrefKey::CurLevel), kind_);
    // The height is a base plus the crown section when that is open: a hard level with crowns gets
    // 602 + 184 = 786, a normal one without them 580.
    float height = normal ? NormalPanelHeight : HardPanelHeight;
    if (crownOpen) {
        // This is the crown level the player last saw, not the stored one, so that PlayOpenAnim
        // can play the step from one to the other. Only the second argument is clamped to the
        // range from 0 to MaxLevel.
        const int shown = PlayerData::ShownCrownLv;
        crown_.Show(shown, std::clamp(shown, 0, LevelCrownProgress::MaxLevel));
        height += CrownSectionHeight;
    }
    ShowNode(crownLvRect_.Get(root), crownOpen);
    if (engine::RectTransform* panel = mainRect_.Get(root)) panel->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);

    if (!normal) LayoutWarning();
    RefreshTitle();
}

// Centres the icon and the text as one row around x = 0. With an icon 40 wide, a gap of 10 and a
// text 150 wide the row is 200 wide and starts at -100: the icon's centre goes to -80 and the
// text's left edge to -50. The text has to be set before its preferred width is measured.
void LevelStartView::LayoutWarning() {
    engine::Transform* root = root_.Get();
    engine::RichText* text = warnTmpu_.Get(root);
    LocalizationMgr::SetLocalizedText(text, hardness_ == LevelHardness::Hard ? "HardLevelDesc" : "SuperHardLevelDesc");
    engine::RectTransform* icon = warnRect_.Get(root);
    if (!text || !icon) return;
    const float w = icon->Size().x;
    const float p = text->PreferredWidth();
    const float x0 = -(w + WarnGap + p) / 2;
    icon->SetAnchoredPosition({x0 + w / 2, 0});
    engine::RectTransform::Ensure(text->gameObject())->SetAnchoredPosition({x0 + w + WarnGap, 0});
}

void LevelStartView::RefreshTitle() {
    engine::Transform* root = root_.Get();
    // Each hardness has its own title node, and just the one Refresh left visible is filled.
    engine::RichText* title = hardness_ == LevelHardness::Hard          ? hardTittleTmpu_.Get(root)
                              : hardness_ == LevelHardness::ExtremeHard ? extremeHardTittleTmpu_.Get(root)
                                                                        : normalTittleTmpu_.Get(root);
    switch (kind_) {
        // The stored round starts at 0 and the title at 1, so round_ 0 reads as round 1.
        case LevelMode::Round: LocalizationMgr::SetLocalizedFormat(title, "GraduateRoundDesc", false, round_ + 1); break;
        case LevelMode::Challenge:
            LocalizationMgr::SetLocalizedFormat(title, "ChallengePlay", false,
                                                LocalizationMgr::GetText(GameUtil::GetMonthName(challengeMonth_)),
                                                challengeDay_);
            break;
        case LevelMode::Normal: LocalizationMgr::SetLocalizedFormat(title, "LevelTittle", false, level_); break;
        default: break;
    }
}

// Needs the panel's final height, so Refresh has to come first. The first visible event in the
// listed order wins, and None is passed on when there is none. For a challenge level no event is
// chosen here.
void LevelStartView::LayoutEventBanner() {
    engine::Transform* root = root_.Get();
    ILimitTimeActivityBanner* banner = banner_.get();
    if (!root) return;
    if (banner && (kind_ == LevelMode::Normal || kind_ == LevelMode::Round)) {
        LimitTimeActivities& events = LimitTimeActivities::GetInstance();
        LimitTimeActivityType choice = LimitTimeActivityType::None;
        for (LimitTimeActivityType type :
             {LimitTimeActivityType::SkyRace, LimitTimeActivityType::SpaceMission, LimitTimeActivityType::Racing}) {
            if (events.IsEntryVisible(type)) {
                choice = type;
                break;
            }
        }
        banner->ShowActivity(choice);
    }
    const float b = banner ? banner->GetCurrentHeight() : 0.0f;
    auto* window = engine::RectTransform::Of(root);
    const float windowHeight = window ? window->Size().y : 0.0f;
    if (engine::RectTransform* panel = mainRect_.Get(root)) {
        const float h = panel->Size().y;
        // Puts the panel's lower edge BannerGap above a banner standing at the window's bottom,
        // but never moves the panel below the centre. In a window 1280 high with a banner of 300,
        // a panel of 786 gives 300 - 640 + 15 + 393 = 68 and moves up by 68; a panel of 580 gives
        // -35 and stays at 0.
        panel->SetAnchoredPosition({0, std::max(0.0f, b - windowHeight / 2 + BannerGap + h / 2)});
    }
    // The event banner takes the SDK banner's place while this window is open; OnClose shows that
    // one again if the game flow wants it.
    if (b > 0) SDKInterface::GetInstance().HideBanner();
}

// ---- Boosters, lives and the start ----

void LevelStartView::RefreshPrePropNodes() { tiles_.RefreshAll(); }

// A failed check has side effects: the window closes and the life purchase opens with the
// arguments that lead back here. Callers must therefore stop when it returns false. Rounds are
// asked for by round, the other kinds by level id.
bool LevelStartView::CheckLives() {
    MatchMgr& match = MatchMgr::GetInstance();
    const bool can = kind_ == LevelMode::Round ? match.CanStartRoundLevel(round_) : match.CanStartLevel(level_);
    if (can) return true;
    Close();
    if (IsStartKind(kind_)) UIMgr::GetInstance().Open(UIId::BuyLives, BuildReopenArgs(true));
    return false;
}

// Does not check lives itself; the click handlers do that before they come here or play the video.
// `extra` joins the list without its tile being selected, and None adds nothing.
void LevelStartView::StartLevel(PropType extra) {
    MatchMgr::PropList list = tiles_.BuildList(extra);
    MatchMgr& match = MatchMgr::GetInstance();
    switch (kind_) {
        case LevelMode::Round: levelwindow::RunTask(match.StartRoundLevel(false, round_, std::move(list))); break;
        case LevelMode::Challenge:
            levelwindow::RunTask(
                match.StartChallengeLevel(false, challengeYear_, challengeMonth_, challengeDay_, std::move(list)));
            break;
        case LevelMode::Normal: levelwindow::RunTask(match.StartNormalLevel(false, level_, std::move(list))); break;
        default: break;
    }
}

// Rewards for other reasons are ignored, as they belong to other offers. The prop is added to the
// player's stock before the start, and passing it as the extra puts it in the list whatever the
// tiles say.
void LevelStartView::OnVideoAdOver(AdRewardReason reason) {
    if (reason != VideoReason) return;
    MatchMgr::GetInstance().AdPrePropGranted = true;
    PlayerData::AddProp(PropType::PreProp1, 1, RewardReason::LevelEntryAd);
    StartLevel(PropType::PreProp1);
}

// ---- Buttons ----

void LevelStartView::OnPlayClick() {
    GameUtil::PlayClickFeedback();
    if (CheckLives()) StartLevel(PropType::None);
}

void LevelStartView::OnVideoClick() {
    // Lives are checked before the video, so a player who cannot start is sent to the purchase
    // window instead of watching it first.
    if (CheckLives()) SDKInterface::GetInstance().PlayVideo(VideoReason);
}

void LevelStartView::OnCloseClick() {
    GameUtil::PlayClickFeedback();
    Close();
}

void LevelStartView::OnCrownInfoClick() {
    Close();
    if (IsStartKind(kind_)) UIMgr::GetInstance().Open(UIId::CrownLv, BuildReopenArgs(true));
}

void LevelStartView::Close() { UIMgr::GetInstance().Close(UIId::Level); }

// The action keeps a plain pointer to this view, so it must not be called once the view is gone.
void LevelStartView::Bind(engine::GameObject* node, void (LevelStartView::*handler)()) {
    levelwindow::BindClick(node, [this, handler] { (this->*handler)(); });
}

// ---- Life cycle ----

void LevelStartView::OnInit() {
    // The root comes first because the widget lookups below start from it. The tiles must exist
    // before the layout task runs, or the group would have nothing to place.
    root_ = transform();
    engine::Transform* root = root_.Get();
    crown_.Init(crownLvPosRect_.Get(root), crownLvPro_.Get(root), crownLvProTmpu_.Get(root), true);
    // There may be no banner, so each later use tests the pointer.
    banner_ = LimitTimeActivities::GetInstance().MakeBanner();
    if (banner_) banner_->Init(bannerRect_.Get(root));
    tiles_.Build(boosterRect_.Get(root));
    // The layout group places the tiles once; after that they keep their places.
    levelwindow::RunTask(DisableLayoutNextFrame(engine::WeakRef<engine::RectTransform>(boosterRect_.Get(root))));
    Bind(bgCloseGo_.Get(root), &LevelStartView::Close);
    Bind(closeBtn_.Get(root), &LevelStartView::OnCloseClick);
    Bind(playBtn_.Get(root), &LevelStartView::OnPlayClick);
    Bind(adPlayBtn_.Get(root), &LevelStartView::OnPlayClick);
    Bind(adBtn_.Get(root), &LevelStartView::OnVideoClick);
    Bind(crownLvInfoBtn_.Get(root), &LevelStartView::OnCrownInfoClick);
    GameUtil::AddFestivalDecoration(festvalRect_.Get(root));
}

// With the root reset, a late setter call still stores its level, but Refresh returns at once.
void LevelStartView::OnDestroy() {
    crown_.Kill(false);
    banner_.reset();
    root_.Reset();
    ClearWidgets(bgCloseGo_, mainRect_, bgNormalGo_, bgHardGo_, bgSuperHardGo_, normalTittleGo_, normalTittleTmpu_,
                 hardTittleGo_, hardTittleTmpu_, superHardTittleGo_, extremeHardTittleTmpu_, festvalRect_, closeBtn_,
                 hardRect_, warnRect_, warnTmpu_, crownLvRect_, crownLvDescTmpu_, crownLvPosRect_, crownLvPro_,
                 crownLvProTmpu_, crownLvInfoBtn_, boosterDescTmpu_, boosterRect_, playRect_, playBtn_, playTmpu_,
                 adRect_, adPlayBtn_, adPlayTmpu_, adBtn_, addTmpu_, adPropImg_, bannerRect_);
}

void LevelStartView::OnRefreshTexts() {
    engine::Transform* root = root_.Get();
    LocalizationMgr::SetLocalizedText(boosterDescTmpu_.Get(root), "SelectBoostersDesc");
    LocalizationMgr::SetLocalizedText(playTmpu_.Get(root), "PlayButtonTxt");
    LocalizationMgr::SetLocalizedText(adPlayTmpu_.Get(root), "PlayButtonTxt");
    LocalizationMgr::SetLocalizedText(crownLvDescTmpu_.Get(root), "CrownLvTittle");
    tiles_.RefreshTexts();
    if (banner_) banner_->RefreshTexts();
}

void LevelStartView::OnOpen() {
    // The tiles live on between openings while the player's stock changes, so a selection that has
    // run out is dropped here before the player can start with it.
    RefreshPrePropNodes();
    LayoutEventBanner();
    SDKInterface& sdk = SDKInterface::GetInstance();
    const bool videoReady = sdk.IsVideoReady(VideoReason);
    // Tracked just when the video offer is really shown. The two rects below are exclusive: either
    // the plain play button or the pair of play and video buttons.
    if (videoReady)
        sdk.TrackTA("ad_show_button", [](TaProperties& properties) {
            properties.emplace_back("view_reason", engine::Value(std::string(EnumName(VideoReason))));
        });
    engine::Transform* root = root_.Get();
    ShowNode(playRect_.Get(root), !videoReady);
    ShowNode(adRect_.Get(root), videoReady);
}

void LevelStartView::OnClose() {
    crown_.Kill(true);
    if (banner_) banner_->HideAll();
    if (GameFlow::BannerShown()) SDKInterface::GetInstance().ShowBanner();
}

void LevelStartView::OnSetUISize() {
    auto* window = engine::RectTransform::Of(root_.Get());
    if (banner_ && window) banner_->SetWidth(window->Size().x);
}

// The guide and the crown animation wait until the panel has finished opening. The shown level is
// set to the stored one as soon as the animation starts, so going from 2 to 3 plays once and the
// next opening begins at 3.
engine::Coroutine LevelStartView::PlayOpenAnim() {
    co_await GameUtil::PlayWindowOpenAnim(mainRect_.Get(root_.Get()));
    OpenPrePropGuide();
    const int stored = LocalStore::GetInt(PrefKey::CrownLv);
    if (GameFlowUtil::IsCrownOpen(LocalStore::GetInt(PrefKey::CurLevel), MatchMgr::GetInstance().GetLevelMode()) &&
        PlayerData::ShownCrownLv != stored) {
        PlayCrownProgress(PlayerData::ShownCrownLv, stored);
        PlayerData::ShownCrownLv = stored;
    }
}

engine::Coroutine LevelStartView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(mainRect_.Get(root_.Get())); }

void LevelStartView::OpenPrePropGuide() {
    // Only the level field counts: after a round setting it still holds the last level shown.
    for (size_t row = 0; row < GameConst::PrePropKinds.size(); ++row) {
        // Matches the unlock level exactly, so a level beyond it brings up no guide. The first
        // matching row wins, and at most one guide opens each time.
        if (level_ != GameConst::PrePropUnlockLevels[row]) continue;
        UIMgr::GetInstance().Open(UIId::GuidePreProp, {GameConst::PrePropKinds[row]});
        return;
    }
}

}  // namespace game
