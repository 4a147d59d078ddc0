#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

/// Whether the server answering on 127.0.0.1:`port` is the one of `dataDirectory`: the key its
/// TLS handshake presents is the one pinned in that folder's settings overlay, the only key the
/// client in the local profile accepts. "" when it is; otherwise what is wrong, as a sentence
/// (no overlay there, nothing or no TLS server on the port, or a server with another key, which
/// is one started with another data folder).
std::string CheckRunningServer(const std::filesystem::path& dataDirectory, std::uint16_t port);
