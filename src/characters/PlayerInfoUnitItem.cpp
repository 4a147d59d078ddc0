/*
 * Turns a character row and a unit count into one deck card, taking pictures from CharacterLooks
 * and the name from LocalManager. SetItem rewrites the card and finishes with SetStar, which needs
 * the star images that Awake collects, so Awake has to run first.
 */
#include "characters/PlayerInfoUnitItem.h"

#include <string>

#include "characters/CharacterLooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "state/LocalManager.h"
#include "tables/CharacterDatas.h"

ENGINE_REGISTER_COMPONENT(PlayerInfoUnitItem);

void PlayerInfoUnitItem::Reflect(engine::TypeBuilder<PlayerInfoUnitItem>& builder) {
    using P = PlayerInfoUnitItem;
    builder.Child("_bgImage", &P::_bgImage, "Bg")
        .Child("_unitFrameImage", &P::_unitFrameImage, "UnitFrame")
        .Child("_heroFrameImage", &P::_heroFrameImage, "HeroFrame")
        .Child("_charImage", &P::_charImage, "Image")
        .Child("_classImage", &P::_classImage, "UnitType")
        .Child("_highStar", &P::_highStar, "HighStar")
        .Child("_highStarText", &P::_highStarText, "HighStar/Text")
        .Child("_nameText", &P::_nameText, "Name")
        .Child("_countText", &P::_countText, "Count");
}

void PlayerInfoUnitItem::Awake() {
    engine::LinkChildren(*this);
    // The small stars form a list and are not among the links in Reflect, so they are looked up
    // once here and reused by each SetStar call.
    _normalStar = CharacterLooks::FindStars(*GetGameObject());
}

void PlayerInfoUnitItem::SetItem(const CharacterData& cData, int count) {
    const bool hero = cData.unitType == 2;
    const bool unit = cData.unitType == 1;
    // A type other than 1 or 2 leaves both frames and the background as they were; the remaining
    // fields are still filled.
    if (hero || unit) {
        // Both frames are switched each time, so a card reused for the other type does not show
        // two frames.
        if (_heroFrameImage)
            _heroFrameImage->GetGameObject()->SetActive(hero);
        if (_unitFrameImage)
            _unitFrameImage->GetGameObject()->SetActive(unit);
        if (hero)
            CharacterLooks::SetSprite(_heroFrameImage.Get(),
                                      CharacterLooks::HeroFrame(cData.rarity));
        else
            CharacterLooks::SetSprite(_unitFrameImage.Get(),
                                      CharacterLooks::UnitFrame(cData.rarity));
        CharacterLooks::SetSprite(_bgImage.Get(), CharacterLooks::Background(cData.rarity));
    }
    CharacterLooks::SetSprite(_classImage.Get(), CharacterLooks::ElementIcon(cData.specification));
    if (_nameText)
        _nameText->text = LocalManager::GetStr(cData.stringIndex);
    CharacterLooks::SetSprite(_charImage.Get(), CharacterLooks::Portrait(cData.thumbnail));
    // The count is shown even for a single unit: 1 reads "X1".
    if (_countText)
        _countText->text = "X" + std::to_string(count);
    SetStar(cData.tier);
}

void PlayerInfoUnitItem::SetStar(int star) {
    CharacterLooks::ShowStars(star, _normalStar, _highStar.Get(), _highStarText.Get());
}
