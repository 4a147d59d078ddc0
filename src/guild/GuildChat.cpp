#include "guild/GuildChat.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(GuildChat);

void GuildChat::Reflect(engine::TypeBuilder<GuildChat>&) {}
