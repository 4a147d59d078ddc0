#include "engine/core/Transform.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Transform);

void Transform::Reflect(TypeBuilder<Transform>& b) {
    b.Field("position", &Transform::localPosition_);
    b.Property<glm::vec3>(
        "rotation", [](const Transform& t) { return t.LocalEulerAngles(); },
        [](Transform& t, glm::vec3 e) { t.SetLocalEulerAngles(e); });
    b.Field("scale", &Transform::localScale_);
}

bool Transform::PoseUnchangedSince(std::uint64_t epoch) const {
    for (const Transform* t = this; t; t = t->ParentTransform())
        if (t->poseStamp_ > epoch || t->derivesPose_)
            return false;
    return true;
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
// ones (x * 1 is x, and x + 0 is x but for x = -0, which the general product turns into +0
// and these keep): the same values, up to the sign of a zero, at a fraction of the work, read
// for every collider at every physics step.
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

// An identity transform: local values with exactly the bits of the defaults (position +0,
// rotation (1, +0, +0, +0), scale 1). The roots that hold a battle's units are such transforms,
// and composing with one is skipped where the skipped products and sums are shown to give back
// their input to the bit (see each use).
const glm::vec3 kZero(0.0f);

// The tests below read the bits of four floats at once where SSE2 is there (they run for every
// pose read, and one at a time they cost about what the products they save do).
#if defined(__SSE2__)
[[gnu::always_inline]] inline __m128i Lanes(float x, float y, float z, float w) {
    return _mm_castps_si128(_mm_setr_ps(x, y, z, w));
}
// The same lanes for values read from memory (the stored local values): one load for a
// rotation, two for a vector (its fourth lane +0), in place of gathering float by float.
static_assert(sizeof(glm::quat) == 4 * sizeof(float) && offsetof(glm::quat, x) == 0 &&
                  offsetof(glm::quat, y) == 4 && offsetof(glm::quat, z) == 8 &&
                  offsetof(glm::quat, w) == 12,
              "quaternion lanes are x, y, z, w");
static_assert(sizeof(glm::vec3) == 3 * sizeof(float));
[[gnu::always_inline]] inline __m128i Loaded(const glm::quat& q) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&q));
}
[[gnu::always_inline]] inline __m128i Loaded(const glm::vec3& v) {
    std::uint32_t z;
    std::memcpy(&z, &v.z, sizeof z);
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&v)),
                              _mm_cvtsi32_si128(static_cast<int>(z)));
}
// All ones in each lane whose float is infinite or NaN (every exponent bit set).
[[gnu::always_inline]] inline __m128i NotFinite(__m128i bits) {
    const __m128i exponent = _mm_set1_epi32(0x7f800000);
    return _mm_cmpeq_epi32(_mm_and_si128(bits, exponent), exponent);
}
// All ones in each lane whose float is infinite, NaN or -0.
[[gnu::always_inline]] inline __m128i NotSettled(__m128i bits) {
    return _mm_or_si128(NotFinite(bits), _mm_cmpeq_epi32(bits, _mm_set1_epi32(INT32_MIN)));
}
[[gnu::always_inline]] inline bool NoLane(__m128i mask) {
    return _mm_movemask_epi8(mask) == 0;
}
[[gnu::always_inline]] inline bool EveryLane(__m128i mask) {
    return _mm_movemask_epi8(mask) == 0xffff;
}
#else
[[gnu::always_inline]] inline bool FiniteFloat(float x) {
    return (std::bit_cast<std::uint32_t>(x) & 0x7f800000u) != 0x7f800000u;
}
[[gnu::always_inline]] inline bool SettledFloat(float x) {
    return FiniteFloat(x) && std::bit_cast<std::uint32_t>(x) != 0x80000000u;
}
[[gnu::always_inline]] inline bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
#endif

// Neither infinite nor NaN: a product of it with a zero is a zero.
[[gnu::always_inline]] inline bool Finite(const glm::vec3& v) {
#if defined(__SSE2__)
    return NoLane(NotFinite(Lanes(v.x, v.y, v.z, 0.0f)));
#else
    return FiniteFloat(v.x) && FiniteFloat(v.y) && FiniteFloat(v.z);
#endif
}

