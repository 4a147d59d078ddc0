/*
 * Answers whether a point lies in a circular sector and what is under the pointer. The sector
 * overloads end in one template, and the pointer methods share one helper that casts a new ray on
 * each call. Only CheckCollRay stores what it hit; the other ray methods leave the remembered
 * object alone.
 */
#include "battle/CollisionManager.h"

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "battle/HeroUnit.h"
#include "battle/Unit.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Physics.h"

ENGINE_REGISTER_COMPONENT(CollisionManager);

namespace {

// The nearest collider under the pointer, or nothing without a main camera or a hit.
std::optional<engine::RaycastHit> PointerHit() {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr)
        return std::nullopt;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::PointerPosition()), hit))
        return std::nullopt;
    return hit;
}

engine::GameObject* HitObject(const std::optional<engine::RaycastHit>& hit) {
    return hit ? hit->GetGameObject() : nullptr;
}

}  // namespace

namespace {

// The sector test, with the forward direction asked of `forward()` only once the point is in
// range and the angle matters.
template <class Forward>
bool InSector(const glm::vec3& apex, Forward&& forward, const glm::vec3& point, float distanceRange,
              float angleRange) {
    const glm::vec3 offset = point - apex;
    const float d = glm::length(offset);
    // From 180 degrees up the direction is ignored and the sector is a full circle, so here even
    // the apex counts when the range is above 0.
    if (angleRange >= 180.0f)
        return d < distanceRange;
    // The negated form also refuses a distance that is not a number.
    if (!(d < distanceRange))
        return false;
    // A point on the apex gets a zero vector instead of a division by zero. Its dot product is 0,
    // below the cosine of a half angle under 90 degrees, so it falls outside.
    const glm::vec3 u = d > 0.00001f ? offset / d : glm::vec3(0.0f);
    // An angle of 90 gives a half angle of 45 and a cosine of about 0.707: a point 30 degrees off
    // (0.866) is inside, one 60 degrees off (0.5) is not. This needs a forward vector of length 1.
    return glm::dot(u, forward()) > std::cos(angleRange * 0.5f * 0.017453292f);
}

}  // namespace

bool CollisionManager::SectorContains(const glm::vec3& apex, const glm::vec3& forward,
                                      const glm::vec3& point, float distanceRange,
                                      float angleRange) {
    return InSector(
        apex, [&] { return forward; }, point, distanceRange, angleRange);
}

bool CollisionManager::SectorContains(const engine::Transform& apex, const glm::vec3& point,
                                      float distanceRange, float angleRange) {
    return InSector(
        apex.Position(), [&] { return apex.Forward(); }, point, distanceRange, angleRange);
}

bool CollisionManager::CircularSectorCollision(const engine::Transform* from,
                                               const engine::Transform* To, float distanceRange,
                                               float angleRange) const {
    if (from == nullptr || To == nullptr)
        return false;
    return SectorContains(*from, To->Position(), distanceRange, angleRange);
}

bool CollisionManager::CheckCollRay(std::string_view tag) {
    engine::GameObject* object = HitObject(PointerHit());
    if (object != nullptr && object->CompareTag(tag)) {
        rayHitObject = object;
        return true;
    }
    rayHitObject = nullptr;
    return false;
}

glm::vec3 CollisionManager::RayHitPoint() const {
    const auto hit = PointerHit();
    // The far point stands for a miss, so a caller must compare against it before using the result
    // as a position.
    return hit ? hit->point + glm::vec3(0.0f, 2.0f, 0.0f) : glm::vec3(999.0f, 999.0f, 999.0f);
}

Unit* CollisionManager::CollRayToUnitObject(std::string_view tag) const {
    engine::GameObject* object = HitObject(PointerHit());
    // Only the hit object itself is asked for the unit; its parents are not searched.
    return object != nullptr && object->CompareTag(tag) ? object->GetComponent<Unit>() : nullptr;
}

HeroUnit* CollisionManager::CollRayToHeroUnitObject() const {
    engine::GameObject* object = HitObject(PointerHit());
    return object != nullptr && object->CompareTag("Player") ? object->GetComponent<HeroUnit>()
                                                             : nullptr;
}

glm::vec3 CollisionManager::CollRayToTerrainPos() const {
    const auto hit = PointerHit();
    // A hit at (0, -1, 0) would give the same zero vector as a miss.
    return hit ? hit->point + glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(0.0f);
}

bool CollisionManager::RadiusCollCheck(float formRadius, float ToRadius, float distance) {
    // Touching counts: radii 1 and 2 collide at a distance of exactly 3.
    return distance <= formRadius + ToRadius;
}
