/*
 * Moves a shot from its caster to its target and triggers the caster's skill on arrival.
 * SetProjectile resets the object and precomputes the chosen path; Update then advances that path
 * frame by frame, with arrivals going through SetDamage and endings through EndFlight. A reused
 * object flies again only after another SetProjectile call, because ResetFlight is what clears
 * ended_. The skill slot has to be set before that call: it survives the reset and is read at the
 * hit.
 */
#include "battle/Projectile.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "battle/EffectAutoDestroy.h"
#include "battle/ProjectilePool.h"
#include "battle/Unit.h"
#include "battle/UnitSkillManager.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tables/UnitSkillData.h"

ENGINE_REGISTER_COMPONENT(Projectile);

namespace {

// Unit direction between two points. Points closer than 0.00001 give the zero vector, which avoids
// dividing by a length of zero.
glm::vec3 Facing(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 offset = to - from;
    const float length = glm::length(offset);
    return length < 0.00001f ? glm::vec3(0.0f) : offset / length;
}

}  // namespace

// The skill slot and the pool link keep their values, since they are set before the flight is set
// up. holdAtSetUp_ is left alone too, because SetProjectile reads it right after this call.
void Projectile::ResetFlight() {
    const int slot = ProjectileSkillType;
    const engine::Ref<ProjectilePool> pool = pool_;
    const std::string* key = poolKey_;
    ParentObject = nullptr;
    IsDestroyStopMoveObject = false;
    DestroyStopMove = false;
    DestroyDelayCount = 0.5f;
    TargetObject = nullptr;
    Owner = nullptr;
    Startposition = EndPosition = glm::vec3(0.0f);
    CollRadius = ApplyRadius = 0.0f;
    IsSetDamage = false;
    Speed = TargetDistance = 0.0f;
    LaunchingAngle = 60.0f;
    elapsetime = 0.0f;
    posA = 55.55f;
    posB = 20.55f;
    posC = 55.55f;
    point = {};
    EndHeight = Height = 0.0f;
    MAX_Height = 60.0f;
    MaXTime = 1.6f;
    gravity = fV_Y = a = b = c = fEndTime = fV_X = fV_Z = 0.0f;
    MoveType = 0;
    Teamtype = ZUG::eUnitTeamType::Non;
    flightTime_ = 0.0f;
    // Negative means no delayed end is pending; Update starts counting down from zero upward.
    destroyDelayLeft_ = -1.0f;
    ended_ = false;
    heldFrame_ = -1;
    ProjectileSkillType = slot;
    pool_ = pool;
    poolKey_ = key;
}

