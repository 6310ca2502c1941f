#pragma once

#include <cstdint>
#include <string>

// Opening an existing file for reading (or updating) only when it is a
// regular file, links followed, no larger than a cap. A FIFO, a device or a
// folder would block the open or never end; the file is opened non-blocking
// and checked with fstat before anything is read, then made blocking again.
// Any thread.
enum class YRegularFileRefusal
{
    None,
    CannotOpen, // missing, no permission, or any other failure of open
    NotRegular,
    TooLarge,
};

struct YRegularFileOpening
{
    int descriptor = -1; // the caller's to close when not -1
    YRegularFileRefusal refusal = YRegularFileRefusal::CannotOpen;
    int64_t size = 0; // the file's size when it was opened or refused as too large
};

// accessFlags: O_RDONLY, O_WRONLY or O_RDWR; the descriptor is close-on-exec.
YRegularFileOpening OpenRegularFile(const std::string& systemPath, int accessFlags, int64_t maxSize) noexcept;
