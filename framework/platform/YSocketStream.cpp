/*
 * Carries bytes over a blocking IPv4 socket. Without wait limits the socket's own send and receive
 * time-outs end a call; with them, Read and stream-style Write first go through WaitReady, which
 * polls in slices, runs the callback between slices and throws at the deadline. CreateTCPSocket
 * replaces a socket that is still open. Host look-ups on a separate thread share their result with
 * the waiter through a PendingLookup.
 */
#include "framework/platform/YSocketStream.h"

#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "framework/core/YBuffer.h"
#include "framework/core/YMessage.h"
#include "framework/platform/YModulePinning.h"

namespace
{
// A peer that closed must not kill the process with SIGPIPE.
constexpr int kSendFlags = MSG_NOSIGNAL;

// A send or receive that outlasts the time-out set by SetTimeout fails with one of these codes, so
// here they mean that time ran out, not that the connection broke.
bool WouldBlock(int error) noexcept
{
    return error == EAGAIN || error == EWOULDBLOCK;
}

void SetTimeout(int descriptor, int option)
{
    timeval timeout{};
    timeout.tv_sec = YSocketStream::kTimeoutSeconds;
    setsockopt(descriptor, SOL_SOCKET, option, &timeout, sizeof(timeout));
}
} // namespace

YSocketStream::~YSocketStream()
{
    Close();
}

void YSocketStream::Close() noexcept
{
    if (descriptor_ != -1)
    {
        close(descriptor_);
        // Makes a second Close, such as the destructor's, skip the system call; closing the same
        // number again could hit a descriptor opened since.
        descriptor_ = -1;
    }
    broken_ = 1;
}

void YSocketStream::CreateTCPSocket()
{
    Close();
    descriptor_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (descriptor_ == -1)
        YThrowMessage(YExceptionCode::Socket, "Could not create TCP socket.");
    SetTimeout(descriptor_, SO_RCVTIMEO);
    SetTimeout(descriptor_, SO_SNDTIMEO);
    // The own end is informational only: a wait within limits does not spend
    // its time on it (a resolver may hang), and containers often have a host
    // name that no resolver knows.
    if (!HasWaitLimits())
    {
        try
        {
            ResolveLocalHost();
        }
        catch (const YException&)
        {
        }
    }
    sendToMode_ = 0;
}

void YSocketStream::CheckInitialized() const
{
    if (descriptor_ == -1)
        YThrowMessage(YExceptionCode::Socket, "The network socket stream has not been initialized.");
}

void YSocketStream::SetWaitLimits(Clock::time_point deadline, std::function<void()> whileWaiting)
{
    deadline_ = deadline;
    // HasWaitLimits tests for a stored callback, so an empty one is replaced by one that does
    // nothing. Otherwise Read and Write would skip WaitReady and with it the deadline.
    whileWaiting_ = whileWaiting ? std::move(whileWaiting) : [] {};
}

namespace
{
// A look-up on a thread of its own: the waiting side and the thread share it,
// so a look-up the waiter gave up on ends on its own.
struct PendingLookup
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool found = false;
    YResolvedName resolved;
};
} // namespace

void YSocketStream::SetHostWithinLimits(YNetEntity& entity, const YString& host)
{
    uint32_t address = 0;
    if (!HasWaitLimits() || !ParseIPv4(address, host))
    {
        entity.SetHost(host);
        return;
    }
    const YCHARBuffer utf8 = host.ToUTF8(true);
    if (!utf8.Data())
        YThrowMessage(YExceptionCode::Socket, "Could not resolve network name \"{0}\".", host);
    auto lookup = std::make_shared<PendingLookup>();
    // The thread may outlive the wait: the code it returns into must still be
    // there if the host unloads the plug-in meanwhile.
    PinThisModule();
    try
    {
        // The thread holds its own copy of the name, the resolver and a share of the look-up, and
        // nothing of this stream, which may be gone by the time the resolver returns.
        std::thread(
            [lookup, name = std::string(utf8.Data()), resolver = GetNameResolver()]
            {
                YResolvedName resolved;
                // Runs without the mutex, so the waiter can keep waking for its callback and the
                // deadline; the lock covers only the hand-over of the result.
                const bool found = resolver(name, resolved);
                const std::lock_guard<std::mutex> lock(lookup->mutex);
                lookup->found = found;
                lookup->resolved = std::move(resolved);
                lookup->done = true;
                lookup->finished.notify_all();
            })
            .detach();
    }
    catch (const std::system_error&)
    {
        YThrowMessage(YExceptionCode::Socket, "Could not resolve network name \"{0}\".", host);
    }
    // Declared after lookup, so a throw below unlocks the mutex before the waiter drops its share
    // of the object that holds it.
    std::unique_lock<std::mutex> lock(lookup->mutex);
    while (!lookup->done)
    {
        const Clock::time_point now = Clock::now();
        if (now >= deadline_)
            YThrowMessage(YExceptionCode::Socket, "The network connection timed out.");
        lookup->finished.wait_until(lock, std::min(deadline_, now + std::chrono::milliseconds(kWaitSliceMilliseconds)));
        if (lookup->done)
            break;
        // The callback may take long or throw, and the thread needs the mutex to publish its
        // result. As done can change meanwhile, the loop tests it again once the lock is back.
        lock.unlock();
        whileWaiting_();
        lock.lock();
    }
    if (!lookup->found)
        YThrowMessage(YExceptionCode::Socket, "Could not resolve network name \"{0}\".", host);
    entity.SetResolved(host, lookup->resolved);
}

