#include "framework/platform/YTCPClient.h"

#include <sys/socket.h>

#include "framework/core/YMessage.h"

void YTCPClient::Connect(uint16_t port)
{
    if (port != 0)
        server_.SetPort(port);
    serverAddress_ = sockaddr_in{};
    serverAddress_.sin_family = AF_INET;
    serverAddress_.sin_port = htons(server_.GetPort());
    serverAddress_.sin_addr.s_addr = server_.GetAddress();
    const int result = connect(descriptor_, reinterpret_cast<const sockaddr*>(&serverAddress_), sizeof(serverAddress_));
    if (result != 0)
        YThrowMessage(YExceptionCode::Socket, "Could not connect to a TCP server (host {0}, port {1}, code {2}).",
                      IPv4ToText(server_.GetAddress()), int32_t(server_.GetPort()), int32_t(result));
    broken_ = 0;
}
