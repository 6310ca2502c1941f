/*
 * Reads and writes files through the C library's buffered handles. Open turns the flags into one
 * handle that serves as both input_ and output_, either on an existing regular file or on a new
 * file managed by replacement_. Finish closes the handles and decides whether a new file is
 * committed or discarded. Truncate and GetSize are built on GetPosition and Seek and throw when
 * those do.
 */
#include "framework/platform/YStdFileStream.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/core/YBuffer.h"
#include "framework/core/YMessage.h"
#include "framework/platform/YFileSizeLimits.h"
#include "framework/platform/YRegularFile.h"

namespace
{
// The path as the system takes it, relative paths kept relative; empty when
// the text holds a NUL character.
std::string SystemPathAsGiven(const YString& path)
{
    const YCHARBuffer bytes = path.ToUTF8(false);
    const std::string result(bytes.Data(), size_t(bytes.Size()));
    // C functions stop at the first NUL, so a path of "a", NUL, "b" would otherwise open the file
    // "a".
    return result.find('\0') == std::string::npos ? result : std::string();
}

// An existing regular file (links followed) as a buffered file, or null.
FILE* OpenExistingFile(const std::string& path, int accessFlags, const char* mode)
{
    const YRegularFileOpening opening = OpenRegularFile(path, accessFlags, YFileSizeLimit::kUnlimited);
    if (opening.descriptor < 0)
        return nullptr;
    // On success the FILE owns the descriptor and fclose closes it; on failure it is still ours to
    // close.
    FILE* file = fdopen(opening.descriptor, mode);
    if (!file)
        close(opening.descriptor);
    return file;
}
} // namespace

YStdFileStream::~YStdFileStream()
{
    Finish(MayKeepNewFile());
}

void YStdFileStream::Open(const YString& path, int flags)
{
    Close();
    if (!path.IsEmpty())
        path_ = path;
    const bool create = (flags & kCreate) != 0;
    FILE* file = nullptr;
    if (!path_.IsEmpty())
    {
        const std::string systemPath = SystemPathAsGiven(path_);
        // kCreate counts only together with kWrite. Flags with neither kRead nor kWrite leave file
        // null and end in the open error.
        if ((flags & kWrite) && create)
        {
            const int descriptor = replacement_.Create(systemPath, O_RDWR);
            file = descriptor >= 0 ? fdopen(descriptor, "w+b") : nullptr;
            if (descriptor >= 0 && !file)
            {
                close(descriptor);
                replacement_.Discard();
            }
        }
        else if (flags & kWrite)
            file = OpenExistingFile(systemPath, O_RDWR, "r+b");
        else if (flags & kRead)
            file = OpenExistingFile(systemPath, O_RDONLY, "rb");
    }
    if (!file)
        ThrowOpenError(create);
    // Both names share one FILE and one position, so the C library's rule applies: a change
    // between writing and reading needs a Flush or Seek in between.
    input_ = output_ = file;
    BeginOpenFile();
}

bool YStdFileStream::Finish(bool keepNewFile) noexcept
{
    FILE* input = input_;
    FILE* output = output_;
    // Cleared before closing, so the stream counts as closed whatever the outcome and a later
    // Finish cannot close the handles twice.
    input_ = output_ = nullptr;
    if (!replacement_.IsPending())
    {
        bool closed = true;
        if (input)
            closed = std::fclose(input) == 0;
        // fclose stands before closed in the condition so that it runs even if closing the input
        // failed.
        if (output && output != input)
            closed = std::fclose(output) == 0 && closed;
        return closed;
    }
    // A new file has one handle, both for input and output.
    const bool flushed = output && std::fflush(output) == 0;
    // fflush moves the buffer to the system and fsync moves it to the disk; both come before
    // Commit, so the new file takes its place only with its data stored. fclose runs even after a
    // failure, or the handle would leak.
    const bool written = output && fsync(fileno(output)) == 0;
    const bool closed = output && std::fclose(output) == 0;
    if (!keepNewFile || writeFailed_ || !flushed || !written || !closed)
    {
        replacement_.Discard();
        return false;
    }
    return replacement_.Commit();
}

// Finish closes whatever handles it finds, so borrowed ones must be dropped with DetachHandles
// before the stream is finished or destroyed.
void YStdFileStream::AttachHandles(FILE* input, FILE* output) noexcept
{
    input_ = input;
    output_ = output;
}

void YStdFileStream::DetachHandles() noexcept
{
    input_ = output_ = nullptr;
}

void YStdFileStream::Write(const void* bytes, int32_t count)
{
    CheckOpen();
    const auto* source = static_cast<const uint8_t*>(bytes);
    while (count > 0)
    {
        // Without an output handle this counts as 0 bytes written and ends in the write error. A
        // partial write goes on behind the bytes already taken.
        const size_t written = output_ ? std::fwrite(source, 1, size_t(count), output_) : 0;
        if (written == 0)
            ThrowWriteError();
        source += written;
        count -= int32_t(written);
    }
}

int32_t YStdFileStream::Read(void* bytes, int32_t count)
{
    CheckOpen();
    if (count <= 0 || !input_)
        return 0;
    const size_t got = std::fread(bytes, 1, size_t(count), input_);
    // A short count at the end of the file is a normal result; only a short count with the error
    // flag set throws.
    if (got < size_t(count) && !std::feof(input_) && std::ferror(input_))
        YThrowMessage(YExceptionCode::StreamData, "Error reading from file \"{0}\".", path_);
    return int32_t(got);
}

void YStdFileStream::Seek(int64_t offset, int origin)
{
    CheckOpen();
    // origin goes to fseeko unconverted, so its values must match the C library's SEEK constants.
    if (!input_ || fseeko(input_, off_t(offset), origin) != 0)
        YThrowMessage(YExceptionCode::StreamData, "Could not perform file seek.");
}

int64_t YStdFileStream::GetPosition()
{
    CheckOpen();
    const off_t position = input_ ? ftello(input_) : -1;
    if (position < 0)
        YThrowMessage(YExceptionCode::StreamData, "Could not perform file seek.");
    return int64_t(position);
}

void YStdFileStream::Flush()
{
    CheckOpen();
    if (output_ && std::fflush(output_) != 0)
        ThrowWriteError();
}

void YStdFileStream::Truncate()
{
    // Taken first, since Close gives up the handle. The file is then cut by its path and reopened
    // through the stored path_; at position 100 of 250 bytes, 100 remain and the stream stands at
    // their end. If the cut fails, the stream stays closed.
    const int64_t position = GetPosition();
    Close();
    if (truncate(SystemPathAsGiven(path_).c_str(), off_t(position)) != 0)
        YThrowMessage(YExceptionCode::StreamData, "Error writing to file \"{0}\". Probably disk full.", path_);
    Open(YString(), kRead);
    Seek(position, kSeekFromStart);
}

int64_t YStdFileStream::GetSize()
{
    const int64_t position = GetPosition();
    // Finds the size by moving to the end, then returns to the old position; if a call in between
    // throws, the position is not restored.
    Seek(0, kSeekFromEnd);
    const int64_t size = GetPosition();
    Seek(position, kSeekFromStart);
    return size;
}
