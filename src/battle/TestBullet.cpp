/*
 * Flies a test projectile from a shooter to a target in one of three ways chosen by
 * BulletMoveType. SetProjectile has to come first, with the type already set, because it computes
 * the launch values that Update reads each frame. All movement goes through MoveTo, which also
 * turns the bullet along its path, and all timed removal goes through RemoveAfter. elapsetime is
 * the curve parameter of both the parabola and the cubic curve.
 */
#include "battle/TestBullet.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(TestBullet);

void TestBullet::Reflect(engine::TypeBuilder<TestBullet>& b) {
    b.Field("BulletMoveType", &TestBullet::BulletMoveType)
        .Field("Speed", &TestBullet::Speed)
        .Field("IsDestroyStopMoveObject", &TestBullet::IsDestroyStopMoveObject)
        .Field("DestroyDelayCount", &TestBullet::DestroyDelayCount);
}

void TestBullet::SetProjectile(engine::GameObject* parent, engine::GameObject* target) {
    if (parent == nullptr || target == nullptr) {
        Destroy(GetGameObject());
        return;
    }
    ParentObject = parent;
    TargetObject = target;
    engine::Transform* t = GetTransform();
    StartPos = parent->GetTransform()->Position() + glm::vec3(0.0f, 10.0f, 0.0f);
    EndPos = target->GetTransform()->Position();
    t->SetPosition(StartPos);
    t->SetLocalScale(glm::vec3(10.0f));
    TargetDistance = glm::distance(StartPos, EndPos);
    elapsetime = 0.0f;
    // The parabola is solved from its peak: it must rise Height in MaXTime. With StartPos.y = 10
    // and a peak of 50, Height is 40, gravity is 80 / 2.56 = 31.25 and fV_Y is sqrt(2500) = 50, so
    // the peak comes at 50 / 31.25 = 1.6.
    if (BulletMoveType == 1) {
        MAX_Height = static_cast<float>(engine::Random::Range(50, 60));
        MaXTime = 1.6f;
        EndHeight = EndPos.y - StartPos.y;
        Height = MAX_Height - StartPos.y;
        gravity = 2.0f * Height / (MaXTime * MaXTime);
        fV_Y = std::sqrt(2.0f * gravity * Height);
        a = gravity;
        b = -2.0f * fV_Y;
        c = 2.0f * EndHeight;
        // Landing time is the later root of gravity * t² - 2 * fV_Y * t + 2 * EndHeight = 0, the
        // one on the way down. With the numbers above and a target 10 below the start it is (100 +
        // sqrt(12500)) / 62.5, about 3.39. The root is real only while EndPos.y is not above
        // MAX_Height.
        fEndTime = (-b + std::sqrt(b * b - 4.0f * a * c)) / (2.0f * a);
        fV_X = -(StartPos.x - EndPos.x) / fEndTime;
        fV_Z = -(StartPos.z - EndPos.z) / fEndTime;
    } else if (BulletMoveType == 2) {
        // The curve passes through the first and last points only; the two random ones just pull
        // it sideways and up.
        point = {parent->GetTransform()->Position(),
                 RandomPointSetting(parent->GetTransform()->Position()), RandomPointSetting(EndPos),
                 EndPos};
    }
    if (GetGameObject()->CompareTag("IsDelay"))
        RemoveAfter(1.5f);
}

float TestBullet::FourPointBezier(float p0, float p1, float p2, float p3) const {
    const float t = elapsetime;
    const float u = 1.0f - t;
    // The weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

glm::vec3 TestBullet::RandomPointSetting(const glm::vec3& origin) const {
    const float alpha = glm::radians(static_cast<float>(engine::Random::Range(0, 360)));
    // Half a turn keeps the sine from going negative, so y is raised by 0 to 20.55, while x and z
    // spread up to 55.55 either way.
    const float beta = glm::radians(static_cast<float>(engine::Random::Range(0, 180)));
    const float gamma = glm::radians(static_cast<float>(engine::Random::Range(0, 360)));
    return origin +
           glm::vec3(posA * std::cos(alpha), posB * std::sin(beta), posC * std::cos(gamma));
}

void TestBullet::MoveTo(const glm::vec3& next) {
    engine::Transform* t = GetTransform();
    const glm::vec3 step = next - t->Position();
    // A step of almost no length has no direction to normalize, so the last rotation is kept.
    if (glm::length(step) > 0.00001f)
        t->SetRotation(engine::Transform::LookRotation(glm::normalize(step)));
    t->SetPosition(next);
}

void TestBullet::RemoveAfter(float seconds) {
    // The first request wins; later calls, which may come every frame near the target, cannot
    // change the delay.
    if (removing_)
        return;
    removing_ = true;
    Destroy(GetGameObject(), seconds);
}

void TestBullet::Update() {
    const float dt = engine::Time::DeltaTime();
    switch (BulletMoveType) {
        case 0: {
            // The straight flight follows a moving target; once the target is gone it heads for
            // the last known position.
            if (engine::GameObject* target = TargetObject.Get())
                EndPos = target->GetTransform()->Position();
            const glm::vec3 here = GetTransform()->Position();
            const glm::vec3 offset = EndPos - here;
            const float length = glm::length(offset);
            const float travel = Speed * dt;
            // Landing exactly on EndPos avoids overshooting and also the division by a zero
            // length.
            MoveTo(length <= travel ? EndPos : here + offset / length * travel);
            break;
        }
        case 1: {
            // A bullet waiting for its removal stays where it stopped.
            if (DestroyStopMove || removing_)
                break;
            // Speed scales time here, not distance: at 10, a flight time of 3.39 passes in about
            // 0.34 s.
            elapsetime += dt * Speed;
            const float t = elapsetime;
            MoveTo({StartPos.x + fV_X * t, StartPos.y + fV_Y * t - 0.5f * gravity * t * t,
                    StartPos.z + fV_Z * t});
            if (glm::distance(GetTransform()->Position(), EndPos) <= 10.0f || t >= fEndTime)
                RemoveAfter(DestroyDelayCount);
            break;
        }
        case 2: {
            // The parameter runs from 0 to 1 in two seconds, whatever Speed is.
            elapsetime += dt * 0.5f;
            MoveTo({FourPointBezier(point[0].x, point[1].x, point[2].x, point[3].x),
                    FourPointBezier(point[0].y, point[1].y, point[2].y, point[3].y),
                    FourPointBezier(point[0].z, point[1].z, point[2].z, point[3].z)});
            if (glm::distance(GetTransform()->Position(), point[3]) <= 1.0f)
                RemoveAfter(0.0f);
            break;
        }
        case -1:
            RemoveAfter(0.0f);
            break;
        default:
            break;
    }
}
