/*
 * Answers the game's requests: it routes each one, decodes its body, checks the user it names and
 * runs the matching rule inside a database transaction. Handle picks the route and the
 * transaction, and Dispatch builds the call and invokes the handler. The rule table supplies both
 * the routes and the lookup from a declaration back to its entry. Reads on a file store borrow
 * pooled connections and can run side by side, while writes share one connection and take turns
 * under writeMutex_.
 */
#include "server/ServerRules.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <string_view>

#include "server/ServerSchema.h"
#include "server/rules/FamilyRules.h"
#include "state/RequestDeclaration.h"
#include "tables/GameBalance.h"
#include "tables/IdleChestReward.h"

namespace {

// The deepest nesting of arrays and objects a JSON body may have (the client's own bodies are at
// most three deep). A deeper body is refused before it is parsed, so that no value of a request
// is ever walked recursively, however deep the text nests.
constexpr int kMaxBodyDepth = 16;

// Plus signs are replaced before the escapes are decoded, so that an escaped plus survives:
// "a+b%2Bc" becomes "a b+c".
std::string FormDecode(std::string_view text) {
    std::string plus(text);
    for (char& c : plus) {
        if (c == '+') {
            c = ' ';
        }
    }
    return ServerRouter::PercentDecode(plus);
}

// The split at & and = comes before decoding, so escaped separators stay part of a value. A pair
// without = is dropped and a repeated name keeps its last value: "a=1&b&a=2" gives only a = "2".
std::map<std::string, std::string> FormFields(std::string_view body) {
    std::map<std::string, std::string> out;
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        const std::size_t eq = pair.find('=');
        if (eq != std::string_view::npos) {
            out[FormDecode(pair.substr(0, eq))] = FormDecode(pair.substr(eq + 1));
        }
        // npos + 1 wraps to 0, so without this break the last pair would be read forever.
        if (amp == std::string_view::npos) {
            break;
        }
        body.remove_prefix(amp + 1);
    }
    return out;
}

