/*
 * Shows one profile item on a card and equips it on a tap. SetUI stores the item and fills the
 * widgets, ClickEquip sends the choice to the server, and ChangeCallback records it in GameData
 * once the reply reports success, then passes the change to the lobby hub.
 */
#include "characters/CustomItem.h"

#include "characters/CharacterLooks.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/UserRequests.h"
#include "tables/ProfileItemData.h"

ENGINE_REGISTER_BASE_COMPONENT(CustomItem);

void CustomItem::Reflect(engine::TypeBuilder<CustomItem>& builder) {
    builder.Child("_nameText", &CustomItem::_nameText, "Name/Text")
        .Child("_equipObj", &CustomItem::_equipObj, "Equip");
}

void CustomItem::Awake() {
    engine::LinkChildren(*this);
}

void CustomItem::OnEnable() {
    if (_button)
        BindWhileEnabled(_button->onClick, [this] { ClickEquip(); });
}

// Returns a reference into the shared GameData, so SetUI compares against the same value that
// ChangeCallback overwrites.
int& CustomItem::EquippedId() const {
    return GameData::GetInstance()->profile_icon;
}

void CustomItem::SetUI(const ProfileItem* profile, bool isHave) {
    _profile = profile;
    _isHave = isHave;
    // With no item the widgets keep their earlier look, but the stored null makes ClickEquip do
    // nothing.
    if (!profile)
        return;
    if (_button) {
        CharacterLooks::SetSprite(_button->GetGameObject()->GetComponent<engine::Image>(),
                                  profile->itemImage);
        _button->interactable = isHave;
    }
    if (_nameText)
        _nameText->text = LocalManager::GetStr(profile->stringIndex);
    if (_equipObj)
        _equipObj->SetActive(profile->itemId == EquippedId());
}

void CustomItem::ClickEquip() {
    if (!_profile || !_isHave)
        return;
    // The reply may arrive after the card is gone; the Ref is tested then, and the reply is
    // dropped if it is empty.
    engine::Ref<CustomItem> self(this);
    GameData::GetInstance()->Send(UserRequests::UpdateUserProfile{.itemType = _profile->itemType,
                                                                  .itemCode = _profile->itemId},
                                  [self](const WebRequestPtr& www, bool ok) {
                                      if (self)
                                          self->ChangeCallback(www, ok);
                                  });
}

void CustomItem::ChangeCallback(const WebRequestPtr&, bool isSuccess) {
    LobbyHub* hub = LobbyHub::Find();
    if (!isSuccess || !_profile) {
        if (hub)
            hub->OpenRequestFailedNotice({});
        return;
    }
    // The new id is stored before the hub is told, so whatever the hub reads from GameData is
    // already current.
    EquippedId() = _profile->itemId;
    if (hub)
        hub->ChangeProfile(ProfileType());
}
