/*
 * Fills a character screen from one table row, in a hero or an army unit layout, and runs the hero
 * upgrade. SetHeroInfo and SetNormalInfo are the entries: each stores the opened row in
 * _currentCharData, fills the texts, loads the model and sets the arrows. The tier arrows then
 * move _showCharData and _currentLv through other tiers, while _currentCharData stays the row that
 * the upgrade, the auras and the step to another character start from. An upgrade goes from
 * ClickUpgradeBtn through UpgradeCallback to ShowUpgraded, with _clickedBtn held until it ends.
 */
#include "characters/CharacterInfoUI.h"

#include <utility>

#include "characters/CharacterLooks.h"
#include "characters/VikingListUI.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "platform/Format.h"
#include "platform/JsonRecord.h"
#include "platform/WebRequest.h"
#include "services/ResourceManager.h"
#include "services/SoundManager.h"
#include "state/Chat.h"
#include "state/ChatData.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/StageRequests.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/HeroLevelData.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(CharacterInfoUI);

// Child ties a member to the object at a path, so the paths here have to match the object
// hierarchy; Field lists the rarity sprites by name, with no path.
void CharacterInfoUI::Reflect(engine::TypeBuilder<CharacterInfoUI>& builder) {
    using C = CharacterInfoUI;
    builder.Base<LobbyWindow>()
        .Child("_nameTxt", &C::_nameTxt, "Title/Name")
        .Child("_rarityTxt", &C::_rarityTxt, "Title/Rarity")
        .Child("_rarityImg", &C::_rarityImg, "Title/Emblem")
        .Child("_rarityRibbonImg", &C::_rarityRibbonImg, "Title/Ribbon")
        .Child("_classImg", &C::_classImg, "Title/Element")
        .Child("_storyImg", &C::_storyImg, "Title/Faction")
        .Child("_heroPanel", &C::_heroPanel, "HeroPanel")
        .Child("_heroPowerTxt", &C::_heroPowerTxt, "HeroPanel/Stats/Power")
        .Child("_heroAttackTxt", &C::_heroAttackTxt, "HeroPanel/Stats/Attack")
        .Child("_heroHpTxt", &C::_heroHpTxt, "HeroPanel/Stats/Hp")
        .Child("_heroDefenseTxt", &C::_heroDefenseTxt, "HeroPanel/Stats/Defense")
        .Child("_heroLevelTxt", &C::_heroLevelTxt, "HeroPanel/Level")
        .Child("_heroGaugeBar", &C::_heroGaugeBar, "HeroPanel/Gauge/Bar")
        .Child("_heroGaugeTxt", &C::_heroGaugeTxt, "HeroPanel/Gauge/Text")
        .Child("_skill1Btn", &C::_skill1Btn, "HeroPanel/Skill1")
        .Child("_skill1Icon", &C::_skill1Icon, "HeroPanel/Skill1/Icon")
        .Child("_skill1LevelIcon", &C::_skill1LevelIcon, "HeroPanel/Skill1/LevelIcon")
        .Child("_skill1LevelTxt", &C::_skill1LevelTxt, "HeroPanel/Skill1/Level")
        .Child("_skill2Btn", &C::_skill2Btn, "HeroPanel/Skill2")
        .Child("_skill2Icon", &C::_skill2Icon, "HeroPanel/Skill2/Icon")
        .Child("_skill2LevelIcon", &C::_skill2LevelIcon, "HeroPanel/Skill2/LevelIcon")
        .Child("_skill2LevelTxt", &C::_skill2LevelTxt, "HeroPanel/Skill2/Level")
        .Child("_heroGainBtn", &C::_heroGainBtn, "HeroPanel/GainBtn")
        .Child("_upgradeBtn", &C::_upgradeBtn, "HeroPanel/UpgradeBtn")
        .Child("_upgradeLabel", &C::_upgradeLabel, "HeroPanel/UpgradeBtn/Label")
        .Child("_upgradeCurrency", &C::_upgradeCurrency, "HeroPanel/UpgradeBtn/Currency")
        .Child("_upgradePriceTxt", &C::_upgradePriceTxt, "HeroPanel/UpgradeBtn/Price")
        .Child("_heroLevelLeft", &C::_heroLevelLeft, "HeroPanel/LevelLeft")
        .Child("_heroLevelRight", &C::_heroLevelRight, "HeroPanel/LevelRight")
        .Child("_normalPanel", &C::_normalPanel, "NormalPanel")
        .Child("_normalPowerTxt", &C::_normalPowerTxt, "NormalPanel/Stats/Power")
        .Child("_normalAttackTxt", &C::_normalAttackTxt, "NormalPanel/Stats/Attack")
        .Child("_normalHpTxt", &C::_normalHpTxt, "NormalPanel/Stats/Hp")
        .Child("_normalDefenseTxt", &C::_normalDefenseTxt, "NormalPanel/Stats/Defense")
        .Child("_normalLevelTxt", &C::_normalLevelTxt, "NormalPanel/Level")
        .Child("_normalSkillObj", &C::_normalSkillObj, "NormalPanel/Skill")
        .Child("_normalSkillIcon", &C::_normalSkillIcon, "NormalPanel/Skill/Icon")
        .Child("_normalSkillLevelIcon", &C::_normalSkillLevelIcon, "NormalPanel/Skill/LevelIcon")
        .Child("_normalSkillLevelTxt", &C::_normalSkillLevelTxt, "NormalPanel/Skill/Level")
        .Child("_normalSkillDescTxt", &C::_normalSkillDescTxt, "NormalPanel/Skill/Desc/Text")
        .Child("_normalGainBtn", &C::_normalGainBtn, "NormalPanel/GainBtn")
        .Child("_okBtn", &C::_okBtn, "NormalPanel/OkBtn")
        .Child("_normalLevelLeft", &C::_normalLevelLeft, "NormalPanel/LevelLeft")
        .Child("_normalLevelRight", &C::_normalLevelRight, "NormalPanel/LevelRight")
        .Child("_bubbleObj", &C::_bubbleObj, "Bubbles")
        .Child("_skill1Bubble", &C::_skill1Bubble, "Bubbles/Skill1")
        .Child("_skill1BubbleTxt", &C::_skill1BubbleTxt, "Bubbles/Skill1/Text")
        .Child("_skill2Bubble", &C::_skill2Bubble, "Bubbles/Skill2")
        .Child("_skill2BubbleTxt", &C::_skill2BubbleTxt, "Bubbles/Skill2/Text")
        .Child("_gainBubble", &C::_gainBubble, "Bubbles/Gain")
        .Child("_gainBubbleTxt", &C::_gainBubbleTxt, "Bubbles/Gain/Text")
        .Child("_charLeft", &C::_charLeft, "CharLeft")
        .Child("_charRight", &C::_charRight, "CharRight")
        .Child("_backBtn", &C::_backBtn, "BackBtn")
        .Child("_modelAnchor", &C::_modelAnchor, "ModelView/Anchor")
        .Child("_modelCam", &C::_modelCam, "ModelView/Camera")
        .Child("_viewCharacterRotate", &C::_viewCharacterRotate, "ModelView/Rotate")
        .Field("_rarityUncommonSpr", &C::_rarityUncommonSpr)
        .Field("_rarityRareSpr", &C::_rarityRareSpr)
        .Field("_rarityUniqueSpr", &C::_rarityUniqueSpr)
        .Field("_rarityEpicSpr", &C::_rarityEpicSpr)
        .Field("_rarityLegendarySpr", &C::_rarityLegendarySpr)
        .Field("_rarityCommonRibbonSpr", &C::_rarityCommonRibbonSpr)
        .Field("_rarityUncommonRibbonSpr", &C::_rarityUncommonRibbonSpr)
        .Field("_rarityRarenRibbonSpr", &C::_rarityRarenRibbonSpr)
        .Field("_rarityUniqueRibbonSpr", &C::_rarityUniqueRibbonSpr)
        .Field("_rarityEpicRibbonSpr", &C::_rarityEpicRibbonSpr)
        .Field("_rarityLegendaryRibbonSpr", &C::_rarityLegendaryRibbonSpr);
}

