#include "framework/platform/YNetEntity.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "framework/core/YBuffer.h"
#include "framework/core/YMessage.h"

YString IPv4ToText(uint32_t address)
{
    const auto* octets = reinterpret_cast<const uint8_t*>(&address);
    YString text;
    for (int i = 0; i < 4; ++i)
    {
        if (i > 0)
            text.AppendChar(u'.');
        text.Append(YString::FromInteger(octets[i]));
    }
    return text;
}

bool ParseIPv4(uint32_t& address, const YString& text)
{
    const YCHARBuffer plain = text.AsPlainCHARBuffer(true);
    address = plain.Data() ? inet_addr(plain.Data()) : INADDR_NONE;
    return address == INADDR_NONE;
}

void YNetEntity::ResolveName(const YString& name)
{
    const YCHARBuffer utf8 = name.ToUTF8(true);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    if (!utf8.Data() || getaddrinfo(utf8.Data(), nullptr, &hints, &found) != 0 || !found)
    {
        if (found)
            freeaddrinfo(found);
        YThrowMessage(YExceptionCode::Socket, "Could not resolve network name \"{0}\".", name);
    }
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    address_ = ipv4->sin_addr.s_addr;
    hostName_ = found->ai_canonname ? YString::FromUTF8Text(found->ai_canonname) : name;
    valid_ = 1;
    freeaddrinfo(found);
}

void YNetEntity::SetAddress(uint32_t address)
{
    address_ = address;
    valid_ = 1;
    hostName_.Clear();
}

void YNetEntity::SetHost(const YString& text)
{
    uint32_t address = 0;
    if (ParseIPv4(address, text))
        ResolveName(text);
    else
        SetAddress(address);
}

void YNetEntity::ResolveLocalHost()
{
    char name[256] = {};
    if (gethostname(name, sizeof(name) - 1) != 0)
        YThrowMessage(YExceptionCode::Socket, "Could not resolve host network name.");
    hostName_ = YString::FromUTF8Text(name);
    ResolveName(hostName_);
}
