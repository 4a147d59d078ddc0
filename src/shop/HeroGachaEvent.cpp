/*
 * Runs a gacha tab where a pull of one or ten is paid with event tickets or, when too few are
 * held, with jewels. SetUI has to come before a pull, because it stores the record and the two
 * prices that Pull reads later. A tap goes through Pull, which takes the lock, picks the payment
 * and sends the request. The reply reaches CallbackBuy, which hands it to EventGachaPull::Present
 * with callbacks to repeat the pull, refresh the tab through LobbyHub and free the lock.
 */
#include "shop/HeroGachaEvent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "characters/CharacterLooks.h"
#include "common_ui/EventPeriod.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "platform/Format.h"
#include "shop/EventCeilingRewardItem.h"
#include "shop/EventGachaPull.h"
#include "shop/GachaPullButtons.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ShopRequests.h"
#include "state/UserSetting.h"

ENGINE_REGISTER_COMPONENT(HeroGachaEvent);

namespace {

// Passed to the milestone rows, the period text and the pull request, so the three refer to the
// same event type.
constexpr int kHeroGachaEventType = 7;

// The banner title by the interface language.
constexpr std::pair<const char*, const char*> kHeroGachaBanners[] = {
    {"kr", "Sprites/Event/Event_GachaBannerTitleKr"},
    {"cn", "Sprites/Event/Event_GachaBannerTitleCN"},
    {"jp", "Sprites/Event/Event_GachaBannerTitleJP"},
    {"de", "Sprites/Event/Event_GachaBannerTitleDE"},
    {"fr", "Sprites/Event/Event_GachaBannerTitleFR"},
    {"es", "Sprites/Event/Event_GachaBannerTitleSP"},
    {"it", "Sprites/Event/Event_GachaBannerTitleIT"},
    {"pt", "Sprites/Event/Event_GachaBannerTitlePT"},
    {"ru", "Sprites/Event/Event_GachaBannerTitleRU"},
    {"ar", "Sprites/Event/Event_GachaBannerTitleAR"},
    {"th", "Sprites/Event/Event_GachaBannerTitleTH"},
    {"id", "Sprites/Event/Event_GachaBannerTitleID"},
    {"vn", "Sprites/Event/Event_GachaBannerTitleVT"},
    {"my", "Sprites/Event/Event_GachaBannerTitleMS"},
    {"en", "Sprites/Event/Event_GachaBannerTitleEng"},
};

// Reads the balance anew on each call, so the price looks and the payment choice follow the
// current GameData. Missing money data counts as 0 tickets, which leads to payment in jewels.
std::int64_t HeroGachaTickets() {
    const auto& money = GameData::GetInstance()->Money();
    return money ? money->event_gacha_ticket : 0;
}

}  // namespace

// Child entries tie a field to a widget path below this object, so a widget renamed in the
// template needs its path changed here. Field entries carry no path.
void HeroGachaEvent::Reflect(engine::TypeBuilder<HeroGachaEvent>& builder) {
    builder.Child("_periodText", &HeroGachaEvent::_periodText, "Period")
        .Child("_gachaCountText", &HeroGachaEvent::_gachaCountText, "GachaCountText")
        .Child("_ticketText", &HeroGachaEvent::_ticketText, "Ticket/Text")
        .Child("_buyOneBtn", &HeroGachaEvent::_buyOneBtn, "HeroGacha/BuyOneBtn")
        .Child("_buyOneText", &HeroGachaEvent::_buyOneText, "HeroGacha/BuyOneBtn/Text")
        .Child("_buyOnePrice", &HeroGachaEvent::_buyOnePrice, "HeroGacha/BuyOneBtn/PriceText")
        .Child("_buyOneIcon", &HeroGachaEvent::_buyOneIcon, "HeroGacha/BuyOneBtn/Image")
        .Child("_buyTenBtn", &HeroGachaEvent::_buyTenBtn, "HeroGacha/BuyTenBtn")
        .Child("_buyTenText", &HeroGachaEvent::_buyTenText, "HeroGacha/BuyTenBtn/Text")
        .Child("_buyTenPrice", &HeroGachaEvent::_buyTenPrice, "HeroGacha/BuyTenBtn/PriceText")
        .Child("_buyTenIcon", &HeroGachaEvent::_buyTenIcon, "HeroGacha/BuyTenBtn/Image")
        .Child("_bannerImage", &HeroGachaEvent::_bannerImage, "HeroGacha/BannerText")
        .Child("_probBtn", &HeroGachaEvent::_probBtn, "ProbBtn")
        .Field("_gemSpr", &HeroGachaEvent::_gemSpr)
        .Field("_ticketSpr", &HeroGachaEvent::_ticketSpr)
        .Field("_ceilingItemList", &HeroGachaEvent::_ceilingItemList);
}

void HeroGachaEvent::Awake() {
    engine::LinkChildren(*this);
}

void HeroGachaEvent::OnEnable() {
    GachaPullButtons::Label(_buyOneText.Get(), _buyTenText.Get());
    GachaPullButtons::Bind(*this, _buyOneBtn.Get(), _buyTenBtn.Get());
    if (_probBtn)
        BindWhileEnabled(_probBtn->onClick, [this] { ClickProbBtn(); });
}

