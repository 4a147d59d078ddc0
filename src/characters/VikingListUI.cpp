/*
 * Runs the collection window, which shows heroes, army units or pets as an owned section followed
 * by a not-owned one. Opening the window or tapping a tab shows one scroll area, empties that
 * kind's lists and refills them from the tables and the player's data; the pet tab does so only
 * once the server has answered. Each refill appends cards and, beside them, index lists in the
 * same order, so a reset has to come before it. GetNextChar and GetNextPet walk those index lists
 * to find the row before or after a given one. The chosen sort is kept in _vikingSort and shared
 * by the tabs.
 */
#include "characters/VikingListUI.h"

#include <algorithm>
#include <cstddef>
#include <functional>

#include "characters/PetStatPopup.h"
#include "characters/VikingItem.h"
#include "characters/VikingPetItem.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "services/SoundManager.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/UserRequests.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/PetData.h"

ENGINE_REGISTER_COMPONENT(VikingListUI);

namespace {

// These prefixes end in a slash because VikingSectionPath joins the section name straight on:
// "HeroScroll/Viewport/Content/" and "Have" give "HeroScroll/Viewport/Content/Have".
constexpr const char* kVikingHeroContent = "HeroScroll/Viewport/Content/";
constexpr const char* kVikingNormalContent = "NormalScroll/Viewport/Content/";
constexpr const char* kVikingPetContent = "PetScroll/Viewport/Content/";

std::string VikingSectionPath(const char* content, const char* section) {
    return std::string(content) + section;
}

/// The char_code of every owned unit, newest first, as the Normal deck lists them.
std::vector<int> VikingOwnedCharCodes() {
    std::vector<int> codes;
    const auto units = GameData::InvenData.GetInventoryDataList(
        ArmyListType::OnlyNotAllDeck, ArmyListSortType::DefaultRecent, ZUG::eDeckIndex::Normal);
    // With no inventory list the codes stay empty, so no group counts as owned and the collection
    // rows end up in the not-owned section.
    if (units) {
        for (const auto& unit : *units)
            codes.push_back(unit->char_code);
    }
    return codes;
}

/// Whether a unit of the codes has a row of that unit group (codes without a row are ignored).
bool VikingOwnsGroup(const CharacterDatas& table, const std::vector<int>& codes, int unitGroup) {
    // Groups are compared rather than row indexes, so owning a unit under one row also keeps the
    // group's other rows out of the not-owned section.
    return std::any_of(codes.begin(), codes.end(), [&](int code) {
        const CharacterData* row = table.GetCharacter(code);
        return row && row->unitGroup == unitGroup;
    });
}

/// A fresh card from a hidden template, shown, under the container at scale 1.
template <class Card>
Card* VikingMakeCard(const engine::Ref<Card>& templ, engine::Transform* container) {
    // A missing template or container yields null instead of a card. The callers then add neither
    // a card nor an index, which keeps the two lists in step.
    if (!templ || !container)
        return nullptr;
    engine::GameObject* copy =
        engine::Object::Instantiate(templ->GetGameObject(), container->GetGameObject());
    if (!copy)
        return nullptr;
    // The template is hidden, so its copy has to be switched on here. The caller fills the card
    // only after this function returns, when the copy is already active.
    copy->SetActive(true);
    copy->GetTransform()->SetLocalScale({1, 1, 1});
    return copy->GetComponent<Card>();
}

template <class Card>
void VikingDestroyCards(std::vector<engine::Ref<Card>>& cards) {
    for (const auto& card : cards) {
        // The cards' game objects are destroyed explicitly, because clearing the list alone would
        // only drop the references and leave the objects under their container.
        if (card)
            engine::Object::Destroy(card->GetGameObject());
    }
    cards.clear();
}

}  // namespace

