/*
 * Stages one item in front of its own camera, together with a copy of the slot tray, so that its
 * pose can be tuned, saved and photographed. SetupCaptureRig comes first, as LoadEntity builds
 * nothing without the rig's root. LoadEntity then applies a stored pose through the same setters
 * that later edits use, and the save methods write the current pose back to EntityCatalog. All
 * methods work on the one RigState, whose weak references read as null once their objects are
 * gone. DestroyCaptureRig takes the stage down and gives the scene light its old angles back.
 */
#include "game/devtools/AdjustEntityMgr.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderTexture.h"
#include "game/core/CommonExtensions.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameLog.h"
#include "game/core/Singleton.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventSystem.h"
#include "game/level/EntityCatalog.h"
#include "game/match/MatchBoard.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchEntityFactory.h"
#include "game/ui/UIRoot.h"

namespace game {

namespace {

namespace fs = std::filesystem;

// The process's rig state; a singleton so that tests start each case from nothing.
class RigState : public Singleton<RigState> {
public:
    // The rig is held by a weak reference, so dropping the state alone would leave its objects in
    // the scene.
    ~RigState() {
        if (rig.Get()) engine::Object::Destroy(rig.Get()->gameObject());
    }
    bool boundsVisible = false;
    std::string currentName;
    // The angles as they were set. They are kept beside the transform because angles read back
    // from a rotation can come out as a different, equivalent triple.
    engine::Vector3 rotation;
    engine::Vector3 light;
    engine::WeakRef<engine::Transform> rig;
    engine::WeakRef<engine::Transform> entityRoot;
    engine::WeakRef<MatchEntity> entity;
    engine::WeakRef<engine::Transform> bounds;
    engine::WeakRef<engine::Camera> camera;
    engine::WeakRef<engine::Transform> lightNode;
    // The scene light's angles before the rig turned it, for DestroyCaptureRig to restore.
    engine::Vector3 lightBefore;
    engine::WeakRef<engine::Transform> tray;
    std::unique_ptr<MatchBoard> board;  // builds the tray copy
    // Set while a LoadEntity is at work, including its wait for the next frame; further loads
    // queue on it.
    bool loading = false;
};

RigState& State() { return RigState::GetInstance(); }

engine::Transform* EntityTransform() {
    MatchEntity* entity = State().entity.Get();
    return entity ? entity->transform() : nullptr;
}

// The bounds box is a child of the item and goes with it. Both references are reset at once, so
// later calls find no item.
void UnloadEntity() {
    RigState& s = State();
    if (MatchEntity* entity = s.entity.Get()) engine::Object::Destroy(entity->gameObject());
    s.entity.Reset();
    s.bounds.Reset();
}

// Axis 0 is x, 1 is y and anything else z, as in the other axis helpers. The two remaining
// components are read and written back unchanged.
void SetPositionAxis(int axis, float v) {
    engine::Transform* t = EntityTransform();
    if (!t) return;
    engine::Vector3 p = t->LocalPosition();
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
    t->SetLocalPosition(p);
}

float PositionAxis(int axis) {
    engine::Transform* t = EntityTransform();
    if (!t) return 0;
    const engine::Vector3 p = t->LocalPosition();
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

// The angle is stored even without an item. With one, the whole stored triple is written, so
// changing one axis cannot disturb the other two.
void SetRotationAxis(int axis, float degrees) {
    RigState& s = State();
    (axis == 0 ? s.rotation.x : axis == 1 ? s.rotation.y : s.rotation.z) = degrees;
    if (engine::Transform* t = EntityTransform()) t->SetLocalEulerAngles(s.rotation);
}

// Works like SetRotationAxis, on the scene light that SetupCaptureRig found; without a light the
// angle is just stored.
void SetLightAxis(int axis, float degrees) {
    RigState& s = State();
    (axis == 0 ? s.light.x : axis == 1 ? s.light.y : s.light.z) = degrees;
    if (engine::Transform* light = s.lightNode.Get()) light->SetLocalEulerAngles(s.light);
}

// The box around the item: a translucent unit cube scaled to its mesh bounds.
engine::Transform* MakeBoundsBox(engine::Transform* parent) {
    // The mesh and the material are built on the first call and shared by every later box, so a
    // change to either shows on all of them.
    static const std::shared_ptr<engine::Mesh> mesh = engine::ProceduralMesh::Box();
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = std::make_shared<engine::Material>();
        m->SetMainColor({0.2f, 1.0f, 0.3f, 0.25f});
        m->SetRenderQueue(3000);
        return m;
    }();
    engine::GameObject* box = engine::GameObject::Create("MeshBound", parent);
    box->AddComponent<engine::MeshFilter>(mesh);
    box->AddComponent<engine::MeshRenderer>(material);
    return box->transform();
}

// Goes through the public setters so that the stored rotation follows the pose; setting the
// transform directly would leave the former item's angles for StorePose to save.
void ApplyPose(const AdjustEntityData& pose) {
    AdjustEntityMgr::SetPositionX(pose.PosX);
    AdjustEntityMgr::SetPositionY(pose.PosY);
    AdjustEntityMgr::SetPositionZ(pose.PosZ);
    AdjustEntityMgr::SetRotationX(pose.RotX);
    AdjustEntityMgr::SetRotationY(pose.RotY);
    AdjustEntityMgr::SetRotationZ(pose.RotZ);
    AdjustEntityMgr::SetScale(pose.Scale);
}

// Fills the caller's record in place and then has the catalog save. SaveAdjustData receives no
// record, so this must be one that the catalog handed out, not a copy.
void StorePose(AdjustEntityData& record) {
    const RigState& s = State();
    record.PosX = AdjustEntityMgr::GetPositionX();
    record.PosY = AdjustEntityMgr::GetPositionY();
    record.PosZ = AdjustEntityMgr::GetPositionZ();
    record.RotX = s.rotation.x;
    record.RotY = s.rotation.y;
    record.RotZ = s.rotation.z;
    record.Scale = AdjustEntityMgr::GetScale();
    EntityCatalog::SaveAdjustData();
}

void Notice(const char* text) {
    if (UIRoot* root = UIRoot::GetInstance()) root->ShowNotice(text, false);
}

}  // namespace

void AdjustEntityMgr::SetupCaptureRig(float orthographicSize, std::shared_ptr<engine::RenderTexture> target) {
    RigState& s = State();
    // A rig that still stands is taken down first. That also restores the light, so the angles
    // remembered below are the scene's own and not those of the earlier rig.
    if (s.rig.Get()) DestroyCaptureRig();
    engine::GameObject* rig = engine::GameObject::Create("AdjustEntityGo");
    rig->transform()->SetLocalPosition({0, 0, RigDistance});
    s.rig = rig->transform();

    engine::GameObject* root = engine::GameObject::Create("Root", rig->transform());
    root->transform()->SetLocalEulerAngles({RootTilt, 0, 0});
    s.entityRoot = root->transform();

    engine::GameObject* cameraNode = engine::GameObject::Create("Camera", rig->transform());
    // Ten units away from the item's root, which puts the item well inside the clip range of 0.1
    // to 30.
    cameraNode->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = cameraNode->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(orthographicSize);
    camera->SetNearClipPlane(0.1f);
    camera->SetFarClipPlane(30);
    camera->SetBackgroundColor({0.35f, 0.35f, 0.4f, 1});
    camera->SetTargetTexture(std::move(target));
    s.camera = camera;

    if (engine::GameObject* light = engine::GameObject::Find("Light")) {
        s.lightNode = light->transform();
        s.lightBefore = light->transform()->LocalEulerAngles();
        // Each call writes the whole stored triple, so the light has its final angles after the
        // third one. A light at x = 50 ends at x = 140.
        SetLightAngleX(s.lightBefore.x + 90);
        SetLightAngleY(s.lightBefore.y);
        SetLightAngleZ(s.lightBefore.z);
    }

    s.board = std::make_unique<MatchBoard>();
    s.board->BuildSlotTray();
    if (engine::Transform* tray = s.board->GetTrayRoot()) {
        tray->SetParent(rig->transform(), true);
        s.tray = tray;
        // Needs the tray reference set just above, and the new parent too, since the position it
        // writes is relative to the rig.
        ShowSlot(4);
        tray->SetLocalEulerAngles({-90, 0, 0});
    }
}

void AdjustEntityMgr::DestroyCaptureRig() {
    RigState& s = State();
    UnloadEntity();
    s.camera.Reset();
    // Has to happen before the light's reference is dropped. The light belongs to the scene and
    // outlives the rig, unlike the item, the camera and the tray, which are the rig's children.
    if (engine::Transform* light = s.lightNode.Get()) light->SetLocalEulerAngles(s.lightBefore);
    s.lightNode.Reset();
    if (engine::Transform* rig = s.rig.Get()) engine::Object::Destroy(rig->gameObject());
    s.rig.Reset();
    s.entityRoot.Reset();
    s.tray.Reset();
    s.board.reset();
}

// Replaces the current item with the named one and poses it. The name is taken by value because
// the coroutine outlives the call that starts it. `done` runs after a failed load as well, so a
// caller that needs the item checks Entity(). The inner block ends the life of `hold` before
// `done` is called.
engine::Coroutine AdjustEntityMgr::LoadEntity(std::string name, bool useDefault, std::function<void()> done) {
    while (State().loading) co_await engine::NextFrame();
    {
        UIInputHold hold;
        State().loading = true;
        UnloadEntity();
        if (State().entityRoot.Get()) {
            // The item is built on the next frame, as an asset load would end.
            co_await engine::NextFrame();
            // Looked up again after the wait, as the rig may have been destroyed in the meantime;
            // the load then ends with the error below.
            RigState& s = State();
            engine::Transform* root = s.entityRoot.Get();
            // Built at the world's origin, unposed, so that its world box is the model's own box.
            MatchEntity* entity = root ? MatchEntityFactory::Create(name, nullptr) : nullptr;
            if (!entity) {
                GameLog::LogErrorFormat("AdjustEntityMgr: the model of {0} does not load", name);
            } else {
                s.entity = entity;
                entity->SetPhysicsActive(false);
                engine::Transform* box = MakeBoundsBox(entity->transform());
                box->gameObject()->SetActive(false);  // not measured with the model
                float minX, maxX, minY, maxY, minZ, maxZ;
                if (CommonExtensions::GetMeshWorldBounds(entity->gameObject(), minX, maxX, minY, maxY, minZ, maxZ)) {
                    // The centre and size of the model's box, valid as local values because the
                    // item still stands unposed at the origin. From minX = -1 to maxX = 3 the
                    // centre is 1 and the width 4, times the margin.
                    box->SetLocalPosition({(minX + maxX) / 2, (minY + maxY) / 2, (minZ + maxZ) / 2});
                    box->SetLocalScale({(maxX - minX) * BoundsMargin, (maxY - minY) * BoundsMargin, (maxZ - minZ) * BoundsMargin});
                }
                // Done after measuring, since the root's tilt and the rig's distance would
                // otherwise enter the world box.
                entity->transform()->SetParent(root, false);
                s.bounds = box;
                box->gameObject()->SetActive(s.boundsVisible);
                // The item's own record wins over the default one, unless the caller asks for the
                // default; with neither, a freshly constructed pose is used.
                std::shared_ptr<AdjustEntityData> pose = EntityCatalog::GetDefaultAdjustData();
                if (!useDefault)
                    if (std::shared_ptr<AdjustEntityData> own = EntityCatalog::GetAdjustData(name, false)) pose = own;
                s.currentName = name;
                ApplyPose(pose ? *pose : AdjustEntityData{});
            }
        }
        // Reached after a failed load too; if it stayed set, every later LoadEntity would wait
        // forever.
        State().loading = false;
    }
    if (done) done();
}

// Reloads the item with the default pose, which discards unsaved edits but leaves the item's saved
// record alone until the next save. Without an item it returns and `done` is not called.
void AdjustEntityMgr::ResetToDefault(std::function<void()> done) {
    if (!State().entity.Get()) return;
    Pool<CoroutineRunner>::Get()->Run(LoadEntity(State().currentName, true, std::move(done)), false);
}

void AdjustEntityMgr::SetPositionX(float v) { SetPositionAxis(0, v); }
void AdjustEntityMgr::SetPositionY(float v) { SetPositionAxis(1, v); }
void AdjustEntityMgr::SetPositionZ(float v) { SetPositionAxis(2, v); }
float AdjustEntityMgr::GetPositionX() { return PositionAxis(0); }
float AdjustEntityMgr::GetPositionY() { return PositionAxis(1); }
float AdjustEntityMgr::GetPositionZ() { return PositionAxis(2); }
void AdjustEntityMgr::SetRotationX(float degrees) { SetRotationAxis(0, degrees); }
void AdjustEntityMgr::SetRotationY(float degrees) { SetRotationAxis(1, degrees); }
void AdjustEntityMgr::SetRotationZ(float degrees) { SetRotationAxis(2, degrees); }
// The rotation getters give the stored angle, not the transform's, so 370 set reads back as 370.
float AdjustEntityMgr::GetRotationX() { return State().rotation.x; }
float AdjustEntityMgr::GetRotationY() { return State().rotation.y; }
float AdjustEntityMgr::GetRotationZ() { return State().rotation.z; }

// Turns the item from its present orientation and returns the resulting angles. They are not put
// into the stored rotation that the getters and StorePose use; a caller that wants the turn saved
// passes them on to SetRotationX, SetRotationY and SetRotationZ.
engine::Vector3 AdjustEntityMgr::RotateEntity(engine::Vector3 degrees) {
    engine::Transform* t = EntityTransform();
    if (!t) return {};
    t->Rotate(degrees, true);
    return t->LocalEulerAngles();
}

void AdjustEntityMgr::SetScale(float factor) {
    if (engine::Transform* t = EntityTransform()) t->SetLocalScale({factor, factor, factor});
}
// One axis is enough, as SetScale writes the same factor to all three; 0 means that there is no
// item.
float AdjustEntityMgr::GetScale() {
    engine::Transform* t = EntityTransform();
    return t ? t->LocalScale().x : 0;
}

void AdjustEntityMgr::SetLightAngleX(float degrees) { SetLightAxis(0, degrees); }
void AdjustEntityMgr::SetLightAngleY(float degrees) { SetLightAxis(1, degrees); }
void AdjustEntityMgr::SetLightAngleZ(float degrees) { SetLightAxis(2, degrees); }
float AdjustEntityMgr::GetLightAngleX() { return State().light.x; }
float AdjustEntityMgr::GetLightAngleY() { return State().light.y; }
float AdjustEntityMgr::GetLightAngleZ() { return State().light.z; }

// The choice is remembered without an item, and LoadEntity applies it to the next box.
void AdjustEntityMgr::SetBoundsVisible(bool visible) {
    RigState& s = State();
    if (visible == s.boundsVisible) return;
    s.boundsVisible = visible;
    if (engine::Transform* box = s.bounds.Get()) box->gameObject()->SetActive(visible);
}
bool AdjustEntityMgr::BoundsVisible() { return State().boundsVisible; }

// Slots are numbered from 1, while the layouts are indexed from 0. The tray is moved by the slot's
// negated position to cancel its offset: a slot at (2, -1) puts the tray at (-2, 1, 0). A number
// out of range is logged and otherwise ignored.
void AdjustEntityMgr::ShowSlot(int slot) {
    GameLog::LogFormat("ShowSlot {0}", slot);
    if (slot < 1 || slot > MatchBoard::SlotCount) return;
    engine::Transform* tray = State().tray.Get();
    if (!tray) return;
    const engine::Vector2 at = MatchBoard::SlotLayouts()[static_cast<std::size_t>(slot - 1)].EntityPos;
    tray->SetLocalPosition({-at.x, -at.y, 0});
}

// Stores the pose as the item's own, which LoadEntity from then on prefers to the default.
void AdjustEntityMgr::SaveEntityPose() {
    if (State().currentName.empty()) return;
    if (std::shared_ptr<AdjustEntityData> record = EntityCatalog::GetAdjustData(State().currentName, true)) StorePose(*record);
    Notice("保存完成");
}

// Changes the pose that LoadEntity gives to items without a record of their own.
void AdjustEntityMgr::SaveAsDefault() {
    if (std::shared_ptr<AdjustEntityData> record = EntityCatalog::GetDefaultAdjustData()) StorePose(*record);
    Notice("保存默认值完成");
}

void AdjustEntityMgr::CaptureSnapshot() { Pool<CoroutineRunner>::Get()->Run(CaptureSnapshotTask(), false); }

// Hides the tray, waits a frame so that the camera draws without it, writes the picture and shows
// the tray again. Rig references are fetched anew after each wait, because the rig can be
// destroyed in between.
engine::Coroutine AdjustEntityMgr::CaptureSnapshotTask() {
    UIInputHold hold;
    if (engine::Transform* tray = State().tray.Get()) tray->gameObject()->SetActive(false);
    co_await engine::NextFrame();
    RigState& s = State();
    MatchEntity* entity = s.entity.Get();
    engine::Camera* camera = s.camera.Get();
    const std::shared_ptr<engine::RenderTexture> target = camera ? camera->TargetTexture() : nullptr;
    if (entity && target) {
        std::error_code ec;
        // The error_code form does not throw; a folder that could not be made shows up as a failed
        // WritePng below.
        fs::create_directories(SnapshotFolder, ec);
        const fs::path path = fs::path(SnapshotFolder) / (entity->EntityName + ".png");
        // The camera's last picture, copied whole into an image of the texture's size.
        const engine::Image2D copy = target->Image();
        if (copy.WritePng(path)) {
            Notice("截图成功");
            // Sent after the file is written, so a listener can open the picture at once.
            ZEventSystem::Dispatch(ZEventType::OnCaptureEntityOver, engine::Args{engine::Value(entity->EntityName)});
        } else {
            GameLog::LogErrorFormat("AdjustEntityMgr: cannot write {0}", path.string());
        }
    }
    co_await engine::NextFrame();
    // Runs whether or not a picture was written, so a failed capture does not leave the tray
    // hidden.
    if (engine::Transform* tray = State().tray.Get()) tray->gameObject()->SetActive(true);
}

// Uses the same folder and name pattern as the capture and asks the disk on each call; a path that
// cannot be examined counts as no snapshot.
bool AdjustEntityMgr::HasSnapshot(const std::string& name) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(SnapshotFolder) / (name + ".png"), ec);
}

const std::string& AdjustEntityMgr::CurrentName() { return State().currentName; }
// This and the next three accessors return null when the object is gone, and a new load replaces
// the item and its box, so callers should fetch them again instead of keeping the pointers.
MatchEntity* AdjustEntityMgr::Entity() { return State().entity.Get(); }
engine::Transform* AdjustEntityMgr::BoundsBox() { return State().bounds.Get(); }
engine::Transform* AdjustEntityMgr::Tray() { return State().tray.Get(); }
engine::Camera* AdjustEntityMgr::RigCamera() { return State().camera.Get(); }
bool AdjustEntityMgr::IsLoading() { return State().loading; }

}  // namespace game
