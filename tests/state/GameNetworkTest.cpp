/*
 * Checks how the client picks its server address, builds its requests and decides which
 * certificates to accept. GameNetwork keeps the server kind and the URL as separate shared values:
 * SetServerType changes both, while SetServerIP sets the URL and changes the kind only for an
 * address it recognises. The request builders return requests that are not yet sent, and some of
 * them carry a certificate handler. That handler compares a certificate's public key with the
 * pinned keys from the settings. Each test therefore overrides the settings it needs before it
 * calls the client.
 */
#include "platform/CertificateHandler.h"
#include "platform/WebForm.h"
#include "platform/WebRequest.h"
#include "state/GameNetwork.h"
#include "state/SSLCertificationHandler.h"
#include "support/GameHarness.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// The client's statics at their first-use values, with the built settings current.
class GameNetworkTest : public testsupport::GameTest {
protected:
    GameNetworkTest() : GameTest(testsupport::SettingsOnly()) {}
};

TEST_F(GameNetworkTest, ServerKindsSelectTheirBaseUrls) {
    H().OverrideSettings({{"serverHostDev", "dev.test"},
                          {"serverHostLive", "live.test"},
                          {"serverHostReview", "review.test"},
                          {"serverPort", "15000"},
                          {"serverPortSSL", "16000"}});
    // First use: the kind says LiveSSL while the URL is the development one.
    EXPECT_EQ(GameNetwork::GetServerType(), ServerType::LiveSSL);
    EXPECT_EQ(GameNetwork::GetServerURL(), "https://dev.test:15000/");

    // Every kind uses https, whatever its name says. DevSSL is the one kind here that ends up on
    // port 16000, while LiveSSL shares the address of Live. QA and Custom fall on the development
    // host.
    const struct {
        ServerType type;
        const char* url;
    } cases[] = {
        {ServerType::Dev, "https://dev.test:15000/"},
        {ServerType::QA, "https://dev.test:15000/"},
        {ServerType::Custom, "https://dev.test:15000/"},
        {ServerType::DevSSL, "https://dev.test:16000/"},
        {ServerType::Local, "https://127.0.0.1:15000/"},
        {ServerType::Live, "https://live.test:15000/"},
        {ServerType::LiveSSL, "https://live.test:15000/"},
        {ServerType::Review, "https://review.test:15000/"},
    };
    for (const auto& c : cases) {
        GameNetwork::SetServerType(c.type);
        EXPECT_EQ(GameNetwork::GetServerType(), c.type);
        EXPECT_EQ(GameNetwork::GetServerURL(), c.url) << static_cast<int>(c.type);
    }
}

TEST_F(GameNetworkTest, TheServerAddressSetsTheUrlAndRecognisesOnlyThreeKinds) {
    H().OverrideSettings({{"serverHostDev", "dev.test"},
                          {"serverHostLive", "live.test"},
                          {"serverHostReview", "review.test"}});
    // The rows depend on their order, because an unrecognised address keeps the kind from the row
    // before. The third row sets Dev, and the last three show that it stays.
    const struct {
        const char* ip;
        ServerType kind;
    } cases[] = {
        {"live.test:15000", ServerType::Live},
        {"review.test:15000", ServerType::Review},
        {"dev.test:15000", ServerType::Dev},
        {"10.1.2.3:15000", ServerType::Dev},   // unknown: the kind stays
        {"dev.test:16000", ServerType::Dev},   // DevSSL's address is not recognised
        {"LIVE.test:15000", ServerType::Dev},  // the comparison minds letter case
    };
    GameNetwork::SetServerType(ServerType::DevSSL);
    // The run starts from Dev, so Live in the first row has to come from recognising the address.
    GameNetwork::SetServerType(ServerType::Dev);
    for (const auto& c : cases) {
        GameNetwork::SetServerIP(c.ip);
        // The URL is built from the given text even when the address is unknown, so URL and kind
        // can disagree afterwards.
        EXPECT_EQ(GameNetwork::GetServerURL(), std::string("https://") + c.ip + "/");
        EXPECT_EQ(GameNetwork::GetServerType(), c.kind) << c.ip;
    }
}

