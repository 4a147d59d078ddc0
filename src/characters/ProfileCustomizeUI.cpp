/*
 * Shows the profile icons, frames and marks in three tabs, each split into owned and not owned
 * items. A tab click highlights the tab, shows its panel, destroys that kind's old cells, works
 * out the two lists again and builds new cells from them. Icon ownership comes from the inventory,
 * while frames and marks also depend on _profileUserInfo. Whoever opens the panel therefore has to
 * set that record before the frame or mark tab is built.
 */
#include "characters/ProfileCustomizeUI.h"

#include <algorithm>

#include "characters/CustomItem_Frame.h"
#include "characters/CustomItem_Icon.h"
#include "characters/CustomItem_Mark.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "state/GameData.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/ProfileItemData.h"

ENGINE_REGISTER_COMPONENT(ProfileCustomizeUI);

void ProfileCustomizeUI::Reflect(engine::TypeBuilder<ProfileCustomizeUI>& builder) {
    using P = ProfileCustomizeUI;
    builder.Child("_iconTab", &P::_iconTab, "IconBtn")
        .Child("_frameTab", &P::_frameTab, "FrameBtn")
        .Child("_markTab", &P::_markTab, "MarkBtn")
        .Child("_iconObj", &P::_iconObj, "IconContent")
        .Child("_frameObj", &P::_frameObj, "FrameContent")
        .Child("_markObj", &P::_markObj, "MarkContent")
        .Child("_iconHaveContent", &P::_iconHaveContent, "IconContent/List/Have")
        .Child("_iconNotHaveContent", &P::_iconNotHaveContent, "IconContent/List/NotHave")
        .Child("_frameHaveContent", &P::_frameHaveContent, "FrameContent/List/Have")
        .Child("_frameNotHaveContent", &P::_frameNotHaveContent, "FrameContent/List/NotHave")
        .Child("_makrHaveContent", &P::_makrHaveContent, "MarkContent/List/Have")
        .Child("_makrNotHaveContent", &P::_makrNotHaveContent, "MarkContent/List/NotHave")
        .Child("_iconItem", &P::_iconItem, "IconContent/CustomItem_Icon")
        .Child("_frameItem", &P::_frameItem, "FrameContent/CustomItem_Frame")
        .Child("_makrItem", &P::_makrItem, "MarkContent/CustomItem_Mark");
}

void ProfileCustomizeUI::Awake() {
    engine::LinkChildren(*this);
}

void ProfileCustomizeUI::OnEnable() {
    const std::pair<GeneralTabUI*, void (ProfileCustomizeUI::*)()> tabs[] = {
        {_iconTab.Get(), &ProfileCustomizeUI::ClickIconTab},
        {_frameTab.Get(), &ProfileCustomizeUI::ClickFrameTab},
        {_markTab.Get(), &ProfileCustomizeUI::ClickMarkTab},
    };
    for (const auto& [tab, handler] : tabs) {
        // The click comes from a Button on the same object as the tab; a tab without one can still
        // be highlighted but not pressed.
        auto* button = tab ? tab->GetGameObject()->GetComponent<engine::Button>() : nullptr;
        if (button)
            BindWhileEnabled(button->onClick, [this, h = handler] { (this->*h)(); });
    }
    // Each showing starts on the icon tab and rebuilds its cells, so changes in the inventory
    // since the last showing are picked up.
    ClickIconTab();
}

// --- Tabs -------------------------------------------------------------------------------------

void ProfileCustomizeUI::SelectTab(GeneralTabUI* selected) {
    // The other tabs are switched off explicitly, since a tab does not know when another is
    // chosen. If the selected tab is missing, all the rest end up disabled.
    for (GeneralTabUI* tab : {_iconTab.Get(), _frameTab.Get(), _markTab.Get()}) {
        if (!tab)
            continue;
        if (tab == selected)
            tab->TabEnable();
        else
            tab->TabDisable();
    }
}

void ProfileCustomizeUI::ClickIconTab() {
    SelectTab(_iconTab.Get());
    SetIconContent();
}

void ProfileCustomizeUI::ClickFrameTab() {
    SelectTab(_frameTab.Get());
    SetFrameContent();
}

void ProfileCustomizeUI::ClickMarkTab() {
    SelectTab(_markTab.Get());
    SetMarkContent();
}

namespace {

// The list has to include the panel to show, because only listed panels are touched.
void ShowCustomizePanel(engine::GameObject* shown, std::initializer_list<engine::GameObject*> all) {
    for (engine::GameObject* panel : all) {
        if (panel)
            panel->SetActive(panel == shown);
    }
}

}  // namespace

