#pragma once

#include <array>
#include <functional>
#include <memory>

#include "battle/InvenCardView.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "enums/ArmyEnums.h"

class ArmyData;
class CharacterData;
class InventoryData;

/// The small card of one army unit or hero: frame and background by rarity, picture, name,
/// tier stars, element and unit-story icons and the merge mark. Widgets the template leaves
/// empty are taken from the children "Bg", "UnitFrame", "HeroFrame", "Image", "HighStar",
/// "UnitType", "UnitStory", "Name", "HighStar/Text", "UpgradeMask" and "Stars/Star_0".."_3".
class ArmyUIUnit : public engine::Component, public InvenCardView {
    ENGINE_COMPONENT(ArmyUIUnit)
public:
    static void Reflect(engine::TypeBuilder<ArmyUIUnit>& builder);

    using ButtonCallback = std::function<void(const CharacterData*)>;

    /// Fills the card from an inventory entry and gives it the board's press handler; nothing
    /// for no entry.
    void SetArmyUnit(const std::shared_ptr<InventoryData>& _invendata, ArmyUIType armyType,
                     ButtonCallback btnCallback);
    /// The overload for the unit record: does nothing.
    void SetArmyUnit(const ArmyData* army, ArmyUIType armyType, ButtonCallback btnCallback);
    /// Fills the card from a character row (no element icon, no press handler).
    void SetArmyUnitCollection(const CharacterData* character, bool isBlackWhite,
                               ButtonCallback btnCallback);
    /// Below 5: that many small stars; from 5 the large star with the number.
    void SetStar(int star);
    void SetUpgradeMaskSwitch(bool _visible);
    /// Does nothing.
    void OnButtonClicked();

    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::Image> _unitFrameImage;
    engine::Ref<engine::Image> _heorFrameImage;
    engine::Ref<engine::Image> _characterImage;
    engine::Ref<engine::Image> _highStar;
    engine::Ref<engine::Image> _unitPropertyType;
    engine::Ref<engine::Image> _unitStory;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _highStarText;
    std::array<engine::Ref<engine::Image>, 4> _normalStar;
    engine::Ref<engine::GameObject> _UpgradeMask;
    ButtonCallback buttonCallback;
    ArmyUIType armyUIType = ArmyUIType::InGameInventory;
    std::shared_ptr<InventoryData> invendata;
    /// The entry the card shows (`invendata`), or null.
    const std::shared_ptr<InventoryData>& InvenData() const override { return invendata; }
    const CharacterData* cData = nullptr;
    /// The card follows the pointer (the board's drag card).
    bool IsPointerImage = false;

protected:
    void Awake() override;

private:
    void ShowRow(bool elementIcon);
};
