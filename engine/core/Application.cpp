/*
 * Runs the frame loop: Step advances the clock and calls systems, behaviours and coroutines in a
 * fixed order, and Run repeats it until a quit request or the frame limit. Listed behaviours know
 * their index in behaviours_; removal writes null there, and the gaps are closed at the end of the
 * frame. Starts and destroys are queued by anchor, so an object that is gone by its turn is
 * skipped. Shutdown unloads the scenes before it shuts the systems down, so hooks run by the
 * unload can still use them.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

Application* Application::current_ = nullptr;
std::atomic<bool> Application::signalQuit_{false};

namespace {
std::string Describe(const char* hook, const Component* c) {
    std::string s = hook;
    s += " of ";
    s += typeid(*c).name();
    if (c->gameObject()) s += " on '" + c->gameObject()->Name() + "'";
    return s;
}
}  // namespace

Application::Application() : mainThread_(std::make_shared<MainThreadQueue>()) {
    if (current_) Log::Warning("A second Application was made; it replaces the current one");
    current_ = this;
    scenes_ = std::make_unique<SceneManager>();
    coroutines_ = std::make_unique<CoroutineScheduler>();
}

Application::~Application() {
    Application* previous = current_;
    current_ = this;  // hooks that run during shutdown see this application
    Shutdown();
    systems_.clear();
    scenes_.reset();
    coroutines_.reset();
    // Another application that was current before this destructor becomes current again; otherwise
    // the pointer is cleared so that it doesn't dangle.
    current_ = previous == this ? nullptr : previous;
}

bool Application::QuitRequested() const { return quitRequested_ || signalQuit_.load(); }

void Application::InstallSignalHandlers() {
    struct sigaction sa {};
    // The handler just sets an atomic flag, as very little is allowed inside a signal handler. Run
    // tests the flag between frames, so the frame in progress completes.
    sa.sa_handler = [](int) { signalQuit_.store(true); };
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

void Application::Step(float unscaledDelta) {
    // With several applications, hooks called in this step must find the one being stepped.
    current_ = this;
    TimeState& t = time_;
    ++t.frameCount;
    mainThread_->Drain();
    scenes_->ProcessPending();

    float udt = unscaledDelta < 0 ? 0 : unscaledDelta;
    // Both clocks use the limited delta. With a maximum of 0.25 s, a stall of 5 s moves them on by
    // 0.25 s at most, before the time scale is applied.
    if (udt > t.maximumDeltaTime) udt = t.maximumDeltaTime;
    t.unscaledDeltaTime = udt;
    t.deltaTime = udt * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += udt;

    ForEachSystem("System input", [&](EngineSystem& s) { s.OnInput(); });
    RunPendingStarts();

    fixedAccumulator_ += t.deltaTime;
    int maxSteps = static_cast<int>(t.maximumDeltaTime / t.fixedDeltaTime) + 1;
    int steps = 0;
    // The remainder carries over to the next frame. With a fixed step of 0.02 s and 0.05 s
    // accumulated, two steps run and about 0.01 s stays.
    while (t.fixedDeltaTime > 0 && fixedAccumulator_ >= t.fixedDeltaTime) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        t.inFixedStep = true;
        t.fixedTime += t.fixedDeltaTime;
        ForEachLive("FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
        ForEachSystem("System fixed step", [&](EngineSystem& s) { s.OnFixedUpdate(t.fixedDeltaTime); });
        t.inFixedStep = false;
        // Time scale can make the delta larger than the maximum. With a maximum of 0.25, a fixed
        // step of 0.1 and a scale of 4, one second would need about ten steps; the limit is 3, and
        // the rest is dropped so that slow steps can't pile up work.
        if (++steps >= maxSteps) {
            fixedAccumulator_ = 0;
            break;
        }
    }

    // Behaviours queued during the fixed steps get their Start here, before this frame's Update;
    // ForEachLive passes over those not started.
    RunPendingStarts();
    ForEachLive("Update", [](Behaviour* b) { b->Update(); });
    ForEachSystem("System update", [&](EngineSystem& s) { s.OnUpdate(); });
    coroutines_->ResumeFrame(t.frameCount, t.time, t.unscaledTime);
    ForEachLive("LateUpdate", [](Behaviour* b) { b->LateUpdate(); });
    ForEachSystem("System late update", [&](EngineSystem& s) { s.OnLateUpdate(); });
    ForEachSystem("System render", [&](EngineSystem& s) { s.OnRender(); });
    coroutines_->ResumeEndOfFrame(t.frameCount);
    ForEachSystem("System end of frame", [&](EngineSystem& s) { s.OnEndOfFrame(); });
    // Destroys come before the compaction, which then also removes the entries they set to null.
    // No walk over behaviours_ is running in Step at this point, so indexes may change.
    FlushDestroys();
    CompactBehaviours();
}

template <class F>
void Application::ForEachSystem(const char* what, F&& call) {
    // By index: a hook may add a system (first use of a module); it joins this same walk.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        // This refers to the system itself, not to the slot in the list, so it stays valid if the
        // call adds a system and the list grows.
        EngineSystem& s = *systems_[i];
        GuardedCall(what, [&] { call(s); });
    }
}

void Application::Run(int maxFrames) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // A negative limit means no limit, and 0 runs no frame.
    for (int frame = 0; !QuitRequested() && (maxFrames < 0 || frame < maxFrames); ++frame) {
        auto frameStart = Clock::now();
        float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        Step(dt);
        if (targetFrameRate_ > 0) {
            // The deadline counts from the frame's start, so the step's own time is included. At
            // 60 frames a second it lies about 16.7 ms after the start; a frame that took longer
            // doesn't sleep.
            auto next = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate_));
            std::this_thread::sleep_until(next);
        }
    }
}

void Application::SetPaused(bool paused) {
    paused_ = paused;
    for (GameObject* root : scenes_->AllRoots()) {
        if (!root->ActiveInHierarchy()) continue;
        root->ForEachComponentInTree([&](Component* c) {
            // An active root can have inactive children, so each component's own object is tested
            // as well.
            if (c->gameObject()->ActiveInHierarchy())
                GuardedCall(Describe("OnApplicationPause", c), [&] { c->OnApplicationPause(paused); });
        });
    }
    ForEachSystem("System pause", [&](EngineSystem& s) { s.OnApplicationPause(paused); });
}

void Application::SetFocused(bool focused) {
    for (GameObject* root : scenes_->AllRoots()) {
        if (!root->ActiveInHierarchy()) continue;
        root->ForEachComponentInTree([&](Component* c) {
            if (c->gameObject()->ActiveInHierarchy())
                GuardedCall(Describe("OnApplicationFocus", c), [&] { c->OnApplicationFocus(focused); });
        });
    }
    ForEachSystem("System focus", [&](EngineSystem& s) { s.OnApplicationFocus(focused); });
}

void Application::Shutdown() {
    // The destructor calls this too; the flag keeps the hooks from running twice after an explicit
    // shutdown.
    if (shutDown_) return;
    shutDown_ = true;
    coroutines_->StopAll();
    scenes_->UnloadAll();
    pendingDestroy_.clear();
    pendingStart_.clear();
    // Goes in reverse order of adding, so a system can still use those added before it while it
    // shuts down.
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it)
        GuardedCall("System shutdown", [&] { (*it)->OnShutdown(); });
    mainThread_->Close();
}

int Application::LiveBehaviourCount() const {
    return static_cast<int>(std::count_if(behaviours_.begin(), behaviours_.end(), [](Behaviour* b) { return b != nullptr; }));
}

void Application::ListBehaviour(Behaviour* b) {
    b->listIndex_ = static_cast<int>(behaviours_.size());
    b->listed_ = true;
    behaviours_.push_back(b);
}

void Application::UnlistBehaviour(Behaviour* b) {
    if (!b->listed_) return;
    // Writes null instead of erasing, because a walk may be in progress and the other behaviours'
    // stored indexes must stay right. The slot is checked first so that a stale index can't clear
    // another behaviour's entry.
    if (b->listIndex_ >= 0 && b->listIndex_ < static_cast<int>(behaviours_.size()) && behaviours_[b->listIndex_] == b)
        behaviours_[b->listIndex_] = nullptr;
    b->listed_ = false;
    b->listIndex_ = -1;
}

void Application::QueueStart(Behaviour* b) { pendingStart_.push_back(b->Anchor()); }

void Application::RunPendingStarts() {
    // Start calls can enable further behaviours; those start in the same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Object* o = pendingStart_[i]->object;
        if (!o) continue;
        auto* b = static_cast<Behaviour*>(o);
        // Skips a behaviour that was disabled before its turn, and one that was queued twice.
        if (!b->listed_ || b->started_) continue;
        // Set before the call, so a Start that throws is not tried again, and the behaviour still
        // gets its updates.
        b->started_ = true;
        GuardedCall(Describe("Start", b), [b] { b->Start(); });
    }
    pendingStart_.clear();
}

template <class F>
void Application::ForEachLive(const char* hook, F&& call) {
    // Entries listed during the walk wait for the next frame; removed ones read as null.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->started_) continue;
        // A failing hook is logged and the walk goes on with the next behaviour. The description
        // is built only on failure, which spares the string work on each normal call.
        try {
            call(b);
        } catch (const std::exception& e) {
            Log::Error(Describe(hook, b) + " failed: " + e.what());
        } catch (...) {
            Log::Error(Describe(hook, b) + " failed: unknown exception");
        }
    }
}

void Application::CompactBehaviours() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < behaviours_.size(); ++r) {
        Behaviour* b = behaviours_[r];
        if (!b) continue;
        // The stored index must follow the move: from A, null, C the list becomes A, C, and C's
        // index goes from 2 to 1.
        b->listIndex_ = static_cast<int>(w);
        behaviours_[w++] = b;
    }
    behaviours_.resize(w);
}

void Application::QueueDestroy(Object* object, float delay) {
    // An immediate destroy marks the object at once, though it lives until the flush. A delayed
    // one stays unmarked, and its delay runs in scaled time: 2 seconds asked at time 10 falls due
    // when time reaches 12, and not while the time scale is 0.
    if (delay <= 0) object->destroyRequested_ = true;
    pendingDestroy_.push_back({object->Anchor(), time_.time + (delay > 0 ? delay : 0)});
}

void Application::FlushDestroys() {
    // OnDestroy hooks may destroy more; those go in the same flush. The bound stops runaway chains.
    for (int round = 0; round < 64 && !pendingDestroy_.empty(); ++round) {
        // The entries due are moved out before any hook runs, so hooks can queue more without
        // disturbing the loop. New ones that are due go in the next round; what is left after the
        // last round waits for the next frame.
        std::vector<DestroyEntry> due, later;
        for (auto& e : pendingDestroy_) (e.at <= time_.time ? due : later).push_back(std::move(e));
        pendingDestroy_ = std::move(later);
        if (due.empty()) break;
        for (auto& e : due)
            if (e.anchor->object) DestroyNow(e.anchor->object);
    }
}

void Application::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) DestroyGameObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(object)) DestroyComponentNow(c);
}

void Application::DestroyGameObjectNow(GameObject* go) {
    std::vector<GameObject*> nodes;
    go->CollectForDestroy(nodes);
    std::vector<std::shared_ptr<ObjectAnchor>> anchors;
    for (GameObject* n : nodes) {
        n->destroyRequested_ = true;
        anchors.push_back(n->Anchor());
    }
    // Disable first, then destroy, each node in tree order. A hook may free a node early
    // (DestroyImmediate); its anchor then reads null and it is skipped.
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        if (!anchors[k]->object) continue;
        GameObject* n = nodes[k];
        for (std::size_t i = 0; i < n->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(n->components_[i].get());
            if (!b) continue;
            coroutines_->StopAllOn(b);
            if (b->listed_) {
                // Unlisting first means that a nested destroy from inside OnDisable finds the
                // behaviour unlisted and doesn't call the hook again.
                UnlistBehaviour(b);
                GuardedCall(Describe("OnDisable", b), [b] { b->OnDisable(); });
            }
        }
    }
    // This second pass begins only after the first has covered the whole tree, so OnDestroy hooks
    // run when the behaviours' OnDisable calls are done.
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        if (!anchors[k]->object) continue;
        GameObject* n = nodes[k];
        for (std::size_t i = 0; i < n->components_.size(); ++i) {
            Component* c = n->components_[i].get();
            c->destroyRequested_ = true;
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                // Repeated because a hook run since the first pass may have started coroutines or
                // listed the behaviour again.
                coroutines_->StopAllOn(b);
                UnlistBehaviour(b);
            }
            // OnDestroy goes only to components that were awoken, and once: the flag is set before
            // the call, so neither a throw nor a nested destroy repeats it.
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                GuardedCall(Describe("OnDestroy", c), [c] { c->OnDestroy(); });
            }
        }
    }
    if (anchors.front()->object) {
        // Ownership is taken from the owner first, so its list no longer holds the object while
        // the destructor runs.
        std::unique_ptr<GameObject> self = go->DetachFromOwner();
        self.reset();
    }
}

void Application::DestroyComponentNow(Component* c) {
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Destroy of a Transform refused: destroy its GameObject instead");
        return;
    }
    GameObject* go = c->gameObject();
    // The anchor outlives the component and shows after the hooks whether one of them has already
    // freed it.
    auto anchor = c->Anchor();
    c->destroyRequested_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        coroutines_->StopAllOn(b);
        if (b->listed_) {
            UnlistBehaviour(b);
            GuardedCall(Describe("OnDisable", b), [b] { b->OnDisable(); });
        }
    }
    if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        GuardedCall(Describe("OnDestroy", c), [c] { c->OnDestroy(); });
    }
    if (!anchor->object || !go) return;
    auto& list = go->components_;
    // The list is searched only now, since the hooks may have changed it; erasing the owning entry
    // frees the component.
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

}  // namespace engine
