/*
 * Turns a character's table row into the pictures, name and stars of one card. The two filling
 * methods look the row up in GameBalance, keep it in `cData` and hand over to ShowRow, which picks
 * sprite paths from the row's numbers and ends with SetStar. Awake has to link the child widgets
 * first, because a widget that is missing is silently skipped. Values outside the known ranges
 * leave the matching picture as it was, so a reused card can keep parts of its previous look.
 */
#include "battle_ui/ArmyUIUnit.h"

#include <string>

#include "battle_ui/InvenItemHandler.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "state/InventoryData.h"
#include "state/LocalManager.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

ENGINE_REGISTER_COMPONENT(ArmyUIUnit);

namespace {

// These words become parts of sprite paths, so their spelling, "Nomal" included, has to match the
// resource names. Rarity and story count from 1 and are looked up with 1 subtracted; the element
// counts from 0 and is used directly.
constexpr const char* kRarityNames[] = {"Nomal", "Rare", "Hero", "Legend"};
constexpr const char* kElements[] = {"Light", "Fire", "Water", "Wood"};
constexpr const char* kStories[] = {"Viking", "Middle", "Tribe"};

void SetSprite(const engine::Ref<engine::Image>& image, const std::string& path) {
    if (engine::Image* target = image.Get())
        target->sprite = engine::Resources::Load<engine::Sprite>(path);
}

void ShowImage(const engine::Ref<engine::Image>& image, bool show) {
    if (engine::Image* target = image.Get())
        target->GetGameObject()->SetActive(show);
}

}  // namespace

// Pairs each widget with the child path that LinkChildren uses in Awake. The four small stars are
// not listed, since Awake finds them by number in a loop.
void ArmyUIUnit::Reflect(engine::TypeBuilder<ArmyUIUnit>& b) {
    b.Child("_bgImage", &ArmyUIUnit::_bgImage, "Bg")
        .Child("_unitFrameImage", &ArmyUIUnit::_unitFrameImage, "UnitFrame")
        .Child("_heorFrameImage", &ArmyUIUnit::_heorFrameImage, "HeroFrame")
        .Child("_characterImage", &ArmyUIUnit::_characterImage, "Image")
        .Child("_highStar", &ArmyUIUnit::_highStar, "HighStar")
        .Child("_unitPropertyType", &ArmyUIUnit::_unitPropertyType, "UnitType")
        .Child("_unitStory", &ArmyUIUnit::_unitStory, "UnitStory")
        .Child("_nameText", &ArmyUIUnit::_nameText, "Name")
        .Child("_highStarText", &ArmyUIUnit::_highStarText, "HighStar/Text")
        .Child("_UpgradeMask", &ArmyUIUnit::_UpgradeMask, "UpgradeMask");
}

void ArmyUIUnit::Awake() {
    engine::LinkChildren(*this);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* star = GetGameObject()->FindChild("Stars/Star_" + std::to_string(i));
        // A missing star child leaves a null entry, which ShowImage passes over.
        _normalStar[i] = star ? star->GetComponent<engine::Image>() : nullptr;
    }
}

// Needs a non-null `cData`; both callers check it. For example, unit type 1 with rarity 3 shows
// the unit frame with "Frame_Hero" and the background "HeroBackground_Hero", while type 2 takes
// "HeroFrame_Hero" on the hero frame with the same background. Another unit type changes neither
// frame nor background.
void ArmyUIUnit::ShowRow(bool elementIcon) {
    const CharacterData& row = *cData;
    const bool rarityKnown = row.rarity >= 1 && row.rarity <= 4;
    const std::string rarity = rarityKnown ? kRarityNames[row.rarity - 1] : "";
    if (row.unitType == 1) {
        ShowImage(_unitFrameImage, true);
        ShowImage(_heorFrameImage, false);
        if (rarityKnown) {
            SetSprite(_unitFrameImage, "Sprites/PlayerInfo/Frame_" + rarity);
            SetSprite(_bgImage, "Sprites/PlayerInfo/HeroBackground_" + rarity);
        }
    } else if (row.unitType == 2) {
        ShowImage(_unitFrameImage, false);
        ShowImage(_heorFrameImage, true);
        if (rarityKnown) {
            SetSprite(_heorFrameImage, "Sprites/PlayerInfo/HeroFrame_" + rarity);
            SetSprite(_bgImage, "Sprites/PlayerInfo/HeroBackground_" + rarity);
        }
    }
    // Specification 2 loads "Elemental_Water". When the caller wants no element icon, the image is
    // left untouched rather than hidden.
    if (elementIcon && row.specification >= 0 && row.specification <= 3)
        SetSprite(_unitPropertyType,
                  std::string("Sprites/CharacterInfo/Elemental_") + kElements[row.specification]);
    if (row.unitStory >= 1 && row.unitStory <= 3)
        SetSprite(_unitStory,
                  std::string("Sprites/IngameUI/Renewal/Ingame_") + kStories[row.unitStory - 1]);
    if (engine::Text* name = _nameText.Get())
        name->text = LocalManager::GetStr(row.stringIndex);
    SetSprite(_characterImage, "UITexture/Character/" + row.thumbnail);
    SetStar(row.tier);
}

void ArmyUIUnit::SetArmyUnit(const std::shared_ptr<InventoryData>& _invendata, ArmyUIType armyType,
                             ButtonCallback btnCallback) {
    if (!_invendata)
        return;
    // A missing table or row leaves `cData` null. The entry, type and callback are still replaced
    // and the press handler still added, but the visible card does not change.
    cData = GameBalance::characterData
                ? GameBalance::characterData->GetCharacter(_invendata->char_code)
                : nullptr;
    armyUIType = armyType;
    invendata = _invendata;
    buttonCallback = std::move(btnCallback);
    if (cData != nullptr)
        ShowRow(true);
    // One press handler per card: a card filled again keeps the one it has.
    if (GetGameObject()->GetComponent<InvenItemHandler>() == nullptr)
        GetGameObject()->AddComponent<InvenItemHandler>();
}

void ArmyUIUnit::SetArmyUnit(const ArmyData* /*army*/, ArmyUIType /*armyType*/,
                             ButtonCallback /*btnCallback*/) {}

void ArmyUIUnit::SetArmyUnitCollection(const CharacterData* character, bool /*isBlackWhite*/,
                                       ButtonCallback btnCallback) {
    if (character == nullptr)
        return;
    // Fetches the row again by its index, so the card points at the table's own row and not at the
    // caller's object. `invendata` and `armyUIType` keep their earlier values.
    cData = GameBalance::characterData
                ? GameBalance::characterData->GetCharacter(character->characterIndex)
                : nullptr;
    buttonCallback = std::move(btnCallback);
    if (cData != nullptr)
        ShowRow(false);
}

void ArmyUIUnit::SetStar(int star) {
    // Cleared first because the card can be refilled with a lower tier. Tier 3 then lights stars 0
    // to 2, tier 0 lights none, and tier 6 shows the large star with "6".
    for (const auto& image : _normalStar)
        ShowImage(image, false);
    if (star < 5) {
        for (int i = 0; i < star && i < 4; ++i)
            ShowImage(_normalStar[i], true);
        ShowImage(_highStar, false);
    } else {
        ShowImage(_highStar, true);
        if (engine::Text* text = _highStarText.Get())
            text->text = std::to_string(star);
    }
}

void ArmyUIUnit::SetUpgradeMaskSwitch(bool _visible) {
    if (engine::GameObject* mask = _UpgradeMask.Get())
        mask->SetActive(_visible);
}

void ArmyUIUnit::OnButtonClicked() {}
