#pragma once

namespace zentrove {

// Bus events of the connection to the game server.
struct CRemoteCallEvent {
    static constexpr const char* CONNECTED = "connected";
    static constexpr const char* CLOSED = "closed";
    static constexpr const char* KICKED = "kicked";
    static constexpr const char* CONNECT_ERROR = "connect_error";
};

}  // namespace zentrove
