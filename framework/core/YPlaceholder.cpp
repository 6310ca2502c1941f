#include "framework/core/YPlaceholder.h"

#include "framework/core/YException.h"

namespace
{
// Parses up to maxChars characters at index as a decimal number; returns the
// value and moves index past the characters used.
int ReadNumber(const YString& pattern, int& index, int maxChars)
{
    int used = 0;
    const int64_t value = YString::ToInteger(pattern.SubString(index, maxChars), 10, &used);
    index += used;
    return int(value);
}
} // namespace

int ParsePlaceholder(const YString& pattern, int openIndex, YPlaceholderSpec& spec)
{
    int index = openIndex + 1;
    spec.number = ReadNumber(pattern, index, 3);
    for (;;)
    {
        if (index >= pattern.Length() || pattern.CharAt(index) == 0)
            YThrowUntranslated("Formatting string ends in an argument specification.");
        const YChar c = pattern.CharAt(index++);
        switch (c)
        {
        case u'}':
            return index;
        case u'x':
            spec.flags |= YPlaceholderSpec::kHexadecimal;
            break;
        case u'+':
            spec.flags |= YPlaceholderSpec::kSign;
            break;
        case u'.':
            spec.decimals = int8_t(ReadNumber(pattern, index, 2));
            break;
        case u'0':
        case u' ':
            spec.fill = c;
            spec.width = int8_t(ReadNumber(pattern, index, 2));
            break;
        default:
            break; // ':' and ';' separate options; anything else is ignored
        }
    }
}
