#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/EventNewPickUpGacha.h"

class EventCeilingRewardItem;
class PickUpEventItem;

/// The new pick-up gacha tab of the event window: one featured hero pulled through the event
/// gacha request, the player's count of pulls and the milestone rewards it reaches. Jewels
/// only: tickets are not offered here.
class NewPickUpEvent : public engine::Component {
    ENGINE_COMPONENT(NewPickUpEvent)
public:
    static void Reflect(engine::TypeBuilder<NewPickUpEvent>& builder);

    engine::Ref<engine::Text> _periodText;      ///< "Period"
    engine::Ref<engine::Text> _gachaCountText;  ///< "GachaCountText"
    engine::Ref<engine::Button> _probBtn;       ///< "ProbBtn"
    /// Set in the template.
    engine::Ref<PickUpEventItem> _heroItem;
    std::vector<engine::Ref<EventCeilingRewardItem>> _ceilingItemList;

    EventNewPickUpGacha _newPickupGacha;

    void SetUI(const EventNewPickUpGacha& newPickup);
    void ClickProbBtn();

protected:
    void Awake() override;
    void OnEnable() override;
};
