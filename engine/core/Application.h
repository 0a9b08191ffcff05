// Application: the frame loop and the owner of the engine's per-process state (scenes, time,
// coroutines, the main-thread queue, the engine systems). One application is current at a time;
// tests make a fresh one per test and step frames by hand.
//
// Order inside one frame:
//   main-thread queue -> pending scene loads -> time -> systems' input -> pending Start calls ->
//   fixed steps (FixedUpdate, then systems' fixed step) -> Update -> systems' update ->
//   coroutines -> LateUpdate -> systems' late update -> systems' render -> end-of-frame
//   coroutines -> systems' end of frame -> deferred destroys.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

// A module that takes part in the frame (input, physics, tweens, rendering, audio ...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}
    virtual void OnFixedUpdate(float /*step*/) {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnShutdown() {}
};

class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application whose frame loop is current; null when none exists.
    static Application* Current() { return current_; }

    // Runs one frame of `unscaledDelta` seconds.
    void Step(float unscaledDelta);
    // Runs frames in real time at the target frame rate until Quit() (or SIGINT) is asked for, or
    // after `maxFrames` frames when it is not negative.
    void Run(int maxFrames = -1);
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const;
    // Makes SIGINT and SIGTERM ask the running loop to quit cleanly.
    static void InstallSignalHandlers();

    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int TargetFrameRate() const { return targetFrameRate_; }

    // Application pause / focus, broadcast to every component and system.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    void SetFocused(bool focused);

    ScreenState& ScreenData() { return screen_; }
    const ScreenState& ScreenData() const { return screen_; }
    TimeState& TimeData() { return time_; }
    const TimeState& TimeData() const { return time_; }
    SceneManager& Scenes() { return *scenes_; }
    CoroutineScheduler& Coroutines() { return *coroutines_; }
    const std::shared_ptr<MainThreadQueue>& MainThread() const { return mainThread_; }

    template <class T, class... A>
    T* AddSystem(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = s.get();
        systems_.push_back(std::move(s));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Destroys every object and stops every routine; systems get OnShutdown. Called by the destructor.
    void Shutdown();

    // Number of behaviours that currently receive frame hooks (for tests and the frame-rate overlay).
    int LiveBehaviourCount() const;

private:
    friend class Object;
    friend class GameObject;
    friend class Behaviour;
    friend class SceneManager;

    // Behaviour bookkeeping.
    void ListBehaviour(Behaviour* b);
    void UnlistBehaviour(Behaviour* b);
    void QueueStart(Behaviour* b);
    void RunPendingStarts();
    template <class F> void ForEachLive(const char* hook, F&& call);
    template <class F> void ForEachSystem(const char* what, F&& call);
    void CompactBehaviours();

    // Destroy bookkeeping.
    void QueueDestroy(Object* object, float delay);
    void FlushDestroys();
    void DestroyNow(Object* object);
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);

    static Application* current_;
    static std::atomic<bool> signalQuit_;

    TimeState time_;
    ScreenState screen_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<CoroutineScheduler> coroutines_;
    std::shared_ptr<MainThreadQueue> mainThread_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;

    std::vector<Behaviour*> behaviours_;          // live (active and enabled); null slots compacted later
    std::vector<std::shared_ptr<ObjectAnchor>> pendingStart_;
    struct DestroyEntry { std::shared_ptr<ObjectAnchor> anchor; double at; };
    std::vector<DestroyEntry> pendingDestroy_;
    double fixedAccumulator_ = 0;
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool shutDown_ = false;
};

}  // namespace engine
