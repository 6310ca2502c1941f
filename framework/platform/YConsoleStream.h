#pragma once

#include <cstdio>

#include "framework/platform/YStdFileStream.h"

// Standard input and output as a stream; the module owns one. Texts go out in
// their plain 8-bit form. Open from construction; destroying it leaves
// standard input and output open. One thread at a time.
class YConsoleStream : public YStdFileStream
{
public:
    YConsoleStream() noexcept;
    // Reads from and writes to the given handles instead (tests).
    YConsoleStream(FILE* input, FILE* output) noexcept;
    ~YConsoleStream() override;

    void Write(const void* bytes, int32_t count) override;
    int32_t Read(void* bytes, int32_t count) override;
    // One line up to its end or the buffer's size, without the line end;
    // kLineComplete, or kEndOfStream when nothing was read.
    int ReadLineChunk(char* buffer, int32_t size) override;
    void WriteText(const YString& text) override;
    void WriteLine(const YString& text) override;
};
