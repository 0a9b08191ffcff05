#include "game/match/MatchEntityFactory.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "game/core/GameUtil.h"
#include "game/level/EntityCatalog.h"
#include "game/level/ItemArt.h"
#include "game/match/ItemFacing.h"
#include "game/match/ItemModel.h"
#include "game/match/MatchBoard.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchLayers.h"

namespace game {

namespace {

// The collision hull's segments: the hull only has to hold a heap. The shown mesh gets as many as
// the item's size on the screen needs (ProceduralMesh::SegmentsForRadius).
constexpr int kHullSegments = 8;
// A token's look is at most this share of its face's shorter side thick: a round or cubic item's
// box is as deep as it is wide, and a token that thick reads as a can from the side.
constexpr float kLookThickness = 0.3f;

// Until a camera fit says otherwise: the phone's screen width across the board and its margins.
float pixelsPerUnit = static_cast<float>(engine::ScreenState::DefaultWidth) /
                      (MatchBoard::BoardSize.x + MatchBoard::MarginLeft + MatchBoard::MarginRight);

int MeshSegmentsFor(engine::Vector3 size) {
    const float radius = 0.5f * std::max({size.x, size.y, size.z}) * pixelsPerUnit;
    return engine::ProceduralMesh::SegmentsForRadius(radius);
}

std::shared_ptr<engine::Mesh> UnitMesh(EntityShape shape, int segments) {
    switch (shape) {
        case EntityShape::Box: return engine::ProceduralMesh::Box();
        case EntityShape::Sphere: return engine::ProceduralMesh::Sphere(0.5f, segments, segments * 2 / 3);
        case EntityShape::Cylinder: return engine::ProceduralMesh::Cylinder(0.5f, 1.0f, segments);
        case EntityShape::Capsule: return engine::ProceduralMesh::Capsule(0.5f, 2.0f, segments, segments / 3);
        case EntityShape::Cone: return engine::ProceduralMesh::Cone(0.5f, 1.0f, segments);
        case EntityShape::Torus: return engine::ProceduralMesh::Torus(0.5f, 0.2f, segments, segments / 2);
    }
    return engine::ProceduralMesh::Box();
}

// Per-axis factor that takes the unit shape's extent to the wanted size.
engine::Vector3 Stretch(const engine::Mesh& mesh, engine::Vector3 size) {
    const engine::Vector3 extent = mesh.GetBounds().Size();
    auto axis = [](float want, float have) { return have > 1e-6f ? want / have : 1.0f; };
    return {axis(size.x, extent.x), axis(size.y, extent.y), axis(size.z, extent.z)};
}

std::vector<engine::Vector3> StretchedVertices(const engine::Mesh& mesh, engine::Vector3 stretch) {
    std::vector<engine::Vector3> vertices;
    vertices.reserve(mesh.Vertices().size());
    for (const engine::Vector3& v : mesh.Vertices()) vertices.push_back(engine::Vector3::Scale(v, stretch));
    return vertices;
}

struct LookParts {
    std::shared_ptr<engine::Mesh> Mesh;
    std::vector<engine::Vector3> Hull;
    std::shared_ptr<engine::Material> Token;  // the atlas material of a traced model; null for a shape
    engine::Vector3 FaceNormal;               // a token's face, in its own space
};

// The token's box: the catalogue's, no thicker than kLookThickness of its face.
engine::Vector3 LookSize(engine::Vector3 size) {
    const int thick = ItemModel::ThicknessAxis(size);
    const float across = thick == 0 ? size.z : size.x;
    const float up = thick == 1 ? size.z : size.y;
    const float most = kLookThickness * std::min(across, up);
    if (thick == 0) size.x = std::min(size.x, most);
    else if (thick == 1) size.y = std::min(size.y, most);
    else size.z = std::min(size.z, most);
    return size;
}

using LookKey = std::tuple<std::string, int, float, float, float, int>;

// The entity's traced model where the content tool made one, else its catalogue shape; the hull
// always follows the shape, so a heap behaves the same whatever it looks like.
const LookParts& PartsOf(std::string_view entityName, const EntityLook& look) {
    static std::map<LookKey, LookParts> cache;
    const int segments = MeshSegmentsFor(look.Size);
    const LookKey key{std::string(entityName), static_cast<int>(look.Shape), look.Size.x, look.Size.y, look.Size.z, segments};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;

    std::shared_ptr<engine::Mesh> unit = UnitMesh(look.Shape, segments);
    const engine::Vector3 stretch = Stretch(*unit, look.Size);
    auto mesh = std::make_shared<engine::Mesh>(std::string(EntityShapeName(look.Shape)));
    // Normals of a stretched surface turn by the inverse stretch.
    std::vector<engine::Vector3> normals;
    normals.reserve(unit->Normals().size());
    for (const engine::Vector3& n : unit->Normals())
        normals.push_back(engine::Vector3{n.x / stretch.x, n.y / stretch.y, n.z / stretch.z}.Normalized());
    mesh->SetVertices(StretchedVertices(*unit, stretch));
    mesh->SetNormals(std::move(normals));
    mesh->SetUvs(unit->Uvs());
    mesh->SetIndices(unit->Indices());

    std::shared_ptr<engine::Mesh> coarse = UnitMesh(look.Shape, kHullSegments);
    LookParts parts{std::move(mesh), StretchedVertices(*coarse, Stretch(*coarse, look.Size)), nullptr, {}};
    if (const ItemArtEntry* art = ItemArt::Find(entityName)) {
        if (std::shared_ptr<engine::Mesh> token = ItemModel::Build(*art, ItemArt::Table(), LookSize(look.Size), ItemModel::Fit::Picture)) {
            parts.Mesh = std::move(token);
            parts.Token = ItemModel::SharedMaterial(ItemArt::Table());
            const int thick = ItemModel::ThicknessAxis(look.Size);
            parts.FaceNormal = {thick == 0 ? 1.0f : 0.0f, thick == 1 ? 1.0f : 0.0f, thick == 2 ? 1.0f : 0.0f};
        }
    }
    return cache.emplace(key, std::move(parts)).first->second;
}

const std::shared_ptr<engine::Material>& MaterialOf(int rgb) {
    static std::map<int, std::shared_ptr<engine::Material>> cache;
    auto it = cache.find(rgb);
    if (it != cache.end()) return it->second;
    auto material = std::make_shared<engine::Material>();
    material->SetMainColor(GameUtil::ColorFromRgb(rgb));
    return cache.emplace(rgb, std::move(material)).first->second;
}

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(std::fabs(a), std::fabs(b)); }

void AddCollider(engine::GameObject& go, const EntityLook& look, const LookParts& parts) {
    const engine::Vector3 size = look.Size;
    if (look.Shape == EntityShape::Box) {
        go.AddComponent<engine::BoxCollider>()->SetSize(size);
        return;
    }
    if (look.Shape == EntityShape::Sphere && Near(size.x, size.y) && Near(size.x, size.z)) {
        go.AddComponent<engine::SphereCollider>()->SetRadius(size.x * 0.5f);
        return;
    }
    if (look.Shape == EntityShape::Capsule && Near(size.x, size.z) && size.y >= size.x) {
        auto* capsule = go.AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(size.x * 0.5f);
        capsule->SetHeight(size.y);
        return;
    }
    go.AddComponent<engine::MeshCollider>()->SetVertices(parts.Hull);
}

}  // namespace

