#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "tables/MonoSingleton.h"

class HeroUnit;
class Unit;

/// The battle's geometric tests: the circular sector every area ability uses, and the pointer
/// rays (from the main camera through the pointer, unlimited length, default layers, only the
/// nearest hit counts).
class CollisionManager : public MonoSingleton<CollisionManager> {
    ENGINE_COMPONENT(CollisionManager)
public:
    /// Whether `To` lies in the sector with its apex at `from`, opening along `from`'s forward
    /// direction: nearer than `distanceRange` (strictly) and, below 180 degrees, within half of
    /// `angleRange` of the forward direction (strictly; the apex itself is outside). False when
    /// either transform is absent.
    bool CircularSectorCollision(const engine::Transform* from, const engine::Transform* To,
                                 float distanceRange, float angleRange) const;
    /// The same test on a position and forward direction.
    static bool SectorContains(const glm::vec3& apex, const glm::vec3& forward,
                               const glm::vec3& point, float distanceRange, float angleRange);
    /// The same test with its apex at `apex`'s position, opening along its forward direction
    /// (read only for a point in range: target searches test every unit).
    static bool SectorContains(const engine::Transform& apex, const glm::vec3& point,
                               float distanceRange, float angleRange);

    /// True when the nearest hit under the pointer is an object with `tag`, which becomes
    /// RayHitObject; otherwise RayHitObject is cleared.
    bool CheckCollRay(std::string_view tag);
    /// The hit point under the pointer raised by 2 on the vertical axis; (999, 999, 999) when
    /// nothing is hit.
    glm::vec3 RayHitPoint() const;
    /// The unit of the object under the pointer when it carries `tag`, else null.
    Unit* CollRayToUnitObject(std::string_view tag) const;
    /// The hero of the object under the pointer when it carries the tag "Player", else null.
    HeroUnit* CollRayToHeroUnitObject() const;
    /// The hit point under the pointer raised by 1; the zero vector when nothing is hit.
    glm::vec3 CollRayToTerrainPos() const;
    /// distance <= formRadius + ToRadius.
    static bool RadiusCollCheck(float formRadius, float ToRadius, float distance);

    engine::GameObject* RayHitObject() const { return rayHitObject.Get(); }
    void SetRayHitObject(engine::GameObject* object) { rayHitObject = object; }

private:
    engine::Ref<engine::GameObject> rayHitObject;
};