namespace {

std::string CharacterInfoStat(int value) {
    return platform::Format("{0:#,##0}", value);
}

std::string CharacterInfoSkillSprite(const std::string& name) {
    return "Sprites/CharacterInfo/Skill/" + name;
}

// Counts the pieces held for the row's unit group, so rows of different tiers in one group give
// the same count. While the item table is not loaded the count is asked for item 0.
int CharacterInfoPiecesHeld(const CharacterData& cData) {
    const int item =
        GameBalance::itemData ? GameBalance::itemData->FindHeroPiece(cData.unitGroup) : 0;
    return GameData::GetInstance()->GetHeroPieceCount(item);
}

// Null while the level table is not loaded; the callers then take every price and piece need as 0.
const HeroLevelData* CharacterInfoLevels() {
    return GameBalance::heroLevelData.get();
}

void CharacterInfoShow(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object)
        object->SetActive(on);
}

// Takes references to components and switches the object that carries the widget. A Ref to a
// GameObject goes to the overload above, since a plain function wins over a template for an equal
// match.
template <class W>
void CharacterInfoShow(const engine::Ref<W>& widget, bool on) {
    if (widget)
        widget->GetGameObject()->SetActive(on);
}

void CharacterInfoText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text)
        text->text = std::move(value);
}

}  // namespace

void CharacterInfoUI::Awake() {
    LobbyWindow::Awake();
}