void MatchEntityFactory::SetPixelsPerUnit(float pixels) {
    if (pixels > 0) pixelsPerUnit = pixels;
}

std::optional<EntityLook> MatchEntityFactory::FindLook(std::string_view entityName) {
    if (entityName.empty()) return std::nullopt;
    const EntityConfig* entity = EntityCatalog::FindEntity(entityName);
    if (!entity) return std::nullopt;
    std::optional<EntityShape> shape = EntityShapeFromName(entity->Shape);
    std::optional<int> rgb = ParseEntityColor(entity->Color);
    if (!shape || !rgb) return std::nullopt;
    EntityLook look{*shape, *rgb, engine::Vector3::One()};
    const std::vector<float>& size = entity->Size;
    if (size.size() == 1) look.Size = {size[0], size[0], size[0]};
    else if (size.size() == 3) look.Size = {size[0], size[1], size[2]};
    else return std::nullopt;
    if (!(look.Size.x > 0 && look.Size.y > 0 && look.Size.z > 0)) return std::nullopt;
    return look;
}

engine::Quaternion MatchEntityFactory::ShowingRotation(std::string_view entityName) {
    std::optional<EntityLook> look = FindLook(entityName);
    const ItemArtEntry* art = look ? ItemArt::Find(entityName) : nullptr;
    if (!art || !art->HasModel()) return engine::Quaternion::Identity();
    switch (ItemModel::ThicknessAxis(look->Size)) {
        case 2: return engine::Quaternion::Euler(MatchBoard::CameraPitch, 0, 0);
        case 0: return engine::Quaternion::Euler(MatchBoard::CameraPitch, 0, 0) * engine::Quaternion::Euler(0, -90, 0);
        default: return engine::Quaternion::Identity();
    }
}

MatchEntity* MatchEntityFactory::Create(std::string_view entityName, engine::Transform* parent) {
    std::optional<EntityLook> look = FindLook(entityName);
    if (!look) return nullptr;
    MatchLayers::Register();
    const LookParts& parts = PartsOf(entityName, *look);
    engine::GameObject* go = engine::GameObject::Create(std::string(entityName), parent);
    go->SetLayer(MatchLayers::Entity);
    if (parts.Token) {
        // The token draws from a child that turns its picture to the camera (ItemFacing); the body
        // above it carries the collider alone.
        engine::GameObject* shown = engine::GameObject::Create("look", go->transform());
        shown->SetLayer(MatchLayers::Entity);
        shown->AddComponent<engine::MeshFilter>(parts.Mesh);
        shown->AddComponent<engine::MeshRenderer>(parts.Token);
        shown->AddComponent<ItemFacing>()->SetFaceNormal(parts.FaceNormal);
    } else {
        go->AddComponent<engine::MeshFilter>(parts.Mesh);
        go->AddComponent<engine::MeshRenderer>(MaterialOf(look->Rgb));
    }
    AddCollider(*go, *look, parts);
    auto* entity = go->AddComponent<MatchEntity>();
    entity->EntityName = std::string(entityName);
    return entity;
}

}  // namespace game
