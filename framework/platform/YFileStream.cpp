/*
 * Reads and writes a file through a descriptor, in one of two ways. An existing file is opened in
 * place, subject to the size limit. With kCreate the bytes go to a temporary held by replacement_,
 * and Finish renames it over the target only when everything was written. The other operations
 * need a successful Open, which CheckOpen enforces, and they share the descriptor's single
 * position.
 */
#include "framework/platform/YFileStream.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/core/YMessage.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YRegularFile.h"

namespace
{
int AccessFlags(int flags) noexcept
{
    // Without kWrite the file is opened read-only, whether or not kRead is given.
    if (flags & YFileStream::kWrite)
        return (flags & YFileStream::kRead) ? O_RDWR : O_WRONLY;
    return O_RDONLY;
}

// Why an existing regular file was refused, when it was not simply missing.
void ThrowIfRefused(const YString& path, const YRegularFileOpening& opening, int64_t maxSize)
{
    if (opening.refusal == YRegularFileRefusal::NotRegular)
        YThrowMessage(YExceptionCode::FileOpen, "File \"{0}\" is not a regular file.", path);
    if (opening.refusal == YRegularFileRefusal::TooLarge)
        YThrowMessage(YExceptionCode::StreamData, "File \"{0}\" is too large ({1} bytes; at most {2}).", path,
                      YString::FromInteger(opening.size), YString::FromInteger(maxSize));
}
} // namespace

YFileStream::YFileStream(const YString& path, int flags, int64_t maxSize)
{
    Open(path, flags, maxSize);
}

YFileStream::~YFileStream()
{
    // Dropped while an exception unwinds: the new file was not finished.
    Finish(MayKeepNewFile());
}

void YFileStream::Open(const YString& path, int flags, int64_t maxSize)
{
    Close();
    // An empty path leaves path_ as it was, so the stream opens the file it already names.
    if (!path.IsEmpty())
        path_ = YFile::MakeAbsolutePath(path);
    const bool create = (flags & kCreate) != 0;
    YRegularFileOpening existing;
    if (!path_.IsEmpty())
    {
        const std::string systemPath = YFile::SystemPath(path_);
        if (create)
            descriptor_ = replacement_.Create(systemPath, AccessFlags(flags));
        else
        {
            existing = OpenRegularFile(systemPath, AccessFlags(flags), maxSize);
            descriptor_ = existing.descriptor;
        }
    }
    if (descriptor_ < 0)
    {
        descriptor_ = -1;
        // Refusals with a message of their own throw here; ThrowOpenError covers the remaining
        // failures.
        ThrowIfRefused(path_, existing, maxSize);
        ThrowOpenError(create);
    }
    // Set only once the descriptor is valid, so after a failed Open Finish has nothing to close.
    open_ = true;
    BeginOpenFile();
}

bool YFileStream::Finish(bool keepNewFile) noexcept
{
    if (!open_)
        return true;
    // Cleared first, so a second Finish, such as the destructor's after a Close, does nothing and
    // returns true.
    open_ = false;
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (!replacement_.IsPending())
        return close(descriptor) == 0;
    // Syncing comes before the rename, so that a crash cannot leave the target's name on content
    // that never reached the disk. It also closes the descriptor, which has to happen even if the
    // file is then discarded.
    const bool written = YFileReplacement::SyncAndClose(descriptor);
    if (!keepNewFile || writeFailed_ || !written)
    {
        replacement_.Discard();
        return false;
    }
    return replacement_.Commit();
}

void YFileStream::Write(const void* bytes, int32_t count)
{
    CheckOpen();
    const auto* source = static_cast<const uint8_t*>(bytes);
    while (count > 0)
    {
        // The system may take fewer bytes than offered: if 6 of 10 are written, the next round
        // starts 6 bytes further on with 4 left.
        const ssize_t written = write(descriptor_, source, size_t(count));
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as a failure too; otherwise the loop could repeat forever without progress.
        if (written <= 0)
            ThrowWriteError();
        source += written;
        count -= int32_t(written);
    }
}

int32_t YFileStream::Read(void* bytes, int32_t count)
{
    CheckOpen();
    auto* target = static_cast<uint8_t*>(bytes);
    int32_t total = 0;
    while (total < count)
    {
        // A short read is not yet the end, only a read of 0 is. Asked for 100 bytes with 70 left,
        // the loop gets 70, then 0, and returns 70.
        const ssize_t got = read(descriptor_, target + total, size_t(count - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            YThrowMessage(YExceptionCode::StreamData, "Error reading from file \"{0}\".", path_);
        if (got == 0)
            break;
        total += int32_t(got);
    }
    return total;
}

void YFileStream::Seek(int64_t offset, int origin)
{
    CheckOpen();
    // Any origin other than these two counts from the start of the file.
    const int whence = origin == kSeekFromEnd ? SEEK_END : origin == kSeekFromCurrent ? SEEK_CUR : SEEK_SET;
    if (lseek(descriptor_, off_t(offset), whence) < 0)
        YThrowMessage(YExceptionCode::StreamData, "Could not perform file seek.");
}

int64_t YFileStream::GetPosition()
{
    CheckOpen();
    const off_t position = lseek(descriptor_, 0, SEEK_CUR);
    if (position < 0)
        YThrowMessage(YExceptionCode::StreamData, "Could not perform file seek.");
    return int64_t(position);
}

void YFileStream::Flush()
{
    CheckOpen();
    // EINVAL means that this kind of descriptor cannot be synced, which is not a failed write.
    if (fsync(descriptor_) != 0 && errno != EINVAL)
        ThrowWriteError();
}

void YFileStream::Truncate()
{
    // The file ends at the current position afterwards: it is cut there, or extended with zeros if
    // the position lies beyond its end.
    const int64_t position = GetPosition();
    if (ftruncate(descriptor_, off_t(position)) != 0)
        ThrowWriteError();
}

int64_t YFileStream::GetSize()
{
    CheckOpen();
    // Asking the descriptor leaves the position alone and, for a file being created, measures the
    // temporary rather than the old target.
    struct stat info;
    if (fstat(descriptor_, &info) != 0)
        YThrowMessage(YExceptionCode::StreamData, "Error reading from file \"{0}\".", path_);
    return int64_t(info.st_size);
}
