/*
 * Turns a pull reply into character rows or refuses it as a whole. Read takes the codes out of a
 * successful request and leaves the judgement to Rows; a caller that gets nothing back goes on to
 * Refuse.
 */
#include "shop/GachaPullReply.h"

#include <string_view>
#include <utility>

#include "common_ui/LobbyHub.h"
#include "platform/WebRequest.h"
#include "state/RereadsInFlight.h"
#include "state/ShopRequests.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

std::optional<std::vector<const CharacterData*>> GachaPullReply::Rows(
    const std::vector<int>& codes) {
    if (codes.size() != 1 && codes.size() != 10) {
        return std::nullopt;
    }
    if (!GameBalance::characterData) {
        return std::nullopt;
    }
    std::vector<const CharacterData*> rows;
    rows.reserve(codes.size());
    // All or nothing: ten codes of which one has no row give no result, not nine rows.
    for (int code : codes) {
        const CharacterData* row = GameBalance::characterData->GetCharacter(code);
        if (!row) {
            return std::nullopt;
        }
        rows.push_back(row);
    }
    return rows;
}

std::optional<std::vector<const CharacterData*>> GachaPullReply::Read(
    const WebRequestPtr& request) {
    if (!request || request->Result() != platform::WebRequestResult::Success) {
        return std::nullopt;
    }
    const auto gacha = ShopRequests::ReadGacha(request->Text());
    if (!gacha) {
        return std::nullopt;
    }
    return Rows(gacha->itemCode);
}

void GachaPullReply::Refuse(std::function<void()> done) {
    if (LobbyHub* hub = LobbyHub::Find()) {
        hub->OpenRequestFailedNotice();
    }
    RereadsInFlight::Money([](const WebRequestPtr& request, bool ok) {
        // The hub is looked up again when the money answer arrives, as the one found above may be
        // gone by then.
        if (LobbyHub* hub = LobbyHub::Find()) {
            hub->ResetTopUI(request, ok);
        }
    });
    RereadsInFlight::Inventory();
    RereadsInFlight::WhenAnswered(std::move(done));
}
