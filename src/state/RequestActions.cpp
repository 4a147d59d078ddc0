/*
 * Supplies the ready-made closures that request declarations list as actions, follow-ups and
 * sources. Nothing in a closure is read, written or started until it is called, so GameData and
 * the lobby are looked up at that moment. The bool of a reply action feeds the routine's parsed
 * flag, while follow-ups go through RereadsInFlight.
 */
#include "state/RequestActions.h"

#include "platform/Format.h"
#include "state/BattleLink.h"
#include "state/LobbyHooks.h"
#include "state/RereadsInFlight.h"
#include "state/StageRequests.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

std::optional<std::int64_t> ReadPositiveInteger(std::string_view reply) {
    const auto number = platform::ParseInt64(reply);
    if (!number || *number <= 0) {
        return std::nullopt;
    }
    return number;
}

ReplyAction StoreReplyId(std::optional<std::string> GameData::*field) {
    return [field](RequestContext& context) {
        const auto id = ReadPositiveInteger(context.Reply());
        // Assigned in both cases, so a reply such as "0" or "abc" also clears an id stored earlier
        // instead of leaving it stale.
        GameData::GetInstance()->*field =
            id ? std::optional<std::string>(std::to_string(*id)) : std::nullopt;
        return id.has_value();
    };
}

FlagCallback TopBarRefresh() {
    return [](const WebRequestPtr& request, bool ok) {
        // Looked up when the callback fires, since the lobby may have come or gone while the
        // re-read waited.
        if (LobbyHooks* hub = LobbyHooks::Find()) {
            hub->ResetTopUI(request, ok);
        }
    };
}

void OpenHeroUpgradeOfGroup(int unitGroup) {
    LobbyHooks* hub = LobbyHooks::Find();
    const CharacterData* hero =
        GameBalance::characterData ? GameBalance::characterData->FindHeroFirstByUnitGroup(unitGroup)
                                   : nullptr;
    // A group without a hero (a code that names no hero piece) has no screen to open.
    if (hub && hero) {
        hub->OpenHeroUpgrade(hero, nullptr);
    }
}

// The re-reads are counted while they wait (RereadsInFlight), so that a paid button can stay
// locked until they have answered.
FollowUp MoneyReread() {
    return [](RequestContext&) { RereadsInFlight::Money(nullptr); };
}

FollowUp MoneyRereadWithTopBar() {
    return [](RequestContext&) { RereadsInFlight::Money(TopBarRefresh()); };
}

FollowUp InventoryReread() {
    return [](RequestContext&) { RereadsInFlight::Inventory(); };
}

FollowUp DeckReread(ZUG::eDeckIndex deck) {
    // The deck is captured by value because the follow-up is called after this function has
    // returned.
    return [deck](RequestContext&) { RereadsInFlight::Deck(deck); };
}

RequestSource HeroPassiveBonus() {
    return [](const RequestContext&) { return RequestValue(BattleLink::HeroBuffKillBouns()); };
}
