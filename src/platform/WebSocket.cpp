/*
 * Fills a websocket's options from build settings and makes the websocket through one factory kept
 * for the whole process. InstallWebSocketFactory has to come before MakeWebSocket, which gives
 * nullptr while the slot is empty. Engine teardown empties the slot again, so a later engine needs
 * its own install. FromSettings touches no factory and can run at any time.
 */
#include "platform/WebSocket.h"

#include "engine/core/TeardownHook.h"
#include "platform/BuildSettings.h"
#include "platform/Format.h"

#include <string_view>
#include <utility>

namespace platform {

namespace {

WebSocketFactory& InstalledWebSocketFactory() {
    static WebSocketFactory factory;
    return factory;
}

const engine::TeardownHook kForgetWebSocketFactory([] { InstalledWebSocketFactory() = nullptr; });

// An absent key gives the fallback unchecked; a key that is present must hold a number above zero.
// "1500" gives 1500, while "0", "-5" or text that is no number throws instead of quietly using the
// default.
long long PositiveWebSocketSetting(const BuildSettings& settings, std::string_view key,
                                   long long fallback) {
    if (!settings.Has(key)) {
        return fallback;
    }
    const auto value = ParseInt64(settings.GetString(key));
    if (!value || *value <= 0) {
        throw BuildSettingsError("build setting \"" + std::string(key) +
                                 "\" must be a positive number");
    }
    return *value;
}

}  // namespace

WebSocketOptions WebSocketOptions::FromSettings(const BuildSettings& settings, std::string url) {
    WebSocketOptions options;
    options.url = std::move(url);
    options.trustedAuthorities = settings.GetString("chatTrustedAuthorities", "");
    // The fallback is the option's own initial value, so the defaults live in the struct alone:
    // without "chatConnectTimeoutMs" the 10000 ms stay.
    const auto ms = [&](std::string_view key, std::chrono::milliseconds fallback) {
        return std::chrono::milliseconds(PositiveWebSocketSetting(settings, key, fallback.count()));
    };
    options.connectTimeout = ms("chatConnectTimeoutMs", options.connectTimeout);
    options.idleTimeout = ms("chatIdleTimeoutMs", options.idleTimeout);
    options.reconnectFirstDelay = ms("chatReconnectFirstMs", options.reconnectFirstDelay);
    options.reconnectMaxDelay = ms("chatReconnectMaxMs", options.reconnectMaxDelay);
    options.reconnectFailures = static_cast<int>(
        PositiveWebSocketSetting(settings, "chatReconnectAttempts", options.reconnectFailures));
    return options;
}

void InstallWebSocketFactory(WebSocketFactory factory) {
    InstalledWebSocketFactory() = std::move(factory);
}

std::unique_ptr<WebSocket> MakeWebSocket(const WebSocketOptions& options,
                                         WebSocketHandlers handlers) {
    const WebSocketFactory& factory = InstalledWebSocketFactory();
    if (!factory) {
        return nullptr;
    }
    return factory(options, std::move(handlers));
}

}  // namespace platform