void CharacterInfoUI::OnEnable() {
    LobbyWindow::OnEnable();
    // Whatever an earlier showing left under the anchor goes; the camera is left as it is.
    CharacterLooks::ClearModels(_modelAnchor.Get(), nullptr);
    // Each pair names a button and the method its click runs. _bubbleObj is itself a button, whose
    // click closes the bubbles. An empty reference gives a null entry, which the loop below passes
    // over.
    const std::pair<engine::Button*, void (CharacterInfoUI::*)()> buttons[] = {
        {_heroLevelLeft.Get(), &CharacterInfoUI::ClickHeroLevelLeft},
        {_heroLevelRight.Get(), &CharacterInfoUI::ClickHeroLevelRight},
        {_normalLevelLeft.Get(), &CharacterInfoUI::ClickNormalLevelLeft},
        {_normalLevelRight.Get(), &CharacterInfoUI::ClickNormalLevelRight},
        {_charLeft.Get(), &CharacterInfoUI::ClickCharLeft},
        {_charRight.Get(), &CharacterInfoUI::ClickCharRight},
        {_skill1Btn.Get(), &CharacterInfoUI::ClickSkill1BubbleObj},
        {_skill2Btn.Get(), &CharacterInfoUI::ClickSkill2BubbleObj},
        {_heroGainBtn.Get(), &CharacterInfoUI::ClickGainObj},
        {_normalGainBtn.Get(), &CharacterInfoUI::ClickGainObj},
        {_bubbleObj.Get(), &CharacterInfoUI::ClickBubbleObj},
        {_backBtn.Get(), &CharacterInfoUI::ClickBackBtn},
        {_okBtn.Get(), &CharacterInfoUI::ClickCheckBtn},
        {_upgradeBtn.Get(), &CharacterInfoUI::ClickUpgradeBtn},
    };
    for (const auto& [button, handler] : buttons) {
        // handler names an element of the local array, so the closure takes its own copy of the
        // member pointer; a click can come after OnEnable has returned and the array is gone.
        if (button)
            BindWhileEnabled(button->onClick, [this, h = handler] { (this->*h)(); });
    }
}

void CharacterInfoUI::OnDisable() {
    ModelOff();
    LobbyWindow::OnDisable();
}

// --- Fills ------------------------------------------------------------------------------------

void CharacterInfoUI::SetUpgradeLook(bool upgrade, bool gem, int price) {
    // Two looks share one button. With upgrade true it shows the currency icon, the price and the
    // green sprite, and the label sits at y -8; otherwise icon and price are hidden, the label
    // sits at 0, and gem and price are ignored.
    CharacterInfoShow(_upgradePriceTxt, upgrade);
    CharacterInfoShow(_upgradeCurrency, upgrade);
    if (upgrade) {
        if (CharacterLooks::SetSprite(_upgradeCurrency.Get(),
                                      gem ? "Sprites/PostUI/Post_Gem" : "Sprites/PostUI/Post_Gold"))
            _upgradeCurrency->GetRectTransform()->SetSizeDelta({gem ? 13.0f : 21.0f, 20.0f});
        CharacterInfoText(_upgradePriceTxt, std::to_string(price));
    }
    if (_upgradeBtn) {
        CharacterLooks::SetSprite(
            _upgradeBtn->GetGameObject()->GetComponent<engine::Image>(),
            upgrade ? "Sprites/PostUI/Post_GreenLineButton" : "Sprites/Common/Post_YellowButton");
    }
    if (_upgradeLabel) {
        if (auto* label = _upgradeLabel->GetGameObject()->GetComponent<engine::Text>())
            label->text = LocalManager::GetStr(upgrade ? "20526" : "20001");
        _upgradeLabel->SetAnchoredPosition({0.0f, upgrade ? -8.0f : 0.0f});
    }
}

void CharacterInfoUI::SetTierArrows(engine::Button* left, engine::Button* right, int maxTier) {
    // Reads _currentLv, so the row's status must be filled first. With maxTier 15, tier 1 shows
    // only the right arrow, tier 8 shows both and tier 15 only the left one.
    if (left)
        left->GetGameObject()->SetActive(_currentLv != 1);
    if (right)
        right->GetGameObject()->SetActive(_currentLv != maxTier);
}

