#include "engine/scene/Physics.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <typeinfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/ContactListener.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/SphereCollider.h"

namespace engine {

namespace {

bool InMask(int layer, int mask) {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer) & 1u;
}

std::pair<std::uint64_t, std::uint64_t> Key(std::uint64_t ia, std::uint64_t ib) {
    return ia < ib ? std::make_pair(ia, ib) : std::make_pair(ib, ia);
}

bool FirstFound(const RaycastHit& a, const RaycastHit& b) {
    return GameObject::FindOrderLess(*a.collider, *b.collider);
}

// Bounds::Intersects of a sweep box (centre at 0..2, half extents at 4..6) with others: the same
// comparisons, |centre difference| <= sum of half extents on each axis, four lanes at once where
// the machine has them (lane 3 is left out). The box is loaded once for all its candidates.
class BoxProbe {
public:
    explicit BoxProbe(const float* box)
#if defined(__SSE2__)
        : center_(_mm_loadu_ps(box)),
          half_(_mm_loadu_ps(box + 4))
#else
        : box_(box)
#endif
    {
    }
    int Meets(const float* other) const {
#if defined(__SSE2__)
        const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
        const __m128 d = _mm_and_ps(_mm_sub_ps(center_, _mm_loadu_ps(other)), absMask);
        const __m128 r = _mm_add_ps(half_, _mm_loadu_ps(other + 4));
        return static_cast<int>((_mm_movemask_ps(_mm_cmple_ps(d, r)) & 7) == 7);
#else
        const float* a = box_;
        return static_cast<int>(std::abs(a[0] - other[0]) <= a[4] + other[4]) &
               static_cast<int>(std::abs(a[2] - other[2]) <= a[6] + other[6]) &
               static_cast<int>(std::abs(a[1] - other[1]) <= a[5] + other[5]);
#endif
    }

private:
#if defined(__SSE2__)
    __m128 center_;
    __m128 half_;
#else
    const float* box_;
#endif
};

// glm::vec3(world * glm::vec4(point, 1)): glm's products and sums in glm's order, (column 0 x
// point.x + column 1 x point.y) + (column 2 x point.z + column 3 x 1), four lanes at once where
// the machine has them.
glm::vec3 WorldPoint(const glm::mat4& world, const glm::vec3& point) {
#if defined(__SSE2__)
    const float* m = &world[0][0];
    const __m128 sum0 = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(m), _mm_set1_ps(point.x)),
                                   _mm_mul_ps(_mm_loadu_ps(m + 4), _mm_set1_ps(point.y)));
    const __m128 sum1 = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(m + 8), _mm_set1_ps(point.z)),
                                   _mm_mul_ps(_mm_loadu_ps(m + 12), _mm_set1_ps(1.0f)));
    alignas(16) float out[4];
    _mm_store_ps(out, _mm_add_ps(sum0, sum1));
    return {out[0], out[1], out[2]};
#else
    return glm::vec3(world * glm::vec4(point, 1.0f));
#endif
}

}  // namespace

// Listeners may add, remove or destroy things: everything they may reach is held by handle.
// Whether a component is a listener is answered per component type (most objects have none, and
// then nothing is held at all).
void Physics::Deliver(const Ref<Collider>& self, const Ref<Collider>& other, bool trigger) {
    GameObject* own = self->GetGameObject();
    GameObject* targets[2] = {own, nullptr};
    if (Rigidbody* rb = BodyNow(*self); rb && rb->GetGameObject() != own)
        targets[1] = rb->GetGameObject();
    // A listener may start another step (whose deliveries use the scratch list): the list is
    // taken out while it is in use.
    std::vector<Receiver> receivers;
    receivers.swap(receivers_);
    for (GameObject* target : targets)
        if (target)
            for (const auto& c : target->Components())
                if (auto* listener = ComponentIndex::Cast<ContactListener>(c.get()))
                    receivers.push_back({Ref<Component>(c.get()), listener});
    for (const Receiver& r : receivers) {
        // The interface was found on this very component, which the handle shows is still there.
        Component* c = r.component.Get();
        Collider* o = other.Get();
        if (!c || !o || !c->IsActiveAndEnabled())
            continue;
        if (trigger) {
            r.listener->OnTriggerEnter(*o);
        } else {
            Collision collision{o, BodyNow(*o), o->GetGameObject(), o->GetTransform()};
            r.listener->OnCollisionEnter(collision);
        }
        bodyMemoChecked_ = false;  // the listener may have changed parents or bodies
    }
    receivers.clear();
    receivers_.swap(receivers);
}