// Finite and not -0: adding signed zeros to it, or subtracting them from it, gives it back
// (x + 0 and x - 0 are x for any other x, and +0 + -0, +0 - +0 are +0), which is what an
// identity rotation's products with exact zeros leave on each component.
[[gnu::always_inline]] inline bool Settled(const glm::vec3& v) {
#if defined(__SSE2__)
    return NoLane(NotSettled(Lanes(v.x, v.y, v.z, 0.0f)));
#else
    return SettledFloat(v.x) && SettledFloat(v.y) && SettledFloat(v.z);
#endif
}
[[gnu::always_inline]] inline bool Settled(const glm::quat& q) {
#if defined(__SSE2__)
    return NoLane(NotSettled(Loaded(q)));
#else
    return SettledFloat(q.x) && SettledFloat(q.y) && SettledFloat(q.z) && SettledFloat(q.w);
#endif
}

// Exactly (1, +0, +0, +0).
[[gnu::always_inline]] inline bool IsIdentityRotation(const glm::quat& q) {
#if defined(__SSE2__)
    return EveryLane(_mm_cmpeq_epi32(Loaded(q), Lanes(0.0f, 0.0f, 0.0f, 1.0f)));
#else
    return SameBits(q.x, 0.0f) && SameBits(q.y, 0.0f) && SameBits(q.z, 0.0f) && SameBits(q.w, 1.0f);
#endif
}

// Exactly the defaults: position +0, rotation (1, +0, +0, +0), scale 1.
[[gnu::always_inline]] inline bool IsIdentityPose(const glm::vec3& p, const glm::quat& q,
                                                  const glm::vec3& s) {
#if defined(__SSE2__)
    const __m128i position = _mm_cmpeq_epi32(Loaded(p), _mm_setzero_si128());
    const __m128i rotation = _mm_cmpeq_epi32(Loaded(q), Lanes(0.0f, 0.0f, 0.0f, 1.0f));
    const __m128i scale = _mm_cmpeq_epi32(Loaded(s), Lanes(1.0f, 1.0f, 1.0f, 0.0f));
    return EveryLane(_mm_and_si128(_mm_and_si128(position, rotation), scale));
#else
    return SameBits(p.x, 0.0f) && SameBits(p.y, 0.0f) && SameBits(p.z, 0.0f) &&
           IsIdentityRotation(q) && SameBits(s.x, 1.0f) && SameBits(s.y, 1.0f) &&
           SameBits(s.z, 1.0f);
#endif
}

// The three rotation-and-scale columns of an affine matrix are Settled and its translation is
// finite.
[[gnu::always_inline]] inline bool SettledAffine(const glm::mat4& b) {
#if defined(__SSE2__)
    // Each column whole, its fourth component included: that is the affine +0 of the first
    // three and the 1 of the translation, which pass; any other value there only sends the
    // matrix the general way.
    const auto column = [&b](int j) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&b[j]));
    };
    const __m128i c0 = NotSettled(column(0));
    const __m128i c1 = NotSettled(column(1));
    const __m128i c2 = NotSettled(column(2));
    const __m128i t = NotFinite(column(3));
    return NoLane(_mm_or_si128(_mm_or_si128(c0, c1), _mm_or_si128(c2, t)));
#else
    return Settled(glm::vec3(b[0])) && Settled(glm::vec3(b[1])) && Settled(glm::vec3(b[2])) &&
           Finite(glm::vec3(b[3]));
#endif
}

// rotation * local, for the composition of a parent's world rotation with a child's local one.
// When the parent's rotation is the identity (1, +0, +0, +0), glm's product gives each
// component of `local` plus or minus three products with +0, each a signed zero when `local`
// is finite: a Settled component comes back unchanged, so the product is `local` itself.
[[gnu::always_inline]] inline glm::quat Compose(const glm::quat& rotation, const glm::quat& local) {
    if (IsIdentityRotation(rotation) && Settled(local))
        return local;
    return rotation * local;
}

