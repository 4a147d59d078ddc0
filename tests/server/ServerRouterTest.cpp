// The router over the client's own declarations: routes that share a prefix, ids that are not
// plain numbers, methods, and what the server answers for an unknown route or user.
#include "server/ServerRouter.h"
#include "server/ServerRules.h"
#include "state/MailRequests.h"
#include "state/RequestDeclaration.h"
#include "state/StageRequests.h"
#include "state/UserRequests.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "ServerFixture.h"

namespace {

struct RouteCase {
    const char* method;
    const char* path;
    const RequestDeclaration* expected;  // nullptr: no route
    std::vector<std::int64_t> numbers;
};

TEST(ServerRouter, PrefixPairsAndBadIdsRouteExactly) {
    const ServerRouter router(ServerRules::Routes());
    const RouteCase cases[] = {
        {"GET", "users/profile/7", &UserRequests::RequestGetUserProfileInfo::declaration, {7}},
        {"GET", "users/profile/level/7", &UserRequests::RequestGetUserLevel::declaration, {7}},
        {"PUT", "users/profile/update/7", &UserRequests::UpdateUserProfile::declaration, {7}},
        {"GET", "users/profile/level/", nullptr, {}},
        {"GET", "users/profile/", nullptr, {}},
        {"GET", "users/profile/7x", nullptr, {}},
        {"GET", "users/profile/-7", nullptr, {}},
        {"GET", "users/profile/7/", nullptr, {}},
        {"GET", "users/profile/99999999999999999999", nullptr, {}},
        {"POST", "users/profile/7", nullptr, {}},
        {"GET", "users/inventory/7/3", &StageRequests::RequestGetInventory::declaration, {7, 3}},
        {"GET", "users/inventory/7", nullptr, {}},
        {"PUT", "users/inventory/7", &StageRequests::UpdateArmy::declaration, {7}},
        {"GET", "users/inventoryall/7", &StageRequests::RequestGetInventoryAll::declaration, {7}},
        {"PUT", "users/deck/7", &StageRequests::UpdateDeck::declaration, {7}},
        {"PUT", "users/deck/json/7", &StageRequests::UpdateDeckAll::declaration, {7}},
        {"PUT", "users/stage/7", &StageRequests::UpdateClearedStage::declaration, {7}},
        {"PUT", "users/stage/ad/7", &StageRequests::UpdateADResult::declaration, {7}},
        {"GET", "mail/attach/17-7", &MailRequests::RequestReceiveMail::declaration, {17, 7}},
        {"GET", "mail/attach/17-", nullptr, {}},
        {"GET", "mail/attach/-7", nullptr, {}},
        {"GET", "noti", &UserRequests::RequestGetNotice::declaration, {}},
        {"GET", "noti/", nullptr, {}},
        {"GET", "gacha/time/now", &UserRequests::RequestGetCurrentTime::declaration, {}},
        {"POST", "login/", &UserRequests::RequestAuthGamebaseToken::declaration, {}},
        {"POST", "login/7", nullptr, {}},
        {"PUT", "users/updatePVPCount/7", &StageRequests::UpdatePvPCount::declaration, {7}},
        {"DELETE", "users/getuser/7", nullptr, {}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path);
        const auto match = router.Find(c.method, c.path);
        if (!c.expected) {
            EXPECT_FALSE(match.has_value());
            continue;
        }
        ASSERT_TRUE(match.has_value());
        EXPECT_EQ(match->declaration->name, c.expected->name);
        EXPECT_EQ(match->numbers, c.numbers);
    }
}

// A declaration's method and path with its values as "#".
std::string Signature(const RequestDeclaration& declaration) {
    std::string out = ServerRouter::MethodName(declaration) + " ";
    for (const PathPiece& piece : declaration.path) {
        out += piece.Literal() ? *piece.Literal() : std::string("#");
    }
    return out;
}

TEST(ServerRouter, EveryDeclarationIsReachableByItsOwnPath) {
    // A path that reached a route of another shape would be answered by the wrong rules. (Two
    // pairs share one path: the own and another player's profile, and the two arena counters.)
    const ServerRouter router(ServerRules::Routes());
    for (const RequestDeclaration* declaration : ServerRules::Routes()) {
        std::string path;
        for (const PathPiece& piece : declaration->path) {
            path += piece.Literal() ? *piece.Literal() : std::string("12");
        }
        const auto match = router.Find(ServerRouter::MethodName(*declaration), path);
        ASSERT_TRUE(match.has_value()) << declaration->name;
        EXPECT_EQ(Signature(*match->declaration), Signature(*declaration)) << declaration->name;
    }
}

TEST(ServerRouter, UnknownRoutesAndUsersAre404AndAQueryIsIgnored) {
    servertest::ServerFixture server;
    const auto usn = std::to_string(server.Login("router"));
    EXPECT_EQ(server.Send("GET", "users/getuser/" + usn).status, 200);
    EXPECT_EQ(server.Send("GET", "users/getuser/" + usn + "?x=1").status, 200);
    EXPECT_EQ(server.Send("GET", "users/getuser/424242").status, 404);
    EXPECT_EQ(server.Send("GET", "users/inventory/424242/1").status, 404);
    EXPECT_EQ(server.Send("GET", "mail/attach/1-424242").status, 404);
    EXPECT_EQ(server.Send("GET", "users/nothing/" + usn).status, 404);
    EXPECT_EQ(server.Send("GET", "users/getuser/" + usn + "'--").status, 404);
    // A refusal of a known route is still 200.
    EXPECT_EQ(server.Send("PUT", "users/money/" + usn, "not json").status, 200);
    EXPECT_EQ(server.Send("PUT", "users/money/" + usn, "not json").body, "0");
}

TEST(ServerRouter, EveryRouteAnswersPlainValuesWithoutAServerError) {
    // Each route with its value pieces and body fields all "1" or the user's number, and then
    // all a user the store does not hold (404 wherever the route names a user): a reply of the
    // route's own, never a server error, and books that still add up.
    servertest::ServerFixture server;
    const auto usn = server.Login("every route");
    for (const std::string& value :
         {std::to_string(usn), std::string("1"), std::string("424242")}) {
        for (const RuleEntry& entry : ServerRules::Table()) {
            const RequestDeclaration* declaration = entry.declaration;
            std::string path;
            for (const PathPiece& piece : declaration->path) {
                path += piece.Literal() ? *piece.Literal() : value;
            }
            std::string body;
            if (declaration->method == RequestMethod::Post) {
                for (const BodyField& field : declaration->body) {
                    body += (body.empty() ? "" : "&") + field.key + "=" + value;
                }
            } else if (declaration->method == RequestMethod::Put) {
                nlohmann::json json = nlohmann::json::object();
                for (const BodyField& field : declaration->body) {
                    json[field.key] = value;
                }
                body = json.dump();
            }
            const ServerReply reply =
                server.Send(ServerRouter::MethodName(*declaration), path, body);
            EXPECT_TRUE(reply.status == 200 || reply.status == 404)
                << declaration->name << " " << path << ": " << reply.status << " " << reply.body;
            if (value == "424242" && (entry.userSlot >= 0 || entry.userField != nullptr)) {
                EXPECT_EQ(reply.status, 404) << declaration->name << " names a user it lacks";
            }
        }
    }
    EXPECT_TRUE(server.BooksBalance());
}

}  // namespace
