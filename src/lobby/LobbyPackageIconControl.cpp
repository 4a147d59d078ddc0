/*
 * Fills the lobby's shortcut column from a server list whenever the component is enabled, and
 * destroys the clones when it is disabled. OnEnable sends the request; CallbackLobbyIcon sorts the
 * reply, passes package records through SkipPackage and clones one of two templates for each
 * record it keeps. Each clone is handed a callback into ReloadUI, which empties the column and
 * requests the list afresh. The size of _iconList serves both as the limit check and as the next
 * icon's place.
 */
#include "lobby/LobbyPackageIconControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "lobby/LobbyPackageIcon.h"
#include "platform/WebRequest.h"
#include "shop/ShopBuyPopup.h"
#include "state/GameData.h"
#include "state/RequestActions.h"
#include "state/UserRequests.h"

ENGINE_REGISTER_COMPONENT(LobbyPackageIconControl);

void LobbyPackageIconControl::Reflect(engine::TypeBuilder<LobbyPackageIconControl>& builder) {
    builder.Field("_eventBase", &LobbyPackageIconControl::_eventBase)
        .Field("_packageBase", &LobbyPackageIconControl::_packageBase)
        .Field("_buyPopup", &LobbyPackageIconControl::_buyPopup);
}

void LobbyPackageIconControl::OnEnable() {
    engine::Ref<LobbyPackageIconControl> self(this);
    // The reply may come after this component is gone, so the callback holds a Ref and tests it
    // instead of capturing this.
    GameData::GetInstance()->Send(UserRequests::RequestGetLobbyIcon{},
                                  [self](const WebRequestPtr& www) {
                                      if (self)
                                          self->CallbackLobbyIcon(www);
                                  });
}

void LobbyPackageIconControl::OnDisable() {
    ResetIcons();
}

void LobbyPackageIconControl::ReloadUI() {
    ResetIcons();
    OnEnable();
}

void LobbyPackageIconControl::ResetIcons() {
    for (const auto& icon : _iconList) {
        if (icon)
            engine::Object::Destroy(icon->GetGameObject());
    }
    _iconList.clear();
}

bool LobbyPackageIconControl::SkipPackage(const LobbyIcon& icon) {
    const GameData* data = GameData::GetInstance();
    // These three packages are judged by their own GameData flags before the shop list is looked
    // at, so a purchased one stays out even while its row exists.
    if ((icon.event_id == 3200001 && data->is_purchased_begin) ||
        (icon.event_id == 3200008 && data->is_purchased_growup) ||
        (icon.event_id == 3200019 && data->is_purchased_colloseum))
        return true;
    const auto& shop = data->ShopData();
    const ShopData* row = shop ? shop->GetShopData(icon.event_id) : nullptr;
    // A package the shop list does not hold cannot be bought here: it stays out.
    if (!row)
        return true;
    // A max_pay of 0 means no limit. With max_pay 2, a recorded count of 1 keeps the icon and 2
    // drops it; a package without history counts as 0.
    if (row->max_pay != 0 && !shop->p_history.empty()) {
        int count = 0;
        for (const PackageHistory& h : shop->p_history) {
            if (h.package_code == icon.event_id)
                count = h.purchase_count;
        }
        if (count >= row->max_pay)
            return true;
    }
    return false;
}

void LobbyPackageIconControl::CallbackLobbyIcon(const WebRequestPtr& www) {
    auto data = ReadRecord<LobbyIconData>("lobbyIcon", www ? std::string_view(www->Text()) : "");
    if (!data)
        return;
    // Stable, so records that share a ui_order keep the order of the reply.
    std::stable_sort(
        data->lobbyIcon.begin(), data->lobbyIcon.end(),
        [](const LobbyIcon& a, const LobbyIcon& b) { return a.ui_order < b.ui_order; });
    _lobbyIconData = data;
    engine::Ref<LobbyPackageIconControl> self(this);
    for (const LobbyIcon& record : data->lobbyIcon) {
        // Counts the icons made, not the records read: a skipped package uses up no place.
        if (static_cast<int>(_iconList.size()) >= kMaxIcons)
            break;
        LobbyPackageIcon* base = nullptr;
        if (record.event_type == "e") {
            base = _eventBase.Get();
        } else if (record.event_type == "p") {
            if (SkipPackage(record))
                continue;
            base = _packageBase.Get();
        }
        // Reached with null for an unknown event_type or an unset template.
        if (!base)
            continue;
        engine::GameObject* clone =
            engine::Object::Instantiate(base->GetGameObject(), GetGameObject());
        // The templates are hidden, so the copy has to be switched on.
        clone->SetActive(true);
        clone->GetTransform()->SetLocalScale({1, 1, 1});
        auto* icon = clone->GetComponent<LobbyPackageIcon>();
        icon->SetIcon(
            record,
            [self] {
                if (self)
                    self->ReloadUI();
            },
            record.event_type == "p" ? _buyPopup.Get() : nullptr);
        // Taken before the icon is appended, so the first sits at y 50, the next at -50, then -150
        // and -250.
        const int i = static_cast<int>(_iconList.size());
        if (auto* rect = clone->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({574.0f, 50.0f - 100.0f * static_cast<float>(i)});
        _iconList.emplace_back(icon);
    }
}