void Projectile::SetProjectile(int Type, engine::GameObject* Parent, engine::GameObject* Target,
                               float BulletSpeed, float ApplyRange) {
    ResetFlight();
    // This must follow the reset, which puts heldFrame_ back to -1 and would undo the hold.
    if (holdAtSetUp_) {
        holdAtSetUp_ = false;
        HoldThisFrame();
    }
    if (Parent == nullptr || Target == nullptr) {
        EndFlight();
        return;
    }
    engine::Transform* self = GetTransform();
    ParentObject = Parent;
    TargetObject = Target;
    MoveType = Type;
    Owner = Parent->GetComponent<Unit>();
    Speed = BulletSpeed;
    const glm::vec3 origin = Parent->GetTransform()->Position();
    const glm::vec3 aim = Target->GetTransform()->Position();
    EndPosition = aim;
    self->SetLocalScale(glm::vec3(10.0f));
    ApplyRadius = ApplyRange;
    if (const Unit* owner = Owner.Get())
        Teamtype = owner->teamtype;

    switch (static_cast<ProjectileType>(Type)) {
        case ProjectileType::Straight:
            self->SetPosition(origin);
            Startposition = origin;
            break;
        case ProjectileType::Parabola: {
            Startposition = origin + glm::vec3(0.0f, 10.0f, 0.0f);
            self->SetPosition(Startposition);
            EndHeight = EndPosition.y - Startposition.y;
            MAX_Height = static_cast<float>(engine::Random::Range(50, 60));
            MaXTime = 1.6f;
            // The apex is a world height, so the climb is what remains above the start. With a
            // start at y 10 and MAX_Height 50, Height is 40, gravity is 80 / 80 = 1 and fV_Y is
            // sqrt(80), about 8.94, which peaks 40 above the start.
            Height = MAX_Height - Startposition.y;
            gravity = 2.0f * Height / (MAX_Height * 1.6f);
            fV_Y = std::sqrt(2.0f * gravity * Height);
            // Coefficients of the height equation 0.5 * gravity * t^2 - fV_Y * t + EndHeight = 0,
            // multiplied by 2.
            a = gravity;
            b = -2.0f * fV_Y;
            c = 2.0f * EndHeight;
            // An end point above the apex has no landing time; the flight then ends where it
            // peaks, above the end point, instead of never.
            const float discriminant = std::max(b * b - 4.0f * a * c, 0.0f);
            fEndTime = (std::sqrt(discriminant) - b) / (2.0f / a);
            // Constant horizontal speeds, chosen so that x and z reach the end point exactly at t
            // = fEndTime.
            fV_X = (EndPosition.x - Startposition.x) / fEndTime;
            fV_Z = (EndPosition.z - Startposition.z) / fEndTime;
            break;
        }
        case ProjectileType::BezierCurve:
            Startposition = origin + glm::vec3(0.0f, 10.0f, 0.0f);
            self->SetPosition(Startposition);
            // The curve runs from the parent's own position, so the raised start lasts only until
            // the first CurveStep.
            point[0] = origin;
            point[1] = origin + RandomOffset();
            point[2] = aim + RandomOffset();
            point[3] = aim;
            EndPosition = aim;
            break;
        default:
            break;
    }
    // Has to come after the reset, which restores the 0.5 s delay. Straight and curved flights end
    // at their hit, so the delay does not affect them.
    if (GetGameObject()->CompareTag("IsDelay")) {
        DestroyDelayCount = 1.5f;
        IsDestroyStopMoveObject = true;
    }
}

// Each axis uses its own random angle. The y angle stays below 180 degrees, so its sine is not
// negative and a control point is not pushed downward. Angles of 0, 90 and 180 give (55.55, 20.55,
// -55.55).
glm::vec3 Projectile::RandomOffset() const {
    const float u = glm::radians(static_cast<float>(engine::Random::Range(0, 360)));
    const float w = glm::radians(static_cast<float>(engine::Random::Range(0, 180)));
    const float z = glm::radians(static_cast<float>(engine::Random::Range(0, 360)));
    return glm::vec3(posA * std::cos(u), posB * std::sin(w), posC * std::cos(z));
}

glm::vec3 Projectile::RandomPointSetting(const glm::vec3& origin) const {
    return origin + RandomOffset();
}

float Projectile::FourPointBezier(float p0, float p1, float p2, float p3) const {
    const float t = elapsetime;
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * t * u * u * p1 + 3.0f * t * t * u * p2 + t * t * t * p3;
}

void Projectile::HoldThisFrame() {
    heldFrame_ = engine::Time::FrameCount();
}

void Projectile::Update() {
    if (ended_ || heldFrame_ == engine::Time::FrameCount())
        return;
    const float dt = engine::Time::DeltaTime();
    flightTime_ += dt;
    // A pending delayed end replaces the flight time limit: a hit at 9.9 s with a 1.5 s delay ends
    // at about 11.4 s.
    if (destroyDelayLeft_ >= 0.0f) {
        destroyDelayLeft_ -= dt;
        if (destroyDelayLeft_ <= 0.0f) {
            EndFlight();
            return;
        }
    } else if (flightTime_ > kMaxFlightSeconds) {
        EndFlight();
        return;
    }
    switch (static_cast<ProjectileType>(MoveType)) {
        case ProjectileType::Straight:
            StraightMovement();
            break;
        case ProjectileType::Parabola:
            // Without the "IsDelay" tag the parabola keeps moving along its arc during the delay
            // after its hit.
            if (!DestroyStopMove)
                ParabolaStep();
            break;
        case ProjectileType::BezierCurve:
            CurveStep();
            break;
        default:
            // Non, and any value that names no path: nothing would ever end it.
            EndFlight();
            break;
    }
}

