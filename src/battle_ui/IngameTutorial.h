#pragma once

#include "battle/TutorialView.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "enums/BattleEnums.h"

class IngameInvenController;
namespace engine {
class RectTransform;
}

/// An in-battle lesson of the first normal stages: a text box and a pointing finger
/// ("FingerImgae") attached to the control to use next. It follows pointer releases, the merge
/// board's state and the number of friendly units; it blocks no input and ends once the battle
/// is in progress. The merge lesson is the popup "prefab/Ingame/UnitMergeTutorial" instead.
class IngameTutorial : public engine::Component, public TutorialView {
    ENGINE_COMPONENT(IngameTutorial)
public:
    static void Reflect(engine::TypeBuilder<IngameTutorial>& builder);

    static constexpr const char* kMergePopupPrefab = "prefab/Ingame/UnitMergeTutorial";

    /// Starts the lesson `_Tutorialmode` on `_canvas`.
    void InitIngameTutorial(ZUG::eIngameTutorial _Tutorialmode,
                            engine::GameObject* _canvas) override;
    void UnitPickingTutorialUpdate();
    void IngameGachaTutorialUpdate();
    void HeroUnitPickingTutorialUpdate();

    engine::Ref<engine::GameObject> MainTextParent;
    engine::Ref<engine::Text> MainText;
    engine::Ref<engine::Image> FingerImage;
    ZUG::eIngameTutorial TutorialMode = ZUG::eIngameTutorial::Non;
    int TutorialStep = 0;
    engine::Ref<engine::GameObject> canvas;
    int UnitCount = 0;
    engine::RectTransform* FingerImageRT = nullptr;
    engine::Ref<IngameInvenController> Invencontroller;

protected:
    void Awake() override;
    void Update() override;

private:
    // The army and hero steps, which differ only in the unit type and the step-0 text box.
    void PickingStep(int unitType);
    void FingerOn(engine::GameObject* button, bool byWidth);
    void ShowTextAndFinger(bool show);
};
