#include "tests/e2e/HeadlessGame.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/SyntheticInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TemplateLibrary.h"

#include "game/boot/Boot.h"
#include "game/boot/GameBackend.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/Singleton.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/GameConst.h"
#include "game/data/GameFlow.h"
#include "game/data/GameFlowHost.h"
#include "game/data/LocalStore.h"
#include "game/level/LevelConfigMgr.h"
#include "game/match/EntityPicker.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchHost.h"
#include "game/match/MatchMgr.h"
#include "game/meta/PurchaseGrants.h"
#include "game/services/AttributionEventTracker.h"
#include "game/services/PlayTimeTracker.h"
#include "game/services/SDKInterface.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/ScreenNative.h"
#include "game/ui/UICtrlBase.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/UIServices.h"
#include "game/ui/windows/HomeWindowViews.h"
#include "game/views/home/MainHomePage.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "game/views/home/MainWindowView.h"

namespace e2e {

HeadlessGame::HeadlessGame(const std::filesystem::path& dataDir, float frameSeconds, FreshFolder fresh)
    : app_(frameSeconds), data_(dataDir), input_([this] { app_.Step(); }), fresh_(fresh) {
    game::ResetSingletonsForTests();
    game::LevelConfigMgr::ClearCache();
}

HeadlessGame::~HeadlessGame() {
    // The process-wide state goes before the application, as a process end would take it.
    game::LocalStore::Close();
    game::GameFlowHost::Install(nullptr);
    game::ScreenNative::Install(nullptr);
    game::MatchHost::Install(nullptr);
    game::AttributionEventTracker::Install(nullptr);
    game::PlayTimeTracker::Install(nullptr);
    // The next game of the process installs its own purchase facade on its own device listener.
    game::SDKInterface::Install(nullptr);
    game::PurchaseGrants::InstallListener(nullptr);
    game::StopGameBackend();
    game::UIServices::Install(nullptr);
    game::GameFlow::Reset();
    game::LevelConfigMgr::ClearCache();
    game::ResetSingletonsForTests();
}

void HeadlessGame::StoreLevel(const std::filesystem::path& dataDir, int level, std::optional<int> coins) {
    testkit::TestApp app;
    game::LocalStore::Init(engine::DataFolder(dataDir));
    game::LocalStore::OnLaunch();
    game::LocalStore::SetInt(game::PrefKey::CurLevel, level);
    if (coins) game::LocalStore::SetInt(game::PrefKey::Coin, *coins);
    StoreEarlierVisits(level);
    game::LocalStore::Save();
    game::LocalStore::Close();
}

void HeadlessGame::StoreConsent(const std::filesystem::path& dataDir) {
    // The store's own file name: a folder that has it is never touched here, so a damaged store
    // stays as the test left it.
    if (std::filesystem::exists(dataDir / "prefs.db")) return;
    engine::PrefsStore prefs{engine::DataFolder(dataDir)};
    prefs.SetInt(game::EnumName(game::PrefKey::AcceptPrivacyPolocy), 1);
    prefs.Save();
}

void HeadlessGame::StoreEarlierVisits(int level) {
    game::LocalStore::SetInt(game::PrefKey::AcceptPrivacyPolocy, 1);
    if (level > 1) game::LocalStore::SetInt(game::PrefKey::GuideSceneNum, 1);
    if (level >= ShippedTeamOpenLevel) game::LocalStore::SetBool(game::PrefKey::UnlockTeam, true);
    // This week's mission pursuit was already offered (it starts by the weekday, not by the test).
    game::LocalStore::SetDateTime(game::PrefKey::MissionPersuitStartTime, engine::DateTime::UtcNow());
    // The year-end festival (the test clock's first day of 2026 is in it) has shown its offers.
    game::LocalStore::SetBool(game::PrefKey::ChristmasActivityState, true);
    game::LocalStore::SetBool(game::PrefKey::HasPopChristmasGift, true);
    game::LocalStore::SetDateTime(game::PrefKey::ChristmasGiftPopTime, engine::DateTime::Now());
    for (std::size_t i = 0; i < game::GameConst::PropUnlockKinds.size(); ++i)
        if (game::GameConst::PropUnlockLevels[i] <= level)
            game::LocalStore::SetBool(game::GameFlowUtil::GetUnlockPrefKey(game::GameConst::PropUnlockKinds[i]), true);
    for (std::size_t i = 0; i < game::GameConst::PrePropKinds.size(); ++i)
        if (game::GameConst::PrePropUnlockLevels[i] <= level)
            game::LocalStore::SetBool(game::GameFlowUtil::GetUnlockPrefKey(game::GameConst::PrePropKinds[i]), true);
}

game::MatchMgr& HeadlessGame::Match() { return game::MatchMgr::GetInstance(); }

bool HeadlessGame::StepUntil(const std::function<bool()>& done, double gameSeconds, double realSeconds) {
    const int frames = static_cast<int>(gameSeconds / app_.FrameSeconds());
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    for (int i = 0; !done(); ++i) {
        if (i >= frames && std::chrono::steady_clock::now() >= until) return false;
        app_.Step();
        if (i >= frames) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void HeadlessGame::BeginBoot(bool headless) {
    if (fresh_ == FreshFolder::ConsentGiven) StoreConsent(data_.Root());
    game::Boot(app_.App(), data_, headless, backendUrl_);
}

bool HeadlessGame::Boot(bool headless) {
    BeginBoot(headless);
    // The boot's loads run on worker threads; a loaded machine drawing a tall window may need a
    // while in real time.
    return StepUntil(
        [] { return game::GameFlow::CurrentState() != game::GameState::Init && !game::GameFlow::IsSwitching(); },
        game::GameFlow::FirstCoverSeconds + 1.0, 60);
}

bool HeadlessGame::WaitForPlay() {
    return StepUntil(
        [this] {
            return game::GameFlow::CurrentState() == game::GameState::Game && !game::GameFlow::IsSwitching() &&
                   Match().State() == game::MatchState::Play && Match().BoardEntityCount() > 0 &&
                   Match().IsBoardSettled();
        },
        30.0);
}

bool HeadlessGame::HomeReady() {
    const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(game::UIId::Main);
    if (!ctrl || !ctrl->IsOpened || ctrl->IsBusy) return false;
    // The home tab's popup queue has ended (it holds input at first, then shows what is due).
    auto* main = game::UIMgr::GetInstance().GetView<game::MainView>(game::UIId::Main);
    auto* home = main ? dynamic_cast<game::MainHomePage*>(main->GetPage(game::MainView::HomeTab)) : nullptr;
    const game::UIRoot* root = game::UIRoot::GetInstance();
    if (home && home->IsPopupQueueRunning()) {
        // What the live events show on the way (a new collect activity, a festival offer: they
        // depend on the date) is seen and closed, as a player would, so the queue goes on.
        std::vector<game::UIId> open;
        game::UIMgr::GetInstance().GetOpenUIs(&open);
        for (game::UIId id : open) {
            const game::UICtrlBase* popup = game::UIMgr::GetInstance().GetCtrl(id);
            const bool alwaysOn = id == game::UIId::Main || id == game::UIId::DebugInfo || id == game::UIId::ShowFly ||
                                  id == game::UIId::MissionPursuitNotice;
            if (!alwaysOn && popup && popup->IsOpened && !popup->IsBusy) game::UIMgr::GetInstance().Close(id);
        }
        return false;
    }
    return !root || root->GetBlockCount() == 0;
}

bool HeadlessGame::StartStoredLevel() {
    if (!StepUntil([this] { return HomeReady(); }, 10.0)) return false;
    engine::SyntheticInput input([this] { app_.Step(); });
    if (!input.ClickPath(HomePlayButtonPath)) return false;
    const auto levelReady = [] {
        const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(game::UIId::Level);
        return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
    };
    if (!StepUntil(levelReady, 5.0)) return false;
    // With a video ready the window shows its ad row's play button instead of the plain one.
    return TapWindowNode(game::UIId::Level, "main_rect/play_rect/play_btn") ||
           TapWindowNode(game::UIId::Level, "main_rect/ad_rect/ad_play_btn");
}

void HeadlessGame::PressAt(engine::Vector2 at) { input_.PressAt(at); }
void HeadlessGame::MoveTo(engine::Vector2 at) { input_.MoveTo(at); }
void HeadlessGame::ReleaseAt(engine::Vector2 at) { input_.ReleaseAt(at); }

void HeadlessGame::ClickAt(engine::Vector2 at) {
    PressAt(at);
    ReleaseAt(at);
}

void HeadlessGame::LoseFocus() {
    if (engine::Input* input = engine::Input::Instance()) input->ResetState();
    app_.App().SetFocused(false);
    app_.Step();
}

void HeadlessGame::GainFocus() {
    app_.App().SetFocused(true);
    app_.Step();
}

game::MatchEntity* HeadlessGame::BoardItem(int entityId) {
    for (game::MatchEntity* item : Match().BoardEntities())
        if (item->InstanceId() == entityId) return item;
    return nullptr;
}

namespace {

engine::Camera* GameCamera() {
    engine::GameObject* go = engine::GameObject::Find("GameCamera");
    return go ? go->GetComponent<engine::Camera>() : nullptr;
}

// The item a ray from the camera through the screen point meets first, if any. (The camera stands
// higher above the board than the picker's plain ray reaches: it is the picker's spheres that find
// items, within their longer reach.)
game::MatchEntity* ItemSeenAt(engine::Camera& camera, engine::Vector2 at) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera.ScreenPointToRay({at.x, at.y, 0}), hit, game::EntityPicker::SphereDistance,
                                  game::EntityPicker::ItemMask()) ||
        !hit.collider)
        return nullptr;
    for (engine::Transform* t = hit.collider->transform(); t; t = t->Parent())
        if (auto* item = t->gameObject()->GetComponent<game::MatchEntity>()) return item;
    return nullptr;
}

}  // namespace

