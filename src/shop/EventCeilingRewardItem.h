#pragma once

#include <vector>

#include "common_ui/PressLock.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/EventCeilingReward.h"
#include "state/EventGachaUserInfo.h"
#include "state/RequestCallback.h"

/// One milestone row (ceiling reward) of the hero gacha and new pick-up tabs: the pulls it
/// needs, its reward and its claim button, taken, reachable or not yet reachable by the
/// player's count of pulls in the event. A claim reloads the tab's event information.
class EventCeilingRewardItem : public engine::Component {
    ENGINE_COMPONENT(EventCeilingRewardItem)
public:
    static void Reflect(engine::TypeBuilder<EventCeilingRewardItem>& builder);

    engine::Ref<engine::Text> _gachaCountText;  ///< "GachaCount"
    engine::Ref<engine::Text> _itemCountText;   ///< "ItemCount"
    engine::Ref<engine::Text> _btnText;         ///< "ReceiveBtn/Text"
    engine::Ref<engine::Text> _bubbleText;      ///< "Bubble/Text"
    engine::Ref<engine::Image> _icon;           ///< "Icon"
    engine::Ref<engine::Button> _receiveBtn;    ///< "ReceiveBtn"

    EventCeilingReward _reward;
    int _eventType = 0;
    int _gachaCode = 0;

    /// Fills the row; `allGachaCount` is the tab's count of pulls.
    void SetItem(const EventCeilingReward& reward, const std::vector<EventGachaUserInfo>& userInfo,
                 int gachaCode, int eventType, int allGachaCount);
    /// Claims the milestone; one claim at a time.
    void ClickReceiveBtn();
    void CallbackCeiling(const WebRequestPtr& www);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    PressLock _claimLock;
};
