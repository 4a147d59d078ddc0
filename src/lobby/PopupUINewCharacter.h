#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <vector>

/// The older home panel's received-character popup: the character that came out of a mail with
/// its rarity, stars and a "new" mark, over a turning light. It is made once and reused.
class PopupUINewCharacter : public engine::Component {
    ENGINE_COMPONENT(PopupUINewCharacter)
public:
    static void Reflect(engine::TypeBuilder<PopupUINewCharacter>& builder);

    /// Degrees per second the light behind the character turns.
    static constexpr float kLightTurnSpeed = 45.0f;

    engine::Ref<engine::Text> titleText;                  ///< "Title"
    engine::Ref<engine::Text> characterText;              ///< "Name"
    engine::Ref<engine::Image> characterImage;            ///< "Character"
    engine::Ref<engine::GameObject> characterStarCanvas;  ///< "Stars"
    engine::Ref<engine::Image> imgStar;                   ///< "Stars/Star"
    engine::Ref<engine::GameObject> lightImage;           ///< "Light"
    engine::Ref<engine::Image> rarityBackImage;           ///< "RarityBack"
    engine::Ref<engine::Text> rarityText;                 ///< "RarityBack/Text"
    engine::Ref<engine::GameObject> newImage;             ///< "New"
    engine::Ref<engine::Text> OKButtonText;               ///< "OKButton/Text"
    engine::Ref<engine::Button> okButton;                 ///< "OKButton"
    /// The stars of the current showing.
    std::vector<engine::Ref<engine::Image>> starImageList;
    /// What OK runs.
    std::function<void(bool)> callback;

    /// Draws the character (name, picture, rarity, one star per tier, the "new" mark).
    void InitUI(std::function<void(bool)> buttonCallback, int characterIndex, bool isNewCharacter);
    /// Runs the callback and puts the popup away.
    void OKButtonClicked();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
