#pragma once

/// The game servers the client can address; the server protocol maps each kind to its base URL
/// and the chat client picks its host by it.
enum class ServerType : int {
    Dev = 0,
    Local = 1,
    QA = 2,
    Live = 3,
    Custom = 4,
    DevSSL = 5,
    LiveSSL = 6,
    Review = 7,
};
