/*
 * Fits an orthographic camera to the board and lays out the floor, walls, slot tray and item root
 * to match. The camera has to be set and posed, and the root and floor created, before the first
 * fit, because the fit skips whatever is absent and the tray keeps the depth stretch it was built
 * with. Each fit works out the view size and the offsets of board and tray, from which the walls
 * and tray are then placed. A refit during play keeps the board still and moves the view instead.
 * Scene objects are held by weak references and looked up again at each use.
 */
#include "game/match/MatchBoard.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/FormatComposite.h"
#include "game/match/MatchLayers.h"

namespace game {

namespace {

constexpr const char* kFloorShader = "floor";
constexpr const char* kFloorTexture = "NEWFLOOR";
constexpr const char* kTrayShadowTexture = "GAMESLOTSHADOW";
constexpr int kTrayShadowQueue = 2450;
// One above the shadow strip's queue, so the tiles are drawn after it.
constexpr int kSlotTileQueue = 2451;
constexpr float kTileShadowEffect = 0.25f;
// The strip lies a hair below its tiles, so that the two never fight over the same depth.
constexpr float kTrayStripDrop = 0.004f;
constexpr float kTrayNoFade = 1000.0f;
constexpr engine::Vector3 kTrayItemLayerPosition{0.0f, 0.1f, -0.026794922f};

// Shared by the first pose and by each refit, so that both start from the same point.
engine::Vector3 PosedCameraPosition() { return {0, MatchBoard::CameraHeight, -MatchBoard::CameraDepthOffset}; }

// A reference to a component destroys the whole object that carries it. An empty reference is
// merely reset, so destroying twice does nothing more.
template <class T>
void DestroyRef(engine::WeakRef<T>& ref) {
    if (T* object = ref.Get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>) engine::Object::Destroy(object);
        else engine::Object::Destroy(object->gameObject());
    }
    ref.Reset();
}

// The stand-in of the FLOOR template: a shown quad with the floor material.
engine::GameObject* MakeFloorObject() {
    engine::GameObject* go = engine::GameObject::Create("Floor");
    go->AddComponent<engine::MeshFilter>();
    go->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Material>(kFloorShader));
    return go;
}

// The stand-in of the WALL template: a unit box collider, sized by its scale.
engine::Transform* MakeWallObject(int index) {
    engine::GameObject* go = engine::GameObject::Create("Wall" + std::to_string(index));
    go->SetLayer(MatchLayers::Wall);
    go->AddComponent<engine::BoxCollider>();
    return go->transform();
}

std::shared_ptr<engine::Material> TrayMaterial(std::string_view texture, int queue) {
    auto material = std::make_shared<engine::Material>(kFloorShader);
    material->SetMainTexture(std::string(texture));
    material->SetRenderQueue(queue);
    material->SetFloat("_Cutoff", 0.0f);
    material->SetFloat("_ShadowEffect", kTileShadowEffect);
    // The floor's fade into the background is for the ground's far edges; the tray, lifted above the
    // board nearer the camera, stays fully drawn.
    material->SetFloat("_FadeStart", kTrayNoFade);
    material->SetFloat("_FadeEnd", kTrayNoFade * 2);
    return material;
}

engine::MeshRenderer* AddQuad(engine::GameObject& go, float w, float d, std::shared_ptr<engine::Material> material) {
    go.AddComponent<engine::MeshFilter>(MatchBoard::BuildQuadMesh(w, d));
    auto* renderer = go.AddComponent<engine::MeshRenderer>(std::move(material));
    renderer->SetCastShadows(false);
    renderer->SetReceiveShadows(false);
    return renderer;
}

}  // namespace

