/*
 * Fills a tab with two featured cards, one for a hero and one for a unit, and shows the event
 * period. SetItems hands each card its codes; from then on the cards run their own pulls, each
 * with its own lock.
 */
#include "shop/PickUpEvent.h"

#include "common_ui/EventPeriod.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "platform/BuildSettings.h"
#include "shop/PickUpEventItem.h"

ENGINE_REGISTER_COMPONENT(PickUpEvent);

void PickUpEvent::Reflect(engine::TypeBuilder<PickUpEvent>& builder) {
    builder.Child("_probBtn", &PickUpEvent::_probBtn, "ProbBtn")
        .Field("_periodText", &PickUpEvent::_periodText)
        .Field("_heroItem", &PickUpEvent::_heroItem)
        .Field("_unitItem", &PickUpEvent::_unitItem);
}

void PickUpEvent::Awake() {
    engine::LinkChildren(*this);
}

void PickUpEvent::OnEnable() {
    if (_probBtn)
        BindWhileEnabled(_probBtn->onClick, [this] { ClickProbBtn(); });
}

void PickUpEvent::SetItems(const EventPickUpGachaInfo& pickUpCode) {
    // Both cards use the PickUp kind, which sends the shop's gacha request. The null callback is
    // allowed, since the card tests it before calling.
    if (_heroItem)
        _heroItem->SetItem(pickUpCode.pickup_hero_char_code, pickUpCode.pickup_hero_gacha_code,
                           pickUpCode.pickup_hero_gacha_10_code, PickUpEventItem::GachaKind::PickUp,
                           nullptr);
    if (_unitItem)
        _unitItem->SetItem(pickUpCode.pickup_unit_char_code, pickUpCode.pickup_unit_gacha_code,
                           pickUpCode.pickup_unit_gacha_10_code, PickUpEventItem::GachaKind::PickUp,
                           nullptr);
    // Applied even when either card is absent.
    EventPeriod::Apply(_periodText.Get(), 3);
}

void PickUpEvent::ClickProbBtn() {
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenWebView(platform::BuildSettings::Current().GetString("gachaProbabilityPage", ""));
}
