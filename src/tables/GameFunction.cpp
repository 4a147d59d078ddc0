/*
 * Turns item rows and user data into what screens and requests need: a sprite, a display name, or
 * text escaped for the server. For icons, IconPath picks a resource path from the item's type
 * letter, handing some letters to helpers that read the character or pet table or map item codes.
 * An empty optional from any of them means the item has no icon of its own, and the pointer form
 * of LoadItemImage then loads the basic one. ReplaceServerJson reverses ReplaceClientJsonToServer
 * as long as the original text holds neither a backslash nor the letters DQ.
 */
#include "tables/GameFunction.h"

#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "platform/Format.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"
#include "tables/PetData.h"

namespace {

constexpr std::string_view kBasicItemIcon = "Sprites/Common/Icon_BasicItem";
constexpr std::string_view kPortraitFolder = "UITexture/Character/";
constexpr std::string_view kHeroPieceFolder = "Sprites/HeroPiece/";

// IconPath passes the item code itself as the character index, so an item of type "c" or "h" needs
// a character row under the same number. An unloaded table and a missing row both come back as no
// path.
std::optional<std::string> CharacterPortrait(int characterIndex) {
    if (!GameBalance::characterData) {
        return std::nullopt;
    }
    const CharacterData* row = GameBalance::characterData->GetCharacter(characterIndex);
    if (row == nullptr) {
        return std::nullopt;
    }
    return std::string(kPortraitFolder) + row->thumbnail;
}

// Pets are looked up by the item's Unit_Group, not by its code, though their thumbnails share the
// portrait folder with characters.
std::optional<std::string> PetPortrait(int unitGroup) {
    if (!GameBalance::petData) {
        return std::nullopt;
    }
    const Pet* pet = GameBalance::petData->GetPetData(unitGroup);
    if (pet == nullptr) {
        return std::nullopt;
    }
    return std::string(kPortraitFolder) + pet->thumbnail;
}

std::optional<std::string> HeroPiece(int unitGroup) {
    if (!GameBalance::characterData) {
        return std::nullopt;
    }
    // One row speaks for the whole unit group, so its thumbnail names the piece sprite whichever
    // hero of the group is meant.
    const CharacterData* first = GameBalance::characterData->FindHeroFirstByUnitGroup(unitGroup);
    if (first == nullptr) {
        return std::nullopt;
    }
    return std::string(kHeroPieceFolder) + first->thumbnail;
}

// A code without a case here, such as 3100004, gives no path and so ends at the basic icon.
std::optional<std::string> NameOrPackageIcon(int itemIndex) {
    switch (itemIndex) {
        case 3100001:
            return "Sprites/Common/Icon_NameFree";
        case 3100002:
            return "Sprites/Common/Icon_Name";
        case 3100003:
            return "Sprites/ShopPackage/Shop_Icon_Package_Growth";
        case 3100005:
            return "Sprites/Common/Icon_GuildName";
        default:
            return std::nullopt;
    }
}

// Three steps, each later one replacing what an earlier one chose: the chest colours, the box
// grades, then the summon tickets (whose codes overlap the grades).
std::optional<std::string> BoxIcon(int itemIndex) {
    std::optional<std::string> icon;
    if (itemIndex == 3300041) {
        icon = "Sprites/Common/Red";
    } else if (itemIndex == 3300042) {
        icon = "Sprites/Common/Violet";
    }

    // The default leaves icon untouched, which lets a colour chosen above survive: 3300041 keeps
    // "Sprites/Common/Red".
    switch (itemIndex) {
        case 3300001:
        case 3300002:
        case 3300003:
            icon = "Sprites/Common/Box_Unit1";
            break;
        case 3300011:
        case 3300012:
        case 3300053:
            icon = "Sprites/Common/Box_UnitRare";
            break;
        case 3300021:
        case 3300063:
            icon = "Sprites/Common/Box_HeroRare";
            break;
        case 3300051:
            icon = "Sprites/Common/Box_UnitLegend";
            break;
        case 3300052:
            icon = "Sprites/Common/Box_UnitEpic";
            break;
        case 3300061:
            icon = "Sprites/Common/Box_HeroLegend";
            break;
        case 3300062:
            icon = "Sprites/Common/Box_HeroEpic";
            break;
        default:
            break;
    }

    // This must stay after the switch. For example, 3300011 gets Box_UnitRare there and becomes a
    // summon ticket here, while 3300013 has no case and gets its icon only from this range.
    if (itemIndex >= 3300011 && itemIndex <= 3300013) {
        icon = "Sprites/Shop/Icon_SummonTicket";
    }
    return icon;
}

// The whole string is compared, so an empty type or one of several letters matches nothing. The
// letter also decides which key is used: "c", "h", "p" and the box letters go by itemIndex, "e"
// and "s" by Unit_Group.
std::optional<std::string> IconPath(const ItemData& item) {
    const std::string& type = item.itemType;
    if (type == "c" || type == "h") {
        return CharacterPortrait(item.itemIndex);
    }
    if (type == "e") {
        return PetPortrait(item.Unit_Group);
    }
    if (type == "s") {
        return HeroPiece(item.Unit_Group);
    }
    if (type == "a") {
        return "Sprites/Common/Icon_ArenaTicket";
    }
    if (type == "d") {
        return "Sprites/Common/Icon_HeroArenaTicket";
    }
    if (type == "t") {
        return "Sprites/Common/Icon_RaidTicket";
    }
    if (type == "o") {
        return "Sprites/Event/Event_HeroTicketIcon";
    }
    if (type == "k") {
        return "Sprites/AdventureUI/SecretShop_TtokenIcon";
    }
    if (type == "v") {
        return "Sprites/Common/VipPet_VipIcon";
    }
    if (type == "g") {
        return "Sprites/Lobby/IdleBox_Money";
    }
    if (type == "r") {
        return "Sprites/Lobby/IdleBox_Gem";
    }
    if (type == "p") {
        return NameOrPackageIcon(item.itemIndex);
    }
    if (type == "q" || type == "x" || type == "y" || type == "z") {
        return BoxIcon(item.itemIndex);
    }
    return std::nullopt;  // "i" and every other letter
}

}  // namespace

