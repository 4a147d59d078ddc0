/*
 * Drives the server's rules in process, on a database file in a temporary folder, so that tests
 * can send requests without a network. Requests pass through Send to the rules; Body adds the
 * check for status 200, and Login builds on Body. The balance helpers go round the rules and use
 * the database directly. A test that changes gold or gems should do so through SetMoney, since
 * BooksBalance compares the money table with the audit rows.
 */
#include "ServerFixture.h"

#include <gtest/gtest.h>

namespace servertest {

// Loaded on the first call and then shared by the fixtures of the process; being const, it cannot
// carry changes from one test to the next.
const ServerContent& ServerFixture::Content() {
    static const ServerContent content = ServerContent::Load(ZUG_GAME_RESOURCES);
    return content;
}

// The rules hold the database and a clock that reads this object's `now` at each call, so a test
// may move time forward between requests. The fixture must therefore stay at its address while the
// rules are in use.
ServerFixture::ServerFixture()
    : db_(std::make_unique<ServerDatabase>(dir_.Path() / "zug.sqlite3")),
      // A fixed seed: the pulls of a test repeat from run to run.
      rules_(std::make_unique<ServerRules>(
          *db_, Content(), [this] { return now; }, ServerRules::Options{.seed = 47})) {}

ServerReply ServerFixture::Send(const std::string& method, const std::string& path,
                                const std::string& body) {
    // The slash is added here, so callers pass "login/" and not "/login/".
    return rules_->Handle(ServerRequest{method, "/" + path, body});
}

std::string ServerFixture::Body(const std::string& method, const std::string& path,
                                const std::string& body) {
    const ServerReply reply = Send(method, path, body);
    // A wrong status is recorded but does not stop the caller, which still receives the body.
    EXPECT_EQ(reply.status, 200) << method << " " << path << ": " << reply.body;
    return reply.body;
}

std::int64_t ServerFixture::Login(const std::string& gamebaseId) {
    return std::stoll(Body("POST", "login/", "userid=" + gamebaseId + "&authToken=t"));
}

// Binds the user number as the one parameter; -1 stands for no value, so a missing row does not
// look like a balance of 0.
std::int64_t ServerFixture::Integer(const std::string& sql, std::int64_t usn) {
    return db_->QueryInteger(sql, {usn}).value_or(-1);
}

std::int64_t ServerFixture::Gold(std::int64_t usn) {
    return Integer("SELECT gold FROM money WHERE usn = ?", usn);
}

std::int64_t ServerFixture::Cash(std::int64_t usn) {
    return Integer("SELECT cash FROM money WHERE usn = ?", usn);
}

void ServerFixture::SetMoney(std::int64_t usn, const std::string& column, std::int64_t value) {
    if (column == "gold" || column == "cash") {
        // The audit stores differences: setting gems to 5000 from 100 records a delta of 4900.
        const std::int64_t before = Integer("SELECT " + column + " FROM money WHERE usn = ?", usn);
        const std::int64_t gold = column == "gold" ? value - before : 0;
        const std::int64_t cash = column == "cash" ? value - before : 0;
        db_->Query("UPDATE money SET " + column + " = ? WHERE usn = ?", {value, usn});
        // The balances after are selected from the money row itself, so the update has to come
        // first.
        db_->Query(
            "INSERT INTO money_audit (usn, at, reason, gold_delta, cash_delta, gold_after, "
            "cash_after) SELECT usn, ?, 'test', ?, ?, gold, cash FROM money WHERE usn = ?",
            {now, gold, cash, usn});
        return;
    }
    db_->Query("UPDATE money SET " + column + " = ? WHERE usn = ?", {value, usn});
}

::testing::AssertionResult ServerFixture::BooksBalance() {
    const auto negative =
        db_->QueryInteger("SELECT COUNT(*) FROM money WHERE gold < 0 OR cash < 0").value_or(-1);
    // A user is counted when either sum of deltas or the newest row's balances differ from the
    // money row. Without audit rows the sum is 0, so any gold or gems then count as unmatched.
    const auto unmatched =
        db_->QueryInteger(
               "SELECT COUNT(*) FROM money m WHERE "
               "m.gold != (SELECT COALESCE(SUM(gold_delta), 0) FROM money_audit a WHERE a.usn = "
               "m.usn) OR m.cash != (SELECT COALESCE(SUM(cash_delta), 0) FROM money_audit a "
               "WHERE a.usn = m.usn) OR EXISTS (SELECT 1 FROM money_audit a WHERE a.usn = m.usn "
               "AND a.id = (SELECT MAX(id) FROM money_audit b WHERE b.usn = m.usn) AND "
               "(a.gold_after != m.gold OR a.cash_after != m.cash))")
            .value_or(-1);
    // A count that could not be read is -1 and so fails as well.
    if (negative != 0 || unmatched != 0) {
        return ::testing::AssertionFailure()
               << negative << " balances below 0, " << unmatched << " users off their audit";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace servertest