Rigidbody* Physics::BodyNow(const Collider& c) {
    if (!bodyMemoChecked_) {
        bodyMemoCurrent_ =
            Transform::HierarchyEpoch() == hierarchyEpoch_ &&
            Engine::Current().GetWorld().Index().VersionOf<Rigidbody>() == bodiesVersion_;
        bodyMemoChecked_ = true;
    }
    if (bodyMemoCurrent_ && c.physicsBodyStamp_ == bodyStamp_)
        return c.physicsBody_;
    return c.AttachedRigidbody();
}

Physics& Physics::Current() {
    return *Engine::Current().GetModule<Physics>();
}

bool Physics::Refresh() {
    ComponentIndex& index = Engine::Current().GetWorld().Index();
    const std::uint64_t epoch = Transform::PoseEpoch();
    const std::uint64_t hierarchy = Transform::HierarchyEpoch();
    const std::uint64_t colliders = index.VersionOf<Collider>();
    const std::uint64_t bodies = index.VersionOf<Rigidbody>();
    if (epoch == poseEpoch_ && colliders == collidersVersion_ && bodies == bodiesVersion_)
        return false;
    poseEpoch_ = epoch;
    if (colliders == collidersVersion_ && bodies == bodiesVersion_ &&
        hierarchy == hierarchyEpoch_) {
        // Only poses changed: the same colliders, bodies and layers, in the same order. A
        // collider whose transform and those above it did not move keeps its pose (a unit
        // standing to fight moves nothing).
        for (Entry& e : entries_) {
            if (e.collider->GetTransform()->PoseUnchangedSince(e.placedAt))
                ShapeOf(e);
            else
                Place(e);
        }
        return true;
    }
    if (hierarchy != hierarchyEpoch_ || bodies != bodiesVersion_)
        ++bodyStamp_;  // every collider's rigid body is read again
    hierarchyEpoch_ = hierarchy;
    collidersVersion_ = colliders;
    bodiesVersion_ = bodies;
    entries_.clear();
    entriesRemade_ = true;
    index.ForEachEnabled<Collider>([&](Collider* c) {
        if (c->physicsBodyStamp_ != bodyStamp_) {
            c->physicsBody_ = c->AttachedRigidbody();
            c->physicsBodyStamp_ = bodyStamp_;
        }
        // Made in place: an entry is large.
        Entry& e = entries_.emplace_back();
        e.collider = c;
        e.body = c->physicsBody_;
        e.layer = c->GetGameObject()->Layer();
        e.plainSphere = typeid(*c) == typeid(SphereCollider);
        e.contactId = c->ContactId();
        Place(e);
    });
    return true;
}

void Physics::Place(Entry& e) {
    e.placedAt = Transform::PoseEpoch();
    MakeShape(e);
}

namespace {

// The collider field that sets a shape's size: a sphere's radius, a box's size (0 otherwise).
glm::vec3 SizeField(const Collider& c, ColliderShape::Kind kind) {
    switch (kind) {
        case ColliderShape::Kind::Sphere:
            return glm::vec3(static_cast<const SphereCollider&>(c).radius);
        case ColliderShape::Kind::Box:
            return static_cast<const BoxCollider&>(c).size;
        case ColliderShape::Kind::None:
            break;
    }
    return glm::vec3(0.0f);
}

}  // namespace

void Physics::MakeShape(Entry& e) const {
    // The transform keeps its world pose while its chain does not move: a shape made again for
    // a changed field reads it at no cost.
    const Collider* c = e.collider;
    glm::mat4 world;
    glm::quat rotation;
    glm::vec3 lossyScale;
    c->GetTransform()->WorldPose(world, rotation, lossyScale);
    if (e.plainSphere) {
        const auto* sphere = static_cast<const SphereCollider*>(c);
        sphere->PlaceShape(e.shape, WorldPoint(world, c->center), lossyScale);
        e.seenCenter = c->center;
        e.seenSize = glm::vec3(sphere->radius);
        return;
    }
    e.shape = c->ShapeAt(world, rotation, lossyScale);
    e.seenCenter = c->center;
    e.seenSize = SizeField(*c, e.shape.kind);
}

