#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "common_ui/PressLock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/ExpeditionInfo.h"
#include "state/ExpeditionRewardInfo.h"
#include "state/ExpeditionUserDeck.h"
#include "state/RequestCallback.h"

class CharacterData;
class ExpeditionCharItem;
class ExpeditionUI;
class GeneralRewardItem;

/// The popup that sends heroes on an expedition: the player's heroes as cards, between hero_min
/// and hero_max of them picked, the success rate they give, the duration, the favoured element,
/// the possible rewards and the expedition bonus events, and the start request. Every opening
/// starts with no selection, fresh cards and no bonus until the bonus rows are read again.
class ExpeditionStartPopup : public engine::Component {
    ENGINE_COMPONENT(ExpeditionStartPopup)
public:
    static void Reflect(engine::TypeBuilder<ExpeditionStartPopup>& builder);

    /// The bonus-event modes of the rate (jackpot) and time bonuses.
    static constexpr int kJackPotBonusMode = 9;
    static constexpr int kTimeBonusMode = 10;
    /// The rate is counted in tenths of a percent and capped here.
    static constexpr float kMaxPercent = 250.0f;

    ExpeditionInfo _currentData;
    std::vector<ExpeditionUserDeck> _userDeck;
    std::vector<engine::Ref<ExpeditionCharItem>> _charItemList;
    /// characterIndex of each picked hero, in picking order.
    std::vector<int> _selectedHero;
    int _heroCount = 0;
    float _realPercent = 0;
    float _currentPercent = 0;
    /// The rate bonus of an active jackpot event, in whole percent.
    float _addPer = 0;
    int _rewardCnt = 0;

    engine::Ref<engine::Text> _titleText;           ///< "Title/Text"
    engine::Ref<engine::Text> _heroCountText;       ///< "Info/ScoreText"
    engine::Ref<engine::Text> _timeText;            ///< "Info/TimeText"
    engine::Ref<engine::Text> _percentText;         ///< "Info/Percentage"
    engine::Ref<engine::Image> _elementIcon;        ///< "Info/Elemental"
    engine::Ref<engine::GameObject> _timeBonus;     ///< "Info/TimeBonus"
    engine::Ref<engine::Text> _timeBonusText;       ///< "Info/TimeBonus/Text"
    engine::Ref<engine::GameObject> _percentBonus;  ///< "Info/PercentBonus"
    engine::Ref<engine::Text> _percentBonusText;    ///< "Info/PercentBonus/Text"
    /// "Rewards/Reward_1" to "Rewards/Reward_4".
    engine::Ref<GeneralRewardItem> _reward1, _reward2, _reward3, _reward4;
    engine::Ref<engine::Button> _exitBtn;     ///< "ExitBtn"
    engine::Ref<engine::Button> _startBtn;    ///< "StartBtn"
    engine::Ref<engine::Text> _startBtnText;  ///< "StartBtn/Text"
    /// Wired in the layout: the card container, the hidden card template and the screen that a
    /// start reloads.
    engine::Ref<engine::GameObject> _parent;
    engine::Ref<ExpeditionCharItem> _charBase;
    engine::Ref<ExpeditionUI> _expeditionUI;

    void SetUI(const ExpeditionInfo& eData, const std::vector<ExpeditionUserDeck>& userDeck);
    /// Shows reward cell `rewardNum` (1 to 4; others are ignored) with the reward's bounds.
    void SetReward(const ExpeditionRewardInfo& rewardInfo, int rewardNum);
    /// Spreads four or three shown cells on the x axis; one or two keep the layout's places.
    void SetRewardPosition();
    /// A card's selection changed.
    void CheckCallback(bool check, const CharacterData* cData);
    void ClickStartBtn();
    void CallbackEx(const WebRequestPtr& reply);
    void ClickExitBtn();
    void SetHero();
    void SetExpeditionHero();
    /// Reads the active expedition bonuses for an expedition of `time` hours.
    void BonusEvent(int time);
    void ResetHeroList();

    /// A reward bound as shown: below 1000 the number, from 1000 whole thousands and "K".
    static std::string BoundText(int value);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::array<GeneralRewardItem*, 4> Rewards() const;
    /// The rate text of the current pick.
    void ShowRate();

    /// One tap, one start, until the screen's reload answered.
    PressLock _startLock;
    std::shared_ptr<engine::Sprite> _elementTemplate;
    /// The layout's places of the four reward cells.
    std::array<glm::vec2, 4> _rewardPlaces{};
};
