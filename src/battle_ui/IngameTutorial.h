#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "enums/BattleEnums.h"

/// An in-battle lesson (least form): which lesson runs and on which canvas; the battle screen
/// keeps it as its stage tutorial, which the battle's start removes.
class IngameTutorial : public engine::Component {
    ENGINE_COMPONENT(IngameTutorial)
public:
    /// Starts the lesson `value` on `canvas`: the object moves under the canvas and becomes the
    /// battle screen's stage tutorial.
    void InitIngameTutorial(ZUG::eIngameTutorial value, engine::GameObject* canvas);

    ZUG::eIngameTutorial TutorialKind = ZUG::eIngameTutorial::Non;
};