void CharacterInfoUI::SetHeroInfo(const CharacterData* cData, bool isHave) {
    // State and panels change before the null test: a null row leaves the hero panel open with its
    // old texts, and the null _currentCharData makes the character arrows and the upgrade button
    // do nothing.
    _currentCharData = cData;
    CharacterInfoShow(_heroPanel, true);
    CharacterInfoShow(_normalPanel, false);
    _isHave = isHave;
    _isHero = true;
    if (!cData)
        return;
    const int tier = cData->tier;
    const HeroLevelData* levels = CharacterInfoLevels();

    // The button: the price of the next tier for an owned hero, else the OK look.
    if (isHave)
        CharacterInfoShow(_upgradeBtn, true);
    // The price is looked up at tier + 1. An owned hero at tier 13 sees the coin price of tier 14,
    // at tier 14 the gem price of tier 15, and at tier 15 no price.
    if (!isHave || tier >= 15)
        SetUpgradeLook(false, false, 0);
    else if (tier == 14)
        SetUpgradeLook(true, true, levels ? levels->GetUpgradeGem(cData->rarity, tier + 1) : 0);
    else
        SetUpgradeLook(true, false, levels ? levels->GetUpgradeCoin(cData->rarity, tier + 1) : 0);

    // The gauge toward the next tier; full and "MAX" at the top tier and when the level table
    // has no row for the next tier.
    const int need = tier <= 14 && levels ? levels->GetHeroNeedPiece(cData->rarity, tier + 1) : 0;
    const int pieces = CharacterInfoPiecesHeld(*cData);
    // Example with a need of 10: 5 pieces read "5/10" and put the button back to the OK look,
    // undoing the price set above; 12 pieces read "12/10" and the price stays. The gauge therefore
    // has to come after the button.
    if (tier <= 14 && need > 0) {
        if (_heroGaugeBar)
            _heroGaugeBar->SetSizeWithCurrentAnchors(
                engine::RectTransform::Axis::Horizontal,
                CharacterLooks::GaugeWidth(pieces, need, kGaugeWidth));
        CharacterInfoText(_heroGaugeTxt, std::to_string(pieces) + "/" + std::to_string(need));
        if (pieces < need)
            SetUpgradeLook(false, false, 0);
    } else {
        if (_heroGaugeBar)
            _heroGaugeBar->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                     kGaugeWidth);
        CharacterInfoText(_heroGaugeTxt, "MAX");
    }

    // The order matters: SetStatusHero sets _currentLv, which SetTierArrows reads below, and
    // ModelLoad reads _currentCharData, set at the top.
    SetStatusHero(cData);
    ModelLoad(cData->model);
    // Without the character table the row's own tier counts as the top, which hides the right
    // arrow.
    const int maxTier = GameBalance::characterData
                            ? GameBalance::characterData->GetCharacterMaxLevel(cData->unitGroup)
                            : tier;
    SetTierArrows(_heroLevelLeft.Get(), _heroLevelRight.Get(), maxTier);
}

void CharacterInfoUI::SetNormalInfo(const CharacterData* cData, bool isHave) {
    _currentCharData = cData;
    CharacterInfoShow(_normalPanel, true);
    CharacterInfoShow(_heroPanel, false);
    _isHave = isHave;
    // StepCharacter reads this flag to ask for the next army unit and to come back here instead of
    // to SetHeroInfo.
    _isHero = false;
    if (!cData)
        return;
    SetStatusNormal(cData);
    ModelLoad(cData->model);
    const int maxTier = GameBalance::characterData
                            ? GameBalance::characterData->GetCharacterMaxLevel(cData->unitGroup)
                            : cData->tier;
    SetTierArrows(_normalLevelLeft.Get(), _normalLevelRight.Get(), maxTier);
}

void CharacterInfoUI::SetStatusCommon(const CharacterData& cData) {
    // The row on show is remembered by pointer, not copied, so it has to outlive its display. The
    // tier arrows step from this row, and _currentLv follows it for their limits.
    _showCharData = &cData;
    CharacterInfoText(_nameTxt, LocalManager::GetStr(cData.stringIndex));
    _currentLv = cData.tier;
    CharacterLooks::SetSprite(_classImg.Get(), CharacterLooks::ElementIcon(cData.specification));
    CharacterLooks::SetSprite(_storyImg.Get(), CharacterLooks::FactionIcon(cData.unitStory));
    CharacterInfoText(_gainBubbleTxt, LocalManager::GetStr(cData.stringIndex4));
}

