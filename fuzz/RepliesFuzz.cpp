// The reply readers of the request families: a reply text handed to one reader (the first byte
// chooses which). A reader never throws; a record it reads is written back, read again and must
// give the same text.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/JsonRecord.h"
#include "state/AdventureRequests.h"
#include "state/ArenaRequests.h"
#include "state/EventRequests.h"
#include "state/GuildRequests.h"
#include "state/MailRequests.h"
#include "state/PvPUser.h"
#include "state/RankRequests.h"
#include "state/ReplyText.h"
#include "state/ShopRequests.h"
#include "state/StageRequests.h"
#include "state/UserRequests.h"

namespace {

template <typename T>
void WritesBack(const std::optional<T>& record) {
    if (!record) {
        return;
    }
    const std::string written = platform::RecordToJson(*record);
    const std::optional<T> again = ReadRecord<T>("", written);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(platform::RecordToJson(*again) == written);
}

// A reader whose records are written back.
template <auto Reader>
void Record(std::string_view reply) {
    WritesBack(Reader(reply));
}

// A reader of a number, a flag or a shape of its own: it only has to answer.
template <auto Reader>
void Answer(std::string_view reply) {
    static_cast<void>(Reader(reply));
}

// An arena opponent's deck text, read once and kept.
void OpponentDeck(std::string_view reply) {
    PvPUser user;
    user.deck = std::string(reply);
    const std::optional<Deck> first = user.GetTargetDeck();
    WritesBack(first);
    if (first) {
        user.deck = "{}";
        const auto& kept = user.GetTargetDeck();
        FUZZ_CHECK(kept.has_value());
        FUZZ_CHECK(platform::RecordToJson(*kept) == platform::RecordToJson(*first));
    }
}

using Reader = void (*)(std::string_view);
const Reader kReaders[] = {
    // 0: login, user record, profile, money and lobby data
    Answer<&UserRequests::ReadUserNumber>,
    Record<&UserRequests::ReadUserInfo>,
    Record<&UserRequests::ReadUserLevel>,
    Record<&UserRequests::ReadMoney>,
    Record<&UserRequests::ReadPetList>,
    Record<&UserRequests::ReadModePlayCounts>,
    // 6: stage progress, inventory and decks; mail
    Answer<&StageRequests::ReadInventory>,
    Answer<&StageRequests::ReadInventoryAll>,
    Answer<&StageRequests::ReadPvPPlayCount>,
    Record<&MailRequests::ReadMailList>,
    Answer<&MailRequests::ReadMailCount>,
    // 11: arena and hero arena
    Record<&ArenaRequests::ReadMatchList>,
    Answer<&ArenaRequests::ReadTicketGranted>,
    Record<&ArenaRequests::ReadRivalDeck>,
    Record<&ArenaRequests::ReadHeroRivalDeck>,
    Answer<&ArenaRequests::ReadMatchIndex>,
    Record<&ArenaRequests::ReadBattleResult>,
    Record<&ArenaRequests::ReadHeroBattleResult>,
    Answer<&ArenaRequests::ReadReward>,
    Record<&ArenaRequests::ReadRecordList>,
    Record<&ArenaRequests::ReadArenaRewardList>,
    Record<&ArenaRequests::ReadHeroArenaRewardList>,
    Record<&ArenaRequests::ReadSeasonRewardClaim>,
    Record<&ArenaRequests::ReadCurrentSeason>,
    // 24: rankings and hall of fame
    Record<&RankRequests::ReadArenaRanking>,
    Record<&RankRequests::ReadHeroArenaRanking>,
    Record<&RankRequests::ReadBossRaidRanking>,
    Record<&RankRequests::ReadGuildRanking>,
    Record<&RankRequests::ReadHallOfFame>,
    // 29: boss raid, daily dungeons and expeditions
    Record<&AdventureRequests::ReadRaidBossInfo>,
    Answer<&AdventureRequests::ReadTicketGranted>,
    Record<&AdventureRequests::ReadBossRaidReward>,
    Record<&AdventureRequests::ReadDailyInfo>,
    Record<&AdventureRequests::ReadDailyDungeonReward>,
    Answer<&AdventureRequests::ReadBadgeShown>,
    Record<&AdventureRequests::ReadExpeditionInfo>,
    Record<&AdventureRequests::ReadExpeditionComplete>,
    Record<&AdventureRequests::ReadExpeditionPurchase>,
    // 38: guild
    Answer<&GuildRequests::ReadJoined>,
    Record<&GuildRequests::ReadGuildList>,
    Record<&GuildRequests::ReadGuildInformation>,
    Record<&GuildRequests::ReadMembers>,
    Record<&GuildRequests::ReadApplicants>,
    Record<&GuildRequests::ReadChatHistory>,
    Record<&GuildRequests::ReadRewardCheck>,
    Record<&GuildRequests::ReadRewardList>,
    Record<&GuildRequests::ReadRewardClaim>,
    // 47: shop and gacha
    Record<&ShopRequests::ReadShopList>,
    Record<&ShopRequests::ReadDailyDeal>,
    Answer<&ShopRequests::ReadDailyDealBought>,
    Record<&ShopRequests::ReadSecretShop>,
    Answer<&ShopRequests::ReadBadgeShown>,
    Record<&ShopRequests::ReadGacha>,
    Record<&ShopRequests::ReadGachaBoxes>,
    Answer<&ShopRequests::ReadOpenedBox>,
    // 55: events, attendance, missions and growth
    Record<&EventRequests::ReadEventInfo>,
    Record<&EventRequests::ReadEventNotice>,
    Record<&EventRequests::ReadAttendance>,
    Record<&EventRequests::ReadMission>,
    Record<&EventRequests::ReadGrowthMissions>,
    Record<&EventRequests::ReadGrowthReward>,
    Record<&EventRequests::ReadGrowUpShopData>,
    // 62: the ranking model's embedded deck
    OpponentDeck,
    // 63: the level pass's claim lists
    Record<&UserRequests::ReadRecievedLevel>,
    // 64: a profile card (the player's own or another player's)
    Record<&UserRequests::ReadProfile>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto reader = kReaders[data[0] % std::size(kReaders)];
    reader(fuzz::Text(data + 1, size - 1));
    return 0;
}
