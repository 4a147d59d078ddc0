#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GrowthMission.h"
#include "state/RequestCallback.h"

/// The growth guide's reward popup: the mission's title, text, reward and progress, and the
/// receive button that claims it. It stays open until the claim is answered.
class GrowthGuideRewardPopup : public engine::Component {
    ENGINE_COMPONENT(GrowthGuideRewardPopup)
public:
    static void Reflect(engine::TypeBuilder<GrowthGuideRewardPopup>& builder);

    /// The gauge bar's full width.
    static constexpr float kGaugeWidth = 140.0f;

    engine::Ref<engine::Text> _titleText;        ///< "Title"
    engine::Ref<engine::Text> _descText;         ///< "Desc"
    engine::Ref<engine::Text> _rewardNameText;   ///< "RewardName"
    engine::Ref<engine::Text> _rewardCountText;  ///< "RewardCount"
    engine::Ref<engine::Image> _rewardImage;     ///< "RewardImage"
    engine::Ref<engine::Image> _gaugeBar;        ///< "Gauge/Bar"
    engine::Ref<engine::Text> _gaugeText;        ///< "Gauge/Text"
    engine::Ref<engine::Button> _receiveBtn;     ///< "ReceiveBtn"
    engine::Ref<engine::Button> _exitBtn;        ///< "ExitBtn"

    GrowthMission _mission;

    void SetUI(const GrowthMission& mission, int userProgress, int goal);
    /// Claims the mission: one claim at a time, until the guide has read the missions again.
    void ClickReceiveBtn();
    void ClickExitBtn();
    /// The claim's answer: on a grant the money, the reward chests, the inventory (and, for a
    /// piece of a hero not owned before, the hero's presentation), the pets and the guide are
    /// reloaded; otherwise the failure notice. The popup hides either way.
    void CallbackGrowthRewardReceive(const WebRequestPtr& request);

protected:
    void Awake() override;
    void OnEnable() override;
};
