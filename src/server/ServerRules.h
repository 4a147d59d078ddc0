#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "server/RuleCall.h"
#include "server/ServerContent.h"
#include "server/ServerDatabase.h"
#include "server/ServerRouter.h"

struct RequestDeclaration;

/// The game's rules on the server side: the schema and its migrations, the router over the
/// client's own request declarations, and the rules of every route, kept by family in
/// server/rules. Every request runs in one transaction. Reads run each on a reader connection of
/// their own in a read transaction (one snapshot of the store), beside each other and beside the
/// writes, under no lock; changes take the one write transaction at a time, so two writes of one
/// user never interleave and a limited item is never sold twice. Values from a request reach SQL
/// only as bound parameters. Known routes answer 200, refusals included, with the refusal body of
/// their reader ("0", "-1", "[]", an empty record); an unknown route, or a request naming a user
/// the store does not hold, is 404; a JSON body whose arrays and objects nest more than 16 deep is
/// 400, refused before it is parsed. Numbers that a route stores to be read back in a record
/// (counters, profile item codes) are refused beyond what the record's 32-bit field carries.
class ServerRules {
public:
    /// The server's clock in seconds since 1970 (UTC).
    using Clock = std::function<std::int64_t()>;

    struct Options {
        /// The seed of the server's random source (gacha pulls, expedition outcomes); without
        /// one it is seeded once from the system's entropy.
        std::optional<std::uint64_t> seed;
    };

    /// Lays out or migrates the schema of `database` (the writer). `clock` defaults to the
    /// system clock. A store in a file gets reader connections of its own as reads need them; a
    /// store in memory runs its reads on the writer, one at a time.
    ServerRules(ServerDatabase& database, const ServerContent& content, Clock clock = {},
                Options options = {});
    ~ServerRules();
    ServerRules(const ServerRules&) = delete;
    ServerRules& operator=(const ServerRules&) = delete;

    /// Answers one request.
    ServerReply Handle(const ServerRequest& request);

    /// Every declaration the server routes, in routing order.
    static const std::vector<const RequestDeclaration*>& Routes();
    /// Every route with its rules, in routing order.
    static const RuleTable& Table();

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

    /// Runs `work` in a read transaction of its own (the chat relay's look-ups).
    void Read(const std::function<void(ServerDatabase&)>& work);
    /// Runs `work` in the write transaction, committed when it returns, undone when it throws.
    void Write(const std::function<void(ServerDatabase&)>& work);

    /// The server clock now.
    std::int64_t Now() const { return clock_(); }

private:
    class ReaderLease;

    ServerReply Dispatch(const RuleEntry& entry, const ServerRouter::Match& match,
                         const ServerRequest& request, ServerDatabase& db, std::mt19937_64* random);
    std::unique_ptr<ServerDatabase> TakeReader();
    void ReturnReader(std::unique_ptr<ServerDatabase> reader);

    ServerDatabase& db_;
    const ServerContent& content_;
    Clock clock_;
    ServerRouter router_;
    std::map<const RequestDeclaration*, const RuleEntry*> entries_;
    /// Held by the one write transaction at a time (and by reads of a store in memory).
    std::mutex writeMutex_;
    std::mt19937_64 random_;
    /// Reader connections not in use; its lock is held only to take or return one.
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<ServerDatabase>> readers_;
};
