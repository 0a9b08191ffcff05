// The cookie-cutter token cut from a traced picture: it fills the catalogue's box, its faces carry
// the picture and its side band the edge colour, and every triangle faces out.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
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

}  // namespace
