#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips the widgets below it to its rectangle: they are drawn, and catch the pointer, only
// inside it (the viewport of a scroll view). showMaskGraphic: whether the mask's own graphic
// is drawn (it still catches the pointer either way).
class Mask : public Component {
    ENGINE_COMPONENT(Mask)
public:
    static void Reflect(TypeBuilder<Mask>& builder);

    bool showMaskGraphic = true;
};

}  // namespace engine
