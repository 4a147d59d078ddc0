/*
 * Moves a transform diagonally each frame and turns an axis when it nears its bound, so the
 * element drifts about inside a fixed rectangle.
 */
#include "lobby/LobbyAdMove.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(LobbyAdMove);

void LobbyAdMove::Reflect(engine::TypeBuilder<LobbyAdMove>& builder) {
    builder.Field("myRect", &LobbyAdMove::myRect)
        .Field("MoveRight", &LobbyAdMove::MoveRight)
        .Field("MoveUp", &LobbyAdMove::MoveUp);
}

void LobbyAdMove::Start() {
    if (!myRect)
        myRect = GetTransform();
    PosXMin = -418;
    PosXMax = 440;
    PosYMin = -173;
    PosYMax = 176;
}

void LobbyAdMove::Update() {
    MoveCheck();
}

void LobbyAdMove::Move() {
    if (!myRect)
        return;
    const float step = kSpeed * engine::Time::DeltaTime();
    glm::vec3 position = myRect->LocalPosition();
    position.x += MoveRight ? -step : step;
    position.y += MoveUp ? step : -step;
    myRect->SetLocalPosition(position);
}

void LobbyAdMove::MoveCheck() {
    Move();
    if (!myRect)
        return;
    // The turns come one unit inside the bounds.
    const glm::vec3& position = myRect->LocalPosition();
    // The flags are set, not toggled, so an element that a long frame carried past a bound keeps
    // heading back in. With PosXMax at 440, an x of 439.5 sends it left.
    if (position.x > PosXMax - 1)
        MoveRight = true;
    if (position.x < PosXMin + 1)
        MoveRight = false;
    if (position.y > PosYMax - 1)
        MoveUp = false;
    if (position.y < PosYMin + 1)
        MoveUp = true;
}
