#pragma once

#include <memory>
#include <string>

#include "common_ui/LobbyWindow.h"
#include "common_ui/PressLock.h"
#include "common_ui/ViewCharacterRotate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/RequestCallback.h"

class CharacterData;

/// The character detail screen of the collection: one hero (hero panel, with the hero-piece
/// gauge and the upgrade button) or army unit (army panel) with its name, rarity, element,
/// faction, stats, skills and a rotatable model. The tier arrows browse the stats of the other
/// tiers of the group without changing the character; the character arrows step through the
/// collection section the screen was opened from. The upgrade button raises an owned hero one
/// tier through the server and shows the result in the hero upgrade popup. It hides the bottom
/// bar while shown.
class CharacterInfoUI : public LobbyWindow {
    ENGINE_COMPONENT(CharacterInfoUI)
public:
    static void Reflect(engine::TypeBuilder<CharacterInfoUI>& builder);

    /// Full width of the hero-piece gauge.
    static constexpr float kGaugeWidth = 127.0f;

    // --- Title block ----------------------------------------------------------------------
    engine::Ref<engine::Text> _nameTxt;           ///< "Title/Name"
    engine::Ref<engine::Text> _rarityTxt;         ///< "Title/Rarity"
    engine::Ref<engine::Image> _rarityImg;        ///< "Title/Emblem"
    engine::Ref<engine::Image> _rarityRibbonImg;  ///< "Title/Ribbon"
    engine::Ref<engine::Image> _classImg;         ///< "Title/Element"
    engine::Ref<engine::Image> _storyImg;         ///< "Title/Faction"

    // --- Hero panel "HeroPanel" -------------------------------------------------------------
    engine::Ref<engine::GameObject> _heroPanel;
    engine::Ref<engine::Text> _heroPowerTxt, _heroAttackTxt, _heroHpTxt, _heroDefenseTxt;
    engine::Ref<engine::Text> _heroLevelTxt;
    engine::Ref<engine::RectTransform> _heroGaugeBar;  ///< "HeroPanel/Gauge/Bar"
    engine::Ref<engine::Text> _heroGaugeTxt;           ///< "HeroPanel/Gauge/Text"
    engine::Ref<engine::Image> _skill1Icon, _skill1LevelIcon, _skill2Icon, _skill2LevelIcon;
    engine::Ref<engine::Text> _skill1LevelTxt, _skill2LevelTxt;
    engine::Ref<engine::Button> _skill1Btn, _skill2Btn;  ///< the skill frames
    engine::Ref<engine::Button> _heroGainBtn;
    engine::Ref<engine::Button> _upgradeBtn;           ///< "HeroPanel/UpgradeBtn", its background
    engine::Ref<engine::RectTransform> _upgradeLabel;  ///< "HeroPanel/UpgradeBtn/Label"
    engine::Ref<engine::Image> _upgradeCurrency;       ///< "HeroPanel/UpgradeBtn/Currency"
    engine::Ref<engine::Text> _upgradePriceTxt;        ///< "HeroPanel/UpgradeBtn/Price"
    engine::Ref<engine::Button> _heroLevelLeft, _heroLevelRight;

    // --- Army panel "NormalPanel" -----------------------------------------------------------
    engine::Ref<engine::GameObject> _normalPanel;
    engine::Ref<engine::Text> _normalPowerTxt, _normalAttackTxt, _normalHpTxt, _normalDefenseTxt;
    engine::Ref<engine::Text> _normalLevelTxt;
    engine::Ref<engine::GameObject> _normalSkillObj;  ///< "NormalPanel/Skill"
    engine::Ref<engine::Image> _normalSkillIcon, _normalSkillLevelIcon;
    engine::Ref<engine::Text> _normalSkillLevelTxt, _normalSkillDescTxt;
    engine::Ref<engine::Button> _normalGainBtn, _okBtn;
    engine::Ref<engine::Button> _normalLevelLeft, _normalLevelRight;