// Two limits apply: deadline_ is a fixed moment and throws, while the patience counts from this
// call and returns false. With 5 seconds of patience and a deadline 2 seconds away, the call
// throws after about 2 seconds; if both have passed, the deadline wins.
bool YSocketStream::WaitReady(bool forWriting, int32_t patienceMilliseconds)
{
    CheckInitialized();
    const Clock::time_point start = Clock::now();
    const Clock::time_point patience =
        patienceMilliseconds < 0 ? Clock::time_point::max() : start + std::chrono::milliseconds(patienceMilliseconds);
    for (;;)
    {
        const Clock::time_point now = Clock::now();
        if (now >= deadline_)
            YThrowMessage(YExceptionCode::Socket, "The network connection timed out.");
        if (now >= patience)
            return false;
        Clock::time_point end = std::min(deadline_, patience);
        if (HasWaitLimits())
            end = std::min(end, now + std::chrono::milliseconds(kWaitSliceMilliseconds));
        // Rounds up, so 0.4 ms left becomes a 1 ms poll; rounding down would poll with 0 and spin
        // until the end. The cap below keeps the value within int, and the loop simply polls again
        // after it.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
        pollfd entry{descriptor_, short(forWriting ? POLLOUT : POLLIN), 0};
        const int ready = poll(&entry, 1, int(std::min<int64_t>(left, 60000)));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return true; // the read or write that follows reports the failure
        if (HasWaitLimits())
            whileWaiting_();
    }
}

// address is stored as it comes and so must already be in network byte order, while port is in
// host order and converted here. Wait limits are not consulted.
int32_t YSocketStream::SendTo(const void* bytes, int32_t count, uint32_t address, uint16_t port, int flags)
{
    CheckInitialized();
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr.s_addr = address;
    ssize_t sent;
    do
        sent = sendto(descriptor_, bytes, size_t(count > 0 ? count : 0), flags | kSendFlags,
                      reinterpret_cast<const sockaddr*>(&target), sizeof(target));
    while (sent < 0 && errno == EINTR);
    if (sent < 0)
        return WouldBlock(errno) ? 0 : -1;
    return int32_t(sent);
}

void YSocketStream::Write(const void* bytes, int32_t count)
{
    if (sendToMode_ != 0)
    {
        // For a positive count, both 0 (would block) and -1 (error) are below count, so either one
        // throws, as does a partial send.
        if (SendTo(bytes, count, targetAddress_, targetPort_, 0) < count)
            YThrowMessage(YExceptionCode::Socket, "Not all data have been sent.");
        return;
    }
    if (descriptor_ == -1)
        YThrowMessage(YExceptionCode::Socket, "Could not write to socket stream.");
    const auto* next = static_cast<const uint8_t*>(bytes);
    int32_t remaining = count;
    while (remaining > 0)
    {
        // The 5 seconds start again for each piece sent, so a slow peer that keeps taking data is
        // bounded only by the deadline.
        if (HasWaitLimits() && !WaitReady(true, kTimeoutSeconds * 1000))
            YThrowMessage(YExceptionCode::Socket, "Not all data have been sent.");
        const ssize_t sent = send(descriptor_, next, size_t(remaining), kSendFlags);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && !WouldBlock(errno))
        {
            broken_ = 1;
            // Equal only while nothing has gone out, which tells a connection lost at the start
            // from one lost midway.
            if (remaining == count)
                YThrowMessage(YExceptionCode::Socket, "All data were not sent before target disconnected.");
            YThrowMessage(YExceptionCode::Socket, "Not all data have been sent.");
        }
        // Reached when the socket's send time-out ran out; unlike the failure above, it leaves
        // broken_ unchanged.
        if (sent <= 0)
            YThrowMessage(YExceptionCode::Socket, "Not all data have been sent.");
        next += sent;
        remaining -= int32_t(sent);
    }
}

int32_t YSocketStream::Read(void* bytes, int32_t count)
{
    CheckInitialized();
    if (count <= 0)
        return 0;
    auto* next = static_cast<uint8_t*>(bytes);
    int32_t total = 0;
    while (total < count)
    {
        if (HasWaitLimits() && !WaitReady(false, kTimeoutSeconds * 1000))
            return total;
        // May deliver less than asked: 100 bytes arriving as 60 and 40 take two rounds, with total
        // at 60 and then 100.
        const ssize_t got = recv(descriptor_, next + total, size_t(count - total), 0);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            if (WouldBlock(errno))
                return total;
            broken_ = 1;
            // Bytes that arrived before the error are still handed over; broken_ records the
            // failure in both cases.
            return total > 0 ? total : -1;
        }
        // The peer has closed its side. With nothing received this returns 0, just as a time-out
        // does, so the result alone does not tell the two apart.
        if (got == 0)
            return total;
        total += int32_t(got);
    }
    return total;
}
