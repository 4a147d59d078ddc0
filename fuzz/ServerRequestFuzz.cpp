// The local game server's handling of what a client sends: the input is one request, its method
// on the first line, its target on the second and the rest its body, answered by the rules
// straight through the router on a fresh in-memory store where one user (number 1) has signed in
// already. The server promises a reply for everything: 200 for a known route (refusals
// included), 404 for an unknown route or user, 400 for a JSON body that nests too deep, however
// deep (seeds nest 70000 deep; fuzz/options/server_request.options lets the run take inputs that
// long). Whatever it answers, no balance goes below 0 and the money audit still adds up to every
// balance; a request that is not answered 200 changes no money at all. Every route the server
// keeps has a seed of its own (fuzz/corpus/server_request/route-<request>).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "server/ServerContent.h"
#include "server/ServerDatabase.h"
#include "server/ServerRules.h"

namespace {

const ServerContent& Content() {
    static const ServerContent content = ServerContent::Load(fuzz::BuiltResources());
    return content;
}

// The next line of `rest` (without its newline), removed from `rest`.
std::string_view Line(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return line;
}

// Every balance with its audit: the balances, the audit rows and the users whose audit does not
// match their balance (the deltas' sum, and the last row's balances after).
struct Books {
    std::int64_t gold = 0;
    std::int64_t cash = 0;
    std::int64_t auditRows = 0;
    std::int64_t negative = 0;
    std::int64_t unmatched = 0;

    bool operator==(const Books&) const = default;
};

Books Read(ServerDatabase& db) {
    Books books;
    books.gold = db.QueryInteger("SELECT COALESCE(SUM(gold), 0) FROM money").value_or(-1);
    books.cash = db.QueryInteger("SELECT COALESCE(SUM(cash), 0) FROM money").value_or(-1);
    books.auditRows = db.QueryInteger("SELECT COUNT(*) FROM money_audit").value_or(-1);
    books.negative =
        db.QueryInteger("SELECT COUNT(*) FROM money WHERE gold < 0 OR cash < 0").value_or(-1);
    books.unmatched = db.QueryInteger(
                            "SELECT COUNT(*) FROM money m WHERE "
                            "m.gold != (SELECT COALESCE(SUM(gold_delta), 0) FROM money_audit a "
                            "WHERE a.usn = m.usn) OR "
                            "m.cash != (SELECT COALESCE(SUM(cash_delta), 0) FROM money_audit a "
                            "WHERE a.usn = m.usn) OR "
                            "EXISTS (SELECT 1 FROM money_audit a WHERE a.usn = m.usn AND a.id = "
                            "(SELECT MAX(id) FROM money_audit b WHERE b.usn = m.usn) AND "
                            "(a.gold_after != m.gold OR a.cash_after != m.cash))")
                          .value_or(-1);
    return books;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest = fuzz::Text(data, size);
    const std::string method(Line(rest));
    const std::string target(Line(rest));
    const std::string body(rest);

    ServerDatabase db(":memory:");
    ServerRules rules(db, Content(), [] { return std::int64_t{1'800'000'000}; });
    const ServerReply login = rules.Handle({"POST", "/login/", "userid=fuzz&authToken=t"});
    FUZZ_CHECK(login.status == 200 && login.body == "1");

    const Books before = Read(db);
    FUZZ_CHECK(before.negative == 0 && before.unmatched == 0);
    const ServerReply reply = rules.Handle({method, target, body});
    FUZZ_CHECK(reply.status == 200 || reply.status == 404 || reply.status == 400);

    const Books after = Read(db);
    FUZZ_CHECK(after.negative == 0);
    FUZZ_CHECK(after.unmatched == 0);
    if (reply.status != 200) {
        FUZZ_CHECK(after == before);
    }
    return 0;
}
