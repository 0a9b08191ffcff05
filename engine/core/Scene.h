// Scenes: named sets of root objects. A scene is made by a builder registered under its name;
// loading it (single or additive, at once or asynchronously) runs the builder. Objects marked
// to survive scene loads live in the persistent scene "DontDestroyOnLoad".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    std::vector<GameObject*> RootObjects() const;
    int RootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Application;
    std::string name_;
    int handle_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static constexpr const char* PersistentSceneName = "DontDestroyOnLoad";

    SceneManager();
    ~SceneManager();

    void RegisterScene(const std::string& name, Builder builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }

    // Loads at once. Returns false (and logs) for an unknown name.
    bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at the start of the next frame; the operation completes then. An unknown name gives an
    // operation that completes with an error.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    bool UnloadScene(const std::string& name);

    Scene* GetActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(const std::string& name) const;
    Scene* PersistentScene() const { return persistent_.get(); }
    int SceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene* GetSceneAt(int index) const;

    // Moves a root object into the persistent scene (a child's root is moved, with a warning).
    void DontDestroyOnLoad(GameObject* object);

    // Every root of every loaded scene, the persistent scene last.
    std::vector<GameObject*> AllRoots() const;

    // Called by the frame loop at the start of a frame.
    void ProcessPending();
    // Destroys every scene (application shutdown).
    void UnloadAll();

private:
    struct Pending {
        std::string name;
        LoadSceneMode mode;
        bool unload;
        std::shared_ptr<AsyncOperation> op;
    };
    void UnloadSceneObject(Scene* scene);

    std::map<std::string, Builder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<Pending> pending_;
    int nextHandle_ = 1;
};

}  // namespace engine
