// WorldRenderer: draws what one camera sees: every enabled mesh renderer on a layer the camera
// culls in, opaque queues first (in queue order), then transparent ones from back to front. One
// program shades the four material shaders: "lit" (ambient plus up to eight lights), "outline"
// (lit, then the back faces pushed out along the normals in _OutlineColor by _OutlineWidth),
// "transparent" (lit, blended, no depth writes) and "floor" (lit, fading into the camera's
// background with distance, from _FadeStart to _FadeEnd). Shadows are not drawn.
//
// Software GL pays mostly per draw call, so renderers of the same mesh with untextured lit or
// outline materials are drawn together, one instanced draw per run (opaque ones are ordered by
// mesh, then nearest first).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/gl/MeshCache.h"
#include "engine/gl/ShaderProgram.h"
#include "engine/gl/TextureCache.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;

class WorldRenderer {
public:
    static constexpr float DefaultOutlineWidth = 0.03f;
    static constexpr float DefaultFadeStart = 8.0f;
    static constexpr float DefaultFadeEnd = 20.0f;

    explicit WorldRenderer(TextureCache& textures);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Draws into the bound framebuffer within `viewport` (pixels from the bottom-left). The
    // viewport is cleared to the camera's background when `clearColor`, else only its depth.
    void DrawCamera(const Camera& camera, const FrameView& frame, const Rect& viewport, bool clearColor);

    MeshCache& Meshes() { return meshes_; }
    int DrawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    struct Entry {
        const MeshCache::GpuMesh* mesh;
        const Material* material;
        Matrix4x4 model;
        int queue;
        float distance;
        bool batches;  // lit or outline: may share an instanced draw with entries of its mesh drawn alike
    };
    // Per-instance attributes, as the world program reads them.
    struct Instance {
        float model[16];
        float normal[12];
        float color[4];
        float params[4];
    };
    static GLuint MakeBuffer();
    void SetLights(const FrameView& frame);
    void DrawRuns(const std::vector<Entry>& entries);
    void DrawRun(const Entry* first, const Entry* last);
    void Upload();

    TextureCache& textures_;
    ShaderProgram program_;
    GLuint instanceBuffer_;  // before meshes_, which points every vertex array at it
    MeshCache meshes_;
    std::vector<Instance> instances_;
    Material defaultMaterial_;
    int drawCalls_ = 0;
};

}  // namespace engine
