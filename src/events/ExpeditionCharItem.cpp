/*
 * Fills a hero card from a character's table row and turns presses on its portrait into a
 * selection that is handed to a callback. SetHeroInfo stores the hero and the callback, picks
 * sprites by unit type, rarity and element, and leaves the stars to SetStar. ClickBtn flips the
 * stored selection and reports it, unless SetExpedition has marked the hero as away. Awake links
 * the layout parts, and a part that is missing is skipped.
 */
#include "events/ExpeditionCharItem.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "state/LocalManager.h"
#include "tables/CharacterDatas.h"

ENGINE_REGISTER_COMPONENT(ExpeditionCharItem);

void ExpeditionCharItem::Reflect(engine::TypeBuilder<ExpeditionCharItem>& builder) {
    builder.Child("_bg", &ExpeditionCharItem::_bg, "Bg")
        .Child("_heroFrame", &ExpeditionCharItem::_heroFrame, "HeroFrame")
        .Child("_unitFrame", &ExpeditionCharItem::_unitFrame, "UnitFrame")
        .Child("_portrait", &ExpeditionCharItem::_portrait, "Image")
        .Child("_button", &ExpeditionCharItem::_button, "Image")
        .Child("_elementIcon", &ExpeditionCharItem::_elementIcon, "UnitType")
        .Child("_name", &ExpeditionCharItem::_name, "Name")
        .Child("_star0", &ExpeditionCharItem::_star0, "Stars/Star_0")
        .Child("_star1", &ExpeditionCharItem::_star1, "Stars/Star_1")
        .Child("_star2", &ExpeditionCharItem::_star2, "Stars/Star_2")
        .Child("_star3", &ExpeditionCharItem::_star3, "Stars/Star_3")
        .Child("_highStar", &ExpeditionCharItem::_highStar, "HighStar")
        .Child("_highStarText", &ExpeditionCharItem::_highStarText, "HighStar/Text")
        .Child("_offImg", &ExpeditionCharItem::_offImg, "OffImg")
        .Child("_check", &ExpeditionCharItem::_check, "OffImg/Check")
        .Child("_awayText", &ExpeditionCharItem::_awayText, "OffImg/Text");
}

namespace {

std::shared_ptr<engine::Sprite> ExpeditionCardSprite(const std::string& path) {
    return engine::Resources::Load<engine::Sprite>(path);
}

}  // namespace

void ExpeditionCharItem::Awake() {
    engine::LinkChildren(*this);
}

void ExpeditionCharItem::OnEnable() {
    if (_button)
        BindWhileEnabled(_button->onClick, [this] { ClickBtn(); });
}

std::array<engine::GameObject*, 4> ExpeditionCharItem::Stars() const {
    return {_star0.Get(), _star1.Get(), _star2.Get(), _star3.Get()};
}

// A null hero is stored along with the callback, but the card keeps the look it had. The selection
// and away flags are not reset here.
void ExpeditionCharItem::SetHeroInfo(const CharacterData* cData,
                                     std::function<void(bool, const CharacterData*)> act) {
    _charData = cData;
    _clickAct = std::move(act);
    if (!cData)
        return;
    static constexpr const char* kRarity[] = {"Nomal", "Rare", "Hero", "Legend"};
    // Unit type 2 counts as a hero. The frame of the other kind is switched off in case the card
    // showed that kind before.
    const bool hero = cData->unitType == 2;
    engine::Image* frame = hero ? _heroFrame.Get() : _unitFrame.Get();
    if (engine::Image* other = hero ? _unitFrame.Get() : _heroFrame.Get())
        other->GetGameObject()->SetActive(false);
    if (frame)
        frame->GetGameObject()->SetActive(true);
    // Another rarity keeps the template's frame and background.
    if (cData->rarity >= 1 && cData->rarity <= 4) {
        // Rarity runs from 1 while the array starts at 0: a hero of rarity 4 reads entry 3 and
        // loads HeroFrame_Legend, a unit Frame_Legend. Both kinds take their background from the
        // HeroBackground_ set.
        const std::string grade = kRarity[cData->rarity - 1];
        if (frame)
            frame->sprite = ExpeditionCardSprite(std::string("Sprites/PlayerInfo/") +
                                                 (hero ? "HeroFrame_" : "Frame_") + grade);
        if (_bg)
            _bg->sprite = ExpeditionCardSprite("Sprites/PlayerInfo/HeroBackground_" + grade);
    }
    static constexpr const char* kElements[] = {
        "Sprites/CharacterInfo/Elemental_Light", "Sprites/CharacterInfo/Elemental_Fire",
        "Sprites/CharacterInfo/Elemental_Water", "Sprites/CharacterInfo/Elemental_Wood"};
    // The element value indexes the array directly, so the range test guards the read; a value
    // outside 0 to 3 leaves the icon as it was.
    if (_elementIcon && cData->specification >= 0 && cData->specification <= 3)
        _elementIcon->sprite = ExpeditionCardSprite(kElements[cData->specification]);
    if (_name)
        _name->text = LocalManager::GetStr(cData->stringIndex);
    if (_portrait)
        _portrait->sprite = ExpeditionCardSprite("UITexture/Character/" + cData->thumbnail);
    SetStar(cData->tier);
}

void ExpeditionCharItem::SetStar(int star) {
    const auto stars = Stars();
    for (engine::GameObject* small : stars) {
        if (small)
            small->SetActive(false);
    }
    // Tier 6 shows the badge with "6" and no small star; tier 3 lights Star_0 to Star_2; tier 0 or
    // below lights none.
    const bool high = star >= 5;
    if (_highStar)
        _highStar->SetActive(high);
    if (high) {
        if (_highStarText)
            _highStarText->text = std::to_string(star);
        return;
    }
    for (int i = 0; i < star && i < 4; ++i) {
        if (stars[static_cast<std::size_t>(i)])
            stars[static_cast<std::size_t>(i)]->SetActive(true);
    }
}

// The away text and the check mark both sit under OffImg, so the check is switched off when the
// overlay comes on for an away hero.
void ExpeditionCharItem::SetExpedition() {
    _isExpedition = true;
    if (_offImg)
        _offImg->SetActive(true);
    if (_check)
        _check->SetActive(false);
    if (_awayText)
        _awayText->SetActive(true);
    SetBtnEnable(false);
}

void ExpeditionCharItem::SetBtnEnable(bool enable) {
    if (_button)
        _button->interactable = enable;
}

void ExpeditionCharItem::ClickBtn() {
    // An away hero's button is disabled; the test here keeps it so whatever else enables it.
    if (_isExpedition)
        return;
    // The flag flips before the callback runs, so the callback gets the new state. A second press
    // gives false and takes the overlay away.
    _checked = !_checked;
    if (_offImg)
        _offImg->SetActive(_checked);
    if (_check)
        _check->SetActive(_checked);
    if (_awayText)
        _awayText->SetActive(false);
    if (_clickAct)
        _clickAct(_checked, _charData);
}
