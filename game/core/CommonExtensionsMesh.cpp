// CommonExtensions: the world bounds of an object's meshes.
#include <array>
#include <limits>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/CommonExtensions.h"

namespace game {

bool CommonExtensions::GetMeshWorldBounds(const engine::GameObject* object, float& minX, float& maxX, float& minY,
                                          float& maxY, float& minZ, float& maxZ) {
    constexpr float Far = std::numeric_limits<float>::max();
    minX = minY = minZ = Far;
    maxX = maxY = maxZ = -Far;
    if (!object) return false;
    bool found = false;
    for (const engine::MeshRenderer* renderer : object->GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::MeshFilter* filter = renderer->gameObject()->GetComponent<engine::MeshFilter>();
        const engine::Mesh* mesh = filter ? filter->SharedMesh().get() : nullptr;
        if (!mesh) continue;
        const engine::Bounds& local = mesh->GetBounds();
        const engine::Vector3 lo = local.Min();
        const engine::Vector3 hi = local.Max();
        // All eight corners: under a rotation any of them can be the outermost.
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 point{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
            const engine::Vector3 world = filter->transform()->TransformPoint(point);
            minX = std::min(minX, world.x);
            maxX = std::max(maxX, world.x);
            minY = std::min(minY, world.y);
            maxY = std::max(maxY, world.y);
            minZ = std::min(minZ, world.z);
            maxZ = std::max(maxZ, world.z);
        }
        found = true;
    }
    return found;
}

}  // namespace game
