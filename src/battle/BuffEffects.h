#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "battle/EffectAutoDestroy.h"
#include "engine/core/GameObject.h"

class Unit;

/// The looping effects buffs show on their owner: made through the effect manager at scale 10,
/// named after the effect, children of the owner.
class BuffEffects {
public:
    /// The effect of a child of the owner named `name`, or null (a plain walk over the children:
    /// no path is parsed).
    static EffectAutoDestroy* FindOnOwner(const Unit& owner, const std::string& name);
    /// A new effect named `name`, a child of the owner at `localPosition`, looping; null when
    /// the effect manager makes none.
    static engine::GameObject* Attach(Unit& owner, const std::string& name,
                                      const glm::vec3& localPosition);
    /// Lets the effect end after its current cycle: `effectobj` when set, otherwise the owner's
    /// child named `name` when the name is not empty and such a child exists.
    static void Stop(const Unit& owner, engine::GameObject* effectobj, const std::string& name);
};
