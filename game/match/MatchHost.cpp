/*
 * Forwards the level play's requests to the window, sound and particle managers, the UI root and
 * the event system, turning a MatchWindow into its UIId on the way. The UI root and the event
 * system may not exist yet, so they are fetched on each call and tested. A call made without them
 * does nothing or returns a plain default: 0, false or the design height.
 */
#include "game/match/MatchHost.h"

#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "game/core/ParticleMgr.h"
#include "game/core/SoundMgr.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/UIViewBase.h"

namespace game {

namespace {
UIId ToUIId(MatchWindow window) {
    switch (window) {
        case MatchWindow::Game: return UIId::Game;
        case MatchWindow::PropAd: return UIId::PropAd;
        case MatchWindow::Editor: return UIId::Editor;
        case MatchWindow::GameClaimProp: return UIId::GameClaimProp;
        case MatchWindow::UnlockProp: return UIId::UnlockProp;
        case MatchWindow::TimeUp: return UIId::TimeUp;
        case MatchWindow::SlotFull: return UIId::SlotFull;
        case MatchWindow::Victory: return UIId::Victory;
        case MatchWindow::Fail: return UIId::Fail;
        case MatchWindow::LavaActivity: return UIId::LavaActivity;
    }
    // Reached only by a value outside the enum, as every enumerator returns above. The switch has
    // no default case, so a compiler can point out a window added without its mapping.
    return UIId::Game;
}
}  // namespace

bool MatchHost::OpenWindow(MatchWindow window) { return UIMgr::GetInstance().Open(ToUIId(window), {}); }

bool MatchHost::OpenWindowWith(MatchWindow window, const engine::Args& args) {
    return UIMgr::GetInstance().Open(ToUIId(window), args);
}

bool MatchHost::IsWindowOpen(MatchWindow window) {
    const UICtrlBase* ctrl = UIMgr::GetInstance().GetCtrl(ToUIId(window));
    // The busy flag counts as open, so a caller that polls until the window is gone, as
    // MatchMgr::PlayStartRoutine does for PropAd, does not go on in the middle of the close.
    return ctrl && (ctrl->IsOpened || ctrl->IsBusy);
}

void MatchHost::BlockInput() {
    if (UIRoot* root = UIRoot::GetInstance()) root->BlockInput();
}

void MatchHost::UnblockInput() {
    if (UIRoot* root = UIRoot::GetInstance()) root->UnblockInput();
}

namespace {
// The height of a bar of the open editor window, 0 without the window or the bar.
float EditorBarHeight(const char* path) {
    UIViewBase* view = UIMgr::GetInstance().GetView<UIViewBase>(UIId::Editor);
    engine::GameObject* bar = view ? engine::FindNode(view->gameObject(), path) : nullptr;
    engine::RectTransform* rect = bar ? engine::RectTransform::Of(bar->transform()) : nullptr;
    return rect ? rect->Size().y : 0.0f;
}
}  // namespace

float MatchHost::GetEditorTopBarHeight() { return EditorBarHeight("top_rect"); }

float MatchHost::GetEditorBottomBarHeight() { return EditorBarHeight("bottom_rect"); }

float MatchHost::GetMiddleCanvasHeight() {
    UIRoot* root = UIRoot::GetInstance();
    const float height = root ? root->GetMiddleCanvasSize().y : 0.0f;
    // The test is on the height, not on the root, so an existing root whose canvas still measures
    // 0 also gets the design height.
    return height > 0 ? height : static_cast<float>(UIRoot::DesignHeight);
}

// Judged by whether a music clip is set, not by what can be heard.
bool MatchHost::IsMusicPlaying() { return SoundMgr::GetInstance().GetMusicClip() != nullptr; }

void MatchHost::PlayGameMusic() { SoundMgr::GetInstance().PlayMusic(AudioName::SOUND_GAME_BG); }

void MatchHost::PlaySound(AudioName name, float guard) { SoundMgr::GetInstance().PlaySound(name, guard, 1.0f); }

// The device bridge lives in game/platform, which builds after the level play; until the game
// installs a host that reaches it, a vibration is skipped.
void MatchHost::Vibrate() {}

void MatchHost::FadeOutSound(AudioName name) { SoundMgr::GetInstance().FadeOutSound(name); }

void MatchHost::PlayEffect(PrefabName name, engine::Vector3 position, engine::Vector3 euler, float seconds) {
    std::shared_ptr<ParticleObject> effect = ParticleMgr::GetInstance().PlayAtPos(position, name, seconds);
    engine::Transform* root = effect ? effect->GetTransform() : nullptr;
    if (!root) return;
    // The effect's root is posed after the start, because PlayAtPos takes a position but no
    // angles.
    root->SetPosition(position);
    root->SetEulerAngles(euler);
}

int MatchHost::GetInputBlockCount() {
    UIRoot* root = UIRoot::GetInstance();
    return root ? root->GetBlockCount() : 0;
}

bool MatchHost::IsPointerOverUI(engine::Vector2 screenPoint) {
    engine::EventSystem* events = engine::EventSystem::Current();
    return events && events->IsPointerOverUI(screenPoint);
}

}  // namespace game
