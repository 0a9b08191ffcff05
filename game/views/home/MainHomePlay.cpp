// The home tab's play area, its top bar's shortcuts and the press effects.
#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/CommonExtensions.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/DevBuild.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/TextKey.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventSystem.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/level/LevelConfigMgr.h"
#include "game/meta/GraduateMgr.h"
#include "game/meta/MissionStatusManager.h"
#include "game/scenebuild/core/SceneDataManager.h"
#include "game/scenebuild/core/SceneStatusManager.h"
#include "game/scenebuild/scene/SceneObjGroup.h"
#include "game/scenebuild/scene/ScenePosOrderManager.h"
#include "game/services/BackendSession.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/PopParam.h"
#include "game/ui/UIMgr.h"
#include "game/ui/windows/HomeWindowViews.h"
#include "game/ui/windows/ShopWindowViews.h"
#include "game/views/home/MainHomePage.h"

namespace game {

namespace {

// The sprite of the set for a hardness (0, 1, else 2).
const std::string& SpriteOf(const std::array<std::string, 3>& set, int hardness) {
    // The clamp comes before the cast, since a negative hardness cast to size_t would turn into a
    // huge index. A hardness of 5 reads index 2 and one of -1 reads index 0.
    return set[static_cast<std::size_t>(std::clamp(hardness, 0, 2))];
}

void SetLabel(engine::RichText* label, const std::string& text) { LocalizationMgr::SetText(label, text, false, true); }

}  // namespace

// Gives the font material for a hardness: 0 is green, 1 dark red, and everything else falls to
// purple. RefreshPlayButton wraps both the title and the warning in the result, so the two lines
// share one look.
std::string MainHomePage::GetHardnessMaterial(int hardness) {
    switch (hardness) {
        case 0:
            return "font_en SDF - green - outline - shadow";
        case 1:
            return "font_en SDF - dark - red - outline - shadow";
        default:
            return "font_en SDF - purple - outline - shadow";
    }
}

// Redraws the play area from the current stores and managers and keeps no state of its own, so it
// can be called again after any change. RefreshSceneButtons and RebuildScene both end up here.
void MainHomePage::RefreshPlayButton() {
    const bool round = GraduateMgr::GetInstance().IsActive();
    // A running round counts as available too. The graduate button therefore stays up during a
    // round, and the scene build buttons at the end of this method stay hidden.
    const bool available = round || GraduateMgr::GetInstance().IsAvailable();
    const int level = LocalStore::GetInt(PrefKey::CurLevel);
    const int rounds = LocalStore::GetInt(PrefKey::RoundCompCnt);
    // The scene drawn behind the page takes the place of its plain backgrounds; while none is
    // drawn the plain background stays, so the page is never left empty.
    const SceneObjGroup* scene = mSceneObjGroup.Get();
    ShowNode(GetHomeBgGo(), !(scene && scene->DrawsScene()));
    ShowNode(GetClothBgGo(), false);
    ShowNode(GetHomeLevelGo(), false);
    if (engine::RichText* label = GetHomeLevelTmpu()) label->SetText(std::to_string(level));

    // With the show_hard_level switch off, hardness stays 0 for every level: first sprite, green
    // material, normal label height and no warning. With it on, a round takes its difficulty from
    // the number of rounds completed, a normal game from the current level.
    int hardness = 0;
    if (RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::misc_config, {"show_hard_level"}).GetBool())
        hardness = static_cast<int>(round ? GraduateMgr::GetInstance().GetRoundDifficulty(rounds)
                                          : LevelConfigMgr::GetLevelHardness(level));
    if (engine::Image* bg = playBg_.Get()) bg->SetSprite(SpriteOf(round ? RoundSprites : PlaySprites, hardness));
    const std::string material = GetHardnessMaterial(hardness);
    // Past the last level the button starts no level: it says that new ones are coming.
    const bool allWon = !round && level > LevelConfigMgr::GetLevelMax();
    // A round is tested first, so its title does not depend on the last level. The stored count
    // holds completed rounds, hence the + 1: with 0 completed the button names round 1, with 4
    // completed round 5.
    const std::string title = round    ? LocalizationMgr::FormatText("GraduateRoundDesc", rounds + 1)
                              : allWon ? LocalizationMgr::GetText(TextKey("CommingSoon"))
                                       : LocalizationMgr::FormatText("LevelTittle", level);
    engine::RichText* play = GetPlayTmpu();
    SetLabel(play, CommonExtensions::WrapFontMaterial(title, material));
    // The label's height and the warning's visibility hang on the same test, hardness != 0, so
    // they must change together. The label is moved back to NormalLabelY when a normal level
    // follows a hard one.
    if (play) play->rectTransform()->SetAnchoredPosition({0, hardness != 0 ? HardLabelY : NormalLabelY});
    engine::RichText* warn = GetWarnTmpu();
    ShowNode(warn, hardness != 0);
    // The text is set only while the warning shows. Hardness 1 takes the hard text and any other
    // non-zero value the super hard one.
    if (hardness != 0)
        SetLabel(warn,
                 CommonExtensions::WrapFontMaterial(
                     LocalizationMgr::GetText(hardness == 1 ? TextKey("HardLevelDesc") : TextKey("SuperHardLevelDesc")),
                     material));

