/*
 * Computes world poses from local ones and edits the object tree. Only the local pose is stored:
 * world getters climb through the parents on each call, and world setters convert back to local
 * through the parent, so nothing cached can go stale. Parent and child links are read from the
 * game objects, and SetParent moves the owning pointer between them. Changes of pose or parent
 * take a new stamp, which ChangedSince compares along the chain of parents.
 */
#include "engine/core/Transform.h"

#include "engine/core/Application.h"
#include "engine/core/Guard.h"
#include "engine/core/Scene.h"

namespace engine {

// Copies the pose alone. The stamp comes from its member initializer, so the copy counts as
// changed.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

std::unique_ptr<Component> Transform::CloneComponent() const { return std::make_unique<Transform>(*this); }

// With a kept stamp of 10, a parent stamped 12 makes a child stamped 7 count as changed, because
// its world pose moved along.
bool Transform::ChangedSince(uint64_t stamp) const {
    // Walks game objects rather than transforms: every step is inline, and physics asks often.
    for (const GameObject* go = gameObject(); go; go = go->parent_)
        if (go->transform_->changeStamp_ > stamp) return true;
    // The loop has already checked a transform that has a game object; this covers one that is not
    // attached.
    return gameObject() == nullptr && changeStamp_ > stamp;
}

Transform* Transform::Parent() const {
    GameObject* go = gameObject();
    return go && go->parent_ ? go->parent_->transform() : nullptr;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    Transform* p = Parent();
    // The parent's matrix stands on the left, so a point goes through the local pose first and the
    // root's last.
    return p ? p->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::Position() const {
    Transform* p = Parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    Transform* p = Parent();
    return p ? (p->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    Transform* p = Parent();
    SetLocalRotation(p ? p->Rotation().Inverse() * world : world);
}

// Multiplies the scales per axis and ignores rotation: a child scaled 3 in x under a parent scaled
// 2 gives 6. Under a rotated parent with uneven scale this is only an approximation.
Vector3 Transform::LossyScale() const {
    Transform* p = Parent();
    return p ? Vector3::Scale(p->LossyScale(), localScale_) : localScale_;
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    // TransformDirection only rotates, so a local delta follows the object's own axes but keeps
    // its length whatever the scale.
    if (worldSpace) SetPosition(Position() + delta);
    else SetPosition(Position() + TransformDirection(delta));
}

void Transform::Rotate(Vector3 eulerDeg, bool worldSpace) {
    Quaternion q = Quaternion::Euler(eulerDeg);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (worldSpace) SetRotation(q * Rotation());
    else SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    Vector3 dir = worldTarget - Position();
    // A target at nearly the same position gives no direction, so the rotation is kept.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (!go) return;
    if (parent == Parent()) return;
    // Such a move would close a loop, and every walk up the parents would never end.
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Error("SetParent of '" + go->Name() + "' refused: the new parent is the object itself or one of its children");
        return;
    }
    // Read before the detach, because these getters go through the old parent.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    bool wasActive = go->ActiveInHierarchy();
    Scene* scene = go->GetScene();
    std::unique_ptr<GameObject> self = go->DetachFromOwner();
    if (!self) return;
    if (parent && parent->gameObject()) {
        go->AttachTo(parent->gameObject(), nullptr, std::move(self));
    } else {
        Application* app = Application::Current();
        // An object that becomes a root stays in the scene it was in; the active scene is only the
        // fallback.
        Scene* target = scene ? scene : (app ? app->Scenes().GetActiveScene() : nullptr);
        go->AttachTo(nullptr, target, std::move(self));
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
        // World scale 6 under a parent scaled 2 becomes local 3. A parent axis of 0 cannot be
        // divided out, so there the world value is used as the local one.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Needed when the local pose is kept: no setter ran, yet the world pose may differ under the
    // new parent.
    MarkChanged();
    bool nowActive = go->ActiveInHierarchy();
    // Moving between an active and an inactive parent switches the object without its own flag
    // being touched.
    if (wasActive != nowActive) go->PropagateActivation(nowActive);
    go->ForEachComponentInTree([](Component* c) {
        GuardedCall("OnTransformParentChanged", [c] { c->OnTransformParentChanged(); });
    });
}

int Transform::ChildCount() const {
    GameObject* go = gameObject();
    return go ? static_cast<int>(go->children_.size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    GameObject* go = gameObject();
    if (!go || index < 0 || index >= static_cast<int>(go->children_.size())) return nullptr;
    return go->children_[index]->transform();
}

std::vector<Transform*> Transform::Children() const {
    std::vector<Transform*> out;
    if (GameObject* go = gameObject())
        for (auto& c : go->children_) out.push_back(c->transform());
    return out;
}

// Also 0 when the object is in no list, so 0 alone does not prove that it is the first sibling.
int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    if (!go) return 0;
    const auto* list = go->parent_ ? &go->parent_->children_ : (go->scene_ ? &go->scene_->roots_ : nullptr);
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == go) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    if (!go) return;
    auto* list = go->parent_ ? &go->parent_->children_ : (go->scene_ ? &go->scene_->roots_ : nullptr);
    if (!list) return;
    int cur = GetSiblingIndex();
    int last = static_cast<int>(list->size()) - 1;
    index = index < 0 ? 0 : (index > last ? last : index);
    if (index == cur) return;
    // The index is the final position, counted after the removal: moving A from 0 to 2 in A, B, C,
    // D leaves B, C, D and then gives B, C, A, D. No stamp is taken, as the pose does not change.
    auto self = std::move((*list)[cur]);
    list->erase(list->begin() + cur);
    list->insert(list->begin() + index, std::move(self));
    OnHierarchyChanged();
}

// The large index is clamped to the last position.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Root() const {
    const Transform* t = this;
    while (Transform* p = t->Parent()) t = p;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Transform* cur = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty segments are refused, so "/a", "a/" and "a//b" all give null.
        if (seg.empty() || (slash != std::string_view::npos && path.empty())) return nullptr;
        const Transform* next = nullptr;
        // The first child with a matching name is taken, and there is no going back to a later
        // sibling of the same name if the rest of the path fails.
        for (auto& c : cur->gameObject()->children_)
            if (c->Name() == seg) { next = c->transform(); break; }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

void Transform::DetachChildren() {
    // Works on the copy that Children returns, since each SetParent removes an entry from the real
    // list.
    for (Transform* c : Children()) c->SetParent(nullptr, true);
}

}  // namespace engine