const ColliderShape& Physics::ShapeOf(Entry& e) const {
    // The collider's fields are public: a changed centre or size makes the shape again.
    const Collider* c = e.collider;
    if (e.shape.kind == ColliderShape::Kind::None || c->center != e.seenCenter ||
        SizeField(*c, e.shape.kind) != e.seenSize)
        MakeShape(e);
    return e.shape;
}

template <class F>
void Physics::ForEachHit(const Ray& ray, float maxDistance, int layerMask,
                         std::optional<std::string_view> tag, F&& onHit) {
    const float len = glm::length(ray.direction);
    if (len <= 0.0f)
        return;
    const Ray unit{ray.origin, ray.direction / len};
    Refresh();
    for (Entry& e : entries_) {
        if (!InMask(e.layer, layerMask))
            continue;
        RaycastHit h;
        if (!ShapeOf(e).Raycast(unit, maxDistance, h))
            continue;
        if (tag && !e.collider->CompareTag(*tag))
            continue;
        h.collider = e.collider;
        onHit(h);
    }
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      std::optional<std::string_view> tag) {
    const float len = glm::length(ray.direction);
    if (len <= 0.0f)
        return false;
    const Ray unit{ray.origin, ray.direction / len};
    Physics& physics = Current();
    physics.Refresh();
    Entry* best = nullptr;
    float bestDistance = 0.0f;
    for (Entry& e : physics.entries_) {
        float t = 0.0f;
        if (!InMask(e.layer, layerMask) || !physics.ShapeOf(e).EnterDistance(unit, maxDistance, t))
            continue;
        if (tag && !e.collider->CompareTag(*tag))
            continue;
        // Equal distances go to the collider found first.
        if (!best || t < bestDistance ||
            (t == bestDistance && GameObject::FindOrderLess(*e.collider, *best->collider))) {
            best = &e;
            bestDistance = t;
        }
    }
    if (!best)
        return false;
    RaycastHit h;
    best->shape.Raycast(unit, maxDistance, h);
    h.collider = best->collider;
    hit = h;
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            std::optional<std::string_view> tag) {
    std::vector<RaycastHit> hits;
    Current().ForEachHit(ray, maxDistance, layerMask, tag,
                         [&](const RaycastHit& h) { hits.push_back(h); });
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        return FirstFound(a, b);
    });
    return hits;
}

namespace {

std::size_t SlotOf(const std::pair<std::uint64_t, std::uint64_t>& key, std::size_t mask) {
    std::uint64_t h = key.first * 0x9e3779b97f4a7c15ull ^ (key.second + 0x632be59bd9b4e019ull);
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 32;
    return static_cast<std::size_t>(h) & mask;
}

}  // namespace

void Physics::PrepareContacts() {
    ++step_;
    contactCount_ = 0;
    // The pairs of the last step, and as many new ones, must fit in half the table.
    const std::uint64_t last = step_ - 1;
    if (contactSlots_.empty() || contactSlotsUsed_ * 2 >= contactSlots_.size()) {
        contactScratch_.clear();
        for (const ContactSlot& slot : contactSlots_)
            if (slot.step == last)
                contactScratch_.push_back(slot);
        std::size_t size = contactSlots_.empty() ? 256 : contactSlots_.size();
        while (contactScratch_.size() * 4 >= size)
            size *= 2;
        contactSlots_.assign(size, ContactSlot{0, 0, 0});
        contactSlotsUsed_ = 0;
        NoteContactRoom();
        const std::size_t mask = size - 1;
        for (const ContactSlot& slot : contactScratch_) {
            std::size_t i = SlotOf({slot.a, slot.b}, mask);
            while (contactSlots_[i].step != 0)
                i = (i + 1) & mask;
            contactSlots_[i] = slot;
            ++contactSlotsUsed_;
        }
    }
}

void Physics::NoteContactRoom() {
    contactMask_ = contactSlots_.size() - 1;
    // More than three quarters full once one more slot is taken: (used + 1) * 4 > size * 3.
    contactGrowAt_ = contactSlots_.size() / 4 * 3;
}

