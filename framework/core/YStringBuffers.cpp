// Conversions between YString and byte buffers.
#include "framework/core/YBuffer.h"
#include "framework/core/YString.h"

// Moves text between strings and buffers of 8-bit or UTF-16 units. Where a text is already stored
// in the wanted width, AsPlainCHARBuffer and ToUTF16 pass its own units to Borrowing; otherwise
// the units are converted one by one into a new buffer. The other way, units are copied into an
// owned string up to the first NUL or the buffer's end.
YCHARBuffer YString::AsPlainCHARBuffer(bool terminate) const
{
    if (IsBorrowed())
        return YCHARBuffer::Borrowing(BorrowedBytes(), length_ + (terminate ? 1 : 0));
    return ToPlainCHARBuffer(terminate);
}

YCHARBuffer YString::ToPlainCHARBuffer(bool terminate) const
{
    YCHARBuffer buffer;
    buffer.Resize(length_ + (terminate ? 1 : 0));
    char* bytes = buffer.MutableData();
    // Borrowed and owned text alike are reduced to base letters here, and a base letter above 0xFF
    // keeps only its low byte.
    for (int i = 0; i < length_; ++i)
        bytes[i] = char(StripDiacritic(CharAt(i)) & 0xFF);
    if (terminate)
        bytes[length_] = 0;
    return buffer;
}

YWCHARBuffer YString::ToUTF16(bool terminate) const
{
    const int count = length_ + (terminate ? 1 : 0);
    if (!IsBorrowed())
        return YWCHARBuffer::Borrowing(OwnedUnits(), count);
    YWCHARBuffer buffer;
    buffer.Resize(count * 2);
    YChar* units = buffer.MutableData();
    for (int i = 0; i < count; ++i)
        units[i] = CharAt(i); // CharAt gives 0 for the terminator
    return buffer;
}

YString YString::FromCHARBuffer(const YCHARBuffer& buffer)
{
    const char* bytes = buffer.Data();
    const int size = buffer.Size();
    YString result;
    // The extra unit is room for the terminator that SetLengthAfterWrite writes.
    result.Reserve(size + 1);
    YChar* target = result.MutableUnits();
    int count = 0;
    while (count < size && bytes[count] != 0)
    {
        target[count] = YChar(int16_t(static_cast<signed char>(bytes[count])));
        ++count;
    }
    result.SetLengthAfterWrite(count);
    return result;
}

YString YString::FromWCHARBuffer(const YWCHARBuffer& buffer)
{
    const YChar* units = buffer.Data();
    const int size = buffer.Count();
    YString result;
    result.Reserve(size + 1);
    YChar* target = result.MutableUnits();
    int count = 0;
    while (count < size && units[count] != 0)
    {
        target[count] = units[count];
        ++count;
    }
    result.SetLengthAfterWrite(count);
    return result;
}
