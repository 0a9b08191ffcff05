/*
 * Generates the built-in shapes by feeding points to a Builder, which gathers vertices, normals,
 * uvs and indices and hands them to a Mesh in Finish. Round shapes describe a profile, often
 * through Arc, that Lathe turns around the Y axis; Disc closes flat ends, while Box and Quad add
 * their corners directly. Triangles all pass through Builder::Triangle, so the shape code need not
 * care about winding. A Builder serves one mesh, since Finish moves its data out.
 */
#include "engine/render/ProceduralMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Collects vertices and triangles; each triangle is wound to face along its vertices' normals,
// and slivers (at poles and apexes, where a ring shrinks to a point) are dropped.
struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<int> indices;

    int Add(Vector3 p, Vector3 n, Vector2 uv) {
        vertices.push_back(p);
        normals.push_back(n.Normalized());
        uvs.push_back(uv);
        return static_cast<int>(vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) {
        Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product is twice the triangle's area, so this compares a squared length:
        // anything under 1e-7 long is dropped.
        if (face.SqrMagnitude() < 1e-14f) return;
        // Swapping two corners reverses the face. The normals must therefore be right before a
        // triangle is added, as they alone decide which side is the front.
        if (Vector3::Dot(face, normals[a] + normals[b] + normals[c]) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    void Quad(int a, int b, int c, int d) {  // a-b along one edge, c-d opposite
        Triangle(a, b, d);
        Triangle(a, d, c);
    }

    // Revolves a profile (distance from the Y axis, height, and the profile's outward normal in
    // the same two terms) around Y.
    struct ProfilePoint {
        float radius, y, normalRadius, normalY;
    };
    void Lathe(const std::vector<ProfilePoint>& profile, int segments) {
        int rowStart = static_cast<int>(vertices.size());
        // One extra column repeats the first position with u = 1, so the texture does not run
        // backwards across the seam. With 24 segments each row has 25 vertices.
        int stride = segments + 1;
        for (std::size_t i = 0; i < profile.size(); ++i) {
            const ProfilePoint& p = profile[i];
            // Rows run from v = 1 at the first profile point to 0 at the last; a single point
            // would divide by zero.
            float v = profile.size() > 1 ? 1.0f - static_cast<float>(i) / (profile.size() - 1) : 0.0f;
            for (int j = 0; j <= segments; ++j) {
                float phi = 2.0f * Mathf::Pi * j / segments;
                float c = std::cos(phi), s = std::sin(phi);
                Add({p.radius * c, p.y, p.radius * s}, {p.normalRadius * c, p.normalY, p.normalRadius * s},
                    {static_cast<float>(j) / segments, v});
            }
        }
        for (std::size_t i = 0; i + 1 < profile.size(); ++i)
            for (int j = 0; j < segments; ++j) {
                // a and a + 1 are neighbours on one row, c and c + 1 the same columns on the next.
                // Where a row shrinks to a pole, one of the quad's two triangles has no area and
                // is dropped, leaving a fan.
                int a = rowStart + static_cast<int>(i) * stride + j;
                int c = a + stride;
                Quad(a, a + 1, c, c + 1);
            }
    }
    // A flat disc at height y facing up or down.
    void Disc(float radius, float y, bool up, int segments) {
        Vector3 n = up ? Vector3::Up() : Vector3::Down();
        int center = Add({0, y, 0}, n, {0.5f, 0.5f});
        int first = static_cast<int>(vertices.size());
        for (int j = 0; j <= segments; ++j) {
            float phi = 2.0f * Mathf::Pi * j / segments;
            float c = std::cos(phi), s = std::sin(phi);
            Add({radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
        }
        for (int j = 0; j < segments; ++j) Triangle(center, first + j, first + j + 1);
    }

    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        // Vertices go first: normals and uvs are checked against their count, and indices must
        // name existing ones.
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUvs(std::move(uvs));
        mesh->SetIndices(std::move(indices));
        return mesh;
    }
};

// Points of a half circle of `radius` around height `centerY`, from angle `from` to `to`
// (0 = straight up, pi = straight down), `steps` intervals.
void Arc(std::vector<Builder::ProfilePoint>& out, float radius, float centerY, float from, float to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        float t = from + (to - from) * i / steps;
        float s = std::sin(t), c = std::cos(t);
        // The sine and cosine are also the outward normal, already of unit length.
        out.push_back({radius * s, centerY + radius * c, s, c});
    }
}

int AtLeast(int value, int minimum) { return std::max(value, minimum); }

}  // namespace

std::shared_ptr<Mesh> ProceduralMesh::Box(Vector3 size) {
    Builder b;
    Vector3 h = size * 0.5f;
    // Each face: its normal and two in-plane axes.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        int first = static_cast<int>(b.vertices.size());
        // Bit 0 of k picks the side along the first in-plane axis and bit 1 along the second, the
        // corner order Builder::Quad expects. For size (2, 4, 6), k = 1 on the +X face gives (1,
        // -1, 1), scaled by h to (1, -2, 3). Faces share no vertices, so each keeps its flat
        // normal.
        for (int k = 0; k < 4; ++k) {
            float u = (k & 1) ? 1.0f : -1.0f, v = (k & 2) ? 1.0f : -1.0f;
            Vector3 p = f[0] + f[1] * u + f[2] * v;
            b.Add(Vector3::Scale(p, h), f[0], {(u + 1) * 0.5f, (v + 1) * 0.5f});
        }
        b.Quad(first, first + 1, first + 2, first + 3);
    }
    return b.Finish("Box");
}

