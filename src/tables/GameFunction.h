#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
}
class ItemData;

/// Helpers shared by many screens and by the request code: the icon of any item, a player's
/// display name with its fallback, and the "DQ" escaping that lets a JSON document travel inside
/// a JSON text field of the server.
class GameFunction {
public:
    GameFunction() = delete;

    /// The two letters that stand for a double quote inside JSON stored by the server.
    static constexpr std::string_view DBCHAR4REPLACE = "DQ";

    /// The icon of the item, chosen by its itemType letter (character and pet portraits, hero
    /// pieces, tickets, currencies, name and package items, boxes). When the item is absent, its
    /// letter or code gives no icon, a row the icon depends on is missing or the sprite is not
    /// found, the basic item icon "Sprites/Common/Icon_BasicItem"; nullptr only when even that
    /// sprite is missing.
    static std::shared_ptr<engine::Sprite> LoadItemImage(const ItemData* item);
    /// The icon of the item with that code in the item table; nullptr for a code without row (or
    /// while the item table is not loaded), without the basic icon.
    static std::shared_ptr<engine::Sprite> LoadItemImage(int itemCode);

    /// The nickname when it is present and not empty (blanks count as text); otherwise "U00"
    /// followed by the user number.
    static std::string GetNickName(const std::optional<std::string>& nickName,
                                   const std::string& usn);
    static std::string GetNickName(const std::optional<std::string>& nickName, int usn);

    /// Every double quote replaced by DBCHAR4REPLACE; absent stays absent.
    static std::optional<std::string> ReplaceClientJsonToServer(
        const std::optional<std::string>& target);

    /// Undoes the server's wrapping of a stored JSON text: one leading and one trailing double
    /// quote are dropped (at most one each), every DBCHAR4REPLACE becomes a double quote and every
    /// backslash is removed. Lossy: letters "DQ" of user text turn into quotes and escaped
    /// characters lose their backslash, so callers must parse the result as possibly broken JSON.
    static std::string ReplaceServerJson(const std::string& target);

    /// No description exists for summons: always absent.
    static std::optional<std::string> GetGachaDescription(int itemCode);
};