std::optional<engine::Vector2> HeadlessGame::ScreenPointOf(game::MatchEntity& item) {
    engine::Camera* camera = GameCamera();
    if (!camera) return std::nullopt;
    engine::Physics::SyncTransforms();
    // The item's outline on the screen: its renderers' bounds, projected.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (engine::MeshRenderer* renderer : item.GetRenderers()) {
        const engine::Bounds b = renderer->WorldBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 p{corner & 1 ? b.Max().x : b.Min().x, corner & 2 ? b.Max().y : b.Min().y,
                                    corner & 4 ? b.Max().z : b.Min().z};
            const engine::Vector3 s = camera->WorldToScreenPoint(p);
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
        }
    }
    if (x0 > x1) return std::nullopt;
    // Points across the outline, the centre first, then outwards.
    const engine::Vector2 centre{(x0 + x1) / 2, (y0 + y1) / 2};
    constexpr int Steps = 9;
    std::vector<engine::Vector2> points;
    for (int i = 0; i < Steps; ++i)
        for (int j = 0; j < Steps; ++j)
            points.push_back({x0 + (x1 - x0) * (i + 0.5f) / Steps, y0 + (y1 - y0) * (j + 0.5f) / Steps});
    points.insert(points.begin(), centre);
    std::stable_sort(points.begin(), points.end(), [&](engine::Vector2 a, engine::Vector2 b) {
        return (a - centre).SqrMagnitude() < (b - centre).SqrMagnitude();
    });
    const engine::Vector2 screen = engine::Screen::Size();
    const engine::EventSystem* events = engine::EventSystem::Current();
    // A point whose ring of the picker's widest reach shows the item too lies well inside what is
    // seen of it, so the picker's spheres cannot touch a neighbour there; an edge is the fallback.
    const float ring = camera->OrthographicSize() > 0
                           ? game::EntityPicker::WideRadius * screen.y / (2 * camera->OrthographicSize())
                           : 0.0f;
    auto inside = [&](engine::Vector2 p) {
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * 3.14159265f / 4;
            if (ItemSeenAt(*camera, {p.x + ring * std::cos(a), p.y + ring * std::sin(a)}) != &item) return false;
        }
        return true;
    };
    std::optional<engine::Vector2> fallback;
    for (int pass = 0; pass < 2; ++pass)
        for (engine::Vector2 p : points) {
            if (p.x < 1 || p.y < 1 || p.x > screen.x - 1 || p.y > screen.y - 1) continue;
            if (ItemSeenAt(*camera, p) != &item) continue;
            const bool offUi = !events || !events->IsPointerOverUI(p);
            // First pass: well inside and off the interface; then anything seen, off the
            // interface first; only seen through the interface, a player would still try there.
            if (pass == 0 && offUi && inside(p)) return p;
            if (pass == 1 && offUi) return p;
            if (!fallback) fallback = p;
        }
    return fallback;
}