void Physics::GrowContacts() {
    contactScratch_.assign(contactSlots_.begin(), contactSlots_.end());
    contactSlots_.assign(contactSlots_.size() * 2, ContactSlot{0, 0, 0});
    contactSlotsUsed_ = 0;
    NoteContactRoom();
    const std::size_t grownMask = contactMask_;
    for (const ContactSlot& slot : contactScratch_) {
        if (slot.step == 0)
            continue;
        std::size_t i = SlotOf({slot.a, slot.b}, grownMask);
        while (contactSlots_[i].step != 0)
            i = (i + 1) & grownMask;
        contactSlots_[i] = slot;
        ++contactSlotsUsed_;
    }
}

// Inline: the step notes every overlapping pair.
[[gnu::always_inline]] inline bool Physics::NoteContact(const Pair& key) {
    ++contactCount_;
    // A table more than three quarters full grows first (a step with far more new pairs than
    // the last one had).
    if (contactSlotsUsed_ >= contactGrowAt_) [[unlikely]]
        GrowContacts();
    const std::size_t mask = contactMask_;
    for (std::size_t i = SlotOf(key, mask);; i = (i + 1) & mask) {
        ContactSlot& slot = contactSlots_[i];
        if (slot.step == 0) {
            slot = {key.first, key.second, step_};
            ++contactSlotsUsed_;
            return true;
        }
        if (slot.a == key.first && slot.b == key.second) {
            const bool fresh = slot.step + 1 != step_;
            slot.step = step_;
            return fresh;
        }
    }
}

void Physics::OrderFresh() {
    // Each collider's find-order key is made once and the colliders ranked by it; the pairs
    // are then ordered by rank, which is their find order.
    freshColliders_.clear();
    for (const auto& [x, y] : fresh_) {
        freshColliders_.push_back(x);
        freshColliders_.push_back(y);
    }
    std::sort(freshColliders_.begin(), freshColliders_.end());
    freshColliders_.erase(std::unique(freshColliders_.begin(), freshColliders_.end()),
                          freshColliders_.end());
    freshKeys_.clear();
    freshKeySpans_.clear();
    for (const Collider* c : freshColliders_) {
        const std::size_t begin = freshKeys_.size();
        GameObject::AppendFindOrderKey(*c, freshKeys_);
        freshKeySpans_.push_back({begin, freshKeys_.size()});
    }
    freshOrder_.resize(freshColliders_.size());
    for (std::size_t i = 0; i < freshOrder_.size(); ++i)
        freshOrder_[i] = static_cast<std::uint32_t>(i);
    std::sort(freshOrder_.begin(), freshOrder_.end(), [&](std::uint32_t x, std::uint32_t y) {
        const KeySpan& kx = freshKeySpans_[x];
        const KeySpan& ky = freshKeySpans_[y];
        const auto keys = freshKeys_.begin();
        return std::lexicographical_compare(keys + static_cast<std::ptrdiff_t>(kx.begin),
                                            keys + static_cast<std::ptrdiff_t>(kx.end),
                                            keys + static_cast<std::ptrdiff_t>(ky.begin),
                                            keys + static_cast<std::ptrdiff_t>(ky.end));
    });
    // freshOrder_[r] is the collider of rank r; freshRank_ holds each collider's rank.
    freshRank_.resize(freshOrder_.size());
    for (std::size_t r = 0; r < freshOrder_.size(); ++r)
        freshRank_[freshOrder_[r]] = static_cast<std::uint32_t>(r);
    const auto rank = [&](const Collider* c) {
        const auto at = std::lower_bound(freshColliders_.begin(), freshColliders_.end(), c);
        return freshRank_[static_cast<std::size_t>(at - freshColliders_.begin())];
    };
    // Each pair's ranks are looked up once: its first collider's rank, then its second's, in
    // one number that sorts the pairs.
    freshRanked_.clear();
    for (const auto& [x, y] : fresh_) {
        const std::uint64_t rx = rank(x), ry = rank(y);
        if (ry < rx)
            freshRanked_.push_back({ry << 32 | rx, y, x});
        else
            freshRanked_.push_back({rx << 32 | ry, x, y});
    }
    std::sort(freshRanked_.begin(), freshRanked_.end(),
              [](const RankedPair& p, const RankedPair& q) { return p.ranks < q.ranks; });
    for (std::size_t i = 0; i < fresh_.size(); ++i)
        fresh_[i] = {freshRanked_[i].first, freshRanked_[i].second};
}

