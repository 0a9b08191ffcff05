/*
 * Keeps a vertex array and its buffers for each Mesh. Get uploads on first use or when the mesh's
 * array addresses or sizes differ from those noted at the last upload; contents are not compared.
 * Collect frees the entries whose mesh is gone. The vertex arrays also read per-instance
 * attributes from the shared instanceBuffer_, so one call can draw many copies of a mesh.
 */
#include "engine/gl/MeshCache.h"

#include <vector>

#include "engine/gl/ShaderSources.h"

namespace engine {

MeshCache::~MeshCache() {
    for (auto& [mesh, entry] : entries_) Free(entry.gpu);
}

const MeshCache::GpuMesh* MeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->TriangleCount() == 0) return nullptr;
    Entry& entry = entries_[mesh.get()];
    // The weak pointer tells a new mesh from a dead one that had the same address; it is also
    // empty in a fresh entry, which forces the first upload.
    bool stale = entry.mesh.lock() != mesh || entry.vertices != mesh->Vertices().data() ||
                 entry.normals != mesh->Normals().data() || entry.uvs != mesh->Uvs().data() ||
                 entry.indices != mesh->Indices().data() || entry.vertexCount != mesh->Vertices().size() ||
                 entry.indexCount != mesh->Indices().size();
    if (stale) {
        entry.mesh = mesh;
        Upload(*mesh, entry);
    }
    return &entry.gpu;
}

void MeshCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshCache::Upload(const Mesh& mesh, Entry& entry) const {
    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& uvs = mesh.Uvs();
    std::vector<float> interleaved;
    interleaved.reserve(positions.size() * 8);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Missing normals point up and missing uvs are zero, so each vertex fills its 8 floats.
        Vector3 n = i < normals.size() ? normals[i] : Vector3{0, 1, 0};
        Vector2 uv = i < uvs.size() ? uvs[i] : Vector2{};
        interleaved.insert(interleaved.end(),
                           {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, uv.x, uv.y});
    }
    std::vector<GLuint> indices(mesh.Indices().begin(), mesh.Indices().end());

    GpuMesh& gpu = entry.gpu;
    // Done once for each entry: later uploads refill the same buffers, so the instance set-up
    // stays valid.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        // glVertexAttribPointer records the buffer bound at that moment, so instanceBuffer_ must
        // be bound before the loop and gpu.vbo before the vertex attributes further down.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const GLsizei instanceStride = shadersources::InstanceAttributes * 4 * sizeof(float);
        for (int i = 0; i < shadersources::InstanceAttributes; ++i) {
            GLuint location = static_cast<GLuint>(shadersources::FirstInstanceAttribute + i);
            glEnableVertexAttribArray(location);
            // Each attribute is 4 floats, so attribute 2 starts at byte 32.
            glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, instanceStride,
                                  reinterpret_cast<const void*>(static_cast<std::size_t>(i) * 4 * sizeof(float)));
            // Steps once an instance instead of once a vertex.
            glVertexAttribDivisor(location, 1);
        }
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    // The vertex array remembers this binding, so its own array must be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
    // 32 bytes a vertex: position at 0, normal at 12, uv at 24.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(indices.size());

    // Noted for Get's next comparison; the pointers are compared, never followed.
    entry.vertices = positions.data();
    entry.normals = normals.data();
    entry.uvs = uvs.data();
    entry.indices = mesh.Indices().data();
    entry.vertexCount = positions.size();
    entry.indexCount = mesh.Indices().size();
}

// vao stands for all three names, as Upload makes them together; zeroing them makes a second call
// harmless.
void MeshCache::Free(GpuMesh& gpu) {
    if (!gpu.vao) return;
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
    gpu = {};
}

}  // namespace engine
