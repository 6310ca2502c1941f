#pragma once

#include <cstdint>
#include <netinet/in.h>

#include "framework/platform/YSocketStream.h"

// A TCP socket stream that connects to a server end. Use: CreateTCPSocket,
// Server().SetHost(...), Connect(port), then Read and Write. One thread at a time.
class YTCPClient : public YSocketStream
{
public:
    YNetEntity& Server() noexcept { return server_; }
    const YNetEntity& Server() const noexcept { return server_; }

    // Bounds, in milliseconds, the waits of the connections made afterwards:
    // the connect itself and each wait of a read or a write. 0 (the default)
    // leaves the connect to the system and reads and writes at 5 seconds.
    void SetTimeout(int32_t milliseconds) noexcept { timeout_ = milliseconds > 0 ? milliseconds : 0; }

    // Connects to the server end; port 0 keeps the server's port. Throws
    // "Could not connect to a TCP server (host {0}, port {1}, code {2})."
    void Connect(uint16_t port);

private:
    YNetEntity server_;
    sockaddr_in serverAddress_{};
    int32_t timeout_ = 0;
};
