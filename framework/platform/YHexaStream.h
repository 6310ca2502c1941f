#pragma once

#include "framework/platform/YDispatchStream.h"

// Turns each byte into two upper-case hexadecimal digits on the way down to
// the underlying stream, and digits back into bytes on the way up. Positions
// and sizes count bytes, but Seek passes its offset through unchanged (it
// counts digits). Operations other than IsOpen need an underlying stream.
// One thread at a time.
class YHexaStream : public YDispatchStream
{
public:
    using YDispatchStream::YDispatchStream;

    void Write(const void* bytes, int32_t count) override;
    // Throws "Invalid character to be converted to a number." for a non-digit.
    int32_t Read(void* bytes, int32_t count) override;
    void Seek(int64_t offset, int origin) override { underlying_->Seek(offset, origin); }
    int64_t GetPosition() override { return underlying_->GetPosition() / 2; }
    void Flush() override { underlying_->Flush(); }
    bool IsEndOfStream() override { return underlying_->IsEndOfStream(); }
    int64_t GetSize() override { return underlying_->GetSize() / 2; }
    bool IsOpen() override { return underlying_ != nullptr; }
};