bool HeadlessGame::Tap(int entityId) {
    game::MatchEntity* item = BoardItem(entityId);
    if (!item) return false;
    const std::optional<engine::Vector2> at = ScreenPointOf(*item);
    if (!at) return false;
    ClickAt(*at);
    return BoardItem(entityId) == nullptr;
}

engine::GameObject* HeadlessGame::WindowNode(game::UIId id, std::string_view path) {
    game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(id);
    engine::Component* view = ctrl && ctrl->IsOpened ? ctrl->GetView() : nullptr;
    return view ? engine::FindNode(view->gameObject(), path) : nullptr;
}

bool HeadlessGame::WindowOpen(game::UIId id) {
    const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(id);
    return ctrl && ctrl->IsOpened;
}

game::MainHomeRectViewRefs* HeadlessGame::HomeTab() {
    auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(game::UIId::Main);
    return main ? dynamic_cast<game::MainHomeRectViewRefs*>(main->GetPage(game::MainView::HomeTab)) : nullptr;
}

bool HeadlessGame::ScrollEntryIntoView(const engine::Component* entry) {
    auto* page = dynamic_cast<game::MainHomePage*>(HomeTab());
    if (!page || !entry) return false;
    for (int side : {game::MainHomePage::LeftColumn, game::MainHomePage::RightColumn}) {
        engine::RectTransform* column = page->EntryColumn(side);
        int index = 0;
        for (int i = 0; column && i < column->ChildCount(); ++i) {
            engine::Transform* child = column->GetChild(i);
            if (child == entry->transform()) {
                page->ScrollEntries(side, index);
                return true;
            }
            index += child->gameObject()->ActiveSelf() ? 1 : 0;
        }
    }
    return false;
}

