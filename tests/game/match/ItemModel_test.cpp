// The cookie-cutter token cut from a traced picture: it fills the catalogue's box, its faces carry
// the picture and its side band the edge colour, and every triangle faces out; fitted at the
// picture's own aspect, a long diagonal picture lies along its long box. The turn of an item's look
// that keeps its picture towards the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/match/ItemFacing.h"
#include "game/match/ItemModel.h"

namespace {

using engine::Vector2;
using engine::Vector3;

game::ItemArtTable Table() {
    game::ItemArtTable table;
    table.Atlas = "ATLAS";
    table.AtlasSize = {100, 50};
    return table;
}

// An L-shaped picture of 20 x 20 pixels at (10, 5) in the atlas, its outline in half pixels.
game::ItemArtEntry LShape() {
    game::ItemArtEntry entry;
    entry.id = "l";
    entry.Rect = {10, 5, 20, 20};
    entry.Edge = {90, 45};
    entry.Outline = {0, 0, 16, 0, 16, 24, 40, 24, 40, 40, 0, 40};
    return entry;
}

TEST(ItemModelTest, TheTokenFillsTheBoxAndItsFacesCarryThePicture) {
    const game::ItemArtTable table = Table();
    const game::ItemArtEntry entry = LShape();
    const Vector2 edgeUv{0.9f, 1 - 45.0f / 50};
    struct Case {
        const char* name;
        Vector3 size;
        int thick;  // the axis of the faces' normal
    };
    const Case cases[] = {
        {"round (all alike)", {0.8f, 0.8f, 0.8f}, 1},
        {"flat", {1.0f, 0.15f, 1.0f}, 1},
        {"long", {0.35f, 1.0f, 0.35f}, 2},
        {"thin across", {0.2f, 0.9f, 0.7f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<engine::Mesh> mesh = game::ItemModel::Build(entry, table, c.size);
        ASSERT_NE(mesh, nullptr);
        const engine::Bounds& bounds = mesh->GetBounds();
        EXPECT_NEAR(bounds.Size().x, c.size.x, 1e-5f);
        EXPECT_NEAR(bounds.Size().y, c.size.y, 1e-5f);
        EXPECT_NEAR(bounds.Size().z, c.size.z, 1e-5f);
        EXPECT_NEAR(bounds.center.Magnitude(), 0, 1e-5f);

        int faceCorners = 0;
        for (std::size_t i = 0; i < mesh->Vertices().size(); ++i) {
            const Vector3 n = mesh->Normals()[i];
            const float along = c.thick == 0 ? n.x : c.thick == 1 ? n.y : n.z;
            const Vector2 uv = mesh->Uvs()[i];
            if (std::fabs(std::fabs(along) - 1) < 1e-5f) {
                // A face corner: on the picture's rectangle in the atlas.
                ++faceCorners;
                EXPECT_GE(uv.x, 10.0f / 100 - 1e-5f);
                EXPECT_LE(uv.x, 30.0f / 100 + 1e-5f);
                EXPECT_GE(uv.y, 1 - 25.0f / 50 - 1e-5f);
                EXPECT_LE(uv.y, 1 - 5.0f / 50 + 1e-5f);
            } else {
                EXPECT_NEAR(std::fabs(along), 0, 1e-5f) << "a side normal leaves the faces' plane";
                EXPECT_NEAR(uv.x, edgeUv.x, 1e-6f);
                EXPECT_NEAR(uv.y, edgeUv.y, 1e-6f);
            }
        }
        EXPECT_EQ(faceCorners, 12) << "six outline corners on each face";
        // Front faces are those whose normal cross(b - a, c - a) points out: along the vertices' normals.
        const auto& v = mesh->Vertices();
        const auto& idx = mesh->Indices();
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
            const Vector3 normal = Vector3::Cross(v[idx[t + 1]] - v[idx[t]], v[idx[t + 2]] - v[idx[t]]);
            EXPECT_GT(Vector3::Dot(normal, mesh->Normals()[idx[t]]), 0) << "triangle " << t / 3 << " faces in";
        }
        EXPECT_EQ(mesh->TriangleCount(), 2 * 4 + 2 * 6) << "two caps of four and a quad a side";
    }
}

TEST(ItemModelTest, EntriesWithoutAModelOrABoxMakeNone) {
    const game::ItemArtTable table = Table();
    game::ItemArtEntry none;
    none.id = "none";
    EXPECT_EQ(game::ItemModel::Build(none, table, Vector3::One()), nullptr);
    EXPECT_EQ(game::ItemModel::Build(LShape(), table, {1, 0, 1}), nullptr);
    game::ItemArtTable noAtlas = table;
    noAtlas.AtlasSize.clear();
    EXPECT_EQ(game::ItemModel::Build(LShape(), noAtlas, Vector3::One()), nullptr);
    game::ItemArtEntry line = LShape();
    line.Outline = {0, 0, 10, 0, 20, 0};  // no area
    EXPECT_EQ(game::ItemModel::Build(line, table, Vector3::One()), nullptr);

    const auto& material = game::ItemModel::SharedMaterial(table);
    EXPECT_EQ(material->MainTexture(), "ATLAS");
    EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), game::ItemModel::AlphaCutoff);
    EXPECT_EQ(game::ItemModel::SharedMaterial(table).get(), material.get()) << "one material for every token";
}

