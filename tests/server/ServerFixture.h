#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "server/ServerContent.h"
#include "server/ServerDatabase.h"
#include "server/ServerRules.h"
#include "support/EngineHarness.h"

namespace servertest {

/// The server's rules on a fresh database in a temporary folder, with the built content and a
/// clock the test sets; requests go straight to the rules (no sockets).
class ServerFixture {
public:
    ServerFixture();

    /// The built resource folder's content, read once per process.
    static const ServerContent& Content();

    /// Answers "METHOD /path" with the body.
    ServerReply Send(const std::string& method, const std::string& path,
                     const std::string& body = "");
    /// The body of a 200 reply (a test failure otherwise).
    std::string Body(const std::string& method, const std::string& path,
                     const std::string& body = "");
    /// Signs a platform id in and returns the user number.
    std::int64_t Login(const std::string& gamebaseId);
    std::int64_t Gold(std::int64_t usn);
    std::int64_t Cash(std::int64_t usn);
    std::int64_t Integer(const std::string& sql, std::int64_t usn);
    /// Sets a money column of the user (a test's starting balance), with its audit row for gold
    /// and gems so that the books still add up.
    void SetMoney(std::int64_t usn, const std::string& column, std::int64_t value);
    /// Whether every balance is what its audit adds up to (the deltas' sum and the last row's
    /// balances after) and none is below 0.
    ::testing::AssertionResult BooksBalance();

    ServerDatabase& Db() { return *db_; }
    ServerRules& Rules() { return *rules_; }

    /// The server clock, in seconds since 1970.
    std::int64_t now = 1'800'000'000;

private:
    testsupport::TempDir dir_;
    std::unique_ptr<ServerDatabase> db_;
    std::unique_ptr<ServerRules> rules_;
};

}  // namespace servertest