void VikingListUI::Reflect(engine::TypeBuilder<VikingListUI>& builder) {
    // The Have and NotHave objects are each linked twice: the Rect field is used to set the
    // section's height, the ContentTrans field as the parent of new cards. The template cards sit
    // directly under their scroll object, outside these containers. _sortPowerBtn is the header of
    // the opened sort list, and its tap closes that list.
    builder.Base<LobbyWindow>()
        .Child("_tabHero", &VikingListUI::_tabHero, "Tabs/HeroTab")
        .Child("_tabNormal", &VikingListUI::_tabNormal, "Tabs/NormalTab")
        .Child("_tabPet", &VikingListUI::_tabPet, "Tabs/PetTab")
        .Child("_heroScrollObj", &VikingListUI::_heroScrollObj, "HeroScroll")
        .Child("_normalScrollObj", &VikingListUI::_normalScrollObj, "NormalScroll")
        .Child("_petScrollObj", &VikingListUI::_petScrollObj, "PetScroll")
        .Child("_sortBtn", &VikingListUI::_sortBtn, "Sort/SortBtn")
        .Child("_sortListObj", &VikingListUI::_sortListObj, "Sort/SortList")
        .Child("_sortPowerBtn", &VikingListUI::_sortPowerBtn, "Sort/SortList/Header")
        .Child("_gradeBtn", &VikingListUI::_gradeBtn, "Sort/SortList/GradeBtn")
        .Child("_levelBtn", &VikingListUI::_levelBtn, "Sort/SortList/LevelBtn")
        .Child("_gainBtn", &VikingListUI::_gainBtn, "Sort/SortList/GainBtn")
        .Child("_sortOnText", &VikingListUI::_sortOnText, "Sort/SortList/Header/Text")
        .Child("_sortOnText2", &VikingListUI::_sortOnText2, "Sort/SortBtn/Text")
        .Child("_petStatBtn", &VikingListUI::_petStatBtn, "PetStatBtn")
        .Child("_petStatPopup", &VikingListUI::_petStatPopup, "PetStatPopup")
        .Child("_vikingHeroItem", &VikingListUI::_vikingHeroItem, "HeroScroll/VikingListItem")
        .Child("_vikingItem", &VikingListUI::_vikingItem, "NormalScroll/VikingListItem")
        .Child("_petItem", &VikingListUI::_petItem, "PetScroll/VikingListItem")
        .Child("_haveHeroRect", &VikingListUI::_haveHeroRect,
               VikingSectionPath(kVikingHeroContent, "Have"))
        .Child("_notHaveHeroRect", &VikingListUI::_notHaveHeroRect,
               VikingSectionPath(kVikingHeroContent, "NotHave"))
        .Child("_haveNormalRect", &VikingListUI::_haveNormalRect,
               VikingSectionPath(kVikingNormalContent, "Have"))
        .Child("_notHaveNormalRect", &VikingListUI::_notHaveNormalRect,
               VikingSectionPath(kVikingNormalContent, "NotHave"))
        .Child("_havePetRect", &VikingListUI::_havePetRect,
               VikingSectionPath(kVikingPetContent, "Have"))
        .Child("_notHavePetRect", &VikingListUI::_notHavePetRect,
               VikingSectionPath(kVikingPetContent, "NotHave"))
        .Child("_haveHeroContentTrans", &VikingListUI::_haveHeroContentTrans,
               VikingSectionPath(kVikingHeroContent, "Have"))
        .Child("_heroContentTrans", &VikingListUI::_heroContentTrans,
               VikingSectionPath(kVikingHeroContent, "NotHave"))
        .Child("_haveNormalContentTrans", &VikingListUI::_haveNormalContentTrans,
               VikingSectionPath(kVikingNormalContent, "Have"))
        .Child("_normalContentTrans", &VikingListUI::_normalContentTrans,
               VikingSectionPath(kVikingNormalContent, "NotHave"))
        .Child("_havePetContentTrans", &VikingListUI::_havePetContentTrans,
               VikingSectionPath(kVikingPetContent, "Have"))
        .Child("_petContentTrans", &VikingListUI::_petContentTrans,
               VikingSectionPath(kVikingPetContent, "NotHave"));
}

