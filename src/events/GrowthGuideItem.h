#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GrowthMission.h"

class GrowthGuideRewardPopup;

/// One mission row of the growth guide: locked (more than one step past the missions taken),
/// claimed (stamped and grey) or open (the next one, its gauge filling; a tap opens the reward
/// popup).
class GrowthGuideItem : public engine::Component {
    ENGINE_COMPONENT(GrowthGuideItem)
public:
    static void Reflect(engine::TypeBuilder<GrowthGuideItem>& builder);

    /// The gauge bar's full width.
    static constexpr float kGaugeWidth = 112.0f;

    engine::Ref<engine::Text> _numberText;       ///< "Number"
    engine::Ref<engine::Text> _titleText;        ///< "Title"
    engine::Ref<engine::Text> _rewardCountText;  ///< "Reward/Count"
    engine::Ref<engine::Image> _rewardImage;     ///< "Reward/Icon"
    engine::Ref<engine::GameObject> _gaugeObj;   ///< "Gauge"
    engine::Ref<engine::Image> _gaugeBar;        ///< "Gauge/Bar"
    engine::Ref<engine::Text> _gaugeText;        ///< "Gauge/Text"
    engine::Ref<engine::Button> _itemBtn;        ///< the row's own button (its background)
    engine::Ref<engine::GameObject> _stampObj;   ///< "Stamp"
    engine::Ref<engine::GameObject> _noticeObj;  ///< "Notice"
    engine::Ref<engine::GameObject> _lockObj;    ///< "Lock"
    /// The window's reward popup, set on the row template.
    engine::Ref<GrowthGuideRewardPopup> _popup;
    /// The grey look of a claimed row, set on the row template.
    std::shared_ptr<engine::Material> _grayScaleMat;

    GrowthMission _mission;
    int _userProgress = 0;
    int _missionGoal = 0;

    /// Binds the row; `clearCheck` is the number of missions taken in the mission's group.
    void SetItem(const GrowthMission& mission, int clearCheck);
    /// Draws every image of the row but the stamp's, and every text, grey.
    void ChangeGray();
    /// Opens the reward popup for the row's mission.
    void ClickItem();

protected:
    void Awake() override;
    void OnEnable() override;
};
