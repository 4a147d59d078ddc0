#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common_ui/LobbyWindow.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/RequestCallback.h"

class RewardChest;
namespace platform {
struct AdReward;
}

/// The timed chest popup: the time left on a held chest, opening it for free once its
/// cool-down has run out, at once for jewels, or a rewarded video that takes 60 minutes off.
/// Opening sends the chest to the server, whose answer (the character that came out) is
/// revealed by the gacha presentation. While it is shown it holds the hub's popup and click-off
/// flags. It keeps the chest's code, not the chest: a new chest list may replace the chest
/// while the popup is open.
class BoxRewardUI : public LobbyWindow {
    ENGINE_COMPONENT(BoxRewardUI)
public:
    static void Reflect(engine::TypeBuilder<BoxRewardUI>& builder);

    engine::Ref<engine::Image> _boxImage;        ///< "BoxImage"
    engine::Ref<engine::Text> _timeText;         ///< "TextBg/Text"
    engine::Ref<engine::Text> _buyCountText;     ///< "BuyBtn/CountText"
    engine::Ref<engine::Text> _titleText;        ///< "Title/Text"
    engine::Ref<engine::Button> _openBtn;        ///< "OpenBtn"
    engine::Ref<engine::Button> _commercialBtn;  ///< "CommercialBtn"
    engine::Ref<engine::Button> _buyBtn;         ///< "BuyBtn"
    engine::Ref<engine::Button> _clostBtn;       ///< "ExitBtn"
    std::shared_ptr<engine::Sprite> _idleBoxCloseSpr, _idleBoxOpenSpr, _normalBoxCloseSpr,
        _normalBoxOpenSpr, _heroBoxCloseSpr, _heroBoxOpenSpr;
    /// The cool-down of the shown chest, in seconds.
    int _coolTime = 0;
    bool _isBonus = false;
    int _bonusValue = 0;
    std::function<void(RewardChest*)> _act;

    /// Fills the popup for the chest (none: the idle chest's fill).
    void SetUI(RewardChest* chest, std::function<void(RewardChest*)> act);
    void ClickOpenBtn();
    void ClickBuyBtn();
    /// Shows a rewarded video; the notice "20118" when none is ready.
    void ClickCommercialBtn();
    void ClickCloseBtn();
    /// The rewarded video paid its reward: the chest's slot time goes 60 minutes earlier once
    /// the server took the shortcut.
    void WatchADCompleted(const std::string& str, const platform::AdReward& reward);
    /// A video failed to load.
    void WatchADFailed(const std::string& str, const std::string& error);
    void RewardChestOpenOnReceive(bool isBuy);
    void CallbackGacha(const WebRequestPtr& request, bool isSuccess);
    /// The shown chest in the held list, or nullptr.
    RewardChest* Chest() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Room for one more unit; otherwise the notice of the unit limit.
    static bool HasRoom();
    void BonusEvent();
    void DrawTick();
    void DrawIdleTick();
    engine::Routine Tick();
    int code_ = 0;
    bool idle_ = false;
};
