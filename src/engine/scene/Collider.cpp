/*
 * Answers ray and overlap queries for colliders. WorldShape reads the transform and passes it to
 * the virtual ShapeAt, which returns a ColliderShape already in world space. The queries then work
 * on shapes alone, choosing a sphere or box test by kind, and Collider::Raycast finally records
 * which collider was hit.
 */
#include "engine/scene/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/SphereCollider.h"

namespace engine {

// The three getters go through the collider, so a hit without one yields null.
GameObject* RaycastHit::GetGameObject() const {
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

ColliderShape Collider::WorldShape() const {
    const Transform* t = GetTransform();
    return ShapeAt(t->LocalToWorldMatrix(), t->Rotation(), t->LossyScale());
}

// The base version is a bare point: the transformed center with zero-extent bounds, rotation and
// scale ignored. Shapes with volume override it.
ColliderShape Collider::ShapeAt(const glm::mat4& world, const glm::quat&, const glm::vec3&) const {
    ColliderShape shape;
    shape.center = glm::vec3(world * glm::vec4(center, 1.0f));
    shape.bounds = Bounds{shape.center, glm::vec3(0.0f)};
    return shape;
}

namespace {
std::uint64_t g_nextContactId = 0;
}

void Collider::OnEnable() {
    // Enabling and disabling both draw a fresh number from a counter shared by all colliders, so
    // an id noted before either change no longer matches this collider.
    contactId_ = ++g_nextContactId;
}

void Collider::OnDisable() {
    contactId_ = ++g_nextContactId;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const float len = glm::length(ray.direction);
    // A zero direction hits nothing. Otherwise dividing by the length keeps maxDistance and
    // hit.distance in world units, whatever length the caller passed.
    if (len <= 0.0f)
        return false;
    if (!WorldShape().Raycast(Ray{ray.origin, ray.direction / len}, maxDistance, hit))
        return false;
    // The shape tests fill in distance, point and normal but know no collider, so it is set here,
    // and only on a hit.
    hit.collider = const_cast<Collider*>(this);
    return true;
}

bool Collider::Overlap(const Collider& a, const Collider& b) {
    return ColliderShape::Overlap(a.WorldShape(), b.WorldShape());
}

namespace {

bool RaySphere(const ColliderShape& s, const Ray& ray, float maxDistance, RaycastHit& hit) {
    float t = 0.0f;
    if (!s.EnterDistance(ray, maxDistance, t))
        return false;
    hit.distance = t;
    hit.point = ray.origin + ray.direction * t;
    // The hit point lies one radius from the center, so this division yields a unit normal.
    hit.normal = (hit.point - s.center) / s.radius;
    return true;
}

// Slab test: the ray is inside the box while it is between all three pairs of faces, from the
// latest entry to the earliest exit. With half extent 1, origin -5 and direction +1 along one
// axis, t1 is 4 and t2 is 6, so the hit is at distance 4.
bool RayBox(const ColliderShape& s, const Ray& ray, float maxDistance, RaycastHit& hit) {
    const glm::vec3& dw = ray.direction;
    const glm::vec3 rel = ray.origin - s.center;
    // The ray in the box's own frame (unit axes, half extents h).
    float tMin = -std::numeric_limits<float>::infinity();
    float tMax = std::numeric_limits<float>::infinity();
    int face = -1;
    float faceSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(rel, s.axes[i]);
        const float d = glm::dot(dw, s.axes[i]);
        // A ray parallel to this pair of faces would divide by nearly zero. It either misses
        // outright or is not limited by this axis.
        if (std::fabs(d) < 1e-9f) {
            if (std::fabs(o) > s.half[i])
                return false;
            continue;
        }
        float t1 = (-s.half[i] - o) / d;
        float t2 = (s.half[i] - o) / d;
        if (t1 > t2)
            std::swap(t1, t2);
        // The axis entered last owns the face that is hit. Its sign opposes the ray's travel, so
        // the normal points back towards the ray.
        if (t1 > tMin) {
            tMin = t1;
            face = i;
            faceSign = d > 0 ? -1.0f : 1.0f;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax)
            return false;
    }
    if (face < 0 || tMin < 0.0f || tMin > maxDistance)
        return false;  // parallel inside every slab, starts inside, behind, or too far
    hit.distance = tMin;
    hit.point = ray.origin + dw * tMin;
    hit.normal = s.axes[face] * faceSign;
    return true;
}

glm::vec3 ClosestOnBox(const ColliderShape& b, const glm::vec3& world) {
    const glm::vec3 d = world - b.center;
    glm::vec3 p = b.center;
    for (int i = 0; i < 3; ++i)
        p += b.axes[i] * glm::clamp(glm::dot(d, b.axes[i]), -b.half[i], b.half[i]);
    return p;
}

bool SphereBox(const ColliderShape& s, const ColliderShape& b) {
    // When the sphere's center is inside the box the nearest point is the center itself, giving
    // distance 0 and an overlap. Touching counts too.
    const glm::vec3 d = ClosestOnBox(b, s.center) - s.center;
    return glm::dot(d, d) <= s.radius * s.radius;
}

// Separating-axis test of two oriented boxes (face axes of both, then the nine edge products).
bool BoxBox(const ColliderShape& a, const ColliderShape& b) {
    const glm::mat3& A = a.axes;
    const glm::mat3& B = b.axes;
    const glm::vec3 ea = a.half, eb = b.half;
    const glm::vec3 tw = b.center - a.center;
    // The offset between centers in a's frame, so the tests on a's axes can read its components
    // directly.
    const glm::vec3 t(glm::dot(tw, A[0]), glm::dot(tw, A[1]), glm::dot(tw, A[2]));
    float R[3][3], absR[3][3];
    constexpr float kParallel = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(A[i], B[j]);
            // Nearly parallel edges have a cross product close to zero, leaving both sides of the
            // edge test near 0. The small addition keeps rounding from reporting a false gap
            // there.
            absR[i][j] = std::fabs(R[i][j]) + kParallel;
        }
    // Axes of a: the boxes are apart if the offset exceeds both reaches. Two aligned boxes of half
    // extent 1 with centers 2.5 apart give 2.5 > 2.
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb)
            return false;
    }
    // Axes of b: the offset is in a's frame, so R projects it onto each of them.
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) > ra + eb[j])
            return false;
    }
    // Axes A[i] x B[j]. Each is perpendicular to A[i] and B[j], so those two extents drop out and
    // only the other two of each box count. For i = 0, j = 0 the offset is t[2] * R[1][0] - t[1] *
    // R[2][0].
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
    // These fifteen axes suffice for two boxes: if none separates them, they overlap.
    return true;
}

}  // namespace

// The direction must already have unit length, because the box test uses the ray parameter
// directly as a distance.
bool ColliderShape::Raycast(const Ray& unitRay, float maxDistance, RaycastHit& hit) const {
    switch (kind) {
        case Kind::Sphere:
            return RaySphere(*this, unitRay, maxDistance, hit);
        case Kind::Box:
            return RayBox(*this, unitRay, maxDistance, hit);
        case Kind::None:
            break;
    }
    return false;
}

bool ColliderShape::Overlap(const ColliderShape& a, const ColliderShape& b) {
    using K = Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere)
        return SpheresOverlap(a, b);
    if (a.kind == K::Sphere && b.kind == K::Box)
        return SphereBox(a, b);
    if (a.kind == K::Box && b.kind == K::Sphere)
        return SphereBox(b, a);
    if (a.kind == K::Box && b.kind == K::Box)
        return BoxBox(a, b);
    // A pair with a shape of kind None overlaps nothing.
    return false;
}

}  // namespace engine
