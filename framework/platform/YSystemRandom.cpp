/*
 * Fills a buffer with system randomness, trying getrandom first and the random device second, and
 * throws if both fail, so a normal return means a completely filled buffer.
 */
#include "framework/platform/YSystemRandom.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include "framework/core/YMessage.h"

namespace
{
bool FillFromGetRandom(unsigned char* bytes, size_t count)
{
    while (count > 0)
    {
        // May deliver fewer bytes than asked, so the loop advances until none are left.
        const ssize_t got = getrandom(bytes, count, 0);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += got;
        count -= size_t(got);
    }
    return true;
}

bool FillFromDevice(unsigned char* bytes, size_t count)
{
    const int descriptor = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    while (count > 0)
    {
        const ssize_t got = read(descriptor, bytes, count);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        bytes += got;
        count -= size_t(got);
    }
    // The descriptor is closed on success and failure alike; the remaining count then tells which
    // it was.
    close(descriptor);
    return count == 0;
}
} // namespace

void FillWithSystemRandom(void* bytes, size_t count)
{
    auto* target = static_cast<unsigned char*>(bytes);
    // The device attempt starts again at the first byte, overwriting whatever a failed getrandom
    // run had delivered.
    if (!FillFromGetRandom(target, count) && !FillFromDevice(target, count))
        YThrowMessage(YExceptionCode::General, "Could not obtain random data from the system.");
}
