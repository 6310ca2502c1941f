#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "framework/platform/YFileSizeLimits.h"
#include "framework/platform/YFileStreamBase.h"

// The stream over a file that the framework uses for every file it reads or
// writes. Opened with the create flag, it writes a new file beside the old
// one and puts it in place when closed; a failed write, or a stream dropped
// while an exception unwinds, leaves the old file as it was. One thread at a
// time.
class YFileStream : public YFileStreamBase
{
public:
    YFileStream() = default;
    // Opens at once (see Open).
    YFileStream(const YString& path, int flags, int64_t maxSize = YFileSizeLimit::kUnlimited);
    YFileStream(const YFileStream&) = delete;
    YFileStream& operator=(const YFileStream&) = delete;
    ~YFileStream() override;

    // Closes first. An empty path reopens the stored one; otherwise the path
    // is made absolute and stored. An existing file is opened only when it
    // is a regular file (links followed) of at most maxSize bytes. Throws
    // code 257 when the file cannot be opened or created or is not a regular
    // file, code 256 when it is too large; the stream is then closed.
    void Open(const YString& path, int flags, int64_t maxSize = YFileSizeLimit::kUnlimited);

    void Write(const void* bytes, int32_t count) override;
    int32_t Read(void* bytes, int32_t count) override;
    void Seek(int64_t offset, int origin) override;
    int64_t GetPosition() override;
    void Flush() override;
    // Cuts the file at the current position.
    void Truncate() override;
    int64_t GetSize() override;
    bool IsOpen() override { return open_; }

private:
    bool Finish(bool keepNewFile) noexcept override;

    int descriptor_ = -1;
    bool open_ = false;
};