int ProceduralMesh::SegmentsForRadius(float pixels, float tolerance) {
    constexpr int kFewest = 8;
    constexpr int kMost = 32;
    // Written as negations so that NaN also ends here. A radius within the tolerance would push
    // the acos argument to 0 or below.
    if (!(pixels > tolerance) || !(tolerance > 0)) return kFewest;
    // A polygon of n sides strays r (1 - cos(pi / n)) from its circle.
    const float needed = Mathf::Pi / std::acos(1.0f - tolerance / pixels);
    // Halving, rounding up and doubling gives an even count. For 100 pixels and tolerance 1.5,
    // acos(0.985) is about 0.173, so 18.1 sides are needed and 20 are used; 10 pixels need only 6
    // and are raised to 8.
    const int segments = static_cast<int>(std::ceil(needed / 2.0f)) * 2;
    return std::clamp(segments, kFewest, kMost);
}

std::shared_ptr<Mesh> ProceduralMesh::Sphere(float radius, int segments, int rings) {
    Builder b;
    std::vector<Builder::ProfilePoint> profile;
    Arc(profile, radius, 0, 0, Mathf::Pi, AtLeast(rings, 2));
    b.Lathe(profile, AtLeast(segments, 3));
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> ProceduralMesh::Cylinder(float radius, float height, int segments) {
    Builder b;
    segments = AtLeast(segments, 3);
    float h = height * 0.5f;
    b.Lathe({{radius, h, 1, 0}, {radius, -h, 1, 0}}, segments);
    b.Disc(radius, h, true, segments);
    b.Disc(radius, -h, false, segments);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> ProceduralMesh::Capsule(float radius, float height, int segments, int capRings) {
    Builder b;
    capRings = AtLeast(capRings, 1);
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5, with the poles at
    // +-1. At or below the diameter it is 0 and the shape becomes a sphere.
    float straight = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
    std::vector<Builder::ProfilePoint> profile;
    Arc(profile, radius, straight, 0, Mathf::Pi * 0.5f, capRings);
    // Both arcs include the equator, so two rows with level normals face each other and Lathe's
    // quads between them form the straight wall. When they coincide, those triangles have no area
    // and are dropped.
    Arc(profile, radius, -straight, Mathf::Pi * 0.5f, Mathf::Pi, capRings);
    b.Lathe(profile, AtLeast(segments, 3));
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> ProceduralMesh::Cone(float radius, float height, int segments) {
    Builder b;
    segments = AtLeast(segments, 3);
    float h = height * 0.5f;
    float slant = std::sqrt(radius * radius + height * height);
    // The normal is perpendicular to the slanted side: radius 3 and height 4 give slant 5 and
    // normal (0.8, 0.6). A zero slant would divide by zero.
    float nr = slant > 0 ? height / slant : 1.0f, ny = slant > 0 ? radius / slant : 0.0f;
    // The apex is a whole row of vertices at one point, each with the normal of its own direction.
    b.Lathe({{0, h, nr, ny}, {radius, -h, nr, ny}}, segments);
    b.Disc(radius, -h, false, segments);
    return b.Finish("Cone");
}

std::shared_ptr<Mesh> ProceduralMesh::Torus(float radius, float tubeRadius, int segments, int tubeSegments) {
    Builder b;
    tubeSegments = AtLeast(tubeSegments, 3);
    std::vector<Builder::ProfilePoint> profile;
    // The last point repeats the first to close the tube, with its own v for the texture.
    for (int i = 0; i <= tubeSegments; ++i) {
        float t = 2.0f * Mathf::Pi * i / tubeSegments;
        float c = std::cos(t), s = std::sin(t);
        profile.push_back({radius + tubeRadius * c, tubeRadius * s, c, s});
    }
    b.Lathe(profile, AtLeast(segments, 3));
    return b.Finish("Torus");
}

std::shared_ptr<Mesh> ProceduralMesh::Quad(Vector2 size) {
    Builder b;
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    Vector3 n = Vector3::Back();
    int a = b.Add({-hx, -hy, 0}, n, {0, 0});
    int c = b.Add({hx, -hy, 0}, n, {1, 0});
    int d = b.Add({-hx, hy, 0}, n, {0, 1});
    int e = b.Add({hx, hy, 0}, n, {1, 1});
    // Corners go in bottom-left, bottom-right, top-left, top-right. That order faces +Z, so
    // Triangle swaps each to match the normal.
    b.Quad(a, c, d, e);
    return b.Finish("Quad");
}

}  // namespace engine