    const MissionStatusManager& scenes = MissionStatusManager::GetInstance();
    LocalizationMgr::SetLocalizedText(GetSceneListTmpu(),
                                      scenes.IsLastSceneComplete() ? TextKey("CommingSoon") : TextKey("SceneNewStory"));

    // Three states come out of the two flags. A running round shows the button with its rank and
    // time left; an available one that is not running shows the button with its plain label;
    // otherwise the button gives way to the scene build buttons.
    ShowNode(GetGraduateBtnGo(), available);
    ShowNode(GetGraduateTmpu(), !round);
    ShowNode(GetGraduateActRect(), round);
    // Rank and remaining time are asked for only during a running round; outside one their labels
    // keep their old text.
    if (round) {
        LocalizationMgr::SetLocalizedFormat(GetGraduateRankTmpu(), "GraduateRankDesc", false,
                                            GraduateMgr::GetInstance().GetMyRank());
        GraduateMgr::GetInstance().ShowRemainingTime(GetGraduateTimeLeftTmpu());
    }
    ShowNode(GetGraduateShowRect(), round);
    ShowNode(GetSceneBuildBtnsGo(), !available);
}

// Draws the chest from PlayerData::StarBefore and not from the stored CurStar. Whoever changes the
// star count must update StarBefore first, as OnStarChestClick does, or the bar shows the old
// number.
void MainHomePage::RefreshStarChest() {
    const int stars = PlayerData::StarBefore;
    // Both counts are cast to float before dividing, because an integer division would give 0
    // until the chest is full. The clamp keeps the fill at 1 when there are more stars than the
    // chest takes.
    if (engine::Image* bar = GetStarChestPro())
        bar->SetFillAmount(std::clamp(static_cast<float>(stars) / static_cast<float>(StarChestStars), 0.0f, 1.0f));
    if (engine::RichText* label = GetStarChestProTmpu())
        label->SetText(FormatComposite("{0}/{1}", stars, StarChestStars));
    // A full chest says it opens instead of counting past its size.
    const bool full = stars >= StarChestStars;
    ShowNode(GetStarChestProTmpu(), !full);
    ShowNode(GetStarChestClaimTmpu(), full);
}

