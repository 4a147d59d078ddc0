#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

/// A two-page merge help popup (nothing in the game opens it): a press of the pointer turns
/// the page, and the popup closes itself after the last page.
class MergeTutorialPopup : public engine::Component {
    ENGINE_COMPONENT(MergeTutorialPopup)
public:
    static void Reflect(engine::TypeBuilder<MergeTutorialPopup>& builder);

    /// Page 0 shows the first example's three groups, page 1 the second's; others change
    /// nothing.
    void SetNextPageImage(int page);

    int PopupPage = 0;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> MainHelp;
    engine::Ref<engine::Text> CloseText;
    engine::Ref<engine::GameObject> FirstTutorialLeftPatent;
    engine::Ref<engine::Text> FirstLeftName;
    engine::Ref<engine::Text> FirstLeftHelp;
    engine::Ref<engine::GameObject> FirstTutorialRightPatent;
    engine::Ref<engine::Text> FirstRightName;
    engine::Ref<engine::Text> FirstRightHelp;
    engine::Ref<engine::GameObject> FirstTutorialResultPatent;
    engine::Ref<engine::Text> FirstResultText;
    engine::Ref<engine::GameObject> SecondTutorialLeftPatent;
    engine::Ref<engine::GameObject> SecondTutorialRightParent;
    engine::Ref<engine::GameObject> SecondTutorialResultParent;
    engine::Ref<engine::Text> SecondResultSucces;

protected:
    void Start() override;
    void Update() override;
};
