#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

/// Bounces an element of the older home screen inside a rectangle: 200 units a second on each
/// axis, turning at the bounds.
class LobbyAdMove : public engine::Component {
    ENGINE_COMPONENT(LobbyAdMove)
public:
    static void Reflect(engine::TypeBuilder<LobbyAdMove>& builder);

    /// Units a second on each axis.
    static constexpr float kSpeed = 200.0f;

    /// The element moved; its own transform when left empty.
    engine::Ref<engine::Transform> myRect;
    /// The rectangle, set when the mover starts.
    float PosXMin = 0, PosXMax = 0, PosYMin = 0, PosYMax = 0;
    /// Moving to the left (set) or to the right.
    bool MoveRight = false;
    /// Moving upward (set) or downward.
    bool MoveUp = false;

    /// One frame of movement.
    void Move();
    /// Moves, then turns at the bounds.
    void MoveCheck();

protected:
    void Start() override;
    void Update() override;
};