// Fills the hero panel from one row without touching _currentCharData, the gauge, the button or
// the model, so the tier arrows can use it to view another tier. One level text serves the hero
// and both skills, because the skill level shown is the row's tier.
void CharacterInfoUI::SetStatusHero(const CharacterData* cData) {
    if (!cData)
        return;
    SetStatusCommon(*cData);
    CharacterInfoText(_heroPowerTxt, CharacterInfoStat(cData->powerRating));
    CharacterInfoText(_heroAttackTxt, CharacterInfoStat(cData->attack));
    CharacterInfoText(_heroHpTxt, CharacterInfoStat(cData->hp));
    CharacterInfoText(_heroDefenseTxt, CharacterInfoStat(cData->defense));
    const std::string level = "Lv." + std::to_string(cData->tier);
    CharacterInfoText(_heroLevelTxt, level);
    CharacterLooks::SetSprite(_skill1Icon.Get(), CharacterInfoSkillSprite(cData->skilliconbg1));
    CharacterLooks::SetSprite(_skill1LevelIcon.Get(),
                              CharacterInfoSkillSprite(cData->skillicon_lv1));
    CharacterLooks::SetSprite(_skill2Icon.Get(), CharacterInfoSkillSprite(cData->skilliconbg2));
    CharacterLooks::SetSprite(_skill2LevelIcon.Get(),
                              CharacterInfoSkillSprite(cData->skillicon_lv2));
    CharacterInfoText(_skill1LevelTxt, level);
    CharacterInfoText(_skill2LevelTxt, level);
    CharacterInfoText(_skill1BubbleTxt, LocalManager::GetStr(cData->stringIndex2));
    CharacterInfoText(_skill2BubbleTxt, LocalManager::GetStr(cData->stringIndex3));
    SetRarity(cData->rarity);
}

void CharacterInfoUI::SetStatusNormal(const CharacterData* cData) {
    if (!cData)
        return;
    SetStatusCommon(*cData);
    CharacterInfoText(_normalPowerTxt, CharacterInfoStat(cData->powerRating));
    CharacterInfoText(_normalAttackTxt, CharacterInfoStat(cData->attack));
    CharacterInfoText(_normalHpTxt, CharacterInfoStat(cData->hp));
    CharacterInfoText(_normalDefenseTxt, CharacterInfoStat(cData->defense));
    const std::string level = "Lv." + std::to_string(cData->tier);
    CharacterInfoText(_normalLevelTxt, level);
    // There is one skill slot, and the first icon name that is not empty wins, together with its
    // own level icon. A row with only skilliconbg2 filled shows that icon with skillicon_lv2; a
    // row with neither hides the slot. levelIcon is set whenever icon is, so testing icon covers
    // both.
    const std::string* icon = nullptr;
    const std::string* levelIcon = nullptr;
    if (!cData->skilliconbg1.empty()) {
        icon = &cData->skilliconbg1;
        levelIcon = &cData->skillicon_lv1;
    } else if (!cData->skilliconbg2.empty()) {
        icon = &cData->skilliconbg2;
        levelIcon = &cData->skillicon_lv2;
    }
    CharacterInfoShow(_normalSkillObj, icon != nullptr);
    if (icon) {
        CharacterLooks::SetSprite(_normalSkillIcon.Get(), CharacterInfoSkillSprite(*icon));
        CharacterLooks::SetSprite(_normalSkillLevelIcon.Get(),
                                  CharacterInfoSkillSprite(*levelIcon));
    }
    CharacterInfoText(_normalSkillLevelTxt, level);
    CharacterInfoText(_normalSkillDescTxt, LocalManager::GetStr(cData->stringIndex3));
    SetRarity(cData->rarity);
}

void CharacterInfoUI::SetRarity(int rarity) {
    CharacterLooks::ShowRarity(
        rarity,
        {_rarityRareSpr, _rarityEpicSpr, _rarityLegendarySpr, _rarityCommonRibbonSpr,
         _rarityRarenRibbonSpr, _rarityEpicRibbonSpr, _rarityLegendaryRibbonSpr},
        _rarityImg.Get(), _rarityRibbonImg.Get(), _rarityTxt.Get());
}

// --- Model ------------------------------------------------------------------------------------

namespace {

// An effect prefab paired with the place where it hangs on the model of one unit group.
struct HeroAura {
    int unitGroup;
    const char* path;
    const char* bone;  // empty: the model's root
};

const HeroAura kHeroAuras[] = {
    {1012, "FX/Prefabs/Hero_Thor_Effect", ""},
    {1013, "FX/Prefabs/Hero_Freya_Effect", ""},
    {1014, "FX/Prefabs/Hero_Lilyerzel_Effect", ""},
    {1015, "FX/Prefabs/Hero_Battlewizardmoline_Effect", ""},
    {1019, "FX/Prefabs/Hero_Grandeearthur", ""},
    {1021, "FX/Prefabs/Hero_Mimir", ""},
    {1022, "FX/Prefabs/Hero_Kiala", ""},
    {1025, "Model_zug/hero/Sariel/FX_Sariel_Aura_Bottom", ""},
    {1025, "Model_zug/hero/Sariel/FX_Sariel_Aura_Top",
     "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1"},
    {1025, "Model_zug/hero/Sariel/FX_Sariel_Weapon",
     "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 R Clavicle/Bip001 R UpperArm/"
     "Bip001 R Forearm/Bip001 R Hand"},
};

}  // namespace

