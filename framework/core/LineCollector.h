#pragma once

#include <cstdint>

#include "framework/core/PlainASCII.h"
#include "framework/core/TextBuffers.h"
#include "framework/core/YString.h"

// The line rules every codec's ReadLine shares: a carriage return is skipped,
// a line feed or a 0 character ends the line, and characters reach the line in
// chunks of 64 (or whole runs of plain ASCII) so that a long line takes few
// appends.
class LineCollector
{
public:
    // The line's unshared block is kept, so reading line after line into one
    // text does not allocate for every line.
    explicit LineCollector(YString& line) noexcept : line_(line) { line_.ClearKeepingBlock(); }
    LineCollector(const LineCollector&) = delete;
    LineCollector& operator=(const LineCollector&) = delete;

    // Takes one decoded character; true when it ended the line.
    bool Take(YChar c)
    {
        if (c == 13)
            return false;
        if (c == 10 || c == 0)
        {
            Finish();
            return true;
        }
        if (count_ == kChunkSize)
            AppendChunk();
        chunk_[count_++] = c;
        return false;
    }

    // Takes a run of bytes that are characters of their own and none of
    // 0, 10 and 13 (plain ASCII), as Take would one by one; the run goes to
    // the line in one append.
    void TakePlain(const uint8_t* bytes, int32_t count)
    {
        if (count == 0)
            return;
        AppendChunk();
        const int start = line_.Length();
        line_.Reserve(start + count + 1);
        WidenASCII(bytes, count, line_.MutableUnits() + start);
        line_.SetLengthAfterWrite(start + count);
    }

    // The source ended: true when the line holds anything.
    bool EndOfText()
    {
        Finish();
        return !line_.IsEmpty();
    }

private:
    static constexpr int kChunkSize = 64;

    void AppendChunk()
    {
        if (count_ > 0)
            line_.AppendWide(chunk_, count_);
        count_ = 0;
    }

    // An empty line is the borrowed empty text, as a cleared one.
    void Finish()
    {
        AppendChunk();
        if (line_.IsEmpty())
            line_.Clear();
    }

    YString& line_;
    YChar chunk_[kChunkSize];
    int count_ = 0;
};

// ReadLine of a codec with one character per byte (decode(byte) gives it)
// that decodes the bytes below 0x80 to themselves.
template <class Decode>
bool ReadSingleByteLine(TextReadBuffer& buffer, YString& line, Decode decode)
{
    LineCollector collector(line);
    for (;;)
    {
        if (buffer.position >= buffer.filled && !buffer.Refill())
            return collector.EndOfText();
        const uint8_t* bytes = buffer.bytes.Bytes() + buffer.position;
        const int32_t run = PlainASCIIRun(bytes, buffer.filled - buffer.position);
        collector.TakePlain(bytes, run);
        buffer.position += run;
        if (buffer.position < buffer.filled && collector.Take(decode(buffer.bytes.Bytes()[buffer.position++])))
            return true;
    }
}