void HeroGachaEvent::SetUI(const EventHeroGacha& heroGacha) {
    // Linked here as well as in Awake, so filling the tab does not depend on Awake having run
    // first.
    engine::LinkChildren(*this);
    // Kept as a member because Pull reads the gacha codes from it after this call has ended.
    _eventHeroGacha = heroGacha;
    if (_bannerImage) {
        const auto language =
            GameData::mySettingData ? GameData::mySettingData->GetLanguageStr() : std::nullopt;
        // The codes in the table differ, so at most one entry matches and the loop needs no early
        // exit.
        for (const auto& [code, path] : kHeroGachaBanners) {
            if (language && *language == code)
                CharacterLooks::SetSprite(_bannerImage.Get(), path);
        }
        // Another language keeps the sprite; the image takes its sprite's own size either way.
        if (_bannerImage->sprite)
            _bannerImage->SetNativeSize();
    }
    const EventHeroGachaCode& codes = heroGacha.type7Info.gachaCode;
    // Both prices must be in place before SetOne and SetTen at the end, which print them.
    _price = EventGachaPull::SellPrice(codes.pickup_hero_gacha_code);
    _price10 = EventGachaPull::SellPrice(codes.pickup_hero_gacha_10_code);
    // An empty count list is taken as 0 pulls; otherwise its first entry is used.
    const int picked =
        heroGacha.type7UserCount.empty() ? 0 : heroGacha.type7UserCount.front().picked_count;
    EventGachaPull::FillCeilings(_ceilingItemList, heroGacha.type7Info.ceilingReward,
                                 heroGacha.type7UserInfo, codes.pickup_hero_gacha_code,
                                 kHeroGachaEventType, picked);
    if (_gachaCountText)
        _gachaCountText->text = std::to_string(picked);
    if (_ticketText)
        _ticketText->text = std::to_string(HeroGachaTickets());
    EventPeriod::Apply(_periodText.Get(), kHeroGachaEventType);
    SetOne();
    SetTen();
}

// Uses the same ticket threshold as Pull, so the look agrees with what a tap would spend. With 9
// tickets this passes true, while SetTen passes false for its 10.
void HeroGachaEvent::SetOne() {
    GachaPullButtons::SetPriceLook(_buyOnePrice.Get(), _buyOneIcon.Get(), HeroGachaTickets() >= 1,
                                   1, platform::Format("{0:#,0}", _price), _gemSpr, _ticketSpr);
}

void HeroGachaEvent::SetTen() {
    GachaPullButtons::SetPriceLook(_buyTenPrice.Get(), _buyTenIcon.Get(), HeroGachaTickets() >= 10,
                                   10, platform::Format("{0:#,0}", _price10), _gemSpr, _ticketSpr);
}

void HeroGachaEvent::ClickBuyOneBtn() {
    Pull(false);
}

void HeroGachaEvent::ClickBuyTenBtn() {
    Pull(true);
}

void HeroGachaEvent::Pull(bool ten) {
    // A tap or a repeat that cannot take the lock ends here, before anything is sent.
    if (!_clickedBtn.Take())
        return;
    const int count = ten ? 10 : 1;
    const EventHeroGachaCode& codes = _eventHeroGacha.type7Info.gachaCode;
    const int itemCode = ten ? codes.pickup_hero_gacha_10_code : codes.pickup_hero_gacha_code;
    int isUseCurrency = 0;
    // Enough tickets pay the pull; neither jewels nor room are asked for then.
    if (HeroGachaTickets() < count) {
        // Payment is never split: with 7 tickets a ten pull is checked against the full _price10
        // and sent with isUseCurrency 1, while with 10 tickets this check is skipped and 0 is
        // sent.
        if (!EventGachaPull::CanPay(ten ? _price10 : _price, count)) {
            // No request goes out on this path, so no reply would free the lock later.
            _clickedBtn.Release();
            return;
        }
        isUseCurrency = 1;
    }
    // The tab may be destroyed before the reply arrives; the Ref is tested first, where a bare
    // this would dangle.
    engine::Ref<HeroGachaEvent> self(this);
    const bool sent = GameData::GetInstance()->Send(
        ShopRequests::UpdateEventGacha{.itemCode = itemCode,
                                       .isUseCurrency = isUseCurrency,
                                       .count = count,
                                       .eventType = kHeroGachaEventType},
        [self](const WebRequestPtr& www) {
            if (self)
                self->CallbackBuy(www);
        });
    // With nothing sent there is no reply to wait for, so the handler is run directly with null
    // and Present still receives the release callback.
    if (!sent)
        CallbackBuy(nullptr);
}

void HeroGachaEvent::CallbackBuy(const WebRequestPtr& www) {
    engine::Ref<HeroGachaEvent> self(this);
    auto release = [self] {
        if (self)
            self->_clickedBtn.Release();
    };
    // A repeat goes back through the click handlers, so tickets and funds are checked afresh and
    // the lock has to be free again by then.
    auto again = [self](bool ten) {
        if (!self)
            return;
        if (ten)
            self->ClickBuyTenBtn();
        else
            self->ClickBuyOneBtn();
    };
    EventGachaPull::Present(
        www, _price, _price10, true, again,
        [](const WebRequestPtr&, bool) {
            // The hub is looked up when the callback runs, so no pointer to it is held while the
            // request is pending.
            if (LobbyHub* hub = LobbyHub::Find())
                hub->EventHeroGachaReset();
        },
        release);
}

void HeroGachaEvent::ClickProbBtn() {
    GachaPullButtons::OpenProbabilityPage();
}