    // --- Bubbles, arrows, model -------------------------------------------------------------
    engine::Ref<engine::Button> _bubbleObj;  ///< "Bubbles", the full-screen layer
    engine::Ref<engine::GameObject> _skill1Bubble, _skill2Bubble, _gainBubble;
    engine::Ref<engine::Text> _skill1BubbleTxt, _skill2BubbleTxt, _gainBubbleTxt;
    engine::Ref<engine::Button> _charLeft, _charRight, _backBtn;
    engine::Ref<engine::GameObject> _modelAnchor;           ///< "ModelView/Anchor"
    engine::Ref<engine::GameObject> _modelCam;              ///< "ModelView/Camera"
    engine::Ref<ViewCharacterRotate> _viewCharacterRotate;  ///< "ModelView/Rotate"

    /// Rarity emblems and ribbons, set by the screen's document.
    std::shared_ptr<engine::Sprite> _rarityUncommonSpr, _rarityRareSpr, _rarityUniqueSpr,
        _rarityEpicSpr, _rarityLegendarySpr;
    std::shared_ptr<engine::Sprite> _rarityCommonRibbonSpr, _rarityUncommonRibbonSpr,
        _rarityRarenRibbonSpr, _rarityUniqueRibbonSpr, _rarityEpicRibbonSpr,
        _rarityLegendaryRibbonSpr;

    /// The character opened or stepped to: rows of the character table.
    const CharacterData* _currentCharData = nullptr;
    /// The tier row whose stats are on display.
    const CharacterData* _showCharData = nullptr;
    bool _isHero = false;
    bool _isHave = false;
    /// Tier of the row on display.
    int _currentLv = 0;
    /// An upgrade is under way: held from the press until the upgrade, and after a success the
    /// money and inventory re-reads it starts, have answered (or a check ended the attempt);
    /// the upgrade button takes no tap meanwhile.
    PressLock _clickedBtn;
    /// Pieces held when the upgrade was sent.
    int _currentPiece = 0;

    /// Fills the screen in hero mode.
    void SetHeroInfo(const CharacterData* cData, bool isHave);
    /// Fills the screen in army-unit mode.
    void SetNormalInfo(const CharacterData* cData, bool isHave);
    /// Title block, stats and skills of one tier row.
    void SetStatusHero(const CharacterData* cData);
    void SetStatusNormal(const CharacterData* cData);
    void SetRarity(int rarity);
    /// The model under the anchor, with the auras of the legendary heroes that have them.
    void ModelLoad(const std::string& model);
    void SetFxToHero(engine::GameObject* parent, const std::string& fx_path);
    /// Destroys every model under the anchor and switches the model camera off.
    void ModelOff();

    void ClickHeroLevelLeft();
    void ClickHeroLevelRight();
    void ClickNormalLevelLeft();
    void ClickNormalLevelRight();
    void ClickCharLeft();
    void ClickCharRight();
    void ClickSkill1BubbleObj();
    void ClickSkill2BubbleObj();
    void ClickGainObj();
    void ClickBubbleObj();
    void ClickBackBtn();
    void ClickCheckBtn();

    /// The upgrade button: checks in order (under way, not owned, pieces and tier, gold,
    /// jewels), then sends the upgrade.
    void ClickUpgradeBtn();
    /// The upgrade's reply; after a success the button stays locked through the re-reads it
    /// starts.
    void UpgradeCallback(const WebRequestPtr& www, bool isSuccess);
    /// The tier-15 announcement to the chat server.
    void SendMessageToServer(const std::string& charStringCode);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetStatusCommon(const CharacterData& cData);
    /// The upgrade button's look: price and currency, background, label and its position.
    void SetUpgradeLook(bool upgrade, bool gem, int price);
    void ShowBubble(engine::GameObject* bubble);
    void StepCharacter(bool isNext);
    /// The stats of another tier row of the group in the hero or the army panel; false, and
    /// nothing changed, for no row.
    bool ShowTierRow(bool hero, const CharacterData* row);
    /// The tier arrows of the hero or the army panel: one tier up (to `maxTier` at most) or one
    /// down, with the arrows shown or hidden for the tier reached.
    void StepTierUp(bool hero, int maxTier);
    void StepTierDown(bool hero);
    void SetTierArrows(engine::Button* left, engine::Button* right, int maxTier);
    /// The end of a successful upgrade, once the inventory has been read again: the popup for
    /// the next tier, or without its row the screen refilled.
    void ShowUpgraded(const CharacterData& current, const CharacterData* next, bool isHave);
};
