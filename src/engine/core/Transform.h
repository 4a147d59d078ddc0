#pragma once

#include <cstdint>
#include <cstring>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

// Position, rotation and scale of a game object, local to its parent.
// Convention: y up, +z forward, left-handed. Euler angles are degrees applied z, then x, then y,
// and read back in [0, 360). forward = rotation * (0, 0, 1).
class Transform : public Component {
    ENGINE_COMPONENT(Transform)
public:
    static void Reflect(TypeBuilder<Transform>& builder);

    // Local values. Every read is current: a widget's pose derived from its anchors and its
    // parent's rectangle is brought up to date first.
    const glm::vec3& LocalPosition() const {
        RefreshLocal();
        return localPosition_;
    }
    virtual void SetLocalPosition(const glm::vec3& p) {
        if (!SameBits(localPosition_, p))
            NotePoseChange();
        localPosition_ = p;
    }
    const glm::quat& LocalRotation() const {
        RefreshLocal();
        return localRotation_;
    }
    void SetLocalRotation(const glm::quat& q) {
        const glm::quat n = glm::normalize(q);
        if (!SameBits(localRotation_, n))
            NotePoseChange();
        localRotation_ = n;
    }
    const glm::vec3& LocalScale() const {
        RefreshLocal();
        return localScale_;
    }
    void SetLocalScale(const glm::vec3& s) {
        if (!SameBits(localScale_, s))
            NotePoseChange();
        localScale_ = s;
    }
    glm::vec3 LocalEulerAngles() const { return ToEuler(LocalRotation()); }
    void SetLocalEulerAngles(const glm::vec3& degrees) {
        const glm::quat q = FromEuler(degrees);
        if (!SameBits(localRotation_, q))
            NotePoseChange();
        localRotation_ = q;
    }

    // A count that changes whenever any transform's local values or any object's parent or
    // layer change, so that cached world poses (the physics colliders') know they are stale.
    static std::uint64_t PoseEpoch() { return poseEpoch_; }
    // Code that writes the local fields directly (or gives the object another parent) calls
    // this: the count moves, and the transform remembers the count it moved to, which is how
    // the world values cached on it and below it know they are stale.
    void NotePoseChange() { poseStamp_ = ++poseEpoch_; }
    // A count that changes whenever any object's parent or layer changes (the pose count changes
    // with it), for caches of what follows from the hierarchy (a collider's rigid body).
    static std::uint64_t HierarchyEpoch() { return hierarchyEpoch_; }
    static void NoteHierarchyChange() {
        ++hierarchyEpoch_;
        ++poseEpoch_;
    }
    // True when no transform from this one up to its root changed its local values or its
    // parent after the pose count read `epoch` (so every world value read then still holds);
    // false whenever a widget is on the way (its pose is derived, and brought up to date only
    // when read).
    bool PoseUnchangedSince(std::uint64_t epoch) const;

    // World values, current at every read (widgets anywhere above are brought up to date).
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }
    // The product of the scales up the hierarchy (per axis; exact without rotated skew).
    glm::vec3 LossyScale() const;
    // LocalToWorldMatrix(), Rotation() and LossyScale() at once, in one walk up the hierarchy
    // (physics reads the three for every collider at every step).
    void WorldPose(glm::mat4& world, glm::quat& rotation, glm::vec3& lossyScale) const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    // Points forward at the target (world position); a zero direction leaves the identity.
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);

    Transform* ParentTransform() const { return parentTransform_; }

    static glm::quat FromEuler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& rotation);
    // The rotation whose forward is `forward` and whose up is as close to `up` as possible;
    // identity for a zero forward.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

protected:
    // Set by transforms whose local pose is derived (widgets): RefreshDerivedPose then brings
    // it up to date, together with the derived poses of the unbroken run of such parents.
    bool derivesPose_ = false;
    virtual void RefreshDerivedPose() const {}

    inline static std::uint64_t poseEpoch_ = 0;
    inline static std::uint64_t hierarchyEpoch_ = 0;
    // The pose count at this transform's last change of local values or parent (a new one counts
    // as changed).
    std::uint64_t poseStamp_ = ++poseEpoch_;
    // The parent object's transform, kept by the hierarchy code (every walk up the hierarchy
    // reads it).
    Transform* parentTransform_ = nullptr;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

private:
    friend class GameObject;
    friend class World;
    friend class PrefabBuilderAccess;
    friend class DocumentBuild;
    // The object was given another parent (null: none).
    void NoteParent(Transform* parent) {
        parentTransform_ = parent;
        NotePoseChange();
    }
    // Whether two values hold the same bits (a change of a zero's sign is a change: the world
    // values cached from them keep every bit).
    template <class V>
    static bool SameBits(const V& a, const V& b) {
        return std::memcmp(&a, &b, sizeof(V)) == 0;
    }
    // LookRotation without the table of recent answers it keeps.
    static glm::quat ComputeLookRotation(const glm::vec3& forward, const glm::vec3& up);
    void RefreshLocal() const {
        if (derivesPose_)
            RefreshDerivedPose();
    }
    // Brings this transform and every ancestor up to date.
    void RefreshWorld() const;
    // The same computations as the stored ones below, for a hierarchy in which no transform
    // derives its pose (nothing to refresh): false, with nothing computed, when one does (or,
    // for the world pose, when the chain is deeper than it walks at once).
    bool PlainWorldPose(glm::mat4& world, glm::quat& rotation, glm::vec3& lossyScale) const;
    bool PlainRotation(glm::quat& rotation) const;
    /// True when the local values hold exactly the bits of the defaults (position +0, rotation
    /// (1, +0, +0, +0), scale 1): composing with such a transform is skipped where that is exact.
    bool HoldsIdentity() const;
    // The computations over the stored values, without refreshing.
    glm::mat4 StoredLocalMatrix() const;
    glm::mat4 StoredLocalToWorld() const;
    glm::quat StoredRotation() const;
    glm::vec3 StoredLossyScale() const;

    // World values of a hierarchy without widgets, kept from their last computation with the
    // pose count at that time (0: none), and good while PoseUnchangedSince that count: the
    // same bits as computing them again, for a fraction of the work (battles read the same
    // poses many times between two moves).
    struct WorldMemo {
        glm::mat4 world;
        glm::quat rotation;
        glm::vec3 lossyScale;
        std::uint64_t at = 0;
    };
    mutable WorldMemo worldMemo_;
    mutable glm::quat rotationMemo_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable std::uint64_t rotationMemoAt_ = 0;
    mutable glm::vec3 positionMemo_{0.0f};
    mutable std::uint64_t positionMemoAt_ = 0;
};

}  // namespace engine
