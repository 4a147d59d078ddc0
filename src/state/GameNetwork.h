#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "enums/ServerType.h"
#include "state/RequestCallback.h"
#include "state/RequestRoutine.h"

namespace platform {
class WebForm;
class WebRequest;
}  // namespace platform

/// The client of the game server: static state only. It holds the selected server kind and its
/// base URL, the request builders every game-server request goes through, and the one starter of
/// every request (Create): it puts a family's request into a routine (RequestRoutine) at step 0
/// and returns it without sending anything; GameData (or GamebaseManager, for the login) starts
/// it.
///
/// The state takes its first-use values from the build settings when it is first read:
/// serverType LiveSSL and serverURL the Dev base URL.
class GameNetwork {
public:
    // --- Server selection ----------------------------------------------------------------------

    /// Stores the kind and sets serverURL to its base URL (BaseURL).
    static void SetServerType(ServerType _type);
    /// serverURL = "https://" + ip + "/"; the kind becomes Dev, Live or Review when the URL is
    /// exactly that kind's base URL (case-sensitive), and otherwise stays as it was.
    static void SetServerIP(const std::string& ip);
    static ServerType GetServerType();
    static const std::string& GetServerURL();
    /// "https://" + host + ":" + port + "/" of a kind: Dev, QA and Custom the development host
    /// with "serverPort"; DevSSL the development host with "serverPortSSL"; Live and LiveSSL the
    /// live host; Review the review host; Local the device's loopback address; hosts from the
    /// settings "serverHostDev", "serverHostLive" and "serverHostReview".
    static std::string BaseURL(ServerType type);

    /// The game platform's endpoints and keys (build settings); only the secret key is sent, by
    /// the two platform builders that read it.
    static const std::string& gamebaseServerURL();
    static const std::string& gamebaseServerURLLeaderboard();
    static const std::string& gamebaseAppID();
    static const std::string& gamebaseAppKeyLeaderboard();
    static const std::string& gamebaseSecretKey();

    /// Rank factors of the platform leaderboards.
    static inline int rankFactorIDWave = 2;
    static inline int rankFactorIDPvP = 5;
    static inline int rankFactorIDRaid = 5;

    /// Returns every static to its first-use value (the next read takes the settings again).
    static void ResetStatics();

    // --- Builders: each returns a new request that has not been sent ---------------------------

    /// GET, with a new SSLCertificationHandler.
    static std::shared_ptr<platform::WebRequest> GetWebRequestGet(const std::string& url);
    /// PUT of the UTF-8 bytes of putBody (no bytes when it is absent), "Content-Type"
    /// "application/json", with a new SSLCertificationHandler.
    static std::shared_ptr<platform::WebRequest> GetWebRequestGetPut(
        const std::string& url, const std::optional<std::string>& putBody);
    /// POST of the URL-encoded form, with a new SSLCertificationHandler.
    static std::shared_ptr<platform::WebRequest> GetWebRequestPost(const std::string& url,
                                                                   const platform::WebForm& form);
    /// POST of the URL-encoded form, without a certificate handler.
    static std::shared_ptr<platform::WebRequest> GetWebRequestPostGamebase(
        const std::string& url, const platform::WebForm& form);
    /// POST of the UTF-8 bytes of postData with "Content-Type" "application/json; charset=UTF-8"
    /// and "X-Secret-Key" = gamebaseSecretKey, without a certificate handler.
    static std::shared_ptr<platform::WebRequest> GetWebRequestPostGamebase(
        const std::string& url, const std::string& postData);
    /// GET with the same two headers, without a certificate handler.
    static std::shared_ptr<platform::WebRequest> GetWebRequestGetGamebase(const std::string& url);
    /// DELETE without a body or certificate handler.
    static std::shared_ptr<platform::WebRequest> GetWebRequestDelete(const std::string& url);
    /// Puts a new SSLCertificationHandler on the request.
    static void SetSSLHandler(platform::WebRequest& request);

    // --- Requests -----------------------------------------------------------------------------

    /// The routine of `request` at step 0, holding the request and the callback; nothing is sent.
    /// A request is a struct of its family (state/<Family>Requests.h): its arguments as fields,
    /// its `Callback` type and its static `declaration`. A request whose callback is not one of
    /// the routine's shapes turns it into one with its static `RoutineCallback(callback, request)`.
    /// GameData::Send starts the routine on GameData; the login starts its own on GamebaseManager.
    template <class Request>
    static RequestRoutine Create(Request request, typename Request::Callback callback = {}) {
        RequestCallback routineCallback = RoutineCallbackOf(std::move(callback), request);
        return RequestRoutine::Create(Request::declaration, std::any(std::move(request)),
                                      std::move(routineCallback));
    }

    /// The mail-count reply: mails waiting in the mailbox (read as this object, not wrapped).
    class MailCount {
    public:
        int mailCount = 0;
    };
};
