/*
 * Runs the reveal screen from opening to close around one timer coroutine. An opening stores the
 * caller's actions, activates the screen, fills the card or grid and starts OnBtn, which brings
 * the buttons back after the wait. SetPrice sets the price and currency that OnBtn compares with
 * the player's balance, so it has to run before the wait ends. Both button presses hide the shown
 * reveal first and then run the stored action.
 */
#include "shop/GachaUI.h"

#include <memory>
#include <utility>

#include "common_ui/LobbyHub.h"
#include "engine/core/Application.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "platform/Format.h"
#include "shop/GachaHeroInfoSet.h"
#include "shop/GachaTenUI.h"
#include "shop/GachaUnitInfoSet.h"
#include "state/ChatData.h"
#include "state/GameData.h"
#include "tables/CharacterDatas.h"

ENGINE_REGISTER_COMPONENT(GachaUI);

namespace {

constexpr float kSingleRevealSeconds = 3.0f;
constexpr float kTenRevealSeconds = 4.0f;
// The close button's place beside the one-more button, and alone.
constexpr float kCloseBesideOneMoreX = 110.9f;

constexpr const char* kRoyalTicketIcon = "Sprites/Shop/Icon_SummonTicket";
constexpr const char* kEventTicketIcon = "Sprites/Event/Event_HeroTicketIcon";
constexpr const char* kJewelIcon = "Sprites/Shop/Shop_GemIcon1";

void ShowRevealPart(engine::Component* c, bool on) {
    if (c) {
        c->GetGameObject()->SetActive(on);
    }
}

// Replaces x alone and writes y and z back as they were, so the button keeps the height given by
// the template.
void MoveRevealButtonX(engine::Component* c, float x) {
    if (!c) {
        return;
    }
    engine::Transform* t = c->GetTransform();
    glm::vec3 p = t->LocalPosition();
    p.x = x;
    t->SetLocalPosition(p);
}

}  // namespace

void GachaUI::Reflect(engine::TypeBuilder<GachaUI>& builder) {
    builder.Child("_heroCommonObj", &GachaUI::_heroCommonObj, "HeroCommon")
        .Child("_heroRareObj", &GachaUI::_heroRareObj, "HeroRare")
        .Child("_heroEpicObj", &GachaUI::_heroEpicObj, "HeroEpic")
        .Child("_heroLegendaryObj", &GachaUI::_heroLegendaryObj, "HeroLegendary")
        .Child("_unitCommonObj", &GachaUI::_unitCommonObj, "UnitCommon")
        .Child("_unitRareObj", &GachaUI::_unitRareObj, "UnitRare")
        .Child("_unitEpicObj", &GachaUI::_unitEpicObj, "UnitEpic")
        .Child("_unitLegendaryObj", &GachaUI::_unitLegendaryObj, "UnitLegendary")
        .Child("_gachaTenUI", &GachaUI::_gachaTenUI, "GachaTenUI")
        .Child("_closeBtn", &GachaUI::_closeBtn, "CheckBtn")
        .Child("_oneMoreBtn", &GachaUI::_oneMoreBtn, "OneMoreBtn")
        .Child("_oneMoreBtnPrice", &GachaUI::_oneMoreBtnPrice, "OneMoreBtn/Price")
        .Child("_oneMoreBtnIcon", &GachaUI::_oneMoreBtnIcon, "OneMoreBtn/Icon")
        .Child("_rawImage", &GachaUI::_rawImage, "RawImage")
        .Field("_isIngame", &GachaUI::_isIngame);
}

void GachaUI::Awake() {
    engine::LinkChildren(*this);
}

void GachaUI::OnEnable() {
    // Announcements of this reveal go out on the chat: a dead socket is connected again first.
    if (const auto& chat = GameData::GetInstance()->_chatData) {
        chat->ConnectionCheck();
    }
    // The bindings last while the screen is enabled, so they are made anew at each showing.
    if (_closeBtn) {
        BindWhileEnabled(_closeBtn->onClick, [this] { ClickBtn(); });
    }
    if (_oneMoreBtn) {
        BindWhileEnabled(_oneMoreBtn->onClick, [this] { ClickOneMoreBtn(); });
    }
    if (_rawImage) {
        _rawImage->texture =
            std::make_shared<engine::Texture>(engine::Screen::Width(), engine::Screen::Height());
    }
    if (!_isIngame) {
        if (LobbyHub* hub = LobbyHub::Find()) {
            hub->OnOffLobbyBottomUI(false);
            // Set only when a hub was found and its bar hidden, so OnDisable brings back a bar
            // that this screen took away and leaves it alone otherwise, as in battle.
            barHidden_ = true;
        }
    }
}

