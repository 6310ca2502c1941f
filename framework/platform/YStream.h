#pragma once

#include <cstdint>

#include "framework/core/YStreamBase.h"
#include "framework/core/YString.h"

// The framework's byte-stream interface. Files, memory, hexadecimal text,
// compression, ciphers, hashes and sockets present themselves as streams and
// stack on one another. An operation a stream does not offer throws
// 'Service "{0}" is not implemented.' (code 1). A stream is used by one thread
// at a time.
class YStream : public YStreamBase
{
public:
    // Seek origins (the system library's values).
    static constexpr int kSeekFromStart = 0;
    static constexpr int kSeekFromCurrent = 1;
    static constexpr int kSeekFromEnd = 2;

    // Results of ReadLineChunk.
    static constexpr int kLineComplete = 0;
    static constexpr int kLineContinues = 1;
    static constexpr int kEndOfStream = 2;

    // GetKnownSize's answer for a stream that cannot tell its size.
    static constexpr int64_t kUnknownSize = -1;

    // The stream this one forwards to.
    virtual YStream* GetSubStream();
    void Write(const void* bytes, int32_t count) override;
    // Advances a writing stream by count filler bytes, written through Write.
    virtual void Skip(int32_t count);
    int32_t Read(void* bytes, int32_t count) override;
    // Reads at most size - 1 bytes of a line into the buffer and ends them with
    // a NUL: kLineComplete, kLineContinues (buffer full) or kEndOfStream
    // (nothing read).
    virtual int ReadLineChunk(char* buffer, int32_t size);
    // The text's UTF-8 bytes, without a terminator.
    virtual void WriteText(const YString& text);
    // The text's UTF-8 bytes, then a line feed.
    virtual void WriteLine(const YString& text);
    // The default goes forward only, by reading and discarding.
    virtual void Seek(int64_t offset, int origin);
    virtual int64_t GetPosition();
    virtual void Flush();
    virtual bool IsEndOfStream();
    virtual void Truncate();
    virtual int64_t GetSize();
    // The size where the stream knows it, else kUnknownSize; never throws
    // for a stream that cannot tell (the default asks GetSize).
    virtual int64_t GetKnownSize();
    virtual bool IsOpen();

    // One line as 8-bit text; throws "Could not load a line from stream." at the end.
    YString ReadLine();
    // One line into the text; false only at the end of the stream with nothing read.
    bool TryReadLine(YString& text);
    // The remaining bytes (all bytes when fromStart) as upper-case hexadecimal.
    YString ReadAllAsHexText(bool fromStart);
    // Writes the bytes a hexadecimal text spells (an odd last digit is ignored).
    void WriteHexText(const YString& text);
    // Copies the rest of this stream into the target.
    void CopyToStream(YStream& target);
};