void ProfileCustomizeUI::SetIconContent() {
    ShowCustomizePanel(_iconObj.Get(), {_iconObj.Get(), _frameObj.Get(), _markObj.Get()});
    // Build only appends, so the old cells have to go first; otherwise each click on the tab would
    // add a second set.
    ResetIcon();
    Build(IconLists(), _iconItem.Get(), _iconHaveContent.Get(), _iconNotHaveContent.Get(),
          _iconItemList);
}

void ProfileCustomizeUI::SetFrameContent() {
    ShowCustomizePanel(_frameObj.Get(), {_iconObj.Get(), _frameObj.Get(), _markObj.Get()});
    ResetFrame();
    Build(FrameLists(), _frameItem.Get(), _frameHaveContent.Get(), _frameNotHaveContent.Get(),
          _frameItemList);
}

void ProfileCustomizeUI::SetMarkContent() {
    ShowCustomizePanel(_markObj.Get(), {_iconObj.Get(), _frameObj.Get(), _markObj.Get()});
    ResetMark();
    Build(MarkLists(), _makrItem.Get(), _makrHaveContent.Get(), _makrNotHaveContent.Get(),
          _makrItemList);
}

void ProfileCustomizeUI::DestroyCells(std::vector<engine::Ref<CustomItem>>& cells) {
    for (const auto& cell : cells) {
        if (cell)
            engine::Object::Destroy(cell->GetGameObject());
    }
    cells.clear();
}

void ProfileCustomizeUI::ResetIcon() {
    DestroyCells(_iconItemList);
}

void ProfileCustomizeUI::ResetFrame() {
    DestroyCells(_frameItemList);
}

void ProfileCustomizeUI::ResetMark() {
    DestroyCells(_makrItemList);
}

// One routine serves all three kinds because the cells share the CustomItem base: the caller's
// template decides which kind is copied, and SetUI does the rest. Cells are recorded in the
// caller's vector, owned ones first, so that DestroyCells can remove them later. Without a
// template the tab stays empty.
void ProfileCustomizeUI::Build(const Lists& lists, const CustomItem* templ, engine::Transform* have,
                               engine::Transform* notHave,
                               std::vector<engine::Ref<CustomItem>>& cells) {
    if (!templ)
        return;
    auto make = [&](const ProfileItem* item, engine::Transform* container, bool isHave) {
        // A missing container skips only its own half; the other list is still built.
        if (!container)
            return;
        engine::GameObject* copy =
            engine::Object::Instantiate(templ->GetGameObject(), container->GetGameObject());
        if (!copy)
            return;
        copy->SetActive(true);
        copy->GetTransform()->SetLocalScale({1, 1, 1});
        if (auto* cell = copy->GetComponent<CustomItem>()) {
            cell->SetUI(item, isHave);
            cells.emplace_back(cell);
        }
    };
    for (const ProfileItem* item : lists.owned)
        make(item, have, true);
    for (const ProfileItem* item : lists.notOwned)
        make(item, notHave, false);
}

// --- Ownership --------------------------------------------------------------------------------

