/*
 * Fills one collection card and opens the character detail screen when its portrait is tapped.
 * Both fills start in Bind, which hooks up the tap and stores the row and its ownership; they then
 * set the frame, the tier as gauge or stars, and the parts shared by both kinds. A later tap reads
 * the stored row back in OpenDetail, so the row has to outlive the card. Awake links the children
 * first, because a fill skips the texts and the portrait while they are unlinked.
 */
#include "characters/VikingItem.h"

#include <string>

#include "characters/CharacterInfoUI.h"
#include "characters/CharacterLooks.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "services/SoundManager.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/HeroLevelData.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(VikingItem);

// The stars have no entry here because _normalStar is a list; Awake looks it up through
// CharacterLooks instead.
void VikingItem::Reflect(engine::TypeBuilder<VikingItem>& builder) {
    builder.Child("_bgImage", &VikingItem::_bgImage, "Bg")
        .Child("_unitFrameImage", &VikingItem::_unitFrameImage, "UnitFrame")
        .Child("_heorFrameImage", &VikingItem::_heorFrameImage, "HeroFrame")
        .Child("_characterImage", &VikingItem::_characterImage, "Character")
        .Child("_classImg", &VikingItem::_classImg, "Class")
        .Child("_storyImg", &VikingItem::_storyImg, "Story")
        .Child("_nameText", &VikingItem::_nameText, "Name")
        .Child("_levelText", &VikingItem::_levelText, "Level")
        .Child("_gaugeBarTrans", &VikingItem::_gaugeBarTrans, "Gauge/Bar")
        .Child("_gaugeBarMaxTrans", &VikingItem::_gaugeBarMaxTrans, "Gauge/BarMax")
        .Child("_gaugeText", &VikingItem::_gaugeText, "Gauge/Text")
        .Child("_highStar", &VikingItem::_highStar, "HighStar")
        .Child("_highStarText", &VikingItem::_highStarText, "HighStar/Text");
}

void VikingItem::Awake() {
    engine::LinkChildren(*this);
    _normalStar = CharacterLooks::FindStars(*GetGameObject());
}

void VikingItem::SetCommon(const CharacterData& cData) {
    CharacterLooks::SetSprite(_classImg.Get(), CharacterLooks::ElementIcon(cData.specification));
    CharacterLooks::SetSprite(_storyImg.Get(), CharacterLooks::FactionIcon(cData.unitStory));
    if (_nameText)
        _nameText->text = LocalManager::GetStr(cData.stringIndex);
    // The linked child is a Button, so the picture is set on the Image that sits on the same
    // object.
    if (_characterImage) {
        auto* portrait = _characterImage->GetGameObject()->GetComponent<engine::Image>();
        CharacterLooks::SetSprite(portrait, CharacterLooks::Portrait(cData.thumbnail));
    }
}

// The listener is added without removing an earlier one, so a card may be filled only once; after
// a second fill one tap would run two handlers. It is also added before the row is tested, so a
// card without a row still takes taps, and OpenDetail then stops at its own row test.
bool VikingItem::Bind(const CharacterData* cData, bool isHave, void (VikingItem::*detail)()) {
    if (_characterImage)
        _characterImage->onClick.AddListener([this, detail] { (this->*detail)(); });
    _charData = cData;
    _isHave = isHave;
    return cData != nullptr;
}

// Each frame object is switched explicitly, so the result does not depend on which one the
// template left visible.
void VikingItem::SetFrame(bool hero, int rarity) {
    if (_unitFrameImage)
        _unitFrameImage->GetGameObject()->SetActive(!hero);
    if (_heorFrameImage)
        _heorFrameImage->GetGameObject()->SetActive(hero);
    if (hero)
        CharacterLooks::SetSprite(_heorFrameImage.Get(), CharacterLooks::HeroFrame(rarity));
    else
        CharacterLooks::SetSprite(_unitFrameImage.Get(), CharacterLooks::UnitFrame(rarity));
    CharacterLooks::SetSprite(_bgImage.Get(), CharacterLooks::Background(rarity));
}