std::shared_ptr<engine::Sprite> GameFunction::LoadItemImage(const ItemData* item) {
    if (item != nullptr) {
        // A failure at either level falls through to the basic icon: no path for the item, or a
        // path whose sprite does not load.
        if (const std::optional<std::string> path = IconPath(*item)) {
            if (auto sprite = engine::Resources::Load<engine::Sprite>(*path)) {
                return sprite;
            }
        }
    }
    return engine::Resources::Load<engine::Sprite>(kBasicItemIcon);
}

std::shared_ptr<engine::Sprite> GameFunction::LoadItemImage(int itemCode) {
    if (!GameBalance::itemData) {
        return nullptr;
    }
    const ItemData* item = GameBalance::itemData->GetItem(itemCode);
    if (item == nullptr) {
        return nullptr;
    }
    // The row exists from here on, so an item with no usable icon still shows the basic one; only
    // the two checks above give up without trying it.
    return LoadItemImage(item);
}

std::string GameFunction::GetNickName(const std::optional<std::string>& nickName,
                                      const std::string& usn) {
    if (nickName && !nickName->empty()) {
        return *nickName;
    }
    // The zeros are a fixed prefix, not padding to a width: user 7 becomes "U007" and user 1234
    // becomes "U001234".
    return platform::Format("U00{0}", usn);
}

std::string GameFunction::GetNickName(const std::optional<std::string>& nickName, int usn) {
    if (nickName && !nickName->empty()) {
        return *nickName;
    }
    return platform::Format("U00{0}", usn);
}

std::optional<std::string> GameFunction::ReplaceClientJsonToServer(
    const std::optional<std::string>& target) {
    if (!target) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(target->size());
    // Each quote grows into two letters, so the reserved size is only a starting point. For
    // example, {"a":1} becomes {DQaDQ:1}.
    for (const char c : *target) {
        if (c == '"') {
            out += DBCHAR4REPLACE;
        } else {
            out += c;
        }
    }
    return out;
}

std::string GameFunction::ReplaceServerJson(const std::string& target) {
    if (target.empty()) {
        return target;
    }
    // The outer quotes are dropped before any DQ is turned back, so a quote restored at either end
    // is kept: "DQaDQ" in its wrapping quotes becomes "a" with quotes of its own.
    std::string_view text = target;
    if (text.front() == '"') {
        text.remove_prefix(1);
    }
    // The view is empty here when the input was a single quote character, and calling back() on it
    // would be undefined.
    if (!text.empty() && text.back() == '"') {
        text.remove_suffix(1);
    }

    std::string unquoted;
    unquoted.reserve(text.size());
    // Scans left to right and steps over both letters of a match, so DDQ gives D and then a quote.
    // Near the end substr returns a shorter view, which simply compares unequal.
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, DBCHAR4REPLACE.size()) == DBCHAR4REPLACE) {
            unquoted += '"';
            i += DBCHAR4REPLACE.size();
        } else {
            unquoted += text[i];
            ++i;
        }
    }

    std::string out;
    out.reserve(unquoted.size());
    // Backslashes go in a second pass, after the DQ scan. A D and a Q parted by a backslash
    // therefore end up as the plain letters DQ; removing backslashes first would turn them into a
    // quote.
    for (const char c : unquoted) {
        if (c != '\\') {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> GameFunction::GetGachaDescription(int /*itemCode*/) {
    return std::nullopt;
}
