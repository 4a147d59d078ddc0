/*
 * Pins a unit in place: entry stores its position in Attackstartpos, and each fixed update writes
 * that position back to the rigid body.
 */
#include "battle/State_Stun.h"

#include "battle/Unit.h"
#include "engine/scene/Rigidbody.h"

State_Stun* State_Stun::Instance() {
    static State_Stun instance;
    return &instance;
}

void State_Stun::EnterState(Unit* Owner) {
    Owner->ChangeAnimation("Idle", 0.2f, true);
    Owner->Attackstartpos = Owner->Position();
}

void State_Stun::FixedUpdateState(Unit* Owner) {
    if (engine::Rigidbody* body = Owner->myRigidBody.Get())
        body->SetPosition(Owner->Attackstartpos);
}
