#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

/// The merge lesson: a three-page popup that turns a page at every pointer release and closes
/// after the third, on its close button, or when the board opens or the battle starts.
class UnitMergeTutorial : public engine::Component {
    ENGINE_COMPONENT(UnitMergeTutorial)
public:
    static void Reflect(engine::TypeBuilder<UnitMergeTutorial>& builder);

    /// Under the canvas at (0, 0), scale 1, with its texts; the close button destroys it.
    void InitMergeTutorialPopup(engine::GameObject* canvas);
    void OnClickDestroy();

    engine::Ref<engine::Button> DestroyBtn;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> MainText;
    int TutorialStep = 0;
    engine::Ref<engine::GameObject> Step1Parent;
    engine::Ref<engine::GameObject> Step2Parent;
    engine::Ref<engine::GameObject> Step3Parent;

protected:
    void OnEnable() override;
    void Update() override;
};