void Projectile::StraightMovement() {
    engine::Transform* self = GetTransform();
    const float dt = engine::Time::DeltaTime();
    glm::vec3 position = self->Position();
    glm::vec3 aim = EndPosition;
    // Storing the aim in EndPosition leaves a last known point to fly to if the target disappears.
    if (const engine::GameObject* target = TargetObject.Get()) {
        const glm::vec3 at = target->GetTransform()->Position();
        aim = glm::vec3(at.x, position.y, at.z);
        EndPosition = aim;
    }
    const glm::vec3 dir = Facing(position, aim);
    position += dir * dt * Speed;
    self->SetPosition(position);
    self->SetRotation(engine::Transform::LookRotation(dir));
    TargetDistance = glm::distance(position, EndPosition);
    if (TargetDistance <= 10.0f)
        OnStraightArrival();
}

void Projectile::OnStraightArrival() {
    // The skill start receives this projectile, so it must run before EndFlight gives the object
    // away.
    SetDamage();
    EndFlight();
}

void Projectile::ParabolaStep() {
    engine::Transform* self = GetTransform();
    // Speed scales the flight parameter, not the arc: at Speed 10 a 0.02 s frame advances t by 0.2
    // along the same path.
    elapsetime += engine::Time::DeltaTime() * Speed;
    const float t = elapsetime;
    const glm::vec3 next(Startposition.x + t * fV_X,
                         Startposition.y + t * fV_Y - 0.5f * gravity * t * t,
                         Startposition.z + t * fV_Z);
    // The rotation is taken first, while Position() still holds the previous point.
    self->SetRotation(engine::Transform::LookRotation(Facing(self->Position(), next)));
    self->SetPosition(next);
    // The time test also catches a step that jumps across the 10-unit radius.
    if (!IsSetDamage && (glm::distance(next, EndPosition) <= 10.0f || t >= fEndTime)) {
        SetDamage();
        destroyDelayLeft_ = DestroyDelayCount;
    }
}

void Projectile::CurveStep() {
    // Speed plays no part here, so near and far targets take equally long.
    elapsetime += engine::Time::DeltaTime() * 0.5f;
    // The curve ends at its last control point: past t = 1 it would leave it for good.
    const float t = std::min(elapsetime, 1.0f);
    const float u = 1.0f - t;
    // At t = 0.5 the four points weigh 0.125, 0.375, 0.375 and 0.125. They were fixed at set-up,
    // so a target that moves is not followed.
    const glm::vec3 position = u * u * u * point[0] + 3.0f * t * u * u * point[1] +
                               3.0f * t * t * u * point[2] + t * t * t * point[3];
    GetTransform()->SetPosition(position);
    if (glm::distance(position, point[3]) <= 1.0f || t >= 1.0f) {
        SetDamage();
        EndFlight();
    }
}

void Projectile::SetDamage() {
    Unit* owner = Owner.Get();
    if (owner == nullptr || IsSetDamage)
        return;
    // A slot without a skill still uses up the hit, since IsSetDamage is set below either way.
    if (const UnitSkill* skill =
            owner->Skill(static_cast<ZUG::eSkillSlotType>(ProjectileSkillType))) {
        const engine::GameObject* target = TargetObject.Get();
        Unit* standard = target != nullptr ? target->GetComponent<Unit>() : nullptr;
        UnitSkillManager::GetInstance()->SkillStart(this, ProjectileSkillType, standard, *skill);
    }
    IsSetDamage = true;
    if (IsDestroyStopMoveObject)
        DestroyStopMove = true;
}

void Projectile::EndFlight() {
    if (ended_)
        return;
    // Set before the hand-over, so a repeated call does nothing and Update stops stepping.
    ended_ = true;
    if (ProjectilePool* pool = pool_.Get()) {
        pool->Return(*this);
        return;
    }
    // A skill bullet kept by the effect manager goes back to it, hidden, for the next shot.
    if (EffectAutoDestroy* effect = GetComponent<EffectAutoDestroy>(); effect && effect->HandBack())
        return;
    engine::Object::Destroy(GetGameObject());
}
