#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "enums/UnitEnums.h"

class ProjectilePool;
class Unit;

/// A projectile flying from a unit to its target on one of three paths, in scaled battle time:
/// straight (steering after the target in the horizontal plane at its own height), a parabola
/// over an apex 50 to 59 high, or a cubic curve through two random control points that takes 2 s.
/// On arrival it runs its owner's skill of its slot (UnitSkillManager::SkillStart), so the
/// abilities' targets are found where and when it lands. It runs on its own object's frame step,
/// outside the battle's loop, and it always ends: a flight that has not ended after
/// kMaxFlightSeconds ends without a hit. A projectile taken from the pool goes back to it when it
/// ends; any other is destroyed.
class Projectile : public engine::Component {
    ENGINE_COMPONENT(Projectile)
public:
    /// The path kinds. Non ends the projectile at its next step; so does any value that is not a
    /// path.
    enum class ProjectileType : int {
        Non = -1,
        Straight = 0,
        Parabola = 1,
        BezierCurve = 2,
        End = 3,
    };

    /// The longest flight, in seconds of battle time.
    static constexpr float kMaxFlightSeconds = 10.0f;

    /// Set-up, once after the creator chose `ProjectileSkillType`: without a parent or a target
    /// the projectile ends at once. Otherwise it belongs to the parent's unit, aims at the
    /// target's position now, flies at `BulletSpeed`, takes the scale 10 and its owner's team,
    /// and starts its path: straight from the parent's position, the other two from 10 above
    /// it. The tag "IsDelay" makes a parabola stop where it hit and end 1.5 s later.
    virtual void SetProjectile(int Type, engine::GameObject* Parent, engine::GameObject* Target,
                               float BulletSpeed, float ApplyRange);
    /// The hit, once: the owner's skill of the slot, with the target's unit (none when it is
    /// gone) as the standard target; nothing when the owner is gone.
    virtual void SetDamage();
    /// The straight step: toward the target's position at the projectile's own height (the last
    /// end point once the target is gone); within 10 of the end point it arrives.
    virtual void StraightMovement();

    // --- Fields ------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> ParentObject;
    /// Stop moving after the hit (the tag "IsDelay").
    bool IsDestroyStopMoveObject = false;
    /// A parabola that has hit stops moving.
    bool DestroyStopMove = false;
    /// Seconds between a parabola's hit and its end; 1.5 with the tag "IsDelay".
    float DestroyDelayCount = 0.5f;
    engine::Ref<engine::GameObject> TargetObject;
    /// The caster.
    engine::Ref<Unit> Owner;
    glm::vec3 Startposition{0.0f};
    glm::vec3 EndPosition{0.0f};
    /// Not used.
    float CollRadius = 0.0f;
    /// The set-up's range; not read.
    float ApplyRadius = 0.0f;
    /// The hit has been applied.
    bool IsSetDamage = false;
    float Speed = 0.0f;
    /// Distance to the end point after the last straight step.
    float TargetDistance = 0.0f;
    float LaunchingAngle = 60.0f;
    /// The flight parameter of the parabola and the curve.
    float elapsetime = 0.0f;
    /// Spread of the random curve control points in x, y and z.
    float posA = 55.55f;
    float posB = 20.55f;
    float posC = 55.55f;
    /// The curve's four control points.
    std::array<glm::vec3, 4> point{};
    float EndHeight = 0.0f;
    float MAX_Height = 60.0f;
    float Height = 0.0f;
    float MaXTime = 1.6f;
    float gravity = 0.0f;
    float fV_Y = 0.0f;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float fEndTime = 0.0f;
    float fV_X = 0.0f;
    float fV_Z = 0.0f;
    /// The path (ProjectileType).
    int MoveType = 0;
    /// The owner's skill slot the hit runs (ZUG::eSkillSlotType).
    int ProjectileSkillType = 0;
    /// The owner's team, read by the target rules.
    ZUG::eUnitTeamType Teamtype = ZUG::eUnitTeamType::Non;

    /// The random offset of a curve control point from `origin`. Nothing calls it.
    glm::vec3 RandomPointSetting(const glm::vec3& origin) const;
    /// The cubic curve of four numbers at elapsetime. Nothing calls it.
    float FourPointBezier(float p0, float p1, float p2, float p3) const;
    /// Whether the projectile has ended (back in its pool or destroyed).
    bool Ended() const { return ended_; }

protected:
    /// The per-frame step by path, after the flight's time limit and a pending delayed end.
    void Update() override;
    /// A straight flight has arrived: the hit, then the end.
    virtual void OnStraightArrival();
    /// Ends the projectile now: back to its pool, or destroyed.
    void EndFlight();
    /// Resets every field the constructor gives, for a projectile used again.
    void ResetFlight();
    /// A projectile set up again on an object that is kept for reuse takes no step in the frame
    /// of its set-up, as a new one (not started yet) would not.
    void HoldThisFrame();

private:
    friend class ProjectilePool;
    void ParabolaStep();
    void CurveStep();
    glm::vec3 RandomOffset() const;

    engine::Ref<ProjectilePool> pool_;
    const std::string* poolKey_ = nullptr;
    float flightTime_ = 0.0f;
    float destroyDelayLeft_ = -1.0f;
    bool ended_ = false;
    /// The frame whose step is skipped (HoldThisFrame); -1 for none.
    std::int64_t heldFrame_ = -1;
    /// Set by the pool when it hands the projectile out again: the next set-up holds its frame.
    bool holdAtSetUp_ = false;
};
