/*
 * Implements a text that either borrows 8-bit characters from the caller or refers to a
 * reference-counted heap block of 16-bit units. Copies share, and the first change to a borrowed
 * or shared text moves it to a block of its own in Grow. The editing methods follow one order:
 * Reserve room including the terminator, write through MutableUnits, then set the length with
 * SetLengthAfterWrite. Readers that must handle both forms go through CharAt or CopyUnitsTo, which
 * widen borrowed bytes as they go.
 */
#include "framework/core/YString.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/core/YCLocale.h"
#include "framework/core/YException.h"
#include "framework/core/YMemory.h"

namespace
{
// A text holds at most 2^29 - 5 characters so its block stays within 2^30 bytes.
constexpr int kMaxUnits = (1 << 29) - 4;
constexpr int kPrintfBufferSize = 8192;

// Sign-extends whatever the platform's plain char is: 0x41 stays 0x0041, but 0xE9 becomes 0xFFE9.
// Borrowed and copied forms of a text must widen alike to compare equal.
inline YChar Widen(char byte)
{
    return YChar(int16_t(static_cast<signed char>(byte)));
}
} // namespace

// The smallest power of two, from 16 up, that holds two bytes per unit plus the 8 bytes in front
// of them. Units include the terminator: 4 need 16 bytes and get 16, 5 need 18 and get 32.
int32_t YStringBlockSize(int units) noexcept
{
    const int64_t needed = 2 * int64_t(units) + 8;
    int64_t size = 16;
    while (size < needed)
        size <<= 1;
    return int32_t(size);
}

YString& YString::operator=(const YString& other) noexcept
{
    Assign(other);
    return *this;
}

YString& YString::operator=(YString&& other) noexcept
{
    // Moving a text onto itself must do nothing, since releasing the block would lose the very
    // text to be taken over.
    if (this != &other)
    {
        ReleaseBlock();
        text_ = other.text_;
        length_ = other.length_;
        flags_ = other.flags_;
        // The reference moved along with the pointer and was not counted again, so the source has
        // to let go of it without a release.
        other.SetEmpty();
    }
    return *this;
}

YString& YString::operator=(const char* text) noexcept
{
    AssignText(text);
    return *this;
}

void YString::FreeHeapBlock(BlockHeader* header) noexcept
{
    YRelease(header);
}

YString YString::FromText(const char* text) noexcept
{
    return YString(text);
}

YString YString::BorrowText(const char* text) noexcept
{
    return YString(text);
}

// The pointer goes straight to Borrow, without the replacement of null that AssignText makes.
YString YString::BorrowTextUnchecked(const char* text) noexcept
{
    YString result;
    result.Borrow(text);
    return result;
}

// The text must not be null, because its length is measured with strlen; CopyTextOrEmpty accepts
// null.
YString YString::CopyText(const char* text)
{
    YString result;
    result.AppendText(text);
    return result;
}

YString YString::CopyTextOrEmpty(const char* text)
{
    return text ? CopyText(text) : YString();
}

YString YString::CopyWideText(const YChar* text)
{
    int count = 0;
    while (text[count])
        ++count;
    return FromWide(text, count);
}

YString YString::FromWideText(const YChar* text)
{
    return text ? CopyWideText(text) : YString();
}

YString YString::FromWide(const YChar* units, int count)
{
    YString result;
    result.AppendWide(units, count);
    return result;
}

YString YString::FromChar(YChar c)
{
    YString result;
    result.AppendRepeated(c, 1);
    return result;
}

YString YString::Printf(const char* format, ...)
{
    char buffer[kPrintfBufferSize];
    va_list args;
    va_start(args, format);
    {
        YCLocaleScope cLocale;
        // Longer output is cut to 8,190 characters plus the terminator.
        std::vsnprintf(buffer, kPrintfBufferSize - 1, format, args);
    }
    va_end(args);
    return CopyText(buffer);
}

void YString::ConstructCopy(const YString& other) noexcept
{
    ShareFrom(other);
}

void YString::AssignText(const char* text) noexcept
{
    ReleaseBlock();
    // The bytes are read again later, when the text is widened or compared, so they must stay in
    // place as long as this text or a copy borrows them.
    Borrow(text ? text : "");
}

