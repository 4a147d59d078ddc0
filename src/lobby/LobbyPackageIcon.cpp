/*
 * Shows one lobby shortcut, either an event or a package for sale, as the type letter in its
 * LobbyIcon decides. SetIcon stores the data, paints picture and text, and binds the click. An
 * event click goes to the hub by id, while a package click opens a buy popup whose callback leads
 * to ReloadIcon. That reloads the shop data, refreshes the lobby and runs the function handed to
 * SetIcon.
 */
#include "lobby/LobbyPackageIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "lobby/UIManager.h"
#include "shop/ShopBuyPopup.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(LobbyPackageIcon);

void LobbyPackageIcon::Reflect(engine::TypeBuilder<LobbyPackageIcon>& builder) {
    builder.Child("_icon", &LobbyPackageIcon::_icon, "Icon")
        .Child("_text", &LobbyPackageIcon::_text, "Text");
}

void LobbyPackageIcon::Awake() {
    engine::LinkChildren(*this);
    // The button has no entry in Reflect, so it is taken from the icon's own object.
    if (!_btn)
        _btn = GetGameObject()->GetComponent<engine::Button>();
}

// Clicks are bound in SetIcon, not on enabling, so an icon that was hidden needs another SetIcon
// call before it responds.
void LobbyPackageIcon::OnDisable() {
    if (_btn)
        _btn->onClick.RemoveAllListeners();
}

void LobbyPackageIcon::SetIcon(const LobbyIcon& lobbyIcon, std::function<void()> act,
                               ShopBuyPopup* buyPopup) {
    _lobbyIcon = lobbyIcon;
    _act = std::move(act);
    _buyPopup = buyPopup;
    struct Look {
        int id;
        const char* sprite;
        const char* key;
    };
    static constexpr Look kEvents[] = {
        {1, "Sprites/Lobby/LobbyIcon_AttendanceIcon", "25067"},
        {2, "Sprites/Lobby/LobbyIcon_GrowthIcon", "25068"},
        {7, "Sprites/Lobby/LobbyIcon_HeroIcon", "25171"},
        {8, "Sprites/Lobby/LobbyIcon_NewPickUpIcon", "25177"},
    };
    if (lobbyIcon.event_type == "e") {
        // An id outside the table keeps the picture and text already there, but its click is still
        // bound below.
        for (const Look& look : kEvents) {
            if (look.id != lobbyIcon.event_id)
                continue;
            if (_icon)
                _icon->sprite = engine::Resources::Load<engine::Sprite>(look.sprite);
            if (_text)
                _text->text = LocalManager::GetStr(look.key);
        }
        if (_btn)
            _btn->onClick.AddListener([this] { ClickEventIcon(); });
    } else if (lobbyIcon.event_type == "p") {
        if (_icon)
            _icon->sprite = engine::Resources::Load<engine::Sprite>("Sprites/ShopPackage/" +
                                                                    lobbyIcon.thumnail);
        // Without the item table or a matching item the text stays as it was; the picture does not
        // depend on either.
        const ItemData* item =
            GameBalance::itemData ? GameBalance::itemData->GetItem(lobbyIcon.event_id) : nullptr;
        if (item && _text)
            _text->text = LocalManager::GetStr(item->stringIndex);
        if (_btn)
            _btn->onClick.AddListener([this] { ClickPackageIcon(); });
    }
}

void LobbyPackageIcon::ClickEventIcon() {
    if (UIManager* hub = UIManager::FindInScene())
        hub->EventShortCut(_lobbyIcon.event_id);
}

void LobbyPackageIcon::ClickPackageIcon() {
    UIManager* hub = UIManager::FindInScene();
    const auto& shop = GameData::GetInstance()->ShopData();
    const ShopData* row = shop ? shop->GetShopData(_lobbyIcon.event_id) : nullptr;
    if (!hub || !row)
        return;
    // The icon may be destroyed while the buy popup is open, so the callback checks the Ref first.
    engine::Ref<LobbyPackageIcon> self(this);
    auto reload = [self] {
        if (self)
            self->ReloadIcon();
    };
    // The popup handed to SetIcon is preferred; the hub opens one only when that is absent or
    // gone.
    if (ShopBuyPopup* popup = _buyPopup.Get()) {
        popup->GetGameObject()->SetActive(true);
        popup->SetUI(*row, reload);
        return;
    }
    hub->OpenBuyPopup(*row, reload);
}

void LobbyPackageIcon::ReloadIcon() {
    if (!_act)
        return;
    // The lambda holds its own copy, so the function still runs if the icon is gone when the shop
    // data arrives. It runs last, after the top UI and currency are reset.
    std::function<void()> act = _act;
    if (UIManager* hub = UIManager::FindInScene()) {
        hub->ReloadShopData([act] {
            if (UIManager* h = UIManager::FindInScene()) {
                h->ResetTopUI();
                h->ResetMainLobbyCurrency();
            }
            act();
        });
    }
}