// Slots run from left to right and mirror each other about the middle one: slot 6 reuses the
// pictures and size of slot 0 with the x positions negated. A change to one side needs the same
// change on the other.
const std::array<SlotLayout, MatchBoard::SlotCount>& MatchBoard::SlotLayouts() {
    static const std::array<SlotLayout, SlotCount> layouts = {{
        {{-2.9f, -0.21f}, {-2.921f, -0.174f}, {1.04f, 0.79f}, "GAMESLOT1", "GAMESLOT1LIGHT", false},
        {{-1.925f, -0.21f}, {-1.949f, -0.174f}, {1.02f, 0.79f}, "GAMESLOT2", "GAMESLOT2LIGHT", false},
        {{-0.975f, -0.21f}, {-0.976f, -0.174f}, {1.0f, 0.79f}, "GAMESLOT3", "GAMESLOT3LIGHT", false},
        {{0.0f, -0.21f}, {0.0f, -0.174f}, {0.99f, 0.79f}, "GAMESLOT4", "GAMESLOT4LIGHT", false},
        {{0.975f, -0.21f}, {0.976f, -0.174f}, {1.0f, 0.79f}, "GAMESLOT3", "GAMESLOT3LIGHT", true},
        {{1.925f, -0.21f}, {1.949f, -0.174f}, {1.02f, 0.79f}, "GAMESLOT2", "GAMESLOT2LIGHT", true},
        {{2.9f, -0.21f}, {2.921f, -0.174f}, {1.04f, 0.79f}, "GAMESLOT1", "GAMESLOT1LIGHT", true},
    }};
    return layouts;
}

std::shared_ptr<engine::Mesh> MatchBoard::BuildQuadMesh(float w, float d) {
    auto mesh = std::make_shared<engine::Mesh>("quad");
    // The quad lies flat at y = 0, centred on its origin, with v growing along z. The index order
    // gives both triangles a normal along +y, toward the camera above.
    mesh->SetVertices({{-w / 2, 0, -d / 2}, {-w / 2, 0, d / 2}, {w / 2, 0, d / 2}, {w / 2, 0, -d / 2}});
    mesh->SetUvs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetIndices({0, 1, 3, 3, 1, 2});
    return mesh;
}

MatchBoard::MatchBoard() = default;
MatchBoard::~MatchBoard() = default;

void MatchBoard::SetCamera(engine::Camera* camera) { camera_ = camera; }

void MatchBoard::CreateEntityRoot() { entityRoot_ = engine::GameObject::Create("EntityRoot")->transform(); }

// Without a camera nothing changes, the depth stretch included. It must run before the first fit,
// which multiplies depths by the stretch and builds the tray with it.
void MatchBoard::PoseCamera() {
    engine::Camera* camera = camera_.Get();
    if (!camera) return;
    camera->SetOrthographic(true);
    camera->transform()->SetLocalEulerAngles({CameraPitch, 0, 0});
    camera->transform()->SetLocalPosition(PosedCameraPosition());
    depthStretch_ = PosedDepthStretch;
}

