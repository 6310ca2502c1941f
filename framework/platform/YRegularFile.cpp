/*
 * Opens a path and hands out the descriptor only after fstat on that same descriptor has shown a
 * regular file within maxSize, so replacing the path in between cannot change what was checked.
 * Once open has succeeded, the other exits close the descriptor and leave -1 in the result.
 */
#include "framework/platform/YRegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

YRegularFileOpening OpenRegularFile(const std::string& systemPath, int accessFlags, int64_t maxSize) noexcept
{
    YRegularFileOpening opening;
    // Non-blocking, so that a FIFO without a writer cannot hold the open.
    const int descriptor = open(systemPath.c_str(), accessFlags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return opening;
    struct stat info;
    if (fstat(descriptor, &info) != 0)
    {
        close(descriptor);
        return opening;
    }
    if (!S_ISREG(info.st_mode))
        opening.refusal = YRegularFileRefusal::NotRegular;
    else if (int64_t(info.st_size) > maxSize)
        opening.refusal = YRegularFileRefusal::TooLarge;
    else
    {
        // Clears O_NONBLOCK alone and keeps the other flags; if either call fails, refusal stays
        // CannotOpen.
        const int flags = fcntl(descriptor, F_GETFL);
        if (flags >= 0 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0)
        {
            opening.descriptor = descriptor;
            opening.refusal = YRegularFileRefusal::None;
            opening.size = int64_t(info.st_size);
            return opening;
        }
    }
    opening.size = int64_t(info.st_size);
    close(descriptor);
    return opening;
}
