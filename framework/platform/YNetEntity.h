#pragma once

#include <cstdint>
#include <string>

#include "framework/core/YString.h"

// What a host name look-up finds: the first IPv4 address (network order) and
// the official name in UTF-8.
struct YResolvedName
{
    uint32_t address = 0;
    std::string canonicalName;
};
// Looks a host name up; false when it has none. Safe on any thread.
using YNameResolver = bool (*)(const std::string& name, YResolvedName& resolved);
// The system's resolver, or the one a test set in its place (null restores
// the system's); returns the one before.
YNameResolver SetNameResolver(YNameResolver resolver) noexcept;
YNameResolver GetNameResolver() noexcept;

// One end of a TCP connection: host name, IPv4 address and port. Resolving
// blocks the calling thread. One thread at a time.
class YNetEntity
{
public:
    bool IsValid() const noexcept { return valid_ != 0; }
    const YString& GetHostName() const noexcept { return hostName_; }
    // Network byte order.
    uint32_t GetAddress() const noexcept { return address_; }
    // Host byte order.
    uint16_t GetPort() const noexcept { return port_; }
    void SetPort(uint16_t port) noexcept { port_ = port; }

    // Takes the first IPv4 address and the official name of a host name;
    // throws "Could not resolve network name "{0}"." (code 512).
    void ResolveName(const YString& name);
    // Takes what a look-up of the name found.
    void SetResolved(const YString& name, const YResolvedName& resolved);
    // Takes the address (network order); the name becomes empty.
    void SetAddress(uint32_t address);
    // A dotted IPv4 text is taken as it is; anything else is resolved.
    void SetHost(const YString& text);
    // Resolves this machine's own host name; throws "Could not resolve host
    // network name." when it has none, or the resolver's failure.
    void ResolveLocalHost();

private:
    int32_t valid_ = 0;
    YString hostName_;
    uint32_t address_ = 0;
    uint16_t port_ = 0;
};

// "a.b.c.d" of a network-order address, first octet first.
YString IPv4ToText(uint32_t address);
// Stores the address of a dotted IPv4 text; returns true when the text is NOT
// such an address (then the stored address is all ones).
bool ParseIPv4(uint32_t& address, const YString& text);
