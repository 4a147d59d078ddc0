#pragma once

#include <any>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "ServerFixture.h"
#include "server/GameServer.h"
#include "server/ServerCertificate.h"
#include "state/RequestCallback.h"
#include "state/RequestDeclaration.h"
#include "support/GameHarness.h"

namespace servertest {

/// 2027-01-15 08:00 UTC: inside every event window of the sample content, in arena season 2.
inline constexpr std::int64_t kMorning = 1'800'000'000;
/// 02:59:59 and 03:00 of the next morning, either side of the daily reset.
inline constexpr std::int64_t kBeforeReset = kMorning + 19 * 3600 - 1;
inline constexpr std::int64_t kReset = kMorning + 19 * 3600;

/// Makes the client address a server listening on `port` as it addresses the local server: the
/// settings overlay the server wrote next to its certificate in `dir` over the build settings
/// (with that port), the real transport, the Dev server type.
void AddressLocalServer(testsupport::EngineHarness& harness, const std::filesystem::path& dir,
                        std::uint16_t port);

/// Runs the declaration's routine on GameData with the request's arguments, stepping the engine
/// in real time until its completion runs; the finished request (nullptr when none finished).
WebRequestPtr RunDeclaration(testsupport::EngineHarness& harness,
                             const RequestDeclaration& declaration, std::any arguments);

/// The rules on a fresh store behind a real listener on port 0, addressed as the client
/// addresses the local server: the settings overlay's pin, the client's own declarations run by
/// its request routine over TLS. A request names the signed-in user by GameData's user id, as
/// the client's do.
class TlsRequestTest : public testsupport::GameTest {
protected:
    TlsRequestTest();
    void SetUp() override;
    /// Every test ends with books that add up.
    void TearDown() override;

    /// One finished request: its status and reply.
    struct Answer {
        long status = 0;
        std::string text;
    };
    /// Runs the declaration's routine with the request's arguments; the finished request.
    Answer Run(const RequestDeclaration& declaration, std::any arguments = {});
    /// Runs `Request` (its struct given) and returns the reply text of a 200 answer.
    template <class Request>
    std::string Reply(Request request = {}) {
        const Answer answer = Run(Request::declaration, std::any(std::move(request)));
        EXPECT_EQ(answer.status, 200) << Request::declaration.name << ": " << answer.text;
        return answer.text;
    }

    /// Signs a platform id in through the login request; GameData's user id becomes its user.
    std::int64_t SignIn(const std::string& platformId);
    /// Makes `usn` the user the client's requests name.
    void ActAs(std::int64_t usn);

    testsupport::TempDir dir_;
    ServerFixture store_;
    ServerCertificate keys_;
    std::optional<GameServer> server_;
};

}  // namespace servertest
