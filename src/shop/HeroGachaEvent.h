#pragma once

#include <memory>
#include <vector>

#include "common_ui/PressLock.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/EventHeroGacha.h"
#include "state/RequestCallback.h"

class EventCeilingRewardItem;

/// The hero gacha event tab of the event window: single and ten pulls paid with event hero
/// tickets when enough are held, otherwise with jewels, the player's count of pulls and the
/// milestone rewards it reaches. The lobby's gacha result screen shows a pull and its one-more
/// button repeats it through the same handler and lock.
class HeroGachaEvent : public engine::Component {
    ENGINE_COMPONENT(HeroGachaEvent)
public:
    static void Reflect(engine::TypeBuilder<HeroGachaEvent>& builder);

    /// The milestone rows the tab shows.
    static constexpr int kCeilingRows = 5;

    engine::Ref<engine::Text> _periodText;      ///< "Period"
    engine::Ref<engine::Text> _gachaCountText;  ///< "GachaCountText"
    engine::Ref<engine::Text> _ticketText;      ///< "Ticket/Text"
    engine::Ref<engine::Button> _buyOneBtn;     ///< "HeroGacha/BuyOneBtn"
    engine::Ref<engine::Text> _buyOneText;      ///< "HeroGacha/BuyOneBtn/Text"
    engine::Ref<engine::Text> _buyOnePrice;     ///< "HeroGacha/BuyOneBtn/PriceText"
    engine::Ref<engine::Image> _buyOneIcon;     ///< "HeroGacha/BuyOneBtn/Image"
    engine::Ref<engine::Button> _buyTenBtn;     ///< "HeroGacha/BuyTenBtn"
    engine::Ref<engine::Text> _buyTenText;      ///< "HeroGacha/BuyTenBtn/Text"
    engine::Ref<engine::Text> _buyTenPrice;     ///< "HeroGacha/BuyTenBtn/PriceText"
    engine::Ref<engine::Image> _buyTenIcon;     ///< "HeroGacha/BuyTenBtn/Image"
    engine::Ref<engine::Image> _bannerImage;    ///< "HeroGacha/BannerText"
    engine::Ref<engine::Button> _probBtn;       ///< "ProbBtn"
    /// The jewel and ticket icons and the milestone rows, set in the template.
    std::shared_ptr<engine::Sprite> _gemSpr;
    std::shared_ptr<engine::Sprite> _ticketSpr;
    std::vector<engine::Ref<EventCeilingRewardItem>> _ceilingItemList;

    EventHeroGacha _eventHeroGacha;
    int _price = 0;
    int _price10 = 0;
    /// A pull is being handled: from the tap until its reply and the re-reads it started have
    /// answered, or until a popup or notice ends the tap. Both buttons share it.
    PressLock _clickedBtn;

    /// Fills the tab from the event's record.
    void SetUI(const EventHeroGacha& heroGacha);
    void SetOne();
    void SetTen();
    void ClickBuyOneBtn();
    void ClickBuyTenBtn();
    void CallbackBuy(const WebRequestPtr& www);
    /// Opens the gacha probability page.
    void ClickProbBtn();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Pull(bool ten);
};
