// Mesh: vertices with optional normals and texture coordinates, and triangles as index triples.
// A triangle's front face is the one its normal, cross(b - a, c - a), points out of. Setters
// check their data and refuse (logged, returning false) what would leave the mesh inconsistent.
// Meshes are shared between filters through shared_ptr.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Mesh {
public:
    explicit Mesh(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<Vector3>& Normals() const { return normals_; }
    const std::vector<Vector2>& Uvs() const { return uvs_; }
    const std::vector<int>& Indices() const { return indices_; }
    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }

    // Refused while triangles use vertices beyond the new count; normals or uvs of another
    // length are dropped. Recomputes the bounds.
    bool SetVertices(std::vector<Vector3> vertices);
    // Empty, or one per vertex.
    bool SetNormals(std::vector<Vector3> normals);
    bool SetUvs(std::vector<Vector2> uvs);
    // A multiple of three, each naming an existing vertex.
    bool SetIndices(std::vector<int> indices);
    void Clear();

    // Local-space box around every vertex (empty at the origin for a mesh without vertices).
    const Bounds& GetBounds() const { return bounds_; }
    void RecalculateBounds();

private:
    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<int> indices_;
    Bounds bounds_;
};

}  // namespace engine
