/*
 * Turns any name into a single path component by writing unsuitable characters as % and two hex
 * digits: "a/b" becomes "a%2Fb".
 */
#include "gui/control/YFileNameComponent.h"

namespace
{
bool NeedsEscape(YChar c) noexcept
{
    // The % is escaped too, so a literal "%2F" can't be confused with an escaped slash.
    return c < 0x20 || c == 0x7F || c == u'/' || c == u'\\' || c == u'%';
}

void AppendEscaped(YString& text, YChar c)
{
    static const char kHex[] = "0123456789ABCDEF";
    text.AppendChar(u'%');
    text.AppendChar(YChar(kHex[(c >> 4) & 15]));
    text.AppendChar(YChar(kHex[c & 15]));
}
} // namespace

YString ToFileNameComponent(const YString& name)
{
    // "." and ".." name folders, so their dots become "%2E".
    const bool onlyDots =
        (name.Length() == 1 || name.Length() == 2) && name.CharAt(0) == u'.' && name.CharAt(name.Length() - 1) == u'.';
    YString component;
    for (int i = 0; i < name.Length(); ++i)
    {
        const YChar c = name.CharAt(i);
        if (NeedsEscape(c) || onlyDots)
            AppendEscaped(component, c);
        else
            component.AppendChar(c);
    }
    return component;
}
