// ProceduralMesh: the built-in shapes, centred on the origin, with outward normals, uvs and
// triangles facing out. Segment counts below the minimum are raised to it; multiples of four
// put vertices on the axes, so the bounds are exactly the shape's extent.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class ProceduralMesh {
public:
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::One());
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Along Y: flat caps at +-height/2.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // Along Y; height is end to end, caps included, and never less than the diameter.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
    // Base disc at -height/2, apex at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // Ring in the XZ plane: `radius` to the tube's centre, `tubeRadius` across the tube.
    static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tubeRadius = 0.2f, int segments = 24, int tubeSegments = 12);
    // In the XY plane, facing -Z (towards a camera that looks along +Z).
    static std::shared_ptr<Mesh> Quad(Vector2 size = Vector2::One());

    // Segments around for a round shape drawn `pixels` in radius: the fewest (an even number, 8 to
    // 32) whose outline stays within `tolerance` pixels of the circle. Small shapes get few
    // triangles, which a software rasterizer pays for in every frame. The default tolerance is
    // about what an edge drawn without smoothing strays anyway. (A count that is no multiple of
    // four leaves one axis's bounds a little inside the round extent.)
    static int SegmentsForRadius(float pixels, float tolerance = 1.5f);
};

}  // namespace engine
