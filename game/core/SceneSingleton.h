// SceneSingleton<T>: a scene component of which the game keeps one instance per T. The first
// GetInstance() makes a game object named after T in the scene of objects that survive scene
// loads and adds a T to it; when that object has been destroyed, the next call makes a new one.
// The instance is held weakly, so it belongs to the running Application: a new application
// (one per test) starts without one. A T added to a scene by other means is not the instance.
#pragma once

#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/TypeName.h"

namespace game {

template <class T>
class SceneSingleton : public engine::Behaviour {
public:
    // Needs a running Application.
    static T* GetInstance() {
        if (T* existing = instance_.Get()) return existing;
        engine::GameObject* go = engine::GameObject::Create(ShortTypeName(typeid(T)));
        engine::Application::Current()->Scenes().DontDestroyOnLoad(go);
        T* made = go->AddComponent<T>();
        instance_ = made;
        return made;
    }
    // The instance if one exists, without making one.
    static T* ExistingInstance() { return instance_.Get(); }

private:
    static inline engine::WeakRef<T> instance_;
};

}  // namespace game
