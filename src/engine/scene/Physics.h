#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider.h"
#include "engine/scene/RaycastHit.h"

namespace engine {

class ContactListener;
class Rigidbody;

// Ray casts against colliders, and first contacts.
//
// Contacts: at each fixed step, after FixedUpdate, every pair of enabled colliders on active
// objects of which at least one belongs to a rigid body (its own or its nearest ancestor's) is
// tested; a pair that overlaps now and did not at the previous fixed step fires once on each
// side, naming the other: OnTriggerEnter when either collider is a trigger, OnCollisionEnter
// otherwise (see ContactListener). A collider that is disabled, inactive or destroyed leaves
// its pairs, which fire again after a new overlap; switching it off and on again between two
// steps counts too. Pairs fire in find order of their colliders.
//
// Ray casts see only enabled colliders on active objects; nothing else (no widget) blocks them.
//
// The module reads the world's set of enabled colliders (kept as colliders come and go) and
// caches each one's rigid body until a parent, a layer, a collider or a rigid body changes
// anywhere, and its world shape until its own transform or one above it changes (or its parent
// does); a collider's own fields (centre, radius, size) are read at every use. A ray cast or a
// contact step visits the colliders and nothing else.
class Physics : public EngineModule {
public:
    static constexpr int kAllLayers = ~0;
    static constexpr int kDefaultRaycastLayers = kAllLayers;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit within maxDistance among colliders whose layer is in layerMask (and,
    // with a tag, whose object carries it). Equal distances go to the collider found first.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        std::optional<std::string_view> tag = std::nullopt);
    // Every hit (one per collider), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers,
                                              std::optional<std::string_view> tag = std::nullopt);

    void FixedStep() override;

    // How many pairs overlapped at the last fixed step.
    std::size_t ContactCount() const { return contactCount_; }

private:
    using Pair = std::pair<std::uint64_t, std::uint64_t>;  // contact ids, smaller first
    // One enabled collider: what ray casts and steps read.
    struct Entry {
        Collider* collider;
        Rigidbody* body;
        int layer;
        // The pose count when the shape was placed (Transform::PoseUnchangedSince).
        std::uint64_t placedAt;
        // The collider is a plain SphereCollider: its shape is made without a virtual call.
        bool plainSphere;
        // The collider's contact id, which stays while the set of enabled colliders does.
        std::uint64_t contactId;
        // The shape and the collider fields it was made from.
        ColliderShape shape;
        glm::vec3 seenCenter;
        glm::vec3 seenSize;
    };
    static Physics& Current();
    /// Brings the cache in line with the world; true when every entry's shape is in line with
    /// its collider's current fields.
    bool Refresh();
    // The entry's shape where its collider is now, and the pose count it was placed at.
    void Place(Entry& entry);
    // The entry's shape with the collider's current fields.
    const ColliderShape& ShapeOf(Entry& entry) const;
    // The entry's shape and the collider fields it is made from, at its transform's world pose.
    void MakeShape(Entry& entry) const;
    template <class F>
    void ForEachHit(const Ray& ray, float maxDistance, int layerMask,
                    std::optional<std::string_view> tag, F&& onHit);

