#include "engine/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletGlue.h"

namespace engine {

namespace {
// Bullet grows a hull by its margin; keep that small so casts land close to the real surface.
constexpr float kHullMargin = 0.01f;

uint64_t HashOf(const std::vector<Vector3>& vertices) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a over the coordinates' bytes
    const auto* bytes = reinterpret_cast<const unsigned char*>(vertices.data());
    for (std::size_t i = 0; i < vertices.size() * sizeof(Vector3); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

bool SameVertices(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector3)) == 0;
}

// The corners of the hull of a vertex list: every point inside the hull, or on a face or an edge
// between corners, is dropped.
std::vector<btVector3> HullCorners(const std::vector<Vector3>& vertices) {
    btConvexHullShape hull;
    for (const Vector3& v : vertices) hull.addPoint(bullet::ToBt(v), false);
    hull.optimizeConvexHull();
    std::vector<btVector3> corners;
    corners.reserve(hull.getNumPoints());
    for (int i = 0; i < hull.getNumPoints(); ++i) corners.push_back(hull.getUnscaledPoints()[i]);
    if (corners.empty())  // nothing with a volume to reduce (all the points in one): keep them as given
        for (const Vector3& v : vertices) corners.push_back(bullet::ToBt(v));
    return corners;
}

// Many colliders share one vertex list (every item of a kind): its hull is found once.
std::shared_ptr<const std::vector<btVector3>> SharedHull(const std::vector<Vector3>& vertices) {
    struct Entry {
        std::vector<Vector3> vertices;
        std::shared_ptr<const std::vector<btVector3>> corners;
    };
    static std::mutex mutex;
    static std::unordered_multimap<uint64_t, Entry> cache;
    const uint64_t hash = HashOf(vertices);
    const std::lock_guard<std::mutex> lock(mutex);
    auto [first, last] = cache.equal_range(hash);
    for (auto it = first; it != last; ++it)
        if (SameVertices(it->second.vertices, vertices)) return it->second.corners;
    auto corners = std::make_shared<const std::vector<btVector3>>(HullCorners(vertices));
    cache.emplace(hash, Entry{vertices, corners});
    return corners;
}

// Bullet caches a hull's bounds with the margin it has while they are computed; the body's inertia
// comes from those bounds. They are computed at Bullet's default margin, before the small one is
// set, at every scale alike.
void ScaleHull(btConvexHullShape& hull, Vector3 scale) {
    hull.setMargin(CONVEX_DISTANCE_MARGIN);
    hull.setLocalScaling(bullet::ToBt(bullet::Abs(scale)));
    hull.setMargin(kHullMargin);
}
}  // namespace

void MeshCollider::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    hull_.reset();
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(Vector3 scale) const {
    if (vertices_.empty()) return nullptr;  // not given yet
    if (vertices_.size() < 4) {
        Log::Warning("MeshCollider on '" + (gameObject() ? gameObject()->Name() : std::string("?")) +
                     "' left out of the world: a convex hull needs at least 4 vertices, got " +
                     std::to_string(vertices_.size()));
        return nullptr;
    }
    if (!hull_) hull_ = SharedHull(vertices_);
    // The hull holds the unscaled corners; the scale is Bullet's local scaling, which a new scale
    // changes in place.
    auto hull = std::make_unique<btConvexHullShape>(hull_->front().m_floats, static_cast<int>(hull_->size()),
                                                    static_cast<int>(sizeof(btVector3)));
    ScaleHull(*hull, scale);
    return hull;
}

bool MeshCollider::RescaleShape(btCollisionShape& shape, Vector3 scale) const {
    auto* hull = dynamic_cast<btConvexHullShape*>(&shape);
    if (!hull) return false;
    ScaleHull(*hull, scale);
    return true;
}

}  // namespace engine
