// MeshCache: the GPU copies of meshes (one vertex array each: position, normal, uv; and indices),
// each also reading per-instance attributes from a shared instance buffer.
// A mesh is uploaded on first draw and again when its data is replaced; entries of meshes that
// no longer exist are dropped by Collect().
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/gl/GlApi.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshCache {
public:
    // `instanceBuffer` holds the world program's per-instance attributes (ShaderSources.h).
    explicit MeshCache(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };

    // Null for a mesh without triangles.
    const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
    // Frees the entries of meshes that were destroyed.
    void Collect();
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        GpuMesh gpu;
        // What the upload was made from: Mesh setters replace whole arrays.
        const void* vertices = nullptr;
        const void* normals = nullptr;
        const void* uvs = nullptr;
        const void* indices = nullptr;
        std::size_t vertexCount = 0, indexCount = 0;
    };
    void Upload(const Mesh& mesh, Entry& entry) const;
    static void Free(GpuMesh& gpu);

    GLuint instanceBuffer_;
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine
