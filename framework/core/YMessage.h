#pragma once

#include <type_traits>

#include "framework/core/YException.h"
#include "framework/core/YStringFormatter.h"
#include "framework/core/YTranslation.h"

// Building messages: fill "{n}" placeholders argument by argument, after the
// translation lookup where the message is a translatable one.

namespace YMessageDetail
{
inline void Add(YStringFormatter& f, const char* text)
{
    f.ArgText(text);
}
inline void Add(YStringFormatter& f, const YString& text)
{
    f.ArgString(text);
}
inline void Add(YStringFormatter& f, double value)
{
    f.ArgDouble(value);
}
inline void Add(YStringFormatter& f, float value)
{
    f.ArgDouble(value);
}
template <class T>
requires std::is_integral_v<T>
void Add(YStringFormatter& f, T value)
{
    if constexpr (std::is_signed_v<T>)
        f.ArgInteger(int64_t(value));
    else
        f.ArgUnsigned(uint64_t(value));
}
} // namespace YMessageDetail

// The format filled with the arguments in order ({0} first).
template <class... Args>
YString YFormat(const YString& format, const Args&... args)
{
    YStringFormatter formatter(format);
    (YMessageDetail::Add(formatter, args), ...);
    return formatter.GetText();
}

// Throws a translatable message with placeholders.
template <class... Args>
[[noreturn]] void YThrowMessage(int32_t code, const char* literal, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0)
        throw YException(YString(), YTranslate(literal), code);
    else
        throw YException(YString(), YFormat(YTranslate(literal), args...), code);
}

// Throws an always-English message with placeholders.
template <class... Args>
[[noreturn]] void YThrowMessageUntranslated(int32_t code, const char* literal, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0)
        throw YException(YString(), YString(literal), code);
    else
        throw YException(YString(), YFormat(literal, args...), code);
}