namespace {

constexpr int kProfileIconKind = 1;
constexpr int kProfileFrameKind = 2;
constexpr int kProfileMarkKind = 3;

// Ranks count from 1, so 0 and negative values never qualify: with n = 10, ranks 1 and 10 pass
// while 0 and 11 fail.
bool ProfileRankWithin(int rank, int n) {
    return rank >= 1 && rank <= n;
}

/// The rows of one kind, in table order.
std::vector<const ProfileItem*> ProfileRowsOfKind(int kind) {
    // The pointers lead into the table's own rows, so they are valid only as long as the table
    // stays loaded and unchanged.
    std::vector<const ProfileItem*> rows;
    if (GameBalance::profileItemData) {
        for (const ProfileItem& item : GameBalance::profileItemData->profileItems) {
            if (item.itemType == kind)
                rows.push_back(&item);
        }
    }
    return rows;
}

// Comparing addresses is enough to spot a duplicate, since the pointers all come from the same
// table.
void ProfileAddOnce(std::vector<const ProfileItem*>& list, const ProfileItem* item) {
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

}  // namespace

ProfileCustomizeUI::Lists ProfileCustomizeUI::IconLists() const {
    Lists lists;
    const std::vector<const ProfileItem*> icons = ProfileRowsOfKind(kProfileIconKind);
    for (const ProfileItem* icon : icons) {
        // Icons of acquire type 0 belong to everybody and are added first, so they lead the owned
        // list.
        if (icon->acquireType == 0)
            ProfileAddOnce(lists.owned, icon);
    }
    const auto& table = GameBalance::characterData;
    const auto units = GameData::InvenData.GetInventoryDataList(
        ArmyListType::OnlyNotAllDeck, ArmyListSortType::DefaultRecent, ZUG::eDeckIndex::Normal);
    if (table && units) {
        for (const auto& unit : *units) {
            const CharacterData* hero = table->GetCharacter(unit->char_code);
            // Only heroes whose illustratedbook is 0 unlock icons; army units and other heroes are
            // passed over.
            if (!hero || hero->unitType != 2 || hero->illustratedbook != 0)
                continue;
            // Two heroes of one group, or an icon everybody owns, list an icon once, at the
            // place it was first owned.
            for (const ProfileItem* icon : icons) {
                // A hero unlocks the icon of its group, and at tier 15 also the icon carrying its
                // own index. Say a hero has group 12 and index 1200015: at tier 14 it gives icon
                // 12 only, at tier 15 both.
                if (icon->itemCode == hero->unitGroup ||
                    (hero->tier == 15 && icon->itemCode == hero->characterIndex))
                    ProfileAddOnce(lists.owned, icon);
            }
        }
    }
    for (const ProfileItem* icon : icons) {
        if (icon->acquireType == 0 ||
            std::find(lists.owned.begin(), lists.owned.end(), icon) != lists.owned.end())
            continue;
        const CharacterData* character = nullptr;
        if (table) {
            // Item codes come in two ranges: above 1000000 the code is a character's index, up to
            // and including it a hero group, for which the first hero found stands in.
            character = icon->itemCode > 1000000 ? table->GetCharacter(icon->itemCode)
                                                 : table->FindHeroFirstByUnitGroup(icon->itemCode);
        }
        // An icon whose character has a nonzero illustratedbook is left out of both lists. An icon
        // with no character found is still listed as not owned, which is also what happens when
        // the character table is missing.
        if (character && character->illustratedbook != 0)
            continue;
        lists.notOwned.push_back(icon);
    }
    return lists;
}

ProfileCustomizeUI::Lists ProfileCustomizeUI::FrameLists() const {
    // Without a record a default one is used, so the tier and rank tests below run on its default
    // values.
    const ProfileUserInfo record = _profileUserInfo.value_or(ProfileUserInfo{});
    Lists lists;
    for (const ProfileItem* frame : ProfileRowsOfKind(kProfileFrameKind)) {
        const int tier = frame->arenaTierNumber;
        const int pvp = record.ranking.pvp;
        // Tiers 6, 7 and 8 stand for arena ranking places (top 100, top 10 and first), so they are
        // kept out of the comparison with the best tier and need acquire type 2. Rank 7 owns the
        // frames of tiers 6 and 7 but not 8. A lower tier needs that tier reached and at least one
        // arena match: a tier 3 frame is owned with best tier 4, but not while the played count is
        // 0.
        const bool owned = frame->acquireType == 0 ||
                           (tier != 0 && tier != 6 && tier != 7 && tier != 8 &&
                            tier <= record.bestTier && record.pvpPlayedCount != 0) ||
                           (frame->acquireType == 2 &&
                            ((tier == 8 && pvp == 1) || (tier == 7 && ProfileRankWithin(pvp, 10)) ||
                             (tier == 6 && ProfileRankWithin(pvp, 100))));
        (owned ? lists.owned : lists.notOwned).push_back(frame);
    }
    return lists;
}

ProfileCustomizeUI::Lists ProfileCustomizeUI::MarkLists() const {
    const ProfileUserInfo record = _profileUserInfo.value_or(ProfileUserInfo{});
    const GameData* data = GameData::GetInstance();
    // A player without a guild gets 0, which matches no mark because the test below requires a
    // nonzero guildMaster.
    const int master = data->UserGuild() ? data->UserGuild()->is_master : 0;
    Lists lists;
    for (const ProfileItem* mark : ProfileRowsOfKind(kProfileMarkKind)) {
        const int tier = mark->arenaTierNumber;
        const int pvp = record.ranking.pvp;
        const int raid = record.ranking.raid;
        // One fulfilled condition is enough, and a 0 in the tier, stage or guild column means the
        // mark has no such condition. A mark with stage 30 is owned from clearedStage 30 on. A
        // raid mark of acquire type 5 needs raid rank 1 when its raidranking is 1, and a rank from
        // 1 to 10 when it is 10; other raidranking values do not match.
        const bool owned =
            mark->acquireType == 0 ||
            (tier != 0 && tier != 7 && tier != 8 && tier <= record.bestTier) ||
            (mark->stageNumber != 0 && mark->stageNumber <= data->clearedStage) ||
            (mark->acquireType == 2 &&
             ((tier == 8 && pvp == 1) || (tier == 7 && ProfileRankWithin(pvp, 10)))) ||
            (mark->acquireType == 5 &&
             ((mark->raidranking == 1 && raid == 1) ||
              (mark->raidranking == 10 && ProfileRankWithin(raid, 10)))) ||
            (mark->guildMaster != 0 && mark->guildMaster == master);
        (owned ? lists.owned : lists.notOwned).push_back(mark);
    }
    return lists;
}
