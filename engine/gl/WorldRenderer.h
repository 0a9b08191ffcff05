// WorldRenderer: draws what one camera sees: every enabled mesh renderer on a layer the camera
// culls in, opaque queues first (in queue order), then transparent ones from back to front. One
// program shades the four material shaders: "lit" (ambient plus up to eight lights), "outline"
// (lit, then the back faces pushed out along the normals in _OutlineColor by _OutlineWidth),
// "transparent" (lit, blended, no depth writes) and "floor" (lit, fading into the camera's
// background with distance, from _FadeStart to _FadeEnd, with _LightTex blended over its picture by
// _Light: the tray's lit and warning slots).
//
// Shadows: the first directional light whose shadows are on casts them. Its shadow map is fitted
// around the renderers that cast (the board's heap), in depth also around those that receive, and
// drawn before the camera's view; a receiving surface outside the map is lit. Soft shadows filter
// four taps, hard ones take one.
//
// Transparent materials blend per pixel (their colour's alpha times their picture's); an outline
// on a transparent material is drawn first and blended with that same alpha, so a faded item gets
// a faded outline.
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

// Per-instance attributes, as the world program reads them.
struct WorldRendererInstance {
    float model[16];
    float normal[12];
    float color[4];
    float params[4];  // outline push, receives the shadow (1 or 0)
};

class WorldRenderer {
public:
    static constexpr float DefaultOutlineWidth = 0.03f;
    static constexpr float DefaultFadeStart = 8.0f;
    static constexpr float DefaultFadeEnd = 20.0f;
    static constexpr int DefaultShadowMapSize = 512;

    explicit WorldRenderer(TextureCache& textures);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Draws into the bound framebuffer within `viewport` (pixels from the bottom-left). The
    // viewport is cleared to the camera's background when `clearColor`, else only its depth.
    void DrawCamera(const Camera& camera, const FrameView& frame, const Rect& viewport, bool clearColor);

    MeshCache& Meshes() { return meshes_; }
    int DrawCalls() const { return drawCalls_; }
    // The shadow map's side in pixels (at least 64).
    int ShadowMapSize() const { return shadowSize_; }
    void SetShadowMapSize(int pixels);
    // Whether the last camera drawn had a shadow.
    bool ShadowDrawn() const { return shadowDrawn_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    struct Entry {
        const MeshCache::GpuMesh* mesh;
        const Material* material;
        Matrix4x4 model;
        int queue;
        float distance;
        bool batches;  // lit or outline: may share an instanced draw with entries of its mesh drawn alike
        bool receives;
        bool transparent;
        Bounds bounds;  // in the world
    };
    static GLuint MakeBuffer();
    void SetLights(const FrameView& frame);
    // Draws the shadow casters' depth; the index of the shadowing light, or -1 for none.
    int DrawShadowMap(const FrameView& frame, const std::vector<Entry>& casters);
    void DrawRuns(const std::vector<Entry>& entries, bool depthOnly = false);
    void DrawRun(const Entry* first, const Entry* last, bool depthOnly);
    void DrawOutlines(const Entry* first, const Entry* last);
    void UseTexture(const Material& material);
    void Upload();

    TextureCache& textures_;
    ShaderProgram program_;
    GLuint instanceBuffer_;  // before meshes_, which points every vertex array at it
    MeshCache meshes_;
    std::vector<WorldRendererInstance> instances_;
    Material defaultMaterial_;
    int drawCalls_ = 0;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;
    int shadowSize_ = DefaultShadowMapSize, shadowTextureSize_ = 0;
    bool shadowDrawn_ = false;
};

}  // namespace engine
