/*
 * Drives one popup that has two views over the same widgets. SetHeroInfo comes first: it stores
 * the hero and the confirm action, fills the title and gauge, loads the model and hides the stats.
 * SetBeforeStat then swaps the backgrounds and fills the stat panel, leaving title, gauge, model
 * and action as they were. ClickCheckBtn ends either view, and hiding the object lowers the popup
 * flag that showing it raised.
 */
#include "characters/HeroUpgradeUI.h"

#include <utility>

#include "characters/CharacterLooks.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "platform/Format.h"
#include "state/EventRequests.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/HeroLevelData.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(HeroUpgradeUI);

void HeroUpgradeUI::Reflect(engine::TypeBuilder<HeroUpgradeUI>& builder) {
    using H = HeroUpgradeUI;
    // Children are given by path, so renaming one in the layout means changing its path here. The
    // sprites further down are plain fields without a path.
    builder.Child("_nameTxt", &H::_nameTxt, "Title/Name")
        .Child("_rarityTxt", &H::_rarityTxt, "Title/Rarity")
        .Child("_rarityImg", &H::_rarityImg, "Title/Emblem")
        .Child("_rarityRibbonImg", &H::_rarityRibbonImg, "Title/Ribbon")
        .Child("_classImg", &H::_classImg, "Title/Element")
        .Child("_storyImg", &H::_storyImg, "Title/Faction")
        .Child("_gaugeBar", &H::_gaugeBar, "Gauge/Bar")
        .Child("_gaugeTxt", &H::_gaugeTxt, "Gauge/Text")
        .Child("_gainBg", &H::_gainBg, "GainBg")
        .Child("_upgradeBg", &H::_upgradeBg, "UpgradeBg")
        .Child("_statPanel", &H::_statPanel, "Stats")
        .Child("_beforePowerTxt", &H::_beforePowerTxt, "Stats/Before/Power")
        .Child("_beforeAttackTxt", &H::_beforeAttackTxt, "Stats/Before/Attack")
        .Child("_beforeHpTxt", &H::_beforeHpTxt, "Stats/Before/Hp")
        .Child("_beforeDefenseTxt", &H::_beforeDefenseTxt, "Stats/Before/Defense")
        .Child("_beforeLevelTxt", &H::_beforeLevelTxt, "Stats/Before/Level")
        .Child("_afterPowerTxt", &H::_afterPowerTxt, "Stats/After/Power")
        .Child("_afterAttackTxt", &H::_afterAttackTxt, "Stats/After/Attack")
        .Child("_afterHpTxt", &H::_afterHpTxt, "Stats/After/Hp")
        .Child("_afterDefenseTxt", &H::_afterDefenseTxt, "Stats/After/Defense")
        .Child("_afterLevelTxt", &H::_afterLevelTxt, "Stats/After/Level")
        .Child("_checkBtn", &H::_checkBtn, "CheckBtn")
        .Child("_modelView", &H::_modelView, "ModelView")
        .Child("_modelAnchor", &H::_modelAnchor, "ModelView/Anchor")
        .Child("_modelCam", &H::_modelCam, "ModelView/Camera")
        .Child("_viewCharacterRotate", &H::_viewCharacterRotate, "ModelView/Rotate")
        .Field("_rarityUncommonSpr", &H::_rarityUncommonSpr)
        .Field("_rarityRareSpr", &H::_rarityRareSpr)
        .Field("_rarityUniqueSpr", &H::_rarityUniqueSpr)
        .Field("_rarityEpicSpr", &H::_rarityEpicSpr)
        .Field("_rarityLegendarySpr", &H::_rarityLegendarySpr)
        .Field("_rarityCommonRibbonSpr", &H::_rarityCommonRibbonSpr)
        .Field("_rarityUncommonRibbonSpr", &H::_rarityUncommonRibbonSpr)
        .Field("_rarityRarenRibbonSpr", &H::_rarityRarenRibbonSpr)
        .Field("_rarityUniqueRibbonSpr", &H::_rarityUniqueRibbonSpr)
        .Field("_rarityEpicRibbonSpr", &H::_rarityEpicRibbonSpr)
        .Field("_rarityLegendaryRibbonSpr", &H::_rarityLegendaryRibbonSpr);
}

