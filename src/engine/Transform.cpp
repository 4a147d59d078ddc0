#include "engine/Transform.h"

#include <cmath>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Transform);

void Transform::Reflect(TypeBuilder<Transform>& b) {
    b.Field("position", &Transform::localPosition_);
    b.Property<glm::vec3>(
        "rotation", [](const Transform& t) { return t.LocalEulerAngles(); },
        [](Transform& t, glm::vec3 e) { t.SetLocalEulerAngles(e); });
    b.Field("scale", &Transform::localScale_);
}

Transform* Transform::ParentTransform() const {
    GameObject* p = GetGameObject() ? GetGameObject()->Parent() : nullptr;
    return p ? p->GetTransform() : nullptr;
}

void Transform::RefreshWorld() const {
    // The lowest widget of each unbroken run of widgets brings the whole run up to date.
    bool childDerives = false;
    for (const Transform* t = this; t; t = t->ParentTransform()) {
        if (t->derivesPose_ && !childDerives)
            t->RefreshDerivedPose();
        childDerives = t->derivesPose_;
    }
}

namespace {

// Local and world matrices are affine (bottom row 0 0 0 1). These two build and multiply them
// with the products and sums of glm's general translate * rotate * scale and matrix product,
// in the same order, leaving out only the terms that are products with the affine zeros and
// ones (x + 0 and x * 1 are x): the same values at a fraction of the work, read for every
// collider at every physics step.
[[gnu::always_inline]] inline glm::mat4 AffineTRS(const glm::vec3& p, const glm::quat& q,
                                                  const glm::vec3& s) {
    const glm::mat3 r = glm::mat3_cast(q);
    return glm::mat4(glm::vec4(r[0] * s.x, 0.0f), glm::vec4(r[1] * s.y, 0.0f),
                     glm::vec4(r[2] * s.z, 0.0f), glm::vec4(p, 1.0f));
}

[[gnu::always_inline]] inline glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
    const glm::vec3 a0(a[0]), a1(a[1]), a2(a[2]), a3(a[3]);
    glm::mat4 m;
    for (int j = 0; j < 3; ++j)
        m[j] = glm::vec4(a0 * b[j][0] + a1 * b[j][1] + a2 * b[j][2], 0.0f);
    m[3] = glm::vec4(a0 * b[3][0] + a1 * b[3][1] + a2 * b[3][2] + a3, 1.0f);
    return m;
}

}  // namespace

glm::mat4 Transform::StoredLocalMatrix() const {
    return AffineTRS(localPosition_, localRotation_, localScale_);
}

glm::mat4 Transform::StoredLocalToWorld() const {
    const Transform* p = ParentTransform();
    return p ? AffineProduct(p->StoredLocalToWorld(), StoredLocalMatrix()) : StoredLocalMatrix();
}

glm::quat Transform::StoredRotation() const {
    const Transform* p = ParentTransform();
    return p ? glm::normalize(p->StoredRotation() * localRotation_) : localRotation_;
}

glm::vec3 Transform::StoredLossyScale() const {
    const Transform* p = ParentTransform();
    return p ? p->StoredLossyScale() * localScale_ : localScale_;
}

bool Transform::PlainWorldPose(glm::mat4& world, glm::quat& rotation, glm::vec3& lossyScale) const {
    // The chain up to the root, then composed from the root down; a deeper chain than the room
    // here takes the general way.
    constexpr int kRoom = 32;
    const Transform* chain[kRoom];
    int depth = 0;
    for (const Transform* t = this; t; t = t->ParentTransform()) {
        if (t->derivesPose_ || depth == kRoom)
            return false;
        chain[depth++] = t;
    }
    const Transform* root = chain[depth - 1];
    world = root->StoredLocalMatrix();
    rotation = root->localRotation_;
    lossyScale = root->localScale_;
    for (int i = depth - 2; i >= 0; --i) {
        const Transform& t = *chain[i];
        world = AffineProduct(world, t.StoredLocalMatrix());
        rotation = glm::normalize(rotation * t.localRotation_);
        lossyScale = lossyScale * t.localScale_;
    }
    return true;
}

