/*
 * Checks the built-in shapes, the rules for setting mesh data at run time, and the world bounds of
 * a renderer. The shapes are measured from their own vertices and triangles and compared with the
 * textbook size and area, which reveals missing, doubled or reversed faces without listing any
 * vertex. Runtime meshes are given bad data in several forms and must refuse it without changing.
 * The bounds test applies a chain of transform changes to one object and compares the box after
 * each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "tests/testkit/TestApp.h"

using namespace engine;

namespace {

// A tolerance of 0, as used for the bounds of runtime meshes, asks for exact equality.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(ProceduralMeshTest, ShapesHaveTheirExtentAreaAndOutwardFaces) {
    const float pi = Mathf::Pi;
    // Where a vertex's outward direction starts: the centre, or for a torus the tube's centre line.
    auto fromCenter = [](Vector3) { return Vector3::Zero(); };
    // Drops the vertex onto the XZ plane and moves it to the ring's radius. With radius 0.5, the
    // vertex (0.7, 0, 0) gives (0.5, 0, 0), so its outward direction is (0.2, 0, 0). From the
    // torus centre, vertices on the inner side would seem to face inward.
    auto fromRing = [](float radius) {
        return [radius](Vector3 v) { return Vector3(v.x, 0, v.z).Normalized() * radius; };
    };
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        Vector3 size;
        float area;
        std::function<Vector3(Vector3)> inside;
        float areaTolerance = 0.03f;  // a faceted surface is a little smaller than the true one
    };
    // The areas follow the usual formulas. The box has 2 * (2 + 3 + 6) = 22, and the cone adds its
    // base to pi * r * slant, with a slant of sqrt(1 + 0.25). The default capsule is a sphere of
    // radius 0.5 plus a tube of height 2 - 1 = 1. The short capsule asks for a height of 0.2, less
    // than its two caps need, and must come out as a plain sphere. The coarse sphere has few
    // facets, so it gets a wider tolerance.
    const Case cases[] = {
        {"box", ProceduralMesh::Box({1, 2, 3}), {1, 2, 3}, 2 * (2 + 3 + 6), fromCenter},
        {"sphere", ProceduralMesh::Sphere(), {1, 1, 1}, 4 * pi * 0.25f, fromCenter},
        {"sphere coarse", ProceduralMesh::Sphere(2, 8, 4), {4, 4, 4}, 4 * pi * 4, fromCenter, 0.15f},
        {"cylinder", ProceduralMesh::Cylinder(), {1, 2, 1}, 2 * pi * 0.5f * 2 + 2 * pi * 0.25f, fromCenter},
        {"capsule", ProceduralMesh::Capsule(), {1, 2, 1}, 4 * pi * 0.25f + 2 * pi * 0.5f * 1, fromCenter},
        {"capsule short", ProceduralMesh::Capsule(0.5f, 0.2f), {1, 1, 1}, 4 * pi * 0.25f, fromCenter},
        {"cone", ProceduralMesh::Cone(), {1, 1, 1}, pi * 0.25f + pi * 0.5f * std::sqrt(1.25f), fromCenter},
        {"torus", ProceduralMesh::Torus(), {1.4f, 0.4f, 1.4f}, 4 * pi * pi * 0.5f * 0.2f, fromRing(0.5f)},
        {"quad", ProceduralMesh::Quad({2, 3}), {2, 3, 0}, 6, fromCenter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = *c.mesh;
        ExpectNear(m.GetBounds().center, Vector3::Zero(), 1e-5f);
        ExpectNear(m.GetBounds().Size(), c.size, 1e-4f);
        // These checks are fatal because the loop below uses one index for vertices, normals and
        // uvs.
        ASSERT_EQ(m.Normals().size(), m.Vertices().size());
        ASSERT_EQ(m.Uvs().size(), m.Vertices().size());
        ASSERT_GT(m.TriangleCount(), 0);
        for (std::size_t i = 0; i < m.Vertices().size(); ++i) {
            EXPECT_NEAR(m.Normals()[i].Magnitude(), 1.0f, 1e-4f);
            Vector3 out = m.Vertices()[i] - c.inside(m.Vertices()[i]);
            // A vertex on its own starting point has no outward direction to compare with.
            if (out.SqrMagnitude() > 1e-8f) {
                // The quad's vertices lie in its plane, at right angles to the normal, so the
                // product is 0 there. The small negative limit allows for rounding.
                EXPECT_GE(Vector3::Dot(m.Normals()[i], out), -1e-5f) << "vertex " << i;
            }
            EXPECT_TRUE(m.Uvs()[i].x >= 0 && m.Uvs()[i].x <= 1 && m.Uvs()[i].y >= 0 && m.Uvs()[i].y <= 1);
        }
        float area = 0;
        const auto& idx = m.Indices();
        int inward = 0;
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            Vector3 a = m.Vertices()[idx[t]], b = m.Vertices()[idx[t + 1]], d = m.Vertices()[idx[t + 2]];
            // The cross product is twice as long as the triangle's area, and its direction depends
            // on the order of the three corners.
            Vector3 face = Vector3::Cross(b - a, d - a);
            area += face.Magnitude() * 0.5f;
            Vector3 n = m.Normals()[idx[t]] + m.Normals()[idx[t + 1]] + m.Normals()[idx[t + 2]];
            // Compares the winding with the vertex normals. A triangle without area gives 0 and is
            // counted too, so collapsed triangles, for example at a sphere's poles, also fail the
            // test.
            if (Vector3::Dot(face, n) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0) << "every triangle faces out";
        // Flat facets with their corners on a curved surface cover less than the surface does, so
        // going over the true area points to extra faces.
        EXPECT_LE(area, c.area * 1.001f) << "no face is doubled";
        EXPECT_GE(area, c.area * (1 - c.areaTolerance)) << "no face is missing";
    }
    // The quad faces -Z, towards a viewer who looks along +Z.
    ExpectNear(ProceduralMesh::Quad()->Normals().front(), Vector3::Back(), 1e-6f);
}

TEST(ProceduralMeshTest, RoundShapesGetTheSegmentsTheirSizeOnTheScreenNeeds) {
    struct Case {
        float pixels;
        int segments;
    };
    // A polygon of n sides strays r (1 - cos(pi / n)) from its circle; the default keeps that
    // within a pixel and a half, in even counts between 8 and 32.
    for (const Case& c : {Case{0, 8}, Case{5, 8}, Case{13, 8}, Case{20, 10}, Case{29, 10}, Case{36, 12},
                          Case{73, 16}, Case{1000, 32}}) {
        // For a radius of 20 pixels, 8 sides stray 20 * 0.076 = 1.52, just over the limit, so 10
        // are used. At 36 pixels 10 sides stray 1.76, so it takes 12.
        const int n = ProceduralMesh::SegmentsForRadius(c.pixels);
        EXPECT_EQ(n, c.segments) << c.pixels << " pixels";
        // At the cap of 32 the limit no longer has to hold: a radius of 1000 pixels strays by
        // about 4.8.
        if (n < 32) {
            EXPECT_LE(c.pixels * (1 - std::cos(Mathf::Pi / static_cast<float>(n))), 1.5f + 1e-4f);
        }
    }
    // 8 sides stray 2.74 pixels here, too much for the default but within 4.
    EXPECT_EQ(ProceduralMesh::SegmentsForRadius(36, 4.0f), 8) << "a looser tolerance needs fewer";
}

TEST(MeshTest, RuntimeMeshesCheckTheirData) {
    LogCapture log;
    Mesh m("custom");
    EXPECT_EQ(m.GetBounds().Size(), Vector3::Zero());
    // Vertices must come first, because indices, normals and uvs are checked against their count.
    // The bounds follow at once, without a separate call.
    ASSERT_TRUE(m.SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 3, -1}, {1, 1, 1}}));
    ExpectNear(m.GetBounds().Min(), {0, 0, -1}, 0);
    ExpectNear(m.GetBounds().Max(), {2, 3, 1}, 0);
    EXPECT_TRUE(m.SetIndices({0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(m.TriangleCount(), 2);

    // With four vertices the highest valid index is 3. The calls below fail on an incomplete
    // triangle, one normal for four vertices and three uvs for four vertices.
    EXPECT_FALSE(m.SetIndices({0, 1, 4}));
    EXPECT_FALSE(m.SetIndices({0, 1}));
    EXPECT_FALSE(m.SetNormals({{0, 0, 1}}));
    EXPECT_FALSE(m.SetUvs({{0, 0}, {1, 1}, {0, 1}}));
    EXPECT_FALSE(m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}})) << "vertex 3 is still in use";
    // A refused call leaves the earlier data in place. Each of the five refusals logs one error.
    EXPECT_EQ(m.TriangleCount(), 2);
    EXPECT_EQ(m.VertexCount(), 4);
    EXPECT_EQ(log.Count(LogLevel::Error, "mesh 'custom' refused"), 5);

    EXPECT_TRUE(m.SetNormals(std::vector<Vector3>(4, Vector3::Up())));
    EXPECT_TRUE(m.SetUvs(std::vector<Vector2>(4)));
    // Growing to five vertices is accepted, since the indices up to 3 remain valid.
    EXPECT_TRUE(m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 5, 5}}));
    EXPECT_TRUE(m.Normals().empty()) << "normals for another vertex count are dropped";
    ExpectNear(m.GetBounds().Max(), {5, 5, 5}, 0);
    m.Clear();
    EXPECT_EQ(m.VertexCount(), 0);
    EXPECT_EQ(m.TriangleCount(), 0);
}

TEST(MeshRendererTest, WorldBoundsFollowTheTransform) {
    testkit::TestApp app;
    GameObject* parent = GameObject::Create("parent");
    GameObject* go = GameObject::Create("item", parent->transform());
    go->AddComponent<MeshFilter>(ProceduralMesh::Box({1, 2, 1}));
    auto* renderer = go->AddComponent<MeshRenderer>();
    struct Case {
        std::function<void()> change;
        Vector3 center;
        Vector3 size;
    };
    const float r2 = std::sqrt(2.0f);
    // The changes add up, so the order of the cases matters. Turned 45 degrees about Y, the 1 by 1
    // base spans its diagonal, sqrt(2). The last case turns the box about Z instead, which swaps
    // width and height to (2, 1, 1), and the parent's scale of 3 then gives the size (6, 3, 3) and
    // moves the centre from (1, 2, 3) to (3, 6, 9).
    const Case cases[] = {
        {[] {}, {0, 0, 0}, {1, 2, 1}},
        {[&] { go->transform()->SetLocalPosition({1, 2, 3}); go->transform()->SetLocalScale({2, 1, 1}); }, {1, 2, 3}, {2, 2, 1}},
        {[&] { go->transform()->SetLocalScale(Vector3::One()); go->transform()->SetLocalEulerAngles({0, 45, 0}); },
         {1, 2, 3}, {r2, 2, r2}},
        {[&] { go->transform()->SetLocalEulerAngles({0, 0, 90}); parent->transform()->SetLocalScale({3, 3, 3}); },
         {3, 6, 9}, {6, 3, 3}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        cases[i].change();
        Bounds b = renderer->WorldBounds();
        ExpectNear(b.center, cases[i].center, 1e-4f);
        ExpectNear(b.Size(), cases[i].size, 1e-4f);
    }
    // Without a mesh the bounds shrink to a point at the object's world position.
    go->GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    ExpectNear(renderer->WorldBounds().center, go->transform()->Position(), 1e-5f);
    EXPECT_EQ(renderer->WorldBounds().Size(), Vector3::Zero());
}

}  // namespace