void GachaUI::OnDisable() {
    if (barHidden_) {
        barHidden_ = false;
        if (LobbyHub* hub = LobbyHub::Find()) {
            hub->OnOffLobbyBottomUI(true);
        }
    }
}

void GachaUI::StartButtonTimer(float time) {
    // One timer: a new opening starts the wait again.
    StopCoroutine("OnBtn");
    // StopCoroutine finds the running wait by this name, so the two strings must stay equal. With
    // different names an older wait would go on and show the buttons too early in the new reveal.
    StartCoroutine("OnBtn", OnBtn(time));
}

void GachaUI::OpenGachaObj(const CharacterData* d, std::function<void()> act,
                           std::function<void()> cancleAct) {
    // Each opening replaces both actions, which also drops the closing wrapper that OnBtn may have
    // put around the previous repeat.
    _act = std::move(act);
    _cancleAct = std::move(cancleAct);
    GetGameObject()->SetActive(true);
    if (d && d->rarity >= 1 && d->rarity <= 4) {
        const bool hero = d->unitType == 2;
        const engine::Ref<engine::GameObject>* heroes[] = {&_heroCommonObj, &_heroRareObj,
                                                           &_heroEpicObj, &_heroLegendaryObj};
        const engine::Ref<engine::GameObject>* units[] = {&_unitCommonObj, &_unitRareObj,
                                                          &_unitEpicObj, &_unitLegendaryObj};
        // The range check above keeps the index within the four entries: a hero of rarity 3 takes
        // heroes[2], the epic staging. Both arrays must stay in rarity order.
        engine::GameObject* reveal = (hero ? heroes : units)[d->rarity - 1]->Get();
        if (reveal) {
            reveal->SetActive(true);
            if (hero) {
                if (auto* card = reveal->GetComponentInChildren<GachaHeroInfoSet>())
                    card->SetHeroInfo(d);
            } else if (auto* card = reveal->GetComponentInChildren<GachaUnitInfoSet>()) {
                card->SetHeroInfo(d);
            }
        }
    }
    // The timer starts even when no staging was shown, so a null row or a rarity of 5 still ends
    // in a screen that can be closed.
    StartButtonTimer(kSingleRevealSeconds);
}

void GachaUI::OpenGachaTenObj(const std::vector<int>& codes, std::function<void()> act) {
    _act = std::move(act);
    // A close action left from an earlier single reveal would otherwise run when the grid is
    // closed.
    _cancleAct = nullptr;
    GetGameObject()->SetActive(true);
    if (GachaTenUI* grid = _gachaTenUI.Get()) {
        grid->GetGameObject()->SetActive(true);
        grid->GachaInfoSet(codes);
    }
    StartButtonTimer(kTenRevealSeconds);
}

// The repeat action, price and balance are looked at after the wait, not at the opening, so
// whatever changed in those seconds counts.
engine::Routine GachaUI::OnBtn(float time) {
    ShowRevealPart(_closeBtn.Get(), false);
    ShowRevealPart(_oneMoreBtn.Get(), false);
    co_await engine::WaitForSeconds(time);
    ShowRevealPart(_closeBtn.Get(), true);
    if (!_act) {
        ShowRevealPart(_oneMoreBtn.Get(), false);
        // Without a repeat the close button stands alone at x 0. Both branches set its place,
        // because the last opening may have left it at the other one.
        MoveRevealButtonX(_closeBtn.Get(), 0.0f);
        co_return;
    }
    ShowRevealPart(_oneMoreBtn.Get(), true);
    MoveRevealButtonX(_closeBtn.Get(), kCloseBesideOneMoreX);
    // A repeat the player cannot pay reports the shortage and closes the screen as well. The
    // balance compared is the one the shown price is counted in.
    if (PriceBalance() < _price) {
        // With 9 royal tickets against a price of 10, the repeat is wrapped: it still runs, so it
        // can report the shortage, and then the screen is hidden. The old action moves into the
        // wrapper before _act is assigned, so the wrapper never calls itself. The screen is
        // fetched through the Ref after the repeat and skipped if it is null.
        engine::Ref<GachaUI> self(this);
        _act = [repeat = std::move(_act), self] {
            if (repeat) {
                repeat();
            }
            if (GachaUI* screen = self.Get()) {
                screen->GetGameObject()->SetActive(false);
            }
        };
    }
}

