#include "plugin/core/ParameterNaming.h"

#include <cstring>

namespace
{
bool IsBlankOrControl(YChar c) noexcept
{
    return c < 33;
}

bool IsUpperASCII(YChar c) noexcept
{
    return c >= u'A' && c <= u'Z';
}

// The last position at or before last whose character is an upper-case
// letter after a blank; 0 when there is none.
int WordStartBefore(const YString& text, int last)
{
    for (int k = last; k >= 1; --k)
        if (IsUpperASCII(text.CharAt(k)) && IsBlankOrControl(text.CharAt(k - 1)))
            return k;
    return 0;
}
} // namespace

YString JoinWithDash(std::initializer_list<const YString*> parts)
{
    // One block sized for the whole result: identifiers are built for every
    // parameter of every instance.
    constexpr int kDashLength = 3;
    int length = 0;
    int present = 0;
    const YString* only = nullptr;
    for (const YString* part : parts)
        if (!part->IsEmpty())
        {
            length += part->Length();
            ++present;
            only = part;
        }
    if (present <= 1)
        return only ? *only : YString();
    YString joined;
    joined.Reserve(length + (present - 1) * kDashLength + 1);
    bool first = true;
    for (const YString* part : parts)
        if (!part->IsEmpty())
        {
            if (!first)
                joined.AppendText(" - ");
            joined.Append(*part);
            first = false;
        }
    return joined;
}

YString JoinWithDash(const YString& a, const YString& b)
{
    return JoinWithDash({&a, &b});
}

bool IsJoinedWithDash(const YString& text, std::initializer_list<const YString*> parts) noexcept
{
    int at = 0;
    // Compared by their units: this runs for every parameter of every new instance.
    auto follows = [&](const YString& part)
    {
        const int length = part.Length();
        if (length > text.Length() - at)
            return false;
        const YChar* units = text.OwnedUnits();
        const YChar* partUnits = part.OwnedUnits();
        const char* partBytes = part.BorrowedBytes();
        if (units && partUnits)
        {
            if (std::memcmp(units + at, partUnits, sizeof(YChar) * size_t(length)) != 0)
                return false;
        }
        else if (units && partBytes)
        {
            // Borrowed bytes widen as signed 8-bit values.
            for (int k = 0; k < length; ++k)
                if (units[at + k] != YChar(int16_t(static_cast<signed char>(partBytes[k]))))
                    return false;
        }
        else
        {
            for (int k = 0; k < length; ++k)
                if (text.CharAt(at + k) != part.CharAt(k))
                    return false;
        }
        at += length;
        return true;
    };
    static const YString kDash(" - ");
    bool first = true;
    for (const YString* part : parts)
    {
        if (part->IsEmpty())
            continue;
        if (!first && !follows(kDash))
            return false;
        if (!follows(*part))
            return false;
        first = false;
    }
    return at == text.Length();
}

YString NormalizeParameterIdentifier(const YString& identifier)
{
    YString normalized = identifier;
    normalized.Replace("- Shape - Shape", "Shape");
    normalized.Replace(" - ", " ");
    return normalized;
}

void RewriteParenthesizedName(YString& text)
{
    // Each round removes one closing parenthesis, so the loop ends.
    for (;;)
    {
        const int open = text.FindChar(u'(');
        if (open < 0)
            return;
        const int close = text.FindChar(u')', open + 1);
        if (close < 0)
            return;
        const int insertAt = WordStartBefore(text, open - 1);
        YString inner = text.SubString(open + 1, close - open - 1);
        inner.AppendChar(u' ');
        // The blank before the parenthesis goes with it.
        const int start = open > 0 ? open - 1 : 0;
        text.Delete(start, close - start + 1);
        text.Insert(insertAt <= text.Length() ? insertAt : text.Length(), inner);
    }
}