// Shows either the build button or the scene list button, depending on whether the current scene
// is complete, and fills the progress bar. It finishes with the ticket badge and the play button,
// so one call brings the whole area up to date.
void MainHomePage::RefreshSceneButtons() {
    const MissionStatusManager& scenes = MissionStatusManager::GetInstance();
    const std::string& name = scenes.CurSceneName();
    const bool complete = scenes.IsSceneComplete(name);
    ShowNode(GetSceneBuildBtnGo(), !complete);
    ShowNode(GetSceneListBtnGo(), complete);
    const SceneMissionStatus* status = scenes.GetSceneStatus(name);
    // A scene without a status counts as 0 of 0 missions.
    const int done = status ? status->GetCompleteNum() : 0;
    const int total = status ? static_cast<int>(status->mission_status_list.size()) : 0;
    // The test on total avoids a division by zero: with no missions the bar is full while the
    // label reads 0/0. With 3 of 4 missions done the bar stands at 0.75.
    if (engine::Image* bar = GetSceneBuildPro())
        bar->SetFillAmount(total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 1.0f);
    if (engine::RichText* label = GetSceneBuildProTmpu()) label->SetText(FormatComposite("{0}/{1}", done, total));
    RefreshBuildTicketBadge();
    RefreshPlayButton();
}

// The badge shows how many missions the held build tickets can pay for, as CountAffordableMissions
// reports it, not the number of tickets. At 0 the badge is hidden and its old text left alone.
void MainHomePage::RefreshBuildTicketBadge() {
    const int payable =
        MissionStatusManager::GetInstance().CountAffordableMissions(PlayerData::GetPropCount(PropType::BuildTicket));
    ShowNode(GetSceneBuildHintGo(), payable > 0);
    if (payable > 0)
        if (engine::RichText* label = GetSceneBuildHintTmpu()) label->SetText(std::to_string(payable));
}

// Puts the current scene behind the page, or clears it when a part of its data is missing, and
// then refreshes the buttons. The three lookups return pointers that may be null, and ShowScene
// takes references, so all three must be there before it is called.
void MainHomePage::RebuildScene() {
    const std::string name = MissionStatusManager::GetInstance().CurSceneName();
    if (SceneObjGroup* scene = mSceneObjGroup.Get()) {
        const SceneConfig* config = SceneDataManager::GetInstance().GetSceneData(name);
        const SceneStatusInfo* status = SceneStatusManager::GetInstance().GetSceneStatus(name);
        const OutPut_SceneInfo* layout = ScenePosOrderManager::GetInstance().GetSceneInfo(name);
        if (config && status && layout) {
            scene->ShowScene(*config, *status, *layout);
        } else {
            // The page stays as it is without a scene behind it; a scene is missing only in broken
            // content, so once per scene is enough to say so.
            scene->ClearScene();
            static std::set<std::string> logged;
            // insert reports true only the first time a name goes in, and the set is static, so it
            // outlives the page and a rebuilt page does not log the same scene again. The message
            // names the first missing part in the order configuration, node levels, layout.
            if (logged.insert(name).second)
                GameLog::LogError("MainHomePage: scene '" + name + "' has no " +
                                  (!config ? "configuration" : !status ? "node levels" : "layout") +
                                  "; the home tab shows no scene");
        }
    }
    // This must follow ShowScene or ClearScene: the refresh asks the scene whether it draws, and
    // shows the plain background if it does not.
    RefreshPlayButton();
    RefreshSceneButtons();
}

// Gives the point props fly to. That is the play button itself while its group is active,
// otherwise the group's own rect, even if hidden. Callers must expect null, which comes back when
// there is no group.
engine::RectTransform* MainHomePage::PropFlyTarget() {
    engine::GameObject* group = GetPlayBtnGo();
    if (group && group->ActiveSelf())
        if (engine::Button* play = GetPlayBtn()) return play->rectTransform();
    return group ? engine::RectTransform::Of(group->transform()) : nullptr;
}

// ---- Clicks ----

void MainHomePage::OnPlayClick() {
    GameUtil::PlayClickFeedback();
    GameFlowUtil::PlayCurrentLevel();
}