// The spread of a mesh's front-face corners (normal +z) across x and y, about their mean.
struct Spread {
    float xx = 0, yy = 0, xy = 0, width = 0, height = 0;
};
Spread FrontSpread(const engine::Mesh& mesh) {
    std::vector<Vector2> points;
    for (std::size_t i = 0; i < mesh.Vertices().size(); ++i)
        if (mesh.Normals()[i].z > 0.999f) points.push_back({mesh.Vertices()[i].x, mesh.Vertices()[i].y});
    Vector2 mean{0, 0};
    float lx = 1e9f, hx = -1e9f, ly = 1e9f, hy = -1e9f;
    for (const Vector2& p : points) {
        mean = mean + p * (1.0f / static_cast<float>(points.size()));
        lx = std::min(lx, p.x), hx = std::max(hx, p.x), ly = std::min(ly, p.y), hy = std::max(hy, p.y);
    }
    Spread s{0, 0, 0, hx - lx, hy - ly};
    for (const Vector2& p : points) {
        s.xx += (p.x - mean.x) * (p.x - mean.x);
        s.yy += (p.y - mean.y) * (p.y - mean.y);
        s.xy += (p.x - mean.x) * (p.y - mean.y);
    }
    return s;
}

TEST(ItemModelTest, APictureFitKeepsItsAspectAndLaysALongPictureAlongItsBox) {
    const game::ItemArtTable table = Table();
    // A bar from the picture's lower left to its upper right (20 x 20 pixels), and the L.
    game::ItemArtEntry bar = LShape();
    bar.Outline = {0, 36, 4, 40, 40, 4, 36, 0};
    const Vector3 tall{0.2f, 1.0f, 0.1f};  // faces on x and y, thick along z
    const Spread filled = FrontSpread(*game::ItemModel::Build(bar, table, tall));
    const Spread fitted = FrontSpread(*game::ItemModel::Build(bar, table, tall, game::ItemModel::Fit::Picture));
    EXPECT_NEAR(filled.width, 0.2f, 1e-5f);
    EXPECT_NEAR(fitted.height, 1.0f, 1e-4f) << "the turned bar spans the box's length";
    EXPECT_LE(fitted.width, 0.2f + 1e-5f);
    EXPECT_NEAR(fitted.xy / std::sqrt(fitted.xx * fitted.yy), 0, 0.05f) << "the bar still leans";
    EXPECT_GT(fitted.yy, 20 * fitted.xx) << "the bar does not lie along the box";

    // A picture that is not long keeps its pose; in a box wider than it, it keeps its aspect.
    const Spread l = FrontSpread(*game::ItemModel::Build(LShape(), table, {1.0f, 0.5f, 0.1f}, game::ItemModel::Fit::Picture));
    EXPECT_NEAR(l.width, 0.5f, 1e-4f);
    EXPECT_NEAR(l.height, 0.5f, 1e-4f);
}

TEST(ItemFacingTest, TheLookTurnsLeastToKeepThePictureWithinTheTiltOfTheCamera) {
    const Vector3 position{1, 0.4f, -2}, eye{0, 100, -27};
    const Vector3 toEye = (eye - position).Normalized();
    const Vector3 face{0, 0, 1};
    struct Case {
        const char* name;
        engine::Quaternion body;
        bool keeps;  // the pose already shows the picture: the look follows the body exactly
    };
    const engine::Quaternion flat = engine::Quaternion::FromToRotation(face, toEye);
    const Case cases[] = {
        {"facing the camera", flat, true},
        {"leaning 20 degrees", engine::Quaternion::AngleAxis(20, {1, 0, 0}) * flat, true},
        {"leaning 60 degrees", engine::Quaternion::AngleAxis(60, {0, 0, 1}) * flat, false},
        {"edge on", engine::Quaternion::AngleAxis(90, {1, 1, 0}) * flat, false},
        {"its back to the camera", engine::Quaternion::AngleAxis(180, {1, 0, 0}) * flat, true},
        {"standing upright", engine::Quaternion::Identity(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool front = engine::Vector3::Dot(c.body * face, toEye) >= 0;
        const engine::Quaternion look = game::ItemFacing::Facing(c.body, position, eye, face, front);
        const Vector3 normal = (c.body * look) * face;
        const float tilt = std::acos(std::fabs(engine::Vector3::Dot(normal, toEye))) * engine::Mathf::Rad2Deg;
        EXPECT_LE(tilt, game::ItemFacing::MaxTilt + 0.05f);
        const float turned = engine::Quaternion::Angle(look, engine::Quaternion::Identity());
        if (c.keeps) EXPECT_NEAR(turned, 0, 0.05f);
        else EXPECT_NEAR(tilt, game::ItemFacing::MaxTilt, 0.05f) << "turned further than it had to";
    }
    // Just past edge-on, the face shown stays the one shown before.
    const engine::Quaternion past = engine::Quaternion::AngleAxis(93, {1, 0, 0}) * flat;
    bool front = true;
    game::ItemFacing::Facing(past, position, eye, face, front);
    EXPECT_TRUE(front) << "the shown face flipped within the hysteresis";
    const engine::Quaternion far = engine::Quaternion::AngleAxis(120, {1, 0, 0}) * flat;
    game::ItemFacing::Facing(far, position, eye, face, front);
    EXPECT_FALSE(front) << "the nearer face did not take over";
}

}  // namespace