void VikingListUI::Awake() {
    LobbyWindow::Awake();
    if (_sortListObj)
        _sortListObj->SetActive(false);
}

// The window opens on the hero tab with the sort chosen last. The steps of ClickHeroTab are
// repeated here rather than called, which leaves out the click sound.
void VikingListUI::OnEnable() {
    LobbyWindow::OnEnable();
    // A tab that is not linked gives a null button, which the loop below passes over, so one
    // missing child does not stop the other buttons from being bound.
    const std::pair<engine::Button*, void (VikingListUI::*)()> buttons[] = {
        {_tabHero ? _tabHero->GetGameObject()->GetComponent<engine::Button>() : nullptr,
         &VikingListUI::ClickHeroTab},
        {_tabNormal ? _tabNormal->GetGameObject()->GetComponent<engine::Button>() : nullptr,
         &VikingListUI::ClickNormalTab},
        {_tabPet ? _tabPet->GetGameObject()->GetComponent<engine::Button>() : nullptr,
         &VikingListUI::ClickPetTab},
        {_sortBtn.Get(), &VikingListUI::ClickSortList},
        {_sortPowerBtn.Get(), &VikingListUI::ClickSortOpenedBtn},
        {_gradeBtn.Get(), &VikingListUI::ClickSortGradeBtn},
        {_levelBtn.Get(), &VikingListUI::ClickSortLevelBtn},
        {_gainBtn.Get(), &VikingListUI::ClickSortGainBtn},
        {_petStatBtn.Get(), &VikingListUI::ClickPetStatBtn},
    };
    for (const auto& [button, handler] : buttons) {
        // The handler is copied into h because a structured binding cannot be captured directly by
        // a lambda in C++17. The copy also outlives the local array, which is gone by the time a
        // button is tapped.
        if (button)
            BindWhileEnabled(button->onClick, [this, h = handler] { (this->*h)(); });
    }
    // Emptying the set lets TakePetReload grant each pet group one more reload during this opening
    // of the window.
    petReloads_.clear();
    ShowTab(_tabHero.Get(), _heroScrollObj.Get());
    if (_petStatBtn)
        _petStatBtn->GetGameObject()->SetActive(false);
    ResetHeroList();
    SetHeroScroll(_vikingSort);
}

// The cards and index lists of all three kinds are dropped, so while the window is closed
// GetNextChar and GetNextPet find no neighbour until a list is built again.
void VikingListUI::OnDisable() {
    LobbyWindow::OnDisable();
    ResetHeroList();
    ResetNormalList();
    ResetPetList();
}

// --- Tabs -------------------------------------------------------------------------------------

void VikingListUI::ShowTab(GeneralTabUI* selected, engine::GameObject* area) {
    // Selection is by pointer comparison, so at most one tab is enabled and one area shown. If the
    // wanted area is not linked, the null matches no existing scroll and all of them are hidden.
    for (GeneralTabUI* tab : {_tabHero.Get(), _tabNormal.Get(), _tabPet.Get()}) {
        if (!tab)
            continue;
        if (tab == selected)
            tab->TabEnable();
        else
            tab->TabDisable();
    }
    for (engine::GameObject* scroll :
         {_heroScrollObj.Get(), _normalScrollObj.Get(), _petScrollObj.Get()}) {
        if (scroll)
            scroll->SetActive(scroll == area);
    }
}

void VikingListUI::ClickHeroTab() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    ShowTab(_tabHero.Get(), _heroScrollObj.Get());
    if (_petStatBtn)
        _petStatBtn->GetGameObject()->SetActive(false);
    // The list is rebuilt on each tap, so changes in the inventory since the last build show up.
    // The reset comes first because SetHeroScroll only appends.
    ResetHeroList();
    SetHeroScroll(_vikingSort);
}

void VikingListUI::ClickNormalTab() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    ShowTab(_tabNormal.Get(), _normalScrollObj.Get());
    if (_petStatBtn)
        _petStatBtn->GetGameObject()->SetActive(false);
    ResetNormalList();
    SetNormalScroll(_vikingSort);
}