TEST_F(GameNetworkTest, BuildersSetMethodBodyHeadersAndThePinningCheck) {
    H().OverrideSettings({{"gamebaseSecretKey", "s3cret"}});
    platform::WebForm form;
    // The space tests the form encoding, which writes it as a plus sign: "1 2" is sent as "a=1+2".
    form.AddField("a", "1 2");
    const struct {
        const char* name;
        std::shared_ptr<platform::WebRequest> request;
        const char* method;
        // No value means that the request has no body at all, which is different from an empty
        // one. The content type works the same way.
        std::optional<std::string> body;
        std::optional<std::string> contentType;
        bool pinned;
    } cases[] = {
        {"get", GameNetwork::GetWebRequestGet("u"), "GET", std::nullopt, std::nullopt, true},
        {"put", GameNetwork::GetWebRequestGetPut("u", "{\"k\":1}"), "PUT", "{\"k\":1}",
         "application/json", true},
        {"put without body", GameNetwork::GetWebRequestGetPut("u", std::nullopt), "PUT",
         std::nullopt, "application/json", true},
        {"post", GameNetwork::GetWebRequestPost("u", form), "POST", "a=1+2",
         "application/x-www-form-urlencoded", true},
        {"platform form", GameNetwork::GetWebRequestPostGamebase("u", form), "POST", "a=1+2",
         "application/x-www-form-urlencoded", false},
        {"platform json", GameNetwork::GetWebRequestPostGamebase("u", std::string("{}")), "POST",
         "{}", "application/json; charset=UTF-8", false},
        {"platform get", GameNetwork::GetWebRequestGetGamebase("u"), "GET", std::nullopt,
         "application/json; charset=UTF-8", false},
        {"delete", GameNetwork::GetWebRequestDelete("u"), "DELETE", std::nullopt, std::nullopt,
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.request->Method(), c.method) << c.name;
        EXPECT_EQ(c.request->Body(), c.body) << c.name;
        // A PUT without a body still announces JSON, so this header does not depend on whether
        // there is anything to send.
        EXPECT_EQ(c.request->GetRequestHeader("Content-Type"), c.contentType) << c.name;
        EXPECT_EQ(c.request->GetCertificateHandler() != nullptr, c.pinned) << c.name;
        EXPECT_FALSE(c.request->IsDone()) << c.name;
    }
    // The indexes follow the order of the table: 5 is the platform json row, 6 the platform get
    // row and 3 the plain post. Moving a row means changing them here. The secret header goes with
    // the platform requests and must not appear on the plain post.
    EXPECT_EQ(cases[5].request->GetRequestHeader("X-Secret-Key"), "s3cret");
    EXPECT_EQ(cases[6].request->GetRequestHeader("X-Secret-Key"), "s3cret");
    EXPECT_FALSE(cases[3].request->GetRequestHeader("X-Secret-Key"));
    // Pointers are compared, so this shows that two pinned requests each have a handler object of
    // their own.
    EXPECT_NE(cases[0].request->GetCertificateHandler(), cases[1].request->GetCertificateHandler());
}

std::string Lower(std::string text) {
    for (char& c : text) {
        // std::tolower is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast to unsigned char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

TEST_F(GameNetworkTest, TheCertificateCheckAcceptsExactlyThePinnedKeysWhateverTheirCase) {
    const auto devKey = testsupport::TestKey::Generate();
    const auto liveKey = testsupport::TestKey::Generate();
    const auto otherKey = testsupport::TestKey::Generate();
    // As shipped: the development key in upper-case digits, the live key in lower case.
    H().OverrideSettings(
        {{"pinnedKeyDev", devKey.publicKeyHex}, {"pinnedKeyLive", Lower(liveKey.publicKeyHex)}});
    testsupport::CertificateSpec expired;
    // Valid from 60 to 30 days ago, so this certificate ran out a month before the test runs.
    expired.notBeforeDays = -60;
    expired.notAfterDays = -30;
    // The authority signs with a key that is not pinned. A certificate it issues for the
    // development key is still accepted, because the certificate's own key decides and not its
    // issuer's.
    const auto authority = testsupport::IssueCertificate(otherKey, {.authority = true});
    // Dates and issuer make no difference to the result, only the key does. Input that is no
    // certificate, or is empty, gives false and no exception.
    const struct {
        const char* name;
        std::vector<std::uint8_t> der;
        bool accepted;
    } cases[] = {
        {"development key", testsupport::IssueCertificate(devKey, {}).der, true},
        {"live key", testsupport::IssueCertificate(liveKey, {}).der, true},
        {"expired, pinned key", testsupport::IssueCertificate(liveKey, expired).der, true},
        {"pinned key from an authority", testsupport::IssueCertificate(devKey, {}, &authority).der,
         true},
        {"another key", testsupport::IssueCertificate(otherKey, {}).der, false},
        {"no certificate", {0x30, 0x03, 0x02, 0x01, 0x00}, false},
        {"nothing", {}, false},
    };
    SSLCertificationHandler handler;
    // The static key shows the overridden setting with its letter case kept, so any evening out of
    // case happens during the comparison.
    EXPECT_EQ(SSLCertificationHandler::PUB_KEY_DEV, devKey.publicKeyHex);
    for (const auto& c : cases) {
        EXPECT_EQ(handler.ValidateCertificate(c.der), c.accepted) << c.name;
    }
}

}  // namespace
