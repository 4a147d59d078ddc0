#include "ServerFixture.h"

#include <gtest/gtest.h>

namespace servertest {

const ServerContent& ServerFixture::Content() {
    static const ServerContent content = ServerContent::Load(ZUG_GAME_RESOURCES);
    return content;
}

ServerFixture::ServerFixture()
    : db_(std::make_unique<ServerDatabase>(dir_.Path() / "zug.sqlite3")),
      rules_(std::make_unique<ServerRules>(*db_, Content(), [this] { return now; })) {}

ServerReply ServerFixture::Send(const std::string& method, const std::string& path,
                                const std::string& body) {
    return rules_->Handle(ServerRequest{method, "/" + path, body});
}

std::string ServerFixture::Body(const std::string& method, const std::string& path,
                                const std::string& body) {
    const ServerReply reply = Send(method, path, body);
    EXPECT_EQ(reply.status, 200) << method << " " << path << ": " << reply.body;
    return reply.body;
}

std::int64_t ServerFixture::Login(const std::string& gamebaseId) {
    return std::stoll(Body("POST", "login/", "userid=" + gamebaseId + "&authToken=t"));
}

std::int64_t ServerFixture::Integer(const std::string& sql, std::int64_t usn) {
    return db_->QueryInteger(sql, {usn}).value_or(-1);
}

std::int64_t ServerFixture::Gold(std::int64_t usn) {
    return Integer("SELECT gold FROM money WHERE usn = ?", usn);
}

std::int64_t ServerFixture::Cash(std::int64_t usn) {
    return Integer("SELECT cash FROM money WHERE usn = ?", usn);
}

}  // namespace servertest