void Physics::SortSweep() {
    // By the start of the extent, colliders starting together in their find order: a strict
    // total order, so every correct sort ends in the same sequence, and the order of each tested
    // pair (which one comes first) is the same whatever the sort.
    const auto less = [](const SweepItem& x, const SweepItem& y) {
        return x.Min() < y.Min() || (x.Min() == y.Min() && x.entry < y.entry);
    };
    const auto fill = [&](SweepItem& item, std::uint32_t entry) {
        const Entry& e = entries_[entry];
        const Bounds& b = e.shape.bounds;
        item.box[0] = b.center.x;
        item.box[1] = b.center.y;
        item.box[2] = b.center.z;
        item.box[3] = b.center.x - b.extents.x;
        item.box[4] = b.extents.x;
        item.box[5] = b.extents.y;
        item.box[6] = b.extents.z;
        item.box[7] = 0.0f;
        item.entry = entry;
        item.body = e.body;
    };
    std::size_t kept = 0;  // sweep_[0, kept) is in last step's order, the rest is new
    // The places whose colliders' ranks are written after the sort: all of them when the list is
    // made again, else only those that moved (the others' memos still hold their place).
    std::size_t rankFrom = std::numeric_limits<std::size_t>::max();
    std::size_t rankTo = 0;
    const bool remade = entriesRemade_ || sweep_.size() != entries_.size();
    if (remade) {
        // The colliders that were swept at the last step go in last step's order (the memo says
        // where each one stood), the others after them.
        constexpr std::uint32_t kNone = ~std::uint32_t(0);
        const std::size_t lastCount = sweep_.size();
        sweepByRank_.assign(lastCount, kNone);
        sweepNewcomers_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Collider* c = entries_[i].collider;
            const std::uint32_t rank = c->physicsSweepRank_;
            if (c->physicsSweepStamp_ == sweepStamp_ && rank < lastCount &&
                sweepByRank_[rank] == kNone)
                sweepByRank_[rank] = static_cast<std::uint32_t>(i);
            else
                sweepNewcomers_.push_back(static_cast<std::uint32_t>(i));
        }
        sweep_.resize(entries_.size());
        for (const std::uint32_t entry : sweepByRank_)
            if (entry != kNone)
                fill(sweep_[kept++], entry);
        std::size_t next = kept;
        for (const std::uint32_t entry : sweepNewcomers_)
            fill(sweep_[next++], entry);
        entriesRemade_ = false;
    } else {
        for (SweepItem& item : sweep_)
            fill(item, item.entry);
        kept = sweep_.size();
    }
    // Last step's order, moved a little: brought up to date by insertion (a few swaps).
    for (std::size_t i = 1; i < kept; ++i) {
        if (!less(sweep_[i], sweep_[i - 1]))
            continue;
        const SweepItem moving = sweep_[i];
        std::size_t j = i;
        for (; j > 0 && less(moving, sweep_[j - 1]); --j)
            sweep_[j] = sweep_[j - 1];
        sweep_[j] = moving;
        rankFrom = std::min(rankFrom, j);
        rankTo = i + 1;
    }
    // The new ones are sorted among themselves and merged in.
    if (kept < sweep_.size()) {
        const auto mid = sweep_.begin() + static_cast<std::ptrdiff_t>(kept);
        std::sort(mid, sweep_.end(), less);
        if (kept > 0) {
            sweepMerged_.clear();
            std::merge(sweep_.begin(), mid, mid, sweep_.end(), std::back_inserter(sweepMerged_),
                       less);
            sweep_.swap(sweepMerged_);
        }
    }
    if (remade) {
        // A collider swept before and not now keeps a stale memo: the stamp moves.
        ++sweepStamp_;
        rankFrom = 0;
        rankTo = sweep_.size();
    }
    for (std::size_t i = rankFrom; i < rankTo; ++i) {
        Collider* c = entries_[sweep_[i].entry].collider;
        c->physicsSweepRank_ = static_cast<std::uint32_t>(i);
        c->physicsSweepStamp_ = sweepStamp_;
    }
}