// The switch waits for the server's pet list: until the reply arrives the former tab stays on
// screen, and even the click sound is part of the reply handler.
void VikingListUI::ClickPetTab() {
    engine::Ref<VikingListUI> self(this);
    GameData::GetInstance()->Send(UserRequests::RequestGetPetList{}, [self](const WebRequestPtr&) {
        // The reply can come after the window was closed or destroyed. The held reference and the
        // IsShown test drop it then, so no cards are built into a window nobody sees.
        if (!self || !self->IsShown())
            return;
        SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
        self->ShowTab(self->_tabPet.Get(), self->_petScrollObj.Get());
        if (self->_petStatBtn)
            self->_petStatBtn->GetGameObject()->SetActive(true);
        // A tap on the tab makes the pet groups eligible for a reload again, whereas
        // RefreshPetScroll leaves the set untouched.
        self->petReloads_.clear();
        self->ResetPetList();
        self->SetPetScroll(self->_vikingSort);
    });
}

void VikingListUI::ClickPetStatBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    if (!_petStatPopup)
        return;
    _petStatPopup->GetGameObject()->SetActive(true);
    // The text is set again on each tap, so the popup does not keep the values of an earlier
    // opening.
    _petStatPopup->SetText();
}

// --- Sort -------------------------------------------------------------------------------------

void VikingListUI::ClickSortList() {
    if (_sortListObj)
        _sortListObj->SetActive(true);
}

void VikingListUI::ClickSortOpenedBtn() {
    if (_sortListObj)
        _sortListObj->SetActive(false);
}

namespace {

// The chosen order is written in two places, the header of the opened list and the button that
// opens it, so both have to change together.
void VikingSortLabel(engine::Text* a, engine::Text* b, const char* label) {
    for (engine::Text* text : {a, b}) {
        if (text)
            text->text = label;
    }
}

}  // namespace

// The sort is stored before SetSortList runs, because the rebuild reads it from _vikingSort. The
// same value is used when another tab is opened later.
void VikingListUI::ClickSortGradeBtn() {
    _vikingSort = VikingSort::VS_Grade;
    VikingSortLabel(_sortOnText.Get(), _sortOnText2.Get(), "등급");
    SetSortList();
}

void VikingListUI::ClickSortLevelBtn() {
    // This button sorts by powerRating, in agreement with the label it sets.
    _vikingSort = VikingSort::VS_Power;
    VikingSortLabel(_sortOnText.Get(), _sortOnText2.Get(), "전투력");
    SetSortList();
}

void VikingListUI::ClickSortGainBtn() {
    // VS_Gain has no key in VikingSortOwnedRows, so choosing it leaves the owned rows in the order
    // the table function returned them.
    _vikingSort = VikingSort::VS_Gain;
    VikingSortLabel(_sortOnText.Get(), _sortOnText2.Get(), "획득");
    SetSortList();
}

void VikingListUI::SetSortList() {
    if (_isHero) {
        ResetHeroList();
        SetHeroScroll(_vikingSort);
    } else {
        ResetNormalList();
        SetNormalScroll(_vikingSort);
    }
    if (_sortListObj)
        _sortListObj->SetActive(false);
}

// --- Lists ------------------------------------------------------------------------------------

void VikingListUI::ResetHeroList() {
    // The index lists are cleared together with the cards; otherwise stepping to the next
    // character would still visit rows of the earlier build, and the next fill would append to
    // them.
    VikingDestroyCards(_haveHeroItemList);
    VikingDestroyCards(_heroItemList);
    _haveHeroIndexList.clear();
    _notHaveHeroIndexList.clear();
}

void VikingListUI::ResetNormalList() {
    VikingDestroyCards(_haveNormalItemList);
    VikingDestroyCards(_normalItemList);
    _haveCharIndexList.clear();
    _notHaveCharIndexList.clear();
}