std::int64_t GachaUI::PriceBalance() const {
    const GameData* data = GameData::GetInstance();
    switch (_priceCurrency) {
        case PriceCurrency::RoyalTicket:
            return data->RoyalGachaTicket();
        case PriceCurrency::EventTicket:
            // Counts as 0 while no money data is there, so any ticket price is then short.
            return data->Money() ? data->Money()->event_gacha_ticket : 0;
        case PriceCurrency::Jewel:
            // Jewels leave the switch for the cash balance below.
            break;
    }
    return data->Cash();
}

void GachaUI::SetPrice(int price, bool isTicket, bool isEventTicket, bool isTen) {
    const GameData* data = GameData::GetInstance();
    const std::int64_t royal = data->RoyalGachaTicket();
    // The event-ticket balance is read before the event tab re-reads the money after its pull,
    // so the tickets just spent are taken off first.
    const std::int64_t event = data->Money() ? data->Money()->event_gacha_ticket : 0;
    const char* icon = kJewelIcon;
    // Royal tickets are tried whenever isTicket is set, and event tickets only when it is not. A
    // ten pull with isTicket and 9 royal tickets therefore falls through to jewels, even if
    // isEventTicket is set too.
    if (isTicket && isTen && royal >= 10) {
        _price = 10;
        _priceCurrency = PriceCurrency::RoyalTicket;
        icon = kRoyalTicketIcon;
    } else if (isTicket && !isTen && royal >= 1) {
        _price = 1;
        _priceCurrency = PriceCurrency::RoyalTicket;
        icon = kRoyalTicketIcon;
    } else if (!isTicket && isEventTicket && isTen && event - 10 >= 10) {
        // Holding 19 event tickets leaves 9 after the pull just made, so jewels are shown; holding
        // 20 leaves 10 and reaches this branch.
        _price = 10;
        _priceCurrency = PriceCurrency::EventTicket;
        icon = kEventTicketIcon;
    } else if (!isTicket && isEventTicket && !isTen && event - 1 >= 1) {
        // Likewise for one pull: 2 held leave 1, which is enough, while 1 held leaves 0 and the
        // price goes to jewels.
        _price = 1;
        _priceCurrency = PriceCurrency::EventTicket;
        icon = kEventTicketIcon;
    } else {
        _price = price;
        _priceCurrency = PriceCurrency::Jewel;
    }
    if (_oneMoreBtnIcon) {
        _oneMoreBtnIcon->sprite = engine::Resources::Load<engine::Sprite>(icon);
    }
    if (_oneMoreBtnPrice) {
        // A jewel price gets thousands separators, 2700 becoming "2,700"; a ticket count is
        // written plainly.
        _oneMoreBtnPrice->text = _priceCurrency == PriceCurrency::Jewel
                                     ? platform::Format("{0:#,0}", _price)
                                     : std::to_string(_price);
    }
}

// Hides at most one object per call and looks at the grid only when no single staging is active.
// The openings do not clear an earlier staging, so one left active here would appear together with
// the next reveal.
void GachaUI::HideShownReveal() {
    const engine::Ref<engine::GameObject>* reveals[] = {
        &_heroCommonObj, &_heroRareObj, &_heroEpicObj, &_heroLegendaryObj,
        &_unitCommonObj, &_unitRareObj, &_unitEpicObj, &_unitLegendaryObj};
    for (const auto* reveal : reveals) {
        if (engine::GameObject* o = reveal->Get(); o && o->ActiveSelf()) {
            o->SetActive(false);
            return;
        }
    }
    if (GachaTenUI* grid = _gachaTenUI.Get(); grid && grid->GetGameObject()->ActiveSelf()) {
        grid->GetGameObject()->SetActive(false);
    }
}

void GachaUI::ClickBtn() {
    HideShownReveal();
    if (_cancleAct) {
        // A copy: the action may open a new reveal that replaces it.
        std::function<void()> act = _cancleAct;
        act();
    }
    GetGameObject()->SetActive(false);
}

void GachaUI::ClickOneMoreBtn() {
    HideShownReveal();
    if (_act) {
        // The screen itself stays active, ready for the reveal the repeat may open; in the
        // shortage case the wrapper made in OnBtn hides it.
        std::function<void()> act = _act;
        act();
    }
}
