// ParticleDrawer: draws the live particles of a frame's emitters as camera-facing quads with a
// soft round dot. An emitter under a screen-space canvas lives in screen pixels and is drawn with
// that canvas, over its graphics and under the canvases sorted above it (a window opened over it,
// the dimming behind a window); any other is seen through the camera given, drawn after the world
// and under every canvas, each particle's quad sized by how large its size looks at its depth, and
// left out when behind the camera.
//
// Needs a current GL context for its whole life.
#pragma once

#include <vector>

#include "engine/gl/GlApi.h"
#include "engine/render/Image2D.h"

namespace engine {

class Camera;
class Canvas;
class ParticleEmitter;
class UiRenderer;

class ParticleDrawer {
public:
    static constexpr int DotSize = 32;

    ParticleDrawer();
    ~ParticleDrawer();
    ParticleDrawer(const ParticleDrawer&) = delete;
    ParticleDrawer& operator=(const ParticleDrawer&) = delete;

    // Between ui.Begin and ui.End, each answering how many particles it drew.
    // The world's emitters (under no screen-space canvas); `camera` may be null: none then draws.
    int DrawWorld(const std::vector<ParticleEmitter*>& emitters, const Camera* camera, UiRenderer& ui);
    // The emitters drawn with the canvas: those whose nearest canvas sorts with it.
    int DrawCanvas(const std::vector<ParticleEmitter*>& emitters, const Canvas* canvas, UiRenderer& ui);

    // White, opaque over the inner 60% of the radius and fading to clear at the rim.
    static Image2D DotImage(int size = DotSize);

private:
    GLuint dot_ = 0;
};

}  // namespace engine