void VikingListUI::ResetPetList() {
    VikingDestroyCards(_havePetItemList);
    VikingDestroyCards(_petItemList);
    _havePetIndexList.clear();
    _notHavePetIndexList.clear();
}

void VikingListUI::SetSectionHeight(engine::RectTransform* rect, std::size_t cards,
                                    float rowHeight) {
    // One row height per started row of four; an empty section is 0 high, so a section that
    // lost its last card does not keep the height of its earlier build.
    if (!rect)
        return;
    // Adding 3 before the integer division rounds up: 4 cards give 7 / 4 = 1 row, 5 cards give 8 /
    // 4 = 2, and 0 cards give 3 / 4 = 0.
    const std::size_t rows = (cards + 3) / 4;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                    static_cast<float>(rows) * rowHeight);
}

namespace {

/// The owned rows reordered by the sort, highest key first, stable.
void VikingSortOwnedRows(std::vector<const CharacterData*>& rows, VikingListUI::VikingSort v) {
    // The sort value selects one integer key, so the single comparison below serves every order. A
    // value without a key returns early and leaves the rows untouched.
    std::function<int(const CharacterData*)> key;
    switch (v) {
        case VikingListUI::VikingSort::VS_Power:
            key = [](const CharacterData* row) { return row->powerRating; };
            break;
        case VikingListUI::VikingSort::VS_Grade:
            key = [](const CharacterData* row) { return row->rarity; };
            break;
        case VikingListUI::VikingSort::VS_Level:
            key = [](const CharacterData* row) { return row->tier; };
            break;
        default:
            return;
    }
    // The comparison has to be a strict "greater", since std::stable_sort requires that equal
    // elements compare false both ways. Power ratings 300, 500, 300 become 500, 300, 300, with the
    // two equal rows in their former order.
    std::stable_sort(
        rows.begin(), rows.end(),
        [&key](const CharacterData* a, const CharacterData* b) { return key(a) > key(b); });
}

}  // namespace

// Appends cards to both hero sections, so ResetHeroList has to run first. The sort touches only
// the owned rows; the not-owned ones keep the order of the table's collection list.
void VikingListUI::SetHeroScroll(VikingSort v) {
    _isHero = true;
    const auto& table = GameBalance::characterData;
    if (!table)
        return;
    // The codes are read once and serve both sections, so the owned list and the test for the
    // not-owned rows rest on the same state of the inventory.
    const std::vector<int> codes = VikingOwnedCharCodes();
    std::vector<const CharacterData*> owned = table->GetHaveHeroCollectionList(codes);
    VikingSortOwnedRows(owned, v);
    for (const CharacterData* row : owned) {
        if (VikingItem* card = VikingMakeCard(_vikingHeroItem, _haveHeroContentTrans.Get())) {
            card->SetHeroUI(row, true);
            // The index is recorded only when a card was made, in the order of display. This is
            // what lets GetNextChar move through the characters as they are seen on screen.
            _haveHeroIndexList.push_back(row->characterIndex);
            _haveHeroItemList.emplace_back(card);
        }
    }
    // The height counts the cards actually made rather than the rows found, so a card that could
    // not be created leaves no gap.
    SetSectionHeight(_haveHeroRect.Get(), _haveHeroItemList.size(), kHeroRowHeight);

    for (const CharacterData* row : table->GetCollectionList()) {
        // The collection list holds more than one unit type, so heroes, type 2, are picked out
        // here before their group is checked against the owned codes.
        if (row->unitType != 2 || VikingOwnsGroup(*table, codes, row->unitGroup))
            continue;
        if (VikingItem* card = VikingMakeCard(_vikingHeroItem, _heroContentTrans.Get())) {
            card->SetHeroUI(row, false);
            _notHaveHeroIndexList.push_back(row->characterIndex);
            _heroItemList.emplace_back(card);
        }
    }
    SetSectionHeight(_notHaveHeroRect.Get(), _heroItemList.size(), kHeroRowHeight);
}

