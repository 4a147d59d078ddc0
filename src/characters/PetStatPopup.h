#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

/// The pet collection popup of the collection's Pet tab: one line per row of the pet table with
/// its ability text, a mark on every rented pet, and the count of rented pets.
class PetStatPopup : public engine::Component {
    ENGINE_COMPONENT(PetStatPopup)
public:
    static void Reflect(engine::TypeBuilder<PetStatPopup>& builder);

    engine::Ref<engine::Text> _cntText;         ///< "CountText"
    engine::Ref<engine::Button> _exitBtn;       ///< "ExitBtn"
    engine::Ref<engine::Button> _checkBtn;      ///< "CheckBtn"
    engine::Ref<engine::GameObject> _baseItem;  ///< "Desc/Content/StatItem", hidden template
    /// The lines made from the template, one per pet row in table order; kept for the life of
    /// the popup and reused by later fillings.
    std::vector<engine::Ref<engine::GameObject>> _statText;

    /// Fills the lines and the count: every mark is switched off first, then the rented pets'
    /// are switched on, and the count is the number of pet groups rented (two rentals of one
    /// group count once).
    void SetText();
    /// Hides the popup.
    void ClickExitBtn();

protected:
    void Awake() override;
    void OnEnable() override;
};
