/*
 * Keeps the selected game server and the platform endpoints in one lazily filled slot, and builds
 * the web requests that go to either. The first call that needs the state loads it from the build
 * settings; later calls read or change that same copy. Game-server GET, PUT and POST requests pass
 * through a shared step that attaches a certificate handler, while the platform's JSON requests
 * get a content type and the secret key instead. A reset empties the slot, so the next access
 * loads the settings again.
 */
#include "state/GameNetwork.h"

#include "engine/core/TeardownHook.h"
#include "platform/BuildSettings.h"
#include "platform/WebForm.h"
#include "platform/WebRequest.h"
#include "state/SSLCertificationHandler.h"

namespace {

constexpr const char* kLoopbackHost = "127.0.0.1";

struct NetworkState {
    ServerType serverType = ServerType::LiveSSL;
    std::string serverURL;
    std::string gamebaseServerURL;
    std::string gamebaseServerURLLeaderboard;
    std::string gamebaseAppID;
    std::string gamebaseAppKeyLeaderboard;
    std::string gamebaseSecretKey;
};

// An empty optional means "not loaded yet". Being a function-local static, the slot is constructed
// on first call, so it doesn't depend on the initialization order of other files.
std::optional<NetworkState>& NetworkSlot() {
    static std::optional<NetworkState> state;
    return state;
}

// The server state and the rank factors live as long as the engine.
const engine::TeardownHook kForgetServer([] { GameNetwork::ResetStatics(); });

NetworkState& State() {
    auto& slot = NetworkSlot();
    if (!slot) {
        const auto& settings = platform::BuildSettings::Current();
        NetworkState state;
        // BaseURL reads only the build settings, never State(), so calling it while the slot is
        // still empty can't recurse.
        state.serverURL = GameNetwork::BaseURL(ServerType::Dev);
        // No slash is added after this host, unlike the leaderboard URL below, so code that
        // appends a path must treat the two differently.
        state.gamebaseServerURL = "https://" + settings.GetString("gamebaseServerHost");
        state.gamebaseServerURLLeaderboard =
            "https://" + settings.GetString("gamebaseLeaderboardHost") + "/";
        state.gamebaseAppID = settings.GetString("gamebaseAppID");
        state.gamebaseAppKeyLeaderboard = settings.GetString("gamebaseAppKeyLeaderboard");
        state.gamebaseSecretKey = settings.GetString("gamebaseSecretKey");
        // The slot is filled only once every setting has been read; if a read throws, it stays
        // empty and the next call starts over.
        slot = std::move(state);
    }
    return *slot;
}

// Hands back the same request it was given, so a builder can create, equip and return it in one
// expression.
std::shared_ptr<platform::WebRequest> Pinned(std::shared_ptr<platform::WebRequest> request) {
    GameNetwork::SetSSLHandler(*request);
    return request;
}

void SetPlatformHeaders(platform::WebRequest& request) {
    request.SetRequestHeader("Content-Type", "application/json; charset=UTF-8");
    request.SetRequestHeader("X-Secret-Key", GameNetwork::gamebaseSecretKey());
}

}  // namespace

std::string GameNetwork::BaseURL(ServerType type) {
    const auto& settings = platform::BuildSettings::Current();
    const std::string& port = settings.GetString("serverPort");
    std::string host;
    std::string chosenPort = port;
    switch (type) {
        case ServerType::Dev:
        case ServerType::QA:
        case ServerType::Custom:
            host = settings.GetString("serverHostDev");
            break;
        case ServerType::DevSSL:
            host = settings.GetString("serverHostDev");
            chosenPort = settings.GetString("serverPortSSL");
            break;
        case ServerType::Local:
            host = kLoopbackHost;
            break;
        case ServerType::Live:
        case ServerType::LiveSSL:
            host = settings.GetString("serverHostLive");
            break;
        case ServerType::Review:
            host = settings.GetString("serverHostReview");
            break;
    }
    return "https://" + host + ":" + chosenPort + "/";
}

void GameNetwork::SetServerType(ServerType _type) {
    NetworkState& state = State();
    state.serverType = _type;
    state.serverURL = BaseURL(_type);
}

void GameNetwork::SetServerIP(const std::string& ip) {
    NetworkState& state = State();
    state.serverURL = "https://" + ip + "/";
    for (const ServerType known : {ServerType::Dev, ServerType::Live, ServerType::Review}) {
        if (state.serverURL == BaseURL(known)) {
            state.serverType = known;
            return;
        }
    }
}

ServerType GameNetwork::GetServerType() {
    return State().serverType;
}

// The reference points into the slot: a later SetServerType or SetServerIP changes the text behind
// it, and ResetStatics leaves it dangling. Copy the string to keep it longer.
const std::string& GameNetwork::GetServerURL() {
    return State().serverURL;
}

const std::string& GameNetwork::gamebaseServerURL() {
    return State().gamebaseServerURL;
}

const std::string& GameNetwork::gamebaseServerURLLeaderboard() {
    return State().gamebaseServerURLLeaderboard;
}

const std::string& GameNetwork::gamebaseAppID() {
    return State().gamebaseAppID;
}

const std::string& GameNetwork::gamebaseAppKeyLeaderboard() {
    return State().gamebaseAppKeyLeaderboard;
}

const std::string& GameNetwork::gamebaseSecretKey() {
    return State().gamebaseSecretKey;
}

// The rank factors live outside the slot, so they are restored by hand; these numbers must stay
// equal to the initializers in the class.
void GameNetwork::ResetStatics() {
    NetworkSlot().reset();
    rankFactorIDWave = 2;
    rankFactorIDPvP = 5;
    rankFactorIDRaid = 5;
}

std::shared_ptr<platform::WebRequest> GameNetwork::GetWebRequestGet(const std::string& url) {
    return Pinned(platform::WebRequest::Get(url));
}

std::shared_ptr<platform::WebRequest> GameNetwork::GetWebRequestGetPut(
    const std::string& url, const std::optional<std::string>& putBody) {
    auto request = platform::WebRequest::Put(url, putBody);
    request->SetRequestHeader("Content-Type", "application/json");
    return Pinned(std::move(request));
}

std::shared_ptr<platform::WebRequest> GameNetwork::GetWebRequestPost(
    const std::string& url, const platform::WebForm& form) {
    return Pinned(platform::WebRequest::Post(url, form));
}

// Skips SetPlatformHeaders, since its JSON content type would not describe a URL-encoded form;
// this overload therefore sends no secret key.
std::shared_ptr<platform::WebRequest> GameNetwork::GetWebRequestPostGamebase(
    const std::string& url, const platform::WebForm& form) {
    return platform::WebRequest::Post(url, form);
}

std::shared_ptr<platform::WebRequest> GameNetwork::GetWebRequestPostGamebase(
    const std::string& url, const std::string& postData) {
    auto request = platform::WebRequest::Post(url, postData);
    SetPlatformHeaders(*request);
    return request;
}

std::shared_ptr<platform::WebRequest> GameNetwork::GetWebRequestGetGamebase(
    const std::string& url) {
    auto request = platform::WebRequest::Get(url);
    SetPlatformHeaders(*request);
    return request;
}

std::shared_ptr<platform::WebRequest> GameNetwork::GetWebRequestDelete(const std::string& url) {
    return platform::WebRequest::Create("DELETE", url);
}

void GameNetwork::SetSSLHandler(platform::WebRequest& request) {
    request.SetCertificateHandler(std::make_shared<SSLCertificationHandler>());
}
