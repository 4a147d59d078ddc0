#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/RequestCallback.h"

class ProfileItem;

/// What the three customisation cells (`CustomItem_Icon`, `CustomItem_Frame`, `CustomItem_Mark`)
/// share: a profile item's picture and name, its equipped marker, and its button, which equips
/// an owned item through the server. A cell of an item not owned ignores taps.
class CustomItem : public engine::Component {
    ENGINE_COMPONENT(CustomItem)
public:
    static void Reflect(engine::TypeBuilder<CustomItem>& builder);

    /// The cell's button with its picture; each kind finds it under its own name.
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _nameText;        ///< "Name/Text"
    engine::Ref<engine::GameObject> _equipObj;  ///< "Equip"

    /// The item shown: a row of the profile item table.
    const ProfileItem* _profile = nullptr;
    bool _isHave = false;

    /// Fills the cell: picture, name, the marker when the item is the equipped one of its kind,
    /// the button usable only for an owned item.
    void SetUI(const ProfileItem* profile, bool isHave);
    /// Sends the equip (also for the item equipped already).
    void ClickEquip();
    /// The equip's reply: on "1" the item becomes the equipped one of its kind and the profile
    /// refreshes; otherwise nothing changes and the failure notice shows.
    void ChangeCallback(const WebRequestPtr& www, bool isSuccess);

    /// The kind's profile type passed on after an equip: 1 icon, 2 frame, 3 mark.
    virtual int ProfileType() const { return 0; }
    /// GameData's equipped id of the kind.
    virtual int& EquippedId() const;

protected:
    void Awake() override;
    void OnEnable() override;
};
