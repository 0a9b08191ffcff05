/*
 * Builds a small fixed scene in code: a camera and a light, five coloured meshes, and a canvas
 * with a bar, a title and a button. Two helpers do the repeated work, one for a mesh with its own
 * material, the other for a node placed by anchors under a parent. The layout numbers come from
 * the header's constants, so a change there moves both the scene and whatever checks it.
 */
#include "app/PlaceholderScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace placeholder {

namespace {
using namespace engine;

// Each call makes a new Material, so setting the colour of one shape cannot tint another that uses
// the same shader, as "box" and "can" do.
void Shape(const char* name, std::shared_ptr<Mesh> mesh, Vector3 position, const char* shader, Color color) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<MeshFilter>(std::move(mesh));
    auto material = std::make_shared<Material>(shader);
    material->SetMainColor(color);
    go->AddComponent<MeshRenderer>(std::move(material));
}

RectTransform* Node(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                    Vector2 position, Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = RectTransform::Of(go->transform());
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}
}  // namespace

void BuildScene(Scene&) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MainCameraTag);
    Vector3 eye{0, 6, -7};
    cameraObject->transform()->SetPosition(eye);
    // The view direction is target minus eye: (0, 0, 0.5) - (0, 6, -7) = (0, -6, 7.5), down and
    // forward to a point just behind the middle of the floor.
    cameraObject->transform()->SetRotation(Quaternion::LookRotation(Vector3{0, 0, 0.5f} - eye));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetBackgroundColor(SkyColor);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    sun->AddComponent<Light>()->SetColor({1.0f, 0.96f, 0.88f, 1});

    // The heights are half the sizes: a floor 0.2 thick at y -0.1, a ball of radius 0.6 at 0.6, a
    // can 1.0 high at 0.5. Change a size and its y must follow, or the shape sinks into the floor
    // or floats.
    Shape("floor", ProceduralMesh::Box({8, 0.2f, 8}), {0, -0.1f, 0}, "floor", FloorColor);
    Shape("box", ProceduralMesh::Box(), {-1.5f, 0.5f, 0}, "lit", BoxColor);
    Shape("ball", ProceduralMesh::Sphere(0.6f), {0, 0.6f, 0.8f}, "outline", {0.2f, 0.45f, 0.9f, 1});
    Shape("can", ProceduralMesh::Cylinder(0.45f, 1.0f), {1.5f, 0.5f, 0}, "lit", {0.25f, 0.7f, 0.3f, 1});
    Shape("ring", ProceduralMesh::Torus(0.5f, 0.15f), {0, 0.2f, -1.6f}, "transparent", {1, 0.85f, 0.2f, 0.6f});

    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("launch_canvas");
    canvasObject->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(0.5f);
    canvasObject->AddComponent<Canvas>();
    Transform* root = canvasObject->transform();

    // The anchors span the full top edge, so the width in the size is 0 and only the height
    // counts; the pivot at y 1 hangs the bar down from that edge.
    RectTransform* bar = Node("top_bar", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, TopBarHeight});
    bar->gameObject()->AddComponent<Image>()->SetColor(TopBarColor);
    RectTransform* titleRect = Node("title", bar, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* title = titleRect->gameObject()->AddComponent<Text>();
    title->SetText(Title);
    title->SetFontSize(TitleSize);
    title->SetAlignment(TextAnchor::MiddleCenter);

    // Both anchors and the pivot sit at the bottom centre, so PlayButtonBottom is the gap between
    // the screen's lower edge and the button's.
    RectTransform* play =
        Node("play_btn", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, PlayButtonBottom}, PlayButtonSize);
    play->gameObject()->AddComponent<Image>()->SetSprite(PlayButtonSprite);
}

}  // namespace placeholder