bool Transform::PlainRotation(glm::quat& rotation) const {
    if (derivesPose_)
        return false;
    const Transform* p = ParentTransform();
    if (p == nullptr) {
        rotation = localRotation_;
        return true;
    }
    if (!p->PlainRotation(rotation))
        return false;
    rotation = glm::normalize(rotation * localRotation_);
    return true;
}

void Transform::WorldPose(glm::mat4& world, glm::quat& rotation, glm::vec3& lossyScale) const {
    if (PlainWorldPose(world, rotation, lossyScale))
        return;
    RefreshWorld();
    world = StoredLocalToWorld();
    rotation = StoredRotation();
    lossyScale = StoredLossyScale();
}

glm::mat4 Transform::LocalMatrix() const {
    RefreshLocal();
    return StoredLocalMatrix();
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    glm::mat4 world;
    glm::quat rotation;
    glm::vec3 lossyScale;
    WorldPose(world, rotation, lossyScale);
    return world;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
    // Parent by parent, nearest first: scale, rotation, translation. The same point as the
    // parents' matrix product, without building the matrices (positions are read on every
    // battle path). A widget on the way is brought up to date first, and the walk begins again.
    bool refreshed = false;
    for (;;) {
        if (derivesPose_ && !refreshed) {
            RefreshWorld();
            refreshed = true;
        }
        glm::vec3 point = localPosition_;
        const Transform* t = ParentTransform();
        for (; t; t = t->ParentTransform()) {
            if (t->derivesPose_ && !refreshed)
                break;
            point = t->localPosition_ + t->localRotation_ * (t->localScale_ * point);
        }
        if (t == nullptr)
            return point;
        RefreshWorld();
        refreshed = true;
    }
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = ParentTransform();
    if (p == nullptr) {
        SetLocalPosition(world);
        return;
    }
    // The inverse of Position, from the root down, without inverting a matrix; a deeper chain
    // than the room here takes the matrix way.
    constexpr int kRoom = 32;
    const Transform* chain[kRoom];
    int depth = 0;
    for (const Transform* t = p; t; t = t->ParentTransform()) {
        if (depth == kRoom) {
            SetLocalPosition(p->InverseTransformPoint(world));
            return;
        }
        chain[depth++] = t;
    }
    for (int i = 0; i < depth; ++i) {
        if (chain[i]->derivesPose_) {
            p->RefreshWorld();
            break;
        }
    }
    glm::vec3 point = world;
    for (int i = depth; i-- > 0;) {
        const Transform* t = chain[i];
        point = (glm::inverse(t->localRotation_) * (point - t->localPosition_)) / t->localScale_;
    }
    SetLocalPosition(point);
}

glm::quat Transform::Rotation() const {
    glm::quat rotation;
    if (PlainRotation(rotation))
        return rotation;
    RefreshWorld();
    return StoredRotation();
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = ParentTransform();
    localRotation_ = glm::normalize(p ? glm::inverse(p->Rotation()) * world : world);
    NotePoseChange();
}

glm::vec3 Transform::LossyScale() const {
    RefreshWorld();
    return StoredLossyScale();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return Rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    SetRotation(LookRotation(worldTarget - Position(), worldUp));
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    const glm::quat r = FromEuler(eulerDegrees);
    if (worldSpace)
        SetRotation(r * Rotation());
    else
        SetLocalRotation(LocalRotation() * r);
}

glm::quat Transform::FromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);  // z first, then x, then y
}

namespace {
float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0)
        w += 360.0f;
    if (w >= 360.0f - 1e-4f)
        w = 0.0f;
    if (std::fabs(w) < 1e-4f)
        w = 0.0f;
    return w;
}
}  // namespace

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float r12 = m[2][1];
    float x, y, z;
    const float sx = std::clamp(-r12, -1.0f, 1.0f);
    x = std::asin(sx);
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        z = 0.0f;
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f)
        return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Forward parallel to up: pick any perpendicular right axis.
        r = glm::cross(glm::vec3(0, 0, 1), f);
        if (glm::length(r) < 1e-6f)
            r = glm::cross(glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine
