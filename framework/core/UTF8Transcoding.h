#pragma once

#include <cstdint>

#include "framework/core/YString.h"

// UTF-8 decoding one byte at a time: a broken sequence gives U+FFFD and its
// breaking byte is read afresh (a quote or a line end after a cut-off name
// stays markup), stray bytes are dropped, a byte-order mark is
// dropped wherever it stands, and code points from U+10000 become surrogate
// pairs. Overlong forms and values above U+10FFFF are not checked.
class UTF8Decoder
{
public:
    // True while a sequence waits for continuation bytes.
    bool IsPending() const noexcept { return pending_ != 0; }

    // Feeds one byte; emit(YChar) receives each finished unit.
    template <class Emit>
    void Feed(uint8_t byte, Emit&& emit)
    {
        if (pending_ != 0 && (byte & 0xC0) != 0x80)
        {
            pending_ = 0;
            emit(kReplacement);
        }
        if (pending_ == 0)
        {
            if (byte < 0x80)
                emit(YChar(byte));
            else if ((byte & 0xE0) == 0xC0)
                Start(byte & 0x1F, 1);
            else if ((byte & 0xF0) == 0xE0)
                Start(byte & 0x0F, 2);
            else if ((byte & 0xF8) == 0xF0)
                Start(byte & 0x07, 3);
            return;
        }
        value_ = (value_ << 6) | (byte & 0x3Fu);
        if (--pending_ > 0)
            return;
        if (value_ >= 0x10000)
        {
            emit(YChar(0xD800 + ((value_ - 0x10000) >> 10)));
            emit(YChar(0xDC00 + ((value_ - 0x10000) & 0x3FF)));
        }
        else if (value_ != 0xFEFF)
            emit(YChar(value_));
    }

    // Ends the text: a sequence still waiting counts as broken.
    template <class Emit>
    void Finish(Emit&& emit)
    {
        if (pending_ == 0)
            return;
        pending_ = 0;
        emit(kReplacement);
    }

private:
    static constexpr YChar kReplacement = YChar(0xFFFD);

    void Start(uint32_t bits, int continuations) noexcept
    {
        value_ = bits;
        pending_ = continuations;
    }

    uint32_t value_ = 0;
    int pending_ = 0;
};

// UTF-8 encoding one character at a time: surrogate pairs join into one
// code point; an unpaired surrogate is dropped. The code points
// U+10FE01..U+10FEFF stand for the raw bytes 0x01..0xFF.
class UTF8Encoder
{
public:
    // Feeds one character; emit(uint8_t) receives each byte.
    template <class Emit>
    void Feed(YChar c, Emit&& emit)
    {
        uint32_t cp = c;
        if (c >= 0xD800 && c <= 0xDBFF)
        {
            high_ = c;
            return;
        }
        if (c >= 0xDC00 && c <= 0xDFFF)
        {
            if (high_ == 0)
                return;
            cp = 0x10000 + ((high_ - 0xD800) << 10) + (c - 0xDC00u);
        }
        high_ = 0;

        if (cp < 0x80)
            emit(uint8_t(cp));
        else if (cp < 0x800)
        {
            emit(uint8_t(0xC0 | (cp >> 6)));
            emit(uint8_t(0x80 | (cp & 0x3F)));
        }
        else if (cp < 0x10000)
        {
            emit(uint8_t(0xE0 | (cp >> 12)));
            emit(uint8_t(0x80 | ((cp >> 6) & 0x3F)));
            emit(uint8_t(0x80 | (cp & 0x3F)));
        }
        else if (cp >= 0x10FE01 && cp <= 0x10FEFF)
            emit(uint8_t(cp & 0xFF));
        else
        {
            emit(uint8_t(0xF0 | (cp >> 18)));
            emit(uint8_t(0x80 | ((cp >> 12) & 0x3F)));
            emit(uint8_t(0x80 | ((cp >> 6) & 0x3F)));
            emit(uint8_t(0x80 | (cp & 0x3F)));
        }
    }

    // Characters below 0x80 were written as themselves: a pending high
    // surrogate is dropped, as Feed would drop it.
    void TookASCII() noexcept { high_ = 0; }

private:
    uint32_t high_ = 0;
};

// UTF-8 encoding of a text: emit(uint8_t) receives each byte.
template <class Emit>
void EncodeUTF8(const YString& text, Emit&& emit)
{
    UTF8Encoder encoder;
    const int length = text.Length();
    for (int i = 0; i < length; ++i)
        encoder.Feed(text.CharAt(i), emit);
}