void HeroUpgradeUI::Awake() {
    engine::LinkChildren(*this);
}

void HeroUpgradeUI::OnEnable() {
    if (_checkBtn)
        BindWhileEnabled(_checkBtn->onClick, [this] { ClickCheckBtn(); });
    // Paired with Lower in OnDisable; whatever hides the popup has to go through that, or the
    // lobby would go on counting it as open.
    flags_.RaisePopup();
}

void HeroUpgradeUI::OnDisable() {
    flags_.Lower();
}

namespace {

// These two helpers skip an absent child, so a layout without one of the widgets still shows the
// rest.
void HeroUpgradeShow(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object)
        object->SetActive(on);
}

void HeroUpgradeText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text)
        text->text = std::move(value);
}

// Groups thousands: 12345 reads "12,345", and 0 still reads "0".
std::string HeroUpgradeStat(int value) {
    return platform::Format("{0:#,0}", value);
}

}  // namespace

void HeroUpgradeUI::SetHeroInfo(const CharacterData* cData, std::function<void()> act) {
    // Both are stored before the null test: with a null hero the widgets keep their former
    // content, but confirm already runs the new action.
    _currentCharData = cData;
    _act = std::move(act);
    if (!cData)
        return;
    HeroUpgradeText(_nameTxt, LocalManager::GetStr(cData->stringIndex));
    HeroUpgradeShow(_gainBg, true);
    HeroUpgradeShow(_upgradeBg, false);
    CharacterLooks::SetSprite(_classImg.Get(), CharacterLooks::ElementIcon(cData->specification));
    CharacterLooks::SetSprite(_storyImg.Get(), CharacterLooks::FactionIcon(cData->unitStory));

    // The gauge toward the next tier; full and "MAX" at the top tier and when the level table
    // has no row for the next tier.
    const int need =
        cData->tier < 15 && GameBalance::heroLevelData
            ? GameBalance::heroLevelData->GetHeroNeedPiece(cData->rarity, cData->tier + 1)
            : 0;
    // At tier 14 the need is looked up for tier 15; at tier 15 it is 0 without a lookup, and a
    // missing level table gives 0 too. The other branch therefore works only with a need above
    // zero.
    if (cData->tier >= 15 || need <= 0) {
        if (_gaugeBar)
            _gaugeBar->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                 kGaugeWidth);
        HeroUpgradeText(_gaugeTxt, "MAX");
    } else {
        // Pieces are counted per hero group, not per tier row: unitGroup gives the piece item, and
        // its id gives the player's count. Without an item table the id is 0.
        const int item =
            GameBalance::itemData ? GameBalance::itemData->FindHeroPiece(cData->unitGroup) : 0;
        const int pieces = GameData::GetInstance()->GetHeroPieceCount(item);
        if (_gaugeBar)
            _gaugeBar->SetSizeWithCurrentAnchors(
                engine::RectTransform::Axis::Horizontal,
                CharacterLooks::GaugeWidth(pieces, need, kGaugeWidth));
        // The text shows the raw count, which may pass the need: 80 pieces toward 60 read "80/60".
        HeroUpgradeText(_gaugeTxt, std::to_string(pieces) + "/" + std::to_string(need));
    }

    // Set on each call, because an earlier upgrade view may have left the model view at 280.
    if (_modelView)
        _modelView->SetAnchoredPosition({0.0f, 205.0f});
    ModelLoad(cData->model);
    SetRarity(cData->rarity);
    // Hidden here since the popup is reused; SetBeforeStat turns the panel on again.
    HeroUpgradeShow(_statPanel, false);
}