void VikingItem::SetHeroUI(const CharacterData* cData, bool isHave) {
    if (!Bind(cData, isHave, &VikingItem::OnDetailHero))
        return;
    // Type 2 is the hero type. A row of another type keeps the template's frames and background,
    // while the rest of the card is still filled.
    if (cData->unitType == 2)
        SetFrame(true, cData->rarity);
    if (_levelText)
        _levelText->text = std::to_string(cData->tier);

    // The gauge: full with "MAX" at the top tier, and also when the level table has no row for
    // the next tier (nothing to count toward).
    int have = 0;
    int need = 0;
    // Tier 14 is the last tier that looks for a next one and asks for the row of tier 15. Above it
    // both counts stay 0 and the tables are not read.
    if (cData->tier <= 14) {
        have = GameData::GetInstance()->GetHeroPieceCount(
            GameBalance::itemData ? GameBalance::itemData->FindHeroPiece(cData->unitGroup) : 0);
        need = GameBalance::heroLevelData
                   ? GameBalance::heroLevelData->GetHeroNeedPiece(cData->rarity, cData->tier + 1)
                   : 0;
    }
    // Testing need as well covers a missing level table, which leaves it at 0. With 12 pieces of
    // 20 at tier 3 the card shows "12/20"; at tier 15, or with a need of 0, it shows "MAX".
    const bool full = cData->tier > 14 || need <= 0;
    if (full) {
        if (_gaugeBarMaxTrans) {
            _gaugeBarMaxTrans->GetGameObject()->SetActive(true);
            _gaugeBarMaxTrans->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                         kGaugeWidth);
        }
        if (_gaugeBarTrans)
            _gaugeBarTrans->GetGameObject()->SetActive(false);
        if (_gaugeText)
            _gaugeText->text = "MAX";
    } else {
        if (_gaugeBarTrans) {
            _gaugeBarTrans->SetSizeWithCurrentAnchors(
                engine::RectTransform::Axis::Horizontal,
                CharacterLooks::GaugeWidth(have, need, kGaugeWidth));
            _gaugeBarTrans->GetGameObject()->SetActive(true);
        }
        // Exactly one of the two bars is left active in either branch, since they are separate
        // objects.
        if (_gaugeBarMaxTrans)
            _gaugeBarMaxTrans->GetGameObject()->SetActive(false);
        if (_gaugeText)
            _gaugeText->text = std::to_string(have) + "/" + std::to_string(need);
    }
    SetCommon(*cData);
}

// The army-unit counterpart of SetHeroUI: type 1 gets the unit frame, and the tier goes to the
// stars instead of the level text and gauge.
void VikingItem::SetNormalUI(const CharacterData* cData, bool isHave) {
    if (!Bind(cData, isHave, &VikingItem::OnDetail))
        return;
    if (cData->unitType == 1)
        SetFrame(false, cData->rarity);
    SetCommon(*cData);
    SetStar(cData->tier);
}

void VikingItem::SetStar(int star) {
    CharacterLooks::ShowStars(star, _normalStar, _highStar.Get(), _highStarText.Get());
}

// The click sound plays even when nothing opens, as it comes before the tests for the hub, the
// screen and the row. The stored ownership goes along with the row, so the screen is told which
// section the card came from.
void VikingItem::OpenDetail(bool hero) {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    LobbyHub* hub = LobbyHub::Find();
    CharacterInfoUI* info = hub ? hub->GetCharacterInfoUI() : nullptr;
    if (!info || !_charData)
        return;
    info->GetGameObject()->SetActive(true);
    if (hero)
        info->SetHeroInfo(_charData, _isHave);
    else
        info->SetNormalInfo(_charData, _isHave);
}

void VikingItem::OnDetailHero() {
    OpenDetail(true);
}

void VikingItem::OnDetail() {
    OpenDetail(false);
}
