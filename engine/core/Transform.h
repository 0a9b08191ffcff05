// Transform: position, rotation and scale of a game object relative to its parent, and the
// object's place in the hierarchy (parent, ordered children, sibling index, path lookup).
// The hierarchy itself is owned by GameObject; Transform is its spatial view.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);
    std::unique_ptr<Component> CloneComponent() const override;

    // Local pose.
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; MarkChanged(); }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q.Normalized(); MarkChanged(); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; MarkChanged(); }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

    // World pose.
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint3x4(world); }
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulerDeg, bool worldSpace = false);
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());

    // Hierarchy.
    Transform* Parent() const;
    // Moves this object under `parent` (null: to the root of its scene). With worldPositionStays the
    // world pose is kept; otherwise the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Root() const;
    bool IsChildOf(const Transform* ancestor) const;
    // Finds a descendant by a path of child names ("main_rect/fb_btn"). Names are matched exactly,
    // including trailing blanks. Inactive children are found too.
    Transform* Find(std::string_view path) const;
    std::vector<Transform*> Children() const;
    void DetachChildren();

    // Change stamps: every change of the local pose or of the parent takes the next value of one
    // counter shared by all transforms, so a reader that keeps the counter's value from its last
    // look knows what moved since without clearing anything (physics sync uses this). A new
    // transform counts as changed. Main thread only.
    uint64_t ChangeStamp() const { return changeStamp_; }
    static uint64_t LatestChangeStamp() { return changeCounter_; }
    // The count of changes to rect transforms alone, so the UI can tell its own moves from the
    // 3D world's.
    static uint64_t RectChangeCount() { return rectChangeCounter_; }
    // Whether this transform or one above it changed after `stamp`, that is whether the world
    // pose may differ from what it was then.
    bool ChangedSince(uint64_t stamp) const;

protected:
    friend class GameObject;
    void MarkChanged() {
        changeStamp_ = ++changeCounter_;
        if (isRect_) ++rectChangeCounter_;
    }
    // The object joined a parent, moved among its siblings or was switched on or off.
    virtual void OnHierarchyChanged() {}

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    bool isRect_ = false;  // set by RectTransform

private:
    static inline uint64_t changeCounter_ = 0;
    static inline uint64_t rectChangeCounter_ = 0;
    uint64_t changeStamp_ = ++changeCounter_;
};

}  // namespace engine
