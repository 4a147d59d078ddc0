#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ExpeditionCompleteRewardData;
class GeneralRewardItem;

/// The popup of a collected expedition: its name, a grade banner chosen from the outcome number
/// the server stored (good, great, jackpot; Korean or English) and the rewards granted, four at
/// most. Its one button closes it; the next result starts empty.
class ExpeditionResultPopup : public engine::Component {
    ENGINE_COMPONENT(ExpeditionResultPopup)
public:
    static void Reflect(engine::TypeBuilder<ExpeditionResultPopup>& builder);

    /// Reward cells in use (0 to 4).
    int rewardCount = 0;

    engine::Ref<engine::Text> _titleText;      ///< "Title/Text"
    engine::Ref<engine::Image> _successImage;  ///< "SuccessImage"
    engine::Ref<engine::Button> _checkBtn;     ///< "CheckBtn"
    /// "Rewards/Reward_1" to "Rewards/Reward_4".
    engine::Ref<GeneralRewardItem> _reward1, _reward2, _reward3, _reward4;

    void SetUI(int resultNum, int titleString, const ExpeditionCompleteRewardData& data);
    void SetRewardPosition();
    void OnCheckBtn();

    /// The banner of an outcome number in the stored language.
    static const char* BannerPath(int resultNum, bool korean);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::array<GeneralRewardItem*, 4> Rewards() const;
    void Clear();
};
