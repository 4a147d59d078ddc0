#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/EventPickUpGachaInfo.h"

class PickUpEventItem;

/// The pick-up gacha tab of the event window: a featured hero and a featured army unit, each
/// pulled through the shop's gacha request, and the event's period.
class PickUpEvent : public engine::Component {
    ENGINE_COMPONENT(PickUpEvent)
public:
    static void Reflect(engine::TypeBuilder<PickUpEvent>& builder);

    engine::Ref<engine::Button> _probBtn;  ///< "ProbBtn"
    /// Set in the template.
    engine::Ref<engine::Text> _periodText;
    engine::Ref<PickUpEventItem> _heroItem;
    engine::Ref<PickUpEventItem> _unitItem;

    void SetItems(const EventPickUpGachaInfo& pickUpCode);
    void ClickProbBtn();

protected:
    void Awake() override;
    void OnEnable() override;
};
