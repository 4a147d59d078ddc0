#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "state/RequestCallback.h"

class CharacterData;

/// The one rule for the reply of a gacha pull, the shop's and the event tabs': a pull is shown
/// only when its reply reads as a pull result holding exactly one or exactly ten codes that all
/// name rows of the character table. Anything else (a failed request, a refusal text, another
/// count, a code without its row) shows nothing of the pull: the shared failure notice shows
/// and money and inventory are read again, since the server may have taken the price.
class GachaPullReply {
public:
    /// The character rows of the reply, in the server's order, when the rule holds; nothing
    /// otherwise.
    static std::optional<std::vector<const CharacterData*>> Read(const WebRequestPtr& request);
    /// The same rule over the codes alone.
    static std::optional<std::vector<const CharacterData*>> Rows(const std::vector<int>& codes);
    /// The handling of a reply that shows nothing: the failure notice, then the money re-read
    /// (with the top-bar refresh) and the inventory re-read; `done` runs once both have answered
    /// (at once when neither could be sent).
    static void Refuse(std::function<void()> done);
};
