/*
 * Defines the small home-screen popups mostly as data. Each constructor gives TextPopupView a
 * table of node path, text key and optional argument function, then the paths of the nodes that
 * close the window. A popup with more to do extends OnInit with its own taps or OnRefreshTexts
 * with further text work, calling the base version first. The paths must match the window's
 * template. PassIntroView also replaces the open and close animations.
 */
#include "game/ui/PopupWindowViews.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/GameUtil.h"
#include "game/data/GameConst.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"
#include "game/ui/windows/HomeWindowViews.h"

namespace game {

// The quit button is missing from the closing places because OnInit gives it its own tap, which
// exits the game.
QuitView::QuitView()
    : TextPopupView(UIId::Quit,
                    {{"main_rect/tittle/tittle_tmpu", "QuitTittle", {}},
                     {"main_rect/desc_rect/desc_tmpu", "QuitDesc", {}},
                     {"main_rect/stay_btn/stay_tmpu", "QuitStayBtn", {}},
                     {"main_rect/quit_btn/quit_tmpu", "QuitQuitBtn", {}}},
                    {"bg_close_go", "main_rect/close_btn", "main_rect/stay_btn"}) {}

void QuitView::OnInit() {
    TextPopupView::OnInit();
    SetTap("main_rect/quit_btn", [] {
        GameUtil::PlayClickFeedback();
        SDKInterface::GetInstance().ExitGame();
    });
}

PrivacyPolocyView::PrivacyPolocyView()
    : TextPopupView(UIId::PrivacyPolocy,
                    {{"main_rect/tittle/tittle_tmpu", "PirvacyPolocyTittle", {}},
                     {"main_rect/inner/desc_sr/viewport/desc_tmpu", "PirvacyPolocyDesc", {}},
                     {"main_rect/inner/privacy_polocy_tmpu", "PrivacyPolocyURL", {}},
                     {"main_rect/inner/term_conditions_tmpu", "TermConditionURL", {}},
                     {"main_rect/accept_btn/accept_tmpu", "PirvacyPolocyAccept", {}}},
                    {}) {}

void PrivacyPolocyView::OnInit() {
    TextPopupView::OnInit();
    SetTap("main_rect/accept_btn", [this] {
        GameUtil::PlayClickFeedback();
        Accept();
    });
    // The labels show the links' names; the pages open at the game's own addresses.
    SetTap("main_rect/inner/privacy_polocy_tmpu", [] {
        GameUtil::PlayClickFeedback();
        SDKInterface& sdk = SDKInterface::GetInstance();
        sdk.OpenUrl(sdk.PrivacyPolicyAddress());
    });
    SetTap("main_rect/inner/term_conditions_tmpu", [] {
        GameUtil::PlayClickFeedback();
        SDKInterface& sdk = SDKInterface::GetInstance();
        sdk.OpenUrl(sdk.TermsOfUseAddress());
    });
}

// The base writes the texts first, since the fit measures the description as it now stands; a
// language change therefore also resizes it.
void PrivacyPolocyView::OnRefreshTexts() {
    TextPopupView::OnRefreshTexts();
    FitDescription();
}

// Does nothing if the viewport, the description node, its rect or its label is missing.
void PrivacyPolocyView::FitDescription() {
    engine::Transform* root = Root();
    engine::GameObject* viewportNode = root ? engine::FindNode(root->gameObject(), "main_rect/inner/desc_sr/viewport") : nullptr;
    engine::GameObject* descNode = viewportNode ? engine::FindNode(viewportNode, "desc_tmpu") : nullptr;
    auto* desc = descNode ? engine::RectTransform::Of(descNode->transform()) : nullptr;
    auto* label = descNode ? descNode->GetComponent<engine::RichText>() : nullptr;
    if (!desc || !label) return;
    const engine::Vector2 viewport = engine::RectTransform::Ensure(viewportNode)->Size();
    // The width is set before the height is asked for, because the preferred height of wrapped
    // text depends on the width.
    desc->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, viewport.x);
    // In a viewport 800 high, a text of 1300 gets a height of 1300 and can scroll, while a text of
    // 500 still fills 800.
    desc->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, std::max(viewport.y, label->PreferredHeight()));
    // Returns the description to its zero position, dropping any scroll offset left from the
    // previous text.
    desc->SetAnchoredPosition({0, 0});
}

// The acceptance is stored and the consent passed on before the window closes.
void PrivacyPolocyView::Accept() {
    LocalStore::SetInt(PrefKey::AcceptPrivacyPolocy, 1);
    SDKInterface::GetInstance().SetConsent(true);
    CloseSelf();
}

FbFailedView::FbFailedView()
    : TextPopupView(UIId::FbFailed,
                    {{"main_rect/tittle/tittle_tmpu", "FbFailedTittle", {}},
                     {"main_rect/inner/desc_tmpu", "FbFailedDesc", {}},
                     {"main_rect/ok_btn/ok_tmpu", "OK", {}}},
                    {"main_rect/close_btn", "main_rect/ok_btn", "bg_close_go"}) {}

JoinTeamHintView::JoinTeamHintView()
    : TextPopupView(UIId::JoinTeamHint,
                    {{"main_rect/tittle/tittle_tmpu", "JoinTeamHintTittle", {}},
                     {"main_rect/show_rect/team_not_open_benefit_1_tmpu", "TeamOpenBenifit1", {}},
                     {"main_rect/show_rect/team_not_open_benefit_2_tmpu", "TeamOpenBenifit2", {}},
                     {"main_rect/show_rect/team_not_open_benefit_3_tmpu", "TeamOpenBenifit3", {}},
                     {"main_rect/join_btn/join_tmpu", "JoinTeamHintJoinBtn", {}}},
                    {"bg_close_go", "main_rect/close_btn"}) {}

void JoinTeamHintView::OnInit() {
    TextPopupView::OnInit();
    SetTap("main_rect/join_btn", [this] {
        GameUtil::PlayClickFeedback();
        Join();
    });
}

// The main view is looked up after closing and may be absent; then the popup just closes and no
// tab changes.
void JoinTeamHintView::Join() {
    CloseSelf();
    if (auto* main = UIMgr::GetInstance().GetView<MainView>(UIId::Main)) main->SwitchTab(MainView::TeamTab, true);
}

PassIntroView::PassIntroView()
    : TextPopupView(UIId::PassIntro,
                    {{"tittle_tmpu", "SeasonTittle", {}},
                     {"intro1_tmpu", "BuyPassIntro1", {}},
                     {"intro2_tmpu", "BuyPassIntro2", {}},
                     {"intro3_tmpu", "BuyPassIntro3", {}},
                     {"intro4_tmpu", "BuyPassIntro4", {}},
                     {"close_tmpu", "TapToContinue", {}}},
                    {"bg_close_go"}) {}

// Shrinks every part to nothing, then grows the parts on one timeline and waits for its end. A
// part whose node is missing is skipped without moving the others.
engine::Coroutine PassIntroView::PlayOpenAnim() {
    namespace T = engine::Tweens;
    // An earlier run is finished before the scales are zeroed; finishing it later would put its
    // parts back at their end scale.
    if (intro_) intro_->Complete();
    engine::Transform* root = Root();
    std::array<engine::Transform*, PartCount> parts{};
    for (int i = 0; i < PartCount; ++i) {
        engine::GameObject* node = root ? engine::FindNode(root->gameObject(), Parts[i].Path) : nullptr;
        parts[static_cast<std::size_t>(i)] = node ? node->transform() : nullptr;
        if (node) node->transform()->SetLocalScale({0, 0, 0});
    }
    engine::SequencePtr sequence = T::CreateSequence();
    sequence->AppendInterval(LeadIn);
    if (engine::Transform* title = parts[0]) {
        // Start times count from the beginning of the sequence, so the lead-in does not shift
        // them. The title grows to 1.2 from 0.05 s to 0.35 s, rests until 0.4 s and settles to 1
        // by 0.55 s.
        sequence->Insert(Parts[0].Start, T::Scale(title, {TitleUpScale, TitleUpScale, TitleUpScale}, TitleUpTime)
                                            ->SetEase(engine::Ease::OutCubic));
        sequence->Insert(TitleSettleStart, T::Scale(title, {1, 1, 1}, TitleSettleTime)->SetEase(engine::Ease::OutSine));
    }
    // Starts at 1 because the title has its own two steps. The last part begins at 1.55 s and
    // takes 0.5 s, so the full sequence ends at 2.05 s.
    for (int i = 1; i < PartCount; ++i)
        if (engine::Transform* part = parts[static_cast<std::size_t>(i)])
            sequence->Insert(Parts[i].Start, T::Scale(part, {1, 1, 1}, PartGrowTime)->SetEase(engine::Ease::OutBack));
    intro_ = sequence;
    co_await sequence->AwaitCompletion();
    // A second opening may have replaced intro_ during the wait; the comparison keeps this run
    // from dropping the newer sequence.
    if (intro_ == sequence) intro_.reset();
}

// Names UIViewBase to pass over the TextPopupView level.
engine::Coroutine PassIntroView::PlayCloseAnim() { return UIViewBase::PlayCloseAnim(); }

// The source is static, so one installation serves every instance of the view, and a later one
// replaces it.
void PassIntroView::SetStageSource(StageSource source) { stageSource_ = std::move(source); }

void PassIntroView::OnRefreshTexts() {
    TextPopupView::OnRefreshTexts();
    // The source is asked at each text refresh, so the example shows the season as it stood then.
    // Both strings are set as they are, without a key.
    if (!stageSource_) return;
    const auto [stage, progress] = stageSource_();
    SetPlainText("intro2_rect/stage/stage_tmpu", stage);
    SetPlainText("intro2_rect/pro_tmpu", progress);
}

// The chest level is given as a function and not as a value, so constructing the view does not fix
// the number.
LevelChestView::LevelChestView()
    : TextPopupView(UIId::LevelChest,
                    {{"main_rect/tittle/tittle_tmpu", "LevelChestTittle", {}},
                     {"main_rect/desc_tmpu", "LevelChestDesc",
                      [] { return std::to_string(PlayerData::GetNextLevelChestLevel()); }},
                     {"main_rect/continue_btn/continue_tmpu", "LevelChestContinueBtn", {}}},
                    {"bg_close_go", "main_rect/close_btn", "main_rect/continue_btn"}) {}

}  // namespace game