void MainHomePage::OnGraduateClick() {
    GameUtil::PlayClickFeedback();
    // A running round is tested first and leads to the ranking, whatever IsAvailable says. With
    // neither state true, a short message explains that the event cannot be opened.
    if (GraduateMgr::GetInstance().IsActive()) {
        UIMgr::GetInstance().Open(UIId::GraduateRank, {});
    } else if (GraduateMgr::GetInstance().IsAvailable()) {
        UIMgr::GetInstance().Open(UIId::Graduate, {});
    } else {
        auto pop = std::make_shared<PopParam>();
        pop->Content = TextKey("GraduateCannotOpen");
        // Content holds a text key here and not finished text, so translation is switched on.
        pop->Translate = true;
        ZEventSystem::Dispatch(ZEventType::OnMainPop, {engine::Value::Payload<PopParam>(pop)});
    }
}

// A click on a chest that is not full opens its information window and changes nothing. On a full
// chest it opens the box and takes the chest's price off the stars.
void MainHomePage::OnStarChestClick() {
    GameUtil::PlayClickFeedback();
    if (PlayerData::StarBefore < StarChestStars) {
        UIMgr::GetInstance().Open(UIId::StarChest, {});
        return;
    }
    UIMgr::GetInstance().Open(UIId::OpenBox, {OpenBoxKind::Star});
    // The price comes off the stored count, and max keeps the result from going below 0. With 3
    // stars more than the chest needs, 3 are left over for the next one.
    const int left = std::max(LocalStore::GetInt(PrefKey::CurStar) - StarChestStars, 0);
    LocalStore::SetInt(PrefKey::CurStar, left);
    // The stored and the shown count are made equal before the refresh, which reads StarBefore;
    // refreshed earlier, the chest would still look full.
    PlayerData::StarBefore = left;
    RefreshStarChest();
}

void MainHomePage::OnLifeClick() {
    // Missing lives come first and lead to the purchase window. With lives at the maximum or
    // above, waiting gifts from the team open the free lives window, and only without any does the
    // top bar show its hint that lives are full.
    if (PlayerData::GetPropCount(PropType::Life) < GameUtil::GetMaxLives()) {
        UIMgr::GetInstance().Open(UIId::BuyLives, {});
    } else if (BackendSession::GetInstance().GetEmailCount(EmailType::TeamGiveLife) > 0) {
        UIMgr::GetInstance().Open(UIId::FreeLives, {});
    } else if (TopWidget* bar = topBar_.Get()) {
        bar->ShowLifeFullHint();
    }
}

void MainHomePage::OnCoinClick() {
    if (auto* main = UIMgr::GetInstance().GetView<MainView>(UIId::Main)) main->SwitchTab(MainView::ShopTab, true);
}

void MainHomePage::OnEditorClick() {
    // The editor writes levels: only a developer build offers it.
    if constexpr (!IsDeveloperBuild) return;
    GameUtil::PlayClickFeedback();
    GameFlow::ChangeState(GameState::Game, {true});
}

void MainHomePage::OnSceneBuildClick() {
    GameUtil::PlayClickFeedback();
    Pool<CoroutineRunner>::Get()->Run(OpenSceneBuild(false), false);
}

// Does what the build button does, but without the click feedback, and checks the scene first: a
// complete one has nothing left to build, so the scene list opens instead.
void MainHomePage::OnExecuteBuild() {
    const MissionStatusManager& scenes = MissionStatusManager::GetInstance();
    if (scenes.IsSceneComplete(scenes.CurSceneName()))
        UIMgr::GetInstance().Open(UIId::SceneList, {});
    else
        Pool<CoroutineRunner>::Get()->Run(OpenSceneBuild(false), false);
}

// ---- Press effects ----

