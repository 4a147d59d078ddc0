/*
 * Registers a component that reflects no members and adds no behaviour.
 */
#include "lobby/MercenaryUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(MercenaryUI);

void MercenaryUI::Reflect(engine::TypeBuilder<MercenaryUI>&) {}