// The product of an identity transform's local matrix with an affine `b`. That local matrix is
// the exact identity (glm's mat3_cast of (1, +0, +0, +0) gives 1 on the diagonal and 2 * (+0 +
// +0) or 2 * (+0 - +0), that is +0, elsewhere; the scale 1 and position +0 keep it), so
// AffineProduct's column j, component i, is b[j][i] plus two products of +0 with the column's
// other components: a finite column with no -0 comes back unchanged. The translation column
// adds the identity's +0 position last, so a finite one comes back as t + 0 (a -0 turns +0).
// Anything else takes the general product.
[[gnu::always_inline]] inline glm::mat4 IdentityTimes(const glm::mat4& b) {
    if (SettledAffine(b))
        return glm::mat4(glm::vec4(glm::vec3(b[0]), 0.0f), glm::vec4(glm::vec3(b[1]), 0.0f),
                         glm::vec4(glm::vec3(b[2]), 0.0f),
                         glm::vec4(glm::vec3(b[3]) + kZero, 1.0f));
    return AffineProduct(glm::mat4(1.0f), b);
}

// A point in a parent's space from the point in its own space: scale, rotation, translation.
// For an identity parent and a finite point, the scale by 1 is exact, the rotation by (1, +0,
// +0, +0) adds a signed zero to each component (its cross products are products with +0) and
// the translation adds +0: each component comes back, a zero one as +0, which is point + 0.
[[gnu::always_inline]] inline glm::vec3 PointToParent(const glm::vec3& p, const glm::quat& q,
                                                      const glm::vec3& s, bool identity,
                                                      const glm::vec3& point) {
    if (identity && Finite(point))
        return point + kZero;
    return p + q * (s * point);
}

// The inverse step: a point in the parent's space to the transform's own. For an identity
// parent: point - (+0) is the point; glm's inverse of (1, +0, +0, +0) is (1, -0, -0, -0) (its
// conjugate divided by the dot product 1), whose rotation adds a signed zero to each component,
// which gives back a Settled point; the division by 1 is exact.
[[gnu::always_inline]] inline glm::vec3 PointFromParent(const glm::vec3& p, const glm::quat& q,
                                                        const glm::vec3& s, bool identity,
                                                        const glm::vec3& point) {
    if (identity && Settled(point))
        return point;
    return (glm::inverse(q) * (point - p)) / s;
}

}  // namespace

[[gnu::always_inline]] inline bool Transform::HoldsIdentity() const {
    return IsIdentityPose(localPosition_, localRotation_, localScale_);
}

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
    if (derivesPose_)
        return false;
    if (worldMemo_.at != 0 && PoseUnchangedSince(worldMemo_.at)) {
        world = worldMemo_.world;
        rotation = worldMemo_.rotation;
        lossyScale = worldMemo_.lossyScale;
        return true;
    }
    const Transform* parent = ParentTransform();
    if (parent == nullptr) {
        world = StoredLocalMatrix();
        rotation = localRotation_;
        lossyScale = localScale_;
    } else if (parent->ParentTransform() == nullptr) {
        // Under a root: composed with the root's local values (a battle's units stand under
        // identity roots, whose products are skipped where that is exact).
        if (parent->derivesPose_)
            return false;
        if (parent->HoldsIdentity()) {
            world = IdentityTimes(StoredLocalMatrix());
            rotation = glm::normalize(Compose(parent->localRotation_, localRotation_));
        } else {
            world = AffineProduct(parent->StoredLocalMatrix(), StoredLocalMatrix());
            rotation = glm::normalize(parent->localRotation_ * localRotation_);
        }
        lossyScale = parent->localScale_ * localScale_;
    } else {
        // The parent's world pose (its own memo when that holds) composed with this transform's
        // local values: the same products, in the same order, as composing the whole chain from
        // the root down.
        glm::mat4 parentWorld;
        glm::quat parentRotation;
        glm::vec3 parentScale;
        if (!parent->PlainWorldPose(parentWorld, parentRotation, parentScale))
            return false;
        world = AffineProduct(parentWorld, StoredLocalMatrix());
        rotation = glm::normalize(Compose(parentRotation, localRotation_));
        lossyScale = parentScale * localScale_;
    }
    worldMemo_.world = world;
    worldMemo_.rotation = rotation;
    worldMemo_.lossyScale = lossyScale;
    worldMemo_.at = poseEpoch_;
    return true;
}

