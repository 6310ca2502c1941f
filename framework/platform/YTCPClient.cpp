/*
 * Connects a TCP socket to the stored server end, with a bounded wait when a limit is set. Connect
 * builds the address, applies the limits to the socket, then either connects directly or goes
 * through ConnectWaiting, which switches the socket to non-blocking for the attempt. The socket
 * must already have been created.
 */
#include "framework/platform/YTCPClient.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/time.h>

#include "framework/core/YMessage.h"

namespace
{
void SetWaitLimit(int descriptor, int option, int32_t milliseconds)
{
    timeval limit{};
    // Split because the microsecond part must stay below one million: 5250 ms becomes 5 s and
    // 250000 us.
    limit.tv_sec = milliseconds / 1000;
    limit.tv_usec = (milliseconds % 1000) * 1000;
    setsockopt(descriptor, SOL_SOCKET, option, &limit, sizeof(limit));
}

// A connect started without blocking, then waited for by the wait given
// (false when it gave up). 0 when connected, -1 otherwise.
template <class Wait>
int ConnectWaiting(int descriptor, const sockaddr_in& address, const Wait& wait)
{
    // The original flags are kept so that each path after the switch, a throwing wait included,
    // puts the socket back in its former mode.
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags == -1 || fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) == -1)
        return -1;
    int result = connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    if (result != 0 && errno == EINPROGRESS)
    {
        int error = -1;
        socklen_t length = sizeof(error);
        try
        {
            // The end of the wait only shows that the attempt is over; SO_ERROR tells whether it
            // succeeded, with 0 for connected.
            result =
                wait() && getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0 ? 0 : -1;
        }
        catch (...)
        {
            fcntl(descriptor, F_SETFL, flags);
            throw;
        }
    }
    fcntl(descriptor, F_SETFL, flags);
    return result == 0 ? 0 : -1;
}
} // namespace

void YTCPClient::Connect(uint16_t port)
{
    // A given port is stored, so a later Connect(0) uses it again.
    if (port != 0)
        server_.SetPort(port);
    serverAddress_ = sockaddr_in{};
    serverAddress_.sin_family = AF_INET;
    serverAddress_.sin_port = htons(server_.GetPort());
    serverAddress_.sin_addr.s_addr = server_.GetAddress();
    int result;
    if (timeout_ > 0)
    {
        SetWaitLimit(descriptor_, SO_RCVTIMEO, timeout_);
        SetWaitLimit(descriptor_, SO_SNDTIMEO, timeout_);
    }
    if (timeout_ > 0 || HasWaitLimits())
        result = ConnectWaiting(descriptor_, serverAddress_,
                                [this] { return WaitReady(true, timeout_ > 0 ? timeout_ : -1); });
    else
        result = connect(descriptor_, reinterpret_cast<const sockaddr*>(&serverAddress_), sizeof(serverAddress_));
    if (result != 0)
        YThrowMessage(YExceptionCode::Socket, "Could not connect to a TCP server (host {0}, port {1}, code {2}).",
                      IPv4ToText(server_.GetAddress()), int32_t(server_.GetPort()), int32_t(result));
    // Reached only when connected; a failure throws above and leaves the old value.
    broken_ = 0;
}