void Physics::FixedStep() {
    if (!Refresh())
        for (Entry& e : entries_)
            ShapeOf(e);  // brings each shape in line with its collider's fields

    // Sweep along x: only pairs whose boxes overlap on x are tested further. A pair needs a
    // rigid body, so a collider without one is swept against the bodies only (scenery costs
    // nothing among scenery).
    SortSweep();
    const std::size_t count = sweep_.size();
    sweepBodies_.clear();
    for (std::size_t i = 0; i < count; ++i)
        if (sweep_[i].body)
            sweepBodies_.push_back(static_cast<std::uint32_t>(i));
    PrepareContacts();
    fresh_.clear();

    // The pairs whose boxes overlap (taken without branches), then those whose shapes do. Each
    // swept collider's partners follow one another in near_, so only the partner is written per
    // candidate; nearRuns_ says whose they are.
    std::size_t found = 0;
    std::size_t nextBody = 0;  // the first body after the collider being swept
    const SweepItem* items = sweep_.data();
    const std::uint32_t* bodies = sweepBodies_.data();
    const std::size_t bodyCount = sweepBodies_.size();
    nearRuns_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        while (nextBody < bodyCount && bodies[nextBody] <= i)
            ++nextBody;
        const SweepItem& a = items[i];
        const float aMax = a.box[0] + a.box[4];
        const BoxProbe probe(a.box);
        const Rigidbody* aBody = a.body;
        const std::size_t runStart = found;
        // Room for every candidate of this collider: each one is written, and kept when it meets.
        if (near_.size() < found + count)
            near_.resize(found + count);
        std::uint32_t* out = near_.data();
        if (aBody) {
            for (std::size_t j = i + 1; j < count && items[j].Min() <= aMax; ++j) {
                const SweepItem& b = items[j];
                out[found] = b.entry;
                // Colliders of one body do not touch each other.
                found += static_cast<std::size_t>(static_cast<int>(aBody != b.body) &
                                                  probe.Meets(b.box));
            }
        } else {
            for (std::size_t k = nextBody; k < bodyCount && items[bodies[k]].Min() <= aMax; ++k) {
                const SweepItem& b = items[bodies[k]];
                out[found] = b.entry;
                found += static_cast<std::size_t>(probe.Meets(b.box));
            }
        }
        if (found != runStart)
            nearRuns_.push_back({a.entry, static_cast<std::uint32_t>(found)});
    }
    std::size_t n = 0;
    for (const NearRun& run : nearRuns_) {
        const Entry& ea = entries_[run.entry];
        const bool aSphere = ea.shape.kind == ColliderShape::Kind::Sphere;
        for (; n < run.end; ++n) {
            const Entry& eb = entries_[near_[n]];
            const bool overlap = aSphere && eb.shape.kind == ColliderShape::Kind::Sphere
                                     ? ColliderShape::SpheresOverlap(ea.shape, eb.shape)
                                     : ColliderShape::Overlap(ea.shape, eb.shape);
            if (!overlap)
                continue;
            if (NoteContact(Key(ea.contactId, eb.contactId)))
                fresh_.emplace_back(ea.collider, eb.collider);
        }
    }

    if (fresh_.empty())
        return;
    OrderFresh();
    // Listeners may start another step's work (a contact that makes or ends colliders), so
    // the pairs are taken out of the scratch list first.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> handles;
    handles.swap(handles_);
    handles.assign(fresh_.begin(), fresh_.end());
    bodyMemoChecked_ = false;

    for (const auto& pair : handles) {
        const Ref<Collider>& ra = pair.first;
        const Ref<Collider>& rb = pair.second;
        // A listener earlier in this step may have switched one of the pair off (which also
        // leaves the pair, see Collider::ContactId): the rest of it is not told.
        auto alive = [&] {
            return ra && rb && ra->IsActiveAndEnabled() && rb->IsActiveAndEnabled();
        };
        if (!alive())
            continue;
        const bool trigger = ra->isTrigger || rb->isTrigger;
        Deliver(ra, rb, trigger);
        if (alive())
            Deliver(rb, ra, trigger);
    }
    handles.clear();
    handles_.swap(handles);
}

}  // namespace engine
