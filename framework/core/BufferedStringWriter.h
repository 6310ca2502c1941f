#pragma once

#include "framework/core/YString.h"

// Builds a text character by character, appending to its target in pieces of
// 255 units. The next character's position in the final text is always
// target length + pending count.
class BufferedStringWriter
{
public:
    explicit BufferedStringWriter(YString& target) noexcept : target_(target) {}
    BufferedStringWriter(const BufferedStringWriter&) = delete;
    BufferedStringWriter& operator=(const BufferedStringWriter&) = delete;

    void PutChar(YChar c);
    void PutString(const YString& text);
    void Flush();
    int Position() const noexcept { return target_.Length() + pending_; }

private:
    static constexpr int kCapacity = 256;
    YString& target_;
    int pending_ = 0;
    YChar buffer_[kCapacity];
};
