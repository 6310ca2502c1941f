#pragma once

#include "framework/core/YString.h"

// The line rules every codec's ReadLine shares: a carriage return is skipped,
// a line feed or a 0 character ends the line, and characters reach the line in
// chunks of 64 so that a long line takes few appends.
class LineCollector
{
public:
    explicit LineCollector(YString& line) noexcept : line_(line) { line_.Clear(); }
    LineCollector(const LineCollector&) = delete;
    LineCollector& operator=(const LineCollector&) = delete;

    // Takes one decoded character; true when it ended the line.
    bool Take(YChar c)
    {
        if (c == 13)
            return false;
        if (c == 10 || c == 0)
        {
            AppendChunk();
            return true;
        }
        if (count_ == kChunkSize)
            AppendChunk();
        chunk_[count_++] = c;
        return false;
    }

    // The source ended: true when the line holds anything.
    bool EndOfText()
    {
        AppendChunk();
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

    YString& line_;
    YChar chunk_[kChunkSize];
    int count_ = 0;
};