// Works like SetHeroScroll for army units, with type 1 rows, the other template, and its own lists
// and row height. Clearing _isHero makes a later sort choice rebuild this list instead of the
// heroes.
void VikingListUI::SetNormalScroll(VikingSort v) {
    _isHero = false;
    const auto& table = GameBalance::characterData;
    if (!table)
        return;
    const std::vector<int> codes = VikingOwnedCharCodes();
    std::vector<const CharacterData*> owned = table->GetHaveNormalCollectionList(codes);
    VikingSortOwnedRows(owned, v);
    for (const CharacterData* row : owned) {
        if (VikingItem* card = VikingMakeCard(_vikingItem, _haveNormalContentTrans.Get())) {
            card->SetNormalUI(row, true);
            _haveCharIndexList.push_back(row->characterIndex);
            _haveNormalItemList.emplace_back(card);
        }
    }
    SetSectionHeight(_haveNormalRect.Get(), _haveNormalItemList.size(), kNormalRowHeight);

    for (const CharacterData* row : table->GetCollectionList()) {
        if (row->unitType != 1 || VikingOwnsGroup(*table, codes, row->unitGroup))
            continue;
        if (VikingItem* card = VikingMakeCard(_vikingItem, _normalContentTrans.Get())) {
            card->SetNormalUI(row, false);
            _notHaveCharIndexList.push_back(row->characterIndex);
            _normalItemList.emplace_back(card);
        }
    }
    SetSectionHeight(_notHaveNormalRect.Get(), _normalItemList.size(), kNormalRowHeight);
}

void VikingListUI::SetPetScroll(VikingSort v) {
    _isHero = false;
    const auto& table = GameBalance::petData;
    if (!table)
        return;
    // Every pet row of each rental's group, rentals in reply order, rows in table order.
    std::vector<const Pet*> owned;
    // Without a pet list from the server nothing counts as owned, and all pet rows go to the
    // second section.
    const auto& pets = GameData::GetInstance()->_userPetData;
    if (pets) {
        for (const UserPet& rental : pets->userPetList) {
            // The loop variable has to stay a reference: the lists keep the address of the table's
            // own row, and the address of a copy would dangle after each pass.
            for (const Pet& pet : table->pet) {
                if (pet.unitGroup == rental.pet_unit_group)
                    owned.push_back(&pet);
            }
        }
    }
    auto byRarity = [](const Pet* a, const Pet* b) { return a->rarity > b->rarity; };
    // Rarity is the only order pets are sorted by. With any other sort the owned pets stay in
    // reply order and the rest in table order.
    if (v == VikingSort::VS_Grade)
        std::stable_sort(owned.begin(), owned.end(), byRarity);
    for (const Pet* pet : owned) {
        if (VikingPetItem* card = VikingMakeCard(_petItem, _havePetContentTrans.Get())) {
            card->SetPetUI(pet, true);
            // Pets are listed by unit group, unlike characters, which are listed by
            // characterIndex. GetNextPet relies on this when it looks the neighbour up in the pet
            // table.
            _havePetIndexList.push_back(pet->unitGroup);
            _havePetItemList.emplace_back(card);
        }
    }
    SetSectionHeight(_havePetRect.Get(), _havePetItemList.size(), kHavePetRowHeight);

    std::vector<const Pet*> notOwned;
    for (const Pet& pet : table->pet) {
        // The test runs against the rows collected above, so a group is left out here exactly when
        // it appears in the owned section.
        const bool rented = std::any_of(owned.begin(), owned.end(), [&pet](const Pet* o) {
            return o->unitGroup == pet.unitGroup;
        });
        if (!rented)
            notOwned.push_back(&pet);
    }
    if (v == VikingSort::VS_Grade)
        std::stable_sort(notOwned.begin(), notOwned.end(), byRarity);
    for (const Pet* pet : notOwned) {
        if (VikingPetItem* card = VikingMakeCard(_petItem, _petContentTrans.Get())) {
            card->SetPetUI(pet, false);
            _notHavePetIndexList.push_back(pet->unitGroup);
            _petItemList.emplace_back(card);
        }
    }
    // The two pet sections use different row heights, so each must be sized with its own constant.
    SetSectionHeight(_notHavePetRect.Get(), _petItemList.size(), kNotHavePetRowHeight);
}

