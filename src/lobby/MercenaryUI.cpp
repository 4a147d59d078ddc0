#include "lobby/MercenaryUI.h"

#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(MercenaryUI);

void MercenaryUI::Reflect(engine::TypeBuilder<MercenaryUI>&) {}
