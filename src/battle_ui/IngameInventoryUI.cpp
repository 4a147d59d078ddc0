/*
 * Fills the merge board panel's four labels from text keys when it starts, and locks or unlocks
 * the buttons in its list together. Unset references are skipped in both jobs, so a partly wired
 * panel still works.
 */
#include "battle_ui/IngameInventoryUI.h"

#include "engine/core/Reflection.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(IngameInventoryUI);

void IngameInventoryUI::Reflect(engine::TypeBuilder<IngameInventoryUI>& b) {
    b.Field("inventoryTitle", &IngameInventoryUI::inventoryTitle)
        .Field("autoPIckButton", &IngameInventoryUI::autoPIckButton)
        .Field("mergeAllButton", &IngameInventoryUI::mergeAllButton)
        .Field("recallArmyButton", &IngameInventoryUI::recallArmyButton)
        .Field("buttons", &IngameInventoryUI::buttons);
}

void IngameInventoryUI::Start() {
    const std::pair<engine::Text*, const char*> labels[] = {
        {inventoryTitle.Get(), "20201"},
        {autoPIckButton.Get(), "20202"},
        {mergeAllButton.Get(), "20203"},
        {recallArmyButton.Get(), "20204"},
    };
    for (const auto& [text, key] : labels)
        if (text != nullptr)
            text->text = LocalManager::GetStr(key);
}

void IngameInventoryUI::SetButtonsDisable() {
    for (const auto& button : buttons)
        if (engine::Button* b = button.Get())
            b->interactable = false;
    // Set even when the list is empty or holds unset references: the flag records which call came
    // last and is not read back from the buttons.
    isButtonsBlocked = true;
}

void IngameInventoryUI::SetButtonsEnable() {
    for (const auto& button : buttons)
        if (engine::Button* b = button.Get())
            b->interactable = true;
    isButtonsBlocked = false;
}
