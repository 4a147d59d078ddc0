#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

/// A developer overlay: the smoothed frame time and rate at the top left of the screen. The
/// build has no renderer, so the text it draws is kept in drawnText (empty while disabled).
class CheckFPS : public engine::Component {
    ENGINE_COMPONENT(CheckFPS)
public:
    static void Reflect(engine::TypeBuilder<CheckFPS>& builder);

    static constexpr engine::Color kTextColor{0.0f, 0.0f, 0.5f, 1.0f};

    float deltaTime = 0.0f;  // smoothed real frame time, seconds
    bool enable = false;

    /// What the overlay draws: "{ms} ms ({fps} fps)", in a font of screen height / 50 pixels.
    std::string drawnText;
    int drawnFontSize = 0;

protected:
    void Update() override;
};