void CharacterInfoUI::ModelLoad(const std::string& model) {
    engine::GameObject* made = CharacterLooks::LoadModel(model, _modelAnchor.Get(), _modelCam.Get(),
                                                         _viewCharacterRotate.Get());
    if (!made)
        return;

    // Auras are chosen by the opened row, so _currentCharData must be set before this call. Only
    // rows with unitType 2 and rarity 4 go on to the aura table; any other model stands without
    // effects.
    const CharacterData* hero = _currentCharData;
    if (!hero || hero->unitType != 2 || hero->rarity != 4)
        return;
    // The loop runs on after a match: group 1025 has three rows, one for the root and two for
    // bones, and each is tried.
    for (const HeroAura& aura : kHeroAuras) {
        if (aura.unitGroup != hero->unitGroup)
            continue;
        // A bone the model lacks gets no aura.
        engine::GameObject* parent = *aura.bone ? made->FindChild(aura.bone) : made;
        if (parent)
            SetFxToHero(parent, aura.path);
    }
}

void CharacterInfoUI::SetFxToHero(engine::GameObject* parent, const std::string& fx_path) {
    // An effect that cannot be made is left out. Position and rotation are zeroed after parenting,
    // as both are local to the parent; the scale is not touched.
    engine::GameObject* fx = ResourceManager::GetInstance()->Instantiate(fx_path);
    if (!fx)
        return;
    fx->SetParent(parent, false);
    fx->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    fx->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

void CharacterInfoUI::ModelOff() {
    CharacterLooks::ClearModels(_modelAnchor.Get(), _modelCam.Get());
}

// --- Arrows, bubbles, close -------------------------------------------------------------------

bool CharacterInfoUI::ShowTierRow(bool hero, const CharacterData* row) {
    // A missing row leaves the screen as it is. Otherwise only the status is refilled: model,
    // gauge and upgrade button stay with _currentCharData, so an upgrade applies to the opened
    // tier, not to the one being viewed.
    if (!row)
        return false;
    if (hero)
        SetStatusHero(row);
    else
        SetStatusNormal(row);
    return true;
}

void CharacterInfoUI::StepTierUp(bool hero, int maxTier) {
    // _currentLv is read before and after ShowTierRow, which changes it. From 14 with maxTier 15
    // the guard passes, the new row sets 15 and the right arrow goes off; from 15 the call returns
    // at once.
    const auto& table = GameBalance::characterData;
    if (!table || !_showCharData || _currentLv >= maxTier)
        return;
    const int next = table->GetNextTierCharacterIndex(_showCharData->characterIndex, hero);
    if (!ShowTierRow(hero, table->GetCharacter(next)))
        return;
    CharacterInfoShow(hero ? _heroLevelRight : _normalLevelRight, _currentLv != maxTier);
    if (_currentLv > 0)
        CharacterInfoShow(hero ? _heroLevelLeft : _normalLevelLeft, true);
}

void CharacterInfoUI::StepTierDown(bool hero) {
    const auto& table = GameBalance::characterData;
    if (!table || !_showCharData || _currentLv <= 0)
        return;
    const int prev = table->GetPrevTierCharacterIndex(_showCharData->characterIndex);
    if (!ShowTierRow(hero, table->GetCharacter(prev)))
        return;
    // _currentLv already holds the new tier here: coming from 2 it is 1, so the left arrow goes
    // off, while the right one comes on because the tier just left lies above.
    if (_currentLv == 1)
        CharacterInfoShow(hero ? _heroLevelLeft : _normalLevelLeft, false);
    CharacterInfoShow(hero ? _heroLevelRight : _normalLevelRight, true);
}

void CharacterInfoUI::ClickHeroLevelRight() {
    StepTierUp(true, 15);
}

void CharacterInfoUI::ClickHeroLevelLeft() {
    StepTierDown(true);
}

void CharacterInfoUI::ClickNormalLevelRight() {
    // The army unit's top tier is its group's, so the row opened must be known.
    const auto& table = GameBalance::characterData;
    if (table && _currentCharData)
        StepTierUp(false, table->GetCharacterMaxLevel(_currentCharData->unitGroup));
}

void CharacterInfoUI::ClickNormalLevelLeft() {
    StepTierDown(false);
}

void CharacterInfoUI::StepCharacter(bool isNext) {
    LobbyHub* hub = LobbyHub::Find();
    VikingListUI* list = hub ? hub->GetVikingListUI() : nullptr;
    if (!list || !_currentCharData)
        return;
    // The step starts from the opened row, not from the tier being viewed. _isHero and _isHave go
    // into the search and again into the fill below, so the layout and the ownership state carry
    // over to the new character.
    const CharacterData* next =
        list->GetNextChar(_currentCharData->characterIndex, isNext, _isHero, _isHave);
    if (!next)
        return;
    // Cleared only once a next character is known; with none, the current model stays.
    ModelOff();
    if (_isHero)
        SetHeroInfo(next, _isHave);
    else
        SetNormalInfo(next, _isHave);
}

void CharacterInfoUI::ClickCharLeft() {
    StepCharacter(false);
}

void CharacterInfoUI::ClickCharRight() {
    StepCharacter(true);
}

void CharacterInfoUI::ShowBubble(engine::GameObject* bubble) {
    // The bubbles hang below _bubbleObj, so it has to be active for one of them to be seen.
    if (_bubbleObj)
        _bubbleObj->GetGameObject()->SetActive(true);
    if (bubble)
        bubble->SetActive(true);
}

void CharacterInfoUI::ClickSkill1BubbleObj() {
    ShowBubble(_skill1Bubble.Get());
}

void CharacterInfoUI::ClickSkill2BubbleObj() {
    ShowBubble(_skill2Bubble.Get());
}

void CharacterInfoUI::ClickGainObj() {
    ShowBubble(_gainBubble.Get());
}

void CharacterInfoUI::ClickBubbleObj() {
    // Each bubble is switched off as well as their parent; otherwise the next ShowBubble would
    // bring the earlier bubble back beside the new one.
    CharacterInfoShow(_skill1Bubble, false);
    CharacterInfoShow(_skill2Bubble, false);
    CharacterInfoShow(_gainBubble, false);
    CharacterInfoShow(_bubbleObj, false);
}

void CharacterInfoUI::ClickBackBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OffCharacterInfoUI();
}