void MatchBoard::CreateFloor() {
    if (floor_) return;
    engine::GameObject* floor = MakeFloorObject();
    floor_ = floor;
    // The mesh outlives the floor object: DestroyFloor and Clear leave it, and the next floor
    // takes it again.
    if (!floorMesh_) floorMesh_ = BuildQuadMesh(FloorWidth, FloorDepth);
    if (auto* filter = floor->GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(floorMesh_);
    auto* renderer = floor->GetComponent<engine::MeshRenderer>();
    if (renderer && renderer->SharedMaterial()) {
        engine::Material* material = renderer->Material();
        material->SetMainTexture(kFloorTexture);
        // The camera looks from a hundred units up and is fitted so that the floor fills its view:
        // the whole floor is seen at one distance, and a fade by distance would hide all of it.
        material->SetFloat("_FadeStart", kTrayNoFade);
        material->SetFloat("_FadeEnd", kTrayNoFade * 2);
    }
    // The ground takes the heap's shadow and casts none (nothing lies under it).
    if (renderer) renderer->SetCastShadows(false);
}

void MatchBoard::FitCameraToBoard(float topBar, float bottomBar, float canvasHeight, float screenRatio) {
    const float a = topBar;
    const float b = bottomBar;
    const float c = canvasHeight > 0 ? canvasHeight : 1.0f;
    const float k = depthStretch_;
    const float e = TrayDepth * k;
    // The share of the screen between the bars: a canvas of 2000 with bars of 200 and 300 leaves
    // 0.75. The bars must leave some height free, as the depth is divided by this share.
    const float h = (c - a - b) / c;
    const float byWidth = (BoardSize.x + MarginLeft + MarginRight) * screenRatio;
    const float byDepth = (e + k * (BoardSize.y + MarginTop + MarginBottom)) / h;
    // The visible height in world units, the larger of two needs. The ratio is screen height over
    // width, so 8 units of width at a ratio of 2 need a height of 16; 12 units of depth in a share
    // of 0.75 need 16 as well.
    const float d = std::max(byWidth, byDepth);
    orthoHalfHeight_ = d / 2;
    if (engine::Camera* camera = camera_.Get()) camera->SetOrthographicSize(orthoHalfHeight_);
    FitFloor(screenRatio);
    // Moves the layout from the screen's middle to the middle of the free part. With bars of 200
    // and 300, a canvas of 2000 and a view of 16, that is 50 / 2000 * 16 = 0.4 away from the
    // taller bottom bar.
    const float t = (b - a) * 0.5f / c * d;
    // The tray sits at the lower end of the free part, half its own depth above the edge. The
    // board is centred in what remains above it, hence the same e / 2, and unequal margins push it
    // toward the smaller one.
    trayOffset_ = {0.0f, e / 2 + t - h * d * k / 2};
    boardOffset_ = {(MarginLeft - MarginRight) / 2, 0.0f, e / 2 + t + (MarginBottom - MarginTop) / 2};
    if (engine::Transform* root = entityRoot_.Get()) root->SetLocalPosition(boardOffset_);
    BuildWalls();
    PlaceSlotTray();
}

// For a change of bars or screen while items lie on the board: they and the walls must end where
// they were, so the view moves the other way. If the board stood at z = 1.0 and the new fit wants
// 1.4, the board returns to 1.0 and camera, floor and tray move by -0.4, which looks the same on
// screen.
void MatchBoard::RefitCameraToBoard(float topBar, float bottomBar, float canvasHeight, float screenRatio) {
    const engine::Vector3 kept = boardOffset_;
    FitCameraToBoard(topBar, bottomBar, canvasHeight, screenRatio);
    const engine::Vector3 shift = boardOffset_ - kept;
    boardOffset_ = kept;
    if (engine::Transform* root = entityRoot_.Get()) root->SetLocalPosition(kept);
    // The fit has just built the walls around the new offset, so they are set again around the
    // kept one.
    BuildWalls();
    auto moveBack = [&shift](engine::Transform* t) {
        if (t) t->SetLocalPosition(t->LocalPosition() - shift);
    };
    // The camera from its pose, the others from where the fit just put them.
    if (engine::Camera* camera = camera_.Get()) {
        // The fit does not set the camera's position. Starting from the pose keeps the shifts of
        // repeated refits from adding up.
        camera->transform()->SetLocalPosition(PosedCameraPosition());
        moveBack(camera->transform());
    }
    moveBack(floor_.Get() ? floor_.Get()->transform() : nullptr);
    moveBack(trayRoot_.Get());
}

void MatchBoard::FitFloor(float screenRatio) {
    engine::GameObject* floor = floor_.Get();
    if (!floor) return;
    // Undoes the shift of an earlier refit, which moves the floor back from here.
    floor->transform()->SetLocalPosition(engine::Vector3::Zero());
    const float v = 2 * orthoHalfHeight_;
    // One factor for both directions, the larger, so that the floor reaches the edges of the view.
    // A view 16 high at a ratio of 2 is 8 wide; a floor of 10 by 10 needs max(1.6, 0.8) = 1.6. A
    // ratio of zero or less leaves the height alone to decide.
    const float f = std::max(v / FloorDepth, screenRatio > 0 ? v / screenRatio / FloorWidth : 0.0f);
    floor->transform()->SetLocalScale({f, f, depthStretch_ * f});
}

void MatchBoard::BuildWalls() {
    // The five boxes are made once and later calls only move them. A collider's size is multiplied
    // by its object's scale, so the slab's is given as a fraction: for a board 7 wide and walls 1
    // thick, 9 / 7 times the scale of 7 gives 9.
    if (walls_.empty()) {
        MatchLayers::Register();
        for (int i = 0; i < 5; ++i) walls_.emplace_back(MakeWallObject(i));
        // The floor slab's collider reaches on under the side walls (its top stays the board's
        // surface). Slab and walls would otherwise meet only along their edges, and an item that
        // a heavy heap presses into the floor at a wall is pushed out sideways by both boxes and
        // slips down the seam between them.
        if (auto* slab = walls_[0]->gameObject()->GetComponent<engine::BoxCollider>())
            slab->SetSize({(BoardSize.x + 2 * WallThickness) / BoardSize.x, 1.0f,
                           (BoardSize.y + 2 * WallThickness) / BoardSize.y});
    }
    const float w = BoardSize.x;
    const float l = BoardSize.y;
    const engine::Vector3 o = boardOffset_;
    const float half = WallThickness / 2;
    const float up = WallHeight / 2;
    // Scale and position by index: slab, far, near, left, right. Each centre lies half a thickness
    // outside the board, so the inner faces meet its edges: with a depth of 8 and a thickness of
    // 1, the far wall is centred 4.5 from the middle and its face is at 4. The slab's top is at
    // the board's height.
    const std::array<std::pair<engine::Vector3, engine::Vector3>, 5> poses = {{
        {{w, WallThickness, l}, {o.x, o.y - half, o.z}},
        {{w, WallHeight, WallThickness}, {o.x, o.y + up, o.z + l / 2 + half}},
        {{w, WallHeight, WallThickness}, {o.x, o.y + up, o.z - l / 2 - half}},
        {{WallThickness, WallHeight, l}, {o.x - w / 2 - half, o.y + up, o.z}},
        {{WallThickness, WallHeight, l}, {o.x + w / 2 + half, o.y + up, o.z}},
    }};
    for (size_t i = 0; i < walls_.size() && i < poses.size(); ++i) {
        engine::Transform* wall = walls_[i].Get();
        // A wall destroyed elsewhere is passed over and not replaced until DestroyWalls empties
        // the list.
        if (!wall) continue;
        wall->SetLocalScale(poses[i].first);
        wall->SetLocalPosition(poses[i].second);
    }
}

void MatchBoard::PlaceSlotTray() {
    // Later fits only move the tray; its depth stretch stays that of the first build.
    if (!trayRoot_) BuildSlotTray();
    if (engine::Transform* tray = trayRoot_.Get())
        tray->SetLocalPosition({trayOffset_.x, TrayHeight, trayOffset_.y - TrayDepthShift});
}

// Two branches hang from the tray's root: the drawn strip and tiles, stretched in depth, and the
// layer that holds collected items. Moving the root carries both.
void MatchBoard::BuildSlotTray() {
    const float k = depthStretch_;
    engine::GameObject* tray = engine::GameObject::Create("GameSlot");
    trayRoot_ = tray->transform();
    engine::GameObject* show = engine::GameObject::Create("GameSlotShow", tray->transform());
    show->transform()->SetLocalScale({1, 1, k});

    engine::GameObject* shadow = engine::GameObject::Create("shadow", show->transform());
    shadow->transform()->SetLocalPosition({0, -kTrayStripDrop, 0});
    AddQuad(*shadow, TrayShadowWidth, TrayDepth, TrayMaterial(kTrayShadowTexture, kTrayShadowQueue));

    slotTiles_.clear();
    slotMaterials_.clear();
    for (int i = 0; i < SlotCount; ++i) {
        const SlotLayout& layout = SlotLayouts()[static_cast<size_t>(i)];
        engine::GameObject* tile = engine::GameObject::Create(FormatComposite("slot_{0}", i + 1), show->transform());
        tile->transform()->SetLocalPosition({layout.TilePos.x, 0, layout.TilePos.y});
        // Each tile has its own material even where two share a picture, because the mirrored one
        // needs another texture scale and offset.
        auto material = TrayMaterial(layout.TileTexture, kSlotTileQueue);
        material->SetTexture("_LightTex", std::string(layout.LightTexture));
        // A mirrored tile reads its picture from u = 1 back to 0 (textures clamp at their edges,
        // so a scale of -1 alone would read the edge column only).
        const engine::Vector2 scale = layout.Mirrored ? engine::Vector2{-1, 1} : engine::Vector2{1, 1};
        // The offset is added after the scale: u = 0.25 reads -0.25 + 1 = 0.75. The light texture
        // gets the same pair, or it would not match the tile beneath it.
        const engine::Vector2 offset = layout.Mirrored ? engine::Vector2{1, 0} : engine::Vector2{0, 0};
        for (const char* property : {engine::Material::MainTextureProperty, "_LightTex"}) {
            material->SetTextureScale(property, scale);
            material->SetTextureOffset(property, offset);
        }
        AddQuad(*tile, layout.TileSize.x, layout.TileSize.y, material);
        slotTiles_.emplace_back(tile->transform());
        slotMaterials_.push_back(std::move(material));
    }

    engine::GameObject* items = engine::GameObject::Create("GameSlotPos", tray->transform());
    items->transform()->SetLocalPosition(kTrayItemLayerPosition);
    // Tilted so that the x and y of a slot position lie in the board's plane. The layer's own z is
    // then vertical, so its stretch acts on height and not on the spacing of the slots.
    items->transform()->SetLocalEulerAngles({90, 0, 0});
    items->transform()->SetLocalScale({1, 1, k});
    trayEntityRoot_ = items->transform();
}

// Goes through the live transform, so a refit's shift is included. A slot outside 0 to 6 or a tray
// not yet built gives the origin, which a caller cannot tell from a real position.
engine::Vector3 MatchBoard::GetSlotWorldPosition(int slot) const {
    engine::Transform* items = trayEntityRoot_.Get();
    if (slot < 0 || slot >= SlotCount || !items) return engine::Vector3::Zero();
    const engine::Vector2 p = SlotLayouts()[static_cast<size_t>(slot)].EntityPos;
    return items->TransformPoint({p.x, p.y, 0});
}

// The same slot in the item layer's own space, with the offset added and its z kept. It needs no
// tray, but a bad slot gives zero without the offset.
engine::Vector3 MatchBoard::GetSlotLocalPosition(engine::Vector3 offset, int slot) {
    if (slot < 0 || slot >= SlotCount) return engine::Vector3::Zero();
    const engine::Vector2 p = SlotLayouts()[static_cast<size_t>(slot)].EntityPos;
    return offset + engine::Vector3{p.x, p.y, 0};
}

void MatchBoard::DestroyFloor() { DestroyRef(floor_); }

void MatchBoard::DestroyWalls() {
    for (auto& wall : walls_) DestroyRef(wall);
    // Empties the list so that the next BuildWalls makes a new set.
    walls_.clear();
}

// The item layer and the tiles go with the tray's root, so their references are only dropped. The
// camera is not owned and is just forgotten: a new round has to set it and create the root again.
// The offsets and the depth stretch keep their last values.
void MatchBoard::Clear() {
    DestroyWalls();
    DestroyFloor();
    DestroyRef(entityRoot_);
    DestroyRef(trayRoot_);
    trayEntityRoot_.Reset();
    slotTiles_.clear();
    slotMaterials_.clear();
    camera_.Reset();
}

// The order is that of BuildWalls, the slab first; an entry is null where a wall has been
// destroyed.
std::vector<engine::Transform*> MatchBoard::GetWalls() const {
    std::vector<engine::Transform*> walls;
    for (const auto& wall : walls_) walls.push_back(wall.Get());
    return walls;
}

// The position in the list is the slot number, and the list is empty until the first fit builds
// the tray.
std::vector<engine::Transform*> MatchBoard::GetSlotTiles() const {
    std::vector<engine::Transform*> tiles;
    for (const auto& tile : slotTiles_) tiles.push_back(tile.Get());
    return tiles;
}

}  // namespace game
