// The board around a level: the camera pose and fit, the floor, the walls and the tray.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ZEventSystem.h"
#include "game/match/GameViewMetrics.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchLayers.h"
#include "tests/game/match/MatchFixture.h"

namespace game::testing {
namespace {

// Builds the match board for a chosen screen size, canvas height and pair of bar heights, then
// checks the transforms, meshes and materials that come out. The bar heights reach the game in two
// ways, through the installed GameViewMetrics and as arguments of the fit, and Enter keeps the two
// equal. Tests set the screen size before they call Enter, because the fit depends on it. Y is up
// and z runs along the depth of the board, so the expected vectors can be read as a plan seen from
// above.
class Bars : public GameViewMetrics {
public:
    Bars(float top, float bottom) : top_(top), bottom_(bottom) {}
    float GetTopBarHeight() override { return top_; }
    float GetBottomBarHeight() override { return bottom_; }

private:
    float top_, bottom_;
};

void ExpectVec(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class BoardTest : public MatchTest {
protected:
    // The installed metrics are global and would outlast the fixture, so the bars of one test are
    // taken out before the next test starts.
    ~BoardTest() override { GameViewMetrics::Install(nullptr); }

    // Runs the set-up in stages. The camera is handed to the board before it is posed, and the
    // floor and the entity root are made before the fit, because the tests read the results of the
    // fit from those objects.
    void Enter(float top, float bottom, float canvas) {
        GameViewMetrics::Install(std::make_unique<Bars>(top, bottom));
        host.canvasHeight = canvas;
        Mgr().Board().SetCamera(camera);
        Mgr().PoseCamera();
        Mgr().CreateFloor();
        Mgr().Board().CreateEntityRoot();
        Mgr().FitCameraToBoard(top, bottom);
    }
};

// The pose aims the centre of the view at the origin: at height 100 and a pitch of 75 degrees the
// camera stands 100 / tan(75) = 26.79492 back along z. The depth stretch is 1 / sin(75) =
// 1.0352762, which cancels the shortening of a flat floor seen at that angle.
TEST_F(BoardTest, CameraLooksDownAt75Degrees) {
    Mgr().Board().SetCamera(camera);
    Mgr().PoseCamera();
    ExpectVec(camera->transform()->LocalEulerAngles(), {75, 0, 0});
    ExpectVec(camera->transform()->LocalPosition(), {0, 100, -26.79492f});
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_FLOAT_EQ(Mgr().Board().GetDepthStretch(), 1.0352762f);
    EXPECT_NEAR(Mgr().GetCameraPitch(), 75.0f, 1e-3);
}

struct FitCase {
    int width, height;
    float top, bottom, canvas;
    float orthoSize, floorScale, boardZ, trayZ;
};

class CameraFitTest : public BoardTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(CameraFitTest, FitsBoardAndTrayBetweenTheBars) {
    const FitCase& c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    int fits = 0;
    // The event comes before Enter returns, so no frame has to be stepped. The handler refers to
    // the local counter and is taken off while that counter still exists.
    ZEventSystem::Regist(ZEventType::OnCreateGridAndSlotOver, this, ZeventHandler(this, [&](const engine::Args&) { ++fits; }));
    Enter(c.top, c.bottom, c.canvas);
    ZEventSystem::UnRegist(ZEventType::OnCreateGridAndSlotOver, this);

    EXPECT_EQ(fits, 1);
    EXPECT_NEAR(camera->OrthographicSize(), c.orthoSize, 1e-4);
    ExpectVec(Mgr().Board().GetFloor()->transform()->LocalScale(), {c.floorScale, c.floorScale, c.floorScale * 1.0352762f});
    ExpectVec(Mgr().Board().GetBoardOffset(), {0, 0, c.boardZ});
    ExpectVec(Mgr().Board().GetEntityRoot()->LocalPosition(), {0, 0, c.boardZ});
    ExpectVec(Mgr().Board().GetTrayRoot()->LocalPosition(), {0, 5, c.trayZ});
}

INSTANTIATE_TEST_SUITE_P(AspectRatios, CameraFitTest,
                         ::testing::Values(FitCase{1080, 1920, 0, 0, 1920, 6.4f, 1.0f, 0.61599f, -7.34952f},
                                           FitCase{1080, 1440, 0, 0, 1920, 5.06768f, 1.05577f, 0.61599f, -5.97020f},
                                           FitCase{1080, 2400, 0, 0, 1920, 8.0f, 1.25f, 0.61599f, -9.00597f},
                                           FitCase{1080, 1920, 200, 300, 1920, 6.85207f, 1.07064f, 0.97287f, -5.61332f}));

TEST_F(BoardTest, FiveWallsCloseTheBoard) {
    engine::Screen::SetSize(1080, 1920);
    Enter(200, 300, 1920);
    const float z0 = 0.97287f;
    const std::vector<engine::Transform*> walls = Mgr().Board().GetWalls();
    ASSERT_EQ(walls.size(), 5u);
    // Each pair is scale, then position. Read as unit boxes, the side walls are 10 thick and
    // centred at 8.5, so their inner faces lie at x = 3.5 on either side; the end walls leave 9.2
    // - 5 = 4.2 each way from z0. That encloses 7 by 8.4, the size of the bottom box, whose top is
    // at y = 0.
    const std::pair<engine::Vector3, engine::Vector3> expected[5] = {
        {{7, 10, 8.4f}, {0, -5, z0}},          {{7, 50, 10}, {0, 25, z0 + 9.2f}}, {{7, 50, 10}, {0, 25, z0 - 9.2f}},
        {{10, 50, 8.4f}, {-8.5f, 25, z0}}, {{10, 50, 8.4f}, {8.5f, 25, z0}},
    };
    for (size_t i = 0; i < walls.size(); ++i) {
        SCOPED_TRACE("wall " + std::to_string(i));
        ExpectVec(walls[i]->LocalScale(), expected[i].first);
        ExpectVec(walls[i]->LocalPosition(), expected[i].second);
        EXPECT_EQ(walls[i]->gameObject()->Layer(), MatchLayers::Wall);
        EXPECT_NE(walls[i]->gameObject()->GetComponent<engine::BoxCollider>(), nullptr);
    }
    EXPECT_EQ(engine::Layers::NameToLayer("Wall"), MatchLayers::Wall);

    // A second fit moves the same walls.
    Mgr().FitCameraToBoard(0, 0);
    EXPECT_EQ(Mgr().Board().GetWalls(), walls);
    ExpectVec(walls[0]->LocalPosition(), {0, -5, 0.61599f});
}

TEST_F(BoardTest, TrayHasSevenSlotsAndMirroredRightHalf) {
    engine::Screen::SetSize(1080, 1920);
    Enter(0, 0, 1920);
    const std::vector<engine::Transform*> tiles = Mgr().Board().GetSlotTiles();
    ASSERT_EQ(tiles.size(), 7u);
    EXPECT_EQ(tiles[0]->gameObject()->Name(), "slot_1");
    EXPECT_EQ(tiles[6]->gameObject()->Name(), "slot_7");
    ExpectVec(tiles[1]->LocalPosition(), {-1.949f, 0, -0.174f});
    const auto& materials = Mgr().Board().GetSlotMaterials();
    ASSERT_EQ(materials.size(), 7u);
    EXPECT_EQ(materials[2]->MainTexture(), "GAMESLOT3");
    // The row is mirrored about index 3, so tile 4 reuses the picture of tile 2 (6 - 4 = 2) and
    // flips it with a negative x scale. The light texture needs the same flip, or it would not
    // match the picture under it.
    EXPECT_EQ(materials[4]->MainTexture(), "GAMESLOT3");
    EXPECT_EQ(materials[4]->GetTexture("_LightTex"), "GAMESLOT3LIGHT");
    EXPECT_FLOAT_EQ(materials[2]->MainTextureScale().x, 1.0f);
    EXPECT_FLOAT_EQ(materials[4]->MainTextureScale().x, -1.0f);
    EXPECT_FLOAT_EQ(materials[4]->GetTextureScale("_LightTex").x, -1.0f);
    EXPECT_EQ(materials[0]->RenderQueue(), 2451);

    // Items in the tray stand on its item layer, 0.1 above the tray at height 5.
    const engine::Vector3 left = Mgr().GetSlotWorldPosition(0);
    const engine::Vector3 right = Mgr().GetSlotWorldPosition(6);
    // Raising an item by 0.1 also moves it back by 0.1 / tan(75) = 0.026794922, which keeps it on
    // the same line of sight of the tilted camera. The 0.21 is a separate offset along z.
    ExpectVec(left, {-2.9f, 5.1f, -7.34952f - 0.026794922f - 0.21f});
    ExpectVec(right, {2.9f, left.y, left.z});
    // Seven slots have the indices 0 to 6; an index past the end gives the zero vector.
    ExpectVec(Mgr().GetSlotWorldPosition(7), engine::Vector3::Zero());
    ExpectVec(MatchBoard::GetSlotLocalPosition({0.1f, 0.2f, 0.3f}, 3), {0.1f, -0.01f, 0.3f});
}

TEST(QuadMesh, FacesUpWithCornerUvs) {
    auto mesh = MatchBoard::BuildQuadMesh(7.2f, 12.8f);
    ASSERT_EQ(mesh->VertexCount(), 4);
    EXPECT_EQ(mesh->Indices(), (std::vector<int>{0, 1, 3, 3, 1, 2}));
    const auto& v = mesh->Vertices();
    ExpectVec(v[0], {-3.6f, 0, -6.4f});
    ExpectVec(v[2], {3.6f, 0, 6.4f});
    // The edges are taken in the order of the first triangle, 0, 1, 3, so a positive y shows that
    // this triangle faces up, towards the camera.
    const engine::Vector3 normal = engine::Vector3::Cross(v[1] - v[0], v[3] - v[0]);
    EXPECT_GT(normal.y, 0);
    EXPECT_FLOAT_EQ(mesh->Uvs()[1].y, 1.0f);
}

// Once items lie on the board, a resize must leave their world positions alone, so the camera
// takes up the whole change. A fresh fit moves the board instead. Both ways have to show an item
// at the same place on the screen.
TEST_F(BoardTest, FloorMeshIsMadeOnceAndAResizeRefitsTheViewWithoutMovingTheBoard) {
    engine::Screen::SetSize(1080, 1920);
    Enter(200, 300, 1920);
    const auto mesh = Mgr().Board().GetFloorMesh();
    engine::GameObject* floor = Mgr().Board().GetFloor();
    EXPECT_EQ(floor->GetComponent<engine::MeshFilter>()->SharedMesh(), mesh);
    EXPECT_EQ(floor->GetComponent<engine::MeshRenderer>()->SharedMaterial()->MainTexture(), "NEWFLOOR");
    const std::vector<engine::Transform*> walls = Mgr().Board().GetWalls();
    MatchEntity* item = Mgr().SpawnExtraEntity("family_apple_red", EntitySpecialType::Normal);
    ASSERT_NE(item, nullptr);
    // A kinematic body is not moved by gravity or contacts, so any change of position would come
    // from the relayout.
    item->GetRigidbody()->SetKinematic(true);
    item->transform()->SetLocalPosition({1.5f, 0.4f, -2.0f});
    const engine::Vector3 at = item->transform()->Position();
    const std::size_t boardItems = Mgr().BoardEntities().size();

    // A taller screen fits the board by its width, which moves it between the bars.
    engine::Screen::SetSize(1080, 2400);
    Mgr().RelayoutAfterResize();
    EXPECT_EQ(Mgr().Board().GetFloor(), floor) << "the floor is fitted, not made again";
    EXPECT_EQ(Mgr().Board().GetFloorMesh(), mesh);
    EXPECT_EQ(Mgr().Board().GetWalls(), walls);
    EXPECT_EQ(Mgr().BoardEntities().size(), boardItems) << "nothing is dropped again";
    ExpectVec(item->transform()->Position(), at);
    const float ortho = camera->OrthographicSize();
    const engine::Vector3 seen = camera->WorldToScreenPoint(at);

    // The view is the one a fresh fit to this screen gives (there the board moves instead).
    Mgr().PoseCamera();
    Mgr().FitCameraToBoard(200, 300);
    EXPECT_NE(item->transform()->Position().z, at.z) << "a fresh fit would have moved the board";
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), ortho);
    const engine::Vector3 fresh = camera->WorldToScreenPoint(item->transform()->Position());
    // Half a pixel of tolerance, since the two screen points are reached by different sums.
    EXPECT_NEAR(seen.x, fresh.x, 0.5f);
    EXPECT_NEAR(seen.y, fresh.y, 0.5f);
}

}  // namespace
}  // namespace game::testing
