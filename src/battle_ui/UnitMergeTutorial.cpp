/*
 * Fills a popup with localized texts and turns its pages on pointer releases. OnEnable links the
 * child widgets that InitMergeTutorialPopup and Update write through, so linking has to come
 * first. Update counts the releases in TutorialStep, and both the third release and the close
 * button destroy the popup's own object.
 */
#include "battle_ui/UnitMergeTutorial.h"

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(UnitMergeTutorial);

void UnitMergeTutorial::Reflect(engine::TypeBuilder<UnitMergeTutorial>& b) {
    b.Child("DestroyBtn", &UnitMergeTutorial::DestroyBtn, "BG/DestroyBtn")
        .Child("TitleText", &UnitMergeTutorial::TitleText, "BG/Title")
        .Child("MainText", &UnitMergeTutorial::MainText, "BG/MainText")
        .Child("Step1Parent", &UnitMergeTutorial::Step1Parent, "BG/Step1")
        .Child("Step2Parent", &UnitMergeTutorial::Step2Parent, "BG/Step2")
        .Child("Step3Parent", &UnitMergeTutorial::Step3Parent, "BG/Step3");
}

void UnitMergeTutorial::OnEnable() {
    engine::LinkChildren(*this);
}

void UnitMergeTutorial::InitMergeTutorialPopup(engine::GameObject* canvas) {
    // Without a canvas the popup keeps its present parent.
    if (canvas != nullptr)
        GetGameObject()->SetParent(canvas, false);
    // Scale and position are set after parenting because both are relative to the parent.
    GetTransform()->SetLocalScale(glm::vec3(1.0f));
    if (auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform()))
        rect->SetAnchoredPosition({0.0f, 0.0f});
    if (engine::Text* title = TitleText.Get())
        title->text = LocalManager::GetStr("85004");
    if (engine::Text* text = MainText.Get())
        text->text = LocalManager::GetStr("85003");
    if (engine::Button* close = DestroyBtn.Get())
        close->onClick.AddListener([this] { OnClickDestroy(); });
}

void UnitMergeTutorial::OnClickDestroy() {
    Destroy(GetGameObject());
}

void UnitMergeTutorial::Update() {
    if (!engine::Input::PointerUp())
        return;
    // The step before this release picks the branch: 0 swaps page 1 for page 2, 1 swaps page 2 for
    // page 3, and 2 closes the popup.
    const int before = TutorialStep;
    TutorialStep = before + 1;
    auto show = [](const engine::Ref<engine::GameObject>& page, bool on) {
        if (engine::GameObject* object = page.Get())
            object->SetActive(on);
    };
    if (before == 0) {
        show(Step1Parent, false);
        show(Step2Parent, true);
    } else if (before == 1) {
        show(Step2Parent, false);
        show(Step3Parent, true);
    } else if (before == 2) {
        Destroy(GetGameObject());
    }
}
