/*
 * Guards the mesh's arrays so that they stay consistent with each other: normals and uvs are empty
 * or one per vertex, and indices form whole triangles over existing vertices. Each setter checks
 * its input before changing anything, so a refused call returns false and leaves the mesh as it
 * was. Vertices must be set before the arrays that refer to them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
void Refuse(const std::string& mesh, const char* what, const std::string& why) {
    Log::Error(std::string(what) + " of mesh '" + mesh + "' refused: " + why);
}
}  // namespace

bool Mesh::SetVertices(std::vector<Vector3> vertices) {
    // With no triangles, -1 lets any vertex count pass, even zero. Otherwise a highest index of 7
    // needs at least 8 vertices.
    int highest = indices_.empty() ? -1 : *std::max_element(indices_.begin(), indices_.end());
    if (highest >= static_cast<int>(vertices.size())) {
        Refuse(name_, "SetVertices", "triangles use vertex " + std::to_string(highest) + " but only " +
                                         std::to_string(vertices.size()) + " vertices were given");
        return false;
    }
    vertices_ = std::move(vertices);
    // Arrays of the wrong length are dropped; those that still match are kept as they are, not
    // recomputed.
    if (normals_.size() != vertices_.size()) normals_.clear();
    if (uvs_.size() != vertices_.size()) uvs_.clear();
    RecalculateBounds();
    return true;
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    // An empty list is accepted and removes the normals.
    if (!normals.empty() && normals.size() != vertices_.size()) {
        Refuse(name_, "SetNormals", std::to_string(normals.size()) + " normals for " + std::to_string(vertices_.size()) + " vertices");
        return false;
    }
    normals_ = std::move(normals);
    return true;
}

bool Mesh::SetUvs(std::vector<Vector2> uvs) {
    if (!uvs.empty() && uvs.size() != vertices_.size()) {
        Refuse(name_, "SetUvs", std::to_string(uvs.size()) + " uvs for " + std::to_string(vertices_.size()) + " vertices");
        return false;
    }
    uvs_ = std::move(uvs);
    return true;
}

bool Mesh::SetIndices(std::vector<int> indices) {
    if (indices.size() % 3 != 0) {
        Refuse(name_, "SetIndices", std::to_string(indices.size()) + " indices is not a whole number of triangles");
        return false;
    }
    for (int i : indices)
        if (i < 0 || i >= static_cast<int>(vertices_.size())) {
            Refuse(name_, "SetIndices", "index " + std::to_string(i) + " is outside " + std::to_string(vertices_.size()) + " vertices");
            return false;
        }
    indices_ = std::move(indices);
    return true;
}

// Empties everything together, which also allows a smaller vertex list that the old triangles
// would have blocked.
void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    indices_.clear();
    bounds_ = Bounds();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values 5 to 7 give 5 to 7,
    // not 0 to 7.
    Vector3 lo = vertices_.front(), hi = vertices_.front();
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

}  // namespace engine
