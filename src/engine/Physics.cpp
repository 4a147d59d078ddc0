#include "engine/Physics.h"

#include <algorithm>

#include "engine/Collider.h"
#include "engine/ContactListener.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"

namespace engine {

namespace {

bool InMask(int layer, int mask) {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer) & 1u;
}

// Enabled colliders on active objects, in find order.
std::vector<Collider*> LiveColliders() {
    std::vector<Collider*> out = Object::FindObjectsOfType<Collider>();
    std::erase_if(out, [](Collider* c) { return !c->IsActiveAndEnabled(); });
    return out;
}

// Sends one side of a first contact to the listeners on the collider's object and, when the
// collider belongs to a rigid body higher up, on the rigid body's object.
// Listeners may add, remove or destroy things: everything is held by handle.
void Deliver(const Ref<Collider>& self, const Ref<Collider>& other, bool trigger) {
    std::vector<Ref<GameObject>> targets{self->GetGameObject()};
    if (Rigidbody* rb = self->AttachedRigidbody();
        rb && rb->GetGameObject() != self->GetGameObject())
        targets.emplace_back(rb->GetGameObject());
    std::vector<Ref<Component>> receivers;
    for (const Ref<GameObject>& target : targets)
        for (const auto& c : target->Components())
            if (dynamic_cast<ContactListener*>(c.get()))
                receivers.emplace_back(c.get());
    for (const Ref<Component>& r : receivers) {
        Component* c = r.Get();
        Collider* o = other.Get();
        if (!c || !o || !c->IsActiveAndEnabled())
            continue;
        auto* listener = dynamic_cast<ContactListener*>(c);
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

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      std::optional<std::string_view> tag) {
    bool found = false;
    RaycastHit best;
    for (Collider* c : LiveColliders()) {
        if (!InMask(c->GetGameObject()->Layer(), layerMask))
            continue;
        if (tag && !c->CompareTag(*tag))
            continue;
        RaycastHit h;
        if (c->Raycast(ray, h, maxDistance) && (!found || h.distance < best.distance)) {
            best = h;
            found = true;
        }
    }
    if (found)
        hit = best;
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            std::optional<std::string_view> tag) {
    std::vector<RaycastHit> hits;
    for (Collider* c : LiveColliders()) {
        if (!InMask(c->GetGameObject()->Layer(), layerMask))
            continue;
        if (tag && !c->CompareTag(*tag))
            continue;
        RaycastHit h;
        if (c->Raycast(ray, h, maxDistance))
            hits.push_back(h);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

void Physics::FixedStep() {
    struct Entry {
        Collider* collider;
        Rigidbody* body;
        Bounds bounds;
    };
    std::vector<Entry> entries;
    for (Collider* c : LiveColliders())
        entries.push_back({c, c->AttachedRigidbody(), c->WorldBounds()});

    // Sweep along x: only pairs whose boxes overlap on x are tested further.
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t l, std::size_t r) {
        return entries[l].bounds.Min().x < entries[r].bounds.Min().x;
    });
    std::set<Pair> now;
    std::vector<std::pair<std::size_t, std::size_t>> freshIndex;  // find order, first first
    for (std::size_t oi = 0; oi < order.size(); ++oi) {
        const Entry& a = entries[order[oi]];
        const float maxX = a.bounds.Max().x;
        for (std::size_t oj = oi + 1; oj < order.size(); ++oj) {
            const Entry& b = entries[order[oj]];
            if (b.bounds.Min().x > maxX)
                break;
            // Pairs need a rigid body; colliders of one body do not touch each other.
            if ((!a.body && !b.body) || a.body == b.body)
                continue;
            if (!a.bounds.Intersects(b.bounds) || !Collider::Overlap(*a.collider, *b.collider))
                continue;
            const Pair key = Key(*a.collider, *b.collider);
            now.insert(key);
            if (!contacts_.count(key))
                freshIndex.push_back(std::minmax(order[oi], order[oj]));
        }
    }
    std::sort(freshIndex.begin(), freshIndex.end());
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> fresh;
    for (auto [i, j] : freshIndex)
        fresh.emplace_back(entries[i].collider, entries[j].collider);
    contacts_ = std::move(now);

    for (const auto& pair : fresh) {
        const Ref<Collider>& ra = pair.first;
        const Ref<Collider>& rb = pair.second;
        // A listener earlier in this step may have switched one of the pair off (which also
        // leaves the pair, see Collider::ContactId): the rest of it is not told.
        auto live = [&] {
            return ra && rb && ra->IsActiveAndEnabled() && rb->IsActiveAndEnabled();
        };
        if (!live())
            continue;
        const bool trigger = ra->isTrigger || rb->isTrigger;
        Deliver(ra, rb, trigger);
        if (live())
            Deliver(rb, ra, trigger);
    }
}

}  // namespace engine