// Whether the arrays and objects of `text` nest at most `limit` deep, counted in one pass outside
// strings. For a JSON text this is its exact depth; a text that is not JSON fails its parse
// anyway.
bool NestsWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and let brackets in the text be counted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::uint64_t EntropySeed() {
    // random_device yields 32 bits a call, so two draws fill the 64-bit seed.
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

const RuleTable& ServerRules::Table() {
    // A function-local static is built once, even when threads race for the first call, and then
    // stays in place, so pointers to its entries remain valid.
    static const RuleTable table = [] {
        RuleTable out;
        AddUserRules(out);
        AddStageRules(out);
        AddMailRules(out);
        AddAdventureRules(out);
        AddArenaRules(out);
        AddEventRules(out);
        AddGuildRules(out);
        AddRankRules(out);
        AddShopRules(out);
        return out;
    }();
    return table;
}

const std::vector<const RequestDeclaration*>& ServerRules::Routes() {
    static const std::vector<const RequestDeclaration*> routes = [] {
        std::vector<const RequestDeclaration*> out;
        for (const RuleEntry& entry : Table()) {
            out.push_back(entry.declaration);
        }
        return out;
    }();
    return routes;
}

namespace {

// These are the same pointers Routes() holds, which the router needs, as it tells text routes by
// comparing addresses.
std::vector<const RequestDeclaration*> TextRoutes() {
    std::vector<const RequestDeclaration*> out;
    for (const RuleEntry& entry : ServerRules::Table()) {
        if (entry.textPath) {
            out.push_back(entry.declaration);
        }
    }
    return out;
}

}  // namespace

ServerRules::ServerRules(ServerDatabase& database, const ServerContent& content, Clock clock,
                         Options options)
    : db_(database),
      content_(content),
      clock_(std::move(clock)),
      router_(Routes(), TextRoutes()),
      random_(options.seed.value_or(EntropySeed())) {
    if (!clock_) {
        clock_ = [] {
            return static_cast<std::int64_t>(
                std::chrono::duration_cast<std::chrono::seconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count());
        };
    }
    for (const RuleEntry& entry : Table()) {
        entries_.emplace(entry.declaration, &entry);
    }
    // Both steps finish before the constructor returns, so no request can be handled ahead of
    // them; a throw from either means there is no ServerRules at all.
    content_.Warm();
    MigrateSchema(db_);
}

ServerRules::~ServerRules() = default;

std::string ServerRules::DateText(std::int64_t seconds) {
    // The leading :: reaches the free function; without it the call would find this member and
    // recurse without end.
    return ::DateText(seconds);
}

ServerRules::IdleAmounts ServerRules::IdleChest(std::int64_t minutes, bool ad, bool vip,
                                                const std::vector<int>& petGroups) const {
    std::vector<const Pet*> pets;
    for (const int group : petGroups) {
        pets.push_back(content_.pets.GetPetData(group));
    }
    const int counted = IdleChestReward::Minutes(minutes);
    return IdleAmounts{
        IdleChestReward::Total(IdleChestReward::Base(counted, GameBalance::idleCoinAmount), ad, vip,
                               pets, IdleChestReward::kGold),
        IdleChestReward::Total(IdleChestReward::Base(counted, GameBalance::idleCashAmount), ad, vip,
                               pets, IdleChestReward::kGems)};
}

// The lock covers only the pool; a new connection is opened outside it and so holds up no other
// reader. The pool grows when more reads overlap than it has idle connections.
std::unique_ptr<ServerDatabase> ServerRules::TakeReader() {
    {
        std::lock_guard<std::mutex> lock(readersMutex_);
        if (!readers_.empty()) {
            std::unique_ptr<ServerDatabase> reader = std::move(readers_.back());
            readers_.pop_back();
            return reader;
        }
    }
    return std::make_unique<ServerDatabase>(db_.File(), ServerDatabase::Role::Reader);
}

void ServerRules::ReturnReader(std::unique_ptr<ServerDatabase> reader) {
    std::lock_guard<std::mutex> lock(readersMutex_);
    readers_.push_back(std::move(reader));
}

void ServerRules::Read(const std::function<void(ServerDatabase&)>& work) {
    // An in-memory store belongs to its one connection, so a second one would see nothing of it;
    // the read borrows the writer's connection and must hold the writer's mutex.
    if (db_.File().empty()) {
        std::lock_guard<std::mutex> lock(writeMutex_);
        db_.BeginRead();
        try {
            work(db_);
        } catch (...) {
            db_.Rollback();
            throw;
        }
        db_.Commit();
        return;
    }
    std::unique_ptr<ServerDatabase> reader = TakeReader();
    reader->BeginRead();
    try {
        work(*reader);
    } catch (...) {
        reader->Rollback();
        ReturnReader(std::move(reader));
        throw;
    }
    reader->Commit();
    ReturnReader(std::move(reader));
}

// The work must not call Write again, as writeMutex_ is not recursive. An exception undoes the
// whole of it and goes on to the caller.
void ServerRules::Write(const std::function<void(ServerDatabase&)>& work) {
    std::lock_guard<std::mutex> lock(writeMutex_);
    db_.Begin();
    try {
        work(db_);
    } catch (...) {
        db_.Rollback();
        throw;
    }
    db_.Commit();
}

ServerReply ServerRules::Handle(const ServerRequest& request) {
    std::string path = request.target;
    if (const std::size_t query = path.find('?'); query != std::string::npos) {
        path.resize(query);
    }
    if (path.starts_with('/')) {
        path.erase(0, 1);
    }
    const auto match = router_.Find(request.method, path);
    if (!match) {
        return ServerReply{404, "not found"};
    }
    // Post bodies are read as forms, so only the others, parsed as JSON, need the depth check.
    if (match->declaration->method != RequestMethod::Post &&
        !NestsWithin(request.body, kMaxBodyDepth)) {
        return ServerReply{400, "the body nests too deep"};
    }
    const RuleEntry& entry = *entries_.at(match->declaration);
    ServerReply reply;
    try {
        if (entry.access == RuleAccess::Read) {
            // A reply other than 200 changes nothing either way: a read has nothing to undo.
            Read(
                [&](ServerDatabase& db) { reply = Dispatch(entry, *match, request, db, nullptr); });
            return reply;
        }
        // Write() commits whenever its work returns, but here the reply's status decides, so the
        // transaction is run by hand. The mutex guards random_ along with db_.
        std::lock_guard<std::mutex> lock(writeMutex_);
        db_.Begin();
        try {
            reply = Dispatch(entry, *match, request, db_, &random_);
        } catch (...) {
            db_.Rollback();
            throw;
        }
        if (reply.status == 200) {
            db_.Commit();
        } else {
            db_.Rollback();
        }
        return reply;
    } catch (const std::exception&) {
        return ServerReply{500, "server error"};
    }
}

ServerReply ServerRules::Dispatch(const RuleEntry& entry, const ServerRouter::Match& match,
                                  const ServerRequest& request, ServerDatabase& db,
                                  std::mt19937_64* random) {
    // The clock is read once, so the whole call carries one time; random is null for a read rule.
    RuleCall call{db, content_, *match.declaration, match.numbers, match.texts, {},
                  {}, 0,        clock_(),           random};
    if (match.declaration->method == RequestMethod::Post) {
        call.fields = FormFields(request.body);
    } else if (!request.body.empty()) {
        // With exceptions off, malformed text gives a discarded value, which is no object: the
        // call then goes on with no fields and no document instead of ending in a 500.
        auto json =
            std::make_shared<nlohmann::json>(nlohmann::json::parse(request.body, nullptr, false));
        if (json->is_object()) {
            // Scalar members become fields (a number as its text); arrays and objects are read
            // from the document by the routes that take them.
            for (const auto& [key, value] : json->items()) {
                if (value.is_string()) {
                    call.fields[key] = value.get<std::string>();
                } else if (value.is_primitive()) {
                    call.fields[key] = value.dump();
                }
            }
            call.document = std::move(json);
        }
    }
    const auto known = [&](std::int64_t user) {
        return entry.samples ? call.UserKnown(user) : call.UserHeld(user);
    };
    if (entry.userSlot >= 0) {
        call.usn = match.numbers.at(static_cast<std::size_t>(entry.userSlot));
        if (!known(call.usn)) {
            return ServerReply{404, "unknown user"};
        }
    }
    // When a rule names a user both in the path and in a field, both are checked, but the path's
    // user stays the one in call.usn.
    if (entry.userField != nullptr) {
        const auto named = call.Number(entry.userField);
        if (!named || !known(*named)) {
            return ServerReply{404, "unknown user"};
        }
        if (entry.userSlot < 0) {
            call.usn = *named;
        }
    }
    return entry.handler(call);
}