void CharacterInfoUI::ClickCheckBtn() {
    ClickBackBtn();
}

// --- Upgrade ----------------------------------------------------------------------------------

void CharacterInfoUI::ClickUpgradeBtn() {
    // When Take refuses, the press is dropped. Once it succeeds, each return below has to release
    // the lock, unless the request went out; then UpgradeCallback or ShowUpgraded releases it.
    if (!_clickedBtn.Take(_upgradeBtn.Get()))
        return;
    LobbyHub* hub = LobbyHub::Find();
    const CharacterData* current = _currentCharData;
    if (!hub || !current) {
        _clickedBtn.Release();
        return;
    }
    GameData* data = GameData::GetInstance();
    const HeroLevelData* levels = CharacterInfoLevels();
    const int r = current->rarity;
    const int t = current->tier;
    // Holding exactly the need is enough: with a need of 10 the test below stops at 9 pieces and
    // passes at 10. The same count is kept in _currentPiece further down.
    const int pieces = CharacterInfoPiecesHeld(*current);
    // A hero not owned shows the OK look: the button only closes the screen, as it does for
    // pieces short and the top tier.
    if (!_isHave || pieces < (levels ? levels->GetHeroNeedPiece(r, t + 1) : 0) || t >= 15) {
        _clickedBtn.Release();
        hub->OffCharacterInfoUI();
        return;
    }
    // The popup or the request may answer after this component is gone; the Ref then tests false
    // and the component is left alone, where a captured this would dangle.
    engine::Ref<CharacterInfoUI> self(this);
    // Coin and gem prices of the next tier are both tested, coins first, and a balance equal to
    // the price passes. A short balance opens a popup whose action leads to the matching shop and
    // switches this screen off.
    if (data->Coin() < (levels ? levels->GetUpgradeCoin(r, t + 1) : 0)) {
        _clickedBtn.Release();
        hub->OpenCheckPopup(LocalManager::GetStr("20515"), LocalManager::GetStr("20295"),
                            LocalManager::GetStr("20001"), [self] {
                                if (LobbyHub* found = LobbyHub::Find())
                                    found->OnShopToGold();
                                if (self)
                                    self->GetGameObject()->SetActive(false);
                            });
        return;
    }
    if (data->Cash() < (levels ? levels->GetUpgradeGem(r, t + 1) : 0)) {
        _clickedBtn.Release();
        hub->OpenCheckPopup(LocalManager::GetStr("20516"), LocalManager::GetStr("20295"),
                            LocalManager::GetStr("20001"), [self] {
                                if (LobbyHub* found = LobbyHub::Find())
                                    found->OnShopToJewel();
                                if (self)
                                    self->GetGameObject()->SetActive(false);
                            });
        return;
    }
    _currentPiece = pieces;
    const bool sent =
        data->Send(StageRequests::UpdateHeroUpgrade{.itemCode = current->characterIndex},
                   [self](const WebRequestPtr& www, bool ok) {
                       if (self)
                           self->UpgradeCallback(www, ok);
                   });
    // With no request sent, the lock is released here instead of in UpgradeCallback.
    if (!sent)
        _clickedBtn.Release();
}

