/*
 * Lets a test send the client's own requests over TLS to a game server running beside it, on a
 * store the test can read and change directly. SetUp loads the keys, starts the server and then
 * points the client's settings and transport at it. A request goes through Run and RunDeclaration,
 * which step the engine until the routine calls back. Who is asking is held in the global
 * GameData: SignIn gets it filled by a login, ActAs overwrites it.
 */
#include "TlsRequestFixture.h"

#include <utility>

#include <gtest/gtest.h>

#include "platform/BuildSettings.h"
#include "platform/CurlTransport.h"
#include "platform/WebRequest.h"
#include "platform/WebTransportModule.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "state/RequestRoutine.h"
#include "state/UserRequests.h"
#include "support/RealTimeSteps.h"

namespace servertest {

void AddressLocalServer(testsupport::EngineHarness& harness, const std::filesystem::path& dir,
                        std::uint16_t port) {
    // The local profile: the overlay over the build settings, as the client loads it (only the
    // port differs: the test server's is a free one).
    platform::BuildSettings settings = platform::BuildSettings::Current();
    settings.Overlay(platform::BuildSettings::LoadFile(ServerCertificate::OverlayPath(dir)));
    // Comes after the overlay, so that the port given here is the one that stands.
    settings.Set("serverPort", std::to_string(port));
    platform::BuildSettings::SetCurrent(std::move(settings));
    // The limits are read from the current settings, so those must have been replaced first.
    platform::InstallWebTransport<platform::CurlTransport>(
        harness.GetEngine(),
        platform::WebTransportLimits::FromSettings(platform::BuildSettings::Current()));
    GameNetwork::SetServerType(ServerType::Dev);
}

TlsRequestTest::TlsRequestTest() : GameTest() {}

void TlsRequestTest::SetUp() {
    keys_ = ServerCertificate::LoadOrCreate(dir_.Path());
    // Port 0 has the system pick a free port. The number is known once the server exists, which is
    // why the client is addressed after it.
    server_.emplace(store_.Rules(), keys_.chainPem, keys_.privateKeyPem,
                    GameServer::Options{.port = 0});
    AddressLocalServer(H(), dir_.Path(), server_->Port());
}

void TlsRequestTest::TearDown() {
    // The server goes first, so the books are checked when it no longer works on the store.
    server_.reset();
    EXPECT_TRUE(store_.BooksBalance());
}

WebRequestPtr RunDeclaration(testsupport::EngineHarness& harness,
                             const RequestDeclaration& declaration, std::any arguments) {
    WebRequestPtr finished;
    // Kept apart from finished, so that a callback handing over a null request still ends the
    // wait.
    bool called = false;
    RequestCallback callback;
    // The callback must have the shape the declaration completes with; what it reports beyond the
    // request is dropped. The lambdas refer to locals, which live through the stepping below.
    switch (declaration.completion) {
        case Completion::Plain:
            callback = PlainCallback([&](const WebRequestPtr& r) {
                finished = r;
                called = true;
            });
            break;
        case Completion::ResultCode:
            callback = ResultCodeCallback([&](const WebRequestPtr& r, int) {
                finished = r;
                called = true;
            });
            break;
        case Completion::TwoFlags:
            callback = TwoFlagCallback([&](const WebRequestPtr& r, bool, bool) {
                finished = r;
                called = true;
            });
            break;
        case Completion::Record:
            callback = RecordCallback([&](const WebRequestPtr& r, const std::any&) {
                finished = r;
                called = true;
            });
            break;
        default:
            callback = FlagCallback([&](const WebRequestPtr& r, bool) {
                finished = r;
                called = true;
            });
    }
    auto handle = RequestRoutine::Create(declaration, std::move(arguments), std::move(callback))
                      .StartOn(*GameData::GetInstance());
    // A routine that does not call back in time fails the test but does not stop it: finished
    // stays null, and Run turns that into an empty Answer.
    EXPECT_TRUE(testsupport::StepUntilRealTime(harness, [&] { return called; }))
        << declaration.name;
    return finished;
}

TlsRequestTest::Answer TlsRequestTest::Run(const RequestDeclaration& declaration,
                                           std::any arguments) {
    const WebRequestPtr finished = RunDeclaration(H(), declaration, std::move(arguments));
    if (!finished) {
        return {};
    }
    return Answer{finished->ResponseCode(), finished->Text()};
}

std::int64_t TlsRequestTest::SignIn(const std::string& platformId) {
    Reply(UserRequests::RequestAuthGamebaseToken{._gamebaseId = platformId, ._authToken = "t"});
    // The id comes from the client's state, not from the reply, so this also checks that the
    // client took the login in. Without an id the test fails and 0 is returned.
    const auto& id = GameData::GetInstance()->userId;
    EXPECT_TRUE(id.has_value()) << platformId;
    return id ? std::stoll(*id) : 0;
}

// Changes the user without a login or any other request.
void TlsRequestTest::ActAs(std::int64_t usn) {
    GameData::GetInstance()->userId = std::to_string(usn);
}

}  // namespace servertest
