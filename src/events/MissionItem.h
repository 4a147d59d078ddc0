#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/Mission.h"
#include "state/RequestCallback.h"
#include "state/UserMission.h"

/// One row of the daily missions: the mission's text, its points, up to two rewards, the
/// player's progress and the receive button. A mission with two rewards comes as two entries
/// with one index; the second fills the second reward.
class MissionItem : public engine::Component {
    ENGINE_COMPONENT(MissionItem)
public:
    static void Reflect(engine::TypeBuilder<MissionItem>& builder);

    /// The item whose reward shows the hero-arena token bonus.
    static constexpr int kBonusItem = 2030001;
    /// The bonus-event mode of the hero-arena token bonus.
    static constexpr int kHeroArenaTokenBonus = 7;

    engine::Ref<engine::Text> _nameText;             ///< "Name"
    engine::Ref<engine::Text> _pointText;            ///< "Point"
    engine::Ref<engine::GameObject> _reward1;        ///< "Reward_1"
    engine::Ref<engine::Image> _reward1Img;          ///< "Reward_1/Icon"
    engine::Ref<engine::Text> _reward1Count;         ///< "Reward_1/Count"
    engine::Ref<engine::GameObject> _reward2;        ///< "Reward_2"
    engine::Ref<engine::Image> _reward2Img;          ///< "Reward_2/Icon"
    engine::Ref<engine::Text> _reward2Count;         ///< "Reward_2/Count"
    engine::Ref<engine::Text> _progressText;         ///< "Progress/Text"
    engine::Ref<engine::Image> _progressGauge;       ///< "Progress/Gauge"
    engine::Ref<engine::Button> _receiveBtn;         ///< "ReceiveBtn"
    engine::Ref<engine::Text> _receiveBtnText;       ///< "ReceiveBtn/Text"
    engine::Ref<engine::GameObject> _receiveNotice;  ///< "ReceiveBtn/Notice"
    engine::Ref<engine::GameObject> _clearedObj;     ///< "CleardObj"
    engine::Ref<engine::GameObject> _bonusObj;       ///< "Bonus"
    engine::Ref<engine::Text> _bonusText;            ///< "Bonus/Text"

    /// The entry that made the row (its first reward).
    Mission _mission;
    /// The player's progress; absent until bound (the row then keeps the template's look).
    std::optional<UserMission> _userMission;

    /// Binds the row to its first reward entry; the second reward and the badge are hidden.
    void SetItem(const Mission& mission);
    /// Shows the entry as the second reward.
    void AddReward(const Mission& mission);
    /// True (and the entry shown as the second reward) when the entry has the row's index.
    bool AlreadyHaveMission(const Mission& mission);
    /// Binds the progress record: text, gauge and the receive button's state.
    void SetProgress(const UserMission& userMission);
    /// SetProgress when the record has the row's index.
    void SetProgressOn(const UserMission& userMission);
    /// Shows the hero-arena token bonus that runs now, if any.
    void BonusEvent();
    /// Claims the reward when it is claimable; the button stays disabled until the reload
    /// rebuilds the row.
    void ClickReceiveReward();
    /// After a claim, whatever became of the row: the reward sound when the claim went
    /// through (the failure notice when it did not), the money and the missions reloaded.
    static void CallbackMissionClear(const WebRequestPtr& request);

    /// Claimable: not taken and the progress reached the goal.
    bool IsClaimable() const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowReward(const Mission& mission, engine::Image* icon, engine::Text* count);
};