void MainHomePage::SqueezeButton(engine::Button* button) {
    if (!button) return;
    namespace T = engine::Tweens;
    // A second press during a running squeeze brings the first to its end, so two sequences do not
    // pull at the same scale.
    if (auto it = buttonSqueezes_.find(button); it != buttonSqueezes_.end() && it->second) it->second->Complete();
    engine::RectTransform* rect = button->rectTransform();
    // The animator is switched off for the length of the squeeze, as it could otherwise overwrite
    // the tweened scale. It is held weakly because the button may be destroyed before the sequence
    // ends.
    engine::WeakRef<engine::Animator> animator = button->GetComponent<engine::Animator>();
    engine::SequencePtr squeeze = T::CreateSequence();
    buttonSqueezes_[button] = squeeze;
    squeeze->AppendCallback([animator] {
        if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
    });
    squeeze->Append(
        T::Scale(rect, {SqueezeScale, SqueezeScale, SqueezeScale}, SqueezeHalfSeconds)->SetEase(engine::Ease::Linear));
    // The way back ends at scale 1, so this method suits buttons that rest at 1. Entries rest at
    // another scale and go through SqueezeEntry.
    squeeze->Append(T::Scale(rect, {1, 1, 1}, SqueezeHalfSeconds)->SetEase(engine::Ease::Linear));
    engine::WeakRef<MainHomePage> self = this;
    // The raw pointer serves only as a map key in the callback and is never dereferenced there, so
    // it does no harm if the button is gone by then.
    const engine::Button* key = button;
    squeeze->OnComplete([self, animator, key] {
        if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
        if (MainHomePage* page = self.Get()) page->buttonSqueezes_.erase(key);
    });
}

// Ends a running press on an entry at once, and does nothing when there is none. The sequence is
// copied out and its map entry erased before Complete, so the local copy keeps it alive and its
// own end callback finds nothing left to erase.
void MainHomePage::StopEntryPress(engine::RectTransform* entry) {
    auto it = entrySqueezes_.find(entry);
    if (it == entrySqueezes_.end()) return;
    engine::SequencePtr squeeze = it->second;
    entrySqueezes_.erase(it);
    if (squeeze) squeeze->Complete();
}

// Squeezes an entry whose resting scale is not 1. It tweens a separate factor and multiplies it by
// the column scale and the page's entry scale, so a factor of 1 gives the resting size.
void MainHomePage::SqueezeEntry(engine::RectTransform* entry) {
    if (!entry) return;
    namespace T = engine::Tweens;
    StopEntryPress(entry);
    // The factor is shared because the getter, the setter and the apply callback all use it after
    // this function has returned.
    auto factor = std::make_shared<float>(1.0f);
    engine::WeakRef<MainHomePage> self = this;
    engine::WeakRef<engine::RectTransform> target = entry;
    auto apply = [self, target, factor] {
        MainHomePage* page = self.Get();
        engine::RectTransform* rect = target.Get();
        if (!page || !rect) return;
        // EntryScale is read from the page each time this runs, so a scale that changed during the
        // press is taken into account.
        const float scale = *factor * EntryColumnScale * page->EntryScale();
        rect->SetLocalScale({scale, scale, scale});
    };
    auto half = [&](float to) {
        return T::To([factor] { return *factor; }, [factor](float v) { *factor = v; }, to, SqueezeHalfSeconds)
            ->SetEase(engine::Ease::Linear)
            ->OnComplete(apply);
    };
    engine::SequencePtr squeeze = T::CreateSequence();
    squeeze->Append(half(SqueezeScale));
    squeeze->Append(half(1.0f));
    const engine::RectTransform* key = entry;
    squeeze->OnComplete([self, key] {
        if (MainHomePage* page = self.Get()) page->entrySqueezes_.erase(key);
    });
    // Registered so that StopEntryPress can find it. The earlier press was ended at the top of the
    // method; if it were still running, its end callback would erase this new entry, as both use
    // the same key.
    entrySqueezes_[entry] = squeeze;
}

}  // namespace game
