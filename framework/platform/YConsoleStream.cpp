/*
 * Reads and writes through two C file handles attached at construction, where either may be null.
 * Output without a handle throws, while input without one behaves like the end of the stream.
 * Lines are read into the caller's buffer and stripped of their ending.
 */
#include "framework/platform/YConsoleStream.h"

#include <cstring>

#include "framework/core/YBuffer.h"

YConsoleStream::YConsoleStream() noexcept : YConsoleStream(stdin, stdout) {}

YConsoleStream::YConsoleStream(FILE* input, FILE* output) noexcept
{
    AttachHandles(input, output);
}

YConsoleStream::~YConsoleStream()
{
    // Letting go of the handles here, before the base destructor runs, is what leaves them open.
    DetachHandles();
}

void YConsoleStream::Write(const void* bytes, int32_t count)
{
    CheckOpen();
    if (!Output())
        ThrowWriteError();
    const auto* source = static_cast<const unsigned char*>(bytes);
    for (int32_t i = 0; i < count; ++i)
        std::fputc(source[i], Output());
}

int32_t YConsoleStream::Read(void* bytes, int32_t count)
{
    CheckOpen();
    auto* target = static_cast<unsigned char*>(bytes);
    int32_t total = 0;
    while (Input() && total < count)
    {
        const int c = std::fgetc(Input());
        if (c == EOF)
            break;
        target[total++] = static_cast<unsigned char>(c);
    }
    return total;
}

int YConsoleStream::ReadLineChunk(char* buffer, int32_t size)
{
    CheckOpen();
    // There is no room for a character and the terminator, so nothing is consumed from the input.
    if (size < 2)
    {
        if (size == 1)
            buffer[0] = 0;
        return kLineContinues;
    }
    if (!Input() || !std::fgets(buffer, size, Input()))
    {
        buffer[0] = 0;
        return kEndOfStream;
    }
    // For "ab\r\n" this cut already ends the text at "ab", and the search for a line feed finds
    // nothing; "ab\n" needs the second cut.
    if (char* carriageReturn = std::strrchr(buffer, '\r'))
        *carriageReturn = 0;
    if (char* lineFeed = std::strrchr(buffer, '\n'))
        *lineFeed = 0;
    return kLineComplete;
}

void YConsoleStream::WriteText(const YString& text)
{
    CheckOpen();
    if (!Output())
        ThrowWriteError();
    const YCHARBuffer bytes = text.AsPlainCHARBuffer(false);
    std::fwrite(bytes.Data(), 1, size_t(bytes.Size()), Output());
}

void YConsoleStream::WriteLine(const YString& text)
{
    WriteText(text);
    // WriteText has already thrown if there is no output handle.
    std::fputc('\n', Output());
}
