#pragma once

#include <set>
#include <vector>

#include "common_ui/GeneralTabUI.h"
#include "common_ui/LobbyWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class CharacterData;
class Pet;
class PetStatPopup;
class VikingItem;
class VikingPetItem;

/// The collection tab of the lobby: heroes, army units and pets in three tabs, each split into
/// an owned and a not-owned section of cards in rows of four. It keeps one sort for the life of
/// the screen, rebuilds a tab's cards whenever the tab or a sort is chosen, and keeps the
/// identifiers of each section's cards in display order, through which the detail screens step
/// to the previous or next character. Every build destroys and recreates the tab's cards.
class VikingListUI : public LobbyWindow {
    ENGINE_COMPONENT(VikingListUI)
public:
    static void Reflect(engine::TypeBuilder<VikingListUI>& builder);

    enum class VikingSort : int { None = 0, VS_Power = 1, VS_Grade = 2, VS_Level = 3, VS_Gain = 4 };

    /// Height of a row of four cards: hero sections, army-unit sections, owned and not-owned
    /// pet sections.
    static constexpr float kHeroRowHeight = 300.0f;
    static constexpr float kNormalRowHeight = 180.0f;
    static constexpr float kHavePetRowHeight = 247.0f;
    static constexpr float kNotHavePetRowHeight = 180.0f;

    /// The current sort, kept across showings.
    VikingSort _vikingSort = VikingSort::VS_Grade;
    /// The hero list was built last (else the army-unit or the pet list): a sort rebuilds the
    /// hero list, otherwise the army-unit list.
    bool _isHero = true;

    engine::Ref<GeneralTabUI> _tabHero;                ///< "Tabs/HeroTab"
    engine::Ref<GeneralTabUI> _tabNormal;              ///< "Tabs/NormalTab"
    engine::Ref<GeneralTabUI> _tabPet;                 ///< "Tabs/PetTab"
    engine::Ref<engine::GameObject> _heroScrollObj;    ///< "HeroScroll"
    engine::Ref<engine::GameObject> _normalScrollObj;  ///< "NormalScroll"
    engine::Ref<engine::GameObject> _petScrollObj;     ///< "PetScroll"
    engine::Ref<engine::Button> _sortBtn;              ///< "Sort/SortBtn", opens the menu
    engine::Ref<engine::GameObject> _sortListObj;      ///< "Sort/SortList", the open menu
    engine::Ref<engine::Button> _sortPowerBtn;         ///< "Sort/SortList/Header", closes it
    engine::Ref<engine::Button> _gradeBtn;             ///< "Sort/SortList/GradeBtn"
    engine::Ref<engine::Button> _levelBtn;             ///< "Sort/SortList/LevelBtn"
    engine::Ref<engine::Button> _gainBtn;              ///< "Sort/SortList/GainBtn"
    engine::Ref<engine::Text> _sortOnText;             ///< "Sort/SortList/Header/Text"
    engine::Ref<engine::Text> _sortOnText2;            ///< "Sort/SortBtn/Text"
    engine::Ref<engine::Button> _petStatBtn;           ///< "PetStatBtn", on the Pet tab only
    engine::Ref<PetStatPopup> _petStatPopup;           ///< "PetStatPopup"
    engine::Ref<VikingItem> _vikingHeroItem;           ///< "HeroScroll/VikingListItem"
    engine::Ref<VikingItem> _vikingItem;               ///< "NormalScroll/VikingListItem"
    engine::Ref<VikingPetItem> _petItem;               ///< "PetScroll/VikingListItem"
    /// The six sections, each also the container of its cards: "<Tab>Scroll/Viewport/Content/
    /// Have" and ".../NotHave".
    engine::Ref<engine::RectTransform> _haveHeroRect, _notHaveHeroRect;
    engine::Ref<engine::RectTransform> _haveNormalRect, _notHaveNormalRect;
    engine::Ref<engine::RectTransform> _havePetRect, _notHavePetRect;
    engine::Ref<engine::Transform> _haveHeroContentTrans, _heroContentTrans;
    engine::Ref<engine::Transform> _haveNormalContentTrans, _normalContentTrans;
    engine::Ref<engine::Transform> _havePetContentTrans, _petContentTrans;

    /// The cards of each section, in display order.
    std::vector<engine::Ref<VikingItem>> _haveHeroItemList, _heroItemList;
    std::vector<engine::Ref<VikingItem>> _haveNormalItemList, _normalItemList;
    std::vector<engine::Ref<VikingPetItem>> _havePetItemList, _petItemList;
    /// characterIndex of each hero and army-unit card, in display order.
    std::vector<int> _haveHeroIndexList, _notHaveHeroIndexList;
    std::vector<int> _haveCharIndexList, _notHaveCharIndexList;
    /// unitGroup of each pet card, in display order.
    std::vector<int> _havePetIndexList, _notHavePetIndexList;

    // --- Buttons --------------------------------------------------------------------------

    void ClickHeroTab();
    void ClickNormalTab();
    /// Reloads the pet list first; the tab switches when that has finished, whatever its
    /// outcome (a failed reload shows the pets held before).
    void ClickPetTab();
    void ClickSortList();
    void ClickSortOpenedBtn();
    void ClickSortGradeBtn();
    void ClickSortLevelBtn();
    void ClickSortGainBtn();
    void ClickPetStatBtn();

    // --- Lists ----------------------------------------------------------------------------

    /// Destroy every card of both sections of a tab and empty its card and index lists.
    void ResetHeroList();
    void ResetNormalList();
    void ResetPetList();
    /// Build one tab's two sections with sort `v`.
    void SetHeroScroll(VikingSort v);
    void SetNormalScroll(VikingSort v);
    void SetPetScroll(VikingSort v);
    /// Rebuilds the hero list (after `_isHero`) or the army-unit list with the current sort and
    /// closes the sort menu.
    void SetSortList();
    /// Rebuilds the pet tab from the pets held now, while the pet area is shown (a reload that
    /// ends after the player left the Pet tab changes nothing: the tab is built anew when it is
    /// chosen again).
    void RefreshPetScroll();

    /// The character before or after `index` in the section the detail screen came from
    /// (wrapping at both ends); null, after the "no character" notice, when `index` is not in
    /// that section.
    const CharacterData* GetNextChar(int index, bool isNext, bool isHero, bool isHave);
    /// The same for pets, by unitGroup.
    const Pet* GetNextPet(int index, bool isNext, bool isHave);

    /// Whether a rented pet's card may ask for the pet list after the rental ended: true once
    /// per pet group and showing of the pet tab.
    bool TakePetReload(int petGroup);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTab(GeneralTabUI* selected, engine::GameObject* area);
    static int NeighbourOf(const std::vector<int>& list, int index, bool isNext);
    static void SetSectionHeight(engine::RectTransform* rect, std::size_t cards, float rowHeight);
    void NoCharacterNotice();

    /// Pet groups whose cards asked for a reload in this showing of the pet tab.
    std::set<int> petReloads_;
};
