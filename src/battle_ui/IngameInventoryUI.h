#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

/// The merge board panel's labels (title and three board buttons), written when it starts, and
/// a set of buttons locked and unlocked together.
class IngameInventoryUI : public engine::Component {
    ENGINE_COMPONENT(IngameInventoryUI)
public:
    static void Reflect(engine::TypeBuilder<IngameInventoryUI>& builder);

    engine::Ref<engine::Text> inventoryTitle;
    engine::Ref<engine::Text> autoPIckButton;
    engine::Ref<engine::Text> mergeAllButton;
    engine::Ref<engine::Text> recallArmyButton;
    std::vector<engine::Ref<engine::Button>> buttons;
    bool isButtonsBlocked = false;

    /// Every button of `buttons` not interactable.
    void SetButtonsDisable();
    /// Every button of `buttons` interactable again.
    void SetButtonsEnable();
    bool IsButtonBlocked() const { return isButtonsBlocked; }

protected:
    void Start() override;
};