void CharacterInfoUI::UpgradeCallback(const WebRequestPtr&, bool isSuccess) {
    LobbyHub* hub = LobbyHub::Find();
    const CharacterData* current = _currentCharData;
    if (!isSuccess || !current) {
        // Nothing changed on the server's word: the screen keeps the old tier.
        _clickedBtn.Release();
        if (hub)
            hub->OpenRequestFailedNotice({});
        return;
    }
    // From here no model is on show until SetHeroInfo loads one, either directly in ShowUpgraded
    // or from the callback of its popup.
    ModelOff();
    const auto& table = GameBalance::characterData;
    // The next tier is taken to be the row with the following index: from 1204 it would be 1205.
    // next stays null when the table is not loaded.
    const CharacterData* next = table ? table->GetCharacter(current->characterIndex + 1) : nullptr;
    // Only reaching tier 15 brings the notice and the chat message. With 18 pieces held before, 18
    // - 15 = 3 is above 0 and the notice opens; with 15 it does not.
    if (next && next->tier == 15) {
        // More than 15 pieces held before the upgrade: the pieces beyond the top tier's need.
        if (_currentPiece - 15 > 0 && hub)
            hub->OpenNopticePopup(LocalManager::GetStr("20734"), LocalManager::GetStr("20001"),
                                  nullptr);
        SendMessageToServer(current->stringIndex);
    }
    // The button stays locked until both re-reads have answered, so that a second press
    // cannot send the upgrade of the tier just left.
    engine::Ref<CharacterInfoUI> self(this);
    // Copied so that the answers use the ownership of this moment, even if _isHave changes
    // meanwhile.
    const bool isHave = _isHave;
    // Money is read first and the inventory only inside its answer, so that ShowUpgraded follows
    // both. Their success flags are ignored, as the upgrade itself has succeeded. Where a request
    // is not sent, ShowUpgraded is called directly, since it is what frees the button.
    const bool asked = GameData::GetInstance()->GetMoneyInfoFromServer(
        [self, current, next, isHave](const WebRequestPtr&, bool) {
            if (!self)
                return;
            if (LobbyHub* found = LobbyHub::Find())
                found->ResetLobbyTopUI();
            const bool reading = GameData::GetInstance()->Send(
                StageRequests::GetInventoryAllFromServer{},
                [self, current, next, isHave](const WebRequestPtr&, bool) {
                    if (self)
                        self->ShowUpgraded(*current, next, isHave);
                });
            if (!reading)
                self->ShowUpgraded(*current, next, isHave);
        });
    if (!asked)
        ShowUpgraded(*current, next, isHave);
}

void CharacterInfoUI::ShowUpgraded(const CharacterData& current, const CharacterData* next,
                                   bool isHave) {
    // Released before the hub test, so that a missing hub cannot leave the button locked.
    _clickedBtn.Release();
    LobbyHub* hub = LobbyHub::Find();
    if (!hub)
        return;
    if (!next) {
        // No row for the next tier: no popup; the screen shows what the reloaded inventory
        // holds of the group.
        const auto& rows = GameBalance::characterData;
        std::vector<int> codes;
        if (const auto* units = GameData::InvenData.GetInvenData(ZUG::eDeckIndex::Normal)) {
            for (const auto& unit : *units)
                codes.push_back(unit->char_code);
        }
        // With nothing of the group found, the row from before the upgrade is shown again; either
        // way SetHeroInfo reloads the model that UpgradeCallback cleared.
        const CharacterData* owned =
            rows ? rows->FindHaveCharacter(current.unitGroup, codes) : nullptr;
        SetHeroInfo(owned ? owned : &current, isHave);
        return;
    }
    engine::Ref<CharacterInfoUI> self(this);
    // The screen moves to the new tier only when this callback runs; until then the old texts stay
    // behind the popup.
    hub->OpenHeroUpgrade(next, [self, next, isHave] {
        if (self)
            self->SetHeroInfo(next, isHave);
    });
    hub->SetHeroUpgradeStat(current, *next);
}

// Builds a chat message from the user's profile and two string codes, and hands it over as JSON. A
// user without an id sends an empty usn, and one without a guild sends guildId "0". Without
// _chatData the message is dropped.
void CharacterInfoUI::SendMessageToServer(const std::string& charStringCode) {
    GameData* data = GameData::GetInstance();
    Chat chat;
    chat.usn = data->userId.value_or("");
    chat.nickname = data->UserNick();
    // text and text2 carry string codes, not texts looked up through LocalManager; text2 is the
    // code of the character's name.
    chat.text = "20483";
    chat.text2 = charStringCode;
    chat.icon = std::to_string(data->profile_icon);
    chat.frame = std::to_string(data->profile_borderline);
    chat.mark = std::to_string(data->profile_mark);
    chat.guildId = std::to_string(data->UserGuild() ? data->UserGuild()->guild_num : 0);
    chat.chatFlag = 2;
    if (data->_chatData)
        data->_chatData->SendMsg(platform::RecordToJson(chat));
}
