#pragma once

#include "engine/Component.h"

// A battle unit on the board. Effects made in advance for a unit are bound to it, so that they
// are reused between plays instead of destroyed.
class Unit : public engine::Component {
    ENGINE_COMPONENT(Unit)
};
