/*
 * Turns host names and dotted addresses into the IPv4 address and name a YNetEntity holds. SetHost
 * tries the text as an address first and falls back to ResolveName, which calls the installed
 * resolver and hands its result to SetResolved. The resolver sits in an atomic pointer, so it can
 * be swapped while other threads look names up.
 */
#include "framework/platform/YNetEntity.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include "framework/core/YBuffer.h"
#include "framework/core/YMessage.h"

YString IPv4ToText(uint32_t address)
{
    // Network order puts the first octet at the lowest address, so reading bytes in memory order
    // needs no swap on any host.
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

namespace
{
bool SystemResolve(const std::string& name, YResolvedName& resolved)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps getaddrinfo from listing the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found)
    {
        if (found)
            freeaddrinfo(found);
        return false;
    }
    // The AF_INET hint makes this cast valid. Address and name are copied out before the list that
    // owns them is freed.
    resolved.address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    resolved.canonicalName = found->ai_canonname ? found->ai_canonname : "";
    freeaddrinfo(found);
    return true;
}

std::atomic<YNameResolver> g_resolver{&SystemResolve};
} // namespace

YNameResolver SetNameResolver(YNameResolver resolver) noexcept
{
    return g_resolver.exchange(resolver ? resolver : &SystemResolve);
}

YNameResolver GetNameResolver() noexcept
{
    return g_resolver.load();
}

void YNetEntity::ResolveName(const YString& name)
{
    const YCHARBuffer utf8 = name.ToUTF8(true);
    YResolvedName resolved;
    // On failure it throws before SetResolved, so the entity keeps its former values.
    if (!utf8.Data() || !GetNameResolver()(utf8.Data(), resolved))
        YThrowMessage(YExceptionCode::Socket, "Could not resolve network name \"{0}\".", name);
    SetResolved(name, resolved);
}

void YNetEntity::SetResolved(const YString& name, const YResolvedName& resolved)
{
    address_ = resolved.address;
    hostName_ = resolved.canonicalName.empty() ? name : YString::FromUTF8Text(resolved.canonicalName.c_str());
    valid_ = 1;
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
    // Zero-filled and passed one byte short, so the name is terminated even if the system cuts it
    // off.
    char name[256] = {};
    if (gethostname(name, sizeof(name) - 1) != 0)
        YThrowMessage(YExceptionCode::Socket, "Could not resolve host network name.");
    hostName_ = YString::FromUTF8Text(name);
    ResolveName(hostName_);
}
