// ParticleDrawer: draws the live particles of a frame's emitters as camera-facing quads with a
// soft round dot, over everything else (after the canvases). An emitter under a screen-space
// canvas lives in screen pixels; any other is seen through the camera given, each particle's quad
// sized by how large its size looks at its depth, and left out when behind the camera.
//
// Needs a current GL context for its whole life.
#pragma once

#include <vector>

#include "engine/gl/GlApi.h"
#include "engine/render/Image2D.h"

namespace engine {

class Camera;
class ParticleEmitter;
class UiRenderer;

class ParticleDrawer {
public:
    static constexpr int DotSize = 32;

    ParticleDrawer();
    ~ParticleDrawer();
    ParticleDrawer(const ParticleDrawer&) = delete;
    ParticleDrawer& operator=(const ParticleDrawer&) = delete;

    // Between ui.Begin and ui.End. `camera` may be null: world particles are then left out.
    // Answers how many particles were drawn.
    int Draw(const std::vector<ParticleEmitter*>& emitters, const Camera* camera, UiRenderer& ui);

    // White, opaque over the inner 60% of the radius and fading to clear at the rim.
    static Image2D DotImage(int size = DotSize);

private:
    GLuint dot_ = 0;
};

}  // namespace engine
