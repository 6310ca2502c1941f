#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/core/YString.h"
#include "framework/platform/YFileStreamBase.h"

// A stream over the system library's buffered files, with separate input and
// output handles so that the console stream can read standard input and write
// standard output. Opened with the create flag, it writes a new file beside
// the old one and puts it in place when closed. One thread at a time.
class YStdFileStream : public YFileStreamBase
{
public:
    YStdFileStream() = default;
    YStdFileStream(const YStdFileStream&) = delete;
    YStdFileStream& operator=(const YStdFileStream&) = delete;
    ~YStdFileStream() override;

    // Closes first. An empty path reopens the stored one; otherwise the path
    // is stored as given. Throws code 257 when the file cannot be opened or
    // created; the stream is then closed.
    void Open(const YString& path, int flags);

    void Write(const void* bytes, int32_t count) override;
    int32_t Read(void* bytes, int32_t count) override;
    void Seek(int64_t offset, int origin) override;
    int64_t GetPosition() override;
    void Flush() override;
    // Cuts the file at the position; afterwards the stream is read-only.
    void Truncate() override;
    int64_t GetSize() override;
    bool IsOpen() override { return input_ || output_; }

protected:
    // Takes handles the stream reads from and writes to without owning them.
    void AttachHandles(FILE* input, FILE* output) noexcept;
    // Forgets attached handles without closing them.
    void DetachHandles() noexcept;
    FILE* Input() const noexcept { return input_; }
    FILE* Output() const noexcept { return output_; }

private:
    bool Finish(bool keepNewFile) noexcept override;

    FILE* input_ = nullptr;
    FILE* output_ = nullptr;
};
