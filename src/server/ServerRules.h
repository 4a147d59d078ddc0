#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "server/ServerContent.h"
#include "server/ServerDatabase.h"
#include "server/ServerRouter.h"

struct RequestDeclaration;

/// One request as the listener received it.
struct ServerRequest {
    std::string method;
    /// The request target ("/users/getuser/7"); a query is ignored.
    std::string target;
    std::string body;
};

/// What the server answers.
struct ServerReply {
    int status = 200;
    std::string body;
};

/// The game's rules on the server side: the schema, the router over the client's own request
/// declarations, and one handler per route. Every request runs in one transaction, one request
/// at a time (requests of many connections are read and written concurrently, their rules are
/// applied in turn, so two writes of one user never interleave). Values from a request reach
/// SQL only as bound parameters. Known routes answer 200, refusals included, with the refusal
/// body of their reader ("0", "-1", "[]", an empty record); an unknown route or user is 404; a
/// JSON body whose arrays and objects nest more than 16 deep is 400, refused before it is parsed.
/// Numbers that a route stores to be read back in a record (counters, profile item codes) are
/// refused beyond what the record's 32-bit field carries.
class ServerRules {
public:
    /// The server's clock in seconds since 1970 (UTC).
    using Clock = std::function<std::int64_t()>;

    /// Creates the schema in `database` when missing. `clock` defaults to the system clock.
    ServerRules(ServerDatabase& database, const ServerContent& content, Clock clock = {});

    /// Answers one request.
    ServerReply Handle(const ServerRequest& request);

    /// Every declaration the server routes, in routing order.
    static const std::vector<const RequestDeclaration*>& Routes();

    /// A time as the server writes it in replies: "yyyy-MM-dd HH:mm:ss" in UTC.
    static std::string DateText(std::int64_t seconds);

    /// The idle chest's gold and gems for `minutes` of idling (clamped to 0..1440), with the ad
    /// and VIP halves and the pet percentages of the given pet groups.
    struct IdleAmounts {
        std::int64_t gold = 0;
        std::int64_t cash = 0;
    };
    IdleAmounts IdleChest(std::int64_t minutes, bool ad, bool vip,
                          const std::vector<int>& petGroups) const;

    /// A handler's view of one call.
    struct Call;

private:
    using Handler = ServerReply (ServerRules::*)(Call&);
    struct Route {
        Handler handler = nullptr;
        /// Which number of the path names the user (-1: none).
        int userSlot = -1;
    };

    ServerReply Dispatch(const ServerRouter::Match& match, const ServerRequest& request);

    // Users, money and lobby data.
    ServerReply Login(Call& call);
    ServerReply UserRecord(Call& call);
    ServerReply Level(Call& call);
    ServerReply MoneyRecord(Call& call);
    ServerReply MoneyChange(Call& call);
    ServerReply CollectIdleChest(Call& call);
    ServerReply GoldChest(Call& call);
    ServerReply Profile(Call& call);
    ServerReply EquipProfileItem(Call& call);
    ServerReply ChangeNickname(Call& call);
    ServerReply Pets(Call& call);
    ServerReply CurrentTime(Call& call);
    ServerReply CountMode(Call& call);
    ServerReply ModeCounts(Call& call);
    ServerReply StoreCounter(Call& call);
    // Stages, inventory and decks.
    ServerReply StageReport(Call& call);
    ServerReply AdReport(Call& call);
    ServerReply Inventory(Call& call);
    ServerReply InventoryAll(Call& call);
    ServerReply NewUnitOrMove(Call& call);
    ServerReply SaveDeck(Call& call);
    ServerReply Merge(Call& call);
    ServerReply PvpCount(Call& call);
    // Shop.
    ServerReply GachaBox(Call& call);
    ServerReply SellUnit(Call& call);
    ServerReply CountPvp(Call& call);
    // Mail.
    ServerReply MailListReply(Call& call);
    ServerReply MailCountReply(Call& call);
    ServerReply ReceiveMailReply(Call& call);
    // Documented default replies of routes whose rules are not the server's yet.
    ServerReply DefaultReply(Call& call);

    void CreateSchema();
    std::int64_t CreateUser(const std::string& gamebaseId, std::int64_t now);
    /// Changes money and writes the audit row; false (and nothing changed) when a balance would
    /// go below 0.
    bool ChangeMoney(std::int64_t usn, std::int64_t gold, std::int64_t cash,
                     const std::string& reason, std::int64_t now);
    /// Consumes one unconsumed ledger entry of the user; false when none matches.
    bool ConsumeLedger(std::int64_t usn, const std::string& kind, std::int64_t code,
                       std::int64_t amount);

    ServerDatabase& db_;
    const ServerContent& content_;
    Clock clock_;
    ServerRouter router_;
    std::map<const RequestDeclaration*, Route> handlers_;
    std::mutex mutex_;
};
