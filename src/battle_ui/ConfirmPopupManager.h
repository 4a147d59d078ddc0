#pragma once

#include <string>

#include "tables/MonoSingleton.h"

class IngamePopup;
namespace engine {
class GameObject;
}

/// Makes the battle scene's popups from their templates under a canvas. Needs nothing of a
/// scene: the first use creates it and it lives for the whole run.
class ConfirmPopupManager : public MonoSingleton<ConfirmPopupManager> {
    ENGINE_COMPONENT(ConfirmPopupManager)
public:
    /// Instantiates the template at `filepath` under `_canvas` (anchored at (225, 400), scale
    /// 1) and returns its popup; none when the template does not load or holds no popup.
    IngamePopup* CreateConfirmPopup(const std::string& filepath, engine::GameObject* _canvas);
};