    std::vector<Entry> entries_;
    std::uint64_t poseEpoch_ = ~std::uint64_t(0);
    std::uint64_t hierarchyEpoch_ = ~std::uint64_t(0);
    std::uint64_t collidersVersion_ = ~std::uint64_t(0);
    std::uint64_t bodiesVersion_ = ~std::uint64_t(0);
    // Changes with the hierarchy or the rigid bodies: the colliders' memos of their rigid body
    // (Collider::physicsBody_) are good while they carry the current stamp. Colliders start
    // at 0, so 0 is never current.
    std::uint64_t bodyStamp_ = 0;
    // The pairs that overlapped, by contact ids: an open-addressing table whose slots remember
    // the last step a pair was seen at, so a step looks each overlapping pair up once (a pair
    // seen at the previous step is no first contact) and never sorts or erases. Slots of pairs
    // gone are dropped when the table is rebuilt, once it is half full.
    struct ContactSlot {
        std::uint64_t a;
        std::uint64_t b;
        std::uint64_t step;  // 0: empty
    };
    /// Marks the pair as overlapping at this step; true when it did not at the previous one.
    bool NoteContact(const Pair& key);
    /// Doubles the pair table (a step with far more new pairs than the last one had).
    void GrowContacts();
    /// Sets the mask and the fill at which the pair table grows, for its current size.
    void NoteContactRoom();
    // Before a step: room for every pair of the last step and as many new ones.
    void PrepareContacts();
    std::vector<ContactSlot> contactSlots_;
    std::vector<ContactSlot> contactScratch_;
    std::size_t contactSlotsUsed_ = 0;
    std::size_t contactMask_ = 0;
    std::size_t contactGrowAt_ = 0;  // grows when this many slots are used (three quarters)
    std::size_t contactCount_ = 0;
    std::uint64_t step_ = 0;
    // One collider of the sweep: the start of its box along the sweep axis, the box itself
    // (centre and half extents, as Bounds holds them), its entry and its body, so that the sweep
    // reads its candidates from one list. The step's scratch lists keep their room, so a step
    // allocates nothing once warm.
    struct SweepItem {
        // Laid out for a four-wide test: the centre, the start of the extent, the half extents
        // and a 0.
        alignas(16) float box[8];
        float Min() const { return box[3]; }
        std::uint32_t entry;
        const Rigidbody* body;
    };
    /// Brings sweep_ up to date with the entries and puts it in sweep order.
    void SortSweep();
    std::vector<SweepItem> sweep_;
    std::vector<SweepItem> sweepMerged_;  // scratch of SortSweep
    // Set when the entries are made again: the sweep list is then made again too (from last
    // step's order, see Collider::physicsSweepRank_), and otherwise only brought up to date (its
    // entries' places and bodies are the same).
    bool entriesRemade_ = true;
    // Moves at every sweep whose colliders are not the last sweep's (a sweep of the same ones
    // writes only the ranks that changed); the colliders' sweep ranks are good while they carry
    // the current one (0 is never current).
    std::uint64_t sweepStamp_ = 0;
    std::vector<std::uint32_t> sweepByRank_;     // scratch of SortSweep: entry by last step's rank
    std::vector<std::uint32_t> sweepNewcomers_;  // scratch of SortSweep: entries without a rank
    std::vector<std::uint32_t> sweepBodies_;     // places in sweep_ of the items with a body
    // The pairs (by entry) whose boxes overlap: the sweep gathers them, the shape tests follow.
    // near_ holds the second entry of each pair, in runs: a run's pairs share their first entry,
    // and the run ends where the next one starts.
    struct NearRun {
        std::uint32_t entry;  // the first entry of the run's pairs
        std::uint32_t end;    // one past the run's last place in near_
    };
    std::vector<std::uint32_t> near_;
    std::vector<NearRun> nearRuns_;
    std::vector<std::pair<Collider*, Collider*>> fresh_;
    // The colliders of the fresh pairs (by address), each one's find-order key, the colliders
    // in find order and each one's rank in it: scratch lists of OrderFresh.
    std::vector<Collider*> freshColliders_;
    std::vector<std::size_t> freshKeys_;
    struct KeySpan {
        std::size_t begin;
        std::size_t end;
    };
    std::vector<KeySpan> freshKeySpans_;
    std::vector<std::uint32_t> freshOrder_;
    std::vector<std::uint32_t> freshRank_;
    struct RankedPair {
        std::uint64_t ranks;  // the first collider's rank, then the second's
        Collider* first;
        Collider* second;
    };
    std::vector<RankedPair> freshRanked_;
    // Puts the fresh pairs in the order they fire: each pair's first collider in find order
    // first, then the pairs by their first collider, then by their second.
    void OrderFresh();
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> handles_;
    // A listener found on a collider's object (or its body's): its handle, and the interface.
    struct Receiver {
        Ref<Component> component;
        ContactListener* listener;
    };
    /// Sends one side of a first contact to the listeners on the collider's object and, when the
    /// collider belongs to a rigid body higher up, on the rigid body's object.
    void Deliver(const Ref<Collider>& self, const Ref<Collider>& other, bool trigger);
    /// The collider's rigid body now: the memo (Collider::physicsBody_) while no parent, layer or
    /// rigid body changed since it was read, else read again (listeners may change them).
    Rigidbody* BodyNow(const Collider& collider);
    // Whether the memos were found current (no parent, layer or rigid body changed since they
    // were read), and whether that still holds: nothing can change it until a listener runs.
    bool bodyMemoChecked_ = false;
    bool bodyMemoCurrent_ = false;
    std::vector<Receiver> receivers_;  // scratch of Deliver
};

}  // namespace engine
