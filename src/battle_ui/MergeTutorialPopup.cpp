/*
 * Runs a two-page help popup driven by pointer presses. Start fills the texts, shows the page in
 * PopupPage and fits the object to the screen; Update then advances PopupPage, switches the groups
 * and destroys the object once the count passes 1. PopupPage is reflected, so a stored value of 1
 * opens on the second page.
 */
#include "battle_ui/MergeTutorialPopup.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(MergeTutorialPopup);

void MergeTutorialPopup::Reflect(engine::TypeBuilder<MergeTutorialPopup>& b) {
    b.Field("PopupPage", &MergeTutorialPopup::PopupPage)
        .Field("Title", &MergeTutorialPopup::Title)
        .Field("MainHelp", &MergeTutorialPopup::MainHelp)
        .Field("CloseText", &MergeTutorialPopup::CloseText)
        .Field("FirstTutorialLeftPatent", &MergeTutorialPopup::FirstTutorialLeftPatent)
        .Field("FirstLeftName", &MergeTutorialPopup::FirstLeftName)
        .Field("FirstLeftHelp", &MergeTutorialPopup::FirstLeftHelp)
        .Field("FirstTutorialRightPatent", &MergeTutorialPopup::FirstTutorialRightPatent)
        .Field("FirstRightName", &MergeTutorialPopup::FirstRightName)
        .Field("FirstRightHelp", &MergeTutorialPopup::FirstRightHelp)
        .Field("FirstTutorialResultPatent", &MergeTutorialPopup::FirstTutorialResultPatent)
        .Field("FirstResultText", &MergeTutorialPopup::FirstResultText)
        .Field("SecondTutorialLeftPatent", &MergeTutorialPopup::SecondTutorialLeftPatent)
        .Field("SecondTutorialRightParent", &MergeTutorialPopup::SecondTutorialRightParent)
        .Field("SecondTutorialResultParent", &MergeTutorialPopup::SecondTutorialResultParent)
        .Field("SecondResultSucces", &MergeTutorialPopup::SecondResultSucces);
}

void MergeTutorialPopup::Start() {
    // Labels that are not linked are skipped, so a missing one does not stop the rest from being
    // filled.
    auto set = [](const engine::Ref<engine::Text>& text, const char* key) {
        if (engine::Text* label = text.Get())
            label->text = LocalManager::GetStr(key);
    };
    set(Title, "20224");
    set(MainHelp, "20227");
    set(CloseText, "20228");
    set(FirstLeftName, "20225");
    set(FirstLeftHelp, "20230");
    set(FirstRightName, "20225");
    set(FirstRightHelp, "20230");
    set(FirstResultText, "20229");
    set(SecondResultSucces, "20226");
    SetNextPageImage(PopupPage);
    if (engine::GameObject* canvas = engine::GameObject::Find("Canvas"))
        GetGameObject()->SetParent(canvas);
    // Position and scale are set after the reparenting, because the local scale counts relative to
    // the canvas. A 1080 by 1920 screen gives the centre (540, 960) and a scale of 1080 / 1920 *
    // 1.5, about 0.84; a zero height skips the division.
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    GetTransform()->SetPosition({width * 0.5f, height * 0.5f, 0.0f});
    if (height > 0.0f)
        GetTransform()->SetLocalScale(glm::vec3(width / height * 1.5f));
}

void MergeTutorialPopup::SetNextPageImage(int page) {
    if (page != 0 && page != 1)
        return;
    // One flag drives both loops with opposite values, so the two pages are not shown together.
    const bool first = page == 0;
    for (const auto* group :
         {&FirstTutorialLeftPatent, &FirstTutorialRightPatent, &FirstTutorialResultPatent})
        if (engine::GameObject* object = group->Get())
            object->SetActive(first);
    for (const auto* group :
         {&SecondTutorialLeftPatent, &SecondTutorialRightParent, &SecondTutorialResultParent})
        if (engine::GameObject* object = group->Get())
            object->SetActive(!first);
}

void MergeTutorialPopup::Update() {
    // From page 0 the first press shows page 1. The second raises the count to 2, which
    // SetNextPageImage ignores, and the check below closes the popup in the same Update.
    if (engine::Input::PointerDown()) {
        ++PopupPage;
        SetNextPageImage(PopupPage);
    }
    if (PopupPage > 1)
        Destroy(GetGameObject());
}
