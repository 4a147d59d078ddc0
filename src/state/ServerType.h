#pragma once

/// The kinds of game server the client can address; GameNetwork::SetServerType selects one and
/// its base URL.
enum class ServerType {
    Dev = 0,
    Local = 1,
    QA = 2,
    Live = 3,
    Custom = 4,
    DevSSL = 5,
    LiveSSL = 6,
    Review = 7,
};
