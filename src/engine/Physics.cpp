#include "engine/Physics.h"

#include <algorithm>

#include "engine/BoxCollider.h"
#include "engine/ContactListener.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

namespace {

bool InMask(int layer, int mask) {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer) & 1u;
}

// Sends one side of a first contact to the listeners on the collider's object and, when the
// collider belongs to a rigid body higher up, on the rigid body's object.
// Listeners may add, remove or destroy things: everything is held by handle. Whether a
// component is a listener is answered per component type (most objects have none).
void Deliver(const Ref<Collider>& self, const Ref<Collider>& other, bool trigger) {
    GameObject* own = self->GetGameObject();
    Ref<GameObject> targets[2] = {Ref<GameObject>(own), Ref<GameObject>()};
    if (Rigidbody* rb = self->AttachedRigidbody(); rb && rb->GetGameObject() != own)
        targets[1] = rb->GetGameObject();
    std::vector<Ref<Component>> receivers;
    for (const Ref<GameObject>& target : targets)
        if (target)
            for (const auto& c : target->Components())
                if (ComponentIndex::Cast<ContactListener>(c.get()))
                    receivers.emplace_back(c.get());
    for (const Ref<Component>& r : receivers) {
        Component* c = r.Get();
        Collider* o = other.Get();
        if (!c || !o || !c->IsActiveAndEnabled())
            continue;
        auto* listener = ComponentIndex::Cast<ContactListener>(c);
        if (trigger) {
            listener->OnTriggerEnter(*o);
        } else {
            Collision collision{o, o->AttachedRigidbody(), o->GetGameObject(), o->GetTransform()};
            listener->OnCollisionEnter(collision);
        }
    }
}

std::pair<std::uint64_t, std::uint64_t> Key(const Collider& a, const Collider& b) {
    const std::uint64_t ia = a.ContactId(), ib = b.ContactId();
    return ia < ib ? std::make_pair(ia, ib) : std::make_pair(ib, ia);
}

bool FirstFound(const RaycastHit& a, const RaycastHit& b) {
    return GameObject::FindOrderLess(*a.collider, *b.collider);
}

}  // namespace

Physics& Physics::Current() {
    return *Engine::Current().GetModule<Physics>();
}

void Physics::Refresh() {
    ComponentIndex& index = Engine::Current().GetWorld().Index();
    const std::uint64_t epoch = Transform::PoseEpoch();
    const std::uint64_t hierarchy = Transform::HierarchyEpoch();
    const std::uint64_t colliders = index.VersionOf<Collider>();
    const std::uint64_t bodies = index.VersionOf<Rigidbody>();
    if (epoch == poseEpoch_ && colliders == collidersVersion_ && bodies == bodiesVersion_)
        return;
    poseEpoch_ = epoch;
    if (colliders == collidersVersion_ && bodies == bodiesVersion_ &&
        hierarchy == hierarchyEpoch_) {
        // Only poses changed: the same colliders, bodies and layers, in the same order.
        for (Entry& e : entries_)
            Place(e);
        return;
    }
    if (hierarchy != hierarchyEpoch_ || bodies != bodiesVersion_)
        ++bodyStamp_;  // every collider's rigid body is read again
    hierarchyEpoch_ = hierarchy;
    collidersVersion_ = colliders;
    bodiesVersion_ = bodies;
    entries_.clear();
    poses_.clear();
    entriesRemade_ = true;
    index.ForEachEnabled<Collider>([&](Collider* c) {
        if (c->physicsBodyStamp_ != bodyStamp_) {
            c->physicsBody_ = c->AttachedRigidbody();
            c->physicsBodyStamp_ = bodyStamp_;
        }
        poses_.emplace_back();
        Entry e{c,
                c->physicsBody_,
                c->GetGameObject()->Layer(),
                static_cast<std::uint32_t>(poses_.size() - 1),
                {},
                glm::vec3(0.0f),
                glm::vec3(0.0f)};
        Place(e);
        entries_.push_back(e);
    });
}

