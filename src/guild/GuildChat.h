#pragma once

#include "engine/core/Component.h"

/// The guild chat panel of the guild window's chat tab, in its least form: the window shows and
/// hides it; the chat subsystem gives it its lines and its send button.
class GuildChat : public engine::Component {
    ENGINE_COMPONENT(GuildChat)
public:
    static void Reflect(engine::TypeBuilder<GuildChat>& builder);
};
