#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class RewardChest;

/// A reward chest on the home screen, bound to one chest code: greyed and not clickable while
/// the player holds none, otherwise with the count, a VIP and a bonus marker and a once-a-second
/// gauge of the cool-down. Bound to no timed chest it shows the idle chest's fill instead.
class RewardBox : public engine::Component {
    ENGINE_COMPONENT(RewardBox)
public:
    static void Reflect(engine::TypeBuilder<RewardBox>& builder);

    engine::Ref<engine::Button> _boxBtn;        ///< on the widget itself
    engine::Ref<engine::Image> _bar;            ///< "Gauge/Gauge"
    engine::Ref<engine::Image> _boxImage;       ///< "Image"
    engine::Ref<engine::GameObject> _barObj;    ///< "Gauge"
    engine::Ref<engine::Text> _gaugeTxt;        ///< "Gauge/Text"
    engine::Ref<engine::Text> _countText;       ///< "Count/Text"
    engine::Ref<engine::GameObject> _countObj;  ///< "Count"
    engine::Ref<engine::GameObject> _vipObj;    ///< "VIP"
    engine::Ref<engine::GameObject> _bonusObj;  ///< "Bonus"
    /// The cool-down the gauge measures against, in seconds.
    float _coolTime = 0.0f;
    /// The chest code; 0 until bound.
    int _code = 0;
    bool _isBonus = false;
    /// The chest bonus in percent: the sum of the running chest bonuses.
    int _bonusValue = 0;

    /// Binds the widget to a chest code and draws it from the held chest list.
    void InitUI(int code);
    void ClickBox();
    /// The chest of the bound code in the held list, or nullptr.
    RewardChest* Chest() const;
    /// The sum of the running chest-open bonuses, in percent, and whether one runs.
    static int ActiveBonusPercent(bool& any);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void DisableBoxBtn();
    void EnableBoxBtn();
    void BonusEvent(float originCool);
    engine::Routine CoolGauge();
    engine::Routine IdleGauge();
    void DrawCoolGauge();
    void DrawIdleGauge();
    bool idle_ = false;
};
