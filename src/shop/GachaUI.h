#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class CharacterData;

/// The gacha reveal (least form): the drawn character's name over the screen, and a close
/// button that hides the screen and runs the caller's close action.
class GachaUI : public engine::Component {
    ENGINE_COMPONENT(GachaUI)
public:
    static void Reflect(engine::TypeBuilder<GachaUI>& builder);

    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<engine::Text> CharacterName;

    /// Shows the screen with the character `d`; `act` is the one-more action (not offered
    /// here), `cancleAct` runs when the reveal is closed.
    void OpenGachaObj(const CharacterData* d, std::function<void()> act,
                      std::function<void()> cancleAct);
    /// Closes the reveal: runs the close action once and hides the screen.
    void ClickBtn();

protected:
    void Awake() override;

private:
    std::function<void()> cancleAct_;
};