// Expects SetHeroInfo to have run for this hero, as name, rarity and model are not touched here.
// The level shown is the tier: going from tier 3 to 4 reads "LV. 3" before and "LV. 4" after.
void HeroUpgradeUI::SetBeforeStat(const CharacterData& beforeData, const CharacterData& afterData) {
    HeroUpgradeShow(_gainBg, false);
    HeroUpgradeShow(_upgradeBg, true);
    HeroUpgradeShow(_statPanel, true);
    HeroUpgradeText(_afterPowerTxt, HeroUpgradeStat(afterData.powerRating));
    HeroUpgradeText(_afterAttackTxt, HeroUpgradeStat(afterData.attack));
    HeroUpgradeText(_afterHpTxt, HeroUpgradeStat(afterData.hp));
    HeroUpgradeText(_afterDefenseTxt, HeroUpgradeStat(afterData.defense));
    HeroUpgradeText(_afterLevelTxt, "LV. " + std::to_string(afterData.tier));
    HeroUpgradeText(_beforePowerTxt, HeroUpgradeStat(beforeData.powerRating));
    HeroUpgradeText(_beforeAttackTxt, HeroUpgradeStat(beforeData.attack));
    HeroUpgradeText(_beforeHpTxt, HeroUpgradeStat(beforeData.hp));
    HeroUpgradeText(_beforeDefenseTxt, HeroUpgradeStat(beforeData.defense));
    HeroUpgradeText(_beforeLevelTxt, "LV. " + std::to_string(beforeData.tier));
    // Moves the model view 75 units from its gain position, 205 to 280; SetHeroInfo moves it back.
    if (_modelView)
        _modelView->SetAnchoredPosition({0.0f, 280.0f});
}

void HeroUpgradeUI::ClickCheckBtn() {
    // The model goes before the action runs. Cleared afterwards, it could take away a model the
    // action has just loaded through SetHeroInfo.
    ModelOff();
    // The exchange also empties _act, so a second press does not run the same action again.
    if (_act) {
        // The action may open the popup again with an action of its own: run a copy.
        const std::function<void()> act = std::exchange(_act, nullptr);
        act();
    }
    // The reply can come when the popup is already gone, so the callback tests this reference
    // before using it.
    engine::Ref<HeroUpgradeUI> self(this);
    GameData::GetInstance()->Send(EventRequests::RequestGetEventReceivableInfo{},
                                  [self](const WebRequestPtr& www, bool ok) {
                                      if (self)
                                          self->RecevieNoticeCallback(www, ok);
                                  });
    // Hiding does not wait for the reply; RecevieNoticeCallback needs only the hub, not a visible
    // popup.
    GetGameObject()->SetActive(false);
}

void HeroUpgradeUI::RecevieNoticeCallback(const WebRequestPtr&, bool isSuceess) {
    if (!isSuceess)
        return;
    // The hub is looked up when the reply comes, not when the request is sent, as the lobby may
    // have been left in between.
    if (LobbyHub* hub = LobbyHub::Find())
        hub->LobbyNoticeReset();
}

void HeroUpgradeUI::ModelLoad(const std::string& model) {
    // One model at a time, also when the popup is opened again while it shows.
    ModelOff();
    CharacterLooks::LoadModel(model, _modelAnchor.Get(), _modelCam.Get(),
                              _viewCharacterRotate.Get());
}

void HeroUpgradeUI::ModelOff() {
    CharacterLooks::ClearModels(_modelAnchor.Get(), _modelCam.Get());
}

// The sprites go by position: rare, epic and legendary emblems, then common, rare, epic and
// legendary ribbons. Changing the order would put the wrong picture on a rarity.
void HeroUpgradeUI::SetRarity(int rarity) {
    CharacterLooks::ShowRarity(
        rarity,
        {_rarityRareSpr, _rarityEpicSpr, _rarityLegendarySpr, _rarityCommonRibbonSpr,
         _rarityRarenRibbonSpr, _rarityEpicRibbonSpr, _rarityLegendaryRibbonSpr},
        _rarityImg.Get(), _rarityRibbonImg.Get(), _rarityTxt.Get());
}
