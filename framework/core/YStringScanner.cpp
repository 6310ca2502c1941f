/*
 * Walks a pattern and a text side by side in the constructor and cuts out a token for each
 * placeholder it reaches; the Read methods convert these tokens later, one per call. A cursor in
 * the shared data picks the next token by number. A mismatch ends the walk but keeps the tokens
 * found so far. The placeholder count limits the reads and is also lowered by some of them when a
 * token has no digits, which is how a caller learns of the failure.
 */
#include "framework/core/YStringScanner.h"

#include "framework/core/YMemory.h"
#include "framework/core/YPlaceholder.h"

namespace
{
inline bool IsBlank(YChar c)
{
    // Zero counts as blank too, so a placeholder at the very end of the pattern ends its token at
    // white space.
    return c <= 32;
}
} // namespace

YStringScanner::YStringScanner(const YString& pattern, const YString& text)
    : YRefCountedObject(YMakeUnique<YStringScannerData>())
{
    data_->source = text;
    Match(pattern, text);
}

void YStringScanner::Match(const YString& pattern, const YString& text)
{
    YStringScannerData& data = *data_;
    const int textLength = text.Length();
    int i = 0, j = 0;
    // The walk also ends with the text, so a placeholder with nothing left to read is not counted:
    // "{0},{1}" against "5," gives a count of 1.
    while (i < pattern.Length() && pattern.CharAt(i) != 0 && j < textLength)
    {
        const YChar c = pattern.CharAt(i);
        const YChar next = pattern.CharAt(i + 1);
        if (c == u'{' && next == u'{')
        {
            if (text.CharAt(j) != u'{')
                return;
            i += 2;
            ++j;
        }
        else if (c == u'{')
        {
            YPlaceholderSpec spec;
            i = ParsePlaceholder(pattern, i, spec);
            ++data.placeholderCount;
            if (data.highestNumber < spec.number + 1)
                data.highestNumber = spec.number + 1;
            // The one pattern character after the placeholder ends the token; without it in the
            // text, the token takes the rest. "{0}:{1}" against "12:34" gives "12" and "34".
            const YChar delimiter = pattern.CharAt(i);
            int end = j;
            if (IsBlank(delimiter))
                while (end < textLength && !IsBlank(text.CharAt(end)))
                    ++end;
            else
                while (end < textLength && text.CharAt(end) != delimiter)
                    ++end;
            if (spec.number >= 0 && spec.number < YStringScannerData::kTokenCount)
            {
                data.tokens[spec.number].text = text.SubString(j, end - j);
                data.tokens[spec.number].flags = spec.flags;
            }
            // The delimiter is not consumed here; the next round matches it as ordinary pattern
            // text.
            j = end;
        }
        else if (c == u'}')
        {
            if (next == 0 || text.CharAt(j) != next)
                return;
            i += 2;
            ++j;
        }
        else if (IsBlank(c))
        {
            // A run of blanks in the pattern stands for one or more blanks of any kind in the
            // text.
            if (!IsBlank(text.CharAt(j)))
                return;
            while (i < pattern.Length() && pattern.CharAt(i) != 0 && IsBlank(pattern.CharAt(i)))
                ++i;
            while (j < textLength && IsBlank(text.CharAt(j)))
                ++j;
        }
        else
        {
            if (text.CharAt(j) != c)
                return;
            ++i;
            ++j;
        }
    }
}

// Converts without moving the cursor, because the callers differ in what they do when no digits
// were found.
bool YStringScanner::NextInteger(int64_t& value, bool& hadDigits)
{
    YStringScannerData& data = *data_;
    if (data.next >= data.placeholderCount || data.next >= YStringScannerData::kTokenCount)
        return false;
    const YStringScannerData::Token& token = data.tokens[data.next];
    int used = 0;
    value = YString::ToInteger(token.text, (token.flags & YPlaceholderSpec::kHexadecimal) ? 16 : 10, &used);
    // ToInteger counts the sign in used, so "-" gives 1 and must not pass as a number, while "-7"
    // gives 2.
    const int signCount = token.text.CharAt(0) == u'-' ? 1 : 0;
    hadDigits = used > signCount;
    return true;
}

YStringScanner& YStringScanner::ReadInteger64(int64_t& value)
{
    bool hadDigits = false;
    // Moves on even when the token had no digits; value is then 0 and the count stays as it was.
    if (NextInteger(value, hadDigits))
        ++data_->next;
    return *this;
}

template <class T>
static void ReadChecked(YStringScannerData& data, bool found, bool hadDigits, int64_t converted, T& value)
{
    if (!found)
        return;
    // Narrowing keeps the low bits: 300 read into a byte gives 44. Without digits the value
    // becomes 0.
    value = T(converted);
    if (hadDigits)
        ++data.next;
    else
        data.placeholderCount = data.next; // nothing further can be read
}

YStringScanner& YStringScanner::ReadInteger(int32_t& value)
{
    int64_t converted = 0;
    bool hadDigits = false;
    const bool found = NextInteger(converted, hadDigits);
    ReadChecked(*data_, found, hadDigits, converted, value);
    return *this;
}

YStringScanner& YStringScanner::ReadShort(int16_t& value)
{
    int64_t converted = 0;
    bool hadDigits = false;
    const bool found = NextInteger(converted, hadDigits);
    ReadChecked(*data_, found, hadDigits, converted, value);
    return *this;
}

YStringScanner& YStringScanner::ReadByte(uint8_t& value)
{
    int64_t converted = 0;
    bool hadDigits = false;
    const bool found = NextInteger(converted, hadDigits);
    ReadChecked(*data_, found, hadDigits, converted, value);
    return *this;
}

YStringScanner& YStringScanner::ReadDouble(double& value)
{
    YStringScannerData& data = *data_;
    if (data.next >= data.placeholderCount || data.next >= YStringScannerData::kTokenCount)
        return *this;
    value = YString::ToDouble(data.tokens[data.next].text);
    ++data.next;
    return *this;
}

YStringScanner& YStringScanner::ReadFloat(float& value)
{
    double converted = 0;
    const int32_t before = data_->next;
    ReadDouble(converted);
    // The cursor moves only if a token was there; otherwise value keeps what the caller had in it.
    if (data_->next != before)
        value = float(converted);
    return *this;
}
