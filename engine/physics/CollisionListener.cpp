/*
 * Keeps the list of living listeners, which constructors join and the destructor leaves.
 */
#include "engine/physics/CollisionListener.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<CollisionListener*>& Registry() {
    static std::vector<CollisionListener*> listeners;
    return listeners;
}
}  // namespace

CollisionListener::CollisionListener() { Registry().push_back(this); }

// Delegates so that a copy registers its own address too.
CollisionListener::CollisionListener(const CollisionListener&) : CollisionListener() {}

// Searches the whole list, so the cost grows with its length.
CollisionListener::~CollisionListener() { std::erase(Registry(), this); }

const std::vector<CollisionListener*>& CollisionListener::All() { return Registry(); }

}  // namespace engine