void Physics::Place(Entry& e) {
    Pose& p = poses_[e.pose];
    e.collider->GetTransform()->WorldPose(p.world, p.rotation, p.lossyScale);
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
    const Pose& p = poses_[e.pose];
    const Collider* c = e.collider;
    e.shape = c->ShapeAt(p.world, p.rotation, p.lossyScale);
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

bool Physics::NoteContact(const Pair& key) {
    ++contactCount_;
    // A table more than three quarters full grows first (a step with far more new pairs than
    // the last one had).
    if ((contactSlotsUsed_ + 1) * 4 > contactSlots_.size() * 3) {
        contactScratch_.assign(contactSlots_.begin(), contactSlots_.end());
        contactSlots_.assign(contactSlots_.size() * 2, ContactSlot{0, 0, 0});
        contactSlotsUsed_ = 0;
        const std::size_t grownMask = contactSlots_.size() - 1;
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
    const std::size_t mask = contactSlots_.size() - 1;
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
    for (auto& [x, y] : fresh_)
        if (rank(y) < rank(x))
            std::swap(x, y);
    std::sort(fresh_.begin(), fresh_.end(), [&](const auto& p, const auto& q) {
        const std::uint32_t p1 = rank(p.first), q1 = rank(q.first);
        return p1 != q1 ? p1 < q1 : rank(p.second) < rank(q.second);
    });
}

void Physics::FixedStep() {
    Refresh();
    for (Entry& e : entries_)
        ShapeOf(e);  // brings each shape in line with its collider's fields

    // Sweep along x: only pairs whose boxes overlap on x are tested further. A pair needs a
    // rigid body, so a collider without one is swept against the bodies only (scenery costs
    // nothing among scenery).
    // By the start of the extent, colliders starting together in their find order: the order
    // of each tested pair (which one comes first) is the same whatever the sort.
    const auto sweepLess = [](const SweepItem& x, const SweepItem& y) {
        return x.min < y.min || (x.min == y.min && x.entry < y.entry);
    };
    if (entriesRemade_ || sweep_.size() != entries_.size()) {
        sweep_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Bounds& b = entries_[i].shape.bounds;
            sweep_.push_back({b.center.x - b.extents.x, b.center.x + b.extents.x,
                              static_cast<std::uint32_t>(i), entries_[i].body, b});
        }
        std::sort(sweep_.begin(), sweep_.end(), sweepLess);
        entriesRemade_ = false;
    } else {
        // The same entries as at the last step, moved a little: last step's order, brought up
        // to date by insertion (a few swaps), ends in the very order a full sort gives.
        for (SweepItem& item : sweep_) {
            const Bounds& b = entries_[item.entry].shape.bounds;
            item.min = b.center.x - b.extents.x;
            item.max = b.center.x + b.extents.x;
            item.bounds = b;
        }
        for (std::size_t i = 1; i < sweep_.size(); ++i) {
            if (!sweepLess(sweep_[i], sweep_[i - 1]))
                continue;
            const SweepItem moving = sweep_[i];
            std::size_t j = i;
            for (; j > 0 && sweepLess(moving, sweep_[j - 1]); --j)
                sweep_[j] = sweep_[j - 1];
            sweep_[j] = moving;
        }
    }
    sweepBodies_.clear();
    for (std::size_t i = 0; i < sweep_.size(); ++i)
        if (sweep_[i].body)
            sweepBodies_.push_back(static_cast<std::uint32_t>(i));
    PrepareContacts();
    fresh_.clear();
    const std::vector<Entry>& live = entries_;
    auto test = [&](const SweepItem& a, const SweepItem& b) {
        // Colliders of one body do not touch each other.
        if (a.body == b.body || !a.bounds.Intersects(b.bounds))
            return;
        const Entry& ea = live[a.entry];
        const Entry& eb = live[b.entry];
        if (!ColliderShape::Overlap(ea.shape, eb.shape))
            return;
        if (NoteContact(Key(*ea.collider, *eb.collider)))
            fresh_.emplace_back(ea.collider, eb.collider);
    };
    std::size_t nextBody = 0;  // the first body after the collider being swept
    for (std::size_t i = 0; i < sweep_.size(); ++i) {
        while (nextBody < sweepBodies_.size() && sweepBodies_[nextBody] <= i)
            ++nextBody;
        const SweepItem& a = sweep_[i];
        if (a.body) {
            for (std::size_t j = i + 1; j < sweep_.size() && sweep_[j].min <= a.max; ++j)
                test(a, sweep_[j]);
        } else {
            for (std::size_t k = nextBody;
                 k < sweepBodies_.size() && sweep_[sweepBodies_[k]].min <= a.max; ++k)
                test(a, sweep_[sweepBodies_[k]]);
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