bool HeadlessGame::TapWindowNode(game::UIId id, std::string_view path) {
    engine::GameObject* node = WindowNode(id, path);
    auto* rect = node && node->ActiveInHierarchy() ? engine::RectTransform::Of(node->transform()) : nullptr;
    if (!rect) return false;
    ClickAt(rect->ScreenCenter());
    return true;
}

void HeadlessGame::PressKey(engine::Key key) {
    engine::Input* input = engine::Input::Instance();
    input->InjectKey(key, true);
    app_.Step();
    input->InjectKey(key, false);
    app_.Step();
}

void HeadlessGame::TypeText(std::string_view utf8) {
    engine::Input::Instance()->InjectText(utf8);
    app_.Step();
}

bool HeadlessGame::TrayIdle() {
    return Match().AreSlotMovesDone() && !Match().HasPendingMatch() && Match().PendingEliminations() == 0 &&
           !Match().EliminationBusy();
}

int HeadlessGame::PlayBySolver(int maxTaps) {
    int taps = 0;
    // A pick that finds nothing to tap (items still tumbling, the one pickable item hidden behind
    // another for a moment, a picture a loaded machine has not loaded yet) is tried again after the
    // heap settles a little; only a run of such misses that also lasts a while in real time ends
    // the play.
    constexpr int MaxMisses = 10;
    constexpr auto MissWindow = std::chrono::seconds(20);
    int misses = 0;
    auto lastTap = std::chrono::steady_clock::now();
    solverStop_.clear();
    while (taps < maxTaps && Match().State() == game::MatchState::Play) {
        if (!StepUntil([this] { return TrayIdle() || Match().State() != game::MatchState::Play; }, 5.0)) {
            solverStop_ = "the tray never came to rest";
            break;
        }
        if (Match().State() != game::MatchState::Play) break;
        // While the tutorial names a kind, only that kind can be picked.
        int id = 0;
        const std::string& guide = Match().GuideEntityName;
        for (game::MatchEntity* item : Match().BoardEntities())
            if (!guide.empty() && id == 0 && item->EntityName == guide && ScreenPointOf(*item)) id = item->InstanceId();
        // The solver's choice, unless nothing of it can be seen: then it is left out, as a player
        // looks past what lies hidden, and the solver chooses again among the rest.
        LevelView view = ReadLevel(Match());
        while (id == 0 && !view.Board.empty()) {
            const int choice = PickNextTap(view);
            game::MatchEntity* item = choice ? BoardItem(choice) : nullptr;
            if (!item) break;
            if (ScreenPointOf(*item)) id = choice;
            else
                std::erase_if(view.Board, [choice](const e2e::BoardItem& seen) { return seen.Id == choice; });
        }
        if (id == 0 || !Tap(id)) {
            if (++misses > MaxMisses && std::chrono::steady_clock::now() - lastTap > MissWindow) {
                solverStop_ = id == 0 ? "nothing the solver chose could be seen" : "taps on the chosen item missed";
                break;
            }
            // Real time for the loads on worker threads a loaded machine is slow to finish (an
            // item whose picture has not come is not seen yet), without running the level's
            // clock; then game time for the heap.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            StepUntil([] { return false; }, 0.3, 0);
            continue;
        }
        misses = 0;
        lastTap = std::chrono::steady_clock::now();
        ++taps;
        app_.Step();
    }
    // The last triple's merge and whatever the level end starts.
    StepUntil([this] { return TrayIdle(); }, 5.0);
    return taps;
}

}  // namespace e2e
