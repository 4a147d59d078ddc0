/*
 * Moves a unit along an arc in small steps until its flight time has passed. BeginFlight must run
 * first, as it resets the start point and clock that ParabolaMovement reads; AirMoveEndPos has to
 * be set elsewhere.
 */
#include "battle/ParabolicFlightState.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "battle/Unit.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "enums/UnitEnums.h"

void ParabolicFlightState::BeginFlight(Unit* Owner) {
    LaunchingAngle = 60.0f;
    Owner->ChangeAnimation("Move", 0.0f, true);
    eState = static_cast<int>(ZUG::eUnitStateType::AirMove);
    Owner->Attackstartpos = Owner->GetTransform()->Position();
    Owner->AirMoveEacapeTime = 0.0f;
}

bool ParabolicFlightState::ParabolaMovement(Unit* Owner) {
    constexpr float g = 9.8f;
    const glm::vec3 S = Owner->Attackstartpos;
    const glm::vec3 E = Owner->AirMoveEndPos;
    const float theta = LaunchingAngle * 0.017453292f;
    const float t = Owner->AirMoveEacapeTime;
    const float dt = engine::Time::DeltaTime();
    const float D = glm::length(E - S);
    // The angle must lie strictly between 0 and 90 degrees. At 60 degrees, D = 10 gives v about
    // 10.6 and T about 1.88, which Speed 5 plays in about 0.38 s.
    const float v = std::sqrt(D / (std::sin(2.0f * theta) / g));
    const float T = D / (std::cos(theta) * v);
    bool ended = false;
    if (t < T) {
        engine::Transform* self = Owner->GetTransform();
        self->Translate(glm::vec3(0.0f, Speed * dt * (v * std::sin(theta) - g * t),
                                  v * std::cos(theta) * dt * Speed),
                        false);
        Owner->AirMoveEacapeTime += dt * Speed;
        const glm::vec3 offset = E - S;
        const float length = glm::length(offset);
        self->SetRotation(
            engine::Transform::LookRotation(length > 0.00001f ? offset / length : glm::vec3(0.0f)));
    } else if (t >= T) {
        ended = true;
    }
    // With D = 0, T is 0/0 and both comparisons fail, so the distance test ends the flight.
    return ended || D <= 3.0f;
}
