/*
 * Both draw calls run the same loop in DrawPicked and differ only in the predicate they hand it.
 * The loop finds an emitter's place from its canvas ancestors, asks the predicate, then turns each
 * visible particle into a square of the dot texture queued through UiRenderer. DrawWorld takes
 * places that are not screen and DrawCanvas takes screen places with a matching sorting canvas, so
 * no emitter is drawn by both.
 */
#include "engine/gl/ParticleDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gl/TextureCache.h"
#include "engine/gl/UiRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Where an emitter draws: in screen space when the root of its nearest canvas is not a world-space
// one; hidden under a switched-off canvas, which hides its whole subtree as it does for graphics.
struct CanvasPlace {
    bool screen = false;
    bool hidden = false;
    const Canvas* sorting = nullptr;  // the canvas a screen emitter draws with
};

// The walk goes on to the top of the hierarchy after the nearest canvas is found, because a
// disabled canvas higher up hides the emitter too.
CanvasPlace PlaceOf(const ParticleEmitter& emitter) {
    CanvasPlace place;
    const Canvas* nearest = nullptr;
    for (const Transform* t = emitter.transform(); t; t = t->Parent()) {
        const Canvas* canvas = t->gameObject()->GetComponent<Canvas>();
        if (!canvas) continue;
        if (!canvas->Enabled()) place.hidden = true;
        if (!nearest) nearest = canvas;
    }
    if (nearest) {
        // The render mode is read from the root, so a nested canvas's own mode does not count;
        // without a root the nearest canvas stands in.
        const Canvas* root = nearest->RootCanvas();
        place.screen = (root ? root : nearest)->GetRenderMode() != RenderMode::WorldSpace;
        place.sorting = nearest->SortingCanvas();
    }
    return place;
}

// The live particles of the emitters `pick` takes, with the dot texture.
template <class Pick>
int DrawPicked(GLuint dot, const std::vector<ParticleEmitter*>& emitters, const Camera* camera, UiRenderer& ui,
               const Pick& pick) {
    int drawn = 0;
    const Rect uv(0, 0, 1, 1);
    for (const ParticleEmitter* emitter : emitters) {
        const std::vector<Particle>& particles = emitter->Particles();
        if (particles.empty() || !emitter->IsActiveAndEnabled()) continue;
        const CanvasPlace place = PlaceOf(*emitter);
        if (!pick(place)) continue;
        const bool screen = place.screen;
        if (place.hidden || (!screen && !camera)) continue;
        const Transform* t = emitter->transform();
        const Matrix4x4 m = t->LocalToWorldMatrix();
        const Vector3 lossy = t->LossyScale();
        // A quad has one size, so the x and y scales are averaged; a lossy scale of (2, -4) gives
        // 3, the absolute values keeping a mirrored emitter's size positive.
        const float scale = (std::fabs(lossy.x) + std::fabs(lossy.y)) * 0.5f;
        const Vector3 up = screen ? Vector3::Up() : camera->transform()->Up();
        for (const Particle& p : particles) {
            if (p.Tint.a <= 0 || p.Size <= 0) continue;
            const Vector3 world = m.MultiplyPoint3x4(p.Position);
            const float half = p.Size * scale * 0.5f;
            Vector2 centre{world.x, world.y};
            float radius = half;
            if (!screen) {
                const Vector3 c = camera->WorldToScreenPoint(world);
                if (c.z <= 0) continue;
                // A second point, half a size away along the camera's up, is projected too; its
                // pixel distance from the centre is the radius at this depth.
                const Vector3 edge = camera->WorldToScreenPoint(world + up * half);
                centre = {c.x, c.y};
                radius = std::hypot(edge.x - c.x, edge.y - c.y);
            }
            // The comparison is negated so that a NaN radius is skipped as well; infinity needs
            // the second test.
            if (!(radius > 0.25f) || !std::isfinite(radius)) continue;
            ui.DrawScreenQuad(Rect(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius), dot, uv, p.Tint);
            ++drawn;
        }
    }
    return drawn;
}
}  // namespace

ParticleDrawer::ParticleDrawer() : dot_(TextureCache::Upload(DotImage())) {}

ParticleDrawer::~ParticleDrawer() { glDeleteTextures(1, &dot_); }

Image2D ParticleDrawer::DotImage(int size) {
    Image2D image(size, size);
    const float half = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance is taken from the pixel's centre and divided by the half size, so 1 is the
            // rim and the corners beyond it clamp to clear. At 0.9 the ramp gives 0.25, which the
            // smoothing curve turns into about 0.16.
            const float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
            const float a = Mathf::Clamp01((1 - d) / 0.4f);  // solid to 60% of the radius
            image.SetPixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
        }
    return image;
}

int ParticleDrawer::DrawWorld(const std::vector<ParticleEmitter*>& emitters, const Camera* camera, UiRenderer& ui) {
    return DrawPicked(dot_, emitters, camera, ui, [](const CanvasPlace& place) { return !place.screen; });
}

int ParticleDrawer::DrawCanvas(const std::vector<ParticleEmitter*>& emitters, const Canvas* canvas, UiRenderer& ui) {
    // The null camera is never read: the predicate lets only screen places through, and those need
    // no projection.
    return DrawPicked(dot_, emitters, nullptr, ui,
                     [canvas](const CanvasPlace& place) { return place.screen && place.sorting == canvas; });
}

}  // namespace engine