// Rebuilds the pet lists in place and does nothing while the pet area is hidden, where the next
// tap on the tab builds them anyway. petReloads_ is kept, so a group that has used its reload does
// not get another one through a refresh.
void VikingListUI::RefreshPetScroll() {
    if (!_petScrollObj || !_petScrollObj->ActiveInHierarchy())
        return;
    _petScrollObj->SetActive(false);
    ResetPetList();
    _petScrollObj->SetActive(true);
    SetPetScroll(_vikingSort);
}

bool VikingListUI::TakePetReload(int petGroup) {
    // Inserting reports whether the group was new: the first call for a group returns true, and
    // further calls return false until the set is cleared by opening the window or the pet tab.
    return petReloads_.insert(petGroup).second;
}

// --- Previous and next ------------------------------------------------------------------------

int VikingListUI::NeighbourOf(const std::vector<int>& list, int index, bool isNext) {
    // The search runs from the back, so for an index listed more than once the last place counts.
    // Pets can repeat, because all rows of a group share one entry value; stepping forward from
    // the last of them leaves the group.
    const auto found = std::find(list.rbegin(), list.rend(), index);
    // An empty list ends here too, so the remainder below is not taken with a size of 0. The
    // result 0 means "no neighbour", and callers do not look it up.
    if (found == list.rend())
        return 0;
    // Turns the reverse iterator into a forward position. In {7, 9, 4}, searching 4 gives rend -
    // found = 3, so the position is 2.
    const std::size_t at = static_cast<std::size_t>(list.rend() - found) - 1;
    const std::size_t n = list.size();
    // Both directions wrap around: in {7, 9, 4} the next after 4 is 7, and the one before 7 is (0
    // + 3 - 1) % 3 = 2, again 4. Adding n before subtracting keeps the unsigned value from going
    // below zero. A list of one returns its own entry.
    return list[isNext ? (at + 1) % n : (at + n - 1) % n];
}

void VikingListUI::NoCharacterNotice() {
    // With no lobby hub the notice is skipped, but the callers still return null, so their result
    // does not depend on the popup.
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenNopticePopup("캐릭터가 없습니다.", LocalManager::GetStr("20003"), nullptr);
}

// The two flags must name the section that index comes from, as only that one list is searched.
// Null is returned, after a notice, when the index is not listed, the table is absent or the
// neighbour has no row, so the caller has to handle null.
const CharacterData* VikingListUI::GetNextChar(int index, bool isNext, bool isHero, bool isHave) {
    const std::vector<int>& list = isHero ? (isHave ? _haveHeroIndexList : _notHaveHeroIndexList)
                                          : (isHave ? _haveCharIndexList : _notHaveCharIndexList);
    const int neighbour = NeighbourOf(list, index, isNext);
    const CharacterData* row = neighbour != 0 && GameBalance::characterData
                                   ? GameBalance::characterData->GetCharacter(neighbour)
                                   : nullptr;
    if (!row)
        NoCharacterNotice();
    return row;
}

// Here index is a pet's unit group, matching what SetPetScroll records, and the neighbour's group
// is turned back into a row by GetPetData. Failure is reported as in GetNextChar, with the same
// notice and a null result.
const Pet* VikingListUI::GetNextPet(int index, bool isNext, bool isHave) {
    const std::vector<int>& list = isHave ? _havePetIndexList : _notHavePetIndexList;
    const int neighbour = NeighbourOf(list, index, isNext);
    const Pet* pet = neighbour != 0 && GameBalance::petData
                         ? GameBalance::petData->GetPetData(neighbour)
                         : nullptr;
    if (!pet)
        NoCharacterNotice();
    return pet;
}
