/*
 * Checks the camera's conversions between screen, viewport and world space, which cameras are
 * found and in what order, and how a camera fills its target. The fixture supplies an engine app
 * and an 800 by 600 screen, and each test builds its cameras on game objects in that app. The
 * first test goes from screen to world and back, which shows that the two directions agree but not
 * that either is right. The second pins the results to numbers worked out by hand. The others
 * cover lookup by tag and depth, and drawing into a texture, where a frame must be stepped or
 * Render() called before the pixels can be read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/core/Screen.h"
#include "tests/testkit/TestApp.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each axis on its own. The checks are non-fatal, so one
// failing call can report all three axes.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    // The app member is already constructed when this runs. The expected pixels in the tests, such
    // as a centre of (400, 300), depend on this size.
    void SetUp() override { Screen::SetSize(800, 600); }

    // The caller gets a bare pointer to a component of a new game object. To remove the camera,
    // destroy that object.
    Camera* MakeCamera(Vector3 position = {}, Vector3 euler = {}) {
        GameObject* go = GameObject::Create("camera");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }

    testkit::TestApp app;
};

TEST_F(CameraTest, ScreenWorldAndRayRoundTrips) {
    struct Setup {
        const char* name;
        bool orthographic;
        Rect viewport;
        int textureWidth;  // 0: draws to the screen
    };
    const Setup setups[] = {
        {"perspective", false, {0, 0, 1, 1}, 0},
        {"perspective half viewport", false, {0.5f, 0.25f, 0.5f, 0.5f}, 0},
        {"perspective into texture", false, {0, 0, 1, 1}, 256},
        {"orthographic", true, {0, 0, 1, 1}, 0},
        {"orthographic half viewport", true, {0, 0, 0.5f, 1}, 0},
    };
    // x and y are pixels and z is the depth in front of the camera. The depth 0.3 lies right on
    // the default near plane, and (-50, 900) lies off the screen, so a conversion that clamped to
    // the screen would fail here.
    const Vector3 points[] = {{0, 0, 1}, {400, 300, 5}, {799, 599, 50}, {123.5f, 456.25f, 0.3f}, {700, 20, 999}, {-50, 900, 12}};
    for (const Setup& s : setups) {
        SCOPED_TRACE(s.name);
        Camera* cam = MakeCamera({1, 2, -10}, {10, 20, 0});
        cam->SetOrthographic(s.orthographic);
        cam->SetViewportRect(s.viewport);
        if (s.textureWidth) cam->SetTargetTexture(std::make_shared<RenderTexture>(s.textureWidth, 128));
        for (Vector3 p : points) {
            SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z));
            Vector3 world = cam->ScreenToWorldPoint(p);
            // The allowed error grows with depth: 0.002 up to depth 1, 0.1 at depth 50 and about 2
            // at depth 999. It covers the pixel coordinates as well as the depth.
            ExpectNear(cam->WorldToScreenPoint(world), p, 2e-3f * std::max(1.0f, p.z));
            Vector3 viewport = cam->ScreenToViewportPoint(p);
            ExpectNear(cam->WorldToViewportPoint(cam->ViewportToWorldPoint(viewport)), viewport, 1e-3f);

            Ray ray = cam->ScreenPointToRay(p);
            EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->NearClipPlane(), 1e-4f) << "rays start on the near plane";
            // Points further along the ray change depth but must stay on the same pixel, so only x
            // and y are compared.
            for (float t : {1.0f, 40.0f}) {
                Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(t));
                EXPECT_NEAR(back.x, p.x, 0.05f);
                EXPECT_NEAR(back.y, p.y, 0.05f);
            }
            // Orthographic rays run parallel to the view direction. Perspective rays fan out, so
            // this holds for them only at the centre.
            if (s.orthographic) ExpectNear(ray.direction, cam->transform()->Forward(), 1e-5f);
        }
        // The setups share one app, so each camera is removed before the next one is made.
        GameObject::DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, ProjectionPlacesKnownPointsOnTheScreen) {
    Camera* cam = MakeCamera();
    cam->SetFieldOfView(90);  // the top edge is 45 degrees up
    const float a = 800.0f / 600.0f;
    struct Case {
        bool orthographic;
        Vector3 world;
        Vector3 screen;
    };
    // At 90 degrees the visible half height equals the depth, so at depth 10 the top edge is y =
    // 10 and the right edge is x = 10 * 4/3 = 13.33. A point at x = -5 lands on 400 - 400 * 5 /
    // 13.33 = 250. The orthographic rows rest on a default half height of 5 at any depth: y = -2.5
    // gives 300 - 150 = 150.
    const Case cases[] = {
        {false, {0, 0, 10}, {400, 300, 10}},
        {false, {0, 10, 10}, {400, 600, 10}},
        {false, {10 * a, -10, 10}, {800, 0, 10}},
        {false, {-5, 0, 10}, {400 - 400 * 5 / (10 * a), 300, 10}},
        {true, {0, 5, 3}, {400, 600, 3}},
        {true, {-5 * a, -2.5f, 1}, {0, 150, 1}},
    };
    for (const Case& c : cases) {
        cam->SetOrthographic(c.orthographic);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f);
    }

    // The last case left the camera orthographic.
    cam->SetOrthographic(false);
    Ray center = cam->ScreenPointToRay({400, 300, 0});
    ExpectNear(center.direction, Vector3::Forward(), 1e-6f);
    // The ray starts on the near plane, 0.3 in front of a camera at the origin, not at the camera
    // itself.
    ExpectNear(center.origin, {0, 0, 0.3f}, 1e-6f);

    // Turned to look along +X, the camera's right is world -Z: screen x follows the camera's right.
    cam->transform()->SetEulerAngles({0, 90, 0});
    ExpectNear(cam->WorldToScreenPoint({10, 0, 0}), {400, 300, 10}, 1e-2f);
    EXPECT_GT(cam->WorldToScreenPoint({10, 0, -1}).x, 400.0f);
    EXPECT_GT(cam->WorldToScreenPoint({10, 1, 0}).y, 300.0f);

    cam->SetViewportRect({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(cam->PixelRect(), Rect(400, 0, 400, 600));
    EXPECT_FLOAT_EQ(cam->Aspect(), 400.0f / 600.0f);
    // Screen points count from the corner of the whole screen, not of the viewport: the middle of
    // a 400 wide viewport that starts at 400 is 600.
    ExpectNear(cam->WorldToScreenPoint({10, 0, 0}), {600, 300, 10}, 1e-2f);
}

TEST_F(CameraTest, MainAndAllCamerasFollowTagsDepthAndEnabling) {
    Camera* back = MakeCamera();
    back->SetDepth(5);
    Camera* front = MakeCamera();
    front->SetDepth(-1);
    // Two cameras exist by now, but neither carries the tag, so there is no main camera.
    EXPECT_EQ(Camera::Main(), nullptr);
    back->gameObject()->SetTag(Camera::MainCameraTag);
    EXPECT_EQ(Camera::Main(), back);
    // Sorted by rising depth, so -1 comes before 5 although that camera was created second.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{front, back}));
    back->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{front}));
}

TEST_F(CameraTest, RenderTexturesHaveTheRequestedSizeAndTakeTheBackground) {
    auto texture = std::make_shared<RenderTexture>(256, 128);
    EXPECT_EQ(texture->Width(), 256);
    EXPECT_EQ(texture->Height(), 128);
    EXPECT_EQ(texture->Image().Pixels().size(), 256u * 128u * 4u);

    Camera* cam = MakeCamera();
    cam->SetTargetTexture(texture);
    cam->SetBackgroundColor(Color::Red());
    EXPECT_EQ(cam->PixelWidth(), 256);
    EXPECT_EQ(cam->PixelHeight(), 128);
    // The size and aspect come from the texture, 256 / 128, and no longer from the 800 by 600
    // screen.
    EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
    app.Step();
    EXPECT_EQ(texture->Image().GetPixel(0, 0), Color::Red());
    // Opposite corners are read to show that the background reaches across the whole image.
    EXPECT_EQ(texture->Image().GetPixel(255, 127), Color::Red());

    // A disabled camera is not drawn by the frame, but Render() draws it once on demand.
    cam->SetEnabled(false);
    cam->SetBackgroundColor(Color::Blue());
    app.Step();
    EXPECT_EQ(texture->Image().GetPixel(10, 10), Color::Red());
    cam->Render();
    EXPECT_EQ(texture->Image().GetPixel(10, 10), Color::Blue());

    LogCapture log;
    cam->SetTargetTexture(nullptr);
    cam->Render();
    EXPECT_EQ(log.Count(LogLevel::Warning, "no target texture"), 1);
    // A size below 1 is raised to 1.
    EXPECT_EQ(RenderTexture(0, -3).Width(), 1);
}

}  // namespace
