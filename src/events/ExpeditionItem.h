#pragma once

#include <array>
#include <memory>

#include "common_ui/PressLock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"
#include "state/ExpeditionInfo.h"
#include "state/ExpeditionRewardInfo.h"
#include "state/ExpeditionUserInfo.h"
#include "state/RequestCallback.h"

class ExpeditionResultPopup;
class ExpeditionStartPopup;
class ExpeditionUI;
class GeneralRewardItem;

/// One expedition slot of the expedition screen: the expedition offered (name, hero count,
/// duration, favoured element, up to four rewards) and one action button whose look and meaning
/// follow the slot's state: locked (unlock for jewels or gold), free (send heroes), running
/// (countdown, disabled) and finished (collect).
class ExpeditionItem : public engine::Component {
    ENGINE_COMPONENT(ExpeditionItem)
public:
    static void Reflect(engine::TypeBuilder<ExpeditionItem>& builder);

    enum class ExpeditionButtonState : int { Start = 0, Open = 1, Quick = 2, Complete = 3 };

    ExpeditionInfo _expeditionInfo;
    /// The running expedition last given; empty when the slot has none.
    ExpeditionUserInfo _userInfo;
    platform::DateTime _endTime;
    ExpeditionButtonState btnState = ExpeditionButtonState::Start;
    engine::Ref<ExpeditionUI> _expeditionUI;
    /// Wired in the screen layout.
    engine::Ref<ExpeditionStartPopup> _startPopup;
    engine::Ref<ExpeditionResultPopup> _resultPopup;

    engine::Ref<engine::Text> _nameText;         ///< "NameText"
    engine::Ref<engine::Text> _timeText;         ///< "TimeText"
    engine::Ref<engine::Text> _heroCountText;    ///< "HeroCountText"
    engine::Ref<engine::Image> _elementIcon;     ///< "Elemental"
    engine::Ref<engine::Button> _button;         ///< "Button"
    engine::Ref<engine::Text> _buttonText;       ///< "Button/Text"
    engine::Ref<engine::GameObject> _priceObj;   ///< "Button/PriceText"
    engine::Ref<engine::Image> _priceIcon;       ///< "Button/PriceText/Icon"
    engine::Ref<engine::Text> _priceText;        ///< "Button/PriceText/Text"
    engine::Ref<engine::GameObject> _noticeObj;  ///< "Button/Notice"
    /// "Rewards/Reward_1" to "Rewards/Reward_4".
    engine::Ref<GeneralRewardItem> _reward1, _reward2, _reward3, _reward4;

    /// Stops the countdown, takes the expedition and shows its name, hero count, duration and
    /// element; the reward cells are hidden until SetReward shows them.
    void SetUI(const ExpeditionInfo& eData);
    /// Shows reward cell `rewardNum` (1 to 4; others are ignored) with the reward's item.
    void SetReward(const ExpeditionRewardInfo& rewardInfo, int rewardNum);
    /// Start when the slot is unlocked, Open otherwise.
    void SetButton(bool opened);
    /// A running expedition: Quick while time is left, Complete otherwise; starts the countdown.
    void SetUserInfo(const ExpeditionUserInfo& userInfo);
    void ClickBtn();
    void CallbackComplete(const WebRequestPtr& reply, bool isSuccess);
    void CallbackPurchase(const WebRequestPtr& reply, bool isSuccess);
    /// The countdown: at once, then every second while the slot is shown.
    engine::Routine LeftTImeCalRoutine();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ApplyState(ExpeditionButtonState state);
    void ClickUnlock();
    void SendPurchase();
    std::array<GeneralRewardItem*, 4> Rewards() const;

    /// One tap, one unlock or completion, until its re-reads answered.
    PressLock _btnLock;
    std::shared_ptr<engine::Sprite> _elementTemplate;
    std::shared_ptr<engine::Sprite> _priceIconTemplate;
};
