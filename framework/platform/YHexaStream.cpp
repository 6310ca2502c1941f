/*
 * Converts between bytes and hexadecimal digits in pieces of up to 128 bytes, so that a stack
 * buffer of 256 characters serves any count. Write sends digits down to the underlying stream and
 * Read rebuilds bytes from them.
 */
#include "framework/platform/YHexaStream.h"

#include <algorithm>

#include "framework/core/YNumberText.h"

namespace
{
constexpr int32_t kPieceSize = 128;
constexpr char kHexDigits[] = "0123456789ABCDEF";
} // namespace

void YHexaStream::Write(const void* bytes, int32_t count)
{
    const auto* source = static_cast<const uint8_t*>(bytes);
    char digits[2 * kPieceSize];
    while (count > 0)
    {
        const int32_t piece = std::min(count, kPieceSize);
        for (int32_t i = 0; i < piece; ++i)
        {
            // The high half goes first: 0xA7 becomes 'A' then '7'.
            digits[2 * i] = kHexDigits[source[i] >> 4];
            digits[2 * i + 1] = kHexDigits[source[i] & 15];
        }
        underlying_->Write(digits, 2 * piece);
        source += piece;
        count -= piece;
    }
}

int32_t YHexaStream::Read(void* bytes, int32_t count)
{
    auto* target = static_cast<uint8_t*>(bytes);
    char digits[2 * kPieceSize];
    int32_t total = 0;
    while (total < count)
    {
        const int32_t piece = std::min(count - total, kPieceSize);
        // A negative result counts as nothing read, and the upper bound keeps the loop below
        // inside digits.
        const int32_t got = std::clamp(underlying_->Read(digits, 2 * piece), 0, 2 * piece);
        const int32_t pairs = got / 2;
        for (int32_t i = 0; i < pairs; ++i)
            target[total + i] = uint8_t(HexDigitValue(YChar(uint8_t(digits[2 * i]))) * 16 +
                                        HexDigitValue(YChar(uint8_t(digits[2 * i + 1]))));
        total += pairs;
        // Fewer pairs than asked for end the loop, so the result can be smaller than count.
        if (pairs < piece)
            break;
    }
    return total;
}
