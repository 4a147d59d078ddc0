/*
 * Holds what the collision shapes share and the pairwise overlap tests between spheres and boxes.
 * Overlap finds the concrete types and passes the pair to one of three tests, which work on the
 * world centres, radii, axes and half extents that the shapes compute from their transforms.
 * Enabling and disabling draw new contact ids from one counter.
 */
#include "engine/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"

namespace engine {

// Boxes overlap when the centre distance on each axis is at most the sum of the extents. Extents 1
// and 2 with centres 3 apart just touch, and that counts.
bool Bounds::Intersects(const Bounds& o) const {
    const glm::vec3 d = glm::abs(center - o.center);
    const glm::vec3 e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

GameObject* RaycastHit::GetGameObject() const {
    // An empty hit has no collider, so this and the two getters below return null for it.
    return collider ? collider->GetGameObject() : nullptr;
}
Transform* RaycastHit::GetTransform() const {
    return collider ? collider->GetTransform() : nullptr;
}
Rigidbody* RaycastHit::GetRigidbody() const {
    return collider ? collider->AttachedRigidbody() : nullptr;
}

ENGINE_REGISTER_BASE_COMPONENT(Collider);

void Collider::Reflect(TypeBuilder<Collider>& b) {
    b.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return GetGameObject() ? GetGameObject()->GetComponentInParent<Rigidbody>(true) : nullptr;
}

glm::vec3 Collider::WorldCenter() const {
    return GetTransform()->TransformPoint(center);
}

Bounds Collider::WorldBounds() const {
    // The base has no shape, so its bounds shrink to a point; shapes override this.
    return Bounds{WorldCenter(), glm::vec3(0.0f)};
}

namespace {
// Shared by all colliders, so two of them do not get the same id. The first one given out is 1,
// which leaves 0 for a collider never enabled.
std::uint64_t g_nextContactId = 0;
}

void Collider::OnEnable() {
    contactId_ = ++g_nextContactId;
}

void Collider::OnDisable() {
    contactId_ = ++g_nextContactId;
}

bool Collider::Raycast(const Ray&, RaycastHit&, float) const {
    return false;
}

namespace {

bool SphereSphere(const SphereCollider& a, const SphereCollider& b) {
    // Comparing squares avoids a square root; the same is done for sphere against box.
    const glm::vec3 d = a.WorldCenter() - b.WorldCenter();
    const float r = a.WorldRadius() + b.WorldRadius();
    return glm::dot(d, d) <= r * r;
}

bool SphereBox(const SphereCollider& s, const BoxCollider& b) {
    const glm::vec3 c = s.WorldCenter();
    // A sphere centre inside the box is its own closest point, so d is zero and the shapes
    // overlap.
    const glm::vec3 d = b.ClosestPoint(c) - c;
    const float r = s.WorldRadius();
    return glm::dot(d, d) <= r * r;
}

// Separating-axis test of two oriented boxes (face axes of both, then the nine edge products).
bool BoxBox(const BoxCollider& a, const BoxCollider& b) {
    const glm::mat3 A = a.WorldAxes(), B = b.WorldAxes();
    const glm::vec3 ea = a.WorldHalfExtents(), eb = b.WorldHalfExtents();
    const glm::vec3 tw = b.WorldCenter() - a.WorldCenter();
    // The offset between centres in a's frame, so t[i] is the distance along a's axis i.
    const glm::vec3 t(glm::dot(tw, A[0]), glm::dot(tw, A[1]), glm::dot(tw, A[2]));
    float R[3][3], absR[3][3];
    // Nearly parallel edges have a cross product close to zero, where both sides of the edge test
    // vanish and rounding could report a false gap. This small margin tips such cases towards
    // overlap.
    constexpr float kParallel = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(A[i], B[j]);
            absR[i][j] = std::fabs(R[i][j]) + kParallel;
        }
    // rb is b's reach along a's axis i. Aligned boxes with half extents of 1 and centres 2.5 apart
    // give 2.5 > 1 + 1, so they are apart.
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb)
            return false;
    }
    // The same test on b's axes; tj is the centre offset turned onto b's axis j.
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) > ra + eb[j])
            return false;
    }
    // The axis here is the cross product of a's edge i and b's edge j. A box's own edge is
    // perpendicular to it and adds nothing, so only its other two extents count. The axis needs no
    // normalising, as both sides of the comparison scale with its length.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float tt = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(tt) > ra + rb)
                return false;
        }
    }
    return true;
}

}  // namespace

bool Collider::Overlap(const Collider& a, const Collider& b) {
    const auto* sa = dynamic_cast<const SphereCollider*>(&a);
    const auto* sb = dynamic_cast<const SphereCollider*>(&b);
    const auto* ba = dynamic_cast<const BoxCollider*>(&a);
    const auto* bb = dynamic_cast<const BoxCollider*>(&b);
    if (sa && sb)
        return SphereSphere(*sa, *sb);
    if (sa && bb)
        return SphereBox(*sa, *bb);
    // SphereBox takes the sphere first, so the arguments are swapped; the result does not depend
    // on the order.
    if (ba && sb)
        return SphereBox(*sb, *ba);
    if (ba && bb)
        return BoxBox(*ba, *bb);
    // Pairs of other shapes do not overlap, so a new shape needs its own cases above.
    return false;
}

}  // namespace engine
