// Number texts: strict prefix parsing and printing, independent of the locale.
#include <charconv>
#include <cstdlib>

#include "framework/core/YBuffer.h"
#include "framework/core/YCLocale.h"
#include "framework/core/YException.h"
#include "framework/core/YNumberText.h"
#include "framework/core/YString.h"

namespace
{
// Limit for digits and fill together. The buffer in FormatMagnitude is two units larger, which
// leaves room for the minus sign.
constexpr int kMaxDigits = 62;
const char kDigits[] = "0123456789ABCDEF";

// Digit value of c in the base, or -1.
int DigitIn(YChar c, int base)
{
    int value = -1;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (base != 10 && c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    else if (base != 10 && c >= u'a' && c <= u'f')
        value = c - u'a' + 10;
    // Drops digits too large for the base: '9' in base 8 gives -1.
    return value < base ? value : -1;
}

// Builds the text backwards, lowest digit first, then fill, then sign, and reverses it at the end.
// For magnitude 42, negative, width 5 and fill '0', the buffer holds "24000-" and the result is
// "-00042". The sign is not part of the width.
YString FormatMagnitude(uint64_t magnitude, bool negative, int base, int width, YChar fill)
{
    // kDigits has 16 entries, so a larger base would index past them; base 1 would never reduce
    // the magnitude and base 0 would divide by zero.
    if (base < 2 || base > 16)
        base = 10;
    if (width < 0)
        width = 0;
    if (width > kMaxDigits)
        width = kMaxDigits;
    YChar digits[kMaxDigits + 2];
    int count = 0;
    // The body runs at least once, so zero prints as "0".
    do
    {
        digits[count++] = YChar(kDigits[magnitude % unsigned(base)]);
        magnitude /= unsigned(base);
    } while (magnitude != 0 && count < kMaxDigits);
    while (count < width)
        digits[count++] = fill;
    if (negative)
        digits[count++] = u'-';
    YString result;
    result.Reserve(count + 1);
    YChar* target = result.MutableUnits();
    for (int i = 0; i < count; ++i)
        target[i] = digits[count - 1 - i];
    result.SetLengthAfterWrite(count);
    return result;
}
} // namespace

// Reads an optional '-' and then digits up to the first character that is none in the base. In
// base 10 "-12xy" gives -12 with used 3; a lone "-" gives 0 with used 1, so used alone does not
// prove that digits were found.
int64_t YString::ToInteger(const YString& text, int base, int* used)
{
    int position = 0;
    const bool negative = text.CharAt(0) == u'-';
    if (negative)
        ++position;
    // Unsigned, so that a value too large wraps modulo 2^64 instead of being undefined, and the
    // negation below also works for the most negative value.
    uint64_t value = 0;
    int digits = 0;
    for (;; ++position, ++digits)
    {
        const int digit = DigitIn(text.CharAt(position), base);
        if (digit < 0 || position >= text.Length())
            break;
        value = value * uint64_t(base) + uint64_t(digit);
    }
    if (used)
        *used = digits + (negative ? 1 : 0);
    return int64_t(negative ? 0 - value : value);
}

namespace
{
// A plain decimal number ("-12.5", "3e-4"), read from the text's own units
// without a copy: the correctly rounded double strtod gives for it. Any
// other shape (blanks, a plus sign in front, hexadecimal, an infinity, a
// result out of range) is left to strtod.
template <class Unit>
bool ReadPlainDecimal(const Unit* units, int length, double& value) noexcept
{
    constexpr int kLongest = 40;
    if (length <= 0 || length > kLongest)
        return false;
    char bytes[kLongest];
    for (int i = 0; i < length; ++i)
    {
        const auto c = units[i];
        // Only characters that fit a char pass, so the narrowing below loses nothing.
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
        bytes[i] = char(c);
    }
    const int first = bytes[0] == '-' ? 1 : 0;
    if (first >= length || bytes[first] < '0' || bytes[first] > '9')
        return false;
    double read = 0.0;
    const auto [end, error] = std::from_chars(bytes, bytes + length, read);
    // The whole text must be consumed. "1.5.2" stops after "1.5" and is refused here; strtod then
    // reads that prefix.
    if (error != std::errc() || end != bytes + length)
        return false;
    value = read;
    return true;
}
} // namespace

double YString::ToDouble(const YString& text)
{
    double value = 0.0;
    if (text.IsBorrowed() ? ReadPlainDecimal(text.BorrowedBytes(), text.Length(), value)
                          : ReadPlainDecimal(text.OwnedUnits(), text.Length(), value))
        return value;
    const YCHARBuffer plain = text.AsPlainCHARBuffer(true);
    const char* bytes = plain.Data();
    if (!bytes)
        return 0.0;
    // The explicit C locale keeps '.' as the decimal point whatever the process locale is. Text
    // after the number is ignored.
    return strtod_l(bytes, nullptr, YCLocaleScope::CLocale());
}

// Accepts both cases, so 'f' and 'F' give 15; any other character throws instead of returning -1.
int HexDigitValue(YChar c)
{
    const int value = DigitIn(c, 16);
    if (value < 0)
        YThrowTranslated("Invalid character to be converted to a number.");
    return value;
}

// A negative value prints as a minus sign and its magnitude in any base: -255 in base 16 is "-FF".
YString YString::FromInteger(int64_t value, int base, int width, YChar fill)
{
    const bool negative = value < 0;
    // 0 - value in unsigned arithmetic is the true magnitude, also for the
    // most negative value.
    const uint64_t magnitude = negative ? 0 - uint64_t(value) : uint64_t(value);
    return FormatMagnitude(magnitude, negative, base, width, fill);
}

YString YString::FromUnsigned(uint64_t value, int base, int width, YChar fill)
{
    return FormatMagnitude(value, false, base, width, fill);
}

YString YString::FromDouble(double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 99)
        decimals = 99;
    // Builds the printf format by hand: 3 decimals give "%.03f", 12 give "%.012g". From 10 on, 'g'
    // makes the number count significant digits, not decimals. The longest format, with 99, takes
    // 7 of the 8 chars including the terminator.
    char format[8] = {'%', '.', '0'};
    int length = 3;
    if (decimals >= 10)
        format[length++] = char('0' + decimals / 10);
    format[length++] = char('0' + decimals % 10);
    format[length++] = decimals >= 10 ? 'g' : 'f';
    format[length] = 0;
    return Printf(format, value);
}
