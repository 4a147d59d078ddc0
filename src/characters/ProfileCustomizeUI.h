#pragma once

#include <optional>
#include <vector>

#include "common_ui/GeneralTabUI.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "state/ProfileUserInfo.h"

class CustomItem;
class CustomItem_Frame;
class CustomItem_Icon;
class CustomItem_Mark;
class ProfileItem;

/// The profile's customisation panel: three tabs (icons, frames, marks), each listing every item
/// of its kind from the profile item table, the owned ones first and then, in a second
/// container, the others. Ownership is worked out on the client from the item's row, the
/// profile record and the user state each time a tab is built.
class ProfileCustomizeUI : public engine::Component {
    ENGINE_COMPONENT(ProfileCustomizeUI)
public:
    static void Reflect(engine::TypeBuilder<ProfileCustomizeUI>& builder);

    engine::Ref<GeneralTabUI> _iconTab;         ///< "IconBtn"
    engine::Ref<GeneralTabUI> _frameTab;        ///< "FrameBtn"
    engine::Ref<GeneralTabUI> _markTab;         ///< "MarkBtn"
    engine::Ref<engine::GameObject> _iconObj;   ///< "IconContent"
    engine::Ref<engine::GameObject> _frameObj;  ///< "FrameContent"
    engine::Ref<engine::GameObject> _markObj;   ///< "MarkContent"
    /// Owned and not-owned containers: "<Kind>Content/List/Have" and ".../NotHave".
    engine::Ref<engine::Transform> _iconHaveContent, _iconNotHaveContent;
    engine::Ref<engine::Transform> _frameHaveContent, _frameNotHaveContent;
    engine::Ref<engine::Transform> _makrHaveContent, _makrNotHaveContent;
    /// Hidden template cells: "<Kind>Content/CustomItem_<Kind>".
    engine::Ref<CustomItem_Icon> _iconItem;
    engine::Ref<CustomItem_Frame> _frameItem;
    engine::Ref<CustomItem_Mark> _makrItem;
    /// The cells made for each kind.
    std::vector<engine::Ref<CustomItem>> _iconItemList, _frameItemList, _makrItemList;
    /// The player's profile record, handed over by the profile screen; without one every rule
    /// that reads it finds zeros.
    std::optional<ProfileUserInfo> _profileUserInfo;

    void ClickIconTab();
    void ClickFrameTab();
    void ClickMarkTab();
    /// Show the tab's panel, destroy its cells, then make the owned and the not-owned cells.
    void SetIconContent();
    void SetFrameContent();
    void SetMarkContent();
    void ResetIcon();
    void ResetFrame();
    void ResetMark();

    /// The ownership rules, one per kind, in table order: the owned items (each once, at its
    /// first place) and the items listed as not owned.
    struct Lists {
        std::vector<const ProfileItem*> owned;
        std::vector<const ProfileItem*> notOwned;
    };
    Lists IconLists() const;
    Lists FrameLists() const;
    Lists MarkLists() const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void SelectTab(GeneralTabUI* selected);
    void Build(const Lists& lists, const CustomItem* templ, engine::Transform* have,
               engine::Transform* notHave, std::vector<engine::Ref<CustomItem>>& cells);
    static void DestroyCells(std::vector<engine::Ref<CustomItem>>& cells);
};
