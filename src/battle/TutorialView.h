#pragma once

#include "enums/BattleEnums.h"

namespace engine {
class GameObject;
}

/// The in-battle lesson of the first normal stages ("prefab/Ingame/IngameTutorial"), chosen by
/// the battle scene from the next stage. A missing resource shows no lesson.
class TutorialView {
public:
    virtual ~TutorialView() = default;
    /// Starts the lesson `_Tutorialmode` on `_canvas` (null without a display).
    virtual void InitIngameTutorial(ZUG::eIngameTutorial _Tutorialmode,
                                    engine::GameObject* _canvas) = 0;
};
