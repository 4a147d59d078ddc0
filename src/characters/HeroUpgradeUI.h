#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common_ui/LobbyScreenFlags.h"
#include "common_ui/ViewCharacterRotate.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/RequestCallback.h"

class CharacterData;

/// The hero gain and upgrade popup. Its gain view shows a hero with its piece gauge and model
/// (opened when hero pieces arrive, through the hub's OpenHeroUpgrade); after an upgrade it is
/// switched to its upgrade view with the stats before and after. Confirm removes the model,
/// runs the opener's action, asks for the event state and hides the popup. While shown it holds
/// the lobby's open-popup flag, so the back key does not close the screen beneath it.
class HeroUpgradeUI : public engine::Component {
    ENGINE_COMPONENT(HeroUpgradeUI)
public:
    static void Reflect(engine::TypeBuilder<HeroUpgradeUI>& builder);

    /// Full width of the hero-piece gauge.
    static constexpr float kGaugeWidth = 127.0f;

    engine::Ref<engine::Text> _nameTxt;            ///< "Title/Name"
    engine::Ref<engine::Text> _rarityTxt;          ///< "Title/Rarity"
    engine::Ref<engine::Image> _rarityImg;         ///< "Title/Emblem"
    engine::Ref<engine::Image> _rarityRibbonImg;   ///< "Title/Ribbon"
    engine::Ref<engine::Image> _classImg;          ///< "Title/Element"
    engine::Ref<engine::Image> _storyImg;          ///< "Title/Faction"
    engine::Ref<engine::RectTransform> _gaugeBar;  ///< "Gauge/Bar"
    engine::Ref<engine::Text> _gaugeTxt;           ///< "Gauge/Text"
    engine::Ref<engine::GameObject> _gainBg;       ///< "GainBg"
    engine::Ref<engine::GameObject> _upgradeBg;    ///< "UpgradeBg"
    engine::Ref<engine::GameObject> _statPanel;    ///< "Stats"
    /// Before and after texts of the stat panel: "Stats/Before/<Stat>" and "Stats/After/<Stat>"
    /// for Power, Attack, Hp, Defense and Level.
    engine::Ref<engine::Text> _beforePowerTxt, _beforeAttackTxt, _beforeHpTxt, _beforeDefenseTxt,
        _beforeLevelTxt;
    engine::Ref<engine::Text> _afterPowerTxt, _afterAttackTxt, _afterHpTxt, _afterDefenseTxt,
        _afterLevelTxt;
    engine::Ref<engine::Button> _checkBtn;                  ///< "CheckBtn"
    engine::Ref<engine::RectTransform> _modelView;          ///< "ModelView"
    engine::Ref<engine::GameObject> _modelAnchor;           ///< "ModelView/Anchor"
    engine::Ref<engine::GameObject> _modelCam;              ///< "ModelView/Camera"
    engine::Ref<ViewCharacterRotate> _viewCharacterRotate;  ///< "ModelView/Rotate"

    /// Rarity emblems and ribbons, as the character detail screen has them.
    std::shared_ptr<engine::Sprite> _rarityUncommonSpr, _rarityRareSpr, _rarityUniqueSpr,
        _rarityEpicSpr, _rarityLegendarySpr;
    std::shared_ptr<engine::Sprite> _rarityCommonRibbonSpr, _rarityUncommonRibbonSpr,
        _rarityRarenRibbonSpr, _rarityUniqueRibbonSpr, _rarityEpicRibbonSpr,
        _rarityLegendaryRibbonSpr;

    /// The hero shown: a row of the character table.
    const CharacterData* _currentCharData = nullptr;
    /// Run on confirm; may be empty.
    std::function<void()> _act;

    /// The gain view of a hero.
    void SetHeroInfo(const CharacterData* cData, std::function<void()> act);
    /// Switches to the upgrade view: stats before and after.
    void SetBeforeStat(const CharacterData& beforeData, const CharacterData& afterData);
    /// Confirm.
    void ClickCheckBtn();
    /// The event state's reply: the home attendance badge is recomputed when it succeeded.
    void RecevieNoticeCallback(const WebRequestPtr& www, bool isSuceess);
    void ModelLoad(const std::string& model);
    void ModelOff();
    void SetRarity(int rarity);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    LobbyScreenFlags flags_;
};
