#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "framework/platform/YNetEntity.h"
#include "framework/platform/YStream.h"

// A blocking IPv4 TCP socket as a stream; its own end is the local host.
// Reads wait at most 5 seconds for data, and so do writes for room; wait
// limits add an overall deadline and a callback for the waiting caller.
// Failures throw with code 512. One thread at a time.
class YSocketStream : public YStream, public YNetEntity
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kTimeoutSeconds = 5;
    // How often a wait under limits calls back.
    static constexpr int kWaitSliceMilliseconds = 100;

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
    // does not resolve, or any under wait limits, leaves the own end without
    // an address.
    void CreateTCPSocket();
    // Throws "The network socket stream has not been initialized." without a socket.
    void CheckInitialized() const;
    // Datagram-style send: the count sent, 0 when it would block, -1 on an error.
    int32_t SendTo(const void* bytes, int32_t count, uint32_t address, uint16_t port, int flags);
    void Close() noexcept;

    // Bounds every later wait of this stream (connecting, reading, writing,
    // on this and later sockets), however slowly bytes trickle in: past the
    // deadline a wait throws "The network connection timed out.", and about
    // every 100 ms of waiting the callback runs; what it throws (a cancel)
    // ends the wait.
    void SetWaitLimits(Clock::time_point deadline, std::function<void()> whileWaiting);
    bool HasWaitLimits() const noexcept { return static_cast<bool>(whileWaiting_); }
    // Sets the entity's host as YNetEntity::SetHost does; under wait limits
    // the name is looked up on a thread of its own while this one waits
    // within the limits, so a resolver that hangs meets the deadline and the
    // cancel (its thread ends when the resolver returns; the library that
    // holds this code then stays loaded, so an unload cannot pull the code
    // from under that thread).
    void SetHostWithinLimits(YNetEntity& entity, const YString& host);
    // Waits, within the limits, until the socket can be read (or written) or
    // has failed; false when the patience (-1: none) passes first.
    bool WaitReady(bool forWriting, int32_t patienceMilliseconds);

    int GetDescriptor() const noexcept { return descriptor_; }
    bool IsBroken() const noexcept { return broken_ != 0; }

protected:
    int descriptor_ = -1;
    uint32_t targetAddress_ = 0;
    uint16_t targetPort_ = 0;
    int32_t sendToMode_ = 0;
    int32_t broken_ = 1;

private:
    Clock::time_point deadline_ = Clock::time_point::max();
    std::function<void()> whileWaiting_;
};
