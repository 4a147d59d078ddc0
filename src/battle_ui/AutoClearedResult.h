#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class StageRewardData;

/// A small result popup for a stage cleared automatically: title, result line, the wave reached
/// and the stage's table reward (gold, gems, at most two items); OK closes it. Nothing in the
/// game opens it yet.
class AutoClearedResult : public engine::Component {
    ENGINE_COMPONENT(AutoClearedResult)
public:
    static void Reflect(engine::TypeBuilder<AutoClearedResult>& builder);

    engine::Ref<engine::Button> OkBtn;
    engine::Ref<engine::Text> OkBtnText;
    engine::Ref<engine::Text> PopupTitle;
    engine::Ref<engine::Text> WaveCount;
    engine::Ref<engine::Text> Result;
    engine::Ref<engine::Text> Reward;
    engine::Ref<engine::Text> RewardGold;
    engine::Ref<engine::Text> RewardCash;
    /// The gem group.
    engine::Ref<engine::GameObject> RewardCashUI;
    /// The two item slots (icon first child, amount second).
    std::vector<engine::Ref<engine::GameObject>> ItemRewardParent;

    /// Fills the popup from the stage's reward row (none: "0" gold and gems) and the wave
    /// cleared; a row with more than two items shows the first two.
    void InitAutoClearedResult(const StageRewardData* RewardData, int ClaeredWave);
    /// Closes the popup.
    void OnClickOkBtn();

protected:
    void Awake() override;
    void Start() override;
};
