/*
 * Fills a tab with one featured hero card, a pull count, milestone rows and the event period.
 * SetUI passes the record's codes to the PickUpEventItem, which does the pulling itself and calls
 * back so that LobbyHub can reset this tab. Nothing here sends a pull request or holds a lock.
 */
#include "shop/NewPickUpEvent.h"

#include <string>

#include "common_ui/EventPeriod.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "platform/BuildSettings.h"
#include "shop/EventCeilingRewardItem.h"
#include "shop/EventGachaPull.h"
#include "shop/PickUpEventItem.h"

ENGINE_REGISTER_COMPONENT(NewPickUpEvent);

namespace {

// PickUpEventItem.cpp has its own constant with this value for the pull request; the two need to
// stay equal.
constexpr int kNewPickUpTabType = 8;

}  // namespace

void NewPickUpEvent::Reflect(engine::TypeBuilder<NewPickUpEvent>& builder) {
    builder.Child("_periodText", &NewPickUpEvent::_periodText, "Period")
        .Child("_gachaCountText", &NewPickUpEvent::_gachaCountText, "GachaCountText")
        .Child("_probBtn", &NewPickUpEvent::_probBtn, "ProbBtn")
        .Field("_heroItem", &NewPickUpEvent::_heroItem)
        .Field("_ceilingItemList", &NewPickUpEvent::_ceilingItemList);
}

void NewPickUpEvent::Awake() {
    engine::LinkChildren(*this);
}

void NewPickUpEvent::OnEnable() {
    if (_probBtn)
        BindWhileEnabled(_probBtn->onClick, [this] { ClickProbBtn(); });
}

void NewPickUpEvent::SetUI(const EventNewPickUpGacha& newPickup) {
    // Repeats the linking done in Awake, so SetUI also works on a tab that has not woken yet.
    engine::LinkChildren(*this);
    _newPickupGacha = newPickup;
    const EventNewPickUpGachaCode& codes = newPickup.type8Info.gachaCode;
    // The card gets the NewPickUp kind, which selects the event gacha request instead of the
    // shop's.
    if (_heroItem)
        _heroItem->SetItem(codes.pickup_hero_char_code, codes.pickup_hero_gacha_code,
                           codes.pickup_hero_gacha_10_code, PickUpEventItem::GachaKind::NewPickUp,
                           [] {
                               if (LobbyHub* hub = LobbyHub::Find())
                                   hub->EventNewPickUpReset();
                           });
    // A player without a count entry is shown as 0 pulls, and the milestone rows get the same
    // number.
    const int picked =
        newPickup.type8UserCount.empty() ? 0 : newPickup.type8UserCount.front().picked_count;
    EventGachaPull::FillCeilings(_ceilingItemList, newPickup.type8Info.ceilingReward,
                                 newPickup.type8UserInfo, codes.pickup_hero_gacha_code,
                                 kNewPickUpTabType, picked);
    if (_gachaCountText)
        _gachaCountText->text = std::to_string(picked);
    EventPeriod::Apply(_periodText.Get(), kNewPickUpTabType);
}

void NewPickUpEvent::ClickProbBtn() {
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenWebView(platform::BuildSettings::Current().GetString("gachaProbabilityPage", ""));
}
