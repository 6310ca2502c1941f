#pragma once

#include <cstdint>

#include "framework/platform/YNetEntity.h"
#include "framework/platform/YStream.h"

// A blocking IPv4 TCP socket as a stream; its own end is the local host.
// Reads wait at most 5 seconds for data, and so do writes for room. Failures
// throw with code 512. One thread at a time.
class YSocketStream : public YStream, public YNetEntity
{
public:
    static constexpr int kTimeoutSeconds = 5;

    YSocketStream() = default;
    YSocketStream(const YSocketStream&) = delete;
    YSocketStream& operator=(const YSocketStream&) = delete;
    // Closes the socket.
    ~YSocketStream() override;

    // Sends all bytes or throws.
    void Write(const void* bytes, int32_t count) override;
    // Waits until the buffer is full, the peer closes or 5 seconds pass
    // without data; returns the bytes received (-1 for an error before any).
    int32_t Read(void* bytes, int32_t count) override;

    // Opens a new socket (closing one still open). A local host name that
    // does not resolve leaves the own end without an address.
    void CreateTCPSocket();
    // Throws "The network socket stream has not been initialized." without a socket.
    void CheckInitialized() const;
    // Datagram-style send: the count sent, 0 when it would block, -1 on an error.
    int32_t SendTo(const void* bytes, int32_t count, uint32_t address, uint16_t port, int flags);
    void Close() noexcept;

    int GetDescriptor() const noexcept { return descriptor_; }
    bool IsBroken() const noexcept { return broken_ != 0; }

protected:
    int descriptor_ = -1;
    uint32_t targetAddress_ = 0;
    uint16_t targetPort_ = 0;
    int32_t sendToMode_ = 0;
    int32_t broken_ = 1;
};