void YString::AssignCopyText(const char* text)
{
    *this = CopyText(text);
}

void YString::Assign(const YString& other) noexcept
{
    // Both already refer to the same characters, so at most the length differs. This also covers
    // self-assignment, where releasing first could free the block that ShareFrom is about to read.
    if (text_ == other.text_ && flags_ == other.flags_)
    {
        length_ = other.length_;
        return;
    }
    ReleaseBlock();
    ShareFrom(other);
}

void YString::Release() noexcept
{
    Clear();
}

void YString::Clear() noexcept
{
    ReleaseBlock();
    SetEmpty();
}

void YString::ClearKeepingBlock() noexcept
{
    // Only a block with a single owner may be emptied in place; borrowed characters belong to the
    // caller and a shared block is still read by other copies.
    if (!IsBorrowed() && !IsShared())
        SetLengthAfterWrite(0);
    else
        Clear();
}

// Gives the text a block of its own with room for at least the given units, terminator included. A
// request too small for the present text is raised, so growing never cuts it.
void YString::Grow(int units)
{
    if (units < length_ + 1)
        units = length_ + 1;
    // Checked before the size is computed: at the limit the block is exactly 2^30 bytes, which
    // still fits the 32-bit result.
    if (units > kMaxUnits)
        YThrowOutOfMemory();
    const int32_t size = YStringBlockSize(units);

    // Borrowed characters have no header in front of them, so that case must be ruled out before
    // the capacity is read. A block with a negative capacity is copied too, never resized in
    // place.
    if (IsBorrowed() || IsShared() || Header()->capacity < 0)
    {
        auto* header = static_cast<BlockHeader*>(YAllocate(size_t(size)));
        header->capacity = size;
        header->references = 1;
        auto* target = reinterpret_cast<YChar*>(header + 1);
        const int kept = length_ < units - 1 ? length_ : units - 1;
        if (IsBorrowed())
        {
            const char* bytes = static_cast<const char*>(text_);
            for (int i = 0; i < kept; ++i)
                target[i] = Widen(bytes[i]);
        }
        else
        {
            // The units are copied before the old block is released, since that release may free
            // it.
            std::memcpy(target, text_, size_t(kept) * sizeof(YChar));
            ReleaseOwnedBlock(); // a shared block stays with its other copies
        }
        target[kept] = 0;
        text_ = target;
        length_ = kept;
        flags_ = 0;
        return;
    }

    BlockHeader* header = Header();
    if (header->capacity < size)
    {
        auto* grown = static_cast<BlockHeader*>(YReallocate(header, size_t(size)));
        grown->capacity = size;
        // Reallocation may move the block, so the pointer to the units, which start right behind
        // the header, is set anew.
        text_ = grown + 1;
    }
}

void YString::Append(const YString& other)
{
    const YString source(other); // keeps the units alive when other is *this
    const int count = source.Length();
    if (count == 0)
    {
        Reserve(length_ + 1);
        return;
    }
    const int start = length_;
    Reserve(start + count + 1);
    // When a text is appended to itself, the extra reference in source makes Reserve move this
    // text to a new block, so the units read here stay unchanged.
    source.CopyUnitsTo(MutableUnits() + start, 0, count);
    SetLengthAfterWrite(start + count);
}

void YString::AppendText(const char* text)
{
    AppendTextCount(text, int(std::strlen(text)));
}

void YString::AppendTextCount(const char* text, int count)
{
    const int start = length_;
    Reserve(start + count + 1);
    YChar* target = MutableUnits() + start;
    for (int i = 0; i < count; ++i)
        target[i] = Widen(text[i]);
    SetLengthAfterWrite(start + count);
}

void YString::AppendWide(const YChar* units, int count)
{
    const int start = length_;
    Reserve(start + count + 1);
    if (count > 0) // an empty piece may come without units
        std::memmove(MutableUnits() + start, units, size_t(count) * sizeof(YChar));
    SetLengthAfterWrite(start + count);
}

void YString::AppendRepeated(YChar c, int count)
{
    if (count < 0)
        count = 0;
    const int start = length_;
    Reserve(start + count + 1);
    YChar* target = MutableUnits() + start;
    for (int i = 0; i < count; ++i)
        target[i] = c;
    SetLengthAfterWrite(start + count);
}

void YString::AppendNewLine()
{
    AppendRepeated(u'\n', 1);
}

void YString::Insert(int index, const YString& other)
{
    const YString source(other);
    if (index < 0)
        index = 0;
    if (index > length_)
        index = length_;
    const int count = source.Length();
    const int oldLength = length_;
    Reserve(oldLength + count + 1);
    YChar* units = MutableUnits();
    // The ranges may overlap, hence memmove. Inserting "XY" at 1 in "abcd" moves "bcd" from 1 to 3
    // and leaves a gap of two units for the new text.
    std::memmove(units + index + count, units + index, size_t(oldLength - index) * sizeof(YChar));
    source.CopyUnitsTo(units + index, 0, count);
    SetLengthAfterWrite(oldLength + count);
}

void YString::InsertChar(int index, YChar c)
{
    // The count of 1 is passed explicitly, so even a zero character is inserted as a unit.
    YChar units[2] = {c, 0};
    Insert(index, FromWide(units, 1));
}

void YString::Delete(int start, int count)
{
    if (start < 0 || start >= length_ || count <= 0)
        return;
    // Comparing with what is left, rather than adding start and count, cannot overflow for a huge
    // count.
    if (count > length_ - start)
        count = length_ - start;
    // Nothing grows here; the call is made so that the units moved below are this text's own and
    // no other copy changes with it.
    Reserve(length_ + 1);
    YChar* units = MutableUnits();
    std::memmove(units + start, units + start + count, size_t(length_ - start - count) * sizeof(YChar));
    SetLengthAfterWrite(length_ - count);
}

YString YString::SubString(int index, int count) const
{
    if (index < 0 || index >= length_)
        return YString();
    // Callers may ask for "the rest" with any large count: index 5 and count 8 in "song.wav" give
    // the 3 units "wav".
    if (count > length_ - index)
        count = length_ - index;
    if (count <= 0)
        return YString();
    // The whole text is returned as a copy that shares or borrows the same characters, so nothing
    // is allocated.
    if (index == 0 && count == length_)
        return *this;
    YString result;
    result.Reserve(count + 1);
    CopyUnitsTo(result.MutableUnits(), index, count);
    result.SetLengthAfterWrite(count);
    return result;
}

// Checks no bounds and writes no terminator: the caller supplies a valid range and a target that
// does not overlap this text.
void YString::CopyUnitsTo(YChar* target, int index, int count) const noexcept
{
    if (!IsBorrowed())
    {
        std::memcpy(target, static_cast<const YChar*>(text_) + index, size_t(count) * sizeof(YChar));
        return;
    }
    const char* bytes = static_cast<const char*>(text_) + index;
    for (int i = 0; i < count; ++i)
        target[i] = Widen(bytes[i]);
}

// Exact comparison of units, unlike YString::Compare, which ignores case. It works across forms,
// so a borrowed text can equal one in a heap block.
bool operator==(const YString& a, const YString& b) noexcept
{
    if (a.Length() != b.Length())
        return false;
    for (int i = 0; i < a.Length(); ++i)
        if (a.CharAt(i) != b.CharAt(i))
            return false;
    return true;
}

// Converts UTF-16 to UTF-8, joining surrogate pairs first. A surrogate without its partner is
// written as a three-byte sequence like other units from 0x800 up.
std::string YString::ToStdString() const
{
    std::string out;
    // One byte per unit is exact for ASCII; other text makes the string grow as it is filled.
    out.reserve(size_t(length_));
    for (int i = 0; i < length_; ++i)
    {
        uint32_t cp = CharAt(i);
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < length_)
        {
            const uint32_t low = CharAt(i + 1);
            if (low >= 0xDC00 && low < 0xE000)
            {
                // Each half carries ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
                // 0x1F600, written as F0 9F 98 80. The second half is then skipped.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (cp < 0x80)
            out += char(cp);
        else if (cp < 0x800)
        {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        }
        else if (cp < 0x10000)
        {
            // Four, six and six bits: 0x20AC becomes E2 82 AC.
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
        else
        {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}
