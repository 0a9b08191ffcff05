/*
 * Gives every object its id and anchor, and hands destroy requests to the current application.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Application.h"

namespace engine {
namespace {
std::atomic<int> g_nextInstanceId{1};
}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(g_nextInstanceId++), anchor_(std::make_shared<ObjectAnchor>()) {
    anchor_->object = this;
}

// Delegating with only the name gives the copy the next id and an anchor of its own; with a shared
// anchor, the death of either object would null the weak references to the other.
Object::Object(const Object& other) : Object(other.name_) {}

Object::~Object() { anchor_->object = nullptr; }

void Object::Destroy(Object* object) { Destroy(object, 0.0f); }

void Object::Destroy(Object* object, float seconds) {
    if (!object) return;
    if (Application* app = Application::Current()) app->QueueDestroy(object, seconds);
    else DestroyImmediate(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    if (Application* app = Application::Current()) app->DestroyNow(object);
}

}  // namespace engine
