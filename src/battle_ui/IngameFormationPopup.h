#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

/// The hero-battle formation chooser: one FormationListItem per row of the formation table,
/// the current formation highlighted. Made once per battle scene and then only shown and hidden.
class IngameFormationPopup : public engine::Component {
    ENGINE_COMPONENT(IngameFormationPopup)
public:
    static void Reflect(engine::TypeBuilder<IngameFormationPopup>& builder);

    static constexpr const char* kItemPath = "prefab/Ingame/FormationListItem";

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::GameObject> FormationListParent;
    engine::Ref<engine::Button> CloseBtn;

    /// Fills the chooser; an empty table leaves it without title and items.
    void InitFormationPopup();
    /// Hides the chooser.
    void OnClickCloseBtn();

protected:
    void Awake() override;
};
