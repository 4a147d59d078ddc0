#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/RaycastHit.h"

namespace engine {

class Collider;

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
    std::size_t ContactCount() const { return contacts_.size(); }

private:
    using Pair = std::pair<std::uint64_t, std::uint64_t>;  // contact ids, smaller first
    std::set<Pair> contacts_;
};

}  // namespace engine