bool Transform::PlainRotation(glm::quat& rotation) const {
    if (derivesPose_)
        return false;
    if (rotationMemoAt_ != 0 && PoseUnchangedSince(rotationMemoAt_)) {
        rotation = rotationMemo_;
        return true;
    }
    const Transform* p = ParentTransform();
    if (p == nullptr) {
        rotation = localRotation_;
    } else {
        // A parent that is a root gives its own rotation, without a call of its own.
        const Transform* grandparent = p->ParentTransform();
        if (grandparent == nullptr) {
            if (p->derivesPose_)
                return false;
            rotation = p->localRotation_;
        } else if (!p->PlainRotation(rotation)) {
            return false;
        }
        rotation = glm::normalize(Compose(rotation, localRotation_));
    }
    rotationMemo_ = rotation;
    rotationMemoAt_ = poseEpoch_;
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
    if (positionMemoAt_ != 0 && PoseUnchangedSince(positionMemoAt_))
        return positionMemo_;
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
            point = PointToParent(t->localPosition_, t->localRotation_, t->localScale_,
                                  t->HoldsIdentity(), point);
        }
        if (t == nullptr) {
            if (!refreshed) {
                // No widget on the way: the point holds until the chain changes.
                positionMemo_ = point;
                positionMemoAt_ = poseEpoch_;
            }
            return point;
        }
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
    // The inverse of Position, from the root down, without inverting a matrix. A parent that
    // is a root needs no chain; a deeper chain than the room here takes the matrix way.
    if (p->ParentTransform() == nullptr) {
        if (p->derivesPose_)
            p->RefreshWorld();
        SetLocalPosition(PointFromParent(p->localPosition_, p->localRotation_, p->localScale_,
                                         p->HoldsIdentity(), world));
        return;
    }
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
        point = PointFromParent(t->localPosition_, t->localRotation_, t->localScale_,
                                t->HoldsIdentity(), point);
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
    glm::quat local = world;
    if (p != nullptr) {
        // Under a parent whose world rotation is the identity (1, +0, +0, +0), glm's inverse
        // is (1, -0, -0, -0) (the conjugate divided by the dot product 1), and its product
        // with a finite rotation adds or subtracts a signed zero to each component: a Settled
        // rotation comes back unchanged.
        // A parent that is a plain root (no widget to bring up to date) gives its own rotation.
        const glm::quat parent =
            p->ParentTransform() == nullptr && !p->derivesPose_ ? p->localRotation_ : p->Rotation();
        if (!IsIdentityRotation(parent) || !Settled(world))
            local = glm::inverse(parent) * world;
    }
    const glm::quat n = glm::normalize(local);
    if (!SameBits(localRotation_, n))
        NotePoseChange();
    localRotation_ = n;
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

namespace {

// Look rotations asked for again with the same bits (a unit facing a target that stands still
// asks every frame): a small table of the last answers, by the bits of the question. The
// computation is a pure function of those bits, so an answer from the table is the one it would
// give.
struct LookMemo {
    struct Slot {
        std::uint32_t key[6];
        glm::quat rotation;
        bool used;
    };
    static constexpr std::size_t kSlots = 512;
    Slot slots[kSlots] = {};
};

thread_local LookMemo g_lookMemo;

}  // namespace

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    std::uint32_t key[6];
    std::memcpy(key, &forward, sizeof forward);
    std::memcpy(key + 3, &up, sizeof up);
    // The forward's bits pick the slot (the up is nearly always the same); all six are compared.
    const std::uint32_t h = key[0] * 0x9e3779b1u ^ key[1] * 0x85ebca6bu ^ key[2] * 0xc2b2ae35u;
    LookMemo::Slot& slot = g_lookMemo.slots[(h >> 16) % LookMemo::kSlots];
    if (slot.used && std::memcmp(slot.key, key, sizeof key) == 0)
        return slot.rotation;
    const glm::quat rotation = ComputeLookRotation(forward, up);
    std::memcpy(slot.key, key, sizeof key);
    slot.rotation = rotation;
    slot.used = true;
    return rotation;
}

glm::quat Transform::ComputeLookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f)
        return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / len;
    // glm's length and normalize take the square root of the same dot product: taken once.
    glm::vec3 r = glm::cross(up, f);
    float rLength = std::sqrt(glm::dot(r, r));
    if (rLength < 1e-6f) {
        // Forward parallel to up: pick any perpendicular right axis.
        r = glm::cross(glm::vec3(0, 0, 1), f);
        rLength = std::sqrt(glm::dot(r, r));
        if (rLength < 1e-6f) {
            r = glm::cross(glm::vec3(1, 0, 0), f);
            rLength = std::sqrt(glm::dot(r, r));
        }
    }
    r = r * (1.0f / rLength);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine
