#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One icon of the lobby's package and event strip.
class LobbyIcon {
public:
    int idx = 0;
    /// "e" an event icon, "p" a package icon.
    std::string event_type;
    /// For a package icon the shop item code of the package.
    int event_id = 0;
    /// The strip is sorted by it, ascending.
    int ui_order = 0;
    /// The picture's name under "Sprites/ShopPackage/".
    std::string thumnail;
};
ZUG_JSON_DECLARE(LobbyIcon)
